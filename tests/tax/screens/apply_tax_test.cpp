// The apply-tax pages against the local back end's tax service: what each kind of row shows, the
// per-size toggle and the all-items actions with the requests they send and the toasts they
// leave, the list of another tax or shop, the back arrow, and snapshots.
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
#include "foundation/screens/not_found.h"
#include "foundation/screens/placeholder_page.h"
#include "foundation/screens/toast_overlay.h"
#include "harness/task_wait.h"
#include "harness/test_folders.h"
#include "local_backend/catalogue_endpoints.h"
#include "local_backend/local_backend.h"
#include "local_backend/tax_endpoints.h"
#include "support/event_turns.h"
#include "support/json_metatype.h"
#include "support/page_window.h"
#include "support/requests_answered.h"
#include "support/snapshot/snapshot.h"
#include "tax/screens/apply_tax.h"
#include "tax/screens/apply_tax_m.h"
#include "tax_screens_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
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

namespace {

// Paneer Tikka has no sizes; Masala Dosa comes small and large.
Json menu() {
    // Both tests and rows follow this order: the page lists Paneer Tikka as row 1, the small dosa
    // as row 2 and the large one as row 3. An item without sizes is addressed with size id 0, so
    // the three rows are 1/0, 2/21 and 2/22 as item/size. Adding an item or size in between shifts
    // the row numbers used throughout.
    return Json::array(
        {{{"category_name", "Starters"},
          {"item_list",
           Json::array(
               {{{"item_Id", 1}, {"item_Name", "Paneer Tikka"}, {"price", 250.0}},
                {{"item_Id", 2},
                 {"item_Name", "Masala Dosa"},
                 {"price", 80},
                 {"foodItemSizeList",
                  Json::array(
                      {{{"size_id", 21}, {"size_name", "Small"}, {"net_Price", 80}},
                       {{"size_id", 22}, {"size_name", "Large"}, {"net_Price", 120.5}}})}}})}}});
}

// Wraps hand-written rows in the envelope the list endpoint answers with, for tests that script
// the list instead of letting the back end build it from the menu.
Json itemListAnswer(const Json& items) {
    return kvtest::newApiEnvelope(Json{{"item_list", items}});
}

} // namespace

// Qt Test runs init and cleanup around each data row, so every row starts with its own back end,
// request log and tax state. That is why the tests can compare request counts with absolute
// numbers.
class ApplyTaxTest : public QObject {
    Q_OBJECT

    std::unique_ptr<taxtest::TaxPagesRun> m_run;

    // Turns an endpoint's short name into the path under which the back end logs its requests.
    static QString path(const char* endpoint) {
        return TaxService::pathOf(QString::fromLatin1(endpoint));
    }

    // The page for GST (inclusive), over a page below when asked.
    kv::ApplyTaxBody* open(kv::TaxLayout layout, Qt::LayoutDirection direction = Qt::LeftToRight,
                           bool pageBelow = true, qint64 taxId = -1) {
        // A negative id stands for GST. The real id belongs to the run and is known only once init
        // has made it, so it cannot be the default argument itself.
        const qint64 id = taxId < 0 ? m_run->gst : taxId;
        auto* page = m_run->openMade(
            [&]() -> kv::ApplyTaxBody* {
                if (layout == kv::TaxLayout::Phone) return new kv::ApplyTaxM(id, Json(1), u"GST"_s);
                return new kv::ApplyTax(id, Json(1), u"GST"_s);
            },
            layout == kv::TaxLayout::Phone ? phoneSize : desktopSize, direction,
            pageBelow ? new kv::PlaceholderPage(u"PageBelow"_s, nullptr) : nullptr);
        // Waits for the page's opening list read, so callers find the rows in place. That read
        // counts as the first GetItemListForTax request in every later count.
        answered();
        return page;
    }

    void settle() { m_run->settle(); }
    void answered() { m_run->answered(); }
    // "S:text" for the success style, "F:text" for failures.
    QStringList takeToasts() { return m_run->takeToasts(); }
    // Gives null when no such widget is shown; tests rely on this both to prove absence and to end
    // loops over numbered names.
    template <typename T = QWidget> T* shown(const QString& name) const {
        return m_run->shown<T>(name);
    }
    // A label that is not shown reads as "<hidden>", which lets one comparison cover both the text
    // and the absence of a label.
    QString labelText(const QString& name) const { return m_run->labelText(name); }
    void click(const QString& name) { m_run->click(name); }
    // Rows count from 1 in display order. The result is null while the spinner replaces the list,
    // and the box may be a new object after a reread, so look it up again rather than keeping the
    // pointer.
    CustomCheckBox* check(int row) const {
        return shown<CustomCheckBox>(u"applyTaxCheck"_s + QString::number(row));
    }
    // Keeps the query exactly as sent, for example "GET shop_id=101&tax_id=5" for a tax with id 5,
    // so a change in parameter names or order fails the comparison as well as a wrong value.
    QStringList rawQueries(const char* endpoint) const {
        QStringList queries;
        for (const auto& request : m_run->backend.requestsTo(path(endpoint)))
            queries << QString::fromLatin1(request.method + ' ' + request.rawQuery);
        return queries;
    }
    int requestsTo(const char* endpoint) const { return m_run->requestsTo(path(endpoint)); }
    QStringList routeNames() const { return m_run->routes(); }

private slots:
    void init() {
        m_run = std::make_unique<taxtest::TaxPagesRun>([] { return menu(); });
        // The large dosa carries the exclusive tax, so GST cannot go on it.
        m_run->taxes.applyTax(m_run->vat, 2, 22);
    }
    // Destroying the run here, not at the next init, keeps the page and back end of one row from
    // living on past its end.
    void cleanup() { m_run.reset(); }

    // Amounts are expected as text because their formatting is under test: a JSON 250.0 must show
    // its decimal, while a JSON 80 must not gain one.
    void rowKinds_data() {
        QTest::addColumn<Json>("item");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QStringList>("taxLines");
        QTest::addColumn<QString>("net"); // "<hidden>": no "Net Amount on Item:"
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("locked");

        // Must match what labelText gives for an absent label.
        const QString none = u"<hidden>"_s;
        QTest::newRow("applied, fractions keep a decimal")
            << Json{{"item_id", 1},
                    {"item_size_id", 0},
                    {"item_name", "Paneer Tikka"},
                    {"net_price", 250.0},
                    {"final_amount", 250.0},
                    {"is_tax", true},
                    {"is_diffrent_tax", false},
                    {"tax_list", Json::array({{{"tax_name", "GST"}, {"tax_amount", 38.14}}})}}
            << u"250.0"_s << QStringList{u"GST Amount : ₹38.14"_s} << u"250.0"_s << true << false;
        // The ids are strings here, unlike in the other rows, and the two tax amounts differ in
        // number type: 18.0 shows as ₹18.0 and 4 as ₹4. The main amount is net_price, 80, and the
        // net line is final_amount, 84.
        QTest::newRow("applied, whole numbers stay whole, every tax line")
            << Json{{"item_id", "2"},
                    {"item_size_id", "21"},
                    {"item_name", "Masala Dosa (Small)"},
                    {"net_price", 80},
                    {"final_amount", 84},
                    {"is_tax", true},
                    {"is_diffrent_tax", false},
                    {"tax_list", Json::array({{{"tax_name", "CESS"}, {"tax_amount", 18.0}},
                                              {{"tax_name", "VAT"}, {"tax_amount", 4}}})}}
            << u"80"_s << QStringList{u"CESS Amount : ₹18.0"_s, u"VAT Amount : ₹4"_s} << u"84"_s
            << true << false;
        QTest::newRow("not applied, no tax_list")
            << Json{{"item_id", 3},
                    {"item_size_id", 0},
                    {"item_name", "Lassi"},
                    {"net_price", 60},
                    {"final_amount", 60},
                    {"is_tax", false},
                    {"is_diffrent_tax", false}}
            << u"60"_s << QStringList{} << none << false << false;
        // A null is_tax counts as not applied, and a null tax_list gives no tax lines, just like a
        // missing one.
        QTest::newRow("null flag and null tax_list")
            << Json{{"item_id", 3},
                    {"item_size_id", 0},
                    {"item_name", "Lassi"},
                    {"net_price", 60.5},
                    {"final_amount", 60.5},
                    {"is_tax", nullptr},
                    {"is_diffrent_tax", false},
                    {"tax_list", nullptr}}
            << u"60.5"_s << QStringList{} << none << false << false;
        // Here the main amount is final_amount instead of net_price: 120.5 plus 6.03 of VAT gives
        // 126.53. The net line stays hidden although a tax is listed, because is_tax is false.
        QTest::newRow("other type: final amount, locked")
            << Json{{"item_id", 2},
                    {"item_size_id", 22},
                    {"item_name", "Masala Dosa (Large)"},
                    {"net_price", 120.5},
                    {"final_amount", 126.53},
                    {"is_tax", false},
                    {"is_diffrent_tax", true},
                    {"tax_list", Json::array({{{"tax_name", "VAT"}, {"tax_amount", 6.03}}})}}
            << u"126.53"_s << QStringList{u"VAT Amount : ₹6.03"_s} << none << false << true;
    }
    // What each kind of row shows, in both layouts; a locked row ignores a tap.
    void rowKinds() {
        QFETCH(Json, item);
        QFETCH(QString, amount);
        QFETCH(QStringList, taxLines);
        QFETCH(QString, net);
        QFETCH(bool, ticked);
        QFETCH(bool, locked);
        // The page is opened once per layout, so the scripted list has to serve more than one
        // read.
        m_run->taxes.script(u"GetItemListForTax"_s,
                            Answer::json(itemListAnswer(Json::array({item}))),
                            TaxService::Times::Always);
        for (kv::TaxLayout layout : {kv::TaxLayout::Desktop, kv::TaxLayout::Phone}) {
            open(layout);
            QCOMPARE(labelText(u"applyTaxName1"_s), QString::fromStdString(item["item_name"]));
            QCOMPARE(labelText(u"applyTaxAmount1"_s), amount);
            QStringList lines;
            // Collects lines until the first missing number, so the comparison below catches a
            // surplus line as well as a missing or wrong one.
            for (int k = 1; shown(u"applyTaxLine1_%1"_s.arg(k)); ++k)
                lines << labelText(u"applyTaxLine1_%1"_s.arg(k));
            QCOMPARE(lines, taxLines);
            QCOMPARE(labelText(u"applyTaxNet1"_s), net);
            QCOMPARE(labelText(u"applyTaxNetLabel1"_s),
                     net == u"<hidden>"_s ? net : u"Net Amount on Item:"_s);
            QCOMPARE(labelText(u"applyTaxOther1"_s),
                     locked ? u"Other Type of Tax Applied"_s : u"<hidden>"_s);
            // QVERIFY leaves the test function on failure, so the dereferences that follow cannot
            // meet a null box.
            QVERIFY(check(1));
            QCOMPARE(check(1)->value(), ticked);
            QCOMPARE(check(1)->isEnabled(), !locked);
            QVERIFY(shown(u"applyTaxAll"_s) && shown(u"removeTaxAll"_s));
            if (locked) {
                QTest::mouseClick(check(1), Qt::LeftButton);
                // Gives a request sent by mistake time to arrive; without the wait, the count of 0
                // could pass too early.
                answered();
                QCOMPARE(requestsTo("AddTaxWithTaxID"), 0);
            }
            QCOMPARE(takeToasts(), QStringList{});
        }
    }

    // The value column is the state the tap should lead to, so the box starts out as its opposite.
    void toggle_data() {
        QTest::addColumn<kv::TaxLayout>("layout");
        QTest::addColumn<bool>("value");
        QTest::newRow("desktop, on") << kv::TaxLayout::Desktop << true;
        QTest::newRow("phone, on") << kv::TaxLayout::Phone << true;
        QTest::newRow("desktop, off") << kv::TaxLayout::Desktop << false;
    }
    // A tap sends the per-size request with the row's ids (the spinner standing in meanwhile),
    // then reads the list again; the row shows what the back end now holds, and no toast.
    void toggle() {
        QFETCH(kv::TaxLayout, layout);
        QFETCH(bool, value);
        // Must come before open, since the page learns what is applied from its opening read.
        // Switching off needs GST on the small dosa first.
        if (!value) m_run->taxes.applyTax(m_run->gst, 2, 21);
        open(layout);
        // Makes sure row 2 really is item 2 with size 21, the ids expected in the query below.
        QCOMPARE(labelText(u"applyTaxName2"_s), u"Masala Dosa (Small)"_s);
        QCOMPARE(check(2)->value(), !value);
        const char* endpoint = value ? "AddTaxWithTaxID" : "DeleteTaxDetailsWithSize";
        // Holds the answer back so that the state between the tap and the answer can be looked at.
        m_run->taxes.delay(QString::fromLatin1(endpoint), 1500);
        QTest::mouseClick(check(2), Qt::LeftButton);
        // Lets the page redraw without waiting for the held answer; answered() here would bring
        // the list back and the spinner would be missed.
        settle();
        QVERIFY(shown(u"applyTaxLoading"_s));
        QVERIFY(!check(2));
        QVERIFY(!shown(u"applyTaxAll"_s));
        answered();
        // The two endpoints take different parameters: adding sends shop_id and item_size_id=21,
        // removing sends size_id=21 and no shop.
        const QString query =
            value ? u"item_id=2&shop_id=101&item_size_id=21&tax_id=%1"_s.arg(m_run->gst)
                  : u"item_id=2&size_id=21&tax_id=%1"_s.arg(m_run->gst);
        QCOMPARE(rawQueries(endpoint), QStringList{u"GET "_s + query});
        // One read from opening the page and one after the change.
        QCOMPARE(requestsTo("GetItemListForTax"), 2);
        // Asks the service itself, so a box that merely flipped on screen without the change being
        // stored would not pass.
        QCOMPARE(m_run->taxes.isApplied(m_run->gst, 2, 21), value);
        QVERIFY(check(2));
        QCOMPARE(check(2)->value(), value);
        QCOMPARE(labelText(u"applyTaxNetLabel2"_s),
                 value ? u"Net Amount on Item:"_s : u"<hidden>"_s);
        QCOMPARE(takeToasts(), QStringList{});
    }

    // Covers both ways a change can fail, no answer at all and an error status, for adding and for
    // removing.
    void failedToggle_data() {
        QTest::addColumn<bool>("value");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("tries"); // a change is never sent again, dropped or not
        QTest::newRow("add, dropped") << true << Answer::drop() << 1;
        QTest::newRow("add, refused") << true << Answer::withStatus(500) << 1;
        QTest::newRow("remove, dropped") << false << Answer::drop() << 1;
        QTest::newRow("remove, refused") << false << Answer::withStatus(500) << 1;
    }
    // A change that does not reach the back end is told; the list is read again all the same.
    void failedToggle() {
        QFETCH(bool, value);
        QFETCH(Answer, answer);
        QFETCH(int, tries);
        if (!value) m_run->taxes.applyTax(m_run->gst, 2, 21);
        const QString endpoint = value ? u"AddTaxWithTaxID"_s : u"DeleteTaxDetailsWithSize"_s;
        // Scripts one failing answer for each request that is expected.
        for (int i = 0; i < tries; ++i)
            m_run->taxes.script(endpoint, answer);
        open(kv::TaxLayout::Desktop);
        QTest::mouseClick(check(2), Qt::LeftButton);
        answered();
        QCOMPARE(requestsTo("GetItemListForTax"), 2);
        // The box is back at its starting state, because the reread list still holds the old one.
        QCOMPARE(check(2)->value(), !value);
        QCOMPARE(takeToasts(), QStringList{u"F:Something Went Wrong"_s});
    }

    void confirmation_data() {
        QTest::addColumn<kv::TaxLayout>("layout");
        QTest::addColumn<bool>("apply");
        QTest::newRow("desktop dialog, apply") << kv::TaxLayout::Desktop << true;
        QTest::newRow("desktop dialog, remove") << kv::TaxLayout::Desktop << false;
        QTest::newRow("phone sheet, apply") << kv::TaxLayout::Phone << true;
        QTest::newRow("phone sheet, remove") << kv::TaxLayout::Phone << false;
    }
    // The question and the button of each confirmation; its close icon sends nothing and leaves
    // the page as it was.
    void confirmation() {
        QFETCH(kv::TaxLayout, layout);
        QFETCH(bool, apply);
        open(layout);
        // Taken before the confirmation opens, so the comparison after closing shows that nothing
        // was left on top of the page and that the page itself was not popped.
        const QStringList before = routeNames();
        click(apply ? u"applyTaxAll"_s : u"removeTaxAll"_s);
        // Only the container differs by layout, a dialog on desktop and a sheet on phone; the
        // text, confirm and close widgets have the same names in both.
        QVERIFY(shown(layout == kv::TaxLayout::Desktop ? u"alertDialog"_s : u"alertSheet"_s));
        QCOMPARE(labelText(u"alertText"_s),
                 apply ? u"Are you sure you want to\napply this tax on all items?"_s
                       : u"Are you sure you want to\nremove this tax from all items?"_s);
        auto* confirm = shown<QPushButton>(u"alertConfirm"_s);
        QVERIFY(confirm);
        QCOMPARE(confirm->text(),
                 apply ? u"Yes, Apply Tax on all items."_s : u"Yes, Remove Tax from all items."_s);
        click(u"alertClose"_s);
        // Waits before counting, so that a request wrongly sent by the close icon would be seen.
        answered();
        QVERIFY(!shown(u"alertText"_s));
        QCOMPARE(routeNames(), before);
        QCOMPARE(requestsTo("ApplyTaxOnAllItems") + requestsTo("RemoveTaxOnAllItems"), 0);
        // Just the opening read: closing without confirming must not reload the list.
        QCOMPARE(requestsTo("GetItemListForTax"), 1);
        QCOMPARE(takeToasts(), QStringList{});
    }

    void allItems_data() {
        QTest::addColumn<kv::TaxLayout>("layout");
        QTest::addColumn<bool>("apply");
        QTest::addColumn<std::optional<Answer>>("answer"); // unset: the real answer
        QTest::addColumn<int>("tries");
        QTest::addColumn<QString>("toast");
        // An empty optional goes with tries of 0: nothing is scripted and the local service
        // carries out the change.
        const std::optional<Answer> real;
        QTest::newRow("apply") << kv::TaxLayout::Desktop << true << real << 0
                               << u"S:Apply Successfully!"_s;
        QTest::newRow("remove, phone")
            << kv::TaxLayout::Phone << false << real << 0 << u"S:Remove Successfully!"_s;
        QTest::newRow("apply refused")
            << kv::TaxLayout::Desktop << true << std::optional(Answer::withStatus(500)) << 1
            << u"F:Something Went Wrong"_s;
        QTest::newRow("remove refused, phone")
            << kv::TaxLayout::Phone << false << std::optional(Answer::withStatus(404)) << 1
            << u"F:Something Went Wrong"_s;
        QTest::newRow("apply dropped")
            << kv::TaxLayout::Desktop << true << std::optional(Answer::drop()) << 1
            << u"F:Something Went Wrong"_s;
    }
    // A confirmed action closes the confirmation, sends the tax id, reads the list again and only
    // then tells its outcome: success for a real answer, failure for a fallback.
    void allItems() {
        QFETCH(kv::TaxLayout, layout);
        QFETCH(bool, apply);
        QFETCH(std::optional<Answer>, answer);
        QFETCH(int, tries);
        QFETCH(QString, toast);
        // Removing is visible only if something was applied, so GST goes on rows 1 and 2 first.
        // The large dosa is left out because it carries the other type.
        if (!apply) {
            m_run->taxes.applyTax(m_run->gst, 1, 0);
            m_run->taxes.applyTax(m_run->gst, 2, 21);
        }
        const QString endpoint = apply ? u"ApplyTaxOnAllItems"_s : u"RemoveTaxOnAllItems"_s;
        // The optional is dereferenced only inside the loop, so a data row without an answer must
        // keep tries at 0.
        for (int i = 0; i < tries; ++i)
            m_run->taxes.script(endpoint, *answer);
        open(layout);
        click(apply ? u"applyTaxAll"_s : u"removeTaxAll"_s);
        // Set after open, so it slows the reread and not the opening read.
        m_run->taxes.delay(u"GetItemListForTax"_s, 1500);
        click(u"alertConfirm"_s);
        QVERIFY(!shown(u"alertText"_s));
        QVERIFY(shown(u"applyTaxLoading"_s));
        // Once the second read has been logged, the change has been answered but the delayed list
        // has not, which is the moment when a toast shown too early would be caught.
        QTRY_COMPARE_WITH_TIMEOUT(requestsTo("GetItemListForTax"), 2, 10000);
        QCOMPARE(takeToasts(), QStringList{}); // not before the list has been read again
        answered();
        // Tries is 0 for the real answer, yet one request is still sent, hence the fallback to 1.
        QCOMPARE(rawQueries(endpoint.toLatin1().constData()).size(), tries ? tries : 1);
        QCOMPARE(rawQueries(endpoint.toLatin1().constData()).first(),
                 u"GET shop_id=101&tax_id=%1"_s.arg(m_run->gst));
        // Only an unscripted request changes anything. Applied then follows for all cases: a real
        // apply gives true == true, so ticked; a real remove gives false == true, so clear; a
        // failed apply gives true == false, still clear; a failed remove gives false == false,
        // still ticked.
        const bool changed = !answer;
        const bool applied = apply == changed;
        QCOMPARE(m_run->taxes.isApplied(m_run->gst, 1, 0), applied);
        QCOMPARE(check(1)->value(), applied);
        QCOMPARE(check(2)->value(), applied);
        QCOMPARE(check(3)->value(), false); // the size with the other type stays as it was
        QCOMPARE(takeToasts(), QStringList{toast});
    }

    void listOfAnotherTax_data() {
        QTest::addColumn<bool>("otherShop");
        QTest::newRow("another tax's list is held") << false;
        QTest::newRow("the list was read for another shop") << true;
    }
    // The registered list is shown only when it was read for this tax and the shop signed in
    // now; otherwise the page is empty and the failed read is told.
    void listOfAnotherTax() {
        QFETCH(bool, otherShop);
        auto& api = kv::AppRegistry::get<kv::Api>();
        // Fills the registered Api's list before any page exists. One case reads the right tax and
        // changes the shop afterwards; the other reads VAT while the page is for GST.
        const auto read =
            kvtest::waitForTask(otherShop ? api.GetItemListForTax(m_run->gst, Json(1))
                                          : api.GetItemListForTax(m_run->vat, Json(0)));
        // The setup has to be a genuine read, otherwise the page would have no wrong list to turn
        // down and the test would prove nothing.
        QVERIFY(read.ok() && !read->isFallback);
        // With another shop, the new shop id alone leads to the failure toast. In the other case
        // the page's own read is made to fail, as a good answer would replace the held list.
        if (otherShop)
            QVERIFY(kv::AppPref::setShopId(u"202"_s));
        else
            m_run->taxes.script(u"GetItemListForTax"_s, Answer::withStatus(500));
        // Shows that a list is there to be displayed, so the empty page below comes from the page
        // rejecting it and not from a lack of data.
        QVERIFY(!api.taxItemList().empty());
        auto* page = open(kv::TaxLayout::Desktop);
        QVERIFY(page->shownItems().empty());
        QVERIFY(shown<NotFound>(u"notFound"_s));
        QCOMPARE(shown<NotFound>(u"notFound"_s)->text(), u"NO ITEM FOUND"_s);
        QVERIFY(!check(1));
        QCOMPARE(takeToasts(), QStringList{u"F:Something Went Wrong"_s});
    }

    // An empty list is the "Item" empty state without the all-items buttons, and no failure.
    void emptyList() {
        // The empty answer is scripted again for each layout, before the page that will read it
        // opens.
        for (kv::TaxLayout layout : {kv::TaxLayout::Desktop, kv::TaxLayout::Phone}) {
            m_run->taxes.script(u"GetItemListForTax"_s,
                                Answer::json(itemListAnswer(Json::array())));
            open(layout);
            auto* empty = shown<NotFound>(u"notFound"_s);
            QVERIFY(empty);
            QCOMPARE(empty->text(), u"NO ITEM FOUND"_s);
            // Unlike in rowKinds, where both buttons are shown even for a single locked row.
            QVERIFY(!shown(u"applyTaxAll"_s));
            QVERIFY(!shown(u"removeTaxAll"_s));
            QCOMPARE(takeToasts(), QStringList{});
        }
    }

    void pageGoneBeforeTheAnswer_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::newRow("toggle") << u"AddTaxWithTaxID"_s;
        QTest::newRow("apply to all") << u"ApplyTaxOnAllItems"_s;
    }
    // The owner may leave while a change runs: its answer then touches nothing and starts no
    // read, though the change itself is made.
    void pageGoneBeforeTheAnswer() {
        QFETCH(QString, endpoint);
        open(kv::TaxLayout::Phone);
        // Keeps the change unanswered long enough to leave the page while it is running.
        m_run->taxes.delay(endpoint, 1500);
        if (endpoint == u"AddTaxWithTaxID") {
            QTest::mouseClick(check(2), Qt::LeftButton);
        } else {
            click(u"applyTaxAll"_s);
            click(u"alertConfirm"_s);
        }
        // Leaving must wait until the back end has the request; going back sooner might mean that
        // nothing was sent, and the later check that the change was made would fail. The limit is
        // ten seconds.
        QTRY_COMPARE_WITH_TIMEOUT(
            int(m_run->backend.requestsTo(TaxService::pathOf(endpoint)).size()), 1, 10000);
        click(u"applyTaxBack"_s);
        QCOMPARE(routeNames(), QStringList{u"PageBelow"_s});
        // Lets the late answer arrive with the page already gone, which is the case under test.
        answered();
        // The small dosa is the tapped row in one case and part of all items in the other, so a
        // single check serves both.
        QVERIFY(m_run->taxes.isApplied(m_run->gst, 2, 21));
        // Still only the opening read, so the late answer did not start a reload.
        QCOMPARE(requestsTo("GetItemListForTax"), 1);
        QCOMPARE(takeToasts(), QStringList{});
    }

    // The routes column is the whole stack expected afterwards, so it also shows that the
    // apply-tax page is gone.
    void backArrow_data() {
        QTest::addColumn<kv::TaxLayout>("layout");
        QTest::addColumn<bool>("pageBelow");
        QTest::addColumn<QStringList>("routes");
        QTest::newRow("desktop over a page")
            << kv::TaxLayout::Desktop << true << QStringList{u"PageBelow"_s};
        QTest::newRow("desktop alone") << kv::TaxLayout::Desktop << false << QStringList{u"Tax"_s};
        QTest::newRow("phone") << kv::TaxLayout::Phone << true << QStringList{u"PageBelow"_s};
    }
    // Where the back arrow leads: the page below, or a fresh tax list when there is none.
    void backArrow() {
        QFETCH(kv::TaxLayout, layout);
        QFETCH(bool, pageBelow);
        QFETCH(QStringList, routes);
        open(layout, Qt::LeftToRight, pageBelow);
        click(u"applyTaxBack"_s);
        // Lets the page that comes up finish its requests before the stack is compared.
        answered();
        QCOMPARE(routeNames(), routes);
    }

    void snapshots_data() {
        QTest::addColumn<kv::TaxLayout>("layout");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("desktop, English") << kv::TaxLayout::Desktop << Qt::LeftToRight;
        QTest::newRow("desktop, Arabic") << kv::TaxLayout::Desktop << Qt::RightToLeft;
        QTest::newRow("phone, English") << kv::TaxLayout::Phone << Qt::LeftToRight;
        QTest::newRow("phone, Arabic") << kv::TaxLayout::Phone << Qt::RightToLeft;
    }
    // The page with an applied, an open and a locked row, and its confirmation.
    void snapshots() {
        QFETCH(kv::TaxLayout, layout);
        QFETCH(Qt::LayoutDirection, direction);
        // Together with the VAT that init puts on the large dosa, this gives row 1 applied, row 2
        // open and row 3 locked.
        m_run->taxes.applyTax(m_run->gst, 1, 0);
        open(layout, direction);
        // The third row being there means the list has loaded, so the picture cannot be of a
        // spinner or an empty page.
        QVERIFY(check(3));
        const bool phone = layout == kv::TaxLayout::Phone;
        const QSize size = phone ? phoneSize : desktopSize;
        // The base name tells the layouts apart, and the second picture adds a suffix, as in
        // apply_tax_phone_sheet, so that it does not take the name of the first.
        const QString base = phone ? u"apply_tax_phone"_s : u"apply_tax"_s;
        QVERIFY(kvtest::saveSnapshot(m_run->window.widget(),
                                     kvtest::snapshotName(base, size, direction))
                    .ok());
        click(u"removeTaxAll"_s);
        // Opening the confirmation sends no request, so it is enough to let the window finish
        // drawing.
        settle();
        QVERIFY(
            kvtest::saveSnapshot(
                m_run->window.widget(),
                kvtest::snapshotName(base + (phone ? u"_sheet"_s : u"_dialog"_s), size, direction))
                .ok());
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in this source file and
// not in a header; without it the class's meta-object code would be missing at link time.
QTEST_MAIN(ApplyTaxTest)
#include "apply_tax_test.moc"
