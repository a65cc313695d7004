/*
 * Lets the user choose among the ordering methods that DashboardProvider loads. The constructor
 * stacks a loader and the content, leaves the loader in front and starts fetchData, which awaits
 * up to two requests and then calls showContent to fill in the cards and bring the content
 * forward. The set-up flag in AppPref decides both the button's label and what a press does; it is
 * read separately for each.
 */
#include "signup/screens/select_services_page.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/common_loader.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "signup/dashboard_provider.h"
#include "signup/screens/ordering_method_card.h"
#include "signup/screens/set_up_page.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {
namespace {

bool setupDone() {
    // Never written on this device: the checklist is not done.
    return AppPref::getIsSetupDone().value_or(false);
}

} // namespace

SelectServicesPage::SelectServicesPage(QWidget* parent) : QWidget(parent) {
    const CustomColors colors;
    setObjectName(QStringLiteral("SelectServicesPage"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    QWidget* loader = CommonLoader::commonLoader();
    loader->setObjectName(QStringLiteral("selectServicesLoader"));
    m_stack->addWidget(loader);

    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("selectServicesContent"));
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("selectServicesBar"));
    bar->setMinimumHeight(56);
    bar->setAutoFillBackground(true);
    QPalette barColours = bar->palette();
    barColours.setColor(QPalette::Window, colors.primaryColor);
    bar->setPalette(barColours);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 0, 20, 0);
    barRow->setSpacing(4);
    // Shown only when a page lies beneath to go back to, as an app bar does.
    m_back = new QToolButton;
    m_back->setObjectName(QStringLiteral("selectServicesBack"));
    m_back->setCursor(Qt::PointingHandCursor);
    m_back->setAutoRaise(true);
    m_back->setIconSize(QSize(24, 24));
    QPixmap arrow = QIcon(QStringLiteral(":/assets/signup_back.svg")).pixmap(QSize(24, 24));
    if (layoutDirection() == Qt::RightToLeft) arrow = arrow.transformed(QTransform().scale(-1, 1));
    m_back->setIcon(QIcon(arrow));
    m_back->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    m_back->setAccessibleName(AppLocalizations::of(this)->text(u"Back"));
    m_back->hide();
    connect(m_back, &QToolButton::clicked, this, [this] { Navigator::closeOwnRoute(this); });
    barRow->addWidget(m_back);
    auto* title = new QLabel(QStringLiteral("Select Services"));
    title->setObjectName(QStringLiteral("selectServicesTitle"));
    title->setFont(KitFonts::poppins(20, 600));
    title->setStyleSheet(QStringLiteral("color: white;"));
    title->setAlignment((layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) |
                        Qt::AlignAbsolute | Qt::AlignVCenter);
    barRow->addWidget(title, 1);
    column->addWidget(bar);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("selectServicesScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("selectServicesBody"));
    body->setStyleSheet(QStringLiteral("QWidget#selectServicesBody { background: white; }"));
    // The 1:100:1 stretches give the list nearly the whole width until it reaches its maximum of
    // 640; from then on the two sides share the rest and centre it. A body 1000 wide has 960
    // inside its margins, which leaves about 160 on each side.
    auto* outer = new QHBoxLayout(body);
    outer->setContentsMargins(20, 24, 20, 24);
    auto* list = new QWidget;
    list->setMaximumWidth(640);
    outer->addStretch(1);
    outer->addWidget(list, 100);
    outer->addStretch(1);
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(12);
    auto* intro = new QLabel(QStringLiteral("Select the type of services\nthat you provide."));
    intro->setObjectName(QStringLiteral("selectServicesIntro"));
    intro->setFont(KitFonts::poppins(16, 500));
    intro->setAlignment(Qt::AlignCenter);
    intro->setStyleSheet(QStringLiteral("color: %1;").arg(colors.slateColor.name()));
    listColumn->addWidget(intro);
    listColumn->addSpacing(8);
    // Stays empty until showContent adds the cards; the button below likewise gets its text only
    // there.
    m_cards = new QVBoxLayout;
    m_cards->setSpacing(12);
    listColumn->addLayout(m_cards);
    listColumn->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    m_button = new QPushButton;
    m_button->setObjectName(QStringLiteral("selectServicesButton"));
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setFont(KitFonts::poppins(16, 600));
    m_button->setMinimumHeight(52);
    m_button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white;"
                                           " border: none; border-radius: 8px; }")
                                .arg(colors.primaryColor.name()));
    connect(m_button, &QPushButton::clicked, this, [this] { press(); });
    auto* foot = new QHBoxLayout;
    foot->setContentsMargins(20, 10, 20, 16);
    foot->addWidget(m_button);
    column->addLayout(foot);
    m_stack->addWidget(m_content);
    m_stack->setCurrentIndex(0);

    // Has to come last: a QCoro task starts running at once, and if nothing suspends, showContent
    // runs inside this constructor and needs every member set above. The coroutine goes on after
    // this local task object is gone, which is why fetchData guards itself against a deleted page.
    [[maybe_unused]] auto load = fetchData();
}

QCoro::Task<void> SelectServicesPage::fetchData() {
    // The page can be closed while a request is under way; the pointer then turns null and the
    // code after the awaits stops before touching a member.
    const QPointer<SelectServicesPage> self(this);
    DashboardProvider& dashboard = AppRegistry::get<DashboardProvider>();
    const Status methods = co_await dashboard.getOrderingMethods();
    Status active = methods;
    // The second request is made only if the first succeeded. Since active starts as the first
    // result, the one test at the end catches a failure of either.
    if (methods) active = co_await dashboard.activeOrderingMethods();
    if (!self) co_return;
    // Runs after a failure too, so the user is not left with the loader but gets the bar, the
    // button and whatever methods the provider holds. The failure message then appears over the
    // content.
    self->showContent();
    if (!active)
        CustomToast().showFailedCustomToast(
            self, QStringLiteral("Could not load the services. Try again."));
}

// Adds cards without removing earlier ones, so a second call on the same page would show each
// method twice; fetchData calls it once. Each card is given its index in the provider's list, and
// an empty list simply yields no cards.
void SelectServicesPage::showContent() {
    m_isLoading = false;
    const auto& methods = AppRegistry::get<DashboardProvider>().orderingMethods();
    for (int i = 0; i < int(methods.size()); ++i)
        m_cards->addWidget(new OrderingMethodCard(i));
    m_button->setText(setupDone() ? QStringLiteral("Save") : QStringLiteral("Next"));
    m_stack->setCurrentWidget(m_content);
    refreshBack();
}

void SelectServicesPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refreshBack();
}

// The arrow shows only for a page above the bottom route: index 1 shows it, index 0 hides it, and
// so does -1 for a route that is not in the list. It is worked out again on each show, since the
// constructor leaves the arrow hidden.
void SelectServicesPage::refreshBack() {
    Navigator* navigator = Navigator::of(this);
    Route* own = Navigator::routeOf(this);
    m_back->setVisible(navigator && own && navigator->routes().indexOf(own) > 0);
}

// With set-up done, the page just closes its own route and returns to what lies beneath. Otherwise
// it opens the checklist and clears the routes below it.
void SelectServicesPage::press() {
    if (setupDone()) {
        CustomToast().showCustomToast(this, QStringLiteral("Delivery Services is Update"));
        Navigator::closeOwnRoute(this);
        return;
    }
    Navigator* navigator = Navigator::of(this);
    if (!navigator) return;
    // Created only once a navigator is known to exist, so there is always a route stack to take
    // the new page.
    auto* checklist = new SetUpPage(false);
    navigator->pushAndRemoveUntil(checklist, removeAllRoutes);
    // Shown on the checklist rather than on this page, whose own route has just been removed with
    // the others.
    CustomToast().showCustomToast(checklist, QStringLiteral("select up service is done"));
}

} // namespace kv
