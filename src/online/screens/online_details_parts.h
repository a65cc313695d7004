// What the desktop details panel and the phone details page share: reading an order's values so
// that a missing or oddly typed entry shows as empty or 0, and their small building blocks.
#pragma once

#include "online/online_order.h"

#include <QColor>
#include <QList>
#include <QString>

class QFrame;
class QPushButton;
class QScrollArea;
class QWidget;
class SvgPicture;

namespace kv {

class MenuLabel;

// The entry as text: a text as it stands, a number or flag in its text form; empty when the
// entry is missing, null, a list or a map.
QString onlineDetailsText(const OnlineOrder& map, const char* key);
// "quantity" in decimal when it is a whole number, else "0".
QString onlineDetailsQuantity(const OnlineOrder& item);
// The entry with two decimals when it holds a number, else "0.00".
QString onlineDetailsTwoDecimals(const OnlineOrder& map, const char* key);
// The entry when it is a list of maps, else an empty list; entries that are no maps are left out
// by the callers' readers (they read as empty).
const OnlineOrder& onlineDetailsList(const OnlineOrder& map, const char* key);
// The option lines under an item: its paid customisations (none when missing, empty or " : ")
// and its free preferences (none when missing or empty).
QString onlineDetailsCustomDetails(const OnlineOrder& item);
QString onlineDetailsPreferences(const OnlineOrder& item);
// Whether a deal item carries the vegetarian mark: "isveg" is the number 1.
bool onlineDetailsIsVeg(const OnlineOrder& item);
// " Rs. 12.50": a blank, the currency, a blank and the total with two decimals.
QString onlineDetailsPaidTotal(const OnlineOrder& order);

// One row of the totals: label and value; `minor` rows (fee, delivery charge) may be drawn
// smaller.
struct OnlineDetailsTotal {
    QString label;
    QString value;
    QString name;
    bool minor = false;
};
// The rows between the items and the order total, as both pages list them: the amount after
// discount ("amountN" as sent), the online fee when above 0, the delivery charge of a home
// delivery, and each tax with two decimals. The pages name the first two themselves.
QList<OnlineDetailsTotal> onlineDetailsTotals(const OnlineOrder& order, const QString& amountLabel,
                                              const QString& feeLabel);

// A label in the kit's typeface, aligned to the start of the reading direction whatever the
// language of its text; plain text only, so no order value is read as markup.
MenuLabel* onlineDetailsLabel(const QString& text, int pixelSize, int weight, const QColor& color,
                              const QString& name = QString());
// A thin grey line across its column.
QFrame* onlineDetailsDivider();
// One of the pictures of these pages, ":/assets/<file>", optionally tinted.
SvgPicture* onlineDetailsIcon(const QString& file, int size, const QColor& tint = QColor());
// A white card with rounded corners and a grey border; the content goes into its layout.
QFrame* onlineDetailsCard(const QString& name, int radius = 10);
// A button of these pages: filled with `colour` under a white label, or outlined: white, with
// border and label in `colour`.
QPushButton* onlineDetailsButton(const QString& name, const QString& label, const QColor& colour,
                                 bool outlined, int pixelSize, int height);
// The vertically scrolling column a page's content goes into (never sideways).
QScrollArea* onlineDetailsScroll(const QString& name);
// The option lines of an item, indented, in the secondary grey; null when it has none.
QWidget* onlineDetailsOptionLines(const OnlineOrder& item, int indent, int pixelSize);

} // namespace kv
