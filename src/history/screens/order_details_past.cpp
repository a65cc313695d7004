/*
 * Builds the page of settled orders, fills its table and starts the loading of today's orders.
 * pastContent creates the widgets once and has to run before the other methods that touch them.
 * redrawPast then reads the provider and picks one page of the stack: empty picture, spinner or
 * table. For the table it calls fillPastTable, which rebuilds the rows and ends by fitting the
 * columns. Row numbers are positions in the provider's displayed list, and both the row tap and
 * the payment button pass them on. Refreshing and picking a date both check the network before
 * they ask for orders.
 */
#include "history/screens/order_details.h"

#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/general_provider.h"
#include "foundation/screens/busy_spinner.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "history/order_details_provider.h"
#include "history/order_details_search.h"
#include "history/order_time_text.h"
#include "history/screens/order_details_dialog.h"
#include "history/screens/order_details_parts.h"
#include "history/settled_order_amounts.h"
#include "menu/menu_screen_provider.h"

#include <QDate>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv {
namespace {

using Json = nlohmann::ordered_json;

// These positions are tied to the order of pastTableHeaders and of the cells array in
// fillPastTable. A column that is added or moved has to change in all of them, and in the column
// numbers the delegate tests. The payment column is also the end of the loop over the text cells,
// so it has to stay last.
constexpr int orderDetailsColumns = 8;
constexpr int orderDetailsPaymentColumn = 7;
constexpr int orderDetailsCaptainColumn = 2;
// Below this a column would cut even the dates; the table scrolls sideways instead.
constexpr int orderDetailsMinColumnWidth = 112;

// Sets the look of a cell at drawing time by its column number, so the items themselves need to
// carry only their text.
class OrderDetailsCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base call fills the option from the item and the view, so it comes first; otherwise
        // it would overwrite the alignment and other settings made below.
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignCenter;
        option->textElideMode = Qt::ElideRight;
        if (index.column() == orderDetailsCaptainColumn)
            option->features &= ~QStyleOptionViewItem::WrapText;
        else
            option->features |= QStyleOptionViewItem::WrapText;
        // Dates, numbers and mobile numbers read left to right in every language; only the
        // names and the order type follow the screen.
        if (index.column() == 0 || index.column() == 1 || index.column() == 4 ||
            index.column() == 6)
            option->direction = Qt::LeftToRight;
    }
};

// Gives the order type as stored, except that a dine-in order also names its table: "Dine In" with
// table_no "5" reads "Dine In #5". The comparison is exact, so another spelling or case is shown
// unchanged.
QString orderDetailsTypeCell(const Json& entry) {
    const QString method = OrderDetailsSearch::textOf(entry, "delivery_method");
    if (method == u"Dine In")
        return QStringLiteral("Dine In #") + OrderDetailsSearch::textOf(entry, "table_no");
    return method;
}

} // namespace

QStringList OrderDetails::pastTableHeaders() {
    // "Payent Method" is the system's own spelling of the header.
    return {QStringLiteral("Date"),         QStringLiteral("Order ID"),
            QStringLiteral("Captain"),      QStringLiteral("Customer"),
            QStringLiteral("Mobile"),       QStringLiteral("Order Type"),
            QStringLiteral("Total Amount"), QStringLiteral("Payent Method")};
}

// Returns the page without a parent, for the caller to place. The table starts with no rows and
// the date button with no text; both wait for redrawPast. The stack shows the spinner page until
// then, because it was added first.
QWidget* OrderDetails::pastContent() {
    const AppLocalizations* texts = AppLocalizations::of(this);
    const CustomColors colors;
    m_pastPage = new QWidget;
    m_pastPage->setObjectName(QStringLiteral("orderDetailsPast"));
    auto* layout = new QVBoxLayout(m_pastPage);
    layout->setContentsMargins(16, 16, 16, 8);
    layout->setSpacing(12);

    auto* top = new QHBoxLayout;
    m_pastSearch = OrderDetailsParts::searchBox(QStringLiteral("orderDetailsPastSearch"),
                                                texts->text(u"Search here"));
    connect(m_pastSearch, &QLineEdit::textChanged, this, &OrderDetails::pastOrderSearchFilter);
    // The search box and the empty stretch after it have equal weight, so they share the spare
    // width and the date button is pushed to the far end.
    top->addWidget(m_pastSearch, 1);
    top->addStretch(1);
    auto* caption = OrderDetailsParts::text(texts->text(u"Select Date") + QStringLiteral(" : "), 15,
                                            500, OrderDetailsParts::darkText());
    top->addWidget(caption);
    m_dateBox = new QPushButton;
    m_dateBox->setObjectName(QStringLiteral("orderDetailsDateBox"));
    m_dateBox->setCursor(Qt::PointingHandCursor);
    m_dateBox->setFont(KitFonts::poppins(14, 500));
    m_dateBox->setMinimumSize(120, 40);
    m_dateBox->setStyleSheet(
        QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 6px;"
                       " padding: 0 12px; background: white; color: %2; }"
                       "QPushButton:pressed { background: %3; }")
            .arg(colors.primaryColor.name(), OrderDetailsParts::darkText().name(),
                 colors.paleTealColor.name()));
    connect(m_dateBox, &QPushButton::clicked, this, &OrderDetails::onDateBoxTapped);
    top->addWidget(m_dateBox);
    layout->addLayout(top);

    m_pastBody = new QStackedWidget;
    m_pastLoading = new QWidget;
    m_pastLoading->setObjectName(QStringLiteral("orderDetailsPastLoading"));
    auto* loading = new QVBoxLayout(m_pastLoading);
    auto* spinner = new BusySpinner(44, colors.primaryColor);
    spinner->setObjectName(QStringLiteral("orderDetailsPastSpinner"));
    loading->addWidget(spinner, 0, Qt::AlignCenter);
    m_pastBody->addWidget(m_pastLoading);

    m_pastTable = new QTableWidget(0, orderDetailsColumns);
    m_pastTable->setObjectName(QStringLiteral("orderDetailsPastTable"));
    m_pastTable->setHorizontalHeaderLabels(pastTableHeaders());
    // A view does not own its delegate, so the table is made its parent and deletes it.
    m_pastTable->setItemDelegate(new OrderDetailsCellDelegate(m_pastTable));
    m_pastTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pastTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_pastTable->setFocusPolicy(Qt::NoFocus);
    m_pastTable->setWordWrap(true);
    m_pastTable->setTextElideMode(Qt::ElideRight);
    m_pastTable->setShowGrid(false);
    m_pastTable->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_pastTable->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_pastTable->setFont(KitFonts::poppins(14));
    m_pastTable->verticalHeader()->hide();
    m_pastTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // All rows have the same fixed height, so long text cannot make a row grow; it wraps or is cut
    // within the 58 pixels.
    m_pastTable->verticalHeader()->setDefaultSectionSize(58);
    QHeaderView* header = m_pastTable->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setHighlightSections(false);
    header->setFont(KitFonts::poppins(14, 600));
    header->setMinimumHeight(44);
    m_pastTable->setStyleSheet(
        QStringLiteral("QTableWidget { border: 1px solid %1; background: white; color: %3; }"
                       "QTableWidget::item { border-bottom: 1px solid %1; }"
                       "QHeaderView::section { background: %2; color: %3; border: none;"
                       " border-bottom: 1px solid %1; padding: 6px; }")
            .arg(colors.cardBorderColor.name(), colors.paleTealColor.name(),
                 OrderDetailsParts::darkText().name()));
    // The viewport is watched and not the table, because its width also changes when the vertical
    // scroll bar comes or goes while the table keeps its size.
    m_pastTable->viewport()->installEventFilter(this);
    // Cells cannot be selected or focused, but a click still arrives here with its row, whichever
    // column was hit.
    connect(m_pastTable, &QTableWidget::cellClicked, this,
            [this](int row, int) { OrderDetailsDialog::open(this, row); });
    m_pastBody->addWidget(m_pastTable);

    m_pastEmpty = OrderDetailsParts::emptyState(
        QStringLiteral("orderDetailsNoPastOrders"),
        QStringLiteral(":/assets/order_details_past_orders.svg"), QStringLiteral("No Order Found"));
    m_pastBody->addWidget(m_pastEmpty);
    layout->addWidget(m_pastBody, 1);
    return m_pastPage;
}

void OrderDetails::redrawPast() {
    const QString date = m_provider->selectedDateText();
    m_dateBox->setText(date.isEmpty() ? AppLocalizations::of(this)->text(u"Date") : date);
    const Json& shown = m_provider->displayedPastOrdersList();
    if (!shown.is_array() || shown.empty()) {
        m_pastBody->setCurrentWidget(m_pastEmpty);
        // The old rows are dropped as well as hidden, so no button is left holding the row number
        // of an order that is gone from the list.
        m_pastTable->setRowCount(0);
        return;
    }
    if (m_provider->isPastOrdersLoading()) {
        m_pastBody->setCurrentWidget(m_pastLoading);
        return;
    }
    m_pastBody->setCurrentWidget(m_pastTable);
    fillPastTable();
}

// Makes every row again from the displayed list, with no comparison against what is already there.
// The list is held by reference throughout, so nothing in the loop may change it.
void OrderDetails::fillPastTable() {
    const Json& shown = m_provider->displayedPastOrdersList();
    const CustomColors colors;
    // Going through zero removes the old items and payment buttons. Setting the new count alone
    // would keep those of the rows that remain.
    m_pastTable->setRowCount(0);
    m_pastTable->setRowCount(int(shown.size()));
    for (int row = 0; row < int(shown.size()); ++row) {
        const Json& entry = shown[row];
        const QString mobile = OrderDetailsSearch::textOf(entry, "user_mobile");
        // The seven texts stand in column order, from the date to the total. An order without a
        // mobile number shows "-" in its cell.
        const QString cells[] = {
            OrderTimeText::dayOverClockText(OrderDetailsSearch::textOf(entry, "delivery_datetime")),
            OrderDetailsSearch::textOf(entry, "pos_order_id"),
            OrderDetailsSearch::textOf(entry, "pos_user_name"),
            OrderDetailsSearch::textOf(entry, "user_name"),
            mobile.isEmpty() ? QStringLiteral("-") : mobile,
            orderDetailsTypeCell(entry),
            SettledOrderAmounts::tableTotalText(entry),
        };
        for (int column = 0; column < orderDetailsPaymentColumn; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setTextAlignment(Qt::AlignCenter);
            m_pastTable->setItem(row, column, item);
        }
        // The button's own tap changes the payment; a tap beside it falls through to the row.
        auto* holder = new QWidget;
        auto* centred = new QHBoxLayout(holder);
        centred->setContentsMargins(8, 10, 8, 10);
        auto* pay = new QPushButton(OrderDetailsSearch::textOf(entry, "payment_method"));
        pay->setObjectName(QStringLiteral("orderDetailsPaymentButton"));
        pay->setCursor(Qt::PointingHandCursor);
        pay->setFont(KitFonts::poppins(13, 600));
        pay->setMinimumWidth(80);
        pay->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                           " border-radius: 6px; padding: 6px 12px; }"
                           "QPushButton:pressed { background: %2; }")
                .arg(colors.primaryColor.name(), colors.primaryColor.darker(115).name()));
        // The row is captured by value, so the number is right only as long as the list keeps its
        // order. Each change to the displayed list therefore needs a redraw.
        connect(pay, &QPushButton::clicked, this,
                [this, row] { CustomAlertDialog().showPayTermsAlertDialog(this, row); });
        centred->addWidget(pay, 0, Qt::AlignCenter);
        m_pastTable->setCellWidget(row, orderDetailsPaymentColumn, holder);
        // A reader walks the table's cells, not the widgets laid over them: the cell under the
        // button reads its payment method too (drawn by nobody).
        auto* payment = new QTableWidgetItem;
        // The text goes in under the accessible role alone. As display text it would be painted
        // beneath the button.
        payment->setData(Qt::AccessibleTextRole, pay->text());
        m_pastTable->setItem(row, orderDetailsPaymentColumn, payment);
    }
    fitPastColumns();
}

// Gives all columns one width, an eighth of the view but not less than the minimum. A view of 1200
// gives 150 each. A view of 800 would give 100, so 112 is used, and the 896 in total scroll
// sideways. The division drops the remainder, which leaves at most 7 pixels free at the end.
void OrderDetails::fitPastColumns() {
    const int width = m_pastTable->viewport()->width();
    const int column = std::max(orderDetailsMinColumnWidth, width / orderDetailsColumns);
    m_pastTable->horizontalHeader()->setDefaultSectionSize(column);
    for (int i = 0; i < orderDetailsColumns; ++i)
        m_pastTable->horizontalHeader()->resizeSection(i, column);
}

// Refits the columns on a resize and then passes the event on; the base filter does not consume
// it, so the viewport still handles its own resize.
bool OrderDetails::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pastTable->viewport() && event->type() == QEvent::Resize) fitPastColumns();
    return QWidget::eventFilter(watched, event);
}

// Switches to the past orders under today's date, then asks for today's orders when there is a
// network. The timeline and the date are set before the network check, so they change offline too.
void OrderDetails::pastRefresh() {
    m_provider->updateSelectedOrderListTimeline(OrderDetailsProvider::PastTimeline);
    m_provider->setSelectedDateText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    auto& general = AppRegistry::get<GeneralProvider>();
    // The check comes just before the state is read, here and in onDateBoxTapped.
    general.checkNetwork();
    // Offline the table shows what the box holds, under today's date.
    if (!general.isOnline()) return;
    // This stays behind the online check: offline, nothing would be fetched to take the place of
    // the removed orders.
    m_provider->removeUploadedPastOrders();
    // Today's orders arrive while the cashier goes on; the rebuild redraws the table.
    [[maybe_unused]] auto download = AppRegistry::get<MenuScreenProvider>().getAllPastOnlineOrders(
        m_provider->pastOrdersHooks(this), QStringLiteral("null"));
}

// Opens the date pick only when online. Offline the cashier gets a message, and the date and the
// list stay as they were.
void OrderDetails::onDateBoxTapped() {
    auto& general = AppRegistry::get<GeneralProvider>();
    general.checkNetwork();
    if (!general.isOnline()) {
        CustomToast().showFailedCustomToast(
            this, AppLocalizations::of(this)->text(u"Check Internet Connection") + u'!');
        return;
    }
    [[maybe_unused]] auto pick = m_provider->selectDate(this);
}

} // namespace kv
