// The tax home and the tax registration pages, desktop and phone, against the local back end's
// tax service.
#include "tax_screens_fixture.h"

#include "foundation/screens/cashier_drawer.h"
#include "tax/screens/tax_home_page.h"
#include "tax/screens/tax_home_page_m.h"
#include "tax/screens/tax_registration.h"
#include "tax/screens/tax_registration_m.h"

#include <QPushButton>

using namespace taxtest;

namespace {

// A column type as well as a switch: the data slots add it with addColumn<Layout>, and QFETCH has
// to name this same type for the fetch to succeed.
enum class Layout { Desktop, Phone };

// The snapshots are named by this size, so it has to give the constants that openHome and
// openRegistration open the pages at.
QSize sizeOf(Layout layout) {
    return layout == Layout::Phone ? phoneSize : desktopSize;
}

// Returns the view type both layouts share, so a test can read registrationList() without knowing
// which page it got. It does not wait for the back end: a test that needs the first read finished
// calls run.answered() itself. A null below means no page lies under the registration, which
// decides where closing the form leads.
kv::TaxRegistrationView* openRegistration(TaxRun& run, Layout layout,
                                          Qt::LayoutDirection direction = Qt::LeftToRight,
                                          QWidget* below = nullptr) {
    if (layout == Layout::Phone) return run.open<kv::TaxRegistrationM>(phoneSize, direction, below);
    return run.open<kv::TaxRegistration>(desktopSize, direction, below);
}

// Returns without waiting for the registration read, which lets homeButtons look at the loader
// before the answer is in.
kv::TaxHomeView* openHome(TaxRun& run, Layout layout,
                          Qt::LayoutDirection direction = Qt::LeftToRight) {
    if (layout == Layout::Phone) return run.open<kv::TaxHomePageM>(phoneSize, direction);
    return run.open<kv::TaxHomePage>(desktopSize, direction);
}

// The object name of the form's widget. homeButtons expects the same two texts as route names, so
// a rename touches both places.
const char* formName(Layout layout) {
    return layout == Layout::Phone ? "taxRegistrationSheet" : "taxRegistrationDialog";
}

} // namespace

// Each slot builds its own TaxRun, so the service's contents, the request counts and the toasts
// start afresh for each data row. The usual order is to prepare the service, open the page, wait
// with answered(), act, wait again and then compare. Request counts add up over a run, so a test
// that cares about one step takes the count before it and compares the difference.
class TaxHomeTest : public QObject {
    Q_OBJECT
private slots:
    void homeButtons_data();
    void homeButtons();
    void registrationReadsOncePerDrawing_data();
    void registrationReadsOncePerDrawing();
    void formThatOpenedByItselfLeavesThePage_data();
    void formThatOpenedByItselfLeavesThePage();
    void desktopTapOutsideClosesOnlyTheDialog();
    void validation_data();
    void validation();
    void saveOutcomes_data();
    void saveOutcomes();
    void secondSubmitWhileSavingIsIgnored_data();
    void secondSubmitWhileSavingIsIgnored();
    void phoneEditShowsUpdate();
    void failedViewReadKeepsTheList();
    void phoneNavigation_data();
    void phoneNavigation();
    void snapshots_data();
    void snapshots();
};

// The number decides where the tax list button leads. With "29AB" the list opens even when the
// label is empty, while "GST" without a number is refused just like no registration at all. The
// layouts differ in what stays below: the phone keeps its home under the new page, the desktop
// puts the new page in the home's place.
void TaxHomeTest::homeButtons_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("routes");
    QTest::addColumn<QStringList>("toasts");
    const QStringList none;
    // The refusal is expected in the success style, so its prefix is S and not F.
    const QStringList refused{t("S:Register Tax Name & Number")};
    for (Layout layout : {Layout::Desktop, Layout::Phone}) {
        const bool phone = layout == Layout::Phone;
        const QString home = phone ? t("TaxHomePageM") : t("TaxHomePage");
        // The layout prefix keeps the row tags apart, as the loop adds the same five names twice.
        const auto tag = [phone](const char* name) {
            return QByteArray(phone ? "phone " : "desktop ") + name;
        };
        // The shop has no registration in this row, so the registration page brings up its form by
        // itself and the form counts as a route of its own. The phone therefore ends with three
        // routes and the desktop with two.
        QTest::newRow(tag("registration opens"))
            << layout << QString() << QString() << t("addTaxNameButton")
            << (phone ? QStringList{home, t("TaxRegistrationM"), t("taxRegistrationSheet")}
                      : QStringList{t("TaxRegistration"), t("taxRegistrationDialog")})
            << none;
        QTest::newRow(tag("tax list with a number"))
            << layout << t("GST") << t("29AB") << t("addMultipleTaxButton")
            << (phone ? QStringList{home, t("TaxM")} : QStringList{t("Tax")}) << none;
        QTest::newRow(tag("tax list with a number and no label"))
            << layout << QString() << t("29AB") << t("addMultipleTaxButton")
            << (phone ? QStringList{home, t("TaxM")} : QStringList{t("Tax")}) << none;
        QTest::newRow(tag("no registration at all"))
            << layout << QString() << QString() << t("addMultipleTaxButton") << QStringList{home}
            << refused;
        QTest::newRow(tag("a label without a number"))
            << layout << t("GST") << QString() << t("addMultipleTaxButton") << QStringList{home}
            << refused;
    }
}

// Checks the home in two states, waiting and answered, before it presses the button of the row.
// Toasts are compared in every row, so a button that opens a page must also stay silent.
void TaxHomeTest::homeButtons() {
    QFETCH(Layout, layout);
    QFETCH(QString, label);
    QFETCH(QString, number);
    QFETCH(QString, button);
    QFETCH(QStringList, routes);
    QFETCH(QStringList, toasts);
    TaxRun run;
    // No registration at all leaves the shop out of the service: its read is an empty list.
    if (!label.isEmpty() || !number.isEmpty())
        run.taxes.setRegistration(shopId, label.toStdString(), number.toStdString());
    kv::TaxHomeView* home = openHome(run, layout);
    // These two checks must come before answered(): the read is still under way, the loader is up
    // and the buttons are not there yet.
    QVERIFY(run.shown("taxHomeLoader"));
    QVERIFY(!run.shown("addTaxNameButton"));
    run.answered();
    QVERIFY(!home->isLoading());
    // Opening the home costs one read, whatever the service answers.
    QCOMPARE(run.requestsTo(readPath), 1);
    QVERIFY(run.shown("taxHomePicture"));
    // Picks the button the row does not press, so that both are known to be on screen. On the
    // desktop its width must be half the window, by integer division.
    QWidget* other =
        run.shown(button == u"addTaxNameButton" ? "addMultipleTaxButton" : "addTaxNameButton");
    QVERIFY(other);
    if (layout == Layout::Desktop) QCOMPARE(other->width(), desktopSize.width() / 2);
    run.click(run.shown(button));
    // Routes and toasts are compared after this wait, because a press may start a page that reads
    // for itself.
    run.answered();
    QCOMPARE(run.routes(), routes);
    QCOMPARE(run.takeToasts(), toasts);
}

void TaxHomeTest::registrationReadsOncePerDrawing_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<bool>("registered");
    QTest::newRow("desktop registered") << Layout::Desktop << true;
    QTest::newRow("desktop none") << Layout::Desktop << false;
    QTest::newRow("phone registered") << Layout::Phone << true;
    QTest::newRow("phone none") << Layout::Phone << false;
}

// A registered shop costs one read for the view, and a shop without a registration costs none,
// because the page then draws the empty card and the form. The test goes on to the edit form to
// show that opening it leaves the count alone.
void TaxHomeTest::registrationReadsOncePerDrawing() {
    QFETCH(Layout, layout);
    QFETCH(bool, registered);
    TaxRun run;
    if (registered) run.registerShop("GST", "29AB");
    // Taken after registerShop, so a request made while setting up is not counted against the
    // page.
    const int before = run.requestsTo(readPath);
    kv::TaxRegistrationView* page = openRegistration(run, layout);
    run.answered();
    // Answers and repaints draw nothing new: the count holds however long the page stays.
    for (int round = 0; round < 5; ++round) {
        // Repainting and then letting answers in, five times over, would show a read tied to
        // painting or to an answer as a growing count.
        page->repaint();
        run.answered();
    }
    QCOMPARE(run.requestsTo(readPath) - before, registered ? 1 : 0);
    // The form comes up by itself just when there is nothing registered.
    QCOMPARE(bool(run.shown(formName(layout))), !registered);
    if (!registered) {
        // The empty card is drawn behind the form, and the form's name field starts blank.
        QVERIFY(run.shown("taxRegistrationEmpty"));
        QCOMPARE(run.fieldText("taxNameField"), QString());
        return;
    }
    if (layout == Layout::Desktop) {
        QCOMPARE(run.labelText("taxRowNumber"), t("1"));
        QCOMPARE(run.labelText("taxRowLabel"), t("GST"));
        QCOMPARE(run.labelText("taxRowRegNo"), t("29AB"));
        QCOMPARE(run.labelText("taxRegistrationDate"), t("Friday, March 14, 2025"));
        run.click("taxRowEdit");
    } else {
        // The phone card joins caption and value in one label, where the desktop row has a label
        // for each value.
        QCOMPARE(run.labelText("taxCardLabel"), t("Tax Name: GST"));
        QCOMPARE(run.labelText("taxCardRegNo"), t("Tax Number: 29AB"));
        // With a registration in place the bottom button is shown but disabled, so the edit goes
        // through the card.
        QVERIFY(!run.shown("taxRegistrationBottomButton")->isEnabled());
        run.click("taxCardEdit");
    }
    // The edit form starts from the registration and opening it reads nothing.
    QCOMPARE(run.fieldText("taxNameField"), t("GST"));
    QCOMPARE(run.fieldText("taxNumberField"), t("29AB"));
    run.answered();
    QCOMPARE(run.requestsTo(readPath) - before, 1);
}

// Closing a form that came up by itself leaves the registration page too. With a page below, that
// page is what remains. With none, a tax home of the same layout takes the place, so the route
// list never ends up empty.
void TaxHomeTest::formThatOpenedByItselfLeavesThePage_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<bool>("pageBelow");
    QTest::addColumn<QStringList>("routes");
    QTest::newRow("desktop over a page") << Layout::Desktop << true << QStringList{t("Below")};
    QTest::newRow("desktop alone") << Layout::Desktop << false << QStringList{t("TaxHomePage")};
    QTest::newRow("phone over a page") << Layout::Phone << true << QStringList{t("Below")};
    QTest::newRow("phone alone") << Layout::Phone << false << QStringList{t("TaxHomePageM")};
}

void TaxHomeTest::formThatOpenedByItselfLeavesThePage() {
    QFETCH(Layout, layout);
    QFETCH(bool, pageBelow);
    QFETCH(QStringList, routes);
    TaxRun run;
    openRegistration(run, layout, Qt::LeftToRight,
                     pageBelow ? new kv::PlaceholderPage(t("Below"), nullptr) : nullptr);
    // Checked without waiting for an answer: nothing is registered, so the form is already up when
    // the page has opened.
    QVERIFY(run.shown(formName(layout)));
    run.click("taxFormClose");
    run.answered();
    QCOMPARE(run.routes(), routes);
}

// The counterpart of the close button: a click beside the dialog takes the dialog away and leaves
// the registration page with its empty card.
void TaxHomeTest::desktopTapOutsideClosesOnlyTheDialog() {
    TaxRun run;
    openRegistration(run, Layout::Desktop);
    QVERIFY(run.shown("taxRegistrationDialog"));
    // The point (5, 5) lies in the top left corner, clear of the dialog. childAt gives the widget
    // that would receive a click there, and mouseClick wants the position in that widget's own
    // coordinates, hence the mapping back from the navigator.
    QWidget* barrier = run.window.navigator()->childAt(QPoint(5, 5));
    QVERIFY(barrier);
    QTest::mouseClick(barrier, Qt::LeftButton, {},
                      barrier->mapFrom(run.window.navigator(), QPoint(5, 5)));
    run.answered();
    QCOMPARE(run.routes(), QStringList{t("TaxRegistration")});
    QVERIFY(run.shown("taxRegistrationEmpty"));
}

// "<hidden>" is the text expected for an error label that is not on screen. The last row fixes
// that the check is for empty text and not for blank text: "   " and " " go through.
void TaxHomeTest::validation_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("nameError");
    QTest::addColumn<QString>("numberError");
    const QString nameMissing = t("Please Enter Tax Name");
    const QString numberMissing = t("Please Enter Tax Number");
    const QString none = t("<hidden>");
    QTest::newRow("both empty") << QString() << QString() << nameMissing << numberMissing;
    QTest::newRow("name empty") << QString() << t("29AB") << nameMissing << none;
    QTest::newRow("number empty") << t("GST") << QString() << none << numberMissing;
    QTest::newRow("blanks pass") << t("   ") << t(" ") << none << none;
}

void TaxHomeTest::validation() {
    QFETCH(QString, name);
    QFETCH(QString, number);
    QFETCH(QString, nameError);
    QFETCH(QString, numberError);
    TaxRun run;
    openRegistration(run, Layout::Desktop);
    run.typeInto("taxNameField", name);
    run.typeInto("taxNumberField", number);
    run.click("taxFormSubmit");
    // Both errors are read before answered(), so they have to be set by the click itself and not
    // by an answer from the service.
    QCOMPARE(run.labelText("taxNameError"), nameError);
    QCOMPARE(run.labelText("taxNumberError"), numberError);
    run.answered();
    // Derived from the expected errors, so the rows need no extra column. "both empty" gives false
    // and no save, "blanks pass" gives true and one save.
    const bool passes = nameError == u"<hidden>" && numberError == u"<hidden>";
    QCOMPARE(run.requestsTo(savePath), passes ? 1 : 0);
    if (passes) {
        // Saved as typed, blanks and all.
        const auto saved = run.taxes.registration(shopId);
        QVERIFY(saved);
        QCOMPARE(QString::fromStdString(saved->label), name);
        QCOMPARE(QString::fromStdString(saved->number), number);
    } else {
        // A refused form stays open for the person to correct.
        QVERIFY(run.shown("taxRegistrationDialog"));
    }
}

void TaxHomeTest::saveOutcomes_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<int>("fault"); // 0 none, 1 a fallback answer, 2 a dropped connection
    for (Layout layout : {Layout::Desktop, Layout::Phone}) {
        const char* prefix = layout == Layout::Phone ? "phone " : "desktop ";
        QTest::newRow((QByteArray(prefix) + "saved").constData()) << layout << 0;
        QTest::newRow((QByteArray(prefix) + "fallback").constData()) << layout << 1;
        QTest::newRow((QByteArray(prefix) + "transport").constData()) << layout << 2;
    }
}

// A failed save must leave the person where they were, with the typed text intact, and a good one
// must close the form and draw the new registration.
void TaxHomeTest::saveOutcomes() {
    QFETCH(Layout, layout);
    QFETCH(int, fault);
    TaxRun run;
    if (fault == 1)
        run.taxes.script(t("SaveTaxRegistrationNoWithName"), kvtest::Answer::withStatus(500));
    if (fault == 2)
        run.taxes.script(t("SaveTaxRegistrationNoWithName"), kvtest::Answer::drop(),
                         kvtest::TaxService::Times::Always);
    kv::TaxRegistrationView* page = openRegistration(run, layout);
    // A label with the characters a query or form would split at arrives whole.
    const QString label = t("A&B=C#D");
    run.typeInto("taxNameField", label);
    run.typeInto("taxNumberField", t("29 AB/7"));
    run.click("taxFormSubmit");
    run.answered();
    // A dropped save is not sent again.
    QCOMPARE(run.requestsTo(savePath), 1);
    if (fault != 0) {
        // One failure toast for either fault, whether the service answered badly or the connection
        // was dropped.
        QCOMPARE(run.takeToasts(), QStringList{t("F:Something Went Wrong")});
        QVERIFY(run.shown(formName(layout)));
        QCOMPARE(run.fieldText("taxNameField"), label);
        QCOMPARE(run.fieldText("taxNumberField"), t("29 AB/7"));
        // The count is zero for the whole run: a shop with no registration is not read on opening,
        // and a failed save must not start a read either.
        QCOMPARE(run.requestsTo(readPath), 0);
        QVERIFY(run.shown("taxRegistrationEmpty"));
        return;
    }
    QCOMPARE(run.requestsTo(savePath), 1);
    QCOMPARE(run.takeToasts(), QStringList{t("S:Tax Added Successfully!!")});
    QVERIFY(!run.shown(formName(layout)));
    // Asks the service directly, so the label is known to have arrived whole and not just to be
    // drawn whole. The result has to be checked before it is dereferenced.
    const auto saved = run.taxes.registration(shopId);
    QVERIFY(saved);
    QCOMPARE(QString::fromStdString(saved->label), label);
    // One read on the registered holder, one by the view the save drew.
    QCOMPARE(run.requestsTo(readPath), 2);
    QCOMPARE(page->registrationList().size(), std::size_t(1));
    if (layout == Layout::Desktop)
        QCOMPARE(run.labelText("taxRowLabel"), label);
    else
        QCOMPARE(run.labelText("taxCardLabel"), t("Tax Name: ") + label);
    // The form has gone from the routes and the page itself remains.
    QCOMPARE(run.routes().size(), 1);
}

void TaxHomeTest::secondSubmitWhileSavingIsIgnored_data() {
    QTest::addColumn<Layout>("layout");
    QTest::newRow("desktop") << Layout::Desktop;
    QTest::newRow("phone") << Layout::Phone;
}

// The delayed answer keeps the first save under way while the second click lands.
void TaxHomeTest::secondSubmitWhileSavingIsIgnored() {
    QFETCH(Layout, layout);
    TaxRun run;
    run.taxes.delay(t("SaveTaxRegistrationNoWithName"), 1500);
    openRegistration(run, layout);
    run.typeInto("taxNameField", t("VAT"));
    run.typeInto("taxNumberField", t("77"));
    run.click("taxFormSubmit");
    // Runs the event loop until the first save has reached the service. Clicking again before that
    // would not show what happens during a save.
    QTRY_COMPARE(run.requestsTo(savePath), 1);
    run.click("taxFormSubmit");
    run.answered();
    QCOMPARE(run.requestsTo(savePath), 1);
    // Two reads are what one successful save costs, as in saveOutcomes, so a save handled twice
    // would show here as well.
    QCOMPARE(run.requestsTo(readPath), 2);
    QCOMPARE(run.takeToasts(), QStringList{t("S:Tax Added Successfully!!")});
}

// With a registration in place the same form turns into an update, with its own button text and
// toast. Only the number is retyped, the name comes from the registration.
void TaxHomeTest::phoneEditShowsUpdate() {
    TaxRun run;
    run.registerShop("GST", "29AB");
    openRegistration(run, Layout::Phone);
    run.answered();
    run.click("taxCardEdit");
    QCOMPARE(run.shown<QPushButton>("taxFormSubmit")->text(), t("Update"));
    run.typeInto("taxNumberField", t("30CD"));
    run.click("taxFormSubmit");
    run.answered();
    QCOMPARE(run.takeToasts(), QStringList{t("S:Tax Updated Successfully!!")});
    // The card shows the new number without the page being opened again.
    QCOMPARE(run.labelText("taxCardRegNo"), t("Tax Number: 30CD"));
}

void TaxHomeTest::failedViewReadKeepsTheList() {
    TaxRun run;
    run.registerShop("GST", "29AB");
    // Scripted after registerShop, so the failure cannot touch the set-up.
    run.taxes.script(t("GetTaxRegistrationNo"), kvtest::Answer::withStatus(500));
    // This has to be the desktop layout, because the static_cast further down takes the page for a
    // kv::TaxRegistration without a check.
    kv::TaxRegistrationView* page = openRegistration(run, Layout::Desktop);
    run.answered();
    // The view's frame stays, without a row and without a loader, so a failed read does not leave
    // the page waiting.
    QVERIFY(run.shown("taxRegistrationView"));
    QVERIFY(!run.shown("taxRegistrationRow"));
    QVERIFY(!run.shown("taxRegistrationViewLoader"));
    // Compared as dumped text, which fixes the field names and their order as well as the values.
    QCOMPARE(QString::fromStdString(page->registrationList().dump()),
             t(R"([{"tax_label":"GST","tax_reg_no":"29AB"}])"));
    // The fields still start from the kept registration.
    static_cast<kv::TaxRegistration*>(page)->showAlertDialog(std::nullopt);
    run.settle();
    QCOMPARE(run.fieldText("taxNameField"), t("GST"));
}

// homeReads counts the reads made after the navigation. A registration page that goes back brings
// a new tax home, which reads once. Both drawer rows expect none, including the sync row that ends
// on the tax home.
void TaxHomeTest::phoneNavigation_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("routes");
    QTest::addColumn<int>("homeReads");
    QTest::newRow("drawer home") << t("home") << t("taxDrawerHome") << QStringList{t("AdminPanelM")}
                                 << 0;
    QTest::newRow("drawer sync") << t("home") << t("taxDrawerSync")
                                 << QStringList{t("TaxHomePageM")} << 0;
    QTest::newRow("registration back")
        << t("registration") << t("taxRegistrationBack") << QStringList{t("TaxHomePageM")} << 1;
    // Going back is the arrow.
    QTest::newRow("registration Escape")
        << t("registration") << t("Escape") << QStringList{t("TaxHomePageM")} << 1;
}

void TaxHomeTest::phoneNavigation() {
    QFETCH(QString, start);
    QFETCH(QString, control);
    QFETCH(QStringList, routes);
    QFETCH(int, homeReads);
    TaxRun run;
    run.registerShop("GST", "29AB");
    if (start == u"home") {
        auto* home = run.open<kv::TaxHomePageM>(phoneSize);
        run.answered();
        run.click("drawerButton");
        // The drawer has to be open before its entries can be found and clicked.
        QVERIFY(home->drawer()->isVisible());
    } else {
        openRegistration(run, Layout::Phone);
        run.answered();
    }
    // Taken once the opening page has its answers, so the difference belongs to the navigation
    // alone.
    const int before = run.requestsTo(readPath);
    if (control == u"Escape")
        QTest::keyClick(run.window.widget()->windowHandle(), Qt::Key_Escape);
    else
        run.click(run.shown(control));
    run.answered();
    QCOMPARE(run.routes(), routes);
    QCOMPARE(run.requestsTo(readPath) - before, homeReads);
    // Holds for the registration rows as well, where the drawer was never opened.
    QVERIFY(!run.shown("taxDrawerHome"));
}

// Three pages, two layouts and two directions make twelve rows, with tags such as
// "tax_registration_form phone ar".
void TaxHomeTest::snapshots_data() {
    QTest::addColumn<int>("page"); // 0 home, 1 registration, 2 registration form
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    const char* pages[] = {"tax_home", "tax_registration", "tax_registration_form"};
    for (int page = 0; page < 3; ++page)
        for (Layout layout : {Layout::Desktop, Layout::Phone})
            for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft})
                QTest::newRow(QByteArray(pages[page])
                                  .append(layout == Layout::Phone ? " phone" : " desktop")
                                  .append(direction == Qt::RightToLeft ? " ar" : " en")
                                  .constData())
                    << page << layout << direction;
}

void TaxHomeTest::snapshots() {
    QFETCH(int, page);
    QFETCH(Layout, layout);
    QFETCH(Qt::LayoutDirection, direction);
    TaxRun run;
    // The form page is the registration page of a shop with nothing registered: the form comes up
    // by itself and gets into the picture.
    if (page != 2) run.registerShop("GST", "29ABCDE1234F1Z5");
    if (page == 0)
        openHome(run, layout, direction);
    else
        openRegistration(run, layout, direction);
    run.answered();
    // Indexed by the page column, so the order has to match the pages array in snapshots_data.
    const char* names[] = {"tax_home", "tax_registration", "tax_registration_form"};
    run.snapshot(QString::fromLatin1(names[page]), sizeOf(layout), direction);
}

// Supplies main with the application object and runs the private slots. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TaxHomeTest)
#include "tax_home_test.moc"
