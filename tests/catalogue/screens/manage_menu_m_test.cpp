// The phone catalogue frame: its start, the page and floating button of each tab, the drawer's
// entries, the account-deletion sheet, the reload after a choice group, and its look on a tab,
// with the drawer and with the sheet, in English and Arabic.
#include "manage_menu_m_fixture.h"

#include "catalogue/screens/manage_menu_m.h"
#include "foundation/screens/cashier_drawer.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>

using mmtest::PhoneRun;
using mmtest::t;

class ManageMenuMTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { kv::AppLocalizations::setCurrentLocale(u"en"); }

    // The categories are asked for first, before the All tab's own listing; the frame opens on
    // the All tab with the desktop's all-products list.
    void start() {
        PhoneRun run;
        auto* frame = run.openPhone<kv::ManageMenuM>();
        QCOMPARE(frame->currentTab(), 0);
        QCOMPARE(QString::fromLatin1(frame->tabPage()->metaObject()->className()),
                 t("kv::AllProducts"));
        run.answered();
        QCOMPARE(run.sent().value(0), t("GET GetCategoryShopWise"));
        QCOMPARE(run.helper().categoryCount(), 3);
        QStringList labels;
        for (int i = 0; i < kv::ManageMenuM::tabCount; ++i)
            labels << frame->tab(i)->text();
        QCOMPARE(labels, (QStringList{t("All"), t("Items"), t("Categories"), t("Variant"),
                                      t("Choices"), t("Extras")}));
        // 3.7 tabs fill the width.
        QCOMPARE(frame->tab(0)->width(), int(frame->width() / 3.7));
    }

    // Each tab shows its own page, made afresh whenever the tab is chosen, and the floating
    // button of that tab, whose tap opens its sheet.
    void tabs_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("button"); // "" for none
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("sheetTitle");
        QTest::newRow("All") << 0 << t("kv::AllProducts") << t("Add Item") << t("phoneAddItemSheet")
                             << t("Add Item");
        QTest::newRow("Items") << 1 << t("kv::AllItemsM") << t("Add Item") << t("phoneAddItemSheet")
                               << t("Add Item");
        QTest::newRow("Categories")
            << 2 << t("kv::AllCategoriesM") << QString() << QString() << QString();
        QTest::newRow("Variant") << 3 << t("kv::AllVariantM") << t("Add Variant")
                                 << t("phoneAddSheet") << t("Add Variant");
        QTest::newRow("Choices") << 4 << t("kv::AllChoicesM") << t("Add Choices")
                                 << t("phoneAddChoicesSheet") << t("Add Choices");
        QTest::newRow("Extras") << 5 << t("kv::AllExtrasM") << t("Add Extra") << t("phoneAddSheet")
                                << t("Add Extra Category");
    }
    void tabs() {
        QFETCH(int, tab);
        QFETCH(QString, page);
        QFETCH(QString, button);
        QFETCH(QString, sheet);
        QFETCH(QString, sheetTitle);
        PhoneRun run;
        auto* frame = run.openPhone<kv::ManageMenuM>();
        // Away to the Categories tab (no button) and over to this one by a tap.
        run.click(frame->tab(2));
        QVERIFY(!frame->addButton()->isVisible());
        run.click(frame->tab(tab));
        QCOMPARE(frame->currentTab(), tab);
        QCOMPARE(QString::fromLatin1(frame->tabPage()->metaObject()->className()), page);
        QVERIFY(frame->tab(tab)->isChecked());
        const QPointer<QWidget> first = frame->tabPage();
        QCOMPARE(frame->addButton()->isVisible(), !button.isEmpty());
        run.answered();
        if (!button.isEmpty()) {
            QCOMPARE(frame->addButton()->text(), button);
            // Low in the middle of the page, whole inside it.
            const QRect place = frame->addButton()->geometry();
            QVERIFY(frame->rect().contains(place));
            QVERIFY(std::abs(place.center().x() - frame->width() / 2) <= 1);
            QVERIFY(place.bottom() > frame->height() * 4 / 5);
            run.click(frame->addButton());
            QCOMPARE(run.routes(), (QStringList{t("ManageMenuM"), sheet}));
            QStringList titles;
            for (QLabel* label : run.top()->findChildren<QLabel*>())
                if (label->isVisible()) titles << label->text();
            QVERIFY2(titles.contains(sheetTitle), qPrintable(titles.join(u'|')));
            run.navigator()->pop();
            run.settle();
        }
        // Away and back: a new page, which loads its own list again.
        run.click(frame->tab(tab == 0 ? 1 : 0));
        run.click(frame->tab(tab));
        run.answered();
        QVERIFY(!first);
        QCOMPARE(QString::fromLatin1(frame->tabPage()->metaObject()->className()), page);
        // The tab already shown is kept as it is.
        const QPointer<QWidget> shown = frame->tabPage();
        run.click(frame->tab(tab));
        QCOMPARE(frame->tabPage(), shown.data());
    }

    // A sideways swipe over the page turns the tab as a tap on its tab would; a short or a
    // mostly upright drag, or a swipe past the first tab, leaves it. In Arabic the tabs run from
    // the right, so the same swipe goes the other way.
    void swipe_data() {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<int>("from");
        QTest::addColumn<QPoint>("travel");
        QTest::addColumn<int>("shown");
        QTest::newRow("left: next") << false << 0 << QPoint(-120, 10) << 1;
        QTest::newRow("right: previous") << false << 3 << QPoint(120, -10) << 2;
        QTest::newRow("right on the first") << false << 0 << QPoint(120, 0) << 0;
        QTest::newRow("left on the last") << false << 5 << QPoint(-120, 0) << 5;
        QTest::newRow("too short") << false << 1 << QPoint(-40, 0) << 1;
        QTest::newRow("upright") << false << 1 << QPoint(-70, 60) << 1;
        QTest::newRow("Arabic, right: next") << true << 0 << QPoint(120, 0) << 1;
    }
    void swipe() {
        QFETCH(bool, arabic);
        QFETCH(int, from);
        QFETCH(QPoint, travel);
        QFETCH(int, shown);
        PhoneRun run;
        auto* frame = arabic ? run.openPhone<kv::ManageMenuM>(Qt::RightToLeft)
                             : run.openPhone<kv::ManageMenuM>();
        frame->setCurrentTab(from);
        run.answered();
        QWidget* page = frame->tabPage();
        const QPoint start(page->width() / 2, page->height() / 3);
        QTest::mousePress(page, Qt::LeftButton, {}, start);
        QTest::mouseMove(page, start + travel / 2);
        QTest::mouseRelease(page, Qt::LeftButton, {}, start + travel);
        run.answered();
        QCOMPARE(frame->currentTab(), shown);
        QVERIFY(frame->tab(shown)->isChecked());
    }

    // The strip holds 3.7 tabs: the chosen one comes to the middle so both its neighbours can be
    // tapped, and a drag along the strip moves it without choosing the tab under the finger.
    void tabStrip_data() {
        QTest::addColumn<bool>("arabic");
        QTest::newRow("ltr") << false;
        QTest::newRow("rtl") << true;
    }
    void tabStrip() {
        QFETCH(bool, arabic);
        PhoneRun run;
        auto* frame = run.openPhone<kv::ManageMenuM>(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        run.answered();
        QWidget* viewport = frame->findChild<QScrollArea*>(t("manageMenuMTabStrip"))->viewport();
        // How much of a tab the strip shows, in pixels.
        const auto inSight = [viewport](QWidget* tab) {
            const QRect place(tab->mapTo(viewport, QPoint(0, 0)), tab->size());
            return place.intersected(viewport->rect()).width();
        };
        QCOMPARE(inSight(frame->tab(4)), 0);
        run.click(frame->tab(3));
        run.answered();
        for (int neighbour : {2, 4})
            QVERIFY2(inSight(frame->tab(neighbour)) > frame->tab(neighbour)->width() / 3,
                     qPrintable(QString::number(neighbour)));
        run.click(frame->tab(4));
        run.answered();
        QCOMPARE(inSight(frame->tab(5)), frame->tab(5)->width());

        // Back towards the start by a drag that begins on "Extras".
        QAbstractButton* grabbed = frame->tab(5);
        const QPoint from = grabbed->rect().center();
        const int towardsStart = arabic ? -1 : 1;
        QTest::mousePress(grabbed, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 6; ++step)
            QTest::mouseMove(grabbed, from + QPoint(towardsStart * step * 50, 0));
        QTest::mouseRelease(grabbed, Qt::LeftButton, {}, from + QPoint(towardsStart * 300, 0));
        run.answered();
        QCOMPARE(frame->currentTab(), 4);
        QCOMPARE(inSight(frame->tab(0)), frame->tab(0)->width());
        QVERIFY(!frame->tab(5)->isDown());
        // A plain tap still chooses.
        run.click(frame->tab(1));
        QCOMPARE(frame->currentTab(), 1);
    }

    // Every entry but "Inventory" closes the drawer before it acts; "Home", "Inventory" and
    // "Need Help" put their page in the frame's place, the others open theirs over it.
    void drawer_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<QStringList>("made");
        QTest::addColumn<bool>("closedFirst");
        const QString base = t("basePage");
        QTest::newRow("Home") << t("drawerHome") << QStringList{base, t("AdminPanelM")}
                              << QStringList() << true;
        QTest::newRow("Reports") << t("drawerReports")
                                 << QStringList{base, t("ManageMenuM"), t("ReportsPageM")}
                                 << QStringList{t("ReportsPage phone")} << true;
        QTest::newRow("Inventory")
            << t("drawerInventory") << QStringList{base, t("InventoryHomePageM")}
            << QStringList{t("InventoryHomePage phone")} << false;
        QTest::newRow("Sync") << t("drawerSync") << QStringList{base, t("ManageMenuM")}
                              << QStringList() << true;
        QTest::newRow("Need Help")
            << t("drawerNeedHelp") << QStringList{base, t("SupportPage")} << QStringList() << true;
        QTest::newRow("Delete Account")
            << t("drawerDeleteAccount")
            << QStringList{base, t("ManageMenuM"), t("manageMenuMDeleteSheet")} << QStringList()
            << true;
        QTest::newRow("Logout") << t("drawerLogout")
                                << QStringList{base, t("ManageMenuM"), t("logOutAlertDialog")}
                                << QStringList() << true;
    }
    void drawer() {
        QFETCH(QString, entry);
        QFETCH(QStringList, routes);
        QFETCH(QStringList, made);
        QFETCH(bool, closedFirst);
        PhoneRun run;
        auto* base = new QWidget;
        base->setObjectName(t("basePage"));
        run.open(base, kvtest::phoneWindow);
        auto* frame = new kv::ManageMenuM;
        run.navigator()->push(frame);
        run.answered();
        run.backend.clearRequests();
        run.click("drawerButton");
        kv::CashierDrawer* drawer = frame->drawer();
        QVERIFY(drawer->isOpen());
        // What happened first: the drawer closing or the route stack changing.
        QStringList order;
        QObject::connect(drawer, &kv::CashierDrawer::openChanged, drawer, [&order](bool open) {
            if (!open) order << t("closed");
        });
        QObject::connect(run.navigator(), &kv::Navigator::routesChanged, run.navigator(),
                         [&order] { order << t("routes"); });
        QTest::mouseClick(run.shown(entry), Qt::LeftButton);
        run.settle();
        QCOMPARE(run.routes(), routes);
        QCOMPARE(run.made, made);
        if (entry == u"drawerSync") {
            QCOMPARE(order, QStringList{t("closed")});
        } else {
            QVERIFY(!order.isEmpty());
            QCOMPARE(order.first(), closedFirst ? t("closed") : t("routes"));
        }
        run.answered();
        if (entry == u"drawerSync") QVERIFY(run.sent().isEmpty());
    }

    // The sheet is nine tenths of the width high; its close icon and "Cancel" close it; "Yes,
    // Delete" opens the deletion page over it, and the sheet is there again on the way back.
    void deleteAccountSheet() {
        PhoneRun run;
        auto* frame = run.openPhone<kv::ManageMenuM>();
        for (const char* closer : {"manageMenuMDeleteClose", "manageMenuMDeleteCancel"}) {
            frame->showDeleteAccountBottomSheet();
            run.settle();
            QCOMPARE(run.shown("manageMenuMDeleteSheet")->height(), frame->width() * 9 / 10);
            QCOMPARE(run.shown<QLabel>("manageMenuMDeleteTitle")->text(), t("Confirm Deletion?"));
            run.click(closer);
            QCOMPARE(run.routes(), QStringList{t("ManageMenuM")});
        }
        frame->showDeleteAccountBottomSheet();
        run.settle();
        run.click("manageMenuMDeleteYes");
        QCOMPARE(run.routes(),
                 (QStringList{t("ManageMenuM"), t("manageMenuMDeleteSheet"), t("DeleteAccountM")}));
        QCOMPARE(run.made, QStringList{t("DeleteAccount phone")});
        run.navigator()->pop();
        run.settle();
        QVERIFY(run.shown("manageMenuMDeleteSheet"));
        run.answered();
    }

    // The frame's reload of the choice groups.
    void fetchData() {
        PhoneRun run;
        auto* frame = run.openPhone<kv::ManageMenuM>();
        run.answered();
        run.backend.clearRequests();
        auto loading = frame->fetchData();
        QTRY_VERIFY(loading.isReady());
        QCOMPARE(run.sent(), QStringList{t("GET GetChoicesWithOption")});
        QVERIFY(run.helper().choiceGroupCount() > 0);
    }

    // Labels follow the language; the account-deletion sheet stays in English.
    void arabic() {
        PhoneRun run;
        auto* frame = run.openPhone<kv::ManageMenuM>(Qt::RightToLeft);
        const kv::AppLocalizations* texts = kv::AppLocalizations::of(frame);
        QCOMPARE(frame->tab(3)->text(), texts->text(u"Variant"));
        QVERIFY(texts->text(u"Variant") != t("Variant"));
        QCOMPARE(frame->addButton()->text(), texts->text(u"Add Item"));
        QCOMPARE(run.shown<QAbstractButton>("drawerInventory")
                     ? run.shown<QAbstractButton>("drawerInventory")->text()
                     : frame->findChild<QAbstractButton*>(t("drawerInventory"))->text(),
                 texts->text(u"Inventory"));
        frame->showDeleteAccountBottomSheet();
        run.settle();
        QCOMPARE(run.buttonText("manageMenuMDeleteYes"), t("Yes, Delete"));
        run.answered();
    }

    void snapshots_data() {
        QTest::addColumn<int>("direction");
        QTest::newRow("ltr") << int(Qt::LeftToRight);
        QTest::newRow("rtl") << int(Qt::RightToLeft);
    }
    void snapshots() {
        QFETCH(int, direction);
        const auto layout = Qt::LayoutDirection(direction);
        PhoneRun run;
        auto* frame = run.openPhone<kv::ManageMenuM>(layout);
        run.answered();
        run.snapshot(t("manage_menu_m-all"), layout);
        run.click(frame->tab(3));
        run.answered();
        run.snapshot(t("manage_menu_m-variant"), layout);
        frame->showDeleteAccountBottomSheet();
        run.settle();
        run.snapshot(t("manage_menu_m-delete_account"), layout);
        run.navigator()->pop();
        run.settle();
        run.click("drawerButton");
        run.snapshot(t("manage_menu_m-drawer"), layout);
        run.answered();
    }
};

QTEST_MAIN(ManageMenuMTest)
#include "manage_menu_m_test.moc"
