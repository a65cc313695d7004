// The search fields and scrolling columns that the desktop and phone order screens share.
#pragma once

#include <QString>

class QLineEdit;
class QScrollArea;

namespace kv {

// A rounded, bordered search field with a clear button; its border turns primary on focus.
QLineEdit* menuScreenSearchField(const QString& name, const QString& hint);
// A frameless vertical list whose scroll bar is always there, so the width a list lays out in
// never changes with its length.
QScrollArea* menuScreenScrollColumn(const QString& name);

} // namespace kv
