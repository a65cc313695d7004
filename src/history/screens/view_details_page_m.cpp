/*
 * Builds the phone page of a settled order from a copy of its record, taken from the displayed
 * list once, in the constructor. The ordered lines come through CartLine and the totals block
 * through SettledOrderAmounts, so this code only lays out texts and does no sums of its own.
 * Printing works from the copy, while a payment change looks the order up again by its
 * pos_order_id, because its place in the list may have shifted. The page never repaints itself
 * after such a change: the dialog's Proceed button puts a fresh page in its place.
 */
#include "history/screens/view_details_page_m.h"

#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "history/order_details_provider.h"
#include "history/settled_order_amounts.h"
#include "menu/cart_line.h"
#include "menu/menu_records.h"
#include "menu/screens/line_detail_rows.h"
#include "menu/screens/menu_text.h"
#include "printing/printer_provider.h"
#include "printing/screens/printer_home_page.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

// The same dash the amounts use, so an unreadable quantity and an unreadable amount look alike in
// a row.
const QString kViewDetailsUnreadable = SettledOrderAmounts::unreadableText();

// Gives a null value for a missing key or a non-object, so callers can chain lookups without
// checks. The static null is what makes returning a reference possible; a found member is a
// reference into map, so map must outlive it.
const Json& viewDetailsMember(const Json& map, const char* key) {
    static const Json none;
    if (!map.is_object()) return none;
    const auto found = map.find(key);
    return found == map.end() ? none : *found;
}

QFrame* viewDetailsDivider() {
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(
        QStringLiteral("background: %1;").arg(CustomColors().cardBorderColor.name()));
    return line;
}

// The colour goes in through a changed copy of the palette, since palette() hands out a read-only
// one.
QLabel* viewDetailsLabel(const QString& text, int size, int weight, Qt::Alignment alignment) {
    auto* label = new MenuLabel(text, nullptr, alignment);
    label->setFont(KitFonts::poppins(size, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, CustomColors().slateColor);
    label->setPalette(palette);
    return label;
}

// One ordered line: "2 X", the name with its size, add-on, preference and note rows, and the
// line's amount.
QWidget* viewDetailsLineRow(const CartLine& line) {
    // The stretches 2, 7 and 2 repeat those of the headings in buildBody; change them together or
    // the columns drift away from their titles.
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("viewDetailsLine"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(6);
    const Json& quantity = line.value("order_item_qty");
    // Only a number or a text counts as a quantity; null, a boolean, a list or an object gets the
    // dash. A quantity of 2 at a price of 12.5 reads "2 X" and "25.0".
    const bool quantityShown = quantity.is_number() || quantity.is_string();
    QLabel* qty = viewDetailsLabel(
        (quantityShown ? jsonTextForm(quantity) : kViewDetailsUnreadable) + QStringLiteral(" X"),
        14, 500, Qt::AlignHCenter | Qt::AlignTop);
    qty->setObjectName(QStringLiteral("viewDetailsLineQty"));
    layout->addWidget(qty, 2);
    auto* details = new LineDetailRows(QStringLiteral("viewDetailsLine"), false);
    details->show(line);
    layout->addWidget(details, 7);
    // Takes the raw quantity rather than CartLine::orderItemQty(), which would turn an unreadable
    // one into 0 and so hide the gap behind a zero amount.
    QLabel* amount =
        viewDetailsLabel(SettledOrderAmounts::lineAmountOrGap(line.orderItemPrice(), quantity), 14,
                         500, Qt::AlignHCenter | Qt::AlignTop);
    amount->setObjectName(QStringLiteral("viewDetailsLineAmount"));
    layout->addWidget(amount, 2);
    return row;
}

QPushButton* viewDetailsButton(const QString& name, const QString& text) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(44);
    button->setMinimumWidth(130);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setFont(KitFonts::poppins(15, 600));
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                         " border-radius: 6px; padding: 0 16px; }")
                              .arg(CustomColors().primaryColor.name()));
    return button;
}

} // namespace

// The order is copied before any widget is made, because buildBody and the payment button's text
// both read the members filled here.
ViewDetailsPageM::ViewDetailsPageM(int position, QWidget* parent)
    : QWidget(parent), m_orderDetailsProvider(&AppRegistry::get<OrderDetailsProvider>()),
      m_position(position) {
    setObjectName(QStringLiteral("ViewDetailsPageM"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    const Json& list = m_orderDetailsProvider->displayedPastOrdersList();
    // A position outside the list, or an entry that is not an object, leaves an empty order: the
    // page still opens, with no lines and a dash as its Sub Total. Being a copy, the order also
    // survives a later rebuild of the list.
    m_order =
        position >= 0 && position < int(list.size()) && list[std::size_t(position)].is_object()
            ? list[std::size_t(position)]
            : Json::object();
    m_paymentMethodText = jsonTextForm(viewDetailsMember(m_order, "payment_method"));

    const AppLocalizations* texts = AppLocalizations::of(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(printerSettingAppBar(texts->text(u"Order Details"),
                                           [this] { Navigator::closeOwnRoute(this); }));
    // The body alone has a stretch, so it takes the spare height and scrolls while the bar and the
    // buttons stay in view.
    layout->addWidget(buildBody(), 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 10, 16, 14);
    buttons->setSpacing(16);
    m_print = viewDetailsButton(QStringLiteral("viewDetailsPrint"), texts->text(u"Print"));
    connect(m_print, &QPushButton::clicked, this, &ViewDetailsPageM::printBill);
    // Lower case makes "CASH" and "Cash" the same method. Whatever is neither cash nor card, a
    // missing method included, reads as Other.
    const QString method = m_paymentMethodText.toLower();
    m_payment = viewDetailsButton(QStringLiteral("viewDetailsPayment"),
                                  texts->text(method == u"cash"   ? u"Cash"
                                              : method == u"card" ? u"Card/Online"
                                                                  : u"Other"));
    connect(m_payment, &QPushButton::clicked, this, &ViewDetailsPageM::changePayment);
    buttons->addStretch(1);
    buttons->addWidget(m_print, 3);
    buttons->addStretch(1);
    buttons->addWidget(m_payment, 3);
    buttons->addStretch(1);
    layout->addLayout(buttons);
}

// Puts the heading row, the ordered lines and the totals in one column inside a scroll area, so
// the headings scroll away with the lines.
QWidget* ViewDetailsPageM::buildBody() {
    const CustomColors colors;
    const AppLocalizations* texts = AppLocalizations::of(this);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("viewDetailsBody"));
    // Lets the body follow the width of the view; with the horizontal bar switched off, anything
    // wider could not be reached.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(0);

    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("viewDetailsHeader"));
    header->setAutoFillBackground(true);
    QPalette pale = header->palette();
    pale.setColor(QPalette::Window, colors.paleTealColor);
    header->setPalette(pale);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(8, 8, 8, 8);
    headerRow->setSpacing(6);
    const std::pair<const char16_t*, int> headings[3] = {
        {u"QTY", 2}, {u"Items", 7}, {u"Amount", 2}};
    for (const auto& [heading, stretch] : headings) {
        auto* label = new FittingLabel(15, 9, 1);
        label->setObjectName(QStringLiteral("viewDetailsHeading"));
        label->setText(texts->text(heading));
        label->setWeight(600);
        label->setColor(colors.slateColor);
        // The stretch of 7 also serves as the mark of the Items column, the one heading not
        // centred. A new stretch for that column has to be changed here too.
        label->setAlignment(stretch == 7 ? Qt::AlignLeading | Qt::AlignVCenter : Qt::AlignCenter);
        headerRow->addWidget(label, stretch);
    }
    column->addWidget(header);

    // Entries that are not objects are skipped and a missing list gives no rows, so damaged items
    // do not stop the page.
    const QList<CartLine> lines = cartLinesFromJson(viewDetailsMember(m_order, "items"));
    for (const CartLine& line : lines)
        column->addWidget(viewDetailsLineRow(line));

    auto* totals = new QVBoxLayout;
    totals->setContentsMargins(16, 6, 16, 0);
    totals->setSpacing(0);
    using Kind = SettledOrderAmounts::TotalRow::Kind;
    // The rows arrive in display order, and which of them exist is decided in totalRows; the
    // switch only picks label, object name and weight.
    for (const SettledOrderAmounts::TotalRow& row : SettledOrderAmounts::totalRows(m_order)) {
        switch (row.kind) {
        case Kind::SubTotal:
            addTotalRow(totals, texts->text(u"Sub Total"), row.value,
                        QStringLiteral("viewDetailsSubTotal"), true);
            break;
        case Kind::Tax:
            addTotalRow(totals, row.taxName, row.value, QStringLiteral("viewDetailsTax"), false);
            break;
        case Kind::Discount:
            addTotalRow(totals, QStringLiteral("Discount"), row.value,
                        QStringLiteral("viewDetailsDiscount"), false);
            break;
        case Kind::NetTotal:
            addTotalRow(totals, texts->text(u"Net Total"), row.value,
                        QStringLiteral("viewDetailsNetTotal"), true);
            break;
        }
    }
    // Each total row draws its divider above itself, so the last one still needs a line below.
    totals->addWidget(viewDetailsDivider());
    column->addLayout(totals);
    // Keeps a short order at the top instead of spreading its rows over the height.
    column->addStretch(1);
    scroll->setWidget(body);
    return scroll;
}

// Adds a divider and a label with its value, and remembers both labels in m_totals so that
// totalTexts can read back what is shown. The object name goes to the value; the label gets it
// with "Label" appended.
void ViewDetailsPageM::addTotalRow(QVBoxLayout* column, const QString& label, const QString& value,
                                   const QString& name, bool bold) {
    column->addWidget(viewDetailsDivider());
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 10, 0, 10);
    QLabel* start = viewDetailsLabel(label, 15, 500, Qt::AlignLeading | Qt::AlignVCenter);
    start->setObjectName(name + QStringLiteral("Label"));
    QLabel* end =
        viewDetailsLabel(value, 15, bold ? 700 : 500, Qt::AlignTrailing | Qt::AlignVCenter);
    end->setObjectName(name);
    // The label takes the free width and the value only what it needs, which keeps the amounts at
    // the trailing edge.
    row->addWidget(start, 1);
    row->addWidget(end, 0);
    column->addLayout(row);
    m_totals.push_back({start, end});
}

// Reads the labels themselves rather than computing again, giving for example "Net Total|90.00".
QStringList ViewDetailsPageM::totalTexts() const {
    QStringList out;
    for (const auto& [label, value] : m_totals)
        out << label->text() + QLatin1Char('|') + value->text();
    return out;
}

// Passes on the page's own copy, so a payment method changed since the page opened is not in the
// record handed to the printer.
void ViewDetailsPageM::printBill() {
    // The bill as it was settled, marked paid, under its own number.
    const QString number = jsonTextForm(viewDetailsMember(m_order, "pos_order_id"));
    [[maybe_unused]] auto print =
        AppRegistry::get<PrinterProvider>().printBill(this, number, m_order, true);
}

// Turns the order's id back into a current position and opens the dialog at once, before the list
// can move again. The dialog then takes the id from that position and works by id from there on.
void ViewDetailsPageM::changePayment() {
    // The dialog addresses the order by its place in the list, which a rebuild may have moved.
    const Json& key = viewDetailsMember(m_order, "pos_order_id");
    const Json& list = m_orderDetailsProvider->displayedPastOrdersList();
    int current = -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Without the null check, an order with no id would match the first entry that has none
        // either. The comparison respects the JSON type: the number 12 does not equal the text
        // "12".
        if (!key.is_null() && viewDetailsMember(list[i], "pos_order_id") == key) {
            current = int(i);
            break;
        }
    }
    // A search or a rebuild can take the order out of the displayed list; then no dialog opens and
    // only the log tells.
    if (current < 0) {
        qDebug() << "ViewDetailsPageM: the order is no longer listed:" << jsonTextForm(key);
        return;
    }
    CustomAlertDialog dialog;
    dialog.showPayTermsAlertDialog(this, current);
}

} // namespace kv
