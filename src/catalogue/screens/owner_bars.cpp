/*
 * Builds the top bars as plain widget trees and returns each one without a parent, so the caller
 * owns it until it is put into a layout. Both bars fill a horizontal row first and then pass it to
 * ownerBarHolder, which wraps it in a white widget and adds the line when asked. No state is kept
 * between calls and no signal is connected here.
 */
#include "catalogue/screens/owner_bars.h"

#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/svg_picture.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kv {

using namespace Qt::StringLiterals;

namespace {

// Only the height is fixed; the width comes from the column the line is added to, so it spans the
// whole bar.
QWidget* ownerBarLine() {
    auto* line = new QWidget;
    line->setFixedHeight(1);
    FrameWidgets::paintBackground(line, CustomColors().fieldBorderColor);
    return line;
}

// Stacks the row over the optional line inside a white holder.
QWidget* ownerBarHolder(const QString& name, QLayout* row, bool lineBelow) {
    auto* bar = new QWidget;
    bar->setObjectName(name);
    FrameWidgets::paintBackground(bar, Qt::white);
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The row was filled while it belonged to no widget. Adding it to the installed column is what
    // makes bar the parent of the row's widgets, so they are shown and deleted with it.
    column->addLayout(row);
    if (lineBelow) column->addWidget(ownerBarLine());
    return bar;
}

} // namespace

QWidget* OwnerBars::desktopHeader(const QString& prefix, const QString& barName) {
    const CustomColors colors;
    auto* row = new QHBoxLayout;
    row->setContentsMargins(20, 8, 20, 8);
    row->setSpacing(14);
    auto* logo = new SvgPicture(u":/assets/frame_pos_logo.svg"_s, {150, 40});
    logo->setObjectName(prefix + u"Logo"_s);
    row->addWidget(logo, 0, Qt::AlignVCenter);
    // Takes up all spare width, keeping the logo at the start and pushing both marks to the end.
    row->addStretch(1);

    auto* sync = new QWidget;
    sync->setObjectName(prefix + u"SyncMark"_s);
    auto* syncColumn = new QVBoxLayout(sync);
    syncColumn->setContentsMargins(0, 0, 0, 0);
    syncColumn->setSpacing(0);
    syncColumn->addWidget(new SvgPicture(u":/assets/products_cloud_sync.svg"_s, {24, 24}), 0,
                          Qt::AlignHCenter);
    syncColumn->addWidget(
        FrameWidgets::text(prefix + u"SyncLabel"_s, l10n(u"Sync"), 12, 500, colors.primaryColor), 0,
        Qt::AlignHCenter);
    row->addWidget(sync, 0, Qt::AlignVCenter);
    row->addWidget(FrameWidgets::verticalDivider(32), 0, Qt::AlignVCenter);

    auto* admin = new QWidget;
    admin->setObjectName(prefix + u"AdminMark"_s);
    auto* adminRow = new QHBoxLayout(admin);
    adminRow->setContentsMargins(0, 0, 0, 0);
    adminRow->setSpacing(8);
    adminRow->addWidget(new SvgPicture(u":/assets/frame_person.svg"_s, {30, 30}));
    adminRow->addWidget(FrameWidgets::text(prefix + u"AdminLabel"_s, l10n(u"Admin"), 14, 600));
    row->addWidget(admin, 0, Qt::AlignVCenter);
    // An empty barName falls back to the prefix: "staff" gives "staffHeaderBar", while
    // ProductsHomePage passes "productsTopBar" and gets that name instead.
    return ownerBarHolder(barName.isEmpty() ? prefix + u"HeaderBar"_s : barName, row, true);
}

QWidget* OwnerBars::phoneAppBar(const QString& barName, QWidget* leading,
                                const QString& adminLabelName, bool lineBelow) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(6, 6, 14, 6);
    row->setSpacing(8);
    // With a null leading the stretch comes first, so the picture and label still sit at the end.
    // A given widget becomes a child of the bar.
    if (leading) row->addWidget(leading);
    row->addStretch(1);
    row->addWidget(new SvgPicture(u":/assets/frame_person.svg"_s, {26, 26}));
    row->addWidget(FrameWidgets::text(adminLabelName, l10n(u"Admin"), 15, 600));
    return ownerBarHolder(barName, row, lineBelow);
}

} // namespace kv
