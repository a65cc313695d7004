// The phone catalogue page: six tabs over the catalogue lists, a floating add button that
// follows the selected tab, and the drawer to the owner's other pages.
#pragma once

#include "foundation/async_task.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace kv {

class AddItemForm;
class CashierDrawer;
class Route;

// A frame only: each tab page is made afresh when its tab is chosen and loads its own list
// from GeneralHelper; the frame loads the categories when it starts and the choice groups after
// a group is added.
class ManageMenuM : public QWidget {
    Q_OBJECT
public:
    static constexpr int tabCount = 6;

    explicit ManageMenuM(QWidget* parent = nullptr);

    int currentTab() const { return m_currentTab; }
    // As a tap on that tab; the tab already shown changes nothing.
    void setCurrentTab(int index);
    QWidget* tabPage() const { return m_page; }
    QAbstractButton* tab(int index) const { return m_tabs.value(index); }
    // Hidden on the Categories tab, whose page has its own.
    QPushButton* addButton() const { return m_addButton; }
    CashierDrawer* drawer() const { return m_drawer; }
    AddItemForm& addItemForm() const { return *m_addItemForm; }

    // The choice groups again, awaited, then a redraw.
    QCoro::Task<void> fetchData();
    void showAddItemBottomSheet();
    void showAddChoicesBottomSheet();
    // "Confirm Deletion?" as a bottom sheet over the page.
    Route* showDeleteAccountBottomSheet();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildDrawer();
    // Keeps the floating button in step with the selected tab.
    void handleTabIndex();
    void centreCurrentTab();
    void placeAddButton();
    void openAdd();

    int m_currentTab = -1;
    QList<QAbstractButton*> m_tabs;
    QScrollArea* m_tabStrip = nullptr;
    QWidget* m_host = nullptr;
    QVBoxLayout* m_pageHost = nullptr;
    QPointer<QWidget> m_page;
    QPushButton* m_addButton = nullptr;
    CashierDrawer* m_drawer = nullptr;
    AddItemForm* m_addItemForm = nullptr;
};

} // namespace kv
