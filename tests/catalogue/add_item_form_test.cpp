// The add-item buttons without their widgets: the check both share, what each empties after
// each kind of answer, when "Add More Info" may go on, and a press while an add runs.
#include "add_forms_fixture.h"

#include "catalogue/add_item_form.h"

#include <QTest>

#include <memory>

using addforms::Answer;
using addforms::Json;
using addforms::t;
using Kind = kv::AddItemForm::Outcome::Kind;

Q_DECLARE_METATYPE(Kind)

namespace {

enum class Press { QuickAdd, AddMoreInfo };

// What the form shows after a press, field by field.
QStringList fieldsOf(kv::ManageMenuProvider& state) {
    return {state.itemNameController().text(), state.priceController().text(),
            state.descriptionController().text(), state.chosenCategoryName(),
            state.picturePath().value_or(t("<none>"))};
}

} // namespace

class AddItemFormTest : public QObject {
    Q_OBJECT
    std::unique_ptr<addforms::CatalogueRun> run;
    std::unique_ptr<kv::AddItemForm> form;

    kv::AddItemForm::Outcome press(Press button) {
        const QPointer<QWidget> none;
        auto running = button == Press::QuickAdd ? form->quickAdd(none) : form->addMoreInfo(none);
        auto outcome = kvtest::waitForTask(std::move(running));
        [&] { QVERIFY(run->idle()); }();
        return outcome;
    }

private slots:
    void init() {
        run = std::make_unique<addforms::CatalogueRun>();
        form = std::make_unique<kv::AddItemForm>();
    }
    void cleanup() {
        QVERIFY(run->idle());
        form.reset();
        run.reset();
    }

    // A refused check sends nothing and empties nothing, for either button.
    void checkRefuses_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("category");
        for (const auto& [label, button] : {std::pair{"quick add", Press::QuickAdd},
                                            std::pair{"add more info", Press::AddMoreInfo}}) {
            const auto row = [&](const char* what) -> QTestData& {
                return QTest::newRow(qPrintable(t(label) + t(": ") + t(what))) << int(button);
            };
            row("empty name") << t("") << t("50") << t("Snacks");
            row("blank name") << t("  \t ") << t("50") << t("Snacks");
            row("empty price") << t("Tea") << t("") << t("Snacks");
            row("no category") << t("Tea") << t("50") << t("");
        }
    }
    void checkRefuses() {
        QFETCH(int, button);
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(QString, category);
        run->fillItem(name, price, category, t("7"), t("hot"));
        run->state().setPicturePath(t("/pictures/tea.png"));
        const QStringList before = fieldsOf(run->state());
        const auto outcome = press(Press(button));
        QCOMPARE(outcome.kind, Kind::Refused);
        QCOMPARE(outcome.message, t("Please Fill All Fields!!"));
        QCOMPARE(fieldsOf(run->state()), before);
        QCOMPARE(run->backend.requests().size(), 0);
    }

    // Each button after each kind of answer: what it tells, what stays in the form, and that the
    // item listing is read again after every answered add.
    void afterTheAnswer_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("emptied");
        QTest::addColumn<QStringList>("paths");
        const QStringList answered{t("QuickAddStoreItem"), t("GetItemDetailsByShopIdMaster")};
        const Answer taken = Answer::json(kvtest::newApiEnvelope(901));
        const Answer refused = Answer::withStatus(500, "{}");
        QTest::newRow("quick add taken")
            << int(Press::QuickAdd) << taken << Kind::Added << true << answered;
        // The form cannot tell a refusal: it empties as after a success.
        QTest::newRow("quick add refused")
            << int(Press::QuickAdd) << refused << Kind::NotAdded << true << answered;
        QTest::newRow("quick add not sent")
            << int(Press::QuickAdd) << Answer::drop() << Kind::NotSent << false
            << QStringList{t("QuickAddStoreItem")};
        QTest::newRow("more info taken")
            << int(Press::AddMoreInfo) << taken << Kind::Added << false << answered;
        QTest::newRow("more info refused")
            << int(Press::AddMoreInfo) << refused << Kind::NotAdded << false << answered;
        QTest::newRow("more info not sent")
            << int(Press::AddMoreInfo) << Answer::drop() << Kind::NotSent << false
            << QStringList{t("QuickAddStoreItem")};
    }
    void afterTheAnswer() {
        QFETCH(int, button);
        QFETCH(Answer, answer);
        QFETCH(Kind, kind);
        QFETCH(bool, emptied);
        QFETCH(QStringList, paths);
        run->backend.setAnswer(addforms::kMenuMaster + t("QuickAddStoreItem"), answer);
        run->state().setFoodType(2);
        run->fillItem(t(" Masala Dosa "), t("60"), t("Snacks"), t("7"), t("crisp"));
        const QStringList before = fieldsOf(run->state());
        const auto outcome = press(Press(button));
        QCOMPARE(outcome.kind, kind);
        QCOMPARE(run->paths(), paths);
        const QStringList empty{t(""), t(""), t(""), t(""), t("<none>")};
        QCOMPARE(fieldsOf(run->state()), emptied ? empty : before);
        // The food type and the picked id stay whatever happened.
        QCOMPARE(run->state().foodTypeLabel(), t("Egg"));
        QCOMPARE(run->state().chosenCategoryId(), std::optional<QString>(t("7")));
        // The next page names the item as it was typed.
        const bool opensNextPage = kind == Kind::Added && Press(button) == Press::AddMoreInfo;
        QCOMPARE(outcome.itemName, opensNextPage ? t(" Masala Dosa ") : QString());
        QVERIFY(!form->isRunning());
    }

    // A picture is forgotten by an accepted "Quick Add" only.
    void quickAddForgetsThePicture() {
        run->fillItem(t("Tea"), t("20"), t(""));
        run->state().setPicturePath(t("/pictures/tea.png"));
        QCOMPARE(press(Press::QuickAdd).kind, Kind::Refused);
        QCOMPARE(run->state().picturePath(), std::optional<QString>(t("/pictures/tea.png")));
        run->state().setPicturePath(std::nullopt);
        run->fillItem(t("Tea"), t("20"), t("Drinks"));
        QCOMPARE(press(Press::AddMoreInfo).kind, Kind::Added);
        // After "Add More Info" and a return, "Quick Add" adds the same item again.
        QCOMPARE(press(Press::QuickAdd).kind, Kind::Added);
        QCOMPARE(addforms::text(run->body(t("QuickAddStoreItem"), 1)),
                 addforms::text(run->body(t("QuickAddStoreItem"), 0)));
    }

    // After a refusal the id is "" already: a later add that never reaches the back end must
    // still keep what was typed.
    void notSentAfterARefusal() {
        run->backend.setAnswer(addforms::kMenuMaster + t("QuickAddStoreItem"),
                               Answer::withStatus(500, "{}"));
        run->fillItem(t("Tea"), t("20"), t("Drinks"));
        QCOMPARE(press(Press::QuickAdd).kind, Kind::NotAdded);
        QCOMPARE(run->helper().addedItemId(), t(""));
        run->backend.setAnswer(addforms::kMenuMaster + t("QuickAddStoreItem"), Answer::drop());
        run->fillItem(t("Coffee"), t("30"), t("Drinks"));
        const QStringList before = fieldsOf(run->state());
        QCOMPARE(press(Press::QuickAdd).kind, Kind::NotSent);
        QCOMPARE(fieldsOf(run->state()), before);
    }

    // A press while the form's add runs does nothing: one item, whichever button.
    void pressWhileAddingIsIgnored() {
        run->backend.setAnswer(addforms::kMenuMaster + t("QuickAddStoreItem"),
                               Answer::json(kvtest::newApiEnvelope(901)).delayed(150));
        run->fillItem(t("Tea"), t("20"), t("Drinks"));
        const QPointer<QWidget> none;
        auto first = form->quickAdd(none);
        QVERIFY(form->isRunning());
        QCOMPARE(kvtest::waitForTask(form->addMoreInfo(none)).kind, Kind::Ignored);
        QCOMPARE(kvtest::waitForTask(form->quickAdd(none)).kind, Kind::Ignored);
        QCOMPARE(kvtest::waitForTask(std::move(first)).kind, Kind::Added);
        QVERIFY(run->idle());
        QCOMPARE(run->sentTo(t("QuickAddStoreItem")), 1);
        QVERIFY(!form->isRunning());
    }
};

QTEST_GUILESS_MAIN(AddItemFormTest)
#include "add_item_form_test.moc"
