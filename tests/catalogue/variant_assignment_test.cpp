// The variant assignment of a new item against the demo shop: rows prepared from the item's
// stored sizes (stale ones passed over), the price rule, SAVE's requests and when it lets the
// page close.
#include "catalogue/variant_assignment.h"

#include "support/requests_answered.h"
#include "variant_pages_fixture.h"

#include <QSignalSpy>

using namespace vpagetest;
using kv::VariantAssignment;
using Outcome = VariantAssignment::SaveReport::Outcome;

Q_DECLARE_METATYPE(Outcome)

class VariantAssignmentTest : public QObject {
    Q_OBJECT

    // A fresh demo shop, a new item and the assignment state loaded for it.
    struct Run : DemoCatalogueRun {
        kv::GeneralHelper helper;
        std::unique_ptr<VariantAssignment> assignment;
        QString itemId;

        explicit Run(bool withItem = true) {
            if (withItem) itemId = addItem(helper, "Paneer Wrap");
        }
        void load() {
            assignment = std::make_unique<VariantAssignment>(helper);
            QVERIFY(assignment->isLoading());
            QVERIFY(kvtest::waitForTask(assignment->fetchData()).ok());
            QVERIFY(!assignment->isLoading());
            backend.clearRequests();
            toasts.clear();
        }
        VariantAssignment::SaveReport save() { return kvtest::waitForTask(assignment->save()); }
    };

private slots:
    void prices_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("valid");
        for (const char* good : {"12", "12.5", "12.50", "0", "120.05"})
            QTest::newRow(good) << t(good) << true;
        for (const char* bad : {"12.505", ".5", "12.", "-3", " 12", "12 ", "", "1,5", "+4"})
            QTest::newRow(qPrintable(QStringLiteral("bad '") + t(bad) + u'\'')) << t(bad) << false;
    }
    void prices() {
        QFETCH(QString, price);
        QFETCH(bool, valid);
        QCOMPARE(VariantAssignment::validPrice(price), valid);
    }

    // The item's stored sizes tick their rows with their stored prices; the rest start at "0".
    void rowsFollowTheStoredSizes() {
        Run run;
        QVERIFY(!run.itemId.isEmpty());
        QVERIFY(kvtest::waitForTask(
                    run.helper.assignVariantToParticularItem(run.itemId, t("180"), t("12")))
                    .ok());
        run.load();
        QCOMPARE(run.assignment->variantIds(), (QStringList{t("11"), t("12")}));
        QCOMPARE(run.assignment->variantChecks(), (QList<bool>{false, true}));
        QCOMPARE(run.assignment->variantPrices(), (QStringList{t("0"), t("180")}));
        QCOMPARE(run.assignment->sizeName(0), t("Regular"));
    }

    // A stored size whose variant the shop's list no longer carries is passed over; the rows
    // stay parallel to the list.
    void staleStoredSizesArePassedOver() {
        Run run;
        for (const char* size : {"11", "12"})
            QVERIFY(kvtest::waitForTask(
                        run.helper.assignVariantToParticularItem(run.itemId, t("150"), t(size)))
                        .ok());
        const Json onlyRegular =
            Json::array({{{"id", 11}, {"size_name", "Regular"}, {"status", 1}}});
        run.catalogue->script(t("GetVariantList"),
                              Answer::json(kvtest::newApiEnvelope(onlyRegular)),
                              CatalogueService::Times::Always);
        run.load();
        QCOMPARE(run.assignment->variantIds(), QStringList{t("11")});
        QCOMPARE(run.assignment->variantChecks(), QList<bool>{true});
        QCOMPARE(run.assignment->variantPrices(), QStringList{t("150")});
        run.catalogue->clearScripts();
    }

    // Without an item to assign to the rows start unticked and nothing about an item is asked.
    void noItemIsNotFetched() {
        Run run(false);
        run.assignment = std::make_unique<VariantAssignment>(run.helper);
        QVERIFY(kvtest::waitForTask(run.assignment->fetchData()).ok());
        QCOMPARE(run.linesTo("GetItemDetailsByItemId"), QStringList());
        QCOMPARE(run.assignment->variantChecks(), (QList<bool>{false, false}));
    }

    // One AssignVariantToItem per ticked row with a valid price, in row order, as the golden
    // file has them.
    void saveSendsTheTickedRows() {
        Run run;
        run.load();
        run.assignment->setTicked(0, true);
        run.assignment->setPrice(0, t("99"));
        run.assignment->setTicked(1, true);
        run.assignment->setPrice(1, t("150.5"));
        const auto report = run.save();
        QCOMPARE(report.outcome, Outcome::Closed);
        QCOMPARE(report.sent, 2);
        QCOMPARE(report.taken, 2);
        const QString mismatch =
            catalogueGoldenMismatch(t("variant_assignment_save"), run.requestLog());
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QCOMPARE(QString::fromStdString(run.assignment->assignedVariants().dump()),
                 QString::fromStdString(Json::array({{{"Item_Id", run.itemId.toStdString()},
                                                      {"Size_ID", "11"},
                                                      {"price", "99"}},
                                                     {{"Item_Id", run.itemId.toStdString()},
                                                      {"Size_ID", "12"},
                                                      {"price", "150.5"}}})
                                            .dump()));
        // The back end now holds both sizes.
        const Json detail = run.catalogue->itemDetail(run.itemId.toLongLong());
        QCOMPARE(detail["foodItemSizeList"].size(), std::size_t(2));
    }

    // The page closes only when every ticked row was valid and taken.
    void saveOutcomes_data() {
        QTest::addColumn<QList<bool>>("ticks");
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<QString>("script"); // how the second assignment is answered
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("invalid");
        const QList<bool> both{true, true};
        QTest::newRow("nothing ticked") << QList<bool>{false, false} << QStringList{t("5"), t("6")}
                                        << QString() << Outcome::Nothing << 0 << 0;
        QTest::newRow("both valid")
            << both << QStringList{t("5"), t("6")} << QString() << Outcome::Closed << 2 << 0;
        QTest::newRow("first valid, last invalid")
            << both << QStringList{t("5"), t("6.")} << QString() << Outcome::Stays << 1 << 1;
        QTest::newRow("first invalid, last valid")
            << both << QStringList{t(""), t("6")} << QString() << Outcome::Stays << 1 << 1;
        QTest::newRow("second answered 500")
            << both << QStringList{t("5"), t("6")} << t("500") << Outcome::Stays << 2 << 0;
        QTest::newRow("second never answered")
            << both << QStringList{t("5"), t("6")} << t("drop") << Outcome::Stays << 2 << 0;
        QTest::newRow("unticked stored size sends nothing")
            << QList<bool>{false, true} << QStringList{t("5"), t("6")} << QString()
            << Outcome::Closed << 1 << 0;
    }
    void saveOutcomes() {
        QFETCH(QList<bool>, ticks);
        QFETCH(QStringList, prices);
        QFETCH(QString, script);
        QFETCH(Outcome, outcome);
        QFETCH(int, sent);
        QFETCH(int, invalid);
        Run run;
        run.load();
        for (int row = 0; row < 2; ++row) {
            run.assignment->setTicked(row, ticks[row]);
            run.assignment->setPrice(row, prices[row]);
        }
        if (script == u"500") {
            // The first goes through, the second is refused.
            run.catalogue->delay(t("AssignVariantToItem"), 0);
            run.catalogue->script(
                t("AssignVariantToItem"),
                Answer::json(kvtest::newApiEnvelope(nullptr, false, "Failed", 500), 500));
        } else if (script == u"drop") {
            run.catalogue->delay(t("AssignVariantToItem"), 0);
            // The assignment goes out once; its connection closes unanswered.
            run.catalogue->script(t("AssignVariantToItem"), Answer::drop());
        }
        const auto report = run.save();
        QCOMPARE(report.outcome, outcome);
        QCOMPARE(report.sent, sent);
        QCOMPARE(report.failures,
                 QStringList(qsizetype(invalid), VariantAssignment::invalidPriceText()));
        QVERIFY(!run.assignment->isSaving());
        run.catalogue->clearScripts();
    }

    // No item to assign to ("null" before any add, "" after a refused add): nothing is sent.
    void saveRefusesWithoutAnItem_data() {
        QTest::addColumn<bool>("refusedAdd");
        QTest::newRow("never added") << false;
        QTest::newRow("add refused") << true;
    }
    void saveRefusesWithoutAnItem() {
        QFETCH(bool, refusedAdd);
        Run run(false);
        if (refusedAdd) {
            run.catalogue->script(
                t("QuickAddStoreItem"),
                Answer::json(kvtest::newApiEnvelope(nullptr, false, "No", 500), 500));
            QVERIFY(DemoCatalogueRun::addItem(run.helper, "Refused").isEmpty());
            QCOMPARE(run.helper.addedItemId(), QString());
            QVERIFY(kvtest::noRequestInFlight());
        } else {
            QCOMPARE(run.helper.addedItemId(), t("null"));
        }
        run.load();
        run.assignment->setTicked(0, true);
        run.assignment->setPrice(0, t("40"));
        const auto report = run.save();
        QCOMPARE(report.outcome, Outcome::NoItem);
        QCOMPARE(run.linesTo("AssignVariantToItem"), QStringList());
    }

    // A second SAVE while the first runs is ignored.
    void secondSaveWhileRunningIsIgnored() {
        Run run;
        run.load();
        run.assignment->setTicked(0, true);
        run.assignment->setPrice(0, t("40"));
        run.catalogue->delay(t("AssignVariantToItem"), 200);
        auto first = run.assignment->save();
        QVERIFY(run.assignment->isSaving());
        QCOMPARE(kvtest::waitForTask(run.assignment->save()).outcome, Outcome::Ignored);
        QCOMPARE(kvtest::waitForTask(std::move(first)).outcome, Outcome::Closed);
        QCOMPARE(run.linesTo("AssignVariantToItem").size(), 1);
    }
};

QTEST_GUILESS_MAIN(VariantAssignmentTest)
#include "variant_assignment_test.moc"
