/*
 * Puts the shared tax home body under an app bar and adds a drawer that the bar's menu button
 * opens.
 */
#include "tax/screens/tax_home_page_m.h"

#include "foundation/screens/cashier_drawer.h"
#include "foundation/screens/frame_widgets.h"
#include "tax/screens/tax_frame.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

using namespace Qt::StringLiterals;

TaxHomePageM::TaxHomePageM(QWidget* parent) : TaxHomeView(true, parent) {
    setObjectName(u"TaxHomePageM"_s);
    FrameWidgets::paintBackground(this, Qt::white);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    QToolButton* menu = FrameWidgets::drawerButton();
    menu->setAutoRaise(true);
    // The drawer is created further down, which works because the lambda reads m_drawer at the
    // click and not when it is connected.
    connect(menu, &QToolButton::clicked, this, [this] {
        m_drawer->open();
        m_drawer->raise();
    });
    page->addWidget(tax::phoneAppBar(menu));
    page->addWidget(body(), 1);
    m_drawer = tax::phoneDrawer(this);
}

} // namespace kv
