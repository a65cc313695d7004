// The owner's tax road on the real window as main starts it, against the demo shop: "Tax Setting"
// on the dashboard, the shop's registration, the tax list, a new tax added through the editor and
// applied to one item size, and the list read again showing it applied.
#include "app_machine.h"

#include "foundation/screens/custom_check_box.h"
#include "foundation/screens/kit_fonts.h"
#include "local_backend/tax_endpoints.h"

#include <QCoreApplication>
#include <QLabel>

using e2etest::Machine;
using e2etest::t;

namespace {

QString labelText(const Machine& machine, const char* name) {
    auto* label = machine.shown<QLabel>(name);
    return label ? label->text() : QString();
}

QByteArray numbered(const char* name, int row) {
    return QByteArray(name) + QByteArray::number(row);
}

void typeInto(const Machine& machine, const char* field, const QString& text) {
    QTRY_VERIFY2(machine.shown<QLineEdit>(field), field);
    auto* edit = machine.shown<QLineEdit>(field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

} // namespace

class TaxSettingsE2eTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        KitFonts::install();
        QCoreApplication::setApplicationVersion(kv::buildVersion());
    }

    void ownerAddsATaxAndAppliesItToOneItemSize() {
        Machine machine;
        QVERIFY(machine.start(kvtest::desktopWindow));
        machine.signInAsDemoOwner(t("AdminDashboardPage"));
        if (QTest::currentTestFailed()) return;

        // The home, then the registration the demo shop holds.
        machine.tap("taxSettingTile");
        QTRY_COMPARE(machine.topName(), t("TaxHomePage"));
        machine.click("addTaxNameButton");
        QTRY_COMPARE(machine.topName(), t("TaxRegistration"));
        QTRY_COMPARE(labelText(machine, "taxRowRegNo"), t("27AABCU9603R1ZM"));
        machine.settle();
        QVERIFY(!machine.shown("taxRegistrationDialog"));
        QVERIFY(kvtest::saveSnapshot(&machine.window, t("tax_registration_demo_shop")));

        // Back through the owner's home to the tax list: the demo shop's two taxes.
        machine.click("footerHomeButton");
        QTRY_COMPARE(machine.topName(), t("AdminDashboardPage"));
        machine.tap("taxSettingTile");
        QTRY_COMPARE(machine.topName(), t("TaxHomePage"));
        machine.settle();
        machine.click("addMultipleTaxButton");
        QTRY_COMPARE(machine.topName(), t("Tax"));
        QTRY_COMPARE(labelText(machine, "taxName_1"), t("CGST"));
        QCOMPARE(labelText(machine, "taxName_2"), t("VAT"));
        QVERIFY(!machine.shown("taxName_3"));

        // A new tax through the editor (inclusive, as the editor opens).
        machine.click("addTaxesButton");
        typeInto(machine, "taxNameField", t("SGST"));
        typeInto(machine, "taxPercentageField", t("7.5"));
        machine.click("taxSaveButton");
        QTRY_COMPARE(labelText(machine, "taxName_3"), t("SGST"));
        QCOMPARE(labelText(machine, "taxPercentage_3"), t("7.5"));
        QVERIFY(!machine.shown("TaxEditor"));
        QVERIFY(kvtest::saveSnapshot(&machine.window, t("tax_list_demo_shop")));

        // Its apply page: no item size carries it yet.
        machine.click("taxApply_3");
        QTRY_COMPARE(machine.topName(), t("ApplyTax"));
        QTRY_VERIFY(machine.shown("applyTaxRow1") && !machine.shown("applyTaxLoading"));
        int row = 0;
        for (int n = 1; machine.shown(numbered("applyTaxRow", n).constData()); ++n) {
            auto* box = machine.shown<CustomCheckBox>(numbered("applyTaxCheck", n).constData());
            QVERIFY(box);
            QVERIFY(!box->value());
            if (!row && box->isEnabled()) row = n;
        }
        QVERIFY(row > 0);
        const QByteArray check = numbered("applyTaxCheck", row);
        const QByteArray netLabel = numbered("applyTaxNetLabel", row);
        const QByteArray name = numbered("applyTaxName", row);
        const QString itemName = labelText(machine, name.constData());
        QVERIFY(!machine.shown(netLabel.constData()));

        // One size ticked: the tax goes on it, and the list read again shows it carried.
        machine.press(check.constData());
        QTRY_VERIFY(!machine.shown("applyTaxLoading") &&
                    machine.shown<CustomCheckBox>(check.constData()));
        machine.settle();
        const auto adds =
            machine.backend.requestsTo(kvtest::TaxService::pathOf(t("AddTaxWithTaxID")));
        QCOMPARE(adds.size(), 1);
        QCOMPARE(adds.last().queryValue(t("tax_id")), t("3"));
        QCOMPARE(labelText(machine, name.constData()), itemName);
        QTRY_VERIFY(machine.shown<CustomCheckBox>(check.constData())->value());
        QCOMPARE(labelText(machine, netLabel.constData()), t("Net Amount on Item:"));
        QVERIFY(kvtest::saveSnapshot(&machine.window, t("apply_tax_demo_shop")));

        // The tax list took the home's place and the apply page the list's: with no page below,
        // the back arrow brings a new tax list.
        machine.click("applyTaxBack");
        QTRY_COMPARE(machine.topName(), t("Tax"));
        QTRY_COMPARE(labelText(machine, "taxName_3"), t("SGST"));
    }
};

QTEST_MAIN(TaxSettingsE2eTest)
#include "tax_settings_e2e_test.moc"
