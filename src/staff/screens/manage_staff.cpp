#include "staff/screens/manage_staff.h"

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
    build();
}

void StaffManagement::drawLoading() {
    // The area stays empty while the list is asked for.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
}

void StaffManagement::drawList(const nlohmann::ordered_json& list) {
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

ManageStaff::ManageStaff(QWidget* parent) : QWidget(parent) {
    setObjectName(u"ManageStaff"_s);
    FrameWidgets::paintBackground(this, Qt::white);
    const AppLocalizations* texts = AppLocalizations::of(this);
    const CustomColors colors;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(headerBar());

    auto* heading = new QVBoxLayout;
    heading->setContentsMargins(24, 14, 24, 8);
    heading->setSpacing(2);
    heading->addWidget(FrameWidgets::text(u"staffHeading"_s, texts->text(u"Settings"), 24, 700));
    heading->addWidget(FrameWidgets::text(u"staffDate"_s, DateText::today(u"yMMMMEEEEd"), 14, 400,
                                          colors.mutedGreyColor));
    layout->addLayout(heading);
    layout->addWidget(staff::staffDividerLine(4, colors.lightGreyColor));

    m_list = new StaffManagement;
    layout->addWidget(m_list, 1);
    layout->addWidget(new CustomBottomNavigationBar);
}

QWidget* ManageStaff::headerBar() {
    const AppLocalizations* texts = AppLocalizations::of(this);
    const CustomColors colors;
    auto* bar = new QWidget;
    bar->setObjectName(u"staffHeaderBar"_s);
    FrameWidgets::paintBackground(bar, Qt::white);
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(20, 8, 20, 8);
    row->setSpacing(14);
    auto* logo = new SvgPicture(u":/assets/frame_pos_logo.svg"_s, {150, 40});
    logo->setObjectName(u"staffLogo"_s);
    row->addWidget(logo, 0, Qt::AlignVCenter);
    row->addStretch(1);

    // "Sync" is a mark here, as on the other owner pages: a tap does nothing.
    auto* sync = new QWidget;
    sync->setObjectName(u"staffSyncMark"_s);
    auto* syncColumn = new QVBoxLayout(sync);
    syncColumn->setContentsMargins(0, 0, 0, 0);
    syncColumn->setSpacing(0);
    syncColumn->addWidget(new SvgPicture(u":/assets/products_cloud_sync.svg"_s, {24, 24}), 0,
                          Qt::AlignHCenter);
    syncColumn->addWidget(
        FrameWidgets::text(u"staffSyncLabel"_s, texts->text(u"Sync"), 12, 500, colors.primaryColor),
        0, Qt::AlignHCenter);
    row->addWidget(sync, 0, Qt::AlignVCenter);
    row->addWidget(FrameWidgets::verticalDivider(32), 0, Qt::AlignVCenter);
    auto* admin = new QWidget;
    admin->setObjectName(u"staffAdminMark"_s);
    auto* adminRow = new QHBoxLayout(admin);
    adminRow->setContentsMargins(0, 0, 0, 0);
    adminRow->setSpacing(8);
    adminRow->addWidget(new SvgPicture(u":/assets/frame_person.svg"_s, {30, 30}));
    adminRow->addWidget(FrameWidgets::text(u"staffAdminLabel"_s, texts->text(u"Admin"), 14, 600));
    row->addWidget(admin, 0, Qt::AlignVCenter);
    column->addLayout(row);
    column->addWidget(staff::staffDividerLine(1, colors.fieldBorderColor));
    return bar;
}

} // namespace kv
