// An earlier KOT of the open order or table in the cart: "KOT - #<id>" over its lines, read-only.
#pragma once

#include <QList>
#include <QWidget>

#include <string>

class QLabel;
class QVBoxLayout;

namespace kv {

class KotItemWidget;
class MenuScreenProvider;

class OldKotCard : public QWidget {
    Q_OBJECT
public:
    // The KOT is the entry at that position of the hub's oldKotList, read again whenever the hub
    // changes; the shared hub comes from the application's registry.
    explicit OldKotCard(int position, QWidget* parent = nullptr);
    OldKotCard(MenuScreenProvider& hub, int position, QWidget* parent = nullptr);

    int position() const { return m_position; }
    QString headingText() const;
    QList<KotItemWidget*> lineWidgets() const { return m_lines; }

private:
    void refresh();

    MenuScreenProvider& m_hub;
    int m_position;
    QLabel* m_heading;
    QVBoxLayout* m_list;
    QList<KotItemWidget*> m_lines;
    // What the line tiles were built from, so an unchanged KOT keeps its tiles.
    std::string m_shownSignature;
};

} // namespace kv
