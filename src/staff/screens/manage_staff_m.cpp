/*
 * Builds the phone staff page: a fixed app bar, a list that redraws itself and a drawer reached
 * from the bar's menu button. The list keeps one current child in m_content, first the busy
 * animation and later a scroll area, and each draw retires the old child before adding the next.
 * The drawer is created after the rest of the page, and its entries close it before they do
 * anything else.
 */
#include "staff/screens/manage_staff_m.h"

#include "catalogue/screens/owner_bars.h"
#include "foundation/app_clock.h"
#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/cashier_drawer.h"
#include "foundation/screens/common_loader.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/helper.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/screens/svg_picture.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace kv {

using namespace Qt::StringLiterals;

StaffManagementM::StaffManagementM(QWidget* parent)
    : StaffListBody(staff::StaffLayout::Phone, parent), m_host(new QVBoxLayout(this)) {
    setObjectName(u"StaffManagementM"_s);
    m_host->setContentsMargins(0, 0, 0, 0);
    // Called after m_host is ready, since both draw overrides add their widget to it.
    build();
}

// Does nothing before the first draw. Afterwards the old child is hidden at once, because
// deleteLater() leaves it alive until the event loop runs and it would share the space with its
// successor.
void StaffManagementM::clearContent() {
    if (!m_content) return;
    m_content->hide();
    m_content->deleteLater();
}

void StaffManagementM::drawLoading() {
    clearContent();
    // The animation is held in m_content like a list, so drawList() removes it without knowing
    // which of the two it replaces.
    m_content = CommonLoader::commonLoader();
    m_host->addWidget(m_content);
}

void StaffManagementM::drawList(const nlohmann::ordered_json& list) {
    clearContent();
    const AppLocalizations* texts = AppLocalizations::of(this);
    const CustomColors colors;
    auto* scroll = new QScrollArea;
    scroll->setObjectName(u"staffManagementMScroll"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FrameWidgets::paintBackground(scroll->viewport(), Qt::white);
    auto* body = new QWidget;
    FrameWidgets::paintBackground(body, Qt::white);
    auto* column = new QVBoxLayout(body);
    // The cards are each 46 % of the screen wide: two of them and their gap fit side by side
    // only with narrow sides, beside the scroll bar once the list is long. The parts above them
    // keep the page's usual sides.
    column->setContentsMargins(4, 12, 4, 20);
    column->setSpacing(10);
    // This nested layout adds 12 to the column's side margin of 4, so the heading parts sit 16
    // from the edge while the cards below keep the narrow 4.
    auto* top = new QVBoxLayout;
    top->setContentsMargins(12, 0, 12, 0);
    top->setSpacing(10);
    column->addLayout(top);

    auto* header = new QHBoxLayout;
    header->addWidget(FrameWidgets::text(u"staffMSettings"_s, texts->text(u"Settings"), 20, 700));
    header->addStretch(1);
    header->addWidget(addStaffButton(), 0, Qt::AlignVCenter);
    top->addLayout(header);
    top->addWidget(FrameWidgets::text(u"staffMDate"_s, DateText::today(u"yMMMMEEEEd"), 13, 400,
                                      colors.mutedGreyColor));
    top->addWidget(staff::staffDividerLine(4, colors.lightGreyColor));
    top->addWidget(
        FrameWidgets::text(u"staffManagementTitle"_s, texts->text(u"Staff Management"), 17, 600));
    top->addWidget(FrameWidgets::text(u"staffManagementSubtitle"_s,
                                      texts->text(u"Manage Restaurent's Staff"), 13, 400,
                                      colors.mutedGreyColor));
    top->addWidget(staff::staffLegend(staff::StaffLayout::Phone, this));
    column->addSpacing(6);
    // The result is the cards or the empty notice, and the object name decides the alignment: the
    // notice is centred, the cards take the full width.
    QWidget* members = membersView(list);
    if (members->objectName() == u"staffNoStaffFound")
        column->addWidget(members, 0, Qt::AlignHCenter);
    else
        column->addWidget(members);
    column->addStretch(1);
    scroll->setWidget(body);
    m_content = scroll;
    m_host->addWidget(scroll);
}

ManageStaffM::ManageStaffM(QWidget* parent) : QWidget(parent) {
    setObjectName(u"ManageStaffM"_s);
    FrameWidgets::paintBackground(this, Qt::white);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    QToolButton* menu = FrameWidgets::drawerButton();
    menu->setAutoRaise(true);
    // The lambda reads m_drawer when the button is clicked, so connecting here is fine although
    // buildDrawer() sets the member later. Raising puts the drawer above its sibling widgets,
    // which would otherwise be able to cover it.
    connect(menu, &QToolButton::clicked, this, [this] {
        m_drawer->open();
        m_drawer->raise();
    });
    page->addWidget(OwnerBars::phoneAppBar(u"staffMAppBar"_s, menu, u"staffMAdmin"_s));

    m_list = new StaffManagementM;
    page->addWidget(m_list, 1);
    // Must run before the page can be used, as the menu button dereferences m_drawer without a
    // check.
    buildDrawer();
}

void ManageStaffM::buildDrawer() {
    m_drawer = new CashierDrawer(this, false, 300);
    m_drawer->entries()->addSpacing(70);
    // Shared by the entries so that each is boxed alike; the row is returned for callers that
    // style it further, as Logout does with its red caption.
    const auto add = [this](const QString& name, const QString& icon, const QString& label,
                            std::function<void()> tap) {
        DrawerRow* entry = m_drawer->addEntry(name, icon, label, std::move(tap));
        entry->setBoxed(true);
        return entry;
    };
    add(u"staffDrawerHome"_s, u":/assets/frame_drawer_home.svg"_s, l10n(u"Home"), [this] {
        // Closed first, while this page is still the current one; the next call replaces it.
        m_drawer->close();
        // The phone owner home takes this page's place; the one that opened it stays below.
        SharedPages::replaceCurrentPage(Navigator::of(this), SharedPages::Page::OwnerPanelPhone,
                                        true);
    });
    add(u"staffDrawerSync"_s, u":/assets/frame_sync_menu.svg"_s, l10n(u"Sync"),
        [this] { m_drawer->close(); });
    DrawerRow* logout =
        add(u"staffDrawerLogout"_s, u":/assets/frame_logout.svg"_s, l10n(u"Logout"), [this] {
            // The drawer goes away before the dialog opens, so the question does not appear over
            // an open menu.
            m_drawer->close();
            CustomAlertDialog().showLogOutAlertDialog(this);
        });
    logout->setCaptionColor(QColor(MaterialColors::red500));
    // Takes up the height left over, which keeps the entries together at the top.
    m_drawer->entries()->addStretch(1);
}

} // namespace kv
