// The phone catalogue against a back end whose answers come late: the item editor's save and
// loads, and the items tab's listings, answered only after the editor was closed, rebuilt or
// replaced, and two listings answered in reverse order. Each road runs many times, so a fault that
// shows only with one timing shows here under the sanitizers; the surviving pages show the newest
// data.
#include "manage_menu_m_fixture.h"

#include "catalogue/screens/all_items.h"
#include "catalogue/screens/edit_item.h"
#include "catalogue/screens/manage_menu_m.h"
#include "foundation/screens/custom_check_box.h"
#include "foundation/screens/kit_fonts.h"

using mmtest::PhoneRun;
using prodlists::Json;
using prodlists::t;
using Times = kvtest::CatalogueService::Times;

namespace {

constexpr int kRounds = 20;

// The owner's item list, every load answered: on the phone the catalogue frame on its Items
// tab, whose pencil opens the phone editor; on the desktop the items list and its editor.
struct ItemsTab {
    PhoneRun run;
    QString home; // the list's route
    QString editorName;

    explicit ItemsTab(bool phone = true)
        : home(phone ? t("ManageMenuM") : t("AllItems")),
          editorName(phone ? t("EditItemM") : t("EditItem")) {
        if (!phone) {
            run.open(new kv::AllItems, kvtest::desktopWindow);
            run.answered();
            return;
        }
        auto* frame = run.openPhone<kv::ManageMenuM>();
        run.answered();
        run.click(frame->tab(1));
        run.answered();
    }
    QWidget* row(const char* id) const { return run.shown(t("itemRow_") + t(id)); }
    QString rowPrice(const char* id) const { return run.labelIn(row(id), "itemRowPrice"); }
    QStringList routes() const { return run.routes(); }
    kv::EditItem* editor() const { return run.shown<kv::EditItem>(editorName); }

    // The pencil of an item's row: the phone editor opens and loads.
    void openEditor(const char* id) {
        QWidget* line = row(id);
        QVERIFY2(line, id);
        run.click(line->findChild<QWidget*>(t("itemRowEdit")));
        QCOMPARE(routes().value(1), editorName);
        QTRY_VERIFY_WITH_TIMEOUT(editor() && !editor()->isLoading(), 10000);
        run.settle();
    }
    void retypePrice(const QString& price) {
        auto* line = run.shown<QLineEdit>(t("itemPrice"));
        QVERIFY(line);
        line->setFocus();
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, price);
        run.settle();
    }
    // "Edit" over the extras and a tick on their first category: the form is drawn anew.
    void tickExtraCategory() {
        run.click("editItemExtrasToggle");
        run.settle();
        run.click("extraTick0");
        run.settle();
        auto* box = run.shown<CustomCheckBox>(t("extraTick0"));
        QVERIFY(box && box->value());
    }
    // Until the held requests have reached the back end.
    static void waitHeld(const kvtest::AnswerHold& hold, int count) {
        QTRY_COMPARE_WITH_TIMEOUT(hold.held(), count, 10000);
    }
    // Until every request but the held ones is answered and the steps after them have run.
    void answeredBut(int held) {
        QTRY_COMPARE_WITH_TIMEOUT(kv::httpRequestsInFlight(), held, 10000);
        run.settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        run.settle();
    }
    qsizetype sent(const char* endpoint) const {
        return run.backend.requestsTo(kvtest::CatalogueService::pathOf(t(endpoint))).size();
    }
};

} // namespace

class LateAnswersTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { KitFonts::install(); }

    // The road of the crash once seen: pencil, a new price, Save, then "Edit" and a ticked extra
    // category while the item's details are re-read; the answer comes after the editor was drawn
    // anew and then closed. The list then shows the saved price.
    void editorClosedBeforeTheDetailAnswer_data() {
        QTest::addColumn<bool>("phone");
        QTest::newRow("phone") << true;
        QTest::newRow("desktop") << false;
    }
    void editorClosedBeforeTheDetailAnswer() {
        QFETCH(bool, phone);
        ItemsTab tab(phone);
        for (int round = 0; round < kRounds; ++round) {
            const QString price = QString::number(130 + round);
            tab.openEditor("101");
            tab.retypePrice(price);
            kvtest::AnswerHold detail;
            tab.run.catalogue->hold(t("GetItemDetailsByItemId"), &detail);
            tab.run.click("editItemSave");
            ItemsTab::waitHeld(detail, 1);
            QCOMPARE(tab.routes(), (QStringList{tab.home, tab.editorName}));
            tab.tickExtraCategory();
            tab.run.click("editItemBarBack");
            QCOMPARE(tab.routes(), QStringList{tab.home});
            detail.release();
            tab.run.answered();
            QCOMPARE(tab.routes(), QStringList{tab.home});
            QVERIFY2(tab.rowPrice("101").contains(price), qPrintable(tab.rowPrice("101")));
        }
    }

    // The save's listings (the one the save starts and the list's reload on the editor's close)
    // are held while the pencil opens the item again: the new editor is drawn, "Edit" and a
    // tick redraw it, and the old listings land under it. The new editor keeps its entries; the
    // list shows the saved price.
    void listingsLandUnderTheNextEditor() {
        ItemsTab tab;
        for (int round = 0; round < kRounds; ++round) {
            const QString price = QString::number(150 + round);
            tab.openEditor("101");
            tab.retypePrice(price);
            kvtest::AnswerHold listings;
            tab.run.catalogue->hold(t("GetItemDetailsByShopIdMaster"), &listings, Times::Always);
            tab.run.click("editItemSave");
            QTRY_COMPARE(tab.routes(), QStringList{tab.home});
            ItemsTab::waitHeld(listings, 2);
            tab.openEditor("101");
            tab.tickExtraCategory();
            listings.release();
            tab.run.catalogue->clearScripts();
            tab.run.answered();
            auto* box = tab.run.shown<CustomCheckBox>(t("extraTick0"));
            QVERIFY2(box && box->value(), "the editor kept its tick");
            QCOMPARE(fieldText(tab, "itemPrice"), price);
            tab.run.click("editItemBarBack");
            tab.run.answered();
            QVERIFY2(tab.rowPrice("101").contains(price), qPrintable(tab.rowPrice("101")));
        }
    }

    // An editor closed while its own loads are in flight, and one opened in its place: the first
    // editor's late answers neither crash nor change what the second shows.
    void editorReplacedWhileLoading_data() { editorClosedBeforeTheDetailAnswer_data(); }
    void editorReplacedWhileLoading() {
        QFETCH(bool, phone);
        ItemsTab tab(phone);
        for (int round = 0; round < kRounds; ++round) {
            kvtest::AnswerHold detail;
            // Alternate the load that is held: the extras (third) or the item's details (last).
            const char* held = round % 2 ? "GetExtraWithOption" : "GetItemDetailsByItemId";
            tab.run.catalogue->hold(t(held), &detail);
            QWidget* line = tab.row(round % 2 ? "102" : "101");
            QVERIFY(line);
            tab.run.click(line->findChild<QWidget*>(t("itemRowEdit")));
            ItemsTab::waitHeld(detail, 1);
            tab.run.click("editItemBarBack");
            tab.answeredBut(1);
            tab.openEditor("201");
            detail.release();
            tab.run.answered();
            QVERIFY(tab.editor() && !tab.editor()->isLoading());
            QCOMPARE(fieldText(tab, "itemName"), t("Farmhouse Pizza"));
            // What the open editor reads (its extras, the picture a save keeps) is its own item.
            QVERIFY2(tab.run.helper().itemDetail().value("data", Json()) ==
                         tab.run.catalogue->itemDetail(201),
                     "the late answer of the closed editor's item stays out");
            tab.run.click("editItemBarBack");
            tab.run.answered();
        }
    }

    // Two listings of the items tab answered in reverse order: the older answer (the item as it
    // was) comes last and must not overwrite the newer one (switched).
    void listingsAnsweredInReverseOrder() {
        ItemsTab tab;
        for (int round = 0; round < kRounds; ++round) {
            const int before = tab.run.storedStatus(101);
            // The editor's close reloads the list: that listing is the older one, held.
            kvtest::AnswerHold older;
            tab.run.catalogue->hold(t("GetItemDetailsByShopIdMaster"), &older);
            tab.openEditor("101");
            tab.run.click("editItemBarBack");
            ItemsTab::waitHeld(older, 1);
            tab.answeredBut(1);
            // The switch sends the change and reloads at once: the newer listing.
            QWidget* line = tab.row("101");
            QVERIFY(line);
            tab.run.click(line->findChild<QWidget*>(t("itemRowSwitch")));
            QTRY_VERIFY(tab.run.storedStatus(101) != before);
            tab.answeredBut(1);
            QVERIFY(listed(tab) == tab.run.catalogue->itemListing());
            older.release();
            tab.run.answered();
            QVERIFY2(listed(tab) == tab.run.catalogue->itemListing(), "the newer listing stays");
            QVERIFY(tab.row("101"));
            auto* toggle = tab.row("101")->findChild<CustomSwitch*>(t("itemRowSwitch"));
            QCOMPARE(toggle->value(), tab.run.storedStatus(101) == 1);
        }
    }

private:
    static Json listed(ItemsTab& tab) {
        return tab.run.helper().itemListing().value("data", Json());
    }
    static QString fieldText(const ItemsTab& tab, const char* name) {
        auto* line = tab.run.shown<QLineEdit>(t(name));
        return line ? line->text() : t("<none>");
    }
};

QTEST_MAIN(LateAnswersTest)
#include "late_answers_test.moc"
