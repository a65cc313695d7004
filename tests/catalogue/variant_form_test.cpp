// The variant name form against the demo shop: the name rule and its message, the rename as typed
// or trimmed (golden body), the add with the trimmed name, a request without an answer, and a
// second press while one runs.
#include "catalogue/variant_form.h"

#include "variant_pages_fixture.h"

#include <QDateTime>

using namespace vpagetest;
using kv::VariantForm;
using FormOutcome = VariantForm::Outcome;

Q_DECLARE_METATYPE(FormOutcome)

class VariantFormTest : public QObject {
    Q_OBJECT

    struct Run : DemoCatalogueRun {
        // Being a member of the derived struct, the helper is built after the base has set the
        // shop id and started the back end, and is destroyed before the base waits for open
        // requests.
        kv::GeneralHelper helper;
        Run() {
            // A fixed clock gives any time the service writes into a request the same value on
            // each run, which a comparison with a stored log needs.
            helper.service().setClock([] { return QDateTime(QDate(2026, 12, 16), QTime(15, 30)); });
        }
        // Reads the back end's own listing and not the helper's copy, so a test sees what was
        // really stored.
        QStringList variantNames() const {
            QStringList names;
            for (const Json& entry : catalogue->variantListing())
                names << kv::CatalogueRecords::textOf(entry, "size_name");
            return names;
        }
    };

private slots:
    // A trailing space passes but spaces alone do not, so a name needs at least one other
    // character. The é row shows that a letter outside plain ASCII is refused too.
    void nameRule_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("words") << t("Extra Large 2") << true;
        QTest::newRow("space at the end") << t("Half ") << true;
        QTest::newRow("spaces only") << t("   ") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("hyphen") << t("Half-Plate") << false;
        QTest::newRow("slash") << t("1/2") << false;
        QTest::newRow("accented") << t("Grandé") << false;
        QTest::newRow("decimal point") << t("1.5 kg") << false;
    }
    void nameRule() {
        QFETCH(QString, name);
        QFETCH(bool, allowed);
        QCOMPARE(VariantForm::nameAllowed(name), allowed);
        VariantForm form(t("11"), name);
        QCOMPARE(form.validate(), allowed);
        // An allowed name leaves no error; value_or turns that into an empty text so that one
        // comparison serves both cases.
        QCOMPARE(form.error().value_or(QString()),
                 allowed ? QString() : t("Enter Valid Variant Name*"));
    }

    // The list's dialog sends the name as typed, the sheets trimmed; both then fetch the list.
    void renameBodies() {
        Run run;
        VariantForm typed(t("11"), t("Small "));
        QCOMPARE(kvtest::waitForTask(typed.rename(run.helper, false)), FormOutcome::Done);
        VariantForm trimmed(t("12"), t("  Jumbo "));
        // With true the outer spaces go, "  Jumbo " being stored as "Jumbo", while the false above
        // keeps the space in "Small ".
        QCOMPARE(kvtest::waitForTask(trimmed.rename(run.helper, true)), FormOutcome::Done);
        const QString mismatch =
            catalogueGoldenMismatch(t("variant_form_renames"), run.requestLog());
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QCOMPARE(run.toasts, (QStringList{t("Updated Successfully"), t("Updated Successfully")}));
        QCOMPARE(run.variantNames(), (QStringList{t("Small "), t("Jumbo")}));
    }

    void refusedNameSendsNothing() {
        Run run;
        VariantForm form(t("11"), t("Half-Plate"));
        QCOMPARE(kvtest::waitForTask(form.rename(run.helper, true)), FormOutcome::Refused);
        VariantForm adding;
        adding.name().setText(t("  "));
        QCOMPARE(kvtest::waitForTask(adding.add(run.helper)), FormOutcome::Refused);
        // Counts requests to every endpoint, so a refused press may not fetch the list either.
        QCOMPARE(run.requestLines(), QStringList());
        QCOMPARE(adding.error(), std::optional<QString>(t("Enter Valid Variant Name*")));
    }

    // The add sends the trimmed name and empties the field once it is answered.
    void addTrimsAndEmpties() {
        Run run;
        VariantForm form;
        form.name().setText(t(" Half "));
        QCOMPARE(kvtest::waitForTask(form.add(run.helper)), FormOutcome::Done);
        QCOMPARE(form.name().text(), QString());
        QCOMPARE(
            run.linesTo("AddUpdateVariant"),
            QStringList{t("POST AddUpdateVariant {\"shop_id\":\"101\",\"Size_Name\":\"Half\"}")});
        QCOMPARE(run.variantNames(), (QStringList{t("Regular"), t("Large"), t("Half")}));
        // The test fetches no list itself, so the add has to bring the helper's count from the two
        // seeded variants to three.
        QCOMPARE(run.helper.variantCount(), 3);
    }

    // No answer at all: the form stays as it was, free for another try; nothing is fetched.
    void unansweredRequestStops() {
        Run run;
        for (int i = 0; i < 2; ++i)
            run.catalogue->script(t("AddUpdateVariant"), Answer::drop());
        VariantForm form(t("11"), t("Small"));
        QCOMPARE(kvtest::waitForTask(form.rename(run.helper, false)), FormOutcome::Stopped);
        // A flag left set would turn the next press into Ignored.
        QVERIFY(!form.isRunning());
        QCOMPARE(run.linesTo("GetVariantList"), QStringList());
        QCOMPARE(form.name().text(), t("Small"));
    }

    void secondPressWhileRunningIsIgnored() {
        Run run;
        // The delay keeps the first rename open long enough for the second call to meet it.
        run.catalogue->delay(t("AddUpdateVariant"), 200);
        VariantForm form(t("11"), t("Small"));
        // The task is held in a variable, not waited for: isRunning() must be true as soon as
        // rename() returns, before the second call is made.
        auto first = form.rename(run.helper, false);
        QVERIFY(form.isRunning());
        QCOMPARE(kvtest::waitForTask(form.rename(run.helper, false)), FormOutcome::Ignored);
        QCOMPARE(kvtest::waitForTask(std::move(first)), FormOutcome::Done);
        QCOMPARE(run.linesTo("AddUpdateVariant").size(), 1);
    }
};

QTEST_GUILESS_MAIN(VariantFormTest)
#include "variant_form_test.moc"
