/*
 * Shows the phone page for online orders: an app bar, a bar of three tabs with counts, and the
 * page of the chosen tab. The orders service holds the shared state, and its changed signal leads
 * to redraw, which writes the counts into the tab titles. A tap or a swipe changes the tab bar's
 * index, and that signal leads to showTab, which replaces the tab page by a new one. Returning to
 * the application fetches the new orders again.
 */
#include "online/screens/online_order_page_m.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/responsive.h"
#include "foundation/screens/svg_picture.h"
#include "online/orders_api_service.h"
#include "online/screens/online_order_tabs_m.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace kv {
namespace {

// One value for the whole program, one minute unless changed.
std::chrono::milliseconds& onlinePageRefreshInterval() {
    static std::chrono::milliseconds interval{60000};
    return interval;
}

// "New Order" alone, or with the count once there is at least one: "New Order(3)".
QString onlinePageTitle(const char* word, int count) {
    const QString text = QString::fromLatin1(word);
    return count < 1 ? text : QStringLiteral("%1(%2)").arg(text).arg(count);
}

QLabel* onlinePageLabel(const QString& name, int size, int weight) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setFont(KitFonts::poppins(size, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

// Where the tabs are shown: a horizontal drag that no child takes moves one tab towards where
// the finger went from, in the reading direction.
class OnlinePageSwipeArea : public QWidget {
public:
    explicit OnlinePageSwipeArea(std::function<void(int step)> swiped)
        : m_swiped(std::move(swiped)) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        m_pressedAt = event->position();
        m_pressed = true;
        // Accepting the press makes this widget the one that receives the release. Left
        // unaccepted, the press would go on to the parent and no swipe would be seen.
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!m_pressed) return;
        m_pressed = false;
        const QPointF moved = event->position() - m_pressedAt;
        // A swipe needs at least 60 sideways and at least twice as much sideways as up or down. A
        // move of (-80, 30) counts, since 80 is not below 60; (-80, 50) does not, since 80 is
        // below 100.
        if (std::abs(moved.x()) < 60 || std::abs(moved.x()) < 2 * std::abs(moved.y())) return;
        // Reading left to right, a drag to the left brings the next tab; in a right-to-left layout
        // the directions are swapped.
        const bool nextTab = layoutDirection() == Qt::RightToLeft ? moved.x() > 0 : moved.x() < 0;
        m_swiped(nextTab ? 1 : -1);
    }

private:
    std::function<void(int)> m_swiped;
    QPointF m_pressedAt;
    bool m_pressed = false;
};

} // namespace

// The interval is handed over when showTab builds a New Order tab, so set it before the page is
// opened.
void OnlineOrderPageM::setNewOrderRefreshInterval(std::chrono::milliseconds interval) {
    onlinePageRefreshInterval() = interval;
}

std::chrono::milliseconds OnlineOrderPageM::newOrderRefreshInterval() {
    return onlinePageRefreshInterval();
}

// The application's state is recorded at the start, so that only a later change back to active
// counts as a return.
OnlineOrderPageM::OnlineOrderPageM(QWidget* parent)
    : QWidget(parent), m_service(AppRegistry::get<OrdersApiService>()),
      m_applicationState(QGuiApplication::applicationState()) {
    setObjectName(QStringLiteral("OnlineOrderPageM"));
    const CustomColors colors;
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("onlinePageAppBar"));
    bar->setAutoFillBackground(true);
    QPalette barColours = bar->palette();
    barColours.setColor(QPalette::Window, colors.primaryColor);
    bar->setPalette(barColours);
    bar->setFixedHeight(60);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(4, 0, 12, 0);
    barRow->setSpacing(8);
    auto* back = m_back = new QPushButton;
    back->setObjectName(QStringLiteral("onlinePageBack"));
    back->setAccessibleName(AppLocalizations::of(this)->text(u"Back"));
    // Needs m_back, which is assigned just above.
    showBackArrow();
    back->setIconSize(QSize(24, 24));
    back->setFixedSize(44, 44);
    back->setCursor(Qt::PointingHandCursor);
    back->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent;"
                       " border-radius: 22px; }"
                       "QPushButton:pressed { background: rgba(255,255,255,60); }"));
    connect(back, &QPushButton::clicked, this, [this] { Navigator::closeOwnRoute(this); });
    barRow->addWidget(back);

    m_shopName =
        FrameWidgets::shopNameLabel(QStringLiteral("onlinePageShopName"), 17, 600, Qt::white);
    m_shopName->setFullText(AppPref::getShopName().value_or(QString()));
    elideShopName();
    barRow->addWidget(m_shopName);
    barRow->addStretch(1);

    auto* person =
        new SvgPicture(QStringLiteral(":/assets/online_page_m_person.svg"), QSize(30, 30));
    person->setObjectName(QStringLiteral("onlinePagePerson"));
    barRow->addWidget(person);
    auto* who = new QVBoxLayout;
    who->setSpacing(0);
    QLabel* user = onlinePageLabel(QStringLiteral("onlinePageUserName"), 13, 600);
    user->setText(AppPref::getUserName().value_or(QString()));
    QLabel* role = onlinePageLabel(QStringLiteral("onlinePageRole"), 12, 400);
    // Only the stored type "1" is shown as cashier; every other value, a missing one included,
    // reads as waiter.
    role->setText(AppPref::getUserType().value_or(QString()) == u"1"
                      ? AppLocalizations::of(this)->text(u"Cashier")
                      : QStringLiteral("Waiter"));
    who->addWidget(user);
    who->addWidget(role);
    barRow->addLayout(who);
    barRow->setAlignment(who, Qt::AlignVCenter);
    page->addWidget(bar);

    m_tabBar = new QTabBar;
    m_tabBar->setObjectName(QStringLiteral("onlinePageTabs"));
    m_tabBar->setExpanding(true);
    m_tabBar->setDrawBase(false);
    m_tabBar->setDocumentMode(true);
    m_tabBar->setFont(KitFonts::poppins(13, 600));
    m_tabBar->setStyleSheet(
        QStringLiteral("QTabBar::tab { background: white; color: %1; padding: 12px 4px;"
                       " border: none; border-bottom: 3px solid transparent; }"
                       "QTabBar::tab:selected { color: %2; border-bottom: 3px solid %2; }")
            .arg(colors.slateColor.name(), colors.primaryColor.name()));
    // The tabs start without text; redraw fills them in. Their positions are fixed: 0 new, 1 in
    // progress, 2 delivered, and redraw and showTab both rely on that.
    for (int i = 0; i < 3; ++i)
        m_tabBar->addTab(QString());
    page->addWidget(m_tabBar);
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color: %1;").arg(colors.cardBorderColor.name()));
    page->addWidget(rule);

    // Moves only the tab bar's index; its currentChanged signal then builds the page. A swipe
    // beyond the first or last tab does nothing.
    auto* swipeArea = new OnlinePageSwipeArea([this](int step) {
        const int next = m_tabBar->currentIndex() + step;
        if (next >= 0 && next < m_tabBar->count()) m_tabBar->setCurrentIndex(next);
    });
    swipeArea->setObjectName(QStringLiteral("onlinePageTabArea"));
    m_tabHost = new QVBoxLayout(swipeArea);
    m_tabHost->setContentsMargins(0, 0, 0, 0);
    page->addWidget(swipeArea, 1);

    connect(&m_service, &OrdersApiService::changed, this, &OnlineOrderPageM::redraw);
    redraw();
    // Keeps a remembered index within the three tabs: -1 becomes 0 and 5 becomes 2.
    const int first = std::clamp(m_service.selectedTabIndex(), 0, 2);
    m_tabBar->setCurrentIndex(first);
    // Called directly because setCurrentIndex sends no signal when the first tab is already
    // current. The signal is connected only afterwards; connected earlier, a start on tab 1 or 2
    // would build its page twice.
    showTab(first);
    connect(m_tabBar, &QTabBar::currentChanged, this, &OnlineOrderPageM::showTab);
    // Observed only while the page lives: the connection goes with it.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            &OnlineOrderPageM::applicationStateChanged);
}

void OnlineOrderPageM::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // m_back is tested because change events can arrive while the constructor is still building
    // the page.
    if (event->type() == QEvent::LayoutDirectionChange && m_back) showBackArrow();
}

void OnlineOrderPageM::showBackArrow() {
    // The arrow points to where the reading starts.
    m_back->setIcon(QIcon(layoutDirection() == Qt::RightToLeft
                              ? QStringLiteral(":/assets/online_page_m_forward.svg")
                              : QStringLiteral(":/assets/online_page_m_back.svg")));
}

void OnlineOrderPageM::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The limit depends on the screen's size, so it is worked out again here. The label may not
    // exist yet at an early resize.
    if (m_shopName) elideShopName();
}

void OnlineOrderPageM::elideShopName() {
    // Cut at half the screen's width, so the staff member's name always has its room.
    m_shopName->setMaximumWidth(int(Responsive::screenSize(this).width() / 2));
}

// Runs once from the constructor and then on each change the service announces. It touches only
// the titles, not the tab page.
void OnlineOrderPageM::redraw() {
    // Stops a sound with no new orders left, or asks for it for unacknowledged ones.
    m_service.newOrdersDrawn();
    m_titles[0] = onlinePageTitle("New Order", m_service.newOrderCount());
    m_titles[1] = onlinePageTitle("In Progress", m_service.inProgressOrderCount());
    m_titles[2] = onlinePageTitle("Delivered", m_service.deliveredOrderCount());
    for (int i = 0; i < 3; ++i)
        m_tabBar->setTabText(i, m_titles[i]);
}

void OnlineOrderPageM::showTab(int index) {
    // A tab is made afresh each time it comes into view, so its start steps run again.
    if (m_tab) {
        m_tabHost->removeWidget(m_tab);
        // Deleted once control is back in the event loop, so a handler of the old tab that is
        // still running can finish. m_tab is given the new page below and does not keep pointing
        // at the old one.
        m_tab->deleteLater();
    }
    switch (index) {
    case 1:
        m_tab = new InProgressPageM(m_service);
        break;
    case 2:
        m_tab = new DeliveredPageM(m_service);
        break;
    // Also takes any index outside 1 and 2, such as the -1 of a bar without a current tab.
    default:
        m_tab = new NewOrderPageM(m_service, onlinePageRefreshInterval());
        break;
    }
    // Adding the page to the layout makes the swipe area its parent, which then owns it.
    m_tabHost->addWidget(m_tab);
}

void OnlineOrderPageM::applicationStateChanged(Qt::ApplicationState state) {
    // Only the step from another state to active counts: active, inactive, active gives one fetch,
    // while a repeated active gives none.
    const bool returned =
        state == Qt::ApplicationActive && m_applicationState != Qt::ApplicationActive;
    // Stored before the early return, so that leaving the application is remembered for the next
    // comparison.
    m_applicationState = state;
    if (!returned) return;
    // Dropping the task does not cancel it; a QCoro coroutine runs on by itself until it ends.
    [[maybe_unused]] auto task = refetchNewOrders();
}

QCoro::Task<void> OnlineOrderPageM::refetchNewOrders() {
    // The fetch announces its change, and the drawing that follows sets the titles.
    auto fetching = m_service.setNewOrderData();
    // The page may be closed while this waits. Nothing after the await uses a member of the page,
    // and that has to stay so unless a guard is added.
    const Status fetched = co_await std::move(fetching);
    // A failed fetch is only logged; this method shows the user no message.
    if (!fetched) qDebug().noquote() << "New online orders:" << fetched.errorMessage();
}

} // namespace kv
