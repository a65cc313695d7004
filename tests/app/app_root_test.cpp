/*
 * Tests the application's root widget against real stores in fresh folders: the defaults it
 * writes, the landing it picks from the stored flags and the window width, the form factor and
 * window set-up, the objects it creates and the message about a repaired store. A typical test
 * makes a Run, calls open(), stores the values it cares about and then builds the root, because
 * the set-up and the choice of landing read what is stored at that moment. Preferences, boxes and
 * setting overrides are process-wide, so they are reset between runs.
 */
#include "app/app_objects.h"
#include "app/app_pages.h"
#include "app/counter.h"
#include "app/landing_page.h"
#include "app/language_provider.h"
#include "app/my_app.h"
#include "app/startup.h"
#include "catalogue/general_helper.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "foundation/general_provider.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/shared_hooks.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/settings.h"
#include "foundation/shop_hand_over.h"
#include "harness/test_folders.h"
#include "menu/menu_screen_provider.h"
#include "signup/dashboard_provider.h"
#include "support/test_files.h"
#include "tax/bulk_edit_provider.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

using kv::AppPref;
using nlohmann::ordered_json;

namespace {

// A run of the application without main: fresh folders, the preferences, the registry.
struct Run {
    // Declared first so that it is destroyed last, after the window and the registry are gone.
    kvtest::TestFolders folders;
    std::optional<kv::AppRegistry> registry;
    QWidget window;

    Run() { AppPref::resetForTests(); }
    // Takes things down in the reverse order of their making: the root goes first, while the
    // objects and boxes it uses still exist, then the registry, then the boxes. Deleting the root
    // here also removes it from its parent window, so the window does not delete it a second time.
    ~Run() {
        delete root;
        registry.reset();
        kv::BoxStore::instance().reset();
        AppPref::resetForTests();
    }
    // The stores are opened before the registry is filled, since its objects use them, as the
    // order box of MenuScreenProvider shows. False means that a store could not be opened and the
    // test has to stop.
    bool open() {
        if (!AppPref::init()) return false;
        if (!kv::Boxes::openAll(kv::dataFolderPath())) return false;
        registry.emplace();
        kv::registerApplicationObjects(*registry);
        return true;
    }
    // The window gets its width before the root is made, because a root with a parent builds at
    // once and picks its landing from that width. Values that the set-up should see must be stored
    // before this call.
    kv::MyApp* start(int width) {
        window.resize(width, 800);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        root = new kv::MyApp(&window);
        layout->addWidget(root);
        return root;
    }
    // Names the landing and its page, such as "LandingPage/dashboardPage". The class name comes
    // with its namespace, "kv::LandingPage", and the part after the last colon is kept. The meta
    // object is that of the real class, so LandingPageM is told apart although the cast is to the
    // base. Empty when the home is no landing.
    QString landedOn() const {
        auto* landing = qobject_cast<kv::LandingComponent*>(root->home());
        return landing ? QString::fromLatin1(landing->metaObject()->className()).section(u':', -1) +
                             u'/' + landing->page()->objectName()
                       : QString();
    }
    kv::MyApp* root = nullptr;
};

QString rawText(const QString& key) {
    return QString::fromStdString(AppPref::store().rawValue(key).dump());
}
QString rawText(const char* key) {
    return rawText(QString::fromLatin1(key));
}

// A negative flag stores nothing, which keeps an absent key apart from a stored false.
void storeFlag(const QString& key, int flag) {
    if (flag >= 0) AppPref::store().setBool(key, flag == 1);
}

} // namespace

class AppRootTest : public QObject {
    Q_OBJECT
private slots:
    // Set before the first test because the store version written by the set-up is compared with
    // buildVersion().
    void initTestCase() { QCoreApplication::setApplicationVersion(kv::buildVersion()); }

    void freshStoreGetsDefaultsAndWelcome() {
        Run run;
        QVERIFY(run.open());
        run.start(1280);
        // The JSON text shows the kind too: "0" is not 0, "true" is not true.
        QCOMPARE(rawText("windowsVersion"), QStringLiteral(R"("1.13")"));
        QCOMPARE(rawText("storeVersion"), u'"' + kv::buildVersion() + u'"');
        QCOMPARE(rawText("isCashDrawerOpen"), QStringLiteral("true"));
        QCOMPARE(rawText("appLanguageCode"), QStringLiteral(R"("en")"));
        QCOMPARE(rawText("appLanguage"), QStringLiteral(R"("English")"));
        QCOMPARE(rawText("menuType"), QStringLiteral(R"("h")"));
        QCOMPARE(rawText("displayLanMenu"), QStringLiteral(R"("primary")"));
        QCOMPARE(rawText("kotCount"), QStringLiteral("0"));
        QCOMPARE(run.root->localeCode(), QStringLiteral("en"));
        QCOMPARE(run.landedOn(), QStringLiteral("LandingPage/dashboardPage"));
        QCOMPARE(run.window.windowTitle(), QStringLiteral("KavrelloPOS"));
    }

    // What the set-up leaves of values stored before it runs.
    void storedValues_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored"); // JSON
        QTest::addColumn<QString>("after");  // JSON
        QTest::newRow("windowsVersion overwritten") << "windowsVersion"
                                                    << R"("1.10")"
                                                    << R"("1.13")";
        QTest::newRow("kotCount 0 stays") << "kotCount"
                                          << "0"
                                          << "0";
        QTest::newRow("kotCount 12 stays") << "kotCount"
                                           << "12"
                                           << "12";
        // The default is true, so a false that survives shows that the set-up looks for a missing
        // key and not for a false value.
        QTest::newRow("cash drawer off stays") << "isCashDrawerOpen"
                                               << "false"
                                               << "false";
        // The stored value is the four-letter text null, not a JSON null; the set-up treats it as
        // unset and writes the default.
        QTest::newRow("language null") << "appLanguage"
                                       << R"("null")"
                                       << R"("English")";
        QTest::newRow("language kept") << "appLanguage"
                                       << R"("Hindi")"
                                       << R"("Hindi")";
        QTest::newRow("language code null") << "appLanguageCode"
                                            << R"("null")"
                                            << R"("en")";
        QTest::newRow("menu type null") << "menuType"
                                        << R"("null")"
                                        << R"("h")";
        QTest::newRow("menu language kept") << "displayLanMenu"
                                            << R"("secondary")"
                                            << R"("secondary")";
    }
    void storedValues() {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, after);
        Run run;
        QVERIFY(run.open());
        // The JSON kind of the row picks the setter: 12 is parsed as a number and stored with
        // setInt, false as a boolean with setBool. A value stored as the wrong kind would show in
        // rawText.
        const ordered_json value = ordered_json::parse(stored.toStdString());
        if (value.is_string())
            AppPref::store().setString(key, QString::fromStdString(value.get<std::string>()));
        else if (value.is_boolean())
            AppPref::store().setBool(key, value.get<bool>());
        else
            AppPref::store().setInt(key, value.get<qint64>());
        run.start(1280);
        QCOMPARE(rawText(key), after);
    }

    void landing_data() {
        QTest::addColumn<int>("signUpDone"); // -1 absent, 0 false, 1 true
        QTest::addColumn<int>("adminLogin");
        QTest::addColumn<int>("userLogin");
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QString>("phone");
        QTest::newRow("fresh") << -1 << -1 << -1 << "dashboardPage"
                               << "DashBoardPageM";
        // Without a finished sign-up the login flags count for nothing.
        QTest::newRow("not signed up, owner flag") << -1 << 1 << -1 << "dashboardPage"
                                                   << "DashBoardPageM";
        QTest::newRow("sign-up false, all else") << 0 << 1 << 1 << "dashboardPage"
                                                 << "DashBoardPageM";
        QTest::newRow("all three") << 1 << 1 << 1 << "AdminDashboardPage"
                                   << "AdminPanelM";
        QTest::newRow("owner") << 1 << 1 << 0 << "AdminDashboardPage"
                               << "AdminPanelM";
        QTest::newRow("staff") << 1 << 0 << 1 << "HomePage"
                               << "HomePageM";
        QTest::newRow("staff, owner absent") << 1 << -1 << 1 << "HomePage"
                                             << "HomePageM";
        QTest::newRow("nobody signed in") << 1 << 0 << 0 << "LoginDashboardPage"
                                          << "LoginScreenM";
        QTest::newRow("flags absent") << 1 << -1 << -1 << "LoginDashboardPage"
                                      << "LoginScreenM";
    }
    void landing() {
        QFETCH(int, signUpDone);
        QFETCH(int, adminLogin);
        QFETCH(int, userLogin);
        QFETCH(QString, desktop);
        QFETCH(QString, phone);
        // Each width gets its own Run, destroyed at the end of the pass, so the phone pass starts
        // from fresh stores. 400 lies below the limit of 600 and gives the phone page, 1280 the
        // desktop one.
        for (int width : {1280, 400}) {
            Run run;
            QVERIFY(run.open());
            storeFlag(QStringLiteral("isSignUpDone"), signUpDone);
            storeFlag(QStringLiteral("isAdminLogin"), adminLogin);
            storeFlag(QStringLiteral("isUserLogin"), userLogin);
            run.start(width);
            QCOMPARE(run.landedOn(), width == 400 ? QStringLiteral("LandingPageM/") + phone
                                                  : QStringLiteral("LandingPage/") + desktop);
        }
    }

    void widthPicksLayout() {
        {
            // The block ends this Run before the next begins; two at once would share the
            // process-wide preferences and boxes.
            Run wide;
            QVERIFY(wide.open());
            wide.start(600);
            QCOMPARE(wide.landedOn(), QStringLiteral("LandingPage/dashboardPage"));
        }
        Run run;
        QVERIFY(run.open());
        run.start(599);
        QCOMPARE(run.landedOn(), QStringLiteral("LandingPageM/DashBoardPageM"));
        // A hidden widget gets its resize event when it is shown, so the window must be visible
        // for the root to follow the width.
        run.window.show();
        run.window.resize(600, 800);
        QTRY_COMPARE(run.landedOn(), QStringLiteral("LandingPage/dashboardPage"));
        run.window.resize(1024, 800); // same side of the limit: the landing stays
        // Comparing the widget itself and not its name also reveals a landing rebuilt as the same
        // kind.
        QWidget* landing = run.root->home();
        QTRY_COMPARE(run.window.width(), 1024);
        QCOMPARE(run.root->home(), landing);
        run.window.resize(599, 800);
        QTRY_COMPARE(run.landedOn(), QStringLiteral("LandingPageM/DashBoardPageM"));
    }

    void formFactorChosen_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("phone");
        const QString program = QStringLiteral("kavrello_pos");
        QTest::newRow("nothing: the desktop") << QStringList{program} << QString() << false;
        QTest::newRow("--phone") << QStringList{program, QStringLiteral("--phone")} << QString()
                                 << true;
        QTest::newRow("setting phone") << QStringList{program} << QStringLiteral("phone") << true;
        QTest::newRow("setting desktop")
            << QStringList{program} << QStringLiteral("desktop") << false;
        QTest::newRow("--phone wins over the setting")
            << QStringList{program, QStringLiteral("--phone")} << QStringLiteral("desktop") << true;
        // The program's own name is no option.
        QTest::newRow("program named --phone")
            << QStringList{QStringLiteral("--phone")} << QString() << false;
    }
    void formFactorChosen() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, setting);
        QFETCH(bool, phone);
        // Overrides outlive a test function, and a failed QCOMPARE returns before the last line,
        // so they are cleared at both ends.
        kv::Settings::clearOverrides();
        if (!setting.isEmpty())
            kv::Settings::setOverride(QString::fromLatin1(kv::Settings::FormFactor), setting);
        QCOMPARE(kv::formFactorFrom(arguments) == kv::FormFactor::Phone, phone);
        kv::Settings::clearOverrides();
    }

    // The phone form factor: a phone-sized window with no minimum and no full screen, on the
    // phone landing; widened past the limit it turns to the desktop landing and back again.
    void phoneFormFactorWindow() {
        Run run;
        QVERIFY(run.open());
        auto* layout = new QVBoxLayout(&run.window);
        layout->setContentsMargins(0, 0, 0, 0);
        // start() is not used because showMainWindow must choose the size. The layout makes the
        // root a child of the window, and run.root keeps it for landedOn() and the destructor.
        run.root = new kv::MyApp;
        layout->addWidget(run.root);
        kv::showMainWindow(run.window, kv::FormFactor::Phone);
        QVERIFY(QTest::qWaitForWindowExposed(&run.window));
        const QSize phone = kv::phoneWindowSize(run.window.screen());
        QVERIFY(phone.width() <= 412 && phone.height() <= 915 && phone.height() > phone.width());
        QCOMPARE(run.window.size(), phone);
        // A minimum of 800 like the desktop's would keep a phone window from narrowing below the
        // limit of 600.
        QCOMPARE(run.window.minimumSize(), QSize(0, 0));
        QVERIFY(!run.window.isFullScreen());
        QTRY_COMPARE(run.landedOn(), QStringLiteral("LandingPageM/DashBoardPageM"));
        run.window.resize(900, phone.height());
        QTRY_COMPARE(run.landedOn(), QStringLiteral("LandingPage/dashboardPage"));
        run.window.resize(phone);
        QTRY_COMPARE(run.landedOn(), QStringLiteral("LandingPageM/DashBoardPageM"));
    }

    // The desktop form factor stays the counter's window: at least 800 x 600, full screen.
    void desktopFormFactorWindow() {
        QWidget window;
        kv::showMainWindow(window, kv::FormFactor::Desktop);
        QCOMPARE(window.minimumSize(), QSize(800, 600));
        QVERIFY(window.isFullScreen());
    }

    // A sign-in to another shop reaches the objects made while the one before was signed in;
    // one not made yet is not made for it.
    void signInHandsTheShopOver() {
        Run run;
        QVERIFY(run.open());
        kv::installAppPages();
        AppPref::setShopId(QStringLiteral("77"));
        // get() creates an object on first use, so these two are made while 77 is stored. The
        // references let the test ask the same objects again after the hand-over.
        auto& catalogue = kv::AppRegistry::get<kv::GeneralHelper>();
        auto& dashboard = kv::AppRegistry::get<kv::DashboardProvider>();
        AppPref::setShopId(QStringLiteral("101"));
        kv::ShopHandOver::run();
        QCOMPARE(catalogue.shopId(), std::optional<QString>(QStringLiteral("101")));
        QCOMPARE(dashboard.shopId(), QStringLiteral("101"));
        QVERIFY(!run.registry->isCreated<kv::BulkEditProvider>());
        // These are process-wide and the Run's destructor leaves them alone, so they are emptied
        // here for the tests that follow.
        kv::ShopHandOver::reset();
        kv::SharedPages::reset();
        kv::SharedHooks::reset();
    }

    void registryCreatesLazily() {
        Run run;
        QVERIFY(run.open());
        // Without a parent the root builds when shown; its set-up has already made the order hub.
        run.root = new kv::MyApp;
        QVERIFY(!run.root->isBuilt());
        QCOMPARE(run.registry->createdNames(), QStringList{QStringLiteral("MenuScreenProvider")});
        QVERIFY(kv::AppRegistry::get<kv::MenuScreenProvider>().orderBox().isOpen());
        run.root->resize(1280, 800);
        run.root->show();
        QVERIFY(run.root->isBuilt());
        QCOMPARE(run.registry->registeredNames().size(), 20);
        QVERIFY(!run.registry->isCreated<kv::LanguageProvider>());
        QVERIFY(!run.registry->isCreated<kv::Counter>());
        QVERIFY(!run.registry->isCreated<kv::GeneralProvider>());
    }

    // A box that opened with a damaged frame left out is told once the first page is up: which
    // box, how many records, and where the copy is; a second root does not tell it again.
    void storeRepairIsTold() {
        Run run;
        QString path;
        {
            // This first pass opens the stores by hand, without a registry, just to leave a file
            // with three records behind.
            QVERIFY(AppPref::init());
            QVERIFY(kv::Boxes::openAll(kv::dataFolderPath()));
            auto details = kv::Boxes::getViewDetailsData();
            QVERIFY(details);
            kv::Box* box = details.value().box();
            path = box->dataFilePath();
            qint64 second = 0;
            for (int n = 0; n < 3; ++n) {
                // The write offset before the second record is added marks where that record
                // begins in the file.
                if (n == 1) second = box->writeOffset();
                QVERIFY(details.value().add(std::make_shared<kv::ViewDetailsData>()));
            }
            // The store is reset before the file is changed, so that the next open reads the bytes
            // from disk. The path was fetched earlier because the box is not to be used after
            // this.
            kv::BoxStore::instance().reset();
            QByteArray bytes = kvtest::readFile(path);
            // Flipping one bit inside the second record damages it alone: three records were
            // written, two are read back and one repair is reported.
            bytes[second + 6] = char(bytes[second + 6] ^ 0x40);
            kvtest::writeFile(path, bytes);
        }
        QVERIFY(run.open());
        QCOMPARE(kv::Boxes::getViewDetailsData().value().length(), 2);
        const QList<kv::BoxRepair> repairs = kv::BoxStore::instance().repairs();
        QCOMPARE(repairs.size(), 1);
        // Taken before the root starts, since telling the repairs empties the store's list of
        // them.
        const QString copy = QDir::toNativeSeparators(repairs.first().copyPath);
        QVERIFY(QFile::exists(repairs.first().copyPath));

        run.start(1280);
        kv::Navigator* navigator = run.root->navigator();
        // The dialog appears once events are processed, so depth 2 means the landing with the
        // dialog above it.
        QCoreApplication::processEvents();
        QCOMPARE(navigator->depth(), 2);
        QWidget* dialog = navigator->topRoute()->widget();
        QCOMPARE(dialog->objectName(), QStringLiteral("customAlertDialog"));
        auto* message = dialog->findChild<QLabel*>(QStringLiteral("customAlertDialogMessage"));
        QVERIFY(message);
        QCOMPARE(message->text(),
                 QStringLiteral("The local store \"offlineviewdetailsdata\" was damaged and has "
                                "been repaired: 1 record could not be read. A copy of the file as "
                                "it was is kept at ") +
                     copy + u'.');
        QVERIFY(kv::BoxStore::instance().repairs().isEmpty());

        navigator->pop();
        // The second root finds no repairs left, so its depth stays at 1, the landing alone. It is
        // deleted by hand because run.root still names the first root.
        auto* again = new kv::MyApp(&run.window);
        QCoreApplication::processEvents();
        QCOMPARE(again->navigator()->depth(), 1);
        delete again;
    }

    void storeRepairMessageCountsRecords() {
        const QList<kv::BoxRepair> repairs{
            {QStringLiteral("offlineorderlistdatabase"), 3, QStringLiteral("/d/a.kvbox.damaged-1")},
            {QStringLiteral("offlinetablelistdatabase"), 1,
             QStringLiteral("/d/b.kvbox.damaged-2")}};
        const QString text = kv::storeRepairMessage(repairs);
        QVERIFY(text.contains(QStringLiteral("\"offlineorderlistdatabase\" was damaged and has "
                                             "been repaired: 3 records could not be read")));
        QVERIFY(text.contains(QStringLiteral("\"offlinetablelistdatabase\" was damaged and has "
                                             "been repaired: 1 record could not be read")));
        // The message shows paths in the platform's form, so the expected path is converted as
        // well; on Windows its slashes become backslashes.
        QVERIFY(text.contains(QDir::toNativeSeparators(QStringLiteral("/d/b.kvbox.damaged-2"))));
        QVERIFY(kv::storeRepairMessage({}).isEmpty());
    }

    // The language page puts a new root in place of its route; the state objects stay.
    void rootRebuiltInNewLanguage() {
        Run run;
        QVERIFY(run.open());
        // Arabic is written from right to left, so this start also turns the layout direction of
        // the whole application, which the later change to Gujarati must turn back.
        AppPref::setLanguageCode(QStringLiteral("ar"));
        run.start(1280);
        QCOMPARE(run.root->localeCode(), QStringLiteral("ar"));
        QCOMPARE(QApplication::layoutDirection(), Qt::RightToLeft);
        // Kept as references so that the hub's address can be compared after the rebuild; the
        // visible screen set below is a mark to be found again in the provider.
        auto& hub = kv::AppRegistry::get<kv::MenuScreenProvider>();
        auto& general = kv::AppRegistry::get<kv::GeneralProvider>();
        general.setVisibleScreen(QStringLiteral("PrinterSettingPage"));

        AppPref::setLanguageCode(QStringLiteral("gu"));
        // The new root has no parent and builds when shown, so the window must be visible before
        // it is pushed.
        run.window.show();
        auto* again = new kv::MyApp;
        kv::Navigator::of(run.root->home())->pushReplacement(again);
        QVERIFY(again->isBuilt());
        QCOMPARE(again->localeCode(), QStringLiteral("gu"));
        QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
        QVERIFY(qobject_cast<kv::LandingPage*>(again->home()));
        QCOMPARE(&kv::AppRegistry::get<kv::MenuScreenProvider>(), &hub);
        QCOMPARE(kv::AppRegistry::get<kv::GeneralProvider>().visibleScreen(),
                 QStringLiteral("PrinterSettingPage"));
        QCOMPARE(run.registry->createdNames().count(QStringLiteral("MenuScreenProvider")), 1);
        // The outer root no longer owns a landing, so a width change leaves the new root alone.
        QVERIFY(!run.root->home());
    }
};

QTEST_MAIN(AppRootTest)
#include "app_root_test.moc"
