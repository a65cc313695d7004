// The "Additional Information" page on screen: its texts, the three entries and what they open,
// and the two ways the flow ends (an owner goes back; otherwise the service choice is left alone
// on the stack); snapshots at both widths in English and Arabic.
#include "choice_screens_fixture.h"

#include "catalogue/screens/add_more_info_page.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/shared_pages.h"
#include "support/requests_answered.h"

#include <QAccessible>
#include <QPushButton>
#include <QToolButton>

using choicescreens::ChoiceScreens;
using choicescreens::t;
using kv::AddMoreInfoPage;

class AddMoreInfoPageTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ChoiceScreens> run;

    void start(bool owner, QSize size = kvtest::desktopWindow,
               Qt::LayoutDirection direction = Qt::LeftToRight) {
        run = std::make_unique<ChoiceScreens>();
        QVERIFY(run->seed());
        kv::AppPref::setIsAdminLogin(owner);
        run->show(size, direction);
        run->navigator()->push(new AddMoreInfoPage(t(" Paneer Tikka ")));
        run->settle();
    }

private slots:
    void cleanup() {
        if (run) QVERIFY(kvtest::noRequestInFlight());
        run.reset();
        kv::SharedPages::reset();
    }

    // The name shows as typed, spaces and all; the tip tells what the page is for.
    void texts_data() {
        QTest::addColumn<bool>("owner");
        QTest::addColumn<QString>("button");
        QTest::newRow("owner") << true << t("Save & Continue");
        QTest::newRow("set-up") << false << t("Next");
    }
    void texts() {
        QFETCH(bool, owner);
        QFETCH(QString, button);
        start(owner);
        QCOMPARE(run->textOf("addMoreInfoTitle"), t("Additional Information"));
        QCOMPARE(run->textOf("addMoreInfoItemName"), t(" Paneer Tikka "));
        // What the button says, as drawn and as read: its ampersand is text, not a mnemonic.
        auto* bottom = run->shown<QPushButton>("addMoreInfoBottom");
        QCOMPARE(QAccessible::queryAccessibleInterface(bottom)->text(QAccessible::Name), button);
        QCOMPARE(bottom->text(), kv::KitAccessible::literal(button));
        QVERIFY(
            run->shown<QToolButton>("addMoreInfoTip")
                ->toolTip()
                .startsWith(t("Here you can add different variants, choices & add-ons/toppings")));
        QCOMPARE(run->textOf("addMoreInfoVariantCaption"), t("Add Variant"));
        QCOMPARE(run->textOf("addMoreInfoChoicesCaption"), t("Add Choices"));
        QCOMPARE(run->textOf("addMoreInfoExtrasCaption"), t("Add Extras"));
    }

    void ownerGoesBack() {
        start(true);
        run->tap("addMoreInfoBottom");
        QCOMPARE(run->routeNames(), QStringList{t("testPage")});
        QVERIFY(run->backend.requests().isEmpty());
    }

    // Otherwise the service choice is the only page left; without it installed the page stays.
    void setUpGoesOnToTheServiceChoice() {
        start(false);
        run->tap("addMoreInfoBottom");
        QCOMPARE(run->routeNames(), (QStringList{t("testPage"), t("AddMoreInfoPage")}));
        kv::SharedPages::set(kv::SharedPages::Page::SelectServices, [](bool) {
            auto* page = new QWidget;
            page->setObjectName(QStringLiteral("SelectServicesPage"));
            return page;
        });
        run->tap("addMoreInfoBottom");
        QCOMPARE(run->routeNames(), QStringList{t("SelectServicesPage")});
        QVERIFY(!run->navigator()->canPop());
        QVERIFY(run->backend.requests().isEmpty());
    }

    // "Add Choices" and "Add Extras" open at once, sending nothing from here; "Add Variant"
    // fetches the variants first and opens nothing when they cannot be fetched.
    void entries() {
        start(true);
        run->tap("addMoreInfoChoices");
        QCOMPARE(run->routeNames(),
                 (QStringList{t("testPage"), t("AddMoreInfoPage"), t("AddChoices")}));
        QVERIFY(kvtest::noRequestInFlight());
        run->navigator()->pop();
        run->tap("addMoreInfoExtras");
        QCOMPARE(run->routeNames().last(), t("AddExtras"));
        QVERIFY(kvtest::noRequestInFlight());
        run->navigator()->pop();
        run->settle();
        run->backend.clearRequests();

        run->catalogue->script(t("GetVariantList"), kvtest::Answer::withStatus(500, "{}"));
        run->press("addMoreInfoVariant");
        QCOMPARE(run->routeNames().last(), t("AddMoreInfoPage"));
        QCOMPARE(run->endpoints(), QStringList{t("GetVariantList")});
        run->backend.clearRequests();
        run->press("addMoreInfoVariant");
        QCOMPARE(run->routeNames().last(), t("AddVariant"));
        QCOMPARE(run->endpoints().first(), t("GetVariantList"));
    }

    void snapshots_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("direction");
        QTest::newRow("desktop-ltr") << kvtest::desktopWindow << int(Qt::LeftToRight);
        QTest::newRow("desktop-rtl") << kvtest::desktopWindow << int(Qt::RightToLeft);
        QTest::newRow("phone-ltr") << kvtest::phoneWindow << int(Qt::LeftToRight);
        QTest::newRow("phone-rtl") << kvtest::phoneWindow << int(Qt::RightToLeft);
    }
    void snapshots() {
        QFETCH(QSize, size);
        QFETCH(int, direction);
        start(true, size, Qt::LayoutDirection(direction));
        const auto saved = kvtest::saveSnapshot(run->window(), t("add_more_info_page-") +
                                                                   t(QTest::currentDataTag()));
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
    }
};

QTEST_MAIN(AddMoreInfoPageTest)
#include "add_more_info_page_test.moc"
