// The application as main starts it, on a real window over fresh folders, with the demo shop on
// a local back end: what the end-to-end tests of the shell drive.
#pragma once

#include "app/app_objects.h"
#include "app/app_pages.h"
#include "app/landing_page.h"
#include "app/my_app.h"
#include "app/startup.h"
#include "catalogue/screens/reorderable_list.h"
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "foundation/my_http_overrides.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/screens/toast_overlay.h"
#include "foundation/settings.h"
#include "harness/test_folders.h"
#include "local_backend/demo_shop.h"
#include "local_backend/local_backend.h"
#include "local_backend/order_endpoints.h"
#include "menu/menu_screen_provider.h"
#include "menu/screens/item_card.h"
#include "menu/screens/menu_text.h"
#include "ordering/screens/menu_screen.h"
#include "ordering/screens/menu_screen_widgets.h"
#include "support/event_turns.h"
#include "support/manual_toast_scheduler.h"
#include "support/snapshot/snapshot.h"
#include "support/window_input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

namespace e2etest {

using kvtest::t;

// Where the back end serves the shop's own requests.
inline const QString rms = QStringLiteral("/api/KavrelloRMS/");

// A JSON value as its compact text, as the checks compare what was sent or stored.
inline QString text(const nlohmann::ordered_json& value) {
    return QString::fromStdString(value.dump());
}

// The class a page was made as; a landing or a stand-in goes by the page it holds or stands for.
// The catalogue requests the back end received, as "METHOD endpoint".
inline QStringList catalogueRequests(const kvtest::LocalBackend& backend) {
    QStringList seen;
    for (const kvtest::RecordedRequest& request : backend.requests()) {
        if (!request.path.startsWith(u"/api/MenuMaster/") &&
            !request.path.startsWith(u"/api/BulkEdit/"))
            continue;
        seen << QString::fromLatin1(request.method) + u' ' + request.path.section(u'/', -1);
    }
    return seen;
}

// The bodies the back end received at that catalogue endpoint ("/api/MenuMaster/<endpoint>").
inline QList<nlohmann::ordered_json> catalogueBodies(const kvtest::LocalBackend& backend,
                                                     const char* endpoint) {
    QList<nlohmann::ordered_json> bodies;
    for (const kvtest::RecordedRequest& request :
         backend.requestsTo(QStringLiteral("/api/MenuMaster/") + t(endpoint)))
        bodies << nlohmann::ordered_json::parse(request.body.toStdString(), nullptr, false);
    return bodies;
}

// The category names the shown category cards give, top first.
inline QStringList categoryCardNames(const QWidget& window) {
    QStringList names;
    for (int at = 0;; ++at) {
        QWidget* card = nullptr;
        for (QWidget* widget :
             window.findChildren<QWidget*>(QStringLiteral("categoryCard_%1").arg(at)))
            if (widget->isVisible()) card = widget;
        if (!card) break;
        auto* name = card->findChild<kv::ElidedLabel*>(t("categoryCardName"));
        names << (name ? name->text() : t("?"));
    }
    return names;
}

inline QString pageName(const QObject* page) {
    if (!page) return t("<none>");
    if (auto* landing = qobject_cast<const kv::LandingComponent*>(page)) page = landing->page();
    const QString name = QString::fromLatin1(page->metaObject()->className()).section(u':', -1);
    return name == u"PlaceholderPage" ? page->objectName() : name;
}

// The application as main starts it, over fresh folders and the demo shop on a local back end.
struct Machine {
    kvtest::TestFolders folders;
    kvtest::LocalBackend backend;
    std::optional<kv::AppRegistry> registry;
    QWidget window;
    kv::MyApp* root = nullptr;
    // Runs once the application's objects are registered, before the root is made: a test puts
    // its own source of connectivity or clock in place here.
    std::function<void(kv::AppRegistry&)> beforeRoot;

    Machine() {
        kv::AppPref::resetForTests();
        kv::SharedPages::reset();
        kv::Settings::clearOverrides();
        kv::AppLocalizations::setCurrentLocale(u"en");
    }
    ~Machine() {
        delete root; // pages go before the state objects they use
        registry.reset();
        kv::BoxStore::instance().reset();
        kv::AppPref::resetForTests();
        kv::SharedPages::reset();
        kv::Settings::clearOverrides();
        kv::AppLocalizations::setCurrentLocale(u"en");
    }
    bool start(QSize size) {
        return startWindow([this, size] { kvtest::stage(&window, size, Qt::LeftToRight); });
    }
    // As main starts it in that form factor: the window it shows, at the size it gives.
    bool startAs(kv::FormFactor formFactor) {
        return startWindow([this, formFactor] {
            kv::showMainWindow(window, formFactor);
            (void)QTest::qWaitForWindowExposed(&window);
            QApplication::processEvents();
        });
    }
    bool startWindow(const std::function<void()>& show) {
        if (!kv::AppPref::init()) return false;
        if (!kv::Boxes::openAll(kv::dataFolderPath())) return false;
        kvtest::installDemoShop(backend);
        if (!backend.start()) return false;
        backend.useAsBackends();
        registry.emplace();
        kv::registerApplicationObjects(*registry);
        if (beforeRoot) beforeRoot(*registry);
        kv::installAppPages();
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        root = new kv::MyApp;
        layout->addWidget(root);
        show();
        window.activateWindow();
        return true;
    }
    QWidget* top() const { return root->navigator()->topRoute()->widget(); }
    // The class of the page on top; a landing goes by the page it holds.
    QString topName() const { return pageName(top()); }
    template <typename T> T* find(const char* name) const { return top()->findChild<T*>(t(name)); }
    void tap(const char* name) const {
        auto* button = find<QAbstractButton>(name);
        QVERIFY2(button, name);
        button->click();
    }
    // A shown widget of that name anywhere in the window, dialogs over the frame included.
    template <typename T = QWidget> T* shown(const char* name) const {
        for (T* widget : window.findChildren<T*>(t(name)))
            if (widget->isVisible()) return widget;
        return nullptr;
    }
    void click(const char* name) const {
        QTRY_VERIFY2(shown<QAbstractButton>(name), name);
        QTest::mouseClick(shown<QAbstractButton>(name), Qt::LeftButton);
    }
    // Where a person taps: at the centre of the shown widget of that name, once it is laid out,
    // through the window's hit-testing (whatever is drawn there gets the press).
    void tapAt(const char* name) const {
        QTRY_VERIFY2(shown(name) && !shown(name)->size().isEmpty(), name);
        QApplication::processEvents();
        tapAt(shown(name));
    }
    void tapAt(const QWidget* widget) const {
        // A toast lies over the foot of the page for its second or two; a person waits for it
        // to go before tapping what it covers.
        const QPoint at = kvtest::windowPointOf(widget);
        QTRY_VERIFY_WITH_TIMEOUT(!underToast(at), 10000);
        kvtest::clickOn(widget);
    }
    bool underToast(QPoint at) const {
        for (const QWidget* hit = kvtest::widgetAt(&window, at); hit; hit = hit->parentWidget())
            if (qobject_cast<const ToastOverlay*>(hit)) return true;
        return false;
    }
    // Types into the field that has the keyboard focus, as a keyboard does.
    static void typeText(const QString& text) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(focused, "no field has the focus");
        QTest::keyClicks(focused, text);
    }
    // A tap on the field, then the text typed into it.
    void typeInto(const char* name, const QString& text) const {
        tapAt(name);
        if (QTest::currentTestFailed()) return;
        QTRY_VERIFY2(shown(name)->hasFocus() ||
                         shown(name)->isAncestorOf(QApplication::focusWidget()),
                     name);
        typeText(text);
    }
    // The category card `from` dragged by its handle into gap `gap` with the mouse, at points of
    // the window: the press must land on the handle as the window's hit-testing finds it.
    void dragCategoryCard(int from, int gap) const {
        auto* list = shown<kv::ReorderableList>("allCategoriesList");
        QVERIFY(list && list->handle(from));
        const QPoint grip = kvtest::windowPointOf(list->handle(from));
        QCOMPARE(kvtest::widgetAt(&window, grip), list->handle(from));
        kvtest::dragAt(&window, grip, list->mapTo(&window, list->gapPoint(gap)));
    }
    // A tap on a shown widget that is no button (a picture box, a sheet's card), once the sheet
    // that holds it is laid out.
    void press(const char* name) const {
        QTRY_VERIFY2(shown(name), name);
        QTest::qWait(100);
        QWidget* target = shown(name);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    }
    // On the open phone add-category sheet: the name typed, a picture taken from the gallery
    // through the picture sheet, and the wait until the add sheet shows it.
    void fillAddCategorySheet(const QString& name) const {
        QTRY_VERIFY(shown<QLineEdit>("addCategorySheetName"));
        QTest::keyClicks(shown<QLineEdit>("addCategorySheetName"), name);
        press("customUploadImageWidget");
        press("selectImageSheetGallery");
        const auto pictureShown = [this] {
            QWidget* sheet = shown("addCategorySheet");
            QWidget* remove =
                sheet ? sheet->findChild<QWidget*>(t("cataloguePictureDelete")) : nullptr;
            return remove && remove->isVisible();
        };
        QTRY_VERIFY(!shown("selectImageSheet") && pictureShown());
    }
    // Until every request sent has been answered and the steps after the answers have run.
    void settle() const {
        QTRY_COMPARE_WITH_TIMEOUT(kv::httpRequestsInFlight(), 0, 15000);
        QTest::qWait(50);
    }
    // Welcome, role choice and the staff sign-in as the demo cashier, up to the frame.
    void signInAsDemoCashier(const QString& welcome, const QString& roleChoice,
                             const QString& signIn, const QString& frame) const {
        QTRY_COMPARE(topName(), welcome);
        tap("loginButton");
        QTRY_COMPARE(topName(), roleChoice);
        tap("staffTile");
        QTRY_COMPARE(topName(), signIn);

        auto* userName = find<QLineEdit>("userNameFieldEdit");
        auto* pin = find<QLineEdit>("passwordFieldEdit");
        QVERIFY(userName && pin);
        QTest::keyClicks(userName, t("democashier"));
        QTest::keyClicks(pin, t("2468"));
        tap("loginButton");
        QTRY_COMPARE_WITH_TIMEOUT(topName(), frame, 15000);
    }

    // Welcome, role choice and the owner's sign-in with the demo shop's owner, up to the frame
    // (the welcome and role pages of the phone layout are named for it).
    void signInAsDemoOwner(const QString& frame, const QString& welcome = t("dashboardPage"),
                           const QString& roleChoice = t("LoginDashboardPage")) const {
        QTRY_COMPARE(topName(), welcome);
        tap("loginButton");
        QTRY_COMPARE(topName(), roleChoice);
        tap("adminTile");
        QTRY_VERIFY(find<QLineEdit>("emailFieldEdit") && find<QLineEdit>("passwordFieldEdit"));
        QTest::keyClicks(find<QLineEdit>("emailFieldEdit"), t("owner@example.com"));
        QTest::keyClicks(find<QLineEdit>("passwordFieldEdit"), t("DemoOwner#2024"));
        tap("loginButton");
        QTRY_COMPARE_WITH_TIMEOUT(topName(), frame, 15000);
    }

    // The order screen once it has loaded, or null.
    kv::MenuScreen* orderScreen() const {
        auto* menu = shown<kv::MenuScreen>("MenuScreen");
        return menu && !menu->isScreenLoading() ? menu : nullptr;
    }
    // "Dine In" and the table's card in the table view: the order screen for that table.
    void openTable(const QString& table) const {
        QTRY_VERIFY(orderScreen());
        click("orderTypeDineIn");
        const QByteArray card = "tableCard_" + table.toUtf8();
        QTRY_VERIFY(shown(card.constData()));
        QTest::mouseClick(shown(card.constData()), Qt::LeftButton);
        QTRY_VERIFY(orderScreen());
    }
    // Taps the menu tiles of these plain items on that order screen (desktop or phone), once
    // each; gives how many were found.
    static int tapItemsOn(QWidget* screen, const QStringList& names) {
        auto* grid =
            screen ? screen->findChild<kv::MenuScreenItemGrid*>(t("itemGridTiles")) : nullptr;
        if (!grid || !QTest::qWaitFor([grid] { return !grid->tiles().isEmpty(); })) return 0;
        int tapped = 0;
        for (QWidget* tile : grid->tiles()) {
            if (!names.contains(static_cast<kv::ItemCard*>(tile)->nameText())) continue;
            QTest::mouseClick(tile, Qt::LeftButton);
            ++tapped;
        }
        return tapped;
    }
    int tapItems(const QStringList& names) const { return tapItemsOn(orderScreen(), names); }
    // The uploads of that order number among the back end's requests.
    int uploadsOf(const QString& orderNumber) const {
        int count = 0;
        for (const kvtest::RecordedRequest& request : backend.requestsTo(kvtest::placeOrderPath()))
            if (QString::fromUtf8(request.body).contains(orderNumber)) ++count;
        return count;
    }
    // "Place Order" on the cart and in its dialog.
    void placeOrder() const {
        click("placeOrderButton");
        QTRY_VERIFY(shown("placeOrderDialog"));
        // The dialog's own button, not the cart's under it.
        auto* place = shown("placeOrderDialog")->findChild<QAbstractButton*>(t("placeOrderButton"));
        QVERIFY(place);
        QTest::mouseClick(place, Qt::LeftButton);
    }
};

// The demo machine signed in through "Watch Demo", with a messenger whose toasts the test reads.
struct DemoCounter : Machine {
    kvtest::ManualToastScheduler* toastClock = nullptr;
    QStringList toasts;

    // Starts the machine and signs in; beforeSignIn runs once the application's objects exist.
    bool startSignedIn(QSize size, const QString& frame,
                       const std::function<void()>& beforeSignIn = {}) {
        if (!startOnWelcome(size)) return false;
        if (beforeSignIn) beforeSignIn();
        if (!QTest::qWaitFor([this] { return top() && pageName(top()) != u"<none>"; }))
            return false;
        click("watchDemoButton");
        return QTest::qWaitFor([&] { return topName() == frame; }, 30000);
    }
    // The machine started with the demonstration account configured and its toasts recorded,
    // nobody signed in yet.
    bool startOnWelcome(QSize size) {
        kv::Settings::setOverride(t(kv::Settings::DemoUserName), t("democashier"));
        kv::Settings::setOverride(t(kv::Settings::DemoUserPassword), t("2468"));
        if (!start(size)) return false;
        toastClock = new kvtest::ManualToastScheduler;
        auto* messenger =
            ToastOverlay::install(&window, std::unique_ptr<ToastScheduler>(toastClock));
        QObject::connect(&messenger->queue(), &ToastQueue::shown, messenger,
                         [this](const ToastRequest& request) { toasts << request.message; });
        return true;
    }
    // The toasts shown since they were last taken, each let run its time (safe to evaluate
    // again, as QTRY_COMPARE does).
    QStringList shownToasts() {
        toastClock->advance(60000);
        return toasts;
    }
    // The same, forgetting them.
    QStringList takeToasts() {
        shownToasts();
        return std::exchange(toasts, {});
    }
};

} // namespace e2etest
