// The phone owner home: its tiles from the first frame with no request, where each tile leads
// (the staff and tax pages through the page table, in their phone layout), the exit question of
// the back gesture, and its look in English and Arabic.
#include "manage_menu_m_fixture.h"

#include "catalogue/screens/admin_panel_m.h"

#include <QLabel>

using mmtest::PhoneRun;
using mmtest::t;

class AdminPanelMTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { kv::AppLocalizations::setCurrentLocale(u"en"); }

    // The first frame already shows the four tiles; nothing is asked of the back end.
    void firstFrame() {
        PhoneRun run;
        auto* home = run.openPhone<kv::AdminPanelM>();
        QCOMPARE(run.shown<QLabel>("adminPanelMTitle")->text(), t("Demo Cafe - Admin"));
        QCOMPARE(run.shown<QLabel>("adminPanelMHeading")->text(), t("DashBoard"));
        QCOMPARE(run.shown<QLabel>("adminPanelMAdmin")->text(), t("Admin"));
        QStringList captions;
        for (QAbstractButton* tile : home->tiles()) {
            QVERIFY(tile->isVisible());
            captions << tile->text();
            // Two to a row: the width over 2.3, a sixth of the height.
            QCOMPARE(tile->size(), QSize(int(home->width() / 2.3), home->height() / 6));
            QVERIFY(run.window()->rect().contains(
                QRect(tile->mapTo(run.window(), QPoint()), tile->size())));
        }
        QCOMPARE(captions,
                 (QStringList{t("Manage Menu"), t("Manage Staff"), t("Tax Setting"), t("Logout")}));
        run.answered();
        QVERIFY(run.sent().isEmpty());

        // A new shop name shows the next time the page is drawn.
        kv::AppPref::setShopName(t("Sea Breeze"));
        home->hide();
        home->show();
        QCOMPARE(run.shown<QLabel>("adminPanelMTitle")->text(), t("Sea Breeze - Admin"));
    }

    // Each tile opens its page over the home, which stays beneath; the staff and tax pages come
    // from the page table in their phone layout.
    void tiles_data() {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QStringList>("made");
        QTest::newRow("Manage Menu") << t("manageMenuTile") << t("ManageMenuM") << QStringList();
        QTest::newRow("Manage Staff")
            << t("manageStaffTile") << t("ManageStaffM") << QStringList{t("ManageStaff phone")};
        QTest::newRow("Tax Setting")
            << t("taxSettingTile") << t("TaxHomePageM") << QStringList{t("TaxHomePage phone")};
        QTest::newRow("Logout") << t("logoutTile") << t("logOutAlertDialog") << QStringList();
    }
    void tiles() {
        QFETCH(QString, tile);
        QFETCH(QString, opened);
        QFETCH(QStringList, made);
        PhoneRun run;
        run.openPhone<kv::AdminPanelM>();
        run.click(run.shown(tile));
        QCOMPARE(run.routes(), (QStringList{t("AdminPanelM"), opened}));
        QCOMPARE(run.made, made);
        run.answered();
        // Coming back shows the home unchanged.
        run.navigator()->pop();
        run.settle();
        QCOMPARE(run.routes(), QStringList{t("AdminPanelM")});
        QVERIFY(run.shown("manageMenuTile"));
    }

    // The back gesture always asks; only "Yes" ends the application, with exit code 0.
    void backAsks_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QList<int>>("quits");
        QTest::newRow("No") << t("phoneExitNo") << QList<int>{};
        QTest::newRow("Yes") << t("phoneExitYes") << QList<int>{0};
        QTest::newRow("back again") << QString() << QList<int>{};
    }
    void backAsks() {
        QFETCH(QString, answer);
        QFETCH(QList<int>, quits);
        PhoneRun run;
        run.openPhone<kv::AdminPanelM>();
        QTest::keyClick(run.window(), Qt::Key_Escape);
        run.settle();
        QCOMPARE(run.routes(), (QStringList{t("AdminPanelM"), t("phoneExitDialog")}));
        if (answer.isEmpty())
            QTest::keyClick(run.window(), Qt::Key_Escape);
        else
            run.click(run.shown(answer));
        run.settle();
        QCOMPARE(run.quitCodes, quits);
        if (!quits.isEmpty()) return;
        QCOMPARE(run.routes(), QStringList{t("AdminPanelM")});
    }

    // The labels follow the language; the exit question stays in English.
    void arabic() {
        PhoneRun run;
        run.openPhone<kv::AdminPanelM>(Qt::RightToLeft);
        const kv::AppLocalizations* texts = kv::AppLocalizations::of(run.window());
        QCOMPARE(run.shown<QLabel>("adminPanelMHeading")->text(), texts->text(u"DashBoard"));
        QVERIFY(texts->text(u"DashBoard") != t("DashBoard"));
        QCOMPARE(run.shown<QAbstractButton>("taxSettingTile")->text(), texts->text(u"Tax Setting"));
        QCOMPARE(run.shown<QLabel>("adminPanelMTitle")->text(),
                 t("Demo Cafe - ") + texts->text(u"Admin"));
        QTest::keyClick(run.window(), Qt::Key_Escape);
        run.settle();
        QCOMPARE(run.shown<QLabel>("phoneExitTitle")->text(), t("Confirm Exit?"));
        QCOMPARE(run.shown<QAbstractButton>("phoneExitYes")->text(), t("Yes"));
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
        run.openPhone<kv::AdminPanelM>(layout);
        run.snapshot(t("admin_panel_m"), layout);
        QTest::keyClick(run.window(), Qt::Key_Escape);
        run.snapshot(t("admin_panel_m-exit"), layout);
    }
};

QTEST_MAIN(AdminPanelMTest)
#include "admin_panel_m_test.moc"
