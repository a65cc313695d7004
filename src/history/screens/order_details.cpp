/*
 * Builds the order history page once and afterwards only updates it. A chosen order type or a
 * search is written into the history provider; its changed signal leads to redraw, which sets the
 * rail's labels, the page on show and the number of cards from the provider's state. The provider
 * keeps a whole list and a displayed list for each timeline: a search reads the whole one and
 * replaces the displayed one. Cards read their own entries, so this code gives them a position and
 * no data.
 */
#include "history/screens/order_details.h"

#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/general_provider.h"
#include "foundation/number_text.h"
#include "foundation/screens/busy_spinner.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"
#include "history/kot_reopen.h"
#include "history/order_details_provider.h"
#include "history/order_details_search.h"
#include "history/screens/fit_text_label.h"
#include "history/screens/masonry_layout.h"
#include "history/screens/order_details_card.h"
#include "history/screens/order_details_parts.h"
#include "menu/menu_screen_provider.h"

#include <QAbstractButton>
#include <QAction>
#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kv {
namespace {

using Json = nlohmann::ordered_json;

// One entry of the rail: a label that shrinks to the rail's width, and, while it is the chosen
// one, a bar in the accent colour on its leading edge over a light tint of it.
class OrderDetailsRailEntry : public QAbstractButton {
public:
    // The horizontal policy is Ignored so that a long text cannot widen the rail; the label
    // shrinks instead, down to 9 pixels. The button keeps the text too, although paintEvent does
    // not draw it, because Qt by default takes a button's accessible name from its text.
    OrderDetailsRailEntry(const QString& name, const QString& label) {
        setObjectName(name);
        setCheckable(true);
        // Each entry brings up its own list, as a tab does: a reader hears which one is chosen.
        KitAccessible::setRole(this, QAccessible::PageTab);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(14, 0, 8, 0);
        m_label = new FitTextLabel(label, this);
        m_label->setBaseFont(KitFonts::poppins(15, 500));
        m_label->setMinimumPixelSize(9);
        m_label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(m_label);
        setText(label);
        refreshLook();
    }
    void setLabel(const QString& label) {
        setText(label);
        m_label->setText(label);
    }
    // A tap does not change the checked state, since nextCheckState is empty. The look is
    // refreshed after setChecked because refreshLook reads isChecked.
    void setSelected(bool selected) {
        setChecked(selected);
        refreshLook();
    }
    QSize sizeHint() const override { return {120, 44}; }

protected:
    // The screen decides which entry is chosen; a tap runs the entry's action, nothing more.
    void nextCheckState() override {}
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (!isChecked()) return;
        QColor tint = CustomColors().primaryColor;
        tint.setAlpha(26);
        painter.fillRect(rect(), tint);
        // Right to left the bar sits at the right edge: in an entry 120 wide it covers x from 116
        // to 119.
        const QRect bar = layoutDirection() == Qt::RightToLeft ? QRect(width() - 4, 0, 4, height())
                                                               : QRect(0, 0, 4, height());
        painter.fillRect(bar, CustomColors().primaryColor);
    }

private:
    void refreshLook() {
        m_label->setColor(isChecked() ? CustomColors().primaryColor
                                      : OrderDetailsParts::mutedText());
        update();
    }
    FitTextLabel* m_label;
};

} // namespace

// Both pages are built before the first redraw, which uses their widgets without null checks. The
// changed signal is connected only after both displayed lists are set, so those two calls cannot
// lead to redraw; the explicit call then draws the result once.
OrderDetails::OrderDetails(QWidget* parent)
    : QWidget(parent), m_provider(&AppRegistry::get<OrderDetailsProvider>()) {
    setObjectName(QStringLiteral("OrderDetails"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch 1 against 4 gives the rail about a fifth of the width. Both sides ignore their width
    // hints, so long texts do not shift the split.
    layout->addWidget(rail(), 1);
    layout->addWidget(OrderDetailsParts::rule(Qt::Vertical));
    m_content = new QStackedWidget;
    m_content->setObjectName(QStringLiteral("orderDetailsContent"));
    m_content->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_content->addWidget(activeContent());
    m_content->addWidget(pastContent());
    layout->addWidget(m_content, 4);

    storeActiveOrderData();
    storePastOrderData();
    connect(m_provider, &OrderDetailsProvider::changed, this, &OrderDetails::redraw);
    redraw();
    // The history always opens on the open KOTs, read afresh once the page is on screen; the
    // order-type filter stays what it was last time.
    QTimer::singleShot(0, this, [this] {
        // The screen is the timer's context, so nothing runs if it is destroyed before the event
        // loop comes round.
        m_provider->updateSelectedOrderListTimeline(OrderDetailsProvider::ActiveTimeline);
        m_provider->initActiveOrdersList();
    });
}

QWidget* OrderDetails::rail() {
    const AppLocalizations* texts = AppLocalizations::of(this);
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("orderDetailsRail"));
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 16, 0, 16);
    layout->setSpacing(4);

    auto heading = [box](const QString& text) {
        auto* label = new FitTextLabel(text, box);
        label->setBaseFont(KitFonts::poppins(17, 700));
        label->setMinimumPixelSize(10);
        label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        label->setColor(OrderDetailsParts::darkText());
        label->setContentsMargins(14, 6, 8, 6);
        return label;
    };
    layout->addWidget(heading(QStringLiteral("Timeline")));
    m_activeEntry = railEntry(QStringLiteral("orderDetailsActiveEntry"), QString());
    // The tap changes only the provider; the entry's look and the page on show follow from the
    // provider's timeline in redraw.
    connect(m_activeEntry, &QAbstractButton::clicked, this, [this] {
        m_provider->updateSelectedOrderListTimeline(OrderDetailsProvider::ActiveTimeline);
    });
    layout->addWidget(m_activeEntry);
    m_pastEntry = railEntry(QStringLiteral("orderDetailsPastEntry"), QString());
    connect(m_pastEntry, &QAbstractButton::clicked, this, &OrderDetails::pastRefresh);
    layout->addWidget(m_pastEntry);
    layout->addSpacing(8);
    layout->addWidget(OrderDetailsParts::rule(Qt::Horizontal));
    layout->addSpacing(8);

    layout->addWidget(heading(texts->text(u"Order Type")));
    // The place in this table decides the filter's value: Delivery, at index 2, sets type 3.
    // redrawRail marks the chosen entry by the same i + 1, so reordering the rows changes what
    // each entry filters by.
    const std::pair<const char16_t*, const char*> types[] = {
        {u"All", "orderDetailsTypeAll"},
        {u"Take Away", "orderDetailsTypeTakeAway"},
        {u"Delivery", "orderDetailsTypeDelivery"},
        {u"Dine In", "orderDetailsTypeDineIn"},
    };
    for (int i = 0; i < 4; ++i) {
        auto* entry = railEntry(QString::fromLatin1(types[i].second), texts->text(types[i].first));
        const qint64 type = i + 1;
        connect(entry, &QAbstractButton::clicked, this,
                [this, type] { m_provider->updateSelectedOrderListOrderType(type); });
        layout->addWidget(entry);
        m_typeEntries << entry;
    }
    layout->addStretch();

    auto* menu = new QPushButton(texts->text(u"Menu"));
    menu->setObjectName(QStringLiteral("orderDetailsMenuButton"));
    menu->setCursor(Qt::PointingHandCursor);
    menu->setFont(KitFonts::poppins(15, 600));
    menu->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    menu->setMinimumHeight(42);
    menu->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                       " border-radius: 6px; }"
                                       "QPushButton:pressed { background: %2; }")
                            .arg(CustomColors().primaryColor.name(),
                                 CustomColors().primaryColor.darker(115).name()));
    connect(menu, &QPushButton::clicked, this,
            [] { selectOrderingView(AppRegistry::get<MenuScreenProvider>(), OrderingView::Menu); });
    auto* foot = new QHBoxLayout;
    foot->setContentsMargins(12, 0, 12, 0);
    foot->addWidget(menu);
    layout->addLayout(foot);
    return box;
}

// The entry class is local to this file, so the members hold the base class. redrawRail casts
// back, which is valid only while the entries come from here.
QAbstractButton* OrderDetails::railEntry(const QString& name, const QString& label) {
    return new OrderDetailsRailEntry(name, label);
}

// The empty state, the search row, the no-match text and the grid share one column, and
// redrawActive shows those that fit the lists. The three large ones carry stretch 1, so whichever
// is visible fills the page.
QWidget* OrderDetails::activeContent() {
    const AppLocalizations* texts = AppLocalizations::of(this);
    m_activePage = new QWidget;
    m_activePage->setObjectName(QStringLiteral("orderDetailsActive"));
    auto* layout = new QVBoxLayout(m_activePage);
    layout->setContentsMargins(16, 16, 8, 8);
    layout->setSpacing(12);

    m_activeEmpty = OrderDetailsParts::emptyState(
        QStringLiteral("orderDetailsNoActiveOrders"),
        QStringLiteral(":/assets/order_details_active_orders.svg"), QString());
    layout->addWidget(m_activeEmpty, 1);

    m_activeSearch = OrderDetailsParts::searchBox(QStringLiteral("orderDetailsActiveSearch"),
                                                  texts->text(u"Search KOT NO,Name here"));
    // textChanged also fires when code sets or clears the box, so the displayed list follows such
    // changes too.
    connect(m_activeSearch, &QLineEdit::textChanged, this, &OrderDetails::activeOrderSearchFilter);
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(0, 0, 8, 0);
    searchRow->addWidget(m_activeSearch, 1);
    searchRow->addStretch(1);
    layout->addLayout(searchRow);

    m_noKotFound = OrderDetailsParts::text(QStringLiteral("No KOT Found"), 18, 600,
                                           OrderDetailsParts::mutedText());
    m_noKotFound->setObjectName(QStringLiteral("orderDetailsNoKotFound"));
    m_noKotFound->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_noKotFound, 1);

    m_activeScroll = new QScrollArea;
    m_activeScroll->setObjectName(QStringLiteral("orderDetailsActiveGrid"));
    // The cards widget takes the viewport's width, from which MasonryLayout works out its column
    // width and then the height to scroll over.
    m_activeScroll->setWidgetResizable(true);
    m_activeScroll->setFrameShape(QFrame::NoFrame);
    m_activeScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Thumb and track stay visible, so the cashier sees at once that more KOTs lie below.
    m_activeScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* cards = new QWidget;
    cards->setObjectName(QStringLiteral("orderDetailsCards"));
    m_grid = new MasonryLayout(3, 12, cards);
    m_grid->setContentsMargins(0, 0, 8, 8);
    m_activeScroll->setWidget(cards);
    layout->addWidget(m_activeScroll, 1);
    return m_activePage;
}

void OrderDetails::storeActiveOrderData() {
    m_provider->setDisplayedActiveOrdersList(m_provider->activeOrdersList());
}

void OrderDetails::storePastOrderData() {
    m_provider->setDisplayedPastOrdersList(m_provider->pastOrdersList());
}

void OrderDetails::activeOrderSearchFilter(const QString& query) {
    // The search starts from the whole list each time, not from the last result, so deleting
    // letters brings entries back.
    m_provider->setDisplayedActiveOrdersList(
        OrderDetailsSearch::activeMatches(m_provider->activeOrdersList(), query));
}

void OrderDetails::pastOrderSearchFilter(const QString& query) {
    m_provider->setDisplayedPastOrdersList(
        OrderDetailsSearch::pastMatches(m_provider->pastOrdersList(), query));
}

// Runs on every change the provider reports, whichever page is on show. Code added here must not
// set provider state that emits changed, or redraw would be entered again from within itself.
void OrderDetails::redraw() {
    redrawRail();
    const bool past = m_provider->selectedOrderListTimeline() == OrderDetailsProvider::PastTimeline;
    m_content->setCurrentWidget(past ? m_pastPage : m_activePage);
    redrawActive();
    redrawPast();
}

void OrderDetails::redrawRail() {
    const AppLocalizations* texts = AppLocalizations::of(this);
    auto* active = static_cast<OrderDetailsRailEntry*>(m_activeEntry);
    auto* past = static_cast<OrderDetailsRailEntry*>(m_pastEntry);
    // A value that is no array counts as 0, where json's own size would answer 1 for a plain
    // number or text. Three displayed orders give "Active Orders (3)"; during a search this is the
    // number of matches.
    const auto count = [](const Json& list) {
        return QString::number(list.is_array() ? qint64(list.size()) : 0);
    };
    active->setLabel(texts->text(u"Active Orders") + QStringLiteral(" (") +
                     count(m_provider->displayedActiveOrdersList()) + QLatin1Char(')'));
    past->setLabel(texts->text(u"Past Orders") + QStringLiteral(" (") +
                   count(m_provider->displayedPastOrdersList()) + QLatin1Char(')'));
    const qint64 timeline = m_provider->selectedOrderListTimeline();
    active->setSelected(timeline == OrderDetailsProvider::ActiveTimeline);
    past->setSelected(timeline == OrderDetailsProvider::PastTimeline);
    for (int i = 0; i < m_typeEntries.size(); ++i)
        static_cast<OrderDetailsRailEntry*>(m_typeEntries[i])
            ->setSelected(m_provider->selectedOrderListOrderType() == i + 1);
}

// Three states exclude one another. Without open orders only the empty picture shows. With open
// orders but no match, such as 5 in the whole list and 0 displayed, the search row stands over the
// no-match text. Otherwise the grid takes that place. The search box depends on the whole list, so
// a query that finds nothing does not take away the box in which it can be corrected.
void OrderDetails::redrawActive() {
    const Json& all = m_provider->activeOrdersList();
    const Json& shown = m_provider->displayedActiveOrdersList();
    const bool none = !all.is_array() || all.empty();
    const int count = shown.is_array() ? int(shown.size()) : 0;
    m_activeEmpty->setVisible(none);
    m_activeSearch->setVisible(!none);
    m_noKotFound->setVisible(!none && count == 0);
    m_activeScroll->setVisible(!none && count > 0);

    // A card reads its entry by position and redraws itself on every change, so the grid only
    // follows the number of entries. Surplus cards go later: the change being handled may have
    // come from one of them.
    while (m_cards.size() > count) {
        // Cards leave from the end, so the remaining ones keep positions 0 to count - 1: with 5
        // cards and 3 entries, cards 4 and 3 go. Each is taken out of the grid and hidden at once,
        // since deleteLater leaves it alive until the event loop runs.
        OrderDetailsCard* card = m_cards.takeLast();
        m_grid->removeWidget(card);
        card->hide();
        card->deleteLater();
    }
    while (m_cards.size() < count) {
        // The position is the number of cards before the append, so the third card gets 2. Its
        // constructor already reads the entry, so no further call is needed to fill it.
        auto* card = new OrderDetailsCard(int(m_cards.size()));
        m_grid->addWidget(card);
        m_cards << card;
    }
}

} // namespace kv
