// The tax list pages against the local back end's tax service: the editor's validation, the
// choices it keeps across openings, the duplicate warning, the save and delete outcomes, and
// snapshots of the list with the editor open.
#include "foundation/api.h"
#include "foundation/app_clock.h"
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/connectivity_source.h"
#include "foundation/general_provider.h"
#include "foundation/my_http_overrides.h"
#include "foundation/screens/custom_check_box.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/toast_overlay.h"
#include "harness/test_folders.h"
#include "local_backend/catalogue_endpoints.h"
#include "local_backend/local_backend.h"
#include "local_backend/tax_endpoints.h"
#include "support/event_turns.h"
#include "support/page_window.h"
#include "support/requests_answered.h"
#include "support/snapshot/snapshot.h"
#include "tax/bulk_edit_provider.h"
#include "tax/screens/tax.h"
#include "tax/screens/tax_m.h"
#include "tax_screens_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using Json = nlohmann::ordered_json;
using kvtest::Answer;
using kvtest::TaxService;
using taxtest::desktopSize;
using taxtest::fixedNow;
using taxtest::phoneSize;
using taxtest::shopId;

namespace {} // namespace

// deletion() carries this type as a data column, which goes through the meta type system. The
// macro has to stand at global scope, outside any namespace, and before the first use.
Q_DECLARE_METATYPE(std::optional<kvtest::Answer>)

class TaxListTest : public QObject {
    Q_OBJECT

    std::unique_ptr<taxtest::TaxPagesRun> m_run;

    // The three paths come from the service's own mapping of endpoint names. A test scripts an
    // endpoint by name and counts it by path, and both then mean the same endpoint.
    static QString listPath() { return TaxService::pathOf(u"GetAllStoreTax"_s); }
    static QString savePath() { return TaxService::pathOf(u"SaveStoreTax"_s); }
    static QString deletePath() { return TaxService::pathOf(u"DeleteStoreTax"_s); }

    // Opens the list in the given layout and waits for its answers, so the first list read is over
    // when it returns and a count taken next is a clean baseline. A test may open more than once:
    // navigation() finds none of the earlier pages among the routes after a second opening.
    kv::TaxListBody* open(kv::TaxLayout layout, Qt::LayoutDirection direction = Qt::LeftToRight) {
        const bool phone = layout == kv::TaxLayout::Phone;
        auto* page = m_run->openMade(
            [phone]() -> kv::TaxListBody* {
                // The two branches return different pointer types, so the lambda needs its return
                // type spelled out as the common base.
                if (phone) return new kv::TaxM;
                return new kv::Tax;
            },
            phone ? phoneSize : desktopSize, direction);
        answered();
        return page;
    }

    // Enough after typing or a change of layout. Where a request may be under way the tests use
    // answered() instead.
    void settle() { m_run->settle(); }
    void answered() { m_run->answered(); }
    // "S:text" for the success style, "F:text" for failures.
    QStringList takeToasts() { return m_run->takeToasts(); }
    // Null when no such widget is on screen, which is how the tests check that something is
    // absent.
    template <typename T = QWidget> T* shown(const QString& name) const {
        return m_run->shown<T>(name);
    }
    QString labelText(const QString& name) const { return m_run->labelText(name); }
    void click(const QString& name) { m_run->click(name); }
    // Clears the field with keys before typing, so the field's own key handling runs as it would
    // for a person. Empty text therefore leaves an empty field. When the field is missing,
    // QVERIFY2 records the failure and returns from this helper only, and the calling test carries
    // on.
    void typeInto(const QString& field, const QString& text) {
        auto* edit = shown<QLineEdit>(field);
        QVERIFY2(edit, qPrintable(field));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        if (!text.isEmpty()) QTest::keyClicks(edit, text);
        settle();
    }
    QString fieldText(const QString& field) const { return m_run->fieldText(field); }
    // A box that is not on screen counts as unticked, so a negative check alone does not prove
    // that the box is there.
    bool ticked(const QString& name) const {
        auto* box = shown<CustomCheckBox>(name);
        return box && box->value();
    }
    int requestsTo(const QString& path) const { return m_run->requestsTo(path); }
    // The newest save as parsed JSON, or a null value when nothing was sent. Numbers and strings
    // stay apart in it, which validation() relies on to tell 7.5 from "7.5".
    Json lastSaveBody() const {
        const auto requests = m_run->backend.requestsTo(savePath());
        return requests.isEmpty() ? Json() : Json::parse(requests.last().body.toStdString());
    }
    QStringList routeNames() const { return m_run->routes(); }
    bool editorOpen() const { return shown(u"TaxEditor"_s) != nullptr; }

private slots:
    // Qt Test calls this before each test function and before each data row, so every row gets a
    // new service, a new window and request counts that start at zero.
    void init() {
        m_run = std::make_unique<taxtest::TaxPagesRun>([] { return Json::array(); });
        // The phone back arrow's tax home reads the registration on the registered holder.
        m_run->registry->add<kv::BulkEditProvider>(u"BulkEditProvider"_s, [] {
            auto registration = std::make_unique<kv::BulkEditProvider>();
            registration->setFollowsStoredShopId(true);
            return registration;
        });
    }
    // Runs after a failed check too, so no page or service is carried into the next row.
    void cleanup() { m_run.reset(); }

    // What a person reads in each layout, and the empty card that keeps the add action.
    void listShowsTaxes() {
        // The service starts with two taxes: GST at 18.0, inclusive, and VAT at 5, exclusive. The
        // widget names end in the row's position and not in the tax's id.
        open(kv::TaxLayout::Desktop);
        QCOMPARE(labelText(u"taxSrNo_1"_s), u"1"_s);
        QCOMPARE(labelText(u"taxName_1"_s), u"GST"_s);
        // The percentages are shown as they came: 18.0 keeps its decimal and 5 in the next row
        // gains none.
        QCOMPARE(labelText(u"taxPercentage_1"_s), u"18.0"_s);
        QCOMPARE(labelText(u"taxType_1"_s), u"1"_s);
        QCOMPARE(labelText(u"taxSrNo_2"_s), u"2"_s);
        QCOMPARE(labelText(u"taxPercentage_2"_s), u"5"_s);
        QCOMPARE(labelText(u"taxType_2"_s), u"0"_s);
        QCOMPARE(labelText(u"taxDate"_s), u"Friday, March 14, 2025"_s);

        open(kv::TaxLayout::Phone);
        QCOMPARE(labelText(u"taxName_1"_s), u"Tax Name: GST"_s);
        QCOMPARE(labelText(u"taxPercentage_1"_s), u"Tax: 18.0%"_s);
        // The phone spells out what the desktop prints as a number: type 1 is inclusive, type 0
        // exclusive.
        QCOMPARE(labelText(u"taxType_1"_s), u"Inclusive on Items"_s);
        QCOMPARE(labelText(u"taxType_2"_s), u"Exclusive on Items"_s);

        // Scripted for all further reads, because the loop below opens the list once for each
        // layout.
        m_run->taxes.script(u"GetAllStoreTax"_s,
                            Answer::json(kvtest::newApiEnvelope(Json::array())),
                            TaxService::Times::Always);
        for (kv::TaxLayout layout : {kv::TaxLayout::Desktop, kv::TaxLayout::Phone}) {
            open(layout);
            QVERIFY(shown(u"taxEmptyCard"_s));
            QCOMPARE(labelText(u"taxEmptyTitle"_s), u"Add Tax to your Items"_s);
            const bool phone = layout == kv::TaxLayout::Phone;
            QVERIFY(
                kvtest::saveSnapshot(
                    m_run->window.widget(),
                    kvtest::snapshotName(phone ? u"tax_list_phone_empty"_s : u"tax_list_empty"_s,
                                         phone ? phoneSize : desktopSize, Qt::LeftToRight))
                    .ok());
            // The add button must still open the editor when there is no list to hold it.
            click(u"addTaxesButton"_s);
            QVERIFY(editorOpen());
        }
    }

    // A list request that fails is told and shows the empty list.
    void failedListIsTold() {
        m_run->taxes.script(u"GetAllStoreTax"_s, Answer::drop(), TaxService::Times::Always);
        open(kv::TaxLayout::Desktop);
        QVERIFY(shown(u"taxEmptyCard"_s));
        // One toast, even if the dropped request was sent a second time.
        QCOMPARE(takeToasts(), QStringList{u"F:Something Went Wrong"_s});
    }

    // The rows mark the limits. A name of 7 characters passes and one of 8 does not. Among the
    // percentages, "100" and "7.5" pass, while the four characters of "12.5" and "18.0" are
    // refused. An add sends the percentage as a string, an update as a number, and so "a1" goes
    // through on an add while "1x" is refused on an update.
    void validation_data() {
        QTest::addColumn<int>("updateRow"); // 0: the add form
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("percentage"); // null: leave the field as it opened
        QTest::addColumn<QString>("nameError");
        QTest::addColumn<QString>("percentageError");
        QTest::addColumn<QString>("sentPercentage"); // as the body carries it; empty: nothing sent

        const QString none = u"<hidden>"_s;
        // The percentage is an empty text and not a null one, so the field is really cleared here.
        // A null QString would leave it untouched.
        QTest::newRow("both empty")
            << 0 << QString() << u""_s << u"Enter Tax Name*"_s << u"Enter %*"_s << QString();
        QTest::newRow("7 characters, 100")
            << 0 << u"ABCDEFG"_s << u"100"_s << none << none << u"\"100\""_s;
        QTest::newRow("8 characters")
            << 0 << u"ABCDEFGH"_s << u"7.5"_s << u"Enter Valid Name"_s << none << QString();
        QTest::newRow("7.5 as typed") << 0 << u"CESS"_s << u"7.5"_s << none << none << u"\"7.5\""_s;
        QTest::newRow("12.5") << 0 << u"CESS"_s << u"12.5"_s << none << u"Enter Valid %"_s
                              << QString();
        QTest::newRow("add sends no number as typed")
            << 0 << u"CESS"_s << u"a1"_s << none << none << u"\"a1\""_s;
        // Saving an update with the percentage untouched: the field opens with "18.0" and that
        // very text is refused.
        QTest::newRow("update, pre-filled 18.0")
            << 1 << u"GST"_s << QString() << none << u"Enter Valid %"_s << QString();
        // The text "18" becomes a floating point number on the way, so the body carries 18.0.
        QTest::newRow("update, shortened") << 1 << u"GST"_s << u"18"_s << none << none << u"18.0"_s;
        QTest::newRow("update, 7.5") << 1 << u"GST"_s << u"7.5"_s << none << none << u"7.5"_s;
        QTest::newRow("update, no number")
            << 1 << u"GST"_s << u"1x"_s << none << u"Enter Valid %"_s << QString();
    }
    void validation() {
        QFETCH(int, updateRow);
        QFETCH(QString, name);
        QFETCH(QString, percentage);
        QFETCH(QString, nameError);
        QFETCH(QString, percentageError);
        QFETCH(QString, sentPercentage);
        open(kv::TaxLayout::Desktop);
        // The row number becomes part of the button's name, so 1 presses taxEdit_1, the GST row.
        // The two checks that follow make sure the editor opened with that tax's own values.
        if (updateRow) {
            click(u"taxEdit_%1"_s.arg(updateRow));
            QCOMPARE(fieldText(u"taxNameField"_s), u"GST"_s);
            QCOMPARE(fieldText(u"taxPercentageField"_s), u"18.0"_s);
        } else {
            click(u"addTaxesButton"_s);
        }
        typeInto(u"taxNameField"_s, name);
        // Only a null percentage skips the typing. The empty text of the first row does not.
        if (!percentage.isNull()) typeInto(u"taxPercentageField"_s, percentage);
        // Nothing is checked while typing.
        QVERIFY(!shown(u"taxNameError"_s));
        QVERIFY(!shown(u"taxPercentageError"_s));
        click(u"taxSaveButton"_s);
        answered();
        // An empty expectation stands for a refusal: the errors are shown, nothing is sent and the
        // editor stays open.
        if (sentPercentage.isEmpty()) {
            QCOMPARE(labelText(u"taxNameError"_s), nameError);
            QCOMPARE(labelText(u"taxPercentageError"_s), percentageError);
            QCOMPARE(requestsTo(savePath()), 0);
            QVERIFY(editorOpen());
        } else {
            QCOMPARE(requestsTo(savePath()), 1);
            // Compared as dumped JSON so that the type counts too: "\"7.5\"" with quotes for an
            // add, 7.5 without for an update.
            QCOMPARE(QString::fromStdString(lastSaveBody()["tax_Percentage"].dump()),
                     sentPercentage);
        }
    }

    // The type and decimals choices outlive the editor; an update keeps the tax's own type.
    void choicesAcrossOpenings() {
        // The steps build on each other: each opening of the editor starts from what the one
        // before left behind, so their order cannot be changed freely.
        open(kv::TaxLayout::Desktop);
        click(u"addTaxesButton"_s);
        QVERIFY(ticked(u"taxInclusiveCheck"_s));
        QVERIFY(!ticked(u"taxExclusiveCheck"_s));
        // The first opening in a run shows the defaults, inclusive and 2 decimals.
        QCOMPARE(shown<QComboBox>(u"taxDecimalPoints"_s)->currentText(), u"2"_s);
        click(u"taxExclusiveCheck"_s);
        QVERIFY(!ticked(u"taxInclusiveCheck"_s));
        QVERIFY(ticked(u"taxExclusiveCheck"_s));
        // The entries count from 1, so index 3 is the entry "4" that the next opening is expected
        // to show.
        shown<QComboBox>(u"taxDecimalPoints"_s)->setCurrentIndex(3);
        // Closed without saving: the choices are kept all the same.
        click(u"taxEditorClose"_s);
        answered();
        QVERIFY(!editorOpen());

        click(u"addTaxesButton"_s);
        QVERIFY(ticked(u"taxExclusiveCheck"_s));
        QCOMPARE(shown<QComboBox>(u"taxDecimalPoints"_s)->currentText(), u"4"_s);
        typeInto(u"taxNameField"_s, u"CESS"_s);
        typeInto(u"taxPercentageField"_s, u"2"_s);
        click(u"taxSaveButton"_s);
        answered();
        Json body = lastSaveBody();
        // Both sides are dumped to text, so a string "0" would not pass for the number 0 and a
        // failure prints something readable.
        QCOMPARE(QString::fromStdString(body["tax_type"].dump()),
                 QString::fromStdString(Json(0).dump()));
        // The decimals choice is not sent.
        QCOMPARE(body.size(), std::size_t(8));
        QCOMPARE(takeToasts(), QStringList{u"S:Added Successfully!!"_s});
        // The new tax comes after the two the service starts with, so it is row 3.
        QCOMPARE(labelText(u"taxName_3"_s), u"CESS"_s);

        // Unticking the only ticked box leaves none: exclusive.
        click(u"addTaxesButton"_s);
        QVERIFY(ticked(u"taxExclusiveCheck"_s));
        click(u"taxExclusiveCheck"_s);
        QVERIFY(!ticked(u"taxExclusiveCheck"_s));
        QVERIFY(!ticked(u"taxInclusiveCheck"_s));
        // Leaves the add form on inclusive, the opposite of VAT's own type, so the update that
        // follows can show that the two do not mix.
        click(u"taxInclusiveCheck"_s);
        QVERIFY(ticked(u"taxInclusiveCheck"_s));
        click(u"taxEditorClose"_s);
        answered();

        // The exclusive VAT keeps type 0 although the add form now shows inclusive.
        click(u"taxEdit_2"_s);
        // The update form has a single type box, ticked here for an exclusive tax too. Its caption
        // tells which type it stands for.
        QVERIFY(ticked(u"taxTypeCheck"_s));
        QCOMPARE(labelText(u"taxTypeCheckCaption"_s), u"Exclusive on Items"_s);
        typeInto(u"taxPercentageField"_s, u"6"_s);
        click(u"taxSaveButton"_s);
        answered();
        body = lastSaveBody();
        QCOMPARE(QString::fromStdString(body["tax_type"].dump()),
                 QString::fromStdString(Json(0).dump()));
        // The typed "6" is sent as the number 6.0, and the list shows it as "6.0" after the
        // update.
        QCOMPARE(QString::fromStdString(body["tax_Percentage"].dump()),
                 QString::fromStdString(Json(6.0).dump()));
        // The id ties the save to the existing VAT.
        QCOMPARE(QString::fromStdString(body["food_Shop_Tax_Id"].dump()),
                 QString::fromStdString(Json(m_run->vat).dump()));
        QCOMPARE(takeToasts(), QStringList{u"S:Updated Successfully!!"_s});
        QCOMPARE(labelText(u"taxPercentage_2"_s), u"6.0"_s);
    }

    void duplicateWarning_data() {
        QTest::addColumn<kv::TaxLayout>("layout");
        QTest::newRow("desktop") << kv::TaxLayout::Desktop;
        QTest::newRow("phone") << kv::TaxLayout::Phone;
    }
    // Saves "gst" beside the existing GST, then closes the warning and saves again under a free
    // name. The same editor serves for both attempts.
    void duplicateWarning() {
        QFETCH(kv::TaxLayout, layout);
        open(layout);
        const int reads = requestsTo(listPath());
        click(u"addTaxesButton"_s);
        typeInto(u"taxNameField"_s, u"gst"_s); // the service refuses a name in any case
        typeInto(u"taxPercentageField"_s, u"9"_s);
        click(u"taxSaveButton"_s);
        answered();
        QCOMPARE(labelText(u"taxAlreadyExistText"_s),
                 u"This Tax already exists.\n Create a different Tax."_s);
        QVERIFY(editorOpen());
        QCOMPARE(fieldText(u"taxNameField"_s), u"gst"_s);
        // A refused duplicate changes nothing, so the list is not read again. The warning stands
        // in for a toast.
        QCOMPARE(requestsTo(listPath()), reads);
        QVERIFY(takeToasts().isEmpty());
        click(u"taxAlreadyExistClose"_s);
        answered();
        QVERIFY(!shown(u"taxAlreadyExistText"_s));
        // Only the name is typed again. The percentage 9 is still in the field from the first
        // attempt, and the second save depends on it.
        typeInto(u"taxNameField"_s, u"SGST"_s);
        click(u"taxSaveButton"_s);
        answered();
        QVERIFY(!editorOpen());
        // The accepted save closes the editor and costs one read of the list.
        QCOMPARE(requestsTo(listPath()), reads + 1);
    }

    // An empty answer and a transport failure keep the editor; any other message is a success.
    void saveOutcomes_data() {
        QTest::addColumn<bool>("isAdd");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("saved");
        QTest::newRow("add refused") << true << Answer::withStatus(500) << false;
        QTest::newRow("add dropped") << true << Answer::drop() << false;
        // The envelope carries a message the page does not show: the person still reads the usual
        // success text.
        QTest::newRow("add, other text")
            << true << Answer::json(kvtest::newApiEnvelope(nullptr, false, "Saved with a note"))
            << true;
        QTest::newRow("update refused") << false << Answer::withStatus(404) << false;
        QTest::newRow("update dropped") << false << Answer::drop() << false;
    }
    // The editor stays open exactly when the save failed, and the list is read again exactly when
    // it succeeded.
    void saveOutcomes() {
        QFETCH(bool, isAdd);
        QFETCH(Answer, answer);
        QFETCH(bool, saved);
        open(kv::TaxLayout::Desktop);
        const int reads = requestsTo(listPath());
        // Always: the network layer may send a dropped request once more.
        m_run->taxes.script(u"SaveStoreTax"_s, answer, TaxService::Times::Always);
        click(isAdd ? u"addTaxesButton"_s : u"taxEdit_1"_s);
        typeInto(u"taxNameField"_s, u"TDS"_s);
        typeInto(u"taxPercentageField"_s, u"3"_s);
        click(u"taxSaveButton"_s);
        answered();
        // At least one and not exactly one, because a dropped request may be sent again.
        QVERIFY(requestsTo(savePath()) >= 1);
        QCOMPARE(editorOpen(), !saved);
        QCOMPARE(requestsTo(listPath()), reads + (saved ? 1 : 0));
        // The one row that saves is an add, so a single success text is enough. A saved update
        // would read "Updated Successfully!!", as in choicesAcrossOpenings.
        QCOMPARE(takeToasts(),
                 QStringList{saved ? u"S:Added Successfully!!"_s : u"F:Something Went Wrong"_s});
        if (!saved) QCOMPARE(fieldText(u"taxNameField"_s), u"TDS"_s);
    }

    // A second press while the save runs sends nothing more.
    void secondPressIgnored() {
        open(kv::TaxLayout::Phone);
        // Set after the page is open. It holds back the answer to the save so that the second
        // press falls inside the wait.
        m_run->taxes.delay(u"SaveStoreTax"_s, 1500);
        click(u"addTaxesButton"_s);
        typeInto(u"taxNameField"_s, u"TDS"_s);
        typeInto(u"taxPercentageField"_s, u"3"_s);
        click(u"taxSaveButton"_s);
        // Waits until the first save has reached the service, so the second press really comes
        // while it is running.
        QTRY_COMPARE(requestsTo(savePath()), 1);
        click(u"taxSaveButton"_s);
        answered();
        QCOMPARE(requestsTo(savePath()), 1);
        // Two taxes from the start and one new one. A second save would also be caught here, by
        // what the service holds.
        QCOMPARE(m_run->taxes.taxes(shopId).size(), std::size_t(3));
    }

    // The two layouts have different success texts, the desktop one with two dots before the
    // exclamation marks. A row without an answer leaves the service to delete the tax for real.
    void deletion_data() {
        QTest::addColumn<kv::TaxLayout>("layout");
        QTest::addColumn<std::optional<Answer>>("answer"); // none: the service's own
        QTest::addColumn<QString>("toast");
        const std::optional<Answer> real;
        QTest::newRow("desktop") << kv::TaxLayout::Desktop << real
                                 << u"S:Deleted Successfully..!!"_s;
        QTest::newRow("phone") << kv::TaxLayout::Phone << real << u"S:Deleted Successfully!!"_s;
        QTest::newRow("desktop refused")
            << kv::TaxLayout::Desktop << std::optional(Answer::withStatus(500))
            << u"F:Something Went Wrong"_s;
        QTest::newRow("phone dropped")
            << kv::TaxLayout::Phone << std::optional(Answer::drop()) << u"F:Something Went Wrong"_s;
    }
    // Goes through the confirmation twice, first cancelling and then confirming, so that
    // cancelling is known to send nothing and to leave the row usable.
    void deletion() {
        QFETCH(kv::TaxLayout, layout);
        QFETCH(std::optional<Answer>, answer);
        QFETCH(QString, toast);
        const bool phone = layout == kv::TaxLayout::Phone;
        const QString cancel = phone ? u"deleteSheetCancel"_s : u"taxDeleteCancel"_s;
        const QString confirm = phone ? u"deleteSheetDelete"_s : u"taxDeleteConfirm"_s;
        open(layout);
        const int reads = requestsTo(listPath());
        click(u"taxDelete_1"_s);
        QVERIFY(shown(cancel));
        click(cancel);
        answered();
        QVERIFY(!shown(cancel));
        QCOMPARE(requestsTo(deletePath()), 0);

        // Scripted after the cancelled round, and for every request, so that a repeated one fails
        // in the same way.
        if (answer) m_run->taxes.script(u"DeleteStoreTax"_s, *answer, TaxService::Times::Always);
        click(u"taxDelete_1"_s);
        click(confirm);
        // Checked before answered(): the confirmation closes on the press and does not wait for
        // the service.
        QVERIFY(!shown(confirm));
        answered();
        const auto sent = m_run->backend.requestsTo(deletePath());
        QVERIFY(!sent.isEmpty());
        // The first request is looked at, since a dropped one may be followed by a repeat. It must
        // carry the id of GST, not the row number.
        QCOMPARE(sent[0].queryValue(u"tax_id"_s), QString::number(m_run->gst));
        // The list is read again after a failed delete as well as after a good one.
        QCOMPARE(requestsTo(listPath()), reads + 1);
        QCOMPARE(takeToasts(), QStringList{toast});
        // Names go by position. After a real delete VAT moves up into row 1, and after a failed
        // one GST is still there.
        QCOMPARE(labelText(u"taxName_1"_s), answer ? (phone ? u"Tax Name: GST"_s : u"GST"_s)
                                                   : (phone ? u"Tax Name: VAT"_s : u"VAT"_s));
    }

    // The desktop "Apply" takes the list's place, the phone one goes over it; the phone back
    // arrow brings a new phone tax home in the list's place.
    void navigation() {
        open(kv::TaxLayout::Desktop);
        click(u"taxApply_2"_s);
        answered();
        QCOMPARE(routeNames(), QStringList{u"ApplyTax"_s});

        open(kv::TaxLayout::Phone);
        click(u"taxApply_1"_s);
        answered();
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(routeNames(), (QStringList{u"TaxM"_s, u"ApplyTaxM"_s}));
        // Takes the apply page away first, because the back arrow pressed next belongs to the list
        // below it.
        m_run->window.navigator()->topRoute()->close();
        answered();
        click(u"taxMBack"_s);
        answered();
        QCOMPARE(routeNames(), QStringList{u"TaxHomePageM"_s});

        // Escape is each phone page's arrow: the apply page goes back to the list, and the list
        // gives way to a new tax home.
        open(kv::TaxLayout::Phone);
        // The same way back as before, this time with the keyboard, from a newly opened list.
        click(u"taxApply_1"_s);
        answered();
        // Sent to the native window and not to a widget, so the key takes the usual route to
        // whichever widget has the focus.
        QTest::keyClick(m_run->window.widget()->windowHandle(), Qt::Key_Escape);
        answered();
        QCOMPARE(routeNames(), QStringList{u"TaxM"_s});
        QTest::keyClick(m_run->window.widget()->windowHandle(), Qt::Key_Escape);
        answered();
        QCOMPARE(routeNames(), QStringList{u"TaxHomePageM"_s});
    }

    // Four rows instead of all eight combinations: each layout appears in both directions and with
    // both the add and the update form.
    void snapshots_data() {
        QTest::addColumn<kv::TaxLayout>("layout");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<bool>("isAdd");
        QTest::newRow("desktop en add") << kv::TaxLayout::Desktop << Qt::LeftToRight << true;
        QTest::newRow("desktop ar update") << kv::TaxLayout::Desktop << Qt::RightToLeft << false;
        QTest::newRow("phone en update") << kv::TaxLayout::Phone << Qt::LeftToRight << false;
        QTest::newRow("phone ar add") << kv::TaxLayout::Phone << Qt::RightToLeft << true;
    }
    // Takes two pictures per row, the list first and then the same page with the editor over it.
    // The second name adds "_editor" to the base, for example tax_list_phone_editor, so neither
    // overwrites the other.
    void snapshots() {
        QFETCH(kv::TaxLayout, layout);
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(bool, isAdd);
        open(layout, direction);
        const QSize size = layout == kv::TaxLayout::Phone ? phoneSize : desktopSize;
        const QString base = layout == kv::TaxLayout::Phone ? u"tax_list_phone"_s : u"tax_list"_s;
        QVERIFY(kvtest::saveSnapshot(m_run->window.widget(),
                                     kvtest::snapshotName(base, size, direction))
                    .ok());
        click(isAdd ? u"addTaxesButton"_s : u"taxEdit_1"_s);
        QVERIFY(editorOpen());
        // Lets the newly opened editor finish its layout before the picture is taken.
        settle();
        QVERIFY(kvtest::saveSnapshot(m_run->window.widget(),
                                     kvtest::snapshotName(base + u"_editor"_s, size, direction))
                    .ok());
    }
};

// Each of the two test sources has its own main and so builds into a program of its own.
QTEST_MAIN(TaxListTest)
#include "tax_list_test.moc"
