// The phone ordering body: the menu, open orders and tables tabs.
#pragma once

#include <QPointer>
#include <QWidget>

class QPushButton;
class QStackedWidget;

namespace kv {

class MenuScreenProvider;
class TabControllerModel;

// Makes the hub's tab controller (table cards switch to the menu tab through it) and starts on
// the tab of the ordering view. Changing tabs leaves the ordering view as it is.
class OrderingPageM : public QWidget {
    Q_OBJECT
public:
    explicit OrderingPageM(QWidget* parent = nullptr);

    int currentTab() const;
    QString tabText(int index) const;

private:
    void redraw();
    void showTab();

    MenuScreenProvider* m_hub;
    QPointer<TabControllerModel> m_controller;
    QPushButton* m_tabs[3] = {};
    QStackedWidget* m_pages = nullptr;
};

} // namespace kv
