// The choice-group edit form against the local back end: its rules, the rename then option
// sequence with its golden requests, the option that goes to the group the form opened for, the
// option delete, and the mended cases (no answer, presses while running).
#include "catalogue/choice_group_form.h"
#include "choice_pages_fixture.h"

#include <QSignalSpy>

using choicetest::Json;
using choicetest::t;
using kv::ChoiceGroupForm;
using kvtest::waitForTask;
using Outcome = ChoiceGroupForm::Outcome;

class ChoiceGroupFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<choicetest::ChoiceShop> shop;
    int reloads = 0;

    // The form for the group at that place, as the choices list opens it: its load is the
    // choice groups again.
    std::unique_ptr<ChoiceGroupForm> formFor(int place) {
        ChoiceGroupForm::Reload reload = [this] {
            ++reloads;
            return shop->helper().getChoicesData();
        };
        return std::make_unique<ChoiceGroupForm>(shop->helper(), place, shop->groupId(place),
                                                 std::move(reload));
    }

private slots:
    void init() {
        shop = std::make_unique<choicetest::ChoiceShop>();
        QVERIFY(shop->ready());
        QVERIFY(shop->seed());
        QVERIFY(waitForTask(shop->helper().getChoicesData()).ok());
        shop->backend.clearRequests();
        shop->toasts.clear();
        reloads = 0;
    }
    void cleanup() {
        QVERIFY(shop->settled());
        shop.reset();
    }

    void rules_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("nameError");
        QTest::addColumn<QString>("optionError");
        const QString badName = ChoiceGroupForm::invalidNameText();
        const QString badOption = ChoiceGroupForm::invalidOptionText();
        QTest::newRow("question mark")
            << t("How Spicy?") << t("Very hot") << QString() << QString();
        QTest::newRow("no option") << t("Spice") << QString() << QString() << QString();
        QTest::newRow("hyphen") << t("Sweet-Sour") << t("Hot-ish") << badName << badOption;
        QTest::newRow("apostrophe") << t("Chef's") << t("Chef's") << badName << badOption;
        QTest::newRow("accent") << t("Caf\u00e9") << t("Cr\u00e8me") << badName << badOption;
        QTest::newRow("blank") << t("   ") << t("   ") << badName << badOption;
        QTest::newRow("empty name") << QString() << t("Mild") << badName << QString();
    }
    void rules() {
        QFETCH(QString, name);
        QFETCH(QString, option);
        QFETCH(QString, nameError);
        QFETCH(QString, optionError);
        auto form = formFor(0);
        form->choiceName().setText(name);
        form->optionName().setText(option);
        QCOMPARE(form->validate(), nameError.isEmpty() && optionError.isEmpty());
        QCOMPARE(form->nameError().value_or(QString()), nameError);
        QCOMPARE(form->optionError().value_or(QString()), optionError);
        // A refused form sends nothing, from either button.
        if (!nameError.isEmpty() || !optionError.isEmpty()) {
            QCOMPARE(waitForTask(form->save()), Outcome::Refused);
            QCOMPARE(waitForTask(form->addMore()), Outcome::Refused);
            QVERIFY(shop->backend.requests().isEmpty());
        }
    }

    // The form starts with the group's name; Save renames (trimmed, even unchanged), adds a
    // typed option (trimmed), then loads again.
    void save_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("endpoints");
        QTest::newRow("name only, unchanged")
            << QString() << QString()
            << QStringList{t("UpdateChoiceName"), t("GetChoicesWithOption"),
                           t("GetChoicesWithOption")};
        QTest::newRow("name and option")
            << t("  Spice Level ") << t(" Extra hot ")
            << QStringList{t("UpdateChoiceName"), t("GetChoicesWithOption"), t("AddChoicesOption"),
                           t("GetChoicesWithOption"), t("GetChoicesWithOption")};
    }
    void save() {
        QFETCH(QString, name);
        QFETCH(QString, option);
        QFETCH(QStringList, endpoints);
        auto form = formFor(0);
        QCOMPARE(form->choiceName().text(), t("Spice"));
        if (!name.isEmpty()) form->choiceName().setText(name);
        form->optionName().setText(option);
        QSignalSpy running(form.get(), &ChoiceGroupForm::runningChanged);
        QCOMPARE(waitForTask(form->save()), Outcome::Done);
        QCOMPARE(shop->endpoints(), endpoints);
        QCOMPARE(reloads, 1);
        QCOMPARE(running.size(), 2);
        QVERIFY(!form->running());
        const QString expectedName = name.isEmpty() ? t("Spice") : name.trimmed();
        QCOMPARE(shop->lines().first(), t("GET UpdateChoiceName?choice_id=") + shop->groupId(0) +
                                            t("&choice_name=") +
                                            QString(expectedName).replace(u' ', t("%20")));
        QCOMPARE(QString::fromStdString(shop->groups().at(0).at("preference_name")), expectedName);
        if (!option.isEmpty()) {
            const QString mismatch = kvtest::catalogueGoldenMismatch(
                t("choice_group_form_option"),
                shop->backend.requestsTo(kvtest::MenuMaster + t("AddChoicesOption")).first().body +
                    '\n');
            QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
            QCOMPARE(shop->optionNames(0), (QStringList{t("Mild"), t("Hot"), t("Extra hot")}));
        }
    }

    // The rename's fetch may bring the groups in another order: the option still goes to the
    // group the form opened for, never to whichever group took its place.
    void optionGoesToTheGroupItOpenedFor() {
        auto form = formFor(0);
        const QString spice = shop->groupId(0);
        Json swapped = Json::array(
            {{{"choices_list", Json::array({shop->groups().at(1), shop->groups().at(0)})}}});
        shop->catalogue->script(t("GetChoicesWithOption"),
                                kvtest::Answer::json(kvtest::newApiEnvelope(swapped)));
        form->optionName().setText(t("Smoky"));
        QCOMPARE(waitForTask(form->save()), Outcome::Done);
        const auto added = shop->backend.requestsTo(kvtest::MenuMaster + t("AddChoicesOption"));
        QCOMPARE(added.size(), 1);
        QCOMPARE(
            Json::parse(added.first().body.toStdString()).at("preference_id").get<std::string>(),
            spice.toStdString());
        QCOMPARE(shop->optionNames(0).last(), t("Smoky"));
    }

    void addMore() {
        auto form = formFor(1);
        // Nothing typed: nothing sent.
        QCOMPARE(waitForTask(form->addMore()), Outcome::Nothing);
        QVERIFY(shop->backend.requests().isEmpty());
        form->optionName().setText(t(" Tamarind "));
        QCOMPARE(waitForTask(form->addMore()), Outcome::Done);
        QCOMPARE(shop->endpoints(), (QStringList{t("AddChoicesOption"), t("GetChoicesWithOption"),
                                                 t("GetChoicesWithOption")}));
        // The field empties and the option shows among the form's options; the name is not sent.
        QVERIFY(form->optionName().text().isEmpty());
        QCOMPARE(form->options().size(), size_t(2));
        QCOMPARE(shop->optionNames(1), (QStringList{t("Mint"), t("Tamarind")}));
    }

    void deleteOption() {
        auto form = formFor(0);
        const QString hot =
            kv::CatalogueRecords::textOf(form->options().at(1), "preference_option_id");
        QCOMPARE(waitForTask(form->deleteOption(hot)), Outcome::Done);
        QCOMPARE(shop->lines().first(),
                 t("GET DeleteChoiceOptionById?preference_option_id=") + hot);
        QCOMPARE(shop->optionNames(0), QStringList{t("Mild")});
        QCOMPARE(form->options().size(), size_t(1));
    }

    // Mended: an option request that gets no answer ends the sequence with busy cleared, for the
    // caller's failure toast; the typed option stays for another try.
    void noAnswerClearsBusy() {
        auto form = formFor(0);
        shop->catalogue->script(t("AddChoicesOption"), kvtest::Answer::drop(),
                                kvtest::CatalogueService::Times::Always);
        form->optionName().setText(t("Smoky"));
        QSignalSpy running(form.get(), &ChoiceGroupForm::runningChanged);
        QCOMPARE(waitForTask(form->addMore()), Outcome::Failed);
        shop->catalogue->clearScripts();
        QCOMPARE(running.size(), 2);
        QCOMPARE(running.last().first().toBool(), false);
        QVERIFY(!form->running());
        QCOMPARE(form->optionName().text(), t("Smoky"));
        QCOMPARE(reloads, 0);
    }

    // Mended: presses while a sequence runs are ignored.
    void pressesWhileRunningAreIgnored() {
        auto form = formFor(0);
        shop->catalogue->delay(t("UpdateChoiceName"), 150);
        auto first = form->save();
        QVERIFY(form->running());
        QCOMPARE(waitForTask(form->save()), Outcome::Ignored);
        QCOMPARE(waitForTask(form->deleteOption(t("1"))), Outcome::Ignored);
        QCOMPARE(waitForTask(std::move(first)), Outcome::Done);
        QCOMPARE(shop->backend.requestsTo(kvtest::MenuMaster + t("UpdateChoiceName")).size(), 1);
        QVERIFY(
            shop->backend.requestsTo(kvtest::MenuMaster + t("DeleteChoiceOptionById")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(ChoiceGroupFormTest)
#include "choice_group_form_test.moc"
