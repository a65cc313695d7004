/*
 * Reads single values out of an order's JSON and builds the small widgets that show them. The
 * readers go through onlineDetailsEntry, which answers a shared fallback instead of failing, so
 * text, number and list readers need no checks for a missing key. onlineDetailsTotals combines
 * these readers into ready rows, and onlineDetailsOptionLines combines them with the label
 * builder. The widget builders return objects without a parent; the caller owns them until a
 * layout or parent takes them over.
 */
#include "online/screens/online_details_parts.h"

#include "foundation/custom_colors.h"
#include "foundation/number_text.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"
#include "menu/menu_records.h"
#include "menu/screens/menu_text.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace kv {
namespace {

// The answer refers into `map`, or to the static `none` when `map` is no object or lacks the key.
// Keep `map` alive as long as the reference is used.
const OnlineOrder& onlineDetailsEntry(const OnlineOrder& map, const char* key) {
    static const OnlineOrder none;
    if (!map.is_object()) return none;
    const auto found = map.find(key);
    return found == map.end() ? none : *found;
}

std::optional<double> onlineDetailsNumber(const OnlineOrder& map, const char* key) {
    const auto number = jsonRealValue(onlineDetailsEntry(map, key));
    // NaN and infinity count as no number, so they neither reach the two-decimal text nor pass the
    // above-zero test.
    if (!number || !std::isfinite(*number)) return std::nullopt;
    return number;
}

// Whether the entry holds a number above 0.
bool onlineDetailsAboveZero(const OnlineOrder& map, const char* key) {
    const auto number = onlineDetailsNumber(map, key);
    return number && *number > 0;
}

// The currency, a blank and the delivery charge.
QString onlineDetailsCharges(const OnlineOrder& order) {
    return onlineDetailsText(order, "Currency") + QStringLiteral(" ") +
           onlineDetailsText(order, "charges");
}

} // namespace

QString onlineDetailsText(const OnlineOrder& map, const char* key) {
    const OnlineOrder& value = onlineDetailsEntry(map, key);
    if (value.is_string() || value.is_number() || value.is_boolean()) return jsonTextForm(value);
    return {};
}

QString onlineDetailsQuantity(const OnlineOrder& item) {
    const auto quantity = jsonIntegerValue(onlineDetailsEntry(item, "quantity"));
    return quantity ? QString::number(*quantity) : QStringLiteral("0");
}

QString onlineDetailsTwoDecimals(const OnlineOrder& map, const char* key) {
    return twoDecimalsQ(onlineDetailsNumber(map, key).value_or(0.0));
}

// Callers can loop over the answer directly. It refers into `map` or to one static empty array, so
// it must not be taken from a temporary map.
const OnlineOrder& onlineDetailsList(const OnlineOrder& map, const char* key) {
    static const OnlineOrder empty = OnlineOrder::array();
    const OnlineOrder& value = onlineDetailsEntry(map, key);
    return value.is_array() ? value : empty;
}

QString onlineDetailsCustomDetails(const OnlineOrder& item) {
    const QString text = onlineDetailsText(item, "customdetails");
    // Only the exact text blank, colon, blank counts as no customisation; "Size : " would still be
    // shown.
    return text == u" : " ? QString() : text;
}

QString onlineDetailsPreferences(const OnlineOrder& item) {
    return onlineDetailsText(item, "preferences");
}

bool onlineDetailsIsVeg(const OnlineOrder& item) {
    // An empty optional never equals 1, so a missing or unreadable entry means not vegetarian.
    return jsonIntegerValue(onlineDetailsEntry(item, "isveg")) == 1;
}

// Both blanks stay when the currency is missing: an order with neither entry gives two blanks and
// "0.00".
QString onlineDetailsPaidTotal(const OnlineOrder& order) {
    return QStringLiteral(" ") + onlineDetailsText(order, "Currency") + QStringLiteral(" ") +
           onlineDetailsTwoDecimals(order, "totalAmount");
}

// The row order is the display order. With amountN "250", a fee of 5, a home delivery with
// currency "Rs." and charges "30", and one tax, four rows result: amount, fee, "Rs. 30" and the
// tax, with only the middle two marked minor.
QList<OnlineDetailsTotal> onlineDetailsTotals(const OnlineOrder& order, const QString& amountLabel,
                                              const QString& feeLabel) {
    QList<OnlineDetailsTotal> rows;
    rows.append({amountLabel, onlineDetailsText(order, "amountN"),
                 QStringLiteral("viewDetailsAmount"), false});
    // A fee that is missing, zero, negative or no number adds no row.
    if (onlineDetailsAboveZero(order, "paymentfees"))
        rows.append({feeLabel, onlineDetailsText(order, "paymentfees"),
                     QStringLiteral("viewDetailsFee"), true});
    // Depends on the delivery method alone: a home delivery without a charge still gets its row,
    // holding the currency and a blank.
    if (deliveryMethodOf(order) == DeliveryMethod::homeDelivery)
        rows.append({QStringLiteral("Delivery Charges :"), onlineDetailsCharges(order),
                     QStringLiteral("viewDetailsDeliveryCharges"), true});
    for (const OnlineOrder& tax : onlineDetailsList(order, "FoodTaxList"))
        rows.append({onlineDetailsText(tax, "TaxName"),
                     onlineDetailsTwoDecimals(tax, "TaxPercentage"),
                     QStringLiteral("viewDetailsTax"), false});
    return rows;
}

MenuLabel* onlineDetailsLabel(const QString& text, int pixelSize, int weight, const QColor& color,
                              const QString& name) {
    auto* label = new MenuLabel(text);
    // Has to be set explicitly, since a QLabel otherwise guesses the format and may render an
    // order's text as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(KitFonts::poppins(pixelSize, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    if (!name.isEmpty()) label->setObjectName(name);
    return label;
}

QFrame* onlineDetailsDivider() {
    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("onlineDetailsDivider"));
    line->setFixedHeight(1);
    // Without this the palette's Window colour would not be painted and the line would not show.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, CustomColors().cardBorderColor);
    line->setPalette(palette);
    return line;
}

SvgPicture* onlineDetailsIcon(const QString& file, int size, const QColor& tint) {
    auto* icon = new SvgPicture(QStringLiteral(":/assets/") + file, QSize(size, size));
    icon->setFixedSize(size, size);
    // The default QColor() is invalid, which leaves the picture in its own colours.
    if (tint.isValid()) icon->setTint(tint);
    return icon;
}

QFrame* onlineDetailsCard(const QString& name, int radius) {
    auto* card = new QFrame;
    card->setObjectName(name);
    // The selector names this one frame, so frames placed inside the card do not get a border too.
    // `name` must therefore be usable as a style sheet id.
    card->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border: 1px solid %2;"
                                       " border-radius: %3px; }")
                            .arg(name, CustomColors().cardBorderColor.name())
                            .arg(radius));
    return card;
}

QPushButton* onlineDetailsButton(const QString& name, const QString& label, const QColor& colour,
                                 bool outlined, int pixelSize, int height) {
    auto* button = new QPushButton(label);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(height);
    button->setFont(KitFonts::poppins(pixelSize, outlined ? 600 : 700));
    // The outlined look uses %1 twice; a single arg() call fills both places with the same colour.
    const QString look = outlined
                             ? QStringLiteral("background: white; color: %1; border: 1px solid %1;")
                             : QStringLiteral("background: %1; color: white; border: none;");
    button->setStyleSheet(QStringLiteral("QPushButton { ") + look.arg(colour.name()) +
                          QStringLiteral(" border-radius: 8px; padding: 0 12px; }"));
    return button;
}

QScrollArea* onlineDetailsScroll(const QString& name) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(name);
    // Keeps the content as wide as the viewport. With the sideways bar switched off, wider content
    // would be cut, so long texts have to wrap.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

QWidget* onlineDetailsOptionLines(const OnlineOrder& item, int indent, int pixelSize) {
    const QString custom = onlineDetailsCustomDetails(item);
    const QString preferences = onlineDetailsPreferences(item);
    // Decided before anything is created, so there is nothing to free. Callers must test for null
    // before adding the result to a layout.
    if (custom.isEmpty() && preferences.isEmpty()) return nullptr;
    const QColor grey = CustomColors().mutedGreyColor;
    auto* lines = new QWidget;
    auto* column = new QVBoxLayout(lines);
    column->setContentsMargins(indent, 0, 0, 0);
    column->setSpacing(2);
    if (!custom.isEmpty()) {
        MenuLabel* label = onlineDetailsLabel(custom, pixelSize, 400, grey,
                                              QStringLiteral("onlineDetailsCustomDetails"));
        // Option texts can be long, and the pages do not scroll sideways.
        label->setWordWrap(true);
        column->addWidget(label);
    }
    if (!preferences.isEmpty()) {
        MenuLabel* label = onlineDetailsLabel(preferences, pixelSize, 400, grey,
                                              QStringLiteral("onlineDetailsPreferences"));
        label->setWordWrap(true);
        column->addWidget(label);
    }
    return lines;
}

} // namespace kv
