/*
 * Builds the phone cashier frame, with a cart bar that floats over the ordering body outside the
 * layout. The constructor creates the widgets, starts the pulse and the clock, connects both
 * providers to redraw() and ends with a direct call to it. From then on redraw() carries settings
 * and cart state to the widgets, after provider changes and resizes, and has the cart bar placed
 * by hand. Between redraws the pulse animates the bar's edge. Picking a menu layout stores it and
 * replaces the frame, since the layout is read once, in the constructor.
 */
#include "shell/screens/home_page_m.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/general_provider.h"
#include "foundation/number_text.h"
#include "foundation/precise_pause.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/cashier_drawer.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/helper.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/screens/svg_picture.h"
#include "history/order_details_provider.h"
#include "menu/menu_screen_provider.h"
#include "menu/screens/cashier_actions.h"
#include "ordering/screens/view_order_m.h"
#include "printing/screens/printer_home_page_m.h"
#include "shell/screens/ordering_page_m.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace kv {
// The rounded primary bar; while the highlight is on its red edge fades in once a second.
class HomePageM::CartBar : public QWidget {
public:
    explicit CartBar(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("viewCartBar"));
    }
    // Repaints only on a real change. While the highlight is off, each pulse tick gives 0, which
    // equals the stored edge, so the endless animation causes no painting.
    void setEdge(bool on, qreal opacity) {
        const qreal next = on ? opacity : 0.0;
        // qFuzzyCompare() works relative to the size of its arguments and is of no use when one is
        // 0, so both are shifted by 1. For 0 and 0.02 it compares 1 with 1.02, finds them
        // different, and the edge is updated.
        if (qFuzzyCompare(next + 1.0, m_edge + 1.0)) return;
        m_edge = next;
        update();
    }
    qreal edge() const { return m_edge; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // A pen is centred on its path, so the edge of width 3 reaches 1.5 pixels outward; the
        // inset of 2 keeps it from being clipped.
        path.addRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 12, 12);
        painter.fillPath(path, CustomColors().primaryColor);
        if (m_edge > 0) {
            QColor red(MaterialColors::red500);
            red.setAlphaF(float(m_edge));
            painter.setPen(QPen(red, 3));
            painter.drawPath(path);
        }
    }

private:
    qreal m_edge = 0;
};

HomePageM::HomePageM(QWidget* parent)
    : QWidget(parent), m_hub(&AppRegistry::get<MenuScreenProvider>()),
      m_general(&AppRegistry::get<GeneralProvider>()) {
    setObjectName(QStringLiteral("HomePageM"));
    // Makes Qt fill the frame with the palette's Window colour, which is set to white below.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    // Any value but "h", an unset one included, means layout two, so exactly one of the two flags
    // is true.
    m_layoutOne = AppPref::getMenuType().value_or(QString()) == u"h";
    m_layoutTwo = !m_layoutOne;

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("homePageMAppBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 6, 10, 6);
    row->setSpacing(6);
    auto* menu = new QToolButton;
    menu->setObjectName(QStringLiteral("drawerButton"));
    menu->setAccessibleName(l10n(u"Menu"));
    menu->setIcon(frameIcon(QStringLiteral(":/assets/frame_menu.svg"), {24, 24}));
    menu->setIconSize({24, 24});
    menu->setAutoRaise(true);
    // m_drawer is still null at this point; the lambda reads it at the click, after buildDrawer()
    // has set it.
    connect(menu, &QToolButton::clicked, this, [this] { m_drawer->open(); });
    row->addWidget(menu);
    m_shopName = FrameWidgets::shopNameLabel(QStringLiteral("shopNameLabel"), 16, 600);
    row->addWidget(m_shopName);
    m_freeSignUp =
        FrameWidgets::barButton(QStringLiteral("freeSignUpButton"), QStringLiteral("Free Sign up"),
                                QString(), CustomColors().primaryColor, Qt::white);
    connect(m_freeSignUp, &QPushButton::clicked, this, [this] {
        CashierActions::replacePage(this, SharedPages::make(SharedPages::Page::SignUp, true));
    });
    row->addWidget(m_freeSignUp);
    row->addStretch(1);
    m_userBlock = FrameWidgets::userBlock(&m_userName, &m_userRole);
    row->addWidget(m_userBlock);
    m_demoMode = FrameWidgets::text(QStringLiteral("demoModeLabel"), QStringLiteral("Demo Mode"),
                                    14, 600, QColor(MaterialColors::red500));
    row->addWidget(m_demoMode);
    page->addWidget(bar);
    m_body = new OrderingPageM;
    page->addWidget(m_body, 1);

    // A child of the frame but in none of its layouts, so it can overlap the body; placeCartBar()
    // gives it its geometry.
    m_cartBar = new CartBar(this);
    auto* cartRow = new QHBoxLayout(m_cartBar);
    cartRow->setContentsMargins(16, 8, 10, 8);
    m_cartTotal =
        FrameWidgets::text(QStringLiteral("viewCartTotal"), QString(), 15, 600, Qt::white);
    m_cartTotal->setMinimumWidth(40);
    cartRow->addWidget(m_cartTotal, 1);
    auto* viewCart = FrameWidgets::barButton(QStringLiteral("viewCartButton"),
                                             QStringLiteral("View Cart \u2192"), QString(),
                                             Qt::white, CustomColors().primaryColor);
    connect(viewCart, &QPushButton::clicked, this,
            [this] { CashierActions::pushPage(this, new ViewOrderM); });
    cartRow->addWidget(viewCart);

    // Must come before redraw(), which uses the drawer, its logout row and its version label.
    buildDrawer();

    // The pulse runs for as long as the frame lives; its ticks drive the highlight's edge.
    m_pulse.setStartValue(0.0);
    m_pulse.setEndValue(1.0);
    m_pulse.setDuration(1000);
    // A loop count of -1 repeats until stop(). With the default linear easing, a tick 250 ms into
    // a loop gives an opacity of 0.25; at the end of the second the value starts again from 0.
    m_pulse.setLoopCount(-1);
    connect(&m_pulse, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { m_cartBar->setEdge(isHighlighted(), value.toReal()); });
    m_pulse.start();
    m_general->checkNetwork();
    makePrecise(m_clock).setInterval(1000);
    // The receiver is the provider, not the frame, yet the ticks end with the frame because the
    // timer is its member.
    connect(&m_clock, &QTimer::timeout, m_general, &GeneralProvider::getCurrentTime);
    m_clock.start();
    AppRegistry::get<OrderDetailsProvider>().initActiveOrdersList();

    // Both signals are connected once all widgets exist, so redraw() cannot run on a half-built
    // frame.
    connect(m_hub, &MenuScreenProvider::changed, this, &HomePageM::redraw);
    connect(m_general, &GeneralProvider::changed, this, &HomePageM::redraw);
    redraw();
}

HomePageM::~HomePageM() {
    // Ends the ticks before the members are torn down, because the tick handler uses the hub and
    // the cart bar.
    m_pulse.stop();
}

// Works from current state on each call, as it is asked by every pulse tick as well as by
// redraw(). For "Dine In" a table alone is not enough: with table 5 chosen and no earlier KOT the
// result is false. Any method other than the two named gives no highlight.
bool HomePageM::isHighlighted() const {
    const QString& method = m_hub->selectedOrderMethod();
    if (method == u"Take Away") return !AppPref::getSelectedOrderId().isEmpty();
    if (method == u"Dine In")
        return !m_hub->selectedTableNumber().isEmpty() && !m_hub->oldKotList().isEmpty();
    return false;
}

void HomePageM::buildDrawer() {
    m_drawer = new CashierDrawer(this, false, 300);
    m_drawer->entries()->addSpacing(40);
    auto add = [this](const QString& name, const QString& icon, const QString& label,
                      std::function<void()> tap) {
        DrawerRow* row = m_drawer->addEntry(name, icon, label, std::move(tap));
        row->setBoxed(true);
        return row;
    };
    // Wraps an action so that the drawer closes before it runs. The action is captured by value,
    // because the returned lambda is kept as a tap handler after buildDrawer() has returned.
    const auto closed = [this](std::function<void()> then) {
        return [this, then] {
            m_drawer->close();
            then();
        };
    };
    add(QStringLiteral("drawerClearCart"), QStringLiteral(":/assets/frame_clear_cart.svg"),
        l10n(u"Clear Cart"), closed([this] { CashierActions::showClearCartDialog(this); }));
    add(QStringLiteral("drawerPrinterSetting"), QStringLiteral(":/assets/frame_printer.svg"),
        l10n(u"Printer Setting"),
        closed([this] { CashierActions::pushPage(this, new PrinterHomePageM); }));
    add(QStringLiteral("drawerMenuLayout"), QStringLiteral(":/assets/frame_layout.svg"),
        l10n(u"Menu Layout"), closed([this] { showMenuLayoutDialog(); }));
    add(QStringLiteral("drawerReports"), QStringLiteral(":/assets/frame_report.svg"),
        l10n(u"Reports"), closed([this] {
            CashierActions::pushPage(this, SharedPages::make(SharedPages::Page::Reports, true));
        }));
    // Not wrapped in closed(): this entry replaces the frame itself, so there is no open drawer to
    // come back to.
    add(QStringLiteral("drawerInventory"), QStringLiteral(":/assets/frame_inventory.svg"),
        l10n(u"Inventory"), [this] {
            CashierActions::replacePage(this,
                                        SharedPages::make(SharedPages::Page::Inventory, true));
        });
    add(QStringLiteral("drawerSyncMenu"), QStringLiteral(":/assets/frame_sync_menu.svg"),
        l10n(u"Sync Menu"),
        closed([this] { [[maybe_unused]] auto run = CashierActions::syncMenu(this); }));
    add(QStringLiteral("drawerSyncOrders"), QStringLiteral(":/assets/frame_sync_orders.svg"),
        l10n(u"Sync Orders"),
        closed([this] { [[maybe_unused]] auto run = CashierActions::syncOrders(this); }));
    // The question mark is added after the lookup, so the catalogue key stays "Need Help".
    add(QStringLiteral("drawerNeedHelp"), QStringLiteral(":/assets/frame_support.svg"),
        l10n(u"Need Help") + u'?', closed([this] { CashierActions::openHelp(this); }));
    DrawerRow* logout =
        add(QStringLiteral("drawerLogout"), QStringLiteral(":/assets/frame_logout.svg"),
            l10n(u"Logout"), closed([this] { CustomAlertDialog().showLogOutAlertDialog(this); }));
    logout->setCaptionColor(QColor(MaterialColors::red500));
    m_logoutRow = logout;
    m_version =
        m_drawer->addVersionFooter(QStringLiteral(":/assets/frame_logo_small.svg"), {20, 20}, 16);
}

void HomePageM::redraw() {
    const bool demoOn = CashierActions::demoModeOn();
    const bool demoOff = CashierActions::demoModeOff();
    const QString shop = AppPref::getShopName().value_or(QString());
    // The shop name gets half the frame's width but at least 60 pixels: a width of 360 allows 180,
    // a width of 100 allows 60.
    m_shopName->setMaximumWidth(std::max(60, width() / 2));
    m_shopName->setFullText(shop);
    // The four widgets follow two separate tests, so one must not be replaced by the negation of
    // the other. If neither demoModeOn() nor demoModeOff() held, the sign-up button and the user
    // block would show, and the shop name and the demo label would not.
    m_shopName->setVisible(demoOff);
    m_freeSignUp->setVisible(!demoOff);
    m_userBlock->setVisible(!demoOn);
    m_demoMode->setVisible(demoOn);
    m_userName->setText(AppPref::getUserName().value_or(QString()));
    m_userRole->setText(CashierActions::roleText(true));
    m_logoutRow->setVisible(!demoOn);
    m_version->setText(QStringLiteral("KavrelloPOS : ") +
                       AppPref::getStoreVersion().value_or(QString()));

    const double total = m_hub->cartGrandTotal();
    // Earlier KOTs keep the bar visible even at a total of 0. A NaN total fails the comparison, so
    // without earlier KOTs it hides the bar.
    const bool shown = !m_hub->oldKotList().isEmpty() || total > 0;
    m_cartBar->setVisible(shown);
    if (shown) {
        // A total that is not finite is shown as zero. Infinity gets this far because it is
        // greater than 0, NaN when there are earlier KOTs.
        m_cartTotal->setText(l10n(u"Total") + QStringLiteral(": ") +
                             AppPref::getShopCurrency().value_or(QString()) + u' ' +
                             twoDecimalsQ(std::isfinite(total) ? total : 0.0));
        // Follows the new text, because the size hint used for placing depends on it.
        placeCartBar();
    }
    // Applies a changed highlight at once, at the pulse's present opacity, instead of waiting for
    // the next tick.
    m_cartBar->setEdge(isHighlighted(), m_pulse.currentValue().toReal());
}

void HomePageM::placeCartBar() {
    const QSize hint = m_cartBar->sizeHint().expandedTo({260, 56});
    // At least 280 wide, unless the frame is too narrow to leave 12 pixels on each side. With a
    // hint of 260, a frame of 360 gives min(336, 280) = 280, and one of 290 gives min(266, 280) =
    // 266.
    const int barWidth = std::min(width() - 24, std::max(hint.width(), 280));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The bar keeps 12 pixels from the right edge, or from the left in right-to-left layouts, and
    // 16 from the bottom. In a 360 by 640 frame a bar of 280 by 56 is put at x = 68, y = 568.
    m_cartBar->setGeometry(rtl ? 12 : width() - barWidth - 12, height() - hint.height() - 16,
                           barWidth, hint.height());
    // The bar must lie above the body, its sibling. An open drawer is raised after it, or the bar
    // would cover the drawer.
    m_cartBar->raise();
    if (m_drawer->isOpen()) m_drawer->raise();
}

void HomePageM::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout manages the cart bar, so it has to be placed again here, and the shop name's limit
    // also depends on the width.
    redraw();
}

void HomePageM::mousePressEvent(QMouseEvent* event) {
    // A press that no child accepted ends up here and takes the focus from a field inside the
    // frame. Focus held outside the frame is left alone.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

Route* HomePageM::showMenuLayoutDialog() {
    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("menuLayoutDialog"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(24, 20, 24, 24);
    layout->setSpacing(14);
    auto* title =
        FrameWidgets::text(QStringLiteral("menuLayoutTitle"), l10n(u"Menu Layout"), 18, 700);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    struct Choice {
        const char* name;
        const char* picture;
        bool ticked;
        QString menuType;
    };
    const Choice choices[2] = {
        {"layoutOneCheck", ":/assets/frame_layout_one.svg", m_layoutOne, QStringLiteral("h")},
        {"layoutTwoCheck", ":/assets/frame_layout_two.svg", m_layoutTwo, QStringLiteral("v")}};
    for (const Choice& choice : choices) {
        auto* line = new QHBoxLayout;
        auto* box = new QCheckBox;
        box->setObjectName(QString::fromLatin1(choice.name));
        box->setAccessibleName(l10n(choice.menuType == u"h" ? u"Layout 1" : u"Layout 2"));
        box->setChecked(choice.ticked);
        box->setCursor(Qt::PointingHandCursor);
        line->addWidget(box);
        line->addWidget(new SvgPicture(QString::fromLatin1(choice.picture), {120, 80}));
        line->addStretch(1);
        layout->addLayout(line);
        // Copied for the lambda, because the choices array is local and gone by the time a box is
        // clicked.
        const QString menuType = choice.menuType;
        // The handler does not look at the box's new state, so unticking the current layout picks
        // it again. clicked comes from the user's action and not from setChecked().
        connect(box, &QCheckBox::clicked, panel, [this, panel, menuType] {
            // Stored before the new frame is made, because its constructor reads the menu type.
            // The dialog's route is closed before the page beneath it is replaced.
            AppPref::setMenuType(menuType);
            Navigator::closeOwnRoute(panel);
            CashierActions::replacePage(this, new HomePageM);
        });
    }
    panel->setContentLayout(layout);
    return AlertDialogPanel::open(this, panel, true);
}

} // namespace kv
