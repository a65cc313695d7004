// The payment-method dialog of a settled order, declared on the shared dialog holder.
#include "foundation/screens/custom_alert_dialog.h"

#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/responsive.h"
#include "history/order_details_provider.h"
#include "history/screens/view_details_page_m.h"
#include "menu/menu_records.h"
#include "menu/menu_screen_provider.h"
#include "menu/order_write_failure.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {

using Json = nlohmann::ordered_json;

struct PayTermsTile {
    int code;
    const char16_t* label;
    const char* objectName;
};

constexpr PayTermsTile payTermsTiles[] = {
    {111, u"Cash", "payTermsTileCash"},
    {222, u"Card/Online", "payTermsTileCard"},
    {444, u"Other", "payTermsTileOther"},
};

// Below this the three tiles' labels no longer fit beside each other.
constexpr int payTermsNarrowest = 300;

// The stored code of the order, as the settled-order list holds it now; none when the order is
// not listed or its code is not a whole number.
std::optional<int> payTermsStoredCode(const QString& key) {
    const Json* entry = AppRegistry::get<OrderDetailsProvider>().pastOrderEntry(key);
    if (!entry || !entry->is_object()) return std::nullopt;
    const auto found = entry->find("payment_method_id");
    if (found == entry->end()) return std::nullopt;
    bool ok = false;
    const int code = jsonTextForm(*found).toInt(&ok);
    return ok ? std::optional<int>(code) : std::nullopt;
}

void payTermsPaint(const QList<QPushButton*>& tiles, const QString& key) {
    const CustomColors colors;
    const std::optional<int> stored = payTermsStoredCode(key);
    for (QPushButton* tile : tiles) {
        const bool lit = stored && tile->property("paymentCode").toInt() == *stored;
        tile->setChecked(lit);
        tile->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3;"
                           " border-radius: 4px; padding: 10px 4px; }")
                .arg(lit ? QStringLiteral("white") : colors.darkGreyColor.name(),
                     lit ? colors.primaryColor.name() : QStringLiteral("white"),
                     colors.primaryColor.name()));
    }
}

QCoro::Task<void> payTermsStore(QPointer<AlertDialogPanel> panel, int code, QString key) {
    QPointer<Navigator> navigator = Navigator::of(panel);
    auto write = AppRegistry::get<OrderDetailsProvider>().updatePastOrderPaymentMethod(code, key);
    const Status stored = co_await std::move(write);
    if (stored) co_return;
    qDebug() << "showPayTermsAlertDialog: the payment was not stored:" << stored.errorMessage();
    if (navigator)
        CustomToast().showFailedCustomToast(
            navigator, OrderWriteFailure::text(stored, OrderWriteFailure::OrderStays::AsItWas,
                                               stored.errorMessage()));
    // The order has gone: there is nothing left to choose for.
    if (panel && OrderDetailsProvider::isRecordGone(stored)) Navigator::closeOwnRoute(panel);
}

// On the phone the details page beneath shows the order as it was: a fresh one takes its place,
// at the position where the order stands now.
void payTermsRenewDetailsPage(Navigator* navigator, Route* dialog, const QString& key) {
    if (!navigator) return;
    const QList<Route*> routes = navigator->routes();
    const qsizetype at = routes.indexOf(dialog);
    if (at <= 0) return;
    Route* beneath = routes.at(at - 1);
    if (!qobject_cast<ViewDetailsPageM*>(beneath->widget())) return;
    const std::optional<int> position =
        AppRegistry::get<OrderDetailsProvider>().displayedPastOrderPosition(key);
    if (!position) return;
    navigator->replace(beneath, new ViewDetailsPageM(*position));
}

} // namespace

Route* CustomAlertDialog::showPayTermsAlertDialog(QWidget* context, int position) {
    auto& history = AppRegistry::get<OrderDetailsProvider>();
    const Json& list = history.displayedPastOrdersList();
    if (position < 0 || !list.is_array() || std::size_t(position) >= list.size()) {
        qDebug() << "showPayTermsAlertDialog: no settled order at" << position;
        if (Navigator* navigator = Navigator::of(context))
            CustomToast().showFailedCustomToast(navigator,
                                                OrderDetailsProvider::noOrderFoundText());
        return nullptr;
    }
    // Every later step works on this order, whatever a search or a rebuild does to the list.
    const Json& entry = list[std::size_t(position)];
    const QString key =
        entry.is_object() ? jsonTextForm(entry.value("pos_order_id", Json())) : QString();

    const CustomColors colors;
    const AppLocalizations* texts = AppLocalizations::of(context);
    const bool phone = Responsive::isMobile(context);
    const int screenWidth = int(Responsive::screenSize(context).width());

    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("payTermsAlertDialog"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(18);

    auto* title = new QLabel(texts->text(u"Payment Method"));
    title->setObjectName(QStringLiteral("payTermsTitle"));
    title->setFont(KitFonts::poppins(18, 700));
    layout->addWidget(title);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    QList<QPushButton*> tiles;
    QPointer<AlertDialogPanel> guarded(panel);
    for (const PayTermsTile& spec : payTermsTiles) {
        auto* tile = new QPushButton(texts->text(spec.label));
        tile->setObjectName(QString::fromUtf8(spec.objectName));
        tile->setProperty("paymentCode", spec.code);
        tile->setCheckable(true);
        tile->setFont(KitFonts::poppins(13, 500));
        tile->setCursor(Qt::PointingHandCursor);
        tile->setMinimumHeight(44);
        tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        row->addWidget(tile, 1);
        tiles.push_back(tile);
    }
    // Equal tiles, each wide enough for the longest label of the language.
    int widest = 0;
    for (QPushButton* tile : std::as_const(tiles))
        widest = qMax(widest, tile->fontMetrics().horizontalAdvance(tile->text()) + 10);
    for (QPushButton* tile : std::as_const(tiles)) {
        tile->setMinimumWidth(widest);
        const int code = tile->property("paymentCode").toInt();
        QObject::connect(tile, &QPushButton::clicked, panel, [guarded, code, key, tiles] {
            if (!guarded) return;
            // A tile shows the stored code, not its own toggling, until the write is read back.
            payTermsPaint(tiles, key);
            [[maybe_unused]] auto task = payTermsStore(guarded, code, key);
        });
    }
    layout->addLayout(row);

    QPushButton* proceed = AlertDialogPanel::actionButton(
        texts->text(u"Proceed"), colors.primaryColor, Qt::white, 4, 16, 600);
    proceed->setObjectName(QStringLiteral("payTermsProceed"));
    proceed->setMinimumHeight(46);
    proceed->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(proceed);
    panel->setContentLayout(layout);
    // A quarter of the screen, but never so narrow that the tiles' labels do not fit. The title
    // spans the card, so it gives the card its width.
    const int margins = layout->contentsMargins().left() + layout->contentsMargins().right();
    title->setMinimumWidth(qMax(screenWidth / 4, payTermsNarrowest) - margins);

    payTermsPaint(tiles, key);
    const auto repaint = [tiles, key] { payTermsPaint(tiles, key); };
    QObject::connect(&history, &OrderDetailsProvider::changed, panel, repaint);
    QObject::connect(&AppRegistry::get<MenuScreenProvider>(), &MenuScreenProvider::changed, panel,
                     repaint);

    QObject::connect(proceed, &QPushButton::clicked, panel, [panel, phone, key] {
        Navigator* navigator = Navigator::of(panel);
        Route* own = Navigator::routeOf(panel);
        if (phone) payTermsRenewDetailsPage(navigator, own, key);
        Navigator::closeOwnRoute(panel);
    });
    return AlertDialogPanel::open(context, panel, false);
}

} // namespace kv
