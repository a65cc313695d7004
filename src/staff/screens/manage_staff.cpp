/*
 * Builds the desktop staff page and redraws the member list inside it whenever the list body asks.
 * The page is laid out once; later changes happen within the list widget, whose two draw overrides
 * swap a single child of m_host. That child is tracked by m_content, so each draw first retires
 * the previous one and then, for a list, puts a fresh scroll area in its place.
 */
#include "staff/screens/manage_staff.h"

#include "catalogue/screens/owner_bars.h"
#include "foundation/app_clock.h"
#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/custom_bottom_navigation_bar.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/svg_picture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv {

using namespace Qt::StringLiterals;

StaffManagement::StaffManagement(QWidget* parent)
    : StaffListBody(staff::StaffLayout::Desktop, parent), m_host(new QVBoxLayout(this)) {
    setObjectName(u"StaffManagement"_s);
    m_host->setContentsMargins(0, 0, 0, 0);
    // Comes last because drawList() adds to m_host. A virtual call made while this constructor
    // body runs reaches the overrides of this class, not those of a further subclass.
    build();
}

void StaffManagement::drawLoading() {
    // The area stays empty while the list is asked for.
    if (m_content) {
        // Deletion waits for the event loop, so without hiding first the old list would still be
        // visible beside its replacement. Once it is destroyed the QPointer turns null by itself.
        m_content->hide();
        m_content->deleteLater();
    }
}

void StaffManagement::drawList(const nlohmann::ordered_json& list) {
    // Retires the previous list; otherwise a second answer would stack another scroll area under
    // the first.
    drawLoading();
    const AppLocalizations* texts = AppLocalizations::of(this);
    const CustomColors colors;
    auto* scroll = new QScrollArea;
    scroll->setObjectName(u"staffManagementScroll"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FrameWidgets::paintBackground(scroll->viewport(), Qt::white);
    auto* body = new QWidget;
    FrameWidgets::paintBackground(body, Qt::white);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 16, 24, 24);
    column->setSpacing(14);

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(
        FrameWidgets::text(u"staffManagementTitle"_s, texts->text(u"Staff Management"), 20, 600));
    titles->addWidget(FrameWidgets::text(u"staffManagementSubtitle"_s,
                                         texts->text(u"Manage Restaurent's Staff"), 14, 400,
                                         colors.mutedGreyColor));
    header->addLayout(titles);
    header->addStretch(1);
    header->addWidget(addStaffButton(), 0, Qt::AlignVCenter);
    column->addLayout(header);
    column->addWidget(staff::staffLegend(staff::StaffLayout::Desktop, this));
    column->addSpacing(10);
    // One call yields either the cards or the empty notice, told apart by object name: the notice
    // is centred at its own width, the cards get the full column. Renaming the notice would
    // stretch it.
    QWidget* members = membersView(list);
    if (members->objectName() == u"staffNoStaffFound")
        column->addWidget(members, 0, Qt::AlignHCenter);
    else
        column->addWidget(members);
    column->addStretch(1);
    scroll->setWidget(body);
    // Remembered so that the next draw can find and remove it.
    m_content = scroll;
    m_host->addWidget(scroll);
}

ManageStaff::ManageStaff(QWidget* parent) : QWidget(parent) {
    setObjectName(u"ManageStaff"_s);
    FrameWidgets::paintBackground(this, Qt::white);
    const AppLocalizations* texts = AppLocalizations::of(this);
    const CustomColors colors;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(OwnerBars::desktopHeader(u"staff"_s));

    auto* heading = new QVBoxLayout;
    heading->setContentsMargins(24, 14, 24, 8);
    heading->setSpacing(2);
    heading->addWidget(FrameWidgets::text(u"staffHeading"_s, texts->text(u"Settings"), 24, 700));
    heading->addWidget(FrameWidgets::text(u"staffDate"_s, DateText::today(u"yMMMMEEEEd"), 14, 400,
                                          colors.mutedGreyColor));
    layout->addLayout(heading);
    layout->addWidget(staff::staffDividerLine(4, colors.lightGreyColor));

    m_list = new StaffManagement;
    // The stretch of 1 hands the list the spare height, while the bars and heading keep theirs.
    layout->addWidget(m_list, 1);
    layout->addWidget(new CustomBottomNavigationBar);
}

} // namespace kv
