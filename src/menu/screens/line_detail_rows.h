// The stacked details of an ordered line shared by the cart and KOT tiles: the name with its
// information icon, then one cut-off row per size, add-on, preference and note.
#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QToolButton;

namespace kv {

class CartLine;
class ElidedLabel;

class LineDetailRows : public QWidget {
    Q_OBJECT
public:
    // namePrefix names the children for tests and tools ("cartItem" gives "cartItemName",
    // "cartItemInfo", "cartItemRow").
    LineDetailRows(const QString& namePrefix, bool boldName, QWidget* parent = nullptr);

    // Draws the given line; the rows and tooltip are composed from it at every call.
    void show(const CartLine& line);
    QString nameText() const;
    QStringList rowTexts() const;
    QString tooltipText() const { return m_tooltip; }
    QToolButton* infoButton() const { return m_info; }

private:
    QString m_prefix;
    QLabel* m_name;
    QToolButton* m_info;
    QList<ElidedLabel*> m_rows;
    QString m_tooltip;
};

} // namespace kv
