// The phone owner home in the application as main starts it: the owner signs in at phone width
// and its tiles open the phone catalogue and, through the application's page table, the phone
// staff and tax pages; the catalogue's drawer leads home again.
#include "app_machine.h"

#include "catalogue/screens/manage_menu_m.h"
#include "foundation/my_http_overrides.h"
#include "foundation/screens/kit_fonts.h"

using e2etest::t;

class AdminPanelME2eTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    void ownerHomeOnThePhone() {
        e2etest::Machine owner;
        QVERIFY(owner.start(kvtest::phoneWindow));
        owner.signInAsDemoOwner(t("AdminPanelM"), t("DashBoardPageM"), t("LoginScreenM"));
        if (QTest::currentTestFailed()) return;
        kv::Navigator* navigator = owner.root->navigator();
        const int home = navigator->depth();

        // The staff and tax tiles open the phone pages over the home.
        for (const auto& [tile, page] : {std::pair{"manageStaffTile", "ManageStaffM"},
                                         std::pair{"taxSettingTile", "TaxHomePageM"}}) {
            owner.click(tile);
            QTRY_COMPARE(owner.topName(), t(page));
            QCOMPARE(navigator->depth(), home + 1);
            navigator->pop();
            QTRY_COMPARE(owner.topName(), t("AdminPanelM"));
        }

        // The catalogue loads the categories as it starts; its drawer's "Home" puts a new home
        // in its place, over the one it was opened from.
        owner.backend.clearRequests();
        owner.click("manageMenuTile");
        QTRY_COMPARE(owner.topName(), t("ManageMenuM"));
        QTRY_VERIFY(!e2etest::catalogueRequests(owner.backend).isEmpty());
        QCOMPARE(e2etest::catalogueRequests(owner.backend).first(), t("GET GetCategoryShopWise"));
        owner.click("drawerButton");
        owner.click("drawerHome");
        QTRY_COMPARE(owner.topName(), t("AdminPanelM"));
        QCOMPARE(navigator->depth(), home + 1);
        QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
    }
};

QTEST_MAIN(AdminPanelME2eTest)
#include "admin_panel_m_e2e_test.moc"
