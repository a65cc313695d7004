/*
 * Drives the kit's small controls and checks what a caller can observe: the phone width rule, the
 * shared size values, form validation, toggles, a button and the not-found text. The widget tests
 * build their own widgets, stage them where real input is needed, send clicks or keys, and then
 * read the public getters. A test with a _data twin runs once per row the twin adds, and QFETCH
 * reads the columns by name. The size values are static, so they outlive the test that sets them.
 */
#include "foundation/screens/custom_check_box.h"
#include "foundation/screens/custom_elevated_button.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/custom_square_check_box.h"
#include "foundation/screens/custom_switch.h"
#include "foundation/screens/not_found.h"
#include "foundation/screens/responsive.h"
#include "foundation/size_config.h"
#include "support/event_turns.h"
#include "support/snapshot/snapshot.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

using kvtest::t;

} // namespace

class KitControlsTest : public QObject {
    Q_OBJECT
private slots:
    // The limit itself is not a phone: 599.9 gives true and 600 gives false. Comparing NaN with
    // "less than 600" is false, which puts it on the wide side; turning the rule round to "not at
    // least 600" would flip that row.
    void layoutRule_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("phone");
        QTest::newRow("exactly 600") << 600.0 << false;
        QTest::newRow("599.9") << 599.9 << true;
        QTest::newRow("desktop") << 1280.0 << false;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false;
    }
    void layoutRule() {
        QFETCH(double, width);
        QFETCH(bool, phone);
        QCOMPARE(Responsive::isMobileWidth(width), phone);
    }

    // Both expected block sizes are 4% of the width: 400 * 0.04 = 16 and 1280 * 0.04 = 51.2. The
    // second init gets a bare size with no window and must replace what the first one left.
    void sizeConfigFollowsTheLastInit() {
        QWidget window;
        kvtest::stage(&window, kvtest::phoneWindow, Qt::LeftToRight);
        SizeConfig::init(Responsive::screenSize(&window));
        QCOMPARE(*SizeConfig::screenWidth, 400.0);
        QCOMPARE(*SizeConfig::screenHeight, 800.0);
        QCOMPARE(*SizeConfig::blockSize, 16.0);
        SizeConfig::init(QSizeF(1280, 800));
        QCOMPARE(*SizeConfig::blockSize, 51.2);
    }

    // The form shows every field's error under it and fails while any fails; typed through the
    // keyboard as a cashier would.
    void formShowsEachError() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // Declared after the window, so it is destroyed first, while the fields the window owns
        // still exist.
        KitForm form;
        auto* name = new CustomFormField(t("itemName"), t("Item Name"), true, QString(), false);
        auto* price = new CustomFormField(t("price"), t("Price"), true, QString(), true);
        auto* tax = new CustomFormField(t("tax"), t("Tax"), false, t("-3"), true);
        for (auto* field : {name, price, tax}) {
            layout->addWidget(field);
            form.addField(field);
        }
        kvtest::stage(&window, kvtest::desktopWindow, Qt::LeftToRight);

        // Three spaces do not count as a name, and 12.505 fails on its third decimal: the single
        // Backspace further down makes it 12.50, which passes.
        QTest::keyClicks(window.findChild<QLineEdit*>(t("itemNameInput")), t("   "));
        QTest::keyClicks(window.findChild<QLineEdit*>(t("priceInput")), t("12.505"));
        QVERIFY(!form.validate());
        QCOMPARE(name->errorText(), t("Enter Valid Name*"));
        QCOMPARE(price->errorText(), t("Enter Valid Number*"));
        QCOMPARE(tax->errorText(), QString()); // disabled number field
        // isVisible is true only when the parents are shown too, so this check depends on the
        // window having been staged.
        QVERIFY(window.findChild<QLabel*>(t("priceError"))->isVisible());

        name->setText(t("Table 7"));
        QTest::keyClick(window.findChild<QLineEdit*>(t("priceInput")), Qt::Key_Backspace);
        QVERIFY(form.validate());
        QCOMPARE(form.value(t("price")), t("12.50"));
        QVERIFY(!window.findChild<QLabel*>(t("priceError"))->isVisible());
        // An unknown field name gives a null string, not just an empty one.
        QVERIFY(form.value(t("missing")).isNull());
    }

    // The controls show what they are given: a click reports the new value and changes nothing
    // until the caller sets it.
    void togglesReportAndWait_data() {
        QTest::addColumn<int>("control");
        QTest::newRow("CustomCheckBox") << 0;
        QTest::newRow("CustomSquareCheckBox") << 1;
        QTest::newRow("CustomSwitch") << 2;
    }
    void togglesReportAndWait() {
        QFETCH(int, control);
        QWidget window;
        QList<bool> reported;
        auto action = [&](bool value) { reported.append(value); };
        // Clicks go through the common button base; value and setValue are wrapped in functions
        // because each branch builds a different class.
        QAbstractButton* button = nullptr;
        std::function<bool()> value;
        std::function<void(bool)> setValue;
        if (control == 0) {
            auto* box = new CustomCheckBox(false, action, 0.9, &window);
            // Compared before staging, so the size has to come from the constructor and not from a
            // layout.
            QCOMPARE(box->size(), QSize(24, 24));
            button = box;
            value = [box] { return box->value(); };
            setValue = [box](bool v) { box->setValue(v); };
        } else if (control == 1) {
            auto* box = new CustomSquareCheckBox(false, action, &window);
            QCOMPARE(box->size(), QSize(30, 30));
            button = box;
            value = [box] { return box->value(); };
            setValue = [box](bool v) { box->setValue(v); };
        } else {
            auto* toggle = new CustomSwitch(false, action, 0.7, &window);
            QCOMPARE(toggle->size(), QSize(30, 30));
            button = toggle;
            value = [toggle] { return toggle->value(); };
            setValue = [toggle](bool v) { toggle->setValue(v); };
        }
        QVERIFY(!button->objectName().isEmpty());
        kvtest::stage(&window, QSize(200, 100), Qt::LeftToRight);
        QTest::mouseClick(button, Qt::LeftButton);
        // The control holds false, so the click reports true yet value() stays false. After
        // setValue(true) the next click reports false. The list then has exactly two entries,
        // which also proves that setValue itself reports nothing.
        QCOMPARE(reported, QList<bool>{true});
        QVERIFY(!value());
        setValue(true);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(reported, (QList<bool>{true, false}));
        QVERIFY(value());
    }

    void buttonRunsItsAction() {
        int taps = 0;
        CustomElevatedButton button(t("Save"), [&] { ++taps; });
        kvtest::stage(&button, QSize(160, 48), Qt::LeftToRight);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(taps, 1);
    }

    void notFoundText_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("Extras") << t("Extras") << t("NO EXTRAS FOUND");
        QTest::newRow("Item") << t("Item") << t("NO ITEM FOUND");
        QTest::newRow("Device") << t("Device") << t("NO DEVICE FOUND");
    }
    void notFoundText() {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        // Never shown: the text must be complete after construction, with the kind in capitals
        // between NO and FOUND.
        NotFound page(kind);
        QCOMPARE(page.text(), text);
        QCOMPARE(page.findChild<QLabel*>(t("notFoundText"))->text(), text);
    }
};

// Supplies main with the QApplication that widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(KitControlsTest)
#include "kit_controls_test.moc"
