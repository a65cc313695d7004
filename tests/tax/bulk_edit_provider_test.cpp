/*
 * Runs the two tax registration requests, reading the list and saving one entry, against a local
 * HTTP back end and checks what is sent, returned, stored, announced and logged. Each test sets or
 * queues answers for a path and then goes through call(), which waits for the request and turns
 * its result into one text: "value:" with the data, "fallback:" with a failure list, or "error"
 * for no result. The tables of rows can thus compare plain strings. A provider takes the stored
 * shop id when it is made, so tests store the shop before creating one.
 */
#include "support/backend_run.h"
#include "support/json_metatype.h"
#include "support/log_capture.h"
#include "tax/bulk_edit_provider.h"

#include "foundation/app_pref.h"
#include "foundation/settings.h"
#include "harness/task_wait.h"
#include "local_backend/local_backend.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using kvtest::Answer;
using kvtest::waitForTask;
using Json = nlohmann::ordered_json;

namespace {

// Lets one row table drive both requests; pathOf() and goodData() give the path and the fitting
// answer for each.
enum Operation { Read, Save };

const QString ReadPath = u"/api/TaxMaster/GetTaxRegistrationNo"_qs;
const QString SavePath = u"/api/TaxMaster/SaveTaxRegistrationNoWithName"_qs;

QString pathOf(Operation operation) {
    return operation == Read ? ReadPath : SavePath;
}

// Comparing compact texts makes key order and the kind of a number count as well as the values.
QString dumped(const Json& json) {
    return QString::fromStdString(json.dump());
}

// A failure's own text names the request's path and then a cause that depends on the machine;
// the decoder's names a byte offset. Both are shown by what they are.
QString withFailuresNamed(QString text, Operation operation) {
    static const QRegularExpression notJson(
        QStringLiteral(R"(The answer is not valid JSON \(at byte \d+\))"));
    // The match ends at the closing quote of the JSON string, so ["Request to … failed: any
    // cause"] becomes ["<transport>"] and the brackets stay comparable. The path is part of the
    // pattern: a failure that names the other operation's path is left as it is and fails the
    // comparison.
    text.replace(QRegularExpression(QStringLiteral("Request to ") +
                                    QRegularExpression::escape(pathOf(operation)) +
                                    QStringLiteral(" failed: [^\"]*")),
                 u"<transport>"_qs);
    return text.replace(notJson, u"<not json>"_qs);
}

// The label and number are used by a save and ignored by a read.
QString call(kv::BulkEditProvider& provider, Operation operation, const QString& label = u"GST"_qs,
             const QString& number = u"29AB"_qs) {
    const auto result = operation == Read
                            ? waitForTask(provider.GetTaxRegistrationNo())
                            : waitForTask(provider.SaveTaxRegistrationNo(label, number));
    // Having no result differs from a fallback. A request that failed still yields data, a list
    // with the failure text, whereas an answer whose envelope or data can't be read yields
    // nothing.
    if (!result) return u"error"_qs;
    return withFailuresNamed(
        (result->isFallback ? u"fallback:"_qs : u"value:"_qs) + dumped(result->data), operation);
}

// A throwaway instance, as the registration pages make, reading the stored shop id.
QString call(Operation operation) {
    // Lives until the wait inside the other overload is over. It must be created after the test
    // has stored its shop.
    kv::BulkEditProvider provider;
    return call(provider, operation);
}

// The second entry has an empty number, which has to come back as an empty text and not be
// dropped.
const Json Registration = Json::parse(R"([{"tax_label":"GST","tax_reg_no":"29AB"},)"
                                      R"({"tax_label":"VAT","tax_reg_no":""}])");
const Json Saved = Json::parse(R"({"tax_label":"GST","tax_reg_no":"29AB"})");

Json goodData(Operation operation) {
    return operation == Read ? Registration : Saved;
}

QByteArray bytesOf(const Json& json) {
    return QByteArray::fromStdString(json.dump());
}

} // namespace

// Needed for Operation to be a column type in addColumn() and QFETCH. It has to stand outside any
// namespace and ahead of its first use in the class.
Q_DECLARE_METATYPE(Operation)

class BulkEditProviderTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::BackendRun> m_run;
    // Points into m_run and doesn't own the back end. It is valid from init() until cleanup()
    // resets the run.
    kvtest::LocalBackend* m_backend = nullptr;

    // Redirects the second back end to a port without a listener. Both requests go to that
    // address, so one override is enough for either of them.
    void unreachable() {
        kv::Settings::setOverride(
            QString::fromLatin1(kv::Settings::SecondBackendUrl),
            u"http://127.0.0.1:%1"_qs.arg(kvtest::LocalBackend::unusedPort()));
    }

    // Reads a good registration list into the provider.
    void readGood(kv::BulkEditProvider& provider) {
        // Queued answers are served one per request, in order. This one is used up by the read on
        // the next line, leaving the path free for whatever answer the test sets afterwards.
        m_backend->queueAnswer(ReadPath, Answer::json(kvtest::newApiEnvelope(Registration)));
        QCOMPARE(call(provider, Read), u"value:"_qs + dumped(Registration));
        QCOMPARE(dumped(provider.taxRegistrationList()), dumped(Registration));
    }

private slots:
    void init() {
        m_run = std::make_unique<kvtest::BackendRun>();
        QVERIFY(m_run->ready());
        m_backend = &m_run->backend();
    }
    void cleanup() { m_run.reset(); }

    // The query exactly as it arrives: keys in the back end's order, typed texts encoded so that
    // they add no key of their own, the text null for an absent shop.
    void queries_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("shopId"); // null: no shop stored
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QByteArray>("rawQuery");

        QTest::newRow("read") << Read << u"12"_qs << QString() << QString()
                              << QByteArray("shop_id=12");
        QTest::newRow("read, no shop")
            << Read << QString() << QString() << QString() << QByteArray("shop_id=null");
        // The query puts tax_no before tax_label, although the call takes the label first;
        // swapping the two values would show here.
        QTest::newRow("save") << Save << u"12"_qs << u"GST"_qs << u"29ABCDE1234F1Z5"_qs
                              << QByteArray("shop_id=12&tax_no=29ABCDE1234F1Z5&tax_label=GST");
        QTest::newRow("save, no shop") << Save << QString() << u"VAT"_qs << u"DE1"_qs
                                       << QByteArray("shop_id=null&tax_no=DE1&tax_label=VAT");
        // Unencoded, "&" would start another key, "#" would end the query and "+" could be read as
        // a space. So "1 2+3%" travels as 1%202%2B3%25, with the space as %20, the plus as %2B and
        // the percent sign as %25.
        QTest::newRow("save, texts to encode")
            << Save << u"12"_qs << u"A&B=C#D"_qs << u"1 2+3%"_qs
            << QByteArray("shop_id=12&tax_no=1%202%2B3%25&tax_label=A%26B%3DC%23D");
        // Encoded as UTF-8: five Arabic letters of two bytes each give ten escapes.
        QTest::newRow("save, label beyond ASCII")
            << Save << u"12"_qs << u"ضريبة"_qs << u"7"_qs
            << QByteArray("shop_id=12&tax_no=7&tax_label=%D8%B6%D8%B1%D9%8A%D8%A8%D8%A9");
    }
    void queries() {
        QFETCH(Operation, operation);
        QFETCH(QString, shopId);
        QFETCH(QString, label);
        QFETCH(QString, number);
        QFETCH(QByteArray, rawQuery);
        // A null text in the row means that no shop is stored, which the request then sends as the
        // word "null". The preference is left untouched in that case.
        if (!shopId.isNull()) QVERIFY(kv::AppPref::setShopId(shopId));
        m_backend->setAnswer(pathOf(operation),
                             Answer::json(kvtest::newApiEnvelope(goodData(operation))));

        kv::BulkEditProvider provider;
        QCOMPARE(call(provider, operation, label, number),
                 u"value:"_qs + dumped(goodData(operation)));
        const auto requests = m_backend->requestsTo(pathOf(operation));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, QByteArray("GET"));
        QCOMPARE(requests[0].rawQuery, rawQuery);
        // Both operations are GET requests that carry everything in the query, so even a save has
        // neither a body nor a content type.
        QCOMPARE(requests[0].body, QByteArray());
        QCOMPARE(requests[0].header("Content-Type"), QByteArray());
        if (operation == Save) {
            // Decoding gives exactly three keys and the typed texts unchanged, which proves that a
            // label such as "A&B=C#D" didn't split into further keys.
            QCOMPARE(requests[0].queryItems.size(), 3);
            QCOMPARE(requests[0].queryValue(u"tax_label"_qs), label);
            QCOMPARE(requests[0].queryValue(u"tax_no"_qs), number);
        }
    }

    // Both operations against a good answer, a refused one, a transport failure, a body that is
    // no JSON and an envelope they cannot read.
    void answers_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<Answer>("answer"); // Drop with status 0: the server is not there at all
        QTest::addColumn<QString>("expected");

        // A marker for answers(), which sees a drop with status 0 and calls unreachable() instead
        // of handing the answer to the back end. An answer cut off and a server that isn't there
        // end in the same fallback.
        Answer unreachable = Answer::drop();
        unreachable.status = 0;
        const QString refused = u"fallback:[\"Status Code is not 200\"]"_qs;
        for (const Operation operation : {Read, Save}) {
            const QByteArray name = operation == Read ? "read " : "save ";
            const Json good = kvtest::newApiEnvelope(goodData(operation));
            QTest::newRow(name + "200")
                << operation << Answer::json(good) << u"value:"_qs + dumped(goodData(operation));
            // The body is the good envelope, so it is the status alone that makes this a refusal.
            // A 204 in the next row is refused in the same way, though it is a success status.
            QTest::newRow(name + "500")
                << operation << Answer::withStatus(500, bytesOf(good)) << refused;
            QTest::newRow(name + "204") << operation << Answer::withStatus(204) << refused;
            QTest::newRow(name + "dropped")
                << operation << Answer::drop() << u"fallback:[\"<transport>\"]"_qs;
            QTest::newRow(name + "unreachable")
                << operation << unreachable << u"fallback:[\"<transport>\"]"_qs;
            QTest::newRow(name + "not json")
                << operation << Answer::bytes("<html>busy</html>", "text/html")
                << u"fallback:[\"<not json>\"]"_qs;
            // The data is the same as in the 200 row, so the error comes from the other envelope
            // fields. It isn't turned into a fallback list.
            QTest::newRow(name + "wrong kinds") << operation
                                                << Answer::json({{"success", true},
                                                                 {"data", goodData(operation)},
                                                                 {"message", nullptr},
                                                                 {"responseCode", 200}})
                                                << u"error"_qs;
            QTest::newRow(name + "first back-end envelope")
                << operation << Answer::json(kvtest::apiEnvelope(goodData(operation)))
                << u"error"_qs;
        }
        // Only the registration list must be a list; the save's data is free.
        QTest::newRow("read data a map")
            << Read << Answer::json(kvtest::newApiEnvelope(Saved)) << u"error"_qs;
        // Null isn't taken for an empty list when reading, while the save in the next row passes
        // it through as "value:null".
        QTest::newRow("read data null")
            << Read << Answer::json(kvtest::newApiEnvelope(nullptr)) << u"error"_qs;
        QTest::newRow("save data null")
            << Save << Answer::json(kvtest::newApiEnvelope(nullptr)) << u"value:null"_qs;
    }
    void answers() {
        QFETCH(Operation, operation);
        QFETCH(Answer, answer);
        QFETCH(QString, expected);
        QVERIFY(kv::AppPref::setShopId(u"12"_qs));
        // The override has to be in place before call() makes its provider and sends the request.
        if (answer.kind == Answer::Kind::Drop && answer.status == 0)
            unreachable();
        else
            m_backend->setAnswer(pathOf(operation), answer);
        QCOMPARE(call(operation), expected);
    }

    // The list is stored before listeners hear of it; an empty list is a list like any other.
    void registrationStoredThenNotified_data() {
        QTest::addColumn<Json>("list");
        QTest::newRow("two entries") << Registration;
        QTest::newRow("empty") << Json::array();
    }
    // The listener notes the list at the moment of the signal, not afterwards, so a signal sent
    // before the list was stored would leave the earlier content in the record.
    void registrationStoredThenNotified() {
        QFETCH(Json, list);
        QVERIFY(kv::AppPref::setShopId(u"12"_qs));
        kv::BulkEditProvider provider;
        QCOMPARE(dumped(provider.taxRegistrationList()), u"[]"_qs);
        QStringList seen;
        connect(&provider, &kv::BulkEditProvider::changed, this,
                [&] { seen.append(dumped(provider.taxRegistrationList())); });
        // A first list comes before the one under test. Without it the "empty" row would pass even
        // if an empty list were never stored, as a new provider starts with "[]" anyway.
        m_backend->queueAnswer(
            ReadPath, Answer::json(kvtest::newApiEnvelope(Json::array({{{"tax_label", "OLD"}}}))));
        m_backend->queueAnswer(ReadPath, Answer::json(kvtest::newApiEnvelope(list)));

        QVERIFY(call(provider, Read).startsWith(u"value:"));
        QCOMPARE(call(provider, Read), u"value:"_qs + dumped(list));
        // Two reads give two signals. For the "empty" row the listener sees the OLD entry and then
        // "[]", so going back to no entries is announced too.
        QCOMPARE(seen, (QStringList{u"[{\"tax_label\":\"OLD\"}]"_qs, dumped(list)}));
        QCOMPARE(dumped(provider.taxRegistrationList()), dumped(list));
    }

    // Answers that give no registration list leave the stored one and tell no listener; a save
    // never touches it.
    void registrationKeptOnBadAnswer_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("expected");

        const QString refused = u"fallback:[\"Status Code is not 200\"]"_qs;
        QTest::newRow("refused") << Answer::withStatus(500) << refused;
        QTest::newRow("dropped") << Answer::drop() << u"fallback:[\"<transport>\"]"_qs;
        QTest::newRow("not json") << Answer::bytes("[", "application/json")
                                  << u"fallback:[\"<not json>\"]"_qs;
        // The data is a valid empty list. Were it used in spite of the unreadable envelope, the
        // stored list would be wiped, and the last check of the test would notice.
        QTest::newRow("wrong kinds") << Answer::json({{"success", true},
                                                      {"data", Json::array()},
                                                      {"message", "x"},
                                                      {"responseCode", 1.0}})
                                     << u"error"_qs;
        QTest::newRow("data a map") << Answer::json(kvtest::newApiEnvelope(Saved)) << u"error"_qs;
        // A text that looks like a list isn't parsed into one.
        QTest::newRow("data a text") << Answer::json(kvtest::newApiEnvelope("[]")) << u"error"_qs;
        QTest::newRow("data null") << Answer::json(kvtest::newApiEnvelope(nullptr)) << u"error"_qs;
    }
    void registrationKeptOnBadAnswer() {
        QFETCH(Answer, answer);
        QFETCH(QString, expected);
        QVERIFY(kv::AppPref::setShopId(u"12"_qs));
        kv::BulkEditProvider provider;
        // Gives the provider a list worth keeping; on a new provider a wiped list couldn't be told
        // from an untouched one.
        readGood(provider);
        m_backend->setAnswer(ReadPath, answer);
        // The save answers with an empty list on purpose: if its data were stored like that of a
        // read, the registrations would vanish.
        m_backend->setAnswer(SavePath, Answer::json(kvtest::newApiEnvelope(Json::array())));

        // Created after readGood(), whose successful read sends a signal of its own.
        QSignalSpy changes(&provider, &kv::BulkEditProvider::changed);
        QCOMPARE(call(provider, Read), expected);
        QCOMPARE(call(provider, Save), u"value:[]"_qs);
        QCOMPARE(changes.size(), 0);
        QCOMPARE(dumped(provider.taxRegistrationList()), dumped(Registration));
    }

    // The registered object sends the shop signed in now; a throwaway one the shop it was made
    // for, until setShopId reads the stored one again.
    void shopIdFollowing_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<bool>("follows");
        QTest::newRow("read, registered") << Read << true;
        QTest::newRow("read, fresh") << Read << false;
        QTest::newRow("save, registered") << Save << true;
        QTest::newRow("save, fresh") << Save << false;
    }
    // Three requests with the stored shop changed from 12 to 34 after the first. A following
    // provider sends 12, 34, 34. The other sends 12, 12 and then 34, as it learns of the change
    // only through setShopId().
    void shopIdFollowing() {
        QFETCH(Operation, operation);
        QFETCH(bool, follows);
        QVERIFY(kv::AppPref::setShopId(u"12"_qs));
        m_backend->setAnswer(pathOf(operation),
                             Answer::json(kvtest::newApiEnvelope(goodData(operation))));
        kv::BulkEditProvider provider;
        provider.setFollowsStoredShopId(follows);

        QVERIFY(call(provider, operation).startsWith(u"value:"));
        QVERIFY(kv::AppPref::setShopId(u"34"_qs));
        QVERIFY(call(provider, operation).startsWith(u"value:"));
        QCOMPARE(provider.shopId(), follows ? u"34"_qs : u"12"_qs);

        QSignalSpy changes(&provider, &kv::BulkEditProvider::changed);
        // Reading the stored shop again is not a change of the registration list, so listeners
        // aren't told.
        provider.setShopId();
        QCOMPARE(changes.size(), 0);
        QCOMPARE(provider.storedShopId(), std::optional<QString>(u"34"_qs));
        QVERIFY(call(provider, operation).startsWith(u"value:"));

        QStringList sent;
        for (const auto& request : m_backend->requestsTo(pathOf(operation)))
            sent.append(request.queryValue(u"shop_id"_qs));
        QCOMPARE(sent, (QStringList{u"12"_qs, follows ? u"34"_qs : u"12"_qs, u"34"_qs}));
    }

    // A registration page may drop its throwaway instance while the list is on its way.
    void answerAfterTheProviderIsGone() {
        QVERIFY(kv::AppPref::setShopId(u"12"_qs));
        m_backend->setAnswer(ReadPath, Answer::json(kvtest::newApiEnvelope(Registration)));
        auto provider = std::make_unique<kv::BulkEditProvider>();
        auto task = provider->GetTaxRegistrationNo();
        // Destroyed while the task is still pending. The task must therefore finish and deliver
        // its data without touching the provider again.
        provider.reset();
        const auto result = waitForTask(std::move(task));
        QVERIFY(result);
        QCOMPARE(dumped(result->data), dumped(Registration));
    }

    // Paths reach the diagnostics; the shop id, label and number do not, whatever the answer.
    void diagnosticsHoldNoQueryValues() {
        // Unusual words that occur in neither the paths nor the answers, so finding one in the log
        // means it came from the query.
        const QString shop = u"shop8842"_qs;
        const QString label = u"Zephyrlabel"_qs;
        const QString number = u"REG99417"_qs;
        QVERIFY(kv::AppPref::setShopId(shop));
        for (const Operation operation : {Read, Save}) {
            m_backend->queueAnswer(pathOf(operation),
                                   Answer::json(kvtest::newApiEnvelope(goodData(operation))));
            m_backend->queueAnswer(pathOf(operation), Answer::withStatus(500, "{\"x\":1}"));
        }

        kvtest::LogCapture log;
        // Round 0 uses up the good answers, round 1 the 500 ones, and round 2 finds no server, so
        // the log covers success, refusal and transport failure for both requests.
        for (int round = 0; round < 3; ++round) {
            if (round == 2) unreachable();
            kv::BulkEditProvider provider;
            (void)call(provider, Read);
            (void)call(provider, Save, label, number);
        }
        log.stop();

        const QString all = log.all();
        // These three checks come first to show that the log was captured at all; with an empty
        // log the search for the query values would pass without proving anything.
        QVERIFY(all.contains(ReadPath));
        QVERIFY(all.contains(SavePath));
        QVERIFY(all.contains(u"Successfully completed"));
        for (const QString& secret : {shop, label, number})
            QVERIFY2(!all.contains(secret), qPrintable(secret + u" in:\n"_qs + all));
    }
};

QTEST_GUILESS_MAIN(BulkEditProviderTest)
#include "bulk_edit_provider_test.moc"
