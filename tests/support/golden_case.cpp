/*
 * Compares the bytes a print case produces with those stored in its folder, and describes the
 * first difference in readable form. Bytes decide the match; decoded text serves the message. With
 * KV_REWRITE_GOLDEN set to 1 the stored files are replaced instead of compared.
 */
#include "support/golden_case.h"

#include "esc_pos/esc_pos_decoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace kvtest {
namespace {

// `found` tells a file that cannot be opened from an empty one, as both give empty bytes.
QByteArray readAll(const QString& path, bool* found) {
    QFile file(path);
    *found = file.open(QIODevice::ReadOnly);
    return *found ? file.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

QString goldenCaseFolder(const QString& name) {
    return qEnvironmentVariable("KV_SOURCE_DIR") + QStringLiteral("/tests/printing/cases/") + name;
}

// Gives a discarded value, without throwing, both when the file cannot be read and when its JSON
// is malformed, so callers need to check is_discarded().
nlohmann::ordered_json goldenCaseJson(const QString& name, const QString& file) {
    bool found = false;
    const QByteArray text = readAll(goldenCaseFolder(name) + u'/' + file, &found);
    if (!found) return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
    return nlohmann::ordered_json::parse(text.constData(), text.constData() + text.size(), nullptr,
                                         false);
}

// An empty result means a match, or a rewrite that succeeded.
QString goldenCaseMismatch(const QString& name, const QByteArray& actual) {
    const QString folder = goldenCaseFolder(name);
    const QByteArray actualText = decodeEscPos(actual).text().toUtf8();
    if (qEnvironmentVariableIntValue("KV_REWRITE_GOLDEN") == 1) {
        if (!writeAll(folder + QStringLiteral("/expected.bin"), actual) ||
            !writeAll(folder + QStringLiteral("/expected.txt"), actualText))
            return QStringLiteral("could not rewrite the golden files of ") + name;
        return QString();
    }
    bool found = false;
    const QByteArray expected = readAll(folder + QStringLiteral("/expected.bin"), &found);
    if (!found) return QStringLiteral("%1: no expected.bin (KV_REWRITE_GOLDEN=1 writes it)").arg(name);
    if (expected == actual) return QString();
    const QStringList want = decodeEscPos(expected).text().split(u'\n');
    const QStringList got = QString::fromUtf8(actualText).split(u'\n');
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QString w = i < want.size() ? want.at(i) : QStringLiteral("<end>");
        const QString g = i < got.size() ? got.at(i) : QStringLiteral("<end>");
        if (w != g)
            return QStringLiteral("%1: decoded line %2 differs\n  expected: %3\n  actual:   %4")
                .arg(name)
                .arg(i + 1)
                .arg(w, g);
    }
    // Reached when the bytes differ but decode to the same text. If ten bytes are expected and
    // only the first eight came, the offset is 8.
    qsizetype at = 0;
    while (at < expected.size() && at < actual.size() && expected.at(at) == actual.at(at))
        ++at;
    return QStringLiteral("%1: bytes differ from offset %2 (expected %3 bytes, got %4)")
        .arg(name)
        .arg(at)
        .arg(expected.size())
        .arg(actual.size());
}

} // namespace kvtest
