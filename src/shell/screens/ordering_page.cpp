#include "shell/screens/ordering_page.h"

#include "foundation/app_registry.h"
#include "history/screens/order_details.h"
#include "menu/menu_screen_provider.h"
#include "ordering/screens/menu_screen.h"
#include "tables/screens/tables.h"

#include <QVBoxLayout>

namespace kv {
namespace {

// Views other than the order screen and the history show the tables.
int pageOf(int view) {
    return view == 1 || view == 2 ? view : 3;
}

} // namespace

OrderingPage::OrderingPage(QWidget* parent)
    : QWidget(parent), m_hub(&AppRegistry::get<MenuScreenProvider>()),
      m_layout(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("orderingPage"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    connect(m_hub, &MenuScreenProvider::changed, this, &OrderingPage::redraw);
    redraw();
}

void OrderingPage::redraw() {
    const int view = pageOf(m_hub->selectedOption());
    if (view == m_shownView && m_child) return;
    QWidget* next = nullptr;
    if (view == 1)
        next = new MenuScreen;
    else if (view == 2)
        next = new OrderDetails;
    else
        next = new Tables;
    if (m_child) {
        m_layout->removeWidget(m_child);
        // The old page may be the sender of the change being handled (a table picked).
        m_child->hide();
        m_child->deleteLater();
    }
    m_child = next;
    m_shownView = view;
    m_layout->addWidget(m_child);
}

} // namespace kv
