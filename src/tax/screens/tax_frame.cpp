#include "tax/screens/tax_frame.h"

#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/cashier_drawer.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/custom_bottom_navigation_bar.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/helper.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/screens/svg_picture.h"
#include "foundation/tax_records.h"
#include "tax/bulk_edit_provider.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <functional>

namespace kv::tax {

using namespace Qt::StringLiterals;

namespace {

QWidget* line(int thickness, const QColor& colour) {
    auto* widget = new QWidget;
    widget->setFixedHeight(thickness);
    FrameWidgets::paintBackground(widget, colour);
    return widget;
}

QWidget* adminMark(const QString& objectName, int picture, int pixelSize) {
    auto* admin = new QWidget;
    admin->setObjectName(objectName);
    auto* row = new QHBoxLayout(admin);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new SvgPicture(u":/assets/frame_person.svg"_s, {picture, picture}));
    row->addWidget(FrameWidgets::text(objectName + u"Label"_s, l10n(u"Admin"), pixelSize, 600));
    return admin;
}

} // namespace

bool hasRegistration(const nlohmann::ordered_json& list) {
    const auto entry = TaxRegistrationEntry::first(list);
    return entry && !entry->taxRegNo.isEmpty();
}

BulkEditProvider& registeredBulkEdit() {
    return AppRegistry::get<BulkEditProvider>();
}

void buildDesktopFrame(QWidget* page, QWidget* body) {
    const CustomColors colors;
    FrameWidgets::paintBackground(page, Qt::white);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QWidget;
    bar->setObjectName(u"taxHeaderBar"_s);
    bar->setFixedHeight(62);
    FrameWidgets::paintBackground(bar, Qt::white);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(20, 6, 20, 6);
    row->setSpacing(14);
    auto* logo = new SvgPicture(u":/assets/frame_pos_logo.svg"_s, {150, 40});
    logo->setObjectName(u"taxLogo"_s);
    row->addWidget(logo, 0, Qt::AlignVCenter);
    row->addStretch(1);
    // "Sync" is a mark on the owner's pages: a tap does nothing.
    auto* sync = new QWidget;
    sync->setObjectName(u"taxSyncMark"_s);
    auto* syncColumn = new QVBoxLayout(sync);
    syncColumn->setContentsMargins(0, 0, 0, 0);
    syncColumn->setSpacing(0);
    syncColumn->addWidget(new SvgPicture(u":/assets/products_cloud_sync.svg"_s, {24, 24}), 0,
                          Qt::AlignHCenter);
    syncColumn->addWidget(
        FrameWidgets::text(u"taxSyncLabel"_s, l10n(u"Sync"), 12, 500, colors.primaryColor), 0,
        Qt::AlignHCenter);
    row->addWidget(sync, 0, Qt::AlignVCenter);
    row->addWidget(FrameWidgets::verticalDivider(32), 0, Qt::AlignVCenter);
    row->addWidget(adminMark(u"taxAdminMark"_s, 30, 14), 0, Qt::AlignVCenter);
    layout->addWidget(bar);
    layout->addWidget(line(1, colors.fieldBorderColor));
    layout->addWidget(body, 1);
    layout->addWidget(new CustomBottomNavigationBar);
}

QWidget* phoneAppBar(QWidget* leading) {
    const CustomColors colors;
    auto* holder = new QWidget;
    holder->setObjectName(u"taxMAppBar"_s);
    FrameWidgets::paintBackground(holder, Qt::white);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(6, 6, 14, 6);
    row->setSpacing(8);
    row->addWidget(leading);
    row->addStretch(1);
    row->addWidget(adminMark(u"taxMAdmin"_s, 26, 15));
    column->addLayout(row);
    column->addWidget(line(1, colors.fieldBorderColor));
    return holder;
}

CashierDrawer* phoneDrawer(QWidget* page) {
    auto* drawer = new CashierDrawer(page, false, 300);
    drawer->entries()->addSpacing(70);
    const auto add = [drawer](const QString& name, const QString& icon, const QString& label,
                              std::function<void()> tap) {
        DrawerRow* entry = drawer->addEntry(name, icon, label, std::move(tap));
        entry->setBoxed(true);
        return entry;
    };
    add(u"taxDrawerHome"_s, u":/assets/frame_drawer_home.svg"_s, l10n(u"Home"), [drawer, page] {
        drawer->close();
        SharedPages::replaceCurrentPage(Navigator::of(page), SharedPages::Page::OwnerPanelPhone,
                                        true);
    });
    add(u"taxDrawerSync"_s, u":/assets/frame_sync_menu.svg"_s, l10n(u"Sync"),
        [drawer] { drawer->close(); });
    DrawerRow* logout =
        add(u"taxDrawerLogout"_s, u":/assets/frame_logout.svg"_s, l10n(u"Logout"), [drawer, page] {
            drawer->close();
            CustomAlertDialog().showLogOutAlertDialog(page);
        });
    logout->setCaptionColor(QColor(MaterialColors::red500));
    drawer->entries()->addStretch(1);
    return drawer;
}

QLabel* text(const QString& objectName, const QString& text, int pixelSize, int weight,
             const QColor& colour) {
    QLabel* label = FrameWidgets::text(objectName, text, pixelSize, weight, colour);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(QStyle::visualAlignment(QGuiApplication::layoutDirection(),
                                                Qt::AlignLeading | Qt::AlignVCenter) |
                        Qt::AlignAbsolute);
    return label;
}

QPushButton* primaryButton(const QString& objectName, const QString& label) {
    const CustomColors colors;
    // "&" is a text here, not a shortcut mark.
    QString shown = label;
    shown.replace(u'&', u"&&"_s);
    QPushButton* button =
        AlertDialogPanel::actionButton(shown, colors.primaryColor, Qt::white, 6, 16, 500);
    button->setObjectName(objectName);
    button->setFixedHeight(55);
    return button;
}

} // namespace kv::tax
