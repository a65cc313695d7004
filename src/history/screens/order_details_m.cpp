/*
 * Shows the order history on a phone: open orders or settled ones, with order type buttons, a
 * search box for each list and a date filter. The timeline, order type, date text and displayed
 * lists live in the shared OrderDetailsProvider. Each choice or search writes to the provider and
 * then calls redraw(), which reads everything back and decides which area is visible. Provider
 * changes lead to the same redraw(), at once when the page is visible or at its next showing
 * otherwise. The first showing, and the first after its tab was left, goes through start(), which
 * resets searches, timeline and type.
 */
#include "history/screens/order_details_m.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/general_provider.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/svg_picture.h"
#include "history/order_details_provider.h"
#include "history/order_details_search.h"
#include "history/order_time_text.h"
#include "history/screens/order_details_card.h"
#include "history/screens/order_details_m_parts.h"
#include "history/screens/view_details_page_m.h"
#include "menu/menu_screen_provider.h"
#include "menu/screens/menu_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <functional>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

QString orderDetailsMText(const QWidget* widget, QStringView english) {
    return AppLocalizations::of(widget)->text(english);
}

// A shown field as text; a missing or structured value reads as nothing.
QString orderDetailsMField(const Json& entry, const char* key) {
    return OrderDetailsSearch::textOf(entry, key);
}

// A timeline or type button: filled when chosen, framed otherwise; its label shrinks to fit.
class OrderDetailsMToggle : public QPushButton {
public:
    // The caption is a child label laid over the button, and the button's own text stays empty.
    // Callers must therefore use setLabel(), not setText().
    explicit OrderDetailsMToggle(const QString& name) {
        setObjectName(name);
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(38);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(6, 2, 6, 2);
        m_label = new FittingLabel(14, 8, 1);
        m_label->setObjectName(name + QStringLiteral("Label"));
        m_label->setWeight(500);
        m_label->setAlignment(Qt::AlignCenter);
        // The label covers nearly the whole button, so mouse events pass through it to the button
        // beneath.
        m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(m_label);
    }
    void setLabel(const QString& text) {
        m_label->setText(text);
        // With no text on the button itself, the caption has to be repeated here for screen
        // readers.
        setAccessibleName(text);
    }
    QString label() const { return m_label->text(); }
    // The border keeps its width and colour in both states, so switching does not shift the
    // layout. The style rule matches only QPushButton, which is why the label's colour is set
    // separately.
    void setFilled(bool filled) {
        const CustomColors colors;
        m_filled = filled;
        setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1.5px solid %2;"
                                     " border-radius: 8px; }")
                          .arg(filled ? colors.primaryColor.name() : QStringLiteral("white"),
                               colors.primaryColor.name()));
        m_label->setColor(filled ? QColor(Qt::white) : colors.primaryColor);
    }
    bool isFilled() const { return m_filled; }

private:
    FittingLabel* m_label;
    bool m_filled = false;
};

QLineEdit* orderDetailsMSearchField(const QString& name, const QString& hint) {
    const CustomColors colors;
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setPlaceholderText(hint);
    // The clear button empties the field and so emits textChanged, which runs the connected filter
    // with an empty query.
    field->setClearButtonEnabled(true);
    field->setFont(KitFonts::poppins(14));
    field->setMinimumHeight(40);
    field->addAction(QIcon(QStringLiteral(":/assets/order_details_m_searchbar.svg")),
                     QLineEdit::LeadingPosition);
    field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 8px;"
                                        " padding: 0 6px; background: white; }"
                                        " QLineEdit:focus { border: 1.5px solid %2; }")
                             .arg(colors.cardBorderColor.name(), colors.primaryColor.name()));
    return field;
}

QWidget* orderDetailsMPicture(const QString& name, const QString& path) {
    auto* holder = new QWidget;
    holder->setObjectName(name);
    auto* layout = new QVBoxLayout(holder);
    // The spare height is split one to two, which places the picture above the middle: 300 px to
    // spare puts 100 above it and 200 below.
    layout->addStretch(1);
    layout->addWidget(new SvgPicture(path, QSize(220, 200)), 0, Qt::AlignHCenter);
    layout->addStretch(2);
    return holder;
}

// The result is typed as QLabel but is in fact a MenuLabel. Code further down relies on this when
// it casts the pointer back to set the menu alignment, so a plain QLabel must not be returned
// here.
QLabel* orderDetailsMLabel(const QString& name, int size, int weight, const QColor& color) {
    auto* label = new MenuLabel;
    label->setObjectName(name);
    label->setFont(KitFonts::poppins(size, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// One settled order of the past list: number and time, total and order type, payment and
// cashier. A tap anywhere on it opens the order.
class OrderDetailsMPastCard : public QFrame {
public:
    // The entry is read only while the card is being built and no reference to it is kept. The
    // card holds nothing but its texts and the callback, so later changes to the list do not reach
    // it.
    OrderDetailsMPastCard(const Json& entry, int halfWidth, std::function<void()> open,
                          QWidget* parent)
        : QFrame(parent), m_open(std::move(open)) {
        const CustomColors colors;
        setObjectName(QStringLiteral("orderDetailsMPastCard"));
        setCursor(Qt::PointingHandCursor);
        KitAccessible::setTappable(this);
        setAttribute(Qt::WA_StyledBackground);
        // The rule names the card by its id because QLabel is itself a QFrame: a plain QFrame
        // selector would draw the border around the labels too.
        setStyleSheet(QStringLiteral("#orderDetailsMPastCard { background: white;"
                                     " border: 1px solid %1; border-radius: 8px; }")
                          .arg(colors.cardBorderColor.name()));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(12, 8, 12, 8);
        column->setSpacing(4);
        const bool dineIn = orderDetailsMField(entry, "delivery_method") == u"Dine In";
        const QString total = orderDetailsMField(entry, "total_amount");
        const QString currency = AppPref::getShopCurrency().value_or(QString());
        // The first line pairs the order number with its time. A missing number leaves a bare "#".
        addLine(column, QStringLiteral("#") + orderDetailsMField(entry, "pos_order_id"),
                OrderTimeText::dayAndClockText(orderDetailsMField(entry, "delivery_datetime")), 15,
                600);
        // An order without a total shows a dash instead of a lone currency sign. On the right, a
        // dine-in order with table 7 reads "Table No #7", while other orders show their delivery
        // method.
        addLine(column, total.isEmpty() ? QStringLiteral("—") : currency + total,
                dineIn ? QStringLiteral("Table No #") + orderDetailsMField(entry, "table_no")
                       : orderDetailsMField(entry, "delivery_method"),
                14, 500);
        auto* last = new QHBoxLayout;
        QLabel* payment =
            orderDetailsMLabel(QStringLiteral("orderDetailsMPastLeft"), 14, 400, colors.slateColor);
        payment->setText(orderDetailsMField(entry, "payment_method"));
        last->addWidget(payment, 1);
        auto* cashier = new FittingLabel(14, 9, 1);
        cashier->setObjectName(QStringLiteral("orderDetailsMPastRight"));
        cashier->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        cashier->setColor(colors.slateColor);
        // The fixed width keeps a long cashier name from squeezing out the payment method, which
        // takes the rest of the line.
        cashier->setFixedWidth(halfWidth);
        cashier->setText(orderDetailsMField(entry, "user_name"));
        last->addWidget(cashier);
        column->addLayout(last);
    }
    // The card's texts, line by line, left then right.
    QStringList texts() const {
        QStringList out;
        for (const QObject* child : children()) {
            if (const auto* label = qobject_cast<const QLabel*>(child)) out << label->text();
            if (const auto* fit = qobject_cast<const FittingLabel*>(child)) out << fit->text();
        }
        return out;
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QFrame::mouseReleaseEvent(event);
        // Qt sends the release to the widget that took the press, even when the pointer has since
        // left it. The rectangle test lets a user slide off the card to cancel. The callback comes
        // last, and nothing touches the card after it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_open();
    }

private:
    void addLine(QVBoxLayout* column, const QString& left, const QString& right, int size,
                 int weight) {
        const CustomColors colors;
        auto* line = new QHBoxLayout;
        QLabel* start = orderDetailsMLabel(QStringLiteral("orderDetailsMPastLeft"), size, weight,
                                           colors.slateColor);
        start->setText(left);
        QLabel* end = orderDetailsMLabel(QStringLiteral("orderDetailsMPastRight"), size, 400,
                                         colors.mutedGreyColor);
        end->setText(right);
        static_cast<MenuLabel*>(end)->setMenuAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        // The left text takes the spare width and the right one only what it needs.
        line->addWidget(start, 1);
        line->addWidget(end, 0);
        column->addLayout(line);
    }

    std::function<void()> m_open;
};

// The kinds of order the type buttons choose, in button order.
struct OrderDetailsMType {
    // The label is the English text looked up for translation, and the name is the button's object
    // name.
    const char16_t* label;
    const char* name;
};
// The position here is also the order type: button i stands for type i + 1, both in the click
// handler and in redraw(). Delivery, at index 2, is type 3. Reordering the entries would change
// what the buttons choose.
constexpr OrderDetailsMType kOrderDetailsMTypes[4] = {{u"All", "orderDetailsMTypeAll"},
                                                      {u"Take Away", "orderDetailsMTypeTakeAway"},
                                                      {u"Delivery", "orderDetailsMTypeDelivery"},
                                                      {u"Dine In", "orderDetailsMTypeDineIn"}};

} // namespace

// Every area is built once here; afterwards redraw() only changes texts, fills, visibility and
// list rows. The parts are created without a parent and are owned by the page once their layouts
// take them in.
OrderDetailsM::OrderDetailsM(QWidget* parent)
    : QWidget(parent), m_provider(&AppRegistry::get<OrderDetailsProvider>()) {
    setObjectName(QStringLiteral("OrderDetailsM"));
    const CustomColors colors;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(8);

    auto* timelines = new QHBoxLayout;
    timelines->setContentsMargins(10, 0, 10, 0);
    timelines->setSpacing(10);
    auto* active = new OrderDetailsMToggle(QStringLiteral("orderDetailsMActiveOrders"));
    auto* past = new OrderDetailsMToggle(QStringLiteral("orderDetailsMPastOrders"));
    // The members point to the buttons through a base type, since the toggle class is local to
    // this source. redraw() casts them back, so only OrderDetailsMToggle objects may be stored in
    // them.
    m_activeButton = active;
    m_pastButton = past;
    timelines->addWidget(active, 1);
    timelines->addWidget(past, 1);
    layout->addLayout(timelines);
    connect(active, &QPushButton::clicked, this,
            [this] { chooseTimeline(OrderDetailsProvider::ActiveTimeline); });
    connect(past, &QPushButton::clicked, this,
            [this] { chooseTimeline(OrderDetailsProvider::PastTimeline); });

    QLabel* heading = orderDetailsMLabel(QStringLiteral("orderDetailsMOrderTypeHeading"), 15, 600,
                                         colors.slateColor);
    heading->setContentsMargins(12, 0, 12, 0);
    heading->setText(orderDetailsMText(this, u"Order Type"));
    layout->addWidget(heading);

    auto* types = new QHBoxLayout;
    types->setContentsMargins(10, 0, 10, 0);
    types->setSpacing(6);
    for (int i = 0; i < 4; ++i) {
        auto* button = new OrderDetailsMToggle(QString::fromLatin1(kOrderDetailsMTypes[i].name));
        button->setLabel(orderDetailsMText(this, kOrderDetailsMTypes[i].label));
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on.
        connect(button, &QPushButton::clicked, this, [this, i] { chooseOrderType(i + 1); });
        types->addWidget(button, 1);
        m_typeButtons[i] = button;
    }
    layout->addLayout(types);

    m_pastRow = new QWidget;
    m_pastRow->setObjectName(QStringLiteral("orderDetailsMPastRow"));
    auto* pastRow = new QHBoxLayout(m_pastRow);
    pastRow->setContentsMargins(10, 0, 10, 0);
    pastRow->setSpacing(8);
    m_pastSearch =
        orderDetailsMSearchField(QStringLiteral("orderDetailsMPastSearch"),
                                 orderDetailsMText(this, u"Search here") + QStringLiteral(".."));
    // textChanged also fires when code changes the text, not only when the user types, which is
    // why start() blocks the signals before clearing the boxes.
    connect(m_pastSearch, &QLineEdit::textChanged, this, &OrderDetailsM::pastOrderSearchFilter);
    pastRow->addWidget(m_pastSearch, 3);
    m_dateBox = new QPushButton;
    m_dateBox->setObjectName(QStringLiteral("orderDetailsMDateBox"));
    m_dateBox->setCursor(Qt::PointingHandCursor);
    m_dateBox->setMinimumHeight(40);
    m_dateBox->setFont(KitFonts::poppins(14));
    m_dateBox->setStyleSheet(
        QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 8px;"
                       " background: white; color: %2; padding: 0 8px; }")
            .arg(colors.primaryColor.name(), colors.slateColor.name()));
    connect(m_dateBox, &QPushButton::clicked, this, &OrderDetailsM::openDatePicker);
    pastRow->addWidget(m_dateBox, 2);
    layout->addWidget(m_pastRow);

    m_activeEmpty =
        orderDetailsMPicture(QStringLiteral("orderDetailsMNoActiveOrders"),
                             QStringLiteral(":/assets/order_details_m_active_orders.svg"));
    // This picture, the two lists, the "No KOT Found" text, the shimmer and the past picture all
    // have stretch 1. redraw() shows exactly one of them, and hidden widgets take no room, so that
    // one fills the page.
    layout->addWidget(m_activeEmpty, 1);
    m_activeSearch = orderDetailsMSearchField(QStringLiteral("orderDetailsMActiveSearch"),
                                              orderDetailsMText(this, u"Search KOT NO,Name here"));
    connect(m_activeSearch, &QLineEdit::textChanged, this, &OrderDetailsM::activeOrderSearchFilter);
    auto* activeSearchRow = new QHBoxLayout;
    activeSearchRow->setContentsMargins(10, 0, 10, 0);
    activeSearchRow->addWidget(m_activeSearch);
    layout->addLayout(activeSearchRow);
    // Active rows are given only their position and look up their entry themselves, unlike the
    // past cards, which are built from a copy of it.
    m_activeList = new OrderDetailsMLazyList([](int position, QWidget* parent) -> QWidget* {
        return new OrderDetailsCard(position, parent);
    });
    m_activeList->setObjectName(QStringLiteral("orderDetailsMActiveList"));
    layout->addWidget(m_activeList, 1);
    m_noKot =
        orderDetailsMLabel(QStringLiteral("orderDetailsMNoKot"), 16, 500, colors.mutedGreyColor);
    m_noKot->setText(QStringLiteral("No KOT Found"));
    static_cast<MenuLabel*>(m_noKot)->setMenuAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_noKot->setContentsMargins(0, 40, 0, 0);
    layout->addWidget(m_noKot, 1);

    m_pastList = new OrderDetailsMLazyList(
        [this](int position, QWidget* parent) { return makePastCard(position, parent); });
    m_pastList->setObjectName(QStringLiteral("orderDetailsMPastList"));
    layout->addWidget(m_pastList, 1);
    m_shimmer = new OrderDetailsMShimmer;
    layout->addWidget(m_shimmer, 1);
    m_pastEmpty = orderDetailsMPicture(QStringLiteral("orderDetailsMNoPastOrders"),
                                       QStringLiteral(":/assets/order_details_m_past_orders.svg"));
    layout->addWidget(m_pastEmpty, 1);

    // A hidden tab only notes that it is out of date and catches up when it is shown again.
    connect(m_provider, &OrderDetailsProvider::changed, this, [this] {
        if (isVisible())
            redraw();
        else
            m_stale = true;
    });
    // Runs while the page is still hidden. It gives the timeline buttons their first captions and
    // settles which area is shown before the first paint.
    redraw();
}

// Counts the rows built so far in the current timeline's list, not the orders in it. The result is
// 0 while that list is hidden, which includes the time before the page itself is on screen.
int OrderDetailsM::shownCardCount() const {
    const auto* list = m_provider->selectedOrderListTimeline() == OrderDetailsProvider::PastTimeline
                           ? m_pastList
                           : m_activeList;
    return list->isVisible() ? int(list->builtRows().size()) : 0;
}

bool OrderDetailsM::event(QEvent* event) {
    // In the ordering page's tabs, leaving the tab ends this showing; the next one starts afresh,
    // while a page opened over the whole ordering page and closed again leaves it as it was.
    if (event->type() == QEvent::ParentChange) {
        // The page may be put into a stack after it was constructed, so the connection is made
        // when the parent changes. Under any other kind of parent m_started is not reset, and the
        // page starts only once.
        if (auto* stack = qobject_cast<QStackedWidget*>(parentWidget())) {
            connect(stack, &QStackedWidget::currentChanged, this, [this, stack] {
                if (stack->currentWidget() != this) m_started = false;
            });
        }
    }
    return QWidget::event(event);
}

void OrderDetailsM::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // After leaving the tab and coming back, m_started is false and everything is reset. After a
    // covering page is closed it is still true, so the search and timeline stay, and a redraw
    // happens only if the provider changed in the meantime.
    if (!m_started) {
        m_started = true;
        start();
    } else if (m_stale) {
        redraw();
    }
}

void OrderDetailsM::start() {
    // A fresh showing has empty search boxes and shows the whole lists.
    const QSignalBlocker activeBlock(m_activeSearch);
    const QSignalBlocker pastBlock(m_pastSearch);
    // Unblocked, each clear() would run its filter and redraw the page halfway through the reset.
    // Since the filters do not run, the displayed lists are put back to the full ones by hand
    // below.
    m_activeSearch->clear();
    m_pastSearch->clear();
    m_provider->setDisplayedActiveOrdersList(m_provider->activeOrdersList());
    m_provider->setDisplayedPastOrdersList(m_provider->pastOrdersList());
    m_provider->updateSelectedOrderListTimeline(OrderDetailsProvider::ActiveTimeline);
    m_provider->updateSelectedOrderListOrderType(OrderDetailsProvider::AllOrders);
    // The open orders as they are now, whoever changed them while the tab was away.
    m_provider->initActiveOrdersList();
    redraw();
}

// Any value other than ActiveTimeline is handled as the past timeline. Both ways set the order
// type back to all orders, so a type chosen in one timeline does not carry over to the other.
void OrderDetailsM::chooseTimeline(qint64 timeline) {
    if (timeline == OrderDetailsProvider::ActiveTimeline) {
        m_provider->updateSelectedOrderListTimeline(OrderDetailsProvider::ActiveTimeline);
        m_provider->updateSelectedOrderListOrderType(OrderDetailsProvider::AllOrders);
        redraw();
        return;
    }
    m_provider->updateSelectedOrderListTimeline(OrderDetailsProvider::PastTimeline);
    m_provider->updateSelectedOrderListOrderType(OrderDetailsProvider::AllOrders);
    // Clearing the text puts the "Date Filter" caption back on the box at the next redraw.
    m_provider->setSelectedDateText(QString());
    // Drawn before the network is looked at, so the orders already held appear at once. When
    // offline the method ends there and the user keeps that list.
    redraw();
    auto& general = AppRegistry::get<GeneralProvider>();
    general.checkNetwork();
    if (!general.isOnline()) return;
    // Today's settled orders of the other devices join the list; nothing stored is removed.
    [[maybe_unused]] auto download = AppRegistry::get<MenuScreenProvider>().getAllPastOnlineOrders(
        m_provider->pastOrdersHooks(this), QStringLiteral("null"));
}

void OrderDetailsM::chooseOrderType(qint64 orderType) {
    // The type only goes to the provider. On this page it decides which button is filled, and the
    // rows are whatever the displayed lists hold.
    m_provider->updateSelectedOrderListOrderType(orderType);
    redraw();
}

void OrderDetailsM::openDatePicker() {
    auto& general = AppRegistry::get<GeneralProvider>();
    // The check comes before isOnline() is read, as in chooseTimeline(), so that the answer
    // reflects the present moment.
    general.checkNetwork();
    if (!general.isOnline()) {
        CustomToast().showCustomToast(this, orderDetailsMText(this, u"Check Internet Connection") +
                                                QStringLiteral("!"));
        return;
    }
    // The handler returns without awaiting the pick. A chosen date appears on the box when a later
    // redraw() reads the provider's date text.
    [[maybe_unused]] auto pick = m_provider->selectDate(this);
}

void OrderDetailsM::activeOrderSearchFilter(const QString& query) {
    // The search always starts from the full list, not from the one displayed. Shortening the
    // query from "12" to "1" can therefore bring back orders that the longer one had removed.
    m_provider->setDisplayedActiveOrdersList(
        OrderDetailsSearch::activeMatches(m_provider->activeOrdersList(), query));
    redraw();
}

void OrderDetailsM::pastOrderSearchFilter(const QString& query) {
    // Filters the full past list, for the same reason as the active search, but with the phone's
    // own matching rule.
    m_provider->setDisplayedPastOrdersList(
        OrderDetailsSearch::phonePastMatches(m_provider->pastOrdersList(), query));
    redraw();
}

QWidget* OrderDetailsM::makePastCard(int position, QWidget* parent) {
    const Json& list = m_provider->displayedPastOrdersList();
    // The list may have become shorter than the row asks for. The card is then built from an empty
    // object and shows a dash for the total instead of reading past the end.
    const Json entry = position < int(list.size()) ? list[std::size_t(position)] : Json::object();
    QPointer<OrderDetailsM> self(this);
    // The cashier's share is half the page width but at least 120: a 390 px page gives 195, a 200
    // px page gives 120. The minimum also covers a page that has hardly any width yet.
    return new OrderDetailsMPastCard(
        entry, std::max(width() / 2, 120),
        [self, position] {
            // The guarded pointer turns a tap into nothing if the page has already gone. The tap
            // passes on the position, not the entry the card was built from.
            if (self) self->openPastOrder(position);
        },
        parent);
}

void OrderDetailsM::openPastOrder(int position) {
    // Without a navigator above the page the tap has no effect, and no details page is created.
    if (Navigator* navigator = Navigator::of(this)) navigator->push(new ViewDetailsPageM(position));
}

// Safe to repeat at any time, since it derives everything from the provider's state and keeps no
// record of what was shown before, apart from clearing the stale mark.
void OrderDetailsM::redraw() {
    m_stale = false;
    const qint64 timeline = m_provider->selectedOrderListTimeline();
    const qint64 type = m_provider->selectedOrderListOrderType();
    static_cast<OrderDetailsMToggle*>(m_activeButton)
        ->setLabel(orderDetailsMText(this, u"Active Orders"));
    static_cast<OrderDetailsMToggle*>(m_pastButton)
        ->setLabel(orderDetailsMText(this, u"Past Orders"));
    static_cast<OrderDetailsMToggle*>(m_activeButton)
        ->setFilled(timeline == OrderDetailsProvider::ActiveTimeline);
    static_cast<OrderDetailsMToggle*>(m_pastButton)
        ->setFilled(timeline == OrderDetailsProvider::PastTimeline);
    for (int i = 0; i < 4; ++i)
        static_cast<OrderDetailsMToggle*>(m_typeButtons[i])->setFilled(type == i + 1);

    const bool past = timeline == OrderDetailsProvider::PastTimeline;
    m_pastRow->setVisible(past);
    const QString date = m_provider->selectedDateText();
    m_dateBox->setText(date.isEmpty() ? QStringLiteral("Date Filter") : date);

    // This looks at the full list, while shownActive is what the search left. With 5 open orders
    // and a query matching none, the search box stays and "No KOT Found" appears. With no open
    // orders at all, the box gives way to the picture.
    const bool anyActive = !m_provider->activeOrdersList().empty();
    const Json& shownActive = m_provider->displayedActiveOrdersList();
    const bool loading = m_provider->isPastOrdersLoading();
    const Json& shownPast = m_provider->displayedPastOrdersList();
    // The conditions exclude each other. In the active timeline the picture, the list or the "No
    // KOT Found" text is shown; in the past timeline loading comes first, so the shimmer hides
    // even a filled list until it ends.
    m_activeEmpty->setVisible(!past && !anyActive);
    m_activeSearch->setVisible(!past && anyActive);
    m_activeList->setVisible(!past && anyActive && !shownActive.empty());
    m_noKot->setVisible(!past && anyActive && shownActive.empty());
    m_pastList->setVisible(past && !loading && !shownPast.empty());
    m_shimmer->setVisible(past && loading);
    m_pastEmpty->setVisible(past && !loading && shownPast.empty());

    // isVisibleTo() tells whether the list would show once the page does, so this also works from
    // the constructor, where isVisible() would still be false. The dump goes along as the list's
    // content in text form: a changed field alters it even when the row count stays the same.
    if (m_activeList->isVisibleTo(this))
        m_activeList->showRows(int(shownActive.size()), shownActive.dump());
    // The hidden timeline's list is left alone, which saves serialising it. It gets its rows on
    // the redraw that makes it visible.
    if (m_pastList->isVisibleTo(this))
        m_pastList->showRows(int(shownPast.size()), shownPast.dump());
}

} // namespace kv
