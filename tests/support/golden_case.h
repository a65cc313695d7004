// Ticket golden cases: tests/printing/cases/<name>/ holds a case's inputs (order.json and the
// like), the bytes the printer must receive (expected.bin) and their decoded form (expected.txt,
// the decoder's text form, for reading a change in review). KV_REWRITE_GOLDEN=1 writes both
// expected files afresh from what the test produced.
#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

namespace kvtest {

// The case's folder in the source tree.
QString goldenCaseFolder(const QString& name);

// An input file of the case parsed as JSON; a missing or malformed file gives a discarded value
// (`is_discarded()`), which the caller should treat as a failure.
nlohmann::ordered_json goldenCaseJson(const QString& name, const QString& file);

// Empty when `actual` matches expected.bin, else a message naming the first differing line of
// the decoded forms (or the first differing byte when those agree). Rewrites instead when asked.
QString goldenCaseMismatch(const QString& name, const QByteArray& actual);

} // namespace kvtest
