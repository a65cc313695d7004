/*
 * Builds the order screen's three columns once and afterwards only redraws them from the shared
 * order hub. Clicks and typed text change the hub; its change signal leads back to redraw, which
 * refreshes the columns and chooses between the loader and the content. Beside that loop run a
 * repeating animation and a real-time channel, whose events fetch web orders and switch the pulse
 * of one button. The first load waits for the event loop, and closeScreen ends the animation and
 * the channel both when another screen takes over and on destruction.
 */
#include "ordering/screens/menu_screen.h"

#include "foundation/api.h"
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/general_provider.h"
#include "foundation/screens/busy_spinner.h"
#include "foundation/screens/common_loader.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "history/order_details_provider.h"
#include "menu/menu_screen_provider.h"
#include "menu/screens/item_card.h"
#include "menu/screens/item_customization_pop_up.h"
#include "menu/screens/menu_text.h"
#include "online/online_ordering_provider.h"
#include "online/order_channel.h"
#include "online/screens/pos_list_screen.h"
#include "ordering/item_name_search.h"
#include "ordering/screens/menu_screen_shared_fields.h"
#include "ordering/screens/menu_screen_widgets.h"
#include "tables/tables_provider.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace kv {
namespace {

QString localized(const QWidget* screen, QStringView english) {
    return AppLocalizations::of(screen)->text(english);
}

} // namespace

// Two member names differ from their types: generalProvider points to the MenuScreenProvider, the
// order hub, while dataProvider points to the GeneralProvider. The providers come from the
// registry and are not deleted here.
MenuScreen::MenuScreen(QWidget* parent)
    : QWidget(parent), generalProvider(&AppRegistry::get<MenuScreenProvider>()),
      dataProvider(&AppRegistry::get<GeneralProvider>()),
      tablesProvider(&AppRegistry::get<TablesProvider>()),
      m_orderDetails(&AppRegistry::get<OrderDetailsProvider>()),
      m_onlineOrdering(&AppRegistry::get<OnlineOrderingProvider>()) {
    setObjectName(QStringLiteral("MenuScreen"));

    m_stack = new QStackedLayout(this);
    m_loader = CommonLoader::commonLoader();
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("menuScreenContent"));
    auto* regions = new QHBoxLayout(m_content);
    regions->setContentsMargins(0, 0, 0, 0);
    regions->setSpacing(0);
    // The stretches share the width 2:5:5, so 1200 pixels give 200, 500 and 500 as long as no
    // column's minimum width is larger.
    regions->addWidget(buildCategories(), 2);
    regions->addWidget(buildItems(), 5);
    regions->addWidget(buildCart(), 5);
    m_stack->addWidget(m_loader);
    m_stack->addWidget(m_content);

    startPulse();
    connectSocket(AppPref::textOrNull(AppPref::getShopId()));

    // These connections follow the building of all three columns, because the redraw methods use
    // the columns' widgets without checking for null.
    connect(generalProvider, &MenuScreenProvider::changed, this, &MenuScreen::redraw);
    connect(m_orderDetails, &OrderDetailsProvider::changed, this, &MenuScreen::redrawTopButtons);
    connect(m_onlineOrdering, &OnlineOrderingProvider::changed, this,
            &MenuScreen::redrawTopButtons);
    // The code search's matches with options open the customisation pop-up over this screen.
    connect(generalProvider, &MenuScreenProvider::itemCustomizationPopUpRequested, this,
            [this](int index) {
                // A screen the frame has already taken away waits hidden for its deletion.
                if (isHidden()) return;
                ItemCustomizationPopUp::open(this, *generalProvider, index);
            });
    // Carries the hub's changes of the code text back into the field. While the cashier types,
    // both texts are already equal and setText is skipped; calling it then would move the cursor
    // to the end. Since setText does not emit textEdited, the mirrored text starts no search.
    connect(&generalProvider->itemCodeController(), &TextFieldModel::changed, this, [this] {
        const QString& text = generalProvider->itemCodeController().text();
        if (m_itemCode->text() != text) m_itemCode->setText(text);
    });

    redraw();
    // Loading starts once the busy animation has had its first frame. The content comes into
    // view once, with the menu and the category's items in place: shown earlier, its layout would
    // change under the first frame and the whole screen be drawn again.
    QTimer::singleShot(0, this, [this] {
        // getData clears the loading flag and redraws before the category's items are stored. This
        // second flag keeps the loader in front through those redraws, until both steps are done.
        m_contentHeld = true;
        getData();
        storeSelectedCategoryData();
        m_contentHeld = false;
        showContentOrLoader();
    });
}

// Repeats harmlessly after openOnlineOrders has already closed the screen, since closeScreen
// leaves null pointers behind.
MenuScreen::~MenuScreen() {
    closeScreen();
}

void MenuScreen::startPulse() {
    m_animationController = new QVariantAnimation(this);
    m_animationController->setStartValue(0.0);
    m_animationController->setEndValue(1.0);
    m_animationController->setDuration(1000);
    // From 0 to 1 in a second, then back to 0 and again, for as long as the screen is open.
    m_animationController->setLoopCount(-1);
    connect(m_animationController, &QVariantAnimation::valueChanged, this,
            &MenuScreen::redrawPulse);
    m_animationController->start();
}

// After closeScreen the animation pointer is null, so the answer is false rather than an access to
// a deleted object.
bool MenuScreen::isPulseRunning() const {
    return m_animationController && m_animationController->state() == QAbstractAnimation::Running;
}

// Each pointer is set to null after its delete, so the method can run more than once and later
// redraws see that the animation is gone. A redraw after closing therefore keeps the pulse off
// even when web orders are still listed.
void MenuScreen::closeScreen() {
    if (m_animationController) {
        m_animationController->stop();
        delete m_animationController;
        m_animationController = nullptr;
    }
    if (m_socket) {
        m_socket->release();
        delete m_socket;
        m_socket = nullptr;
    }
    if (m_onlineOrders) m_onlineOrders->setPulse(false, 0);
}

// ---- Data ----

void MenuScreen::getData() {
    // The flag is raised and drawn before the loads, which brings the loader forward. It is
    // lowered before notifyListeners, so a redraw caused by that announcement no longer counts the
    // screen as loading.
    m_isScreenLoading = true;
    redraw();
    // An absent or empty menu gives an empty category list, and an order or table without a
    // record no earlier KOTs: the screen then shows "No Item Found" instead of waiting on data
    // that never comes.
    generalProvider->getRestaurantMenuFromDatabase();
    generalProvider->initOldKotList();
    m_isScreenLoading = false;
    // The earlier-KOT list changes without an announcement of its own.
    generalProvider->notifyListeners();
    redraw();
}

void MenuScreen::storeSelectedCategoryData() {
    // The assignment goes straight into the hub's list and announces nothing by itself;
    // notifyListeners is what makes the grid follow.
    generalProvider->shownItemList() = generalProvider->categoryItemList();
    generalProvider->notifyListeners();
}

void MenuScreen::itemSearchFilter(const QString& text) {
    // The filter works on the hub's shown list, not on the grid, so the grid changes only through
    // the redraw that the announcement brings.
    showItemsNamed(*generalProvider, text);
    generalProvider->notifyListeners();
}

void MenuScreen::submitItemCode() {
    // Qt reports one Enter once, so the matches go into the cart once.
    auto search = generalProvider->itemCodeSearchFilter(m_itemCode->text(), true);
    Q_UNUSED(search);
}

// ---- Real-time channel ----

void MenuScreen::connectSocket(const QString& shopId) {
    // A second call replaces the channel instead of adding one: the old channel is released and
    // deleted first, so one event does not start two fetches.
    if (m_socket) {
        m_socket->release();
        delete m_socket;
    }
    m_socket = new OrderChannel(this);
    // The handler is connected before the channel opens, so an event arriving during the opening
    // is not missed. The coroutine runs on after its task object leaves this scope, and
    // getSocketData reports its end by a signal.
    connect(m_socket, &OrderChannel::fetchNewOnlineOrders, this, [this] {
        auto fetch = getSocketData();
        Q_UNUSED(fetch);
    });
    // A failed opening is only logged. The channel object stays in m_socket and is released by
    // closeScreen or by the next call.
    const Status status = m_socket->connectSocket(shopId);
    if (!status)
        qDebug().noquote() << QStringLiteral("MenuScreen: no real-time events: ") +
                                  status.errorMessage();
}

QCoro::Task<void> MenuScreen::getSocketData() {
    // The screen can be deleted while the answer is awaited, and the coroutine would then resume
    // with a dangling this. The guarded pointer turns null in that case and has to be tested
    // before any member is touched. The Api object lives in the coroutine's frame and so lasts
    // through the wait.
    QPointer<MenuScreen> self(this);
    Api api;
    auto answer = co_await api.getOrderData();
    if (!self) co_return;
    if (!answer) {
        qDebug().noquote() << QStringLiteral("MenuScreen: new online orders not fetched: ") +
                                  answer.errorMessage();
        emit newOnlineOrdersFetched(false);
        co_return;
    }
    // The new answer replaces the list as a whole, so an empty one stops the pulse. The pulse is
    // redrawn before the signal, so receivers find both the list and the button up to date.
    m_newOnlineOrders = std::move(answer.value());
    redrawPulse();
    emit newOnlineOrdersFetched(true);
}

// ---- Categories ----

QWidget* MenuScreen::buildCategories() {
    const CustomColors colors;
    auto* region = new QWidget;
    region->setObjectName(QStringLiteral("categoriesRegion"));
    region->setAutoFillBackground(true);
    QPalette palette = region->palette();
    palette.setColor(QPalette::Window, colors.offWhiteColor);
    region->setPalette(palette);
    auto* column = new QVBoxLayout(region);
    column->setContentsMargins(10, 12, 4, 10);
    column->setSpacing(10);

    auto* heading = new MenuLabel(QStringLiteral("Categories"));
    heading->setObjectName(QStringLiteral("categoriesHeading"));
    heading->setFont(KitFonts::poppins(16, 600));
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(colors.slateColor.name()));
    column->addWidget(heading);

    m_categorySpinner = new BusySpinner(36);
    m_categorySpinner->setObjectName(QStringLiteral("categorySpinner"));
    // The spinner and the scroll area below it share one place in the column; redrawCategories
    // shows exactly one of them.
    column->addWidget(m_categorySpinner, 1, Qt::AlignCenter);

    m_categoryScroll = menuScreenScrollColumn(QStringLiteral("categoryList"));
    auto* list = new QWidget;
    m_categoryList = new QVBoxLayout(list);
    m_categoryList->setContentsMargins(0, 0, 6, 0);
    m_categoryList->setSpacing(8);
    m_categoryList->addStretch(1);
    m_categoryScroll->setWidget(list);
    column->addWidget(m_categoryScroll, 1);
    return region;
}

void MenuScreen::redrawCategories() {
    const bool loading = generalProvider->isMenuLoading();
    m_categorySpinner->setVisible(loading);
    m_categoryScroll->setVisible(!loading);

    const CustomColors colors;
    // The tiles and their shown names are members, so they carry over from one redraw to the next.
    // The first callback connects a tile to its category index, and the second colours it by
    // whether it is the selected one.
    menuScreenSyncCategoryTiles(
        m_categoryList, m_categoryTiles, m_shownCategoryNames, *generalProvider,
        [this](MenuScreenButton* tile, int index) {
            // The click only tells the hub. Tile colours and grid follow when the hub announces
            // its change, so nothing is redrawn here.
            connect(tile, &QAbstractButton::clicked, this,
                    [this, index] { generalProvider->getCategoryItemsList(index); });
        },
        [&colors](MenuScreenButton* tile, bool selected) {
            if (selected)
                tile->setColors(colors.primaryColor, Qt::white);
            else
                tile->setColors(Qt::white, colors.slateColor, colors.cardBorderColor);
        });
}

// ---- Items ----

QWidget* MenuScreen::buildItems() {
    const CustomColors colors;
    auto* region = new QWidget;
    region->setObjectName(QStringLiteral("itemsRegion"));
    auto* column = new QVBoxLayout(region);
    column->setContentsMargins(12, 12, 12, 10);
    column->setSpacing(10);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    m_activeOrders = new MenuScreenButton;
    m_activeOrders->setObjectName(QStringLiteral("activeOrdersButton"));
    m_activeOrders->setIconPath(QStringLiteral(":/assets/menu_screen_history.svg"));
    m_activeOrders->setColors(colors.primaryColor, Qt::white);
    connect(m_activeOrders, &QAbstractButton::clicked, this,
            [this] { generalProvider->updateSelectedOption(2); });
    m_onlineOrders = new MenuScreenButton;
    m_onlineOrders->setObjectName(QStringLiteral("onlineOrdersButton"));
    m_onlineOrders->setIconPath(QStringLiteral(":/assets/menu_screen_online.svg"));
    m_onlineOrders->setText(QStringLiteral("Online Orders"));
    m_onlineOrders->setColors(colors.primaryColor, Qt::white);
    connect(m_onlineOrders, &QAbstractButton::clicked, this, &MenuScreen::openOnlineOrders);
    buttons->addWidget(m_activeOrders, 1);
    buttons->addWidget(m_onlineOrders, 1);
    column->addLayout(buttons);

    auto* fields = new QHBoxLayout;
    fields->setSpacing(10);
    m_itemCode = menuScreenSearchField(QStringLiteral("itemCodeField"),
                                       QStringLiteral("Search item code here.."));
    // A stored type of "0" asks for a digits-only keyboard; another value or none leaves the input
    // open. This is a hint to the input method and no validator, so a hardware keyboard can still
    // enter letters.
    const auto codeType = AppPref::getShortCodeSearchType();
    m_itemCode->setInputMethodHints(codeType && *codeType == u"0" ? Qt::ImhDigitsOnly
                                                                  : Qt::ImhNone);
    // A code still held by the hub reappears in a new showing, whereas the name field below starts
    // empty.
    m_itemCode->setText(generalProvider->itemCodeController().text());
    // Only the cashier's edits search; the hub's own emptying after a match is mirrored above.
    connect(m_itemCode, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The hub gets the text before the search starts. In the other order, a search that
        // empties the hub's text would have its result overwritten with the old code.
        generalProvider->itemCodeController().setText(text);
        auto search = generalProvider->itemCodeSearchFilter(text, false);
        Q_UNUSED(search);
    });
    connect(m_itemCode, &QLineEdit::returnPressed, this, &MenuScreen::submitItemCode);
    nameSearchController =
        menuScreenSearchField(QStringLiteral("itemNameField"),
                              localized(this, u"Search Item here") + QStringLiteral(".."));
    // Unlike the code field, this one listens to textChanged, so text set by code filters the grid
    // as well as typed text.
    connect(nameSearchController, &QLineEdit::textChanged, this, &MenuScreen::itemSearchFilter);
    fields->addWidget(m_itemCode, 1);
    fields->addWidget(nameSearchController, 1);
    column->addLayout(fields);

    m_itemScroll = menuScreenScrollColumn(QStringLiteral("itemGrid"));
    auto* holder = new QWidget;
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 2, 8, 2);
    // The first callback makes a card with the placeholder position -1, and the second gives it
    // its real place. The cast in the second holds only while the first creates nothing but
    // ItemCard objects.
    m_itemGrid = new MenuScreenItemGrid(
        [this](QWidget* parent) -> QWidget* {
            return new ItemCard(*generalProvider, *dataProvider, -1, parent);
        },
        [](QWidget* tile, int position) { static_cast<ItemCard*>(tile)->setPosition(position); });
    m_itemGrid->setObjectName(QStringLiteral("itemGridTiles"));
    holderLayout->addWidget(m_itemGrid);
    holderLayout->addStretch(1);
    m_itemScroll->setWidget(holder);
    column->addWidget(m_itemScroll, 1);

    m_noItemFound = new QLabel(QStringLiteral("No Item Found"));
    m_noItemFound->setObjectName(QStringLiteral("noItemFound"));
    m_noItemFound->setAlignment(Qt::AlignCenter);
    m_noItemFound->setFont(KitFonts::poppins(16, 500));
    m_noItemFound->setStyleSheet(QStringLiteral("color: %1;").arg(colors.mutedGreyColor.name()));
    column->addWidget(m_noItemFound, 1);
    return region;
}

void MenuScreen::redrawItems() {
    // The grid and the "No Item Found" label have the same stretch and take turns: one item or
    // more shows the grid, zero shows the label.
    const int count = int(generalProvider->shownItemList().size());
    m_itemGrid->setCount(count);
    m_itemScroll->setVisible(count > 0);
    m_noItemFound->setVisible(count == 0);
}

void MenuScreen::redrawTopButtons() {
    // Three active orders add "(3)" after the two spaces; with none, the brackets are left out
    // instead of showing a zero.
    const int active = int(m_orderDetails->activeOrdersList().size());
    QString text = localized(this, u"Active Orders") + QStringLiteral("  ");
    if (active != 0) text += QStringLiteral("(%1)").arg(active);
    m_activeOrders->setText(text);
    // The badge counts what the online-ordering provider holds, while the pulse depends on this
    // screen's own fetched list, so the two can change at different moments.
    m_onlineOrders->setBadgeCount(m_onlineOrdering->newOrderCount());
}

// Runs on every animation step as well as on redraws and fetches. The animation keeps running
// without web orders, but the button then gets "off" and 0. With orders it gets the current phase,
// for example 0.25 after 250 of the 1000 milliseconds.
void MenuScreen::redrawPulse() {
    const bool on = !m_newOnlineOrders.empty() && m_animationController;
    m_onlineOrders->setPulse(on, on ? m_animationController->currentValue().toReal() : 0);
}

void MenuScreen::openOnlineOrders() {
    Navigator* navigator = Navigator::of(this);
    Route* route = Navigator::routeOf(this);
    // This test comes before closeScreen, so a screen that cannot be replaced keeps its channel
    // and its pulse.
    if (!navigator || !route) return;
    // The channel goes with this screen before the online-orders screen opens its own.
    closeScreen();
    // The route of this screen is given up here, so no member should be used after this call.
    navigator->replace(route, new PosListScreen);
}

// ---- Whole screen ----

void MenuScreen::redraw() {
    // Hub changes of every kind arrive here, so the parts must bear being redrawn when nothing of
    // theirs has changed.
    redrawCategories();
    redrawItems();
    redrawTopButtons();
    redrawCart();
    redrawPulse();
    // Last, so content coming into view is laid out once, as it now is.
    showContentOrLoader();
}

void MenuScreen::showContentOrLoader() {
    // Either flag alone keeps the loader in front; the content needs both to be false.
    m_stack->setCurrentWidget(m_isScreenLoading || m_contentHeld ? m_loader : m_content);
}

void MenuScreen::retireChildren(QVBoxLayout* layout) {
    // takeAt hands over the layout entry, which is therefore deleted here, while a widget in it
    // has to be dealt with separately. Stretches have no widget and only lose their entry. The
    // layout may hold widgets and stretches only, because the contents of a nested layout would
    // not be retired.
    while (QLayoutItem* entry = layout->takeAt(0)) {
        if (QWidget* widget = entry->widget()) {
            // A card may be the sender of the change being handled (its "-" emptied the cart);
            // it leaves the screen now and goes once that is done.
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete entry;
    }
}

} // namespace kv
