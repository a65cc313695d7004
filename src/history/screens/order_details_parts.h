// Widgets the order history's desktop screen builds in more than one place: its texts, rules,
// empty states and search boxes.
#pragma once

#include <QColor>

class QFrame;
class QLabel;
class QLineEdit;
class QString;
class QWidget;

namespace kv {

class OrderDetailsParts {
public:
    static QColor darkText() { return QColor(0x1E, 0x1E, 0x1E); }
    static QColor mutedText() { return QColor(0x54, 0x54, 0x54); }
    static QLabel* text(const QString& text, int pixelSize, int weight, const QColor& color);
    static QFrame* rule(Qt::Orientation orientation);
    // The picture of an empty list, with a line under it when caption is not empty.
    static QWidget* emptyState(const QString& name, const QString& picture, const QString& caption);
    // A search box with the search picture at its start; the hint gets the ".." it shows with.
    static QLineEdit* searchBox(const QString& name, const QString& hint);
};

} // namespace kv
