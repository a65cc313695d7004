// The device tabs frame in both layouts: the first tab on opening, one tab screen at a time made
// afresh on each showing, and the phone page's way in from "Add Printer" and back.
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "harness/test_folders.h"
#include "printing/printer_provider.h"
#include "printing/screens/printer_connection_m.h"
#include "printing/screens/printer_home_page.h"
#include "printing/screens/printer_home_page_m.h"
#include "printing/screens/printer_tabs_home_page.h"
#include "support/event_turns.h"
#include "support/page_window.h"
#include "support/snapshot/snapshot.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <optional>

using kv::DeviceTabsFrame;

namespace {

using kvtest::t;

struct TabsRun {
    kvtest::TestFolders folders;
    std::optional<kv::AppRegistry> registry;
    kvtest::PageWindow window;
    kv::Navigator* navigator = window.build();

    explicit TabsRun(QSize size) {
        kv::AppPref::resetForTests();
        QVERIFY(kv::AppPref::init());
        registry.emplace();
        registry->add<kv::PrinterProvider>(t("PrinterProvider"));
        auto* first = new QWidget;
        first->setObjectName(t("ordersPage"));
        navigator->push(first);
        window.stage(size);
    }
    ~TabsRun() {
        window.close();
        registry.reset();
        kv::AppPref::resetForTests();
    }
    QWidget* top() const { return navigator->topRoute()->widget(); }
    void settle() { kvtest::settle(3, kvtest::Deletes::AfterEach); }
};

void tapTab(DeviceTabsFrame* tabs, int index) {
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
}

QList<QWidget*> tabScreens(QWidget* within) {
    QList<QWidget*> screens;
    for (QWidget* widget : within->findChildren<QWidget*>())
        if (widget->property(DeviceTabsFrame::screenProperty()).toBool()) screens.append(widget);
    return screens;
}

// A tab screen by its class name; a stand-in without its own class goes by its object name.
QStringList screensShown(QWidget* within) {
    QStringList names;
    for (QWidget* screen : tabScreens(within)) {
        if (!screen->isVisible()) continue;
        const QString name =
            QString::fromLatin1(screen->metaObject()->className()).section(u':', -1);
        names.append(name == u"QWidget" ? screen->objectName() : name);
    }
    return names;
}

} // namespace

class PrinterTabsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    // Each layout opens on "WIFI/LAN"; a tap shows that tab's screen alone; coming back to a tab
    // makes its screen again.
    void tabs_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QStringList>("screens");
        QTest::newRow("desktop") << false
                                 << QStringList{t("AvailableLanDevices"),
                                                t("AvailableBluetoothDevices"),
                                                t("UsbDevicesMPage"), t("PairedBluetoothDevicesM")};
        QTest::newRow("phone") << true
                               << QStringList{t("LanDevicesM"), t("BluetoothDevicesM"),
                                              t("UsbDevicesMPage"), t("PairedBluetoothDevicesM")};
    }
    void tabs() {
        QFETCH(bool, phone);
        QFETCH(QStringList, screens);
        TabsRun run(phone ? kvtest::phoneWindow : kvtest::desktopWindow);
        QWidget* page = phone ? static_cast<QWidget*>(new kv::PrinterConnectionM)
                              : static_cast<QWidget*>(new kv::PrinterHomePage);
        run.navigator->push(page);
        run.settle();
        auto* tabs = page->findChild<DeviceTabsFrame*>();
        QVERIFY(tabs);
        QStringList titles;
        for (int i = 0; i < tabs->tabBar()->count(); ++i)
            titles.append(tabs->tabBar()->tabText(i));
        QCOMPARE(titles,
                 QStringList({t("WIFI/LAN"), t("Bluetooth"), t("USB"), t("Inbuilt Bluetooth")}));
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(screensShown(page), QStringList{screens.at(0)});

        for (int index : {1, 2, 1, 3}) {
            tapTab(tabs, index);
            run.settle();
            QCOMPARE(tabs->currentIndex(), index);
            QCOMPARE(screensShown(page), QStringList{screens.at(index)});
            QCOMPARE(tabScreens(page).size(), 1);
        }
        QCOMPARE(tabs->timesMade(1), 2);
        QCOMPARE(tabs->timesMade(0), 1);
        if (!phone) {
            // The settings beside the tabs redraw without touching them.
            page->findChild<kv::PrinterSettingsColumn*>()->redraw();
            QCOMPARE(tabs->currentIndex(), 3);
        }
    }

    // "Add Printer" puts the tabs in the settings page's place; their back arrow puts a new
    // settings page there, and the next "Add Printer" starts again at "WIFI/LAN".
    void phoneWayInAndBack() {
        TabsRun run(kvtest::phoneWindow);
        run.navigator->push(new kv::PrinterHomePageM);
        run.settle();
        QCOMPARE(run.navigator->depth(), 2);
        auto* add = run.top()->findChild<QPushButton*>(t("addPrinter"));
        QVERIFY(add->isVisible());
        QCOMPARE(add->text(), t("Add Printer"));
        QTest::mouseClick(add, Qt::LeftButton);
        run.settle();
        QCOMPARE(run.navigator->depth(), 2);
        auto* connection = qobject_cast<kv::PrinterConnectionM*>(run.top());
        QVERIFY(connection);
        tapTab(connection->tabs(), 3);
        run.settle();
        QCOMPARE(connection->tabs()->currentIndex(), 3);

        QTest::mouseClick(connection->findChild<QPushButton*>(t("printerSettingBack")),
                          Qt::LeftButton);
        run.settle();
        QCOMPARE(run.navigator->depth(), 2);
        QVERIFY(qobject_cast<kv::PrinterHomePageM*>(run.top()));
        QTest::mouseClick(run.top()->findChild<QPushButton*>(t("addPrinter")), Qt::LeftButton);
        run.settle();
        connection = qobject_cast<kv::PrinterConnectionM*>(run.top());
        QVERIFY(connection);
        QCOMPARE(connection->tabs()->currentIndex(), 0);
        QCOMPARE(screensShown(connection), QStringList{t("LanDevicesM")});

        // The settings page's own back arrow returns to the page it was opened from.
        QTest::mouseClick(connection->findChild<QPushButton*>(t("printerSettingBack")),
                          Qt::LeftButton);
        run.settle();
        QTest::mouseClick(run.top()->findChild<QPushButton*>(t("printerSettingBack")),
                          Qt::LeftButton);
        run.settle();
        QCOMPARE(run.navigator->depth(), 1);
        QCOMPARE(run.top()->objectName(), t("ordersPage"));
    }
};

QTEST_MAIN(PrinterTabsTest)
#include "printer_tabs_test.moc"
