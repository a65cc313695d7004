// The add-table and table-reservation dialogs as a cashier drives them: the number checks and the
// one upload per Add, the reservation's refusals and its full run with preset pickers, the table
// picker's tiles; and their pictures at desktop and phone width, in English and Arabic.
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "foundation/connectivity_source.h"
#include "foundation/general_provider.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/date_time_pickers.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/phone_number_field.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/screens/toast_overlay.h"
#include "harness/test_folders.h"
#include "local_backend/local_backend.h"
#include "menu/menu_screen_provider.h"
#include "support/event_turns.h"
#include "support/page_window.h"
#include "support/snapshot/snapshot.h"
#include "tables/screens/custom_alert_dialog_dine_in_flow.h"
#include "tables/screens/reserve_table_card.h"
#include "tables/screens/table_reservation_dialog.h"
#include "tables/tables_provider.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>
#include <optional>

using Json = nlohmann::ordered_json;

namespace {

using kvtest::t;

// Shared by the stalled answer and the request count, so both speak of the same call.
const QString savePath = QStringLiteral("/api/TableMaster/SaveDineInTable");

// One cashier run: folders, preferences, boxes, the state objects, and a window with a route
// stack, a plain page and a toast clock moved by hand.
struct Run {
    // Declared first and therefore destroyed last, so the folders outlast the registry and the
    // window that work on them.
    kvtest::TestFolders folders;
    std::optional<kv::AppRegistry> registry;
    // Borrowed: the GeneralProvider owns the source. It stays null until the provider's factory
    // has run, and is valid only while that provider lives.
    kv::ManualConnectivitySource* connectivity = nullptr;
    kvtest::PageWindow window;
    QWidget* page = nullptr;

    // Preferences and boxes are shared by the whole process, so both are reset before being opened
    // on this run's folders. The registry comes after them, and the providers are registered
    // before tables() first asks for one.
    Run() {
        kv::AppPref::resetForTests();
        QVERIFY(kv::AppPref::init());
        kv::BoxStore::instance().reset();
        QVERIFY(kv::Boxes::openAll(folders.documents() + t("/KavrelloPOS")));
        // The same shop id that storeTable() writes into its records.
        kv::AppPref::setShopId(t("42"));
        registry.emplace();
        registry->add<kv::MenuScreenProvider>(t("MenuScreenProvider"));
        registry->add<kv::GeneralProvider>(t("GeneralProvider"), [this] {
            auto source = std::make_unique<kv::ManualConnectivitySource>();
            // The plain pointer is taken before the move, because afterwards the unique_ptr no
            // longer holds the source.
            connectivity = source.get();
            return std::make_unique<kv::GeneralProvider>(std::move(source));
        });
        registry->add<kv::TablesProvider>(t("TablesProvider"));
        // A fixed time keeps the results independent of the real date. The date picker's earliest
        // day in pickers() is this 14 March 2025.
        tables().setClock([] { return QDateTime(QDate(2025, 3, 14), QTime(18, 30)); });
        // A fresh cashier frame tells which layout the dialog opened it for.
        kv::SharedPages::set(kv::SharedPages::Page::CashierHome, [](bool phone) {
            auto* frame = new QWidget;
            frame->setObjectName(phone ? t("cashierHomePhone") : t("cashierHomeDesktop"));
            return frame;
        });
        kv::DateTimePickers::clearPresetAnswers();
    }
    // Takes things down in the reverse of how they were set up: the window first, then the state
    // objects, then the stores below them. The locale goes back to English because snapshot() may
    // have left it Arabic, and it is shared by the whole process.
    ~Run() {
        window.close();
        registry.reset();
        kv::SharedPages::reset();
        kv::DateTimePickers::clearPresetAnswers();
        kv::BoxStore::instance().reset();
        kv::AppPref::resetForTests();
        kv::AppLocalizations::setCurrentLocale(u"en");
    }

    kv::TablesProvider& tables() { return kv::AppRegistry::get<kv::TablesProvider>(); }
    void offline() {
        // Fetching the provider comes first, since `connectivity` is set by that provider's
        // factory and is used on the next line.
        kv::AppRegistry::get<kv::GeneralProvider>().checkNetwork();
        connectivity->deliver(t("none"));
    }

    // Has to run before a dialog is opened: `page` is null until then, and the dialogs are opened
    // over it.
    void show(QSize size = kvtest::desktopWindow, Qt::LayoutDirection direction = Qt::LeftToRight) {
        kv::Navigator* navigator = window.build();
        page = new QWidget;
        page->setObjectName(t("tablesPage"));
        // A plain widget paints no background of its own; with the fill and the white palette the
        // area around a dialog looks the same in each picture.
        page->setAutoFillBackground(true);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, Qt::white);
        page->setPalette(palette);
        auto* heading =
            new QLabel(direction == Qt::RightToLeft ? t("الطاولات") : t("Tables"), page);
        heading->setFont(KitFonts::poppins(22, 600));
        heading->move(24, 24);
        navigator->push(page);
        window.stage(size, direction);
        window.addToasts();
    }

    // The number is the box key as well as a field of the record. A status other than the default
    // makes the table busy, as pickerTiles() shows.
    void storeTable(const QString& number, const char* status = "Available") {
        auto record = std::make_shared<kv::OfflineTableListModel>();
        record->tableStatus = t(status);
        record->tableNumber = number;
        record->tableShopId = t("42");
        auto box = kv::BoxStore::instance().box<kv::OfflineTableListModel>(
            kv::Boxes::offlineTableListDatabase());
        QVERIFY(box);
        QVERIFY(box.value().put(kv::BoxKey(number), record));
    }
    // Lists the keys in the order the box gives them, which addTable() relies on when it compares
    // whole lists.
    QStringList storedTables() {
        QStringList numbers;
        for (const kv::BoxKey& key : tables().tableBox().keys())
            numbers << key.toString();
        return numbers;
    }

    // The dialog of that name now showing, or null.
    QWidget* dialog(const char* name) const {
        // Only a visible widget counts, so a closed dialog that is still in the tree under the
        // same name is not taken for an open one.
        for (auto* widget : window.widget()->findChildren<QWidget*>(QLatin1String(name)))
            if (widget->isVisible()) return widget;
        return nullptr;
    }
    // Null in three cases: the dialog is not showing, it has no child of that name, or the child
    // is not a T.
    template <typename T> T* in(const char* dialogName, const char* name) const {
        QWidget* open = dialog(dialogName);
        return open ? open->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    // By default a failed QVERIFY returns from the function it stands in, so here it marks the
    // test as failed while the calling test carries on.
    void click(QWidget* widget) {
        QVERIFY(widget);
        QTest::mouseClick(widget, Qt::LeftButton);
        QApplication::processEvents();
    }
    void click(const char* dialogName, const char* name) {
        auto* widget = in<QWidget>(dialogName, name);
        QVERIFY2(widget, name);
        click(widget);
    }
    // A tap on the dim barrier, beside the top dialog.
    void tapOutside() {
        window.tapBarrier();
        QApplication::processEvents();
    }
    // Looks at the route on top of the stack. The names to expect are those given to the cashier
    // frames in the constructor, so this also tells phone from desktop.
    bool pageReplacedBy(const char* name) const {
        QWidget* top = window.navigator()->topRoute()->widget();
        return top && top->objectName() == QLatin1String(name);
    }
    // Failure toasts get a "failed: " prefix, so one comparison of strings checks both the text
    // and the kind, as with "failed: Check Internet Connection".
    QStringList takeToasts() {
        QStringList texts;
        for (const ToastRequest& request : window.takeToasts())
            texts << (request.kind == ToastKind::Failure ? t("failed: ") : QString()) +
                         request.message;
        return texts;
    }

    // The reservation dialog opened over the page, with a table chosen on its picker.
    void openReservationWithTable(const char* number) {
        // Follows the cashier's path: open the form, tap its table box, tap a tile, confirm with
        // Done. The table must have been stored before and be free, because a busy tile cannot be
        // chosen.
        kv::CustomAlertDialogDineInFlow().showReservationTableAlertDialog(page);
        click("tableReservationAlertDialog", "reservationTableBox");
        click("reserveTablePicker", (std::string("reserveTableCard_") + number).c_str());
        click("reserveTablePicker", "reserveTablePickerDone");
    }
    void type(const char* name, const QString& text) {
        auto* edit = in<QLineEdit>("tableReservationAlertDialog", name);
        QVERIFY2(edit, name);
        // Cleared first, so the text replaces what the field held instead of adding to it.
        edit->clear();
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii) {
            QTest::keyClicks(edit, text);
        } else { // the test keyboard types ASCII only
            edit->setText(text);
            // setText() does not send textEdited, which real typing does, so it is sent by hand
            // for code that listens to the user's edits.
            emit edit->textEdited(text);
        }
    }
    // Empty when the form is not showing, so a comparison fails with a readable difference instead
    // of a crash.
    QString boxText() const {
        auto* box = in<QAbstractButton>("tableReservationAlertDialog", "reservationTableBox");
        return box ? box->text() : QString();
    }
};

} // namespace

// Each test builds its own Run, so stored tables, typed inputs and toasts do not carry over from
// one test or data row to the next.
class DineInDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    // Add, offline: normalisation, refusals and where the dialog goes.
    void addTable_data() {
        // `fieldAfter` is the text left in the table state, `errorAfter` the message under the
        // field, empty when none shows. `closes` also stands for the page being replaced, since
        // the two go together.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("fieldAfter");
        QTest::addColumn<QStringList>("storedAfter");
        QTest::addColumn<QStringList>("toastsAfter");
        QTest::addColumn<QString>("errorAfter");
        QTest::addColumn<bool>("closes");
        // A single digit gets a leading zero: "7" is stored as "07", next to the "05" that is
        // there from the start.
        QTest::newRow("single digit") << t("7") << t("07") << QStringList{t("05"), t("07")}
                                      << QStringList() << QString() << true;
        QTest::newRow("two digits as typed") << t("10") << t("10") << QStringList{t("05"), t("10")}
                                             << QStringList() << QString() << true;
        // "5" turns into "05" before the lookup, so it meets the stored table; the toast appears
        // and the field is emptied.
        QTest::newRow("existing after normalising")
            << t("5") << QString() << QStringList{t("05")}
            << QStringList{t("Table Already Exist!!")} << QString() << false;
        QTest::newRow("existing as typed")
            << t("05") << QString() << QStringList{t("05")}
            << QStringList{t("Table Already Exist!!")} << QString() << false;
        QTest::newRow("empty") << QString() << QString() << QStringList{t("05")} << QStringList()
                               << t("Enter Table Number") << false;
        // U+00E9 takes two bytes in UTF-8, so these 128 characters make 256 bytes. The row shows
        // that the length is judged in bytes, and that a number that is too long stays in the
        // field.
        QTest::newRow("256 bytes")
            << QString(128, QChar(0x00E9)) << QString(128, QChar(0x00E9)) << QStringList{t("05")}
            << QStringList() << t("Table number is too long") << false;
    }
    void addTable() {
        QFETCH(QString, typed);
        QFETCH(QString, fieldAfter);
        QFETCH(QStringList, storedAfter);
        QFETCH(QStringList, toastsAfter);
        QFETCH(QString, errorAfter);
        QFETCH(bool, closes);

        Run run;
        // Without a network the table goes to the box alone, which is why the new record is
        // expected not to be on the server.
        run.offline();
        run.storeTable(t("05"));
        run.show();
        kv::CustomAlertDialogDineInFlow().showAddTableAlertDialog(run.page);
        auto* field = run.in<LabelledLineEdit>("addTableAlertDialog", "addTableNumber");
        QVERIFY(field);
        QCOMPARE(field->label(), t("Table Number"));
        // Set through the table state and read back from the field, which checks that the two are
        // bound together.
        run.tables().tableNumberController().setText(typed);
        QCOMPARE(field->text(), typed);
        auto* add = run.in<QPushButton>("addTableAlertDialog", "addTableAdd");
        QTest::mouseClick(add, Qt::LeftButton);
        // Read only when the dialog is meant to stay, because a closing dialog may take its field
        // with it.
        if (!closes) QCOMPARE(field->text(), fieldAfter);
        // Closing may take a few turns of the event loop, so the check is repeated until it holds
        // or times out. For a refusal it holds at once.
        QTRY_COMPARE(run.dialog("addTableAlertDialog") == nullptr, closes);

        QCOMPARE(run.tables().tableNumberController().text(), fieldAfter);
        QCOMPARE(run.storedTables(), storedAfter);
        QCOMPARE(run.takeToasts(), toastsAfter);
        QCOMPARE(run.pageReplacedBy("cashierHomeDesktop"), closes);
        if (closes) {
            // Looked up under the normalised number, so "7" has to be found as "07".
            QCOMPARE(run.tables().tableBox().get(kv::BoxKey(fieldAfter))->isOnServer, false);
        } else {
            auto* error = run.in<QLabel>("addTableAlertDialog", "addTableNumberError");
            // A hidden label may still hold text, so it counts as no error.
            QCOMPARE(error->isVisible() ? error->text() : QString(), errorAfter);
        }
    }

    // Cancel and a tap outside close the dialog and leave the typed number in the table state.
    void addTableClosesKeepingTheNumber() {
        Run run;
        run.show(kvtest::phoneWindow);
        for (bool outside : {false, true}) {
            kv::CustomAlertDialogDineInFlow().showAddTableAlertDialog(run.page);
            QTest::keyClicks(run.in<QLineEdit>("addTableAlertDialog", "addTableNumber"), t("3"));
            if (outside)
                run.tapOutside();
            else
                run.click("addTableAlertDialog", "addTableCancel");
            QVERIFY(!run.dialog("addTableAlertDialog"));
        }
        // The first round types "3" and cancels. The second opening still holds that "3", so
        // another key makes "33", and the tap outside keeps it.
        QCOMPARE(run.tables().tableNumberController().text(), t("33"));
        QVERIFY(run.storedTables().isEmpty());
        QCOMPARE(run.window.navigator()->topRoute()->widget(), run.page);
    }

    // A second press while the back end has not answered sends nothing more; a lost answer
    // stores the table as not on the server and says so.
    void addPressedTwiceDuringUploadPostsOnce() {
        Run run;
        // Held by pointer so that the test can destroy the back end in the middle of a request,
        // further down.
        auto backend = std::make_unique<kvtest::LocalBackend>();
        QVERIFY(backend->start());
        backend->useAsBackends();
        // The request is accepted but not answered, which keeps the upload pending while the
        // second press is tried.
        backend->setAnswer(savePath, kvtest::Answer::stall());
        run.show();
        kv::CustomAlertDialogDineInFlow().showAddTableAlertDialog(run.page);
        QTest::keyClicks(run.in<QLineEdit>("addTableAlertDialog", "addTableNumber"), t("12"));
        auto* add = run.in<QPushButton>("addTableAlertDialog", "addTableAdd");
        QTest::mouseClick(add, Qt::LeftButton);
        // Waits until the first request has really arrived; otherwise the later count of one would
        // prove nothing about the second press.
        QTRY_COMPARE(backend->requestsTo(savePath).size(), 1);
        QVERIFY(!add->isEnabled());
        // Tries both ways to submit again, the button and the Return key, since a disabled button
        // alone would not stop the key.
        QTest::mouseClick(add, Qt::LeftButton);
        QTest::keyClick(run.in<QLineEdit>("addTableAlertDialog", "addTableNumber"), Qt::Key_Return);
        QApplication::processEvents();
        QCOMPARE(backend->requestsTo(savePath).size(), 1);
        QVERIFY(run.dialog("addTableAlertDialog"));

        backend.reset(); // the connection drops without an answer
        QTRY_VERIFY(!run.dialog("addTableAlertDialog"));
        QCOMPARE(run.storedTables(), QStringList{t("12")});
        QCOMPARE(run.tables().tableBox().get(kv::BoxKey(t("12")))->isOnServer, false);
        QCOMPARE(run.takeToasts(), QStringList{t("failed: Check Internet Connection")});
        QVERIFY(run.pageReplacedBy("cashierHomeDesktop"));
    }

    void reserveWithoutTable() {
        Run run;
        // A table is on offer, so the refusal is about not choosing one. The other fields are
        // empty too, which shows that the table is asked for first.
        run.storeTable(t("07"));
        run.show();
        kv::CustomAlertDialogDineInFlow().showReservationTableAlertDialog(run.page);
        QCOMPARE(run.boxText(), t("Select Table"));
        run.click("tableReservationAlertDialog", "reservationReserve");
        QCOMPARE(run.takeToasts(), QStringList{t("Select Table Number!!")});
        QVERIFY(run.dialog("tableReservationAlertDialog"));
    }

    // Every missing input answers the same toast and keeps what was entered.
    void reserveRefusesIncompleteInput_data() {
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("date");
        QTest::addColumn<bool>("time");
        QTest::addColumn<QString>("mobileError");
        // A number that is too short shows an error at the field as well as the toast, while an
        // empty one in the next row brings the toast alone.
        QTest::newRow("9-digit mobile")
            << t("987654321") << t("Asha") << true << true << t("Invalid Mobile Number");
        QTest::newRow("no mobile") << QString() << t("Asha") << true << true << QString();
        QTest::newRow("no name") << t("9876543210") << QString() << true << true << QString();
        QTest::newRow("no date") << t("9876543210") << t("Asha") << false << true << QString();
        QTest::newRow("no time") << t("9876543210") << t("Asha") << true << false << QString();
    }
    void reserveRefusesIncompleteInput() {
        QFETCH(QString, mobile);
        QFETCH(QString, name);
        QFETCH(bool, date);
        QFETCH(bool, time);
        QFETCH(QString, mobileError);
        Run run;
        run.storeTable(t("07"));
        run.show();
        run.openReservationWithTable("07");
        // Date and time are set in the table state directly, so these rows do not depend on the
        // pickers.
        if (date) run.tables().setPickedDate(QDate(2025, 3, 20));
        if (time) run.tables().setPickedTime(QTime(19, 5));
        run.type("reservationCustomerName", name);
        run.type("reservationMobileInput", mobile);
        auto* phone = run.in<PhoneNumberField>("tableReservationAlertDialog", "reservationMobile");
        // Compared before Reserve is pressed: the field judges the number while it is being typed.
        QCOMPARE(phone->errorText(), mobileError);

        run.click("tableReservationAlertDialog", "reservationReserve");
        QCOMPARE(run.takeToasts(), QStringList{t("Please Fill All Fields")});
        QVERIFY(run.dialog("tableReservationAlertDialog"));
        // The chosen table and the typed texts must survive the refusal, so the cashier only has
        // to add what is missing.
        QCOMPARE(run.boxText(), t("\t\t07"));
        QCOMPARE(run.tables().customerNameController().text(), name);
        QCOMPARE(run.tables().mobileNumberController().text(), mobile);
    }

    // The whole reservation with the pickers answering at once: stored, closed, inputs reset.
    void reserveFullRun() {
        Run run;
        run.storeTable(t("07"));
        run.storeTable(t("08"));
        // At phone width the run has to end on the phone frame, the counterpart of the desktop
        // frame expected by the other tests.
        run.show(kvtest::phoneWindow);
        run.openReservationWithTable("07");
        QCOMPARE(run.boxText(), t("\t\t07"));
        run.type("reservationPax", t("4"));

        // Queued before the taps below, so the date and time pickers answer with these values
        // instead of waiting for a person.
        kv::DateTimePickers::presetAnswers(QList<std::optional<QDate>>{QDate(2025, 3, 20)});
        kv::DateTimePickers::presetAnswers(QList<std::optional<QTime>>{QTime(19, 5)});
        auto* name = run.in<QLineEdit>("tableReservationAlertDialog", "reservationCustomerName");
        // Gives the name field the focus on purpose: tapping the date must take it away again.
        name->setFocus();
        run.click("tableReservationAlertDialog", "reservationDate");
        QVERIFY(!name->hasFocus());
        run.click("tableReservationAlertDialog", "reservationTime");
        QCOMPARE(run.in<QLineEdit>("tableReservationAlertDialog", "reservationDate")->text(),
                 t("20/03/2025"));
        // The time is shown on a 12-hour clock without a leading zero, so 19:05 reads "7:05 PM".
        QCOMPARE(run.in<QLineEdit>("tableReservationAlertDialog", "reservationTime")->text(),
                 t("7:05 PM"));
        run.type("reservationCustomerName", t("Asha"));
        run.type("reservationMobileInput", t("9876543210"));
        // No country was chosen, so the default one applies: "+91" goes in front of the ten typed
        // digits.
        QCOMPARE(run.tables().completePhoneNumber(), t("+919876543210"));

        run.click("tableReservationAlertDialog", "reservationReserve");
        QVERIFY(!run.dialog("tableReservationAlertDialog"));
        QVERIFY(run.pageReplacedBy("cashierHomePhone"));
        QVERIFY(run.takeToasts().isEmpty());
        const auto record = run.tables().tableBox().get(kv::BoxKey(t("07")));
        QCOMPARE(record->reservationMark, t("Reserved"));
        // Compared as dumped text, so field names, their order and the value formats are all
        // fixed. Date and time are stored in the form the dialog shows them, and the phone number
        // with its dial code.
        QCOMPARE(QString::fromStdString(record->reservationList.dump()),
                 t(R"([{"reservation_table_number":"07","customer_name":"Asha",)"
                   R"("customer_phone":"+919876543210","booking_date":"20/03/2025",)"
                   R"("booking_time":"7:05 PM","status":"Cooking"}])"));
        // After a success the table state must be empty again, so that the next reservation does
        // not start with this guest's data.
        QCOMPARE(run.tables().chosenReserveTable(), std::nullopt);
        QVERIFY(run.tables().customerNameController().isEmpty());
        QVERIFY(run.tables().bookingDate().isEmpty());
        QVERIFY(run.tables().completePhoneNumber().isEmpty());
    }

    // A tap outside keeps every input for the next opening; Cancel forgets them.
    void closingKeepsOrResets_data() {
        QTest::addColumn<bool>("outside");
        QTest::newRow("tap outside") << true;
        QTest::newRow("cancel") << false;
    }
    void closingKeepsOrResets() {
        QFETCH(bool, outside);
        Run run;
        run.storeTable(t("07"));
        run.show();
        run.openReservationWithTable("07");
        run.tables().setPickedDate(QDate(2025, 3, 20));
        run.type("reservationCustomerName", t("Asha"));
        run.type("reservationMobileInput", t("20794"));
        // Another country's dial code stays with the number it was typed for.
        auto* phone = run.in<PhoneNumberField>("tableReservationAlertDialog", "reservationMobile");
        phone->setCountry(t("GB"));
        // Sent by hand with the number as it now stands, so that listeners get it together with
        // the new country.
        emit phone->changed(phone->phoneNumber());
        if (outside)
            run.tapOutside();
        else
            run.click("tableReservationAlertDialog", "reservationCancel");
        QVERIFY(!run.dialog("tableReservationAlertDialog"));

        // The second opening shows what the table state kept: everything after a tap outside, and
        // the defaults after Cancel, with "Select Table" and country IN.
        kv::CustomAlertDialogDineInFlow().showReservationTableAlertDialog(run.page);
        QCOMPARE(run.boxText(), outside ? t("\t\t07") : t("Select Table"));
        QCOMPARE(run.in<QLineEdit>("tableReservationAlertDialog", "reservationDate")->text(),
                 outside ? t("20/03/2025") : QString());
        QCOMPARE(
            run.in<QLineEdit>("tableReservationAlertDialog", "reservationCustomerName")->text(),
            outside ? t("Asha") : QString());
        QCOMPARE(run.in<PhoneNumberField>("tableReservationAlertDialog", "reservationMobile")
                     ->country()
                     .code,
                 outside ? t("GB") : t("IN"));
        // No pax was typed in this test, so the field is empty in both rows.
        QCOMPARE(run.in<QLineEdit>("tableReservationAlertDialog", "reservationPax")->text(),
                 QString());
    }

    // Tiles in key order; busy tables cannot be chosen; only the chosen tile is lit.
    void pickerTiles() {
        Run run;
        run.storeTable(t("9"));
        run.storeTable(t("10"));
        run.storeTable(t("11"), "Cooking");
        run.storeTable(t("12"), "Ready to Served");
        run.storeTable(t("13"), "Served");
        run.show();
        kv::CustomAlertDialogDineInFlow().showReservationTableAlertDialog(run.page);
        run.click("tableReservationAlertDialog", "reservationTableBox");
        QWidget* picker = run.dialog("reserveTablePicker");
        QVERIFY(picker);
        QCOMPARE(picker->width(), 458);
        auto tiles = picker->findChildren<kv::ReserveTableCard*>();
        // findChildren() follows the object tree, not the screen, so the tiles are sorted by their
        // x position inside the picker. That is enough because they stand in one row.
        std::sort(tiles.begin(), tiles.end(), [picker](QWidget* a, QWidget* b) {
            return a->mapTo(picker, QPoint()).x() < b->mapTo(picker, QPoint()).x();
        });
        QStringList order;
        for (auto* tile : tiles)
            order << tile->tableNumber();
        // Keys are compared as text, so "9" comes after "13".
        QCOMPARE(order, (QStringList{t("10"), t("11"), t("12"), t("13"), t("9")}));
        QCOMPARE(tiles.first()->size(), QSize(40, 40));

        const auto litTiles = [&] {
            QStringList lit;
            for (auto* tile : tiles) {
                // Samples one pixel of the 40 by 40 tile, halfway across and near the top edge. A
                // tile that can be chosen and is not white there counts as lit; busy tiles are
                // left out, whatever their colour.
                const QColor centre = tile->grab().toImage().pixelColor(20, 6);
                if (tile->isSelectable() && centre != QColor(Qt::white)) lit << tile->tableNumber();
            }
            return lit;
        };
        // Tapping the busy tiles must change nothing: no table is chosen and no tile lights up.
        for (const char* busy :
             {"reserveTableCard_11", "reserveTableCard_12", "reserveTableCard_13"})
            run.click("reserveTablePicker", busy);
        QCOMPARE(run.tables().chosenReserveTable(), std::nullopt);
        QVERIFY(litTiles().isEmpty());
        run.click("reserveTablePicker", "reserveTableCard_9");
        QCOMPARE(litTiles(), QStringList{t("9")});
        // Choosing 10 after 9 must also put out 9, so the list holds one number and not two.
        run.click("reserveTablePicker", "reserveTableCard_10");
        QCOMPARE(litTiles(), QStringList{t("10")});
        QCOMPARE(run.boxText(), t("\t\t10")); // the form redraws with the table state

        // A tap outside the picker keeps the choice.
        run.tapOutside();
        // One tap outside closes just the topmost dialog; the form below stays open.
        QVERIFY(!run.dialog("reserveTablePicker"));
        QVERIFY(run.dialog("tableReservationAlertDialog"));
        QCOMPARE(run.tables().chosenReserveTable(), std::optional<QString>(t("10")));
    }

    // The real pickers: range, start, the answer on OK and none on Cancel.
    void pickers() {
        Run run;
        run.show();
        // Set before the form opens, so the pickers have to start from these values and not from
        // the clock's 14 March, 18:30.
        run.tables().setPickedDate(QDate(2025, 3, 20));
        run.tables().setPickedTime(QTime(7, 45));
        kv::CustomAlertDialogDineInFlow().showReservationTableAlertDialog(run.page);

        run.click("tableReservationAlertDialog", "reservationDate");
        auto* calendar = run.in<QCalendarWidget>("datePicker", "datePickerCalendar");
        QVERIFY(calendar);
        QCOMPARE(calendar->minimumDate(), QDate(2025, 3, 14));
        QCOMPARE(calendar->maximumDate(), QDate(2101, 1, 1));
        QCOMPARE(calendar->selectedDate(), QDate(2025, 3, 20));
        calendar->setSelectedDate(QDate(2025, 3, 1)); // before today: not offered
        // The calendar moves a date outside its range to the nearest end, so 1 March becomes 14
        // March.
        QCOMPARE(calendar->selectedDate(), QDate(2025, 3, 14));
        calendar->setSelectedDate(QDate(2025, 4, 2));
        run.click("datePicker", "datePickerOk");
        QVERIFY(!run.dialog("datePicker"));
        // Day before month: 2 April 2025 reads "02/04/2025".
        QCOMPARE(run.tables().bookingDate(), t("02/04/2025"));

        run.click("tableReservationAlertDialog", "reservationTime");
        auto* hour = run.in<QSpinBox>("timePicker", "timePickerHour");
        auto* minute = run.in<QSpinBox>("timePicker", "timePickerMinute");
        QVERIFY(hour && minute);
        QCOMPARE(hour->value(), 7);
        QCOMPARE(minute->value(), 45);
        // Twelve is the special case of a 12-hour clock: 12:05 with PM is just after noon and must
        // not have twelve hours added.
        hour->setValue(12);
        minute->setValue(5);
        run.click("timePicker", "timePickerPm");
        run.click("timePicker", "timePickerOk");
        QCOMPARE(run.tables().bookingTime(), t("12:05 PM"));

        run.click("tableReservationAlertDialog", "reservationTime");
        // A changed hour followed by Cancel must leave both the table state and the form at "12:05
        // PM".
        run.in<QSpinBox>("timePicker", "timePickerHour")->setValue(3);
        run.click("timePicker", "timePickerCancel");
        QVERIFY(!run.dialog("timePicker"));
        QCOMPARE(run.tables().bookingTime(), t("12:05 PM"));
        QCOMPARE(run.in<QLineEdit>("tableReservationAlertDialog", "reservationTime")->text(),
                 t("12:05 PM"));
    }

    void snapshot_data() {
        // Five kinds in two sizes and two directions make 20 rows.
        kvtest::addSnapshotRows(
            {t("addTable"), t("reservation"), t("tablePicker"), t("datePicker"), t("timePicker")});
    }
    void snapshot() {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        const bool arabic = dir == Qt::RightToLeft;
        Run run;
        // Set after Run's constructor and before show(), so the page and the dialogs are built in
        // the chosen language.
        kv::AppLocalizations::setCurrentLocale(arabic ? u"ar" : u"en");
        // Holds for the whole application, not just this window, so it has to be set back below.
        QApplication::setLayoutDirection(dir);
        // A mix of free and busy tables, so the picker's picture shows both kinds of tile; 04 is
        // free because it gets chosen below.
        run.storeTable(t("01"));
        run.storeTable(t("02"), "Cooking");
        run.storeTable(t("03"), "Ready to Served");
        run.storeTable(t("04"));
        run.storeTable(t("05"), "Served");
        run.storeTable(t("10"));
        run.show(size, dir);
        kv::CustomAlertDialogDineInFlow flow;
        if (kind == t("addTable")) {
            flow.showAddTableAlertDialog(run.page);
            QTest::keyClicks(run.in<QLineEdit>("addTableAlertDialog", "addTableNumber"), t("12"));
        } else {
            run.openReservationWithTable("04");
            run.tables().setPickedDate(QDate(2025, 3, 20));
            run.tables().setPickedTime(QTime(19, 5));
            run.type("reservationPax", t("4"));
            run.type("reservationCustomerName", arabic ? t("آشا") : t("Asha Patel"));
            run.type("reservationMobileInput", t("9876543210"));
            // The three picker kinds open on top of the filled form; the plain "reservation" kind
            // matches none of them and pictures the form itself.
            if (kind == t("tablePicker"))
                run.click("tableReservationAlertDialog", "reservationTableBox");
            else if (kind == t("datePicker"))
                run.click("tableReservationAlertDialog", "reservationDate");
            else if (kind == t("timePicker"))
                run.click("tableReservationAlertDialog", "reservationTime");
        }
        // Lets the event loop run for a moment, so that the opened dialog has been laid out and
        // painted before the grab.
        QTest::qWait(50);
        const auto saved =
            kvtest::saveSnapshot(run.window.widget(), kvtest::snapshotName(kind, size, dir));
        // Restored before the result is checked, because a failing QVERIFY2 returns at once and
        // would leave later tests running right to left.
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
        // Each visible panel must lie wholly inside the navigator. Its corner is mapped into the
        // navigator's coordinates first, since a panel's own position is relative to its parent.
        // This matters most at phone width, where a panel wider than 400 would be cut off.
        for (auto* panel : run.window.widget()->findChildren<kv::AlertDialogPanel*>()) {
            if (!panel->isVisible()) continue;
            QVERIFY(run.window.navigator()->rect().contains(
                QRect(panel->mapTo(run.window.navigator(), QPoint(0, 0)), panel->size())));
        }
    }
};

QTEST_MAIN(DineInDialogsTest)
#include "dine_in_dialogs_test.moc"
