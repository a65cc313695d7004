// The choice assignment page's state without its screen: the rows prepared from the item's
// stored links (stale ones skipped), the row rules, SAVE with its golden requests and the mended
// cases (no usable item, no answer, presses while running), the load, and the add-choices form
// that sends its texts exactly as typed.
#include "catalogue/add_choices_form.h"
#include "catalogue/choice_assignment.h"
#include "catalogue/choice_group_form.h"
#include "choice_pages_fixture.h"
#include "support/json_metatype.h"

#include <QSignalSpy>

using choicetest::Json;
using choicetest::t;
using kv::AddChoicesForm;
using kv::ChoiceAssignment;
using kvtest::waitForTask;
using Row = ChoiceAssignment::Row;

// Lets a list of rows be stored in a QVariant, which is how a data column carries its values.
Q_DECLARE_METATYPE(QList<ChoiceAssignment::Row>)

namespace kv {
// QCOMPARE finds this overload through the namespace of ChoiceAssignment, so it has to be in kv;
// without it a mismatch would be reported with no values. Qt Test frees the returned text with
// delete[], which is why it comes from qstrdup.
char* toString(const ChoiceAssignment::Row& row) {
    return qstrdup(qPrintable(QStringLiteral("{%1 ticked:%2 mandatory:%3 multiple:%4 limit:%5}")
                                  .arg(row.choiceId)
                                  .arg(row.checked)
                                  .arg(row.mandatory)
                                  .arg(row.multipleSelection)
                                  .arg(row.maxSelection)));
}
} // namespace kv

namespace {

// The ids arrive as JSON so that a case can choose numbers or texts. Names and options are the
// same for every group, as the cases differ in their ids and links alone.
Json choiceAssignmentListing(const Json& ids) {
    Json groups = Json::array();
    for (const Json& id : ids)
        groups.push_back({{"preference_id", id},
                          {"preference_name", "Group"},
                          {"is_active", 1},
                          {"choice_options_list", Json::array()}});
    // In the listing "data" is an array whose one element holds the groups, while in the item's
    // details it is a plain object. The two helpers keep that difference.
    return {{"data", Json::array({{{"choices_list", groups}}})}};
}

Json choiceAssignmentDetail(const Json& links) {
    return {{"data", {{"item_Name", "Paneer Tikka"}, {"foodItemChoicesList", links}}}};
}

// With the defaults alone it gives a group that has no stored link: unticked, not mandatory, one
// option, limit "0".
Row choiceRow(const char* id, bool checked = false, bool mandatory = false, bool multiple = false,
              const char* limit = "0") {
    // Filled by position, so the order must stay that of Row's members: id, ticked, mandatory,
    // multiple, limit.
    return {t(id), checked, mandatory, multiple, t(limit)};
}

} // namespace

// Apart from prepare, which works on two JSON replies alone, each test calls start for a seeded
// shop and lets the state or the form talk to its back end through the shop's helper. The tests
// then compare the requests recorded there and the rows or texts left behind. A ChoiceAssignment
// has no rows until fetchData has run, so that call comes before any tick.
class ChoiceAssignmentTest : public QObject {
    Q_OBJECT

    std::unique_ptr<choicetest::ChoiceShop> shop;

    // Passing false seeds the shop without an item, the starting point for the refused saves.
    void start(bool withItem = true) {
        shop = std::make_unique<choicetest::ChoiceShop>();
        QVERIFY(shop->ready());
        QVERIFY(shop->seed(withItem));
    }

private slots:
    // The prepare cases never create a shop, hence the null check. Requests have to be settled
    // before the shop that answers them is destroyed.
    void cleanup() {
        if (shop) QVERIFY(shop->settled());
        shop.reset();
    }

    // Each case gives the shop's group ids, the item's stored links and the rows expected from the
    // two. Rows follow the order of the groups, whatever the order of the links.
    void prepare_data() {
        QTest::addColumn<Json>("ids");
        QTest::addColumn<Json>("links");
        QTest::addColumn<QList<Row>>("rows");
        QTest::newRow("no stored links")
            << Json::array({5, 6}) << Json::array() << QList<Row>{choiceRow("5"), choiceRow("6")};
        // A default Json is null, and the test turns it into details that lack the list
        // altogether, unlike the empty list of the case above.
        QTest::newRow("no list at all") << Json::array({5}) << Json() << QList<Row>{choiceRow("5")};
        // A link is enough to tick its group. The limit of 0 turns multiple selection off, and
        // group 5 without a link keeps the defaults.
        QTest::newRow("limit 0: one option")
            << Json::array({5, 6})
            << Json::parse(R"([{"preference_id":6,"is_mandatory":1,"preference_max_list":0}])")
            << QList<Row>{choiceRow("5"), choiceRow("6", true, true, false, "0")};
        // The link names its group as the text "5" and the listing as the number 5, and they must
        // still match. A limit of 3 is above 0, so multiple selection is on.
        QTest::newRow("limit 3: several")
            << Json::array({5, 6})
            << Json::parse(R"([{"preference_id":"5","is_mandatory":0,"preference_max_list":"3"}])")
            << QList<Row>{choiceRow("5", true, false, true, "3"), choiceRow("6")};
        // Only the number 1 makes a link mandatory.
        QTest::newRow("mandatory as text")
            << Json::array({5})
            << Json::parse(R"([{"preference_id":5,"is_mandatory":"1","preference_max_list":0}])")
            << QList<Row>{choiceRow("5", true, false, false, "0")};
        // The 12 is kept as stored and not cut to a limit the page offers, so saving an untouched
        // row does not change it.
        QTest::newRow("limit outside the list")
            << Json::array({5})
            << Json::parse(R"([{"preference_id":5,"is_mandatory":0,"preference_max_list":12}])")
            << QList<Row>{choiceRow("5", true, false, true, "12")};
        // Mended: a link whose group the shop no longer has is skipped; the others still count.
        QTest::newRow("stale link")
            << Json::array({5, 6})
            << Json::parse(R"([{"preference_id":99,"is_mandatory":1,"preference_max_list":2},
                               {"preference_id":6,"is_mandatory":0,"preference_max_list":2}])")
            << QList<Row>{choiceRow("5"), choiceRow("6", true, false, true, "2")};
    }
    void prepare() {
        QFETCH(Json, ids);
        QFETCH(Json, links);
        QFETCH(QList<Row>, rows);
        // Leaves the key out for a null, so that prepare is tried on a missing list and not on a
        // list that is null.
        const Json detail =
            links.is_null() ? Json{{"data", Json::object()}} : choiceAssignmentDetail(links);
        QCOMPARE(ChoiceAssignment::prepare(choiceAssignmentListing(ids), detail), rows);
    }

    // The limit shown and sent is "0" while multiple selection is off; unticking keeps the
    // picked limit for when it is ticked again, and a pick meanwhile is ignored.
    void multipleSelectionKeepsItsLimit() {
        start();
        ChoiceAssignment state(shop->helper());
        QVERIFY(waitForTask(state.fetchData()).ok());
        QCOMPARE(state.rowCount(), 2);
        state.setChecked(0, true);
        state.setMultipleSelection(0, true);
        // Accepted because multiple selection was switched on just before; the same call with it
        // off has no effect, as the "7" below shows.
        state.setMaxSelection(0, t("5"));
        QCOMPARE(state.shownMaxSelection(0), t("5"));
        state.setMultipleSelection(0, false);
        // The 5 is hidden here and not lost.
        QCOMPARE(state.shownMaxSelection(0), t("0"));
        state.setMaxSelection(0, t("7"));
        state.setMultipleSelection(0, true);
        // A "7" would mean the pick made while the selection was off had been stored, and a "0"
        // that switching off had wiped the limit.
        QCOMPARE(state.shownMaxSelection(0), t("5"));
    }

    // One assignment per ticked group in list order, each followed by the item listing; the
    // bodies are the golden ones.
    void saveSendsOnePerTickedGroup() {
        start();
        ChoiceAssignment state(shop->helper());
        QVERIFY(waitForTask(state.fetchData()).ok());
        // The two groups get different settings, the first mandatory with one option and the
        // second optional with a limit of 3, so that swapped bodies would not pass unseen.
        state.setChecked(0, true);
        state.setMandatory(0, true);
        state.setChecked(1, true);
        state.setMultipleSelection(1, true);
        state.setMaxSelection(1, t("3"));
        // Drops the requests of the load, leaving those of the save for the comparison.
        shop->backend.clearRequests();
        QCOMPARE(waitForTask(state.save()), ChoiceAssignment::SaveOutcome::Saved);
        // Two ticked groups give four requests. The pairs come one after the other, so the second
        // assignment is sent after the first listing has been asked for.
        QCOMPARE(shop->endpoints(),
                 (QStringList{t("AssignChoicesToItem"), t("GetItemDetailsByShopIdMaster"),
                              t("AssignChoicesToItem"), t("GetItemDetailsByShopIdMaster")}));
        QByteArray bodies;
        for (const auto& request :
             shop->backend.requestsTo(kvtest::MenuMaster + t("AssignChoicesToItem")))
            bodies += request.body + '\n';
        // The golden file names the ids the seeded shop gives: category 1, item 2, groups 3, 6.
        const QString mismatch =
            kvtest::catalogueGoldenMismatch(t("choice_assignment_save"), bodies);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        // Each assignment shows its own toast; there is no single one for the whole save.
        QCOMPARE(shop->toasts.count(t("Choices Assigned Successfully")), 2);
        // The item now has both links, and a new load shows them ticked.
        ChoiceAssignment again(shop->helper());
        QVERIFY(waitForTask(again.fetchData()).ok());
        // Sent with limit "0" and read back as one option. The row below comes back with multiple
        // selection on, derived from its limit of 3, because a link stores no separate flag for
        // it.
        QCOMPARE(again.row(0), choiceRow(qPrintable(shop->groupId(0)), true, true, false, "0"));
        QCOMPARE(again.row(1), choiceRow(qPrintable(shop->groupId(1)), true, false, true, "3"));
    }

    void saveWithNothingTickedSendsNothing() {
        start();
        ChoiceAssignment state(shop->helper());
        QVERIFY(waitForTask(state.fetchData()).ok());
        shop->backend.clearRequests();
        // An empty selection counts as a successful save; Refused is kept for a missing item.
        QCOMPARE(waitForTask(state.save()), ChoiceAssignment::SaveOutcome::Saved);
        QVERIFY(shop->backend.requests().isEmpty());
    }

    // Mended: with no item added in the run ("null") or after a refused add (""), SAVE sends
    // nothing, and the load takes no stored links.
    void refusesWithoutAnItem_data() {
        QTest::addColumn<bool>("refusedAdd");
        QTest::newRow("null") << false;
        QTest::newRow("empty") << true;
    }
    void refusesWithoutAnItem() {
        QFETCH(bool, refusedAdd);
        start(false);
        if (refusedAdd) {
            // The add fails with a 500, which leaves the helper with an empty item id. Its own
            // result is discarded because that id is all the test needs.
            shop->catalogue->script(t("QuickAddStoreItem"), kvtest::Answer::withStatus(500, "{}"));
            (void)waitForTask(shop->helper().quickAddStoreItem(shop->helper().lastCategoryId(),
                                                               QString(), t("Dosa"), t("0"),
                                                               std::nullopt, t("80"), t("1")));
            // Waits for whatever the add still has under way, so that nothing late lands in the
            // request list cleared below.
            QVERIFY(shop->settled());
        }
        // The two forms of no item: the text "null" before an add, and an empty text after a
        // refused one. The state has to recognise both.
        QCOMPARE(shop->helper().addedItemId(), refusedAdd ? QString() : t("null"));
        ChoiceAssignment state(shop->helper());
        shop->backend.clearRequests();
        QVERIFY(waitForTask(state.fetchData()).ok());
        // The groups are loaded as usual, but there is no id to ask the item's details with.
        QCOMPARE(shop->endpoints(), QStringList{t("GetChoicesWithOption")});
        // With a row ticked the refusal cannot be put down to an empty selection, which by itself
        // sends nothing too.
        state.setChecked(0, true);
        shop->backend.clearRequests();
        QCOMPARE(waitForTask(state.save()), ChoiceAssignment::SaveOutcome::Refused);
        QVERIFY(shop->backend.requests().isEmpty());
    }

    // An assignment without an answer stops SAVE there: the groups after it are not sent.
    void noAnswerStopsSave() {
        start();
        ChoiceAssignment state(shop->helper());
        QVERIFY(waitForTask(state.fetchData()).ok());
        // Both groups are ticked so that a save which went on after the failure would show up as a
        // request for the second.
        state.setChecked(0, true);
        state.setChecked(1, true);
        // Both tries of the client meet a closed connection.
        shop->catalogue->script(t("AssignChoicesToItem"), kvtest::Answer::drop(),
                                kvtest::CatalogueService::Times::Always);
        shop->backend.clearRequests();
        QCOMPARE(waitForTask(state.save()), ChoiceAssignment::SaveOutcome::Stopped);
        // The script was set for all further calls, so it is taken away before the shop is settled
        // and closed.
        shop->catalogue->clearScripts();
        // Checks each request and not their number, since the client repeats a dropped one. All of
        // them must carry the first group's id, which rules out both the second group and the item
        // listing.
        for (const auto& request : shop->backend.requests()) {
            QCOMPARE(request.path.section(u'/', -1), t("AssignChoicesToItem"));
            QCOMPARE(Json::parse(request.body.toStdString()).at("preference_id").get<std::string>(),
                     shop->groupId(0).toStdString());
        }
        // The state is ready for another press of SAVE, and the tick below shows that the
        // selection survived.
        QVERIFY(!state.saving());
        QVERIFY(state.row(1).checked);
    }

    // Mended: SAVE pressed again while it runs is ignored.
    void saveIgnoresPressesWhileRunning() {
        start();
        ChoiceAssignment state(shop->helper());
        QVERIFY(waitForTask(state.fetchData()).ok());
        state.setChecked(0, true);
        // Holds the answer back for 150 ms, so the first save is still running when the second is
        // pressed.
        shop->catalogue->delay(t("AssignChoicesToItem"), 150);
        shop->backend.clearRequests();
        auto first = state.save();
        // Already true before anything is awaited: save marks itself as running in the call
        // itself, which is what lets it turn a second press away.
        QVERIFY(state.saving());
        QCOMPARE(waitForTask(state.save()), ChoiceAssignment::SaveOutcome::Ignored);
        QCOMPARE(waitForTask(std::move(first)), ChoiceAssignment::SaveOutcome::Saved);
        // One ticked group and one request, so the ignored press was not queued for later either.
        QCOMPARE(shop->backend.requestsTo(kvtest::MenuMaster + t("AssignChoicesToItem")).size(), 1);
    }

    // The load: groups, the item's details, the rows; a stored link of a group the shop does
    // not have is skipped. A failed load clears busy all the same.
    void loadFromStoredLinks() {
        start();
        const QString item = shop->helper().addedItemId();
        // Starts from the item's own stored details and replaces the links, so the other fields
        // stay as the shop would send them.
        Json detail = shop->catalogue->itemDetail(item.toLongLong());
        detail["foodItemChoicesList"] =
            Json::array({{{"preference_id", 999}, {"is_mandatory", 1}, {"preference_max_list", 4}},
                         {{"preference_id", shop->groups().at(1).at("preference_id")},
                          {"is_mandatory", 1},
                          {"preference_max_list", 2}}});
        shop->catalogue->script(t("GetItemDetailsByItemId"),
                                kvtest::Answer::json(kvtest::newApiEnvelope(detail)));
        ChoiceAssignment state(shop->helper());
        // Busy from the start, so a page can show its waiting state before the first load has
        // begun.
        QVERIFY(state.busy());
        QVERIFY(waitForTask(state.fetchData()).ok());
        QVERIFY(!state.busy());
        // The groups are asked for first and the item's details second. Shop 7 is the one this
        // fixture uses.
        QCOMPARE(shop->lines(),
                 (QStringList{t("GET GetChoicesWithOption?ShopId=7"),
                              t("GET GetItemDetailsByItemId?item_id=") + item + t("&ShopId=7")}));
        QCOMPARE(state.row(0), choiceRow(qPrintable(shop->groupId(0))));
        // The link to group 999 has no row to go to, and the link after it is still applied:
        // mandatory, and multiple because its limit is 2.
        QCOMPARE(state.row(1), choiceRow(qPrintable(shop->groupId(1)), true, true, true, "2"));

        // Unsaved ticks go when the rows are rebuilt (a switch, here).
        state.setChecked(0, true);
        // Scripted anew for the reload that follows the switch, so the stored links are the same
        // as before and the lost tick is due to the rebuild.
        shop->catalogue->script(t("GetItemDetailsByItemId"),
                                kvtest::Answer::json(kvtest::newApiEnvelope(detail)));
        QVERIFY(waitForTask(state.switchGroup(0)).ok());
        QVERIFY(!state.row(0).checked);
        QVERIFY(!state.busy());
        // The switch reached the shop: the group is now stored as inactive, although its tick was
        // dropped.
        QCOMPARE(shop->groups().at(0).at("is_active").get<int>(), 0);

        shop->catalogue->script(t("GetChoicesWithOption"), kvtest::Answer::withStatus(500, "{}"));
        // The earlier load left busy off. Without setting it here the check after the failed load
        // would pass even if nothing cleared it.
        state.setBusy(true);
        QVERIFY(!waitForTask(state.fetchData()).ok());
        QVERIFY(!state.busy());
        // The rows of the earlier load are gone too, so a failed load leaves no old groups to
        // tick.
        QCOMPARE(state.rowCount(), 0);
    }

    // After a group is deleted each remaining group keeps its own stored state.
    void deleteGroupRebuildsRows() {
        start();
        // Gives the second group a stored link, mandatory and with limit 0, so that it can be told
        // from the first, which has none.
        QVERIFY(waitForTask(shop->helper().assignChoicesToParticularItem(
                                t("1"), shop->helper().addedItemId(), t("0"), shop->groupId(1)))
                    .ok());
        ChoiceAssignment state(shop->helper());
        QVERIFY(waitForTask(state.fetchData()).ok());
        // An unsaved tick on the group about to go. If the rows kept their state by position, the
        // remaining group would take over this tick without being mandatory.
        state.setChecked(0, true);
        // Read before the delete, because the remaining group moves up to index 0 afterwards.
        const QString sauce = shop->groupId(1);
        // A second confirmation press while the delete runs is ignored.
        auto first = state.deleteGroup(shop->groupId(0));
        QVERIFY(state.deleting());
        // The ignored press ends as ok and not as an error, so a caller need not treat it as a
        // failure; the request count below shows that it sent nothing.
        QVERIFY(waitForTask(state.deleteGroup(shop->groupId(0))).ok());
        QVERIFY(waitForTask(std::move(first)).ok());
        QCOMPARE(shop->backend.requestsTo(kvtest::MenuMaster + t("DeleteChoices")).size(), 1);
        QCOMPARE(state.rowCount(), 1);
        // The group that was second is now row 0, with the state of its own link.
        QCOMPARE(state.row(0), choiceRow(qPrintable(sauce), true, true, false, "0"));
    }

    // An empty text in the two error columns means that no error is expected. The name and the
    // option are judged separately, so one case can set either.
    void addFormRules_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("pending");
        QTest::addColumn<QString>("nameError");
        QTest::addColumn<QString>("optionError");
        const QString badName = kv::ChoiceGroupForm::invalidNameText();
        const QString badOption = kv::ChoiceGroupForm::invalidOptionText();
        // With no options collected yet, the option field must hold one.
        QTest::newRow("nothing pending, no option")
            << t("Spice") << QString() << QStringList{} << QString() << badOption;
        // One option already collected is enough, and the empty field is then no error.
        QTest::newRow("pending, no option")
            << t("Spice") << QString() << QStringList{t("Mild")} << QString() << QString();
        // Blanks are not the same as an empty field: they are refused even with an option pending.
        QTest::newRow("blank option")
            << t("Spice") << t("  ") << QStringList{t("Mild")} << QString() << badOption;
        QTest::newRow("no name") << QString() << t("Mild") << QStringList{} << badName << QString();
        // The name may not hold a hyphen, while the option passes with its question mark, so the
        // option rule is the wider of the two.
        QTest::newRow("hyphen") << t("Sweet-Sour") << t("Hot?") << QStringList{} << badName
                                << QString();
    }
    void addFormRules() {
        QFETCH(QString, name);
        QFETCH(QString, option);
        QFETCH(QStringList, pending);
        QFETCH(QString, nameError);
        QFETCH(QString, optionError);
        start();
        // An empty reload function will do, as no case here gets as far as a finished save.
        AddChoicesForm form(shop->helper(), {});
        for (const QString& text : pending) {
            // addMore checks the name as well as the option, so a valid name is needed to collect
            // the pending ones; the case's own name is set afterwards.
            form.choiceName().setText(t("Any"));
            form.optionName().setText(text);
            QVERIFY(form.addMore());
        }
        form.choiceName().setText(name);
        form.optionName().setText(option);
        const bool valid = nameError.isEmpty() && optionError.isEmpty();
        QCOMPARE(form.validate(), valid);
        // value_or turns a missing error into the empty text used in the table.
        QCOMPARE(form.nameError().value_or(QString()), nameError);
        QCOMPARE(form.optionError().value_or(QString()), optionError);
        // The checks below are about refusals; for a valid form addMore and save would go through.
        if (valid) return;
        QVERIFY(!form.addMore());
        // The refused addMore neither added the bad option nor dropped the earlier ones.
        QCOMPARE(form.pendingOptions(), pending);
        QCOMPARE(waitForTask(form.save()), AddChoicesForm::Outcome::Refused);
        QVERIFY(shop->backend.requests().isEmpty());
    }

    // The pending options and a typed one go with the name, all untrimmed, then the page loads;
    // a new opening keeps pending options, the close icon drops them.
    void addFormSaves() {
        start();
        int reloads = 0;
        // Counts its calls and returns the load of the groups as the task, so the form can wait
        // for the page to be loaded again.
        AddChoicesForm::Reload reload = [this, &reloads] {
            ++reloads;
            return shop->helper().getChoicesData();
        };
        AddChoicesForm form(shop->helper(), reload);
        form.choiceName().setText(t(" Crunch "));
        form.optionName().setText(t(" Soft"));
        QVERIFY(form.addMore());
        form.open();
        // Opening empties the name but leaves the option as collected, with its leading blank.
        QCOMPARE(form.pendingOptions(), QStringList{t(" Soft")});
        QVERIFY(form.choiceName().text().isEmpty());
        form.discard();
        QVERIFY(form.pendingOptions().isEmpty());

        form.choiceName().setText(t(" Crunch "));
        form.optionName().setText(t(" Soft"));
        QVERIFY(form.addMore());
        // Left in the field without addMore, so the save has to take it along with the pending "
        // Soft".
        form.optionName().setText(t("Crispy "));
        QCOMPARE(waitForTask(form.save()), AddChoicesForm::Outcome::Saved);
        QCOMPARE(reloads, 1);
        QVERIFY(form.pendingOptions().isEmpty());
        // The listing is asked for twice after the add. The reload function ran once, so the other
        // request belongs to the add itself.
        QCOMPARE(shop->endpoints(), (QStringList{t("AddChoices"), t("GetChoicesWithOption"),
                                                 t("GetChoicesWithOption")}));
        const QString mismatch = kvtest::catalogueGoldenMismatch(
            t("add_choices_form_save"),
            shop->backend.requestsTo(kvtest::MenuMaster + t("AddChoices")).first().body + '\n');
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // Mended: no answer clears busy and keeps the texts for another try; presses meanwhile are
    // ignored.
    void addFormNoAnswer() {
        start();
        AddChoicesForm form(shop->helper(), {});
        form.choiceName().setText(t("Crunch"));
        form.optionName().setText(t("Soft"));
        QVERIFY(form.addMore());
        // Set for every call because the client tries again after a dropped connection; a single
        // drop would let the second try succeed.
        shop->catalogue->script(t("AddChoices"), kvtest::Answer::drop(),
                                kvtest::CatalogueService::Times::Always);
        QSignalSpy running(&form, &AddChoicesForm::runningChanged);
        auto first = form.save();
        QVERIFY(form.running());
        // Returns without waiting for the first save, which is still trying to reach the back end.
        QCOMPARE(waitForTask(form.save()), AddChoicesForm::Outcome::Ignored);
        QCOMPARE(waitForTask(std::move(first)), AddChoicesForm::Outcome::Failed);
        shop->catalogue->clearScripts();
        // One change when the save starts and one when it ends. The ignored press must not signal,
        // or a button bound to it would flicker.
        QCOMPARE(running.size(), 2);
        QVERIFY(!form.running());
        // After a finished save this list is empty, so its content here shows that the form is
        // cleared on success and not when the request is sent.
        QCOMPARE(form.pendingOptions(), QStringList{t("Soft")});
        QCOMPARE(form.choiceName().text(), t("Crunch"));
    }
};

QTEST_GUILESS_MAIN(ChoiceAssignmentTest)
#include "choice_assignment_test.moc"
