/*
 * Puts a row of three buttons over a stack of three pages, both following one tab controller made
 * by the hub. A tap only moves the controller; its change signal then sets the stack and restyles
 * the buttons. Changes announced by the hub or the order details provider refresh the buttons
 * alone and leave the current page where it is.
 */
#include "shell/screens/ordering_page_m.h"

#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "history/order_details_provider.h"
#include "history/screens/order_details_m.h"
#include "menu/menu_screen_provider.h"
#include "menu/tab_controller_model.h"
#include "ordering/screens/menu_screen_m.h"
#include "tables/screens/tables_m.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kv {

OrderingPageM::OrderingPageM(QWidget* parent)
    : QWidget(parent), m_hub(&AppRegistry::get<MenuScreenProvider>()) {
    setObjectName(QStringLiteral("orderingPageM"));
    const int view = m_hub->selectedOption();
    // Views count from 1 and tabs from 0: view 3 starts on tab 2, the tables, while a view outside
    // 1 to 3 starts on tab 0.
    const int initial = view >= 1 && view <= 3 ? view - 1 : 0;
    m_controller = m_hub->createTabBarController(3, initial);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("orderingTabBar"));
    auto* tabs = new QHBoxLayout(bar);
    tabs->setContentsMargins(10, 6, 10, 6);
    tabs->setSpacing(6);
    const char* names[3] = {"tabMainMenu", "tabOrders", "tabTables"};
    for (int i = 0; i < 3; ++i) {
        auto* tab = new QPushButton;
        tab->setObjectName(QString::fromLatin1(names[i]));
        tab->setFont(KitFonts::poppins(14, 500));
        tab->setCursor(Qt::PointingHandCursor);
        tab->setMinimumHeight(38);
        tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(tab, &QPushButton::clicked, this, [this, i] {
            if (m_controller) m_controller->animateTo(i);
        });
        tabs->addWidget(tab);
        m_tabs[i] = tab;
    }
    layout->addWidget(bar);
    m_pages = new QStackedWidget;
    // The pages are added in the order of the buttons, because one index addresses the button, the
    // page and the controller's tab.
    m_pages->addWidget(new MenuScreenM);
    m_pages->addWidget(new OrderDetailsM);
    m_pages->addWidget(new TablesM);
    layout->addWidget(m_pages, 1);

    connect(m_controller, &TabControllerModel::changed, this, &OrderingPageM::showTab);
    connect(m_hub, &MenuScreenProvider::changed, this, &OrderingPageM::redraw);
    connect(&AppRegistry::get<OrderDetailsProvider>(), &OrderDetailsProvider::changed, this,
            &OrderingPageM::redraw);
    // The initial index was set before the signals were connected, so the first page and the
    // button texts are set by hand.
    showTab();
}

int OrderingPageM::currentTab() const {
    return m_pages->currentIndex();
}

QString OrderingPageM::tabText(int index) const {
    return index >= 0 && index < 3 ? m_tabs[index]->text() : QString();
}

void OrderingPageM::showTab() {
    // Without a controller the stack keeps its page and just the buttons are refreshed.
    if (m_controller) m_pages->setCurrentIndex(m_controller->index());
    redraw();
}

void OrderingPageM::redraw() {
    const CustomColors colors;
    const auto count = AppRegistry::get<OrderDetailsProvider>().activeOrdersList().size();
    m_tabs[0]->setText(QStringLiteral("Main Menu"));
    // Three active orders give "Orders (3)"; none gives the plain word.
    m_tabs[1]->setText(count == 0 ? QStringLiteral("Orders ")
                                  : QStringLiteral("Orders (%1)").arg(count));
    m_tabs[2]->setText(QStringLiteral("Tables"));
    for (int i = 0; i < 3; ++i) {
        // The highlight follows the stack, so showTab() has to move the stack before it calls
        // redraw().
        const bool selected = i == m_pages->currentIndex();
        m_tabs[i]->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; border: none;"
                           " border-radius: 8px; padding: 6px 8px; }")
                .arg(selected ? colors.primaryColor.name() : colors.lightGreyColor.name(),
                     selected ? QStringLiteral("white") : colors.mutedGreyColor.name()));
    }
}

} // namespace kv
