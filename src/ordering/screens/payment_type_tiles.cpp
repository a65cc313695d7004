/*
 * Shows the payment types as a group of tiles of which the current one is lit, and stores a new
 * choice. The widget keeps no choice of its own: each refresh reads it from the menu provider for
 * a new cart, or from the preferences for a stored order. A toggle that did not come from painting
 * goes to choose, which stores the code, repaints and then emits chosen.
 */
#include "ordering/screens/payment_type_tiles.h"

#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/json_decode.h"
#include "foundation/screens/kit_fonts.h"
#include "menu/menu_screen_provider.h"
#include "menu/order_object.h"
#include "tables/tables_provider.h"

#include <QGridLayout>

#include <utility>

#include <nlohmann/json.hpp>

namespace kv {
namespace {

// These codes are written to the preferences and into the order's JSON, so changing one would
// break the match with values already stored.
constexpr int cash = 111;
constexpr int card = 222;
constexpr int other = 444;

QString tileName(int code) {
    switch (code) {
    case card:
        return QStringLiteral("paymentTileCard");
    case other:
        return QStringLiteral("paymentTileOther");
    default:
        return QStringLiteral("paymentTileCash");
    }
}

// setChecked emits toggled when the state changes, so this must run with m_painting set or the
// painting would count as a choice.
void paintTile(QPushButton* tile, bool lit) {
    const CustomColors colors;
    tile->setChecked(lit);
    tile->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3;"
                       " border-radius: 4px; padding: 10px 6px; }")
            .arg(lit ? colors.primaryColor.name() : QStringLiteral("white"),
                 lit ? QStringLiteral("white") : QStringLiteral("black"),
                 colors.primaryColor.name()));
}

} // namespace

// The order matters: m_tiles is filled from this list, and tile and refresh pair the two by index.
const QList<int>& PaymentTypeTiles::codes() {
    static const QList<int> all{cash, card, other};
    return all;
}

QString PaymentTypeTiles::label(int code) {
    switch (code) {
    case card:
        return QStringLiteral("Card/Online");
    case other:
        return QStringLiteral("Other");
    default:
        return QStringLiteral("Cash");
    }
}

PaymentTypeTiles::PaymentTypeTiles(Mode mode, QWidget* parent) : QWidget(parent), m_mode(mode) {
    setObjectName(QStringLiteral("paymentTypeTiles"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    for (int code : codes()) {
        auto* tile = new QPushButton(label(code));
        tile->setObjectName(tileName(code));
        tile->setFont(KitFonts::poppins(14, 700));
        tile->setCursor(Qt::PointingHandCursor);
        // Checked is the lit tile, so tools that read the screen see the choice too. A change of
        // the check state that the tiles did not make themselves is a choice: a tap, and also an
        // assistive tool's "Toggle", which flips the state without a click.
        tile->setCheckable(true);
        tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(tile, &QPushButton::toggled, this, [this, code] {
            if (!m_painting) choose(code);
        });
        m_tiles << tile;
    }
    if (mode == Mode::NewCart) {
        for (int i = 0; i < m_tiles.size(); ++i) {
            grid->addWidget(m_tiles.at(i), 0, i);
            grid->setColumnStretch(i, 1);
        }
    } else {
        // Cash and card share the first row, and the third tile spans both columns below them.
        grid->addWidget(m_tiles.at(0), 0, 0);
        grid->addWidget(m_tiles.at(1), 0, 1);
        grid->addWidget(m_tiles.at(2), 1, 0, 1, 2);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
    }

    // Without a registry there is nothing to follow, and the tiles are repainted only by their own
    // choices.
    if (AppRegistry::current()) {
        connect(&AppRegistry::get<MenuScreenProvider>(), &MenuScreenProvider::changed, this,
                &PaymentTypeTiles::refresh);
        if (mode == Mode::StoredOrder)
            connect(&AppRegistry::get<TablesProvider>(), &TablesProvider::changed, this,
                    &PaymentTypeTiles::refresh);
    }
    refresh();
}

// A stored code that is not in codes() lights no tile; a missing one counts as cash.
int PaymentTypeTiles::litCode() const {
    if (m_mode == Mode::NewCart)
        return AppRegistry::current()
                   ? AppRegistry::get<MenuScreenProvider>().selectedPaymentMethod()
                   : cash;
    return int(AppPref::getPaymentMethod().value_or(cash));
}

QPushButton* PaymentTypeTiles::tile(int code) const {
    const int at = int(codes().indexOf(code));
    return at < 0 ? nullptr : m_tiles.at(at);
}

void PaymentTypeTiles::refresh() {
    const int lit = litCode();
    // The old value is put back at the end instead of false, so a refresh nested in another does
    // not lift the outer one's guard.
    const bool wasPainting = std::exchange(m_painting, true);
    for (int i = 0; i < m_tiles.size(); ++i)
        paintTile(m_tiles.at(i), codes().at(i) == lit);
    m_painting = wasPainting;
}

// The preference is written first and stands even when there is no selected order or its text does
// not decode to an object. Otherwise code and name are set together, so the order's two fields
// agree.
void PaymentTypeTiles::storeForStoredOrder(int code) {
    AppPref::setPaymentMethod(code);
    const QString stored = AppPref::getSelectedOrderObj();
    if (stored.isEmpty()) return;
    nlohmann::ordered_json order = decodeJsonOrDiscarded(stored);
    if (!order.is_object()) return;
    order["payment_method_id"] = code;
    order["payment_method"] = OrderObject::paymentMethodName(code).toStdString();
    // The replace handler swaps invalid UTF-8 for a substitute character, where the default would
    // throw.
    AppPref::setSelectedOrderObj(QString::fromStdString(
        order.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)));
}

void PaymentTypeTiles::choose(int code) {
    if (m_mode == Mode::NewCart) {
        AppPref::setPaymentMethod(code);
        // The hub announces the change, which lights the tile.
        if (AppRegistry::current())
            AppRegistry::get<MenuScreenProvider>().updatePaymentMethodSelected(code);
    } else {
        storeForStoredOrder(code);
    }
    // Needed even when the code is unchanged: tapping the lit tile unchecks it, and this lights it
    // again.
    refresh();
    // Comes last, so listeners already find the new code stored; it is also sent when the same
    // type is tapped again.
    emit chosen(code);
}

} // namespace kv
