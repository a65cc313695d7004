// The catalogue request layer against the local back end: bodies and addresses byte for byte,
// headers, outcomes per status, pictures and what the diagnostics show.
#include "catalogue/catalogue_records.h"
#include "catalogue/catalogue_test_fixture.h"
#include "harness/task_wait.h"

#include <QTest>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;

using kv::Service;
using kvtest::Answer;
using kvtest::waitForTask;
using Json = nlohmann::ordered_json;

namespace {

// Drives kv::Service against a local back end and checks both what goes out and what comes back.
// Each data row gets a fresh fixture whose catalogue endpoints answer 200; a test replaces the
// answer it is about, runs its requests to their end with waitForTask, then compares the recorded
// requests, the outcome or the toasts. Whole request logs are held against golden records found by
// case name, with the clock fixed here so that picture names come out the same on each run. The
// describe() overloads turn the differing result types into text that a data row can state.
const QDateTime FixedTime(QDate(2026, 3, 9), QTime(14, 5, 7));

// A Qt message handler is a plain function with no room for a context of its own, so the caught
// lines have to go into a global.
QStringList g_serviceLines;
// Takes in messages of all levels and passes none on, so nothing logged while it is installed
// reaches the usual output.
void serviceCapture(QtMsgType, const QMessageLogContext&, const QString& message) {
    g_serviceLines.append(message);
}

// Every endpoint answers 200 with the envelope, "data" the new id 41.
void answerEverything(kvtest::LocalBackend& backend) {
    // Answers are kept by full path, MenuMaster followed by the endpoint. fetchOutcomes and
    // postOutcomes build the same path to replace the answer set here for the one endpoint they
    // test.
    for (const char* endpoint :
         {"AddStoreCategory", "CategoryImageUpload", "UpdateCategoryPosition", "QuickAddStoreItem",
          "EditStoreItem", "GetItemDetailsByShopIdMasterStock", "AddUpdateVariant",
          "AssignVariantToItem", "AddChoices", "AddChoicesOption", "UpdateChoiceName",
          "AssignChoicesToItem", "AddExtraCategory", "AddExtraCategoryItem", "UpdateExtraOption",
          "AssignExtraToItem", "GetCategoryShopWise", "DeleteCategory"})
        backend.setAnswer(kvtest::MenuMaster + QString::fromLatin1(endpoint),
                          Answer::json(kvtest::newApiEnvelope(41)));
}

// The rows of the golden table: what each case asks of the request layer.
using ServiceRun = std::function<void(Service&, const QString& picture)>;
// The key serves three times: as the row's label, to find the run, and as the name of the golden
// record, so a renamed case needs its record renamed too. The map is built on the first call and
// lives until the program ends, which keeps the returned reference good. Rows run in key order,
// not in the order written here.
const std::map<QString, ServiceRun>& serviceRuns() {
    static const std::map<QString, ServiceRun> runs = {
        {QStringLiteral("edit_item_extras_unchanged"),
         [](Service& s, const QString&) {
             // ordered_json keeps keys in the order written, where the plain nlohmann json type
             // would sort them. Bodies are compared byte for byte, so moving a key in this literal
             // can change the request.
             const Json choices = Json::parse(
                 R"([{"item_id":"12","preference_id":"3","is_mandatory":"1","preference_max_list":"2","shop_id":"7"}])");
             // The price is text, so its last zero survives; as a JSON number 150.50 would be
             // written back as 150.5.
             const Json sizes =
                 Json::parse(R"([{"Item_Id":"12","Size_ID":"4","Net_Price":"150.50"}])");
             (void)waitForTask(s.editItemWithoutImage(
                 QStringLiteral("9"), QStringLiteral("Crisp"), choices, Json::array(), sizes, false,
                 true, QStringLiteral("12"), QStringLiteral("Dosa"), QStringLiteral("0"),
                 QStringLiteral("item20260101101010.jpg"), QStringLiteral("0"),
                 QStringLiteral("1")));
         }},
        {QStringLiteral("edit_item_extras_changed"),
         [](Service& s, const QString& picture) {
             // The mirror of the case before: here the second list is filled and the first and
             // third are empty, and the two flags are swapped, so mixing up neighbouring arguments
             // shows in one record or the other.
             const Json extras = Json::parse(
                 R"([{"item_id":"12","custom_cat_id":"8","ingredient_ids_assign":"1,2","is_mandatory":"0","selection_type":"1","min_value":"1","max_value":"2"}])");
             (void)waitForTask(s.editItemWithImage(
                 QStringLiteral("9"), QStringLiteral("null"), Json::array(), extras, Json::array(),
                 true, false, QStringLiteral("12"), QStringLiteral("Dosa"), QStringLiteral("2"),
                 picture, QStringLiteral("80"), QStringLiteral("0")));
         }},
        {QStringLiteral("quick_add_without_picture"),
         [](Service& s, const QString&) {
             (void)waitForTask(s.quicklyAddStoreItemWithoutImage(
                 QStringLiteral("9"), QStringLiteral("Hot \"and\" fresh"), QStringLiteral("Idli"),
                 QStringLiteral("0"), QStringLiteral("40"), QStringLiteral("7"),
                 QStringLiteral("1")));
         }},
        {QStringLiteral("quick_add_with_picture"),
         [](Service& s, const QString& picture) {
             (void)waitForTask(s.quicklyAddStoreItemWithImage(
                 QStringLiteral("9"), QStringLiteral("null"), QStringLiteral("Egg Roll"),
                 QStringLiteral("2"), picture, QStringLiteral("60"), QStringLiteral("0")));
         }},
        {QStringLiteral("category_sequence"),
         [](Service& s, const QString& picture) {
             (void)waitForTask(s.addNewStoreCategory(QStringLiteral("Soups")));
             (void)waitForTask(s.uploadCategoryImage(QStringLiteral("41"), picture));
             (void)waitForTask(s.updateStoreCategory(QStringLiteral("Soups"), QString(),
                                                     QStringLiteral("41"),
                                                     QStringLiteral("cat41.jpg")));
         }},
        {QStringLiteral("category_position"),
         [](Service& s, const QString&) {
             (void)waitForTask(s.changeCategoryPosition(QStringLiteral("3"), QStringLiteral("18")));
         }},
        {QStringLiteral("variant_add_rename_assign"),
         [](Service& s, const QString&) {
             (void)waitForTask(s.addVariant(QStringLiteral("Large")));
             (void)waitForTask(s.updateVariant(QStringLiteral("4"), QStringLiteral("Jumbo")));
             (void)waitForTask(s.toAssignVariantToItem(QStringLiteral("12"), QStringLiteral("99"),
                                                       QStringLiteral("4")));
         }},
        {QStringLiteral("choice_bodies"),
         [](Service& s, const QString&) {
             // Each call is waited for before the next one starts, so the three requests reach the
             // log in the order written here.
             const Json options = Json::parse(R"([{"option_name":"Mild"},{"option_name":"Hot"}])");
             (void)waitForTask(s.addNewChoice(options, QStringLiteral("Spice")));
             (void)waitForTask(s.addNewOption(QStringLiteral("3"), QStringLiteral("Extra hot")));
             (void)waitForTask(s.toAssignChoicesToItem(QStringLiteral("1"), QStringLiteral("12"),
                                                       QStringLiteral("0"), QStringLiteral("3")));
         }},
        {QStringLiteral("choice_rename_encoded"),
         [](Service& s, const QString&) {
             (void)waitForTask(
                 s.editChoiceName(QStringLiteral("3"), QStringLiteral("Hot & Sour #1 = mix+")));
         }},
        {QStringLiteral("extra_bodies"),
         [](Service& s, const QString&) {
             (void)waitForTask(s.addExtraCategory(QStringLiteral("Toppings")));
             (void)waitForTask(
                 s.updateExtraCategory(QStringLiteral("Top-ups"), QStringLiteral("8")));
             const Json created = Json::parse(R"([{"Size_ID":"4","price":"15"}])");
             (void)waitForTask(s.addExtraCateItem(QStringLiteral("8"), QStringLiteral("Cheese"),
                                                  QStringLiteral("1"), QStringLiteral("1"), created,
                                                  QStringLiteral("0")));
             // The rows sent with an edit have two keys more than the ones sent on creation,
             // item_ingredient_size_id and size_name, so the two literals cannot be shared.
             const Json changed = Json::parse(
                 R"([{"item_ingredient_size_id":"0","size_name":"Large","size_id":"4","price":"20"}])");
             (void)waitForTask(s.editExtraOption(QStringLiteral("31"), QStringLiteral("1"),
                                                 QStringLiteral("0"), QStringLiteral("Paneer"),
                                                 QStringLiteral("0"), changed));
         }},
        {QStringLiteral("assign_extra_integer_item"),
         [](Service& s, const QString&) {
             (void)waitForTask(s.toAssignExtraToItem(QStringLiteral("8"), QStringLiteral("31,32"),
                                                     QStringLiteral("1"), QStringLiteral("57"),
                                                     QStringLiteral("2"), QStringLiteral("1"),
                                                     QStringLiteral("1")));
         }},
        {QStringLiteral("stock_live_shop_id"),
         [](Service& s, const QString&) {
             // The shop changes after the service was made: the stock request follows at once.
             QVERIFY(kv::AppPref::setShopId(QStringLiteral("shop 9&1")));
             (void)waitForTask(s.getInventory());
             (void)waitForTask(s.getCategoryData());
         }},
    };
    return runs;
}

// The brackets make blank texts visible: an empty text reads [] and a single space [ ], and
// neither can be taken for the words error or none.
QString describe(const kv::Result<QString>& result) {
    return result ? QStringLiteral("[%1]").arg(*result) : QStringLiteral("error");
}

// Tells three outcomes apart: a failed call, a call that succeeded without a value, and a value.
// The failure is ruled out first, as only a success holds an optional to look into. The first star
// opens the result, the second the optional.
QString describe(const kv::Result<std::optional<QString>>& result) {
    if (!result) return QStringLiteral("error");
    return result.value() ? QStringLiteral("[%1]").arg(**result) : QStringLiteral("none");
}

// A status has no value to show, and the error's own message is dropped, so the rows do not depend
// on its wording.
QString describe(const kv::Status& status) {
    return status.ok() ? QStringLiteral("ok") : QStringLiteral("error");
}

// dump() without an indent writes compact JSON on one line, so an answer with null data reads
// {"data":null}. This type has no error of its own: a failed fetch is simply none.
QString describe(const std::optional<Json>& answer) {
    return answer ? QString::fromStdString(answer->dump()) : QStringLiteral("none");
}

} // namespace

// The fixture sits behind a pointer so that init() can build a new one and cleanup() can destroy
// it around each data row; recorded requests and toasts therefore never carry over.
class ServiceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::CatalogueFixture> m_fix;

private slots:
    // Qt Test leaves out the test function when init() fails, so no row runs against a fixture
    // that is not ready.
    void init() {
        m_fix = std::make_unique<kvtest::CatalogueFixture>();
        QVERIFY(m_fix->ready());
        answerEverything(m_fix->backend);
    }
    void cleanup() {
        // Lets requests still under way finish while the back end they talk to exists. If they do
        // not finish in time, the macro returns here and the fixture stays until the next init()
        // replaces it.
        QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
        m_fix.reset();
    }

    void goldenRequests_data() {
        QTest::addColumn<QString>("name");
        // The name goes in twice, as the row's label and as its data, because the test body needs
        // it to find the run and the golden record.
        for (const auto& [name, run] : serviceRuns())
            QTest::newRow(qPrintable(name)) << name;
    }
    void goldenRequests() {
        QFETCH(QString, name);
        const QString picture = m_fix->writePicture(QStringLiteral("dish.png"));
        QVERIFY(!picture.isEmpty());
        Service service;
        // Has to come before the run, since the names of uploaded pictures are made from the
        // clock: this time gives item20260309140507.jpg.
        service.setClock([] { return FixedTime; });
        // The runs drop the answers they get; only the request log counts. A QVERIFY that fails
        // inside a run returns from that lambda alone, so the comparison below still takes place,
        // though the row is already marked as failed.
        serviceRuns().at(name)(service, picture);
        // An empty text means the log matches; otherwise the text describes the difference and
        // becomes the failure message.
        const QString mismatch = kvtest::catalogueGoldenMismatch(name, m_fix->requestLog());
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void headers_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QList<QByteArray>>("expected"); // name, value, name, value ...
        // Names and values take turns in one flat list, which headers() reads in pairs, so an
        // entry must be added or removed together with its partner.
        const QList<QByteArray> get{"request_type",     "api",        "Accept",
                                    "application/json", "User-Agent", "Android"};
        const QList<QByteArray> post{"Content-Type", "application/json", "accept",
                                     "*/*",          "connection",       "keep-alive"};
        QTest::newRow("fetch") << QStringLiteral("fetch") << QByteArray("GET") << get;
        QTest::newRow("post") << QStringLiteral("post") << QByteArray("POST") << post;
        // The rename goes out as a GET yet carries the headers of a post, hence the mixed row.
        QTest::newRow("choice rename") << QStringLiteral("rename") << QByteArray("GET") << post;
    }
    void headers() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, method);
        QFETCH(QList<QByteArray>, expected);
        Service service;
        if (kind == u"fetch") (void)waitForTask(service.getCategoryData());
        if (kind == u"post") (void)waitForTask(service.addVariant(QStringLiteral("Large")));
        if (kind == u"rename")
            (void)waitForTask(service.editChoiceName(QStringLiteral("3"), QStringLiteral("X")));
        // One request exactly, so the first is the one under test. A row whose kind matches none
        // of the branches above sends nothing and fails here.
        QCOMPARE(m_fix->backend.requests().size(), 1);
        const kvtest::RecordedRequest& request = m_fix->backend.requests().constFirst();
        QCOMPARE(request.method, method);
        // Moves on by a pair at a time. Both sides are put in lower case, so Keep-Alive passes for
        // keep-alive. Headers that are not listed are not checked.
        for (qsizetype i = 0; i + 1 < expected.size(); i += 2)
            QCOMPARE(request.header(expected[i]).toLower(), expected[i + 1].toLower());
        if (method == "GET") QVERIFY(request.body.isEmpty());
    }

    // A fetch yields the answer only for a 200 JSON answer; only a deletion toasts, and only
    // then.
    void fetchOutcomes_data() {
        QTest::addColumn<bool>("deletion");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("toasts");
        // The same envelope with a message serves the plain fetch and the deletion, so the 200 row
        // of the fetch proves that a message by itself raises no toast.
        const Json gone = kvtest::newApiEnvelope(nullptr, true, "Category Deleted");
        const QString goneText = QString::fromStdString(gone.dump());
        QTest::newRow("200") << false << Answer::json(gone) << goneText << QStringList();
        // Good JSON under another success status still counts as no answer: 200 is asked for
        // exactly.
        QTest::newRow("201") << false << Answer::json(gone, 201) << QStringLiteral("none")
                             << QStringList();
        QTest::newRow("not json") << false << Answer::bytes("<html>", "text/html")
                                  << QStringLiteral("none") << QStringList();
        QTest::newRow("dropped") << false << Answer::drop() << QStringLiteral("none")
                                 << QStringList();
        QTest::newRow("deletion 200") << true << Answer::json(gone) << goneText
                                      << QStringList{QStringLiteral("Category Deleted")};
        // Without a message key the deletion still toasts, and the toast is then the word null.
        QTest::newRow("deletion without message")
            << true << Answer::json(Json{{"data", nullptr}}) << QStringLiteral(R"({"data":null})")
            << QStringList{QStringLiteral("null")};
        QTest::newRow("deletion 500")
            << true << Answer::json(gone, 500) << QStringLiteral("none") << QStringList();
    }
    void fetchOutcomes() {
        QFETCH(bool, deletion);
        QFETCH(Answer, answer);
        QFETCH(QString, result);
        QFETCH(QStringList, toasts);
        const QString path =
            kvtest::MenuMaster +
            (deletion ? QStringLiteral("DeleteCategory") : QStringLiteral("GetCategoryShopWise"));
        // Replaces the answer init() set for this path; the other endpoints keep theirs.
        m_fix->backend.setAnswer(path, answer);
        Service service;
        // Both calls end in the same type, so one expression can choose between them and one
        // describe() serves both.
        const auto outcome = deletion ? waitForTask(service.deleteParticularCategory(u"5"_s))
                                      : waitForTask(service.getCategoryData());
        QCOMPARE(describe(outcome), result);
        // The whole list is compared, so a toast too many fails as surely as a missing one, and an
        // empty list demands silence.
        QCOMPARE(m_fix->toasts, toasts);
    }

    // A post's result and toast per status; a transport failure is an Error without a toast.
    void postOutcomes_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("toasts");
        const QStringList wrong{QStringLiteral("Something Went Wrong")};
        const Answer ok = Answer::json(kvtest::newApiEnvelope("cat41.jpg"));
        // A 200 answer with no data key at all. Operations read it differently: the upload gives
        // none, while the new category gives the text null as its id.
        const Answer noData = Answer::json(Json{{"success", true}});
        const Answer html = Answer::bytes("<html>", "text/html");
        const QStringList uploaded{QStringLiteral("Image Successfully Uploaded")};
        QTest::newRow("upload 200") << u"upload"_s << ok << u"[cat41.jpg]"_s << uploaded;
        // What a 500 leaves behind depends on the operation: a single space for an upload, none
        // for a category, an empty text for an item and ok for a variant. Callers can tell these
        // apart, so the rows keep each one as it is.
        QTest::newRow("upload 500") << u"upload"_s << Answer::withStatus(500) << u"[ ]"_s << wrong;
        QTest::newRow("upload without data") << u"upload"_s << noData << u"none"_s << uploaded;
        QTest::newRow("upload dropped")
            << u"upload"_s << Answer::drop() << u"error"_s << QStringList();
        const QStringList added{QStringLiteral("Category Successfully Added")};
        // The id is the number 41 in the envelope and comes back as text.
        QTest::newRow("category 200")
            << u"category"_s << Answer::json(kvtest::newApiEnvelope(41)) << u"[41]"_s << added;
        QTest::newRow("category without data") << u"category"_s << noData << u"[null]"_s << added;
        QTest::newRow("category 500")
            << u"category"_s << Answer::withStatus(500) << u"none"_s << wrong;
        // The new id has to be read from the body, so a body that does not parse is an error even
        // under a 200, and no toast claims success.
        QTest::newRow("category 200 not json")
            << u"category"_s << html << u"error"_s << QStringList();
        const QStringList itemAdded{QStringLiteral("Item Successfully Added")};
        QTest::newRow("item 200") << u"item"_s << Answer::json(kvtest::newApiEnvelope(77))
                                  << u"[77]"_s << itemAdded;
        QTest::newRow("item 500") << u"item"_s << Answer::withStatus(500) << u"[]"_s << wrong;
        // For an operation that returns only a status, ok means that an answer arrived, not that
        // the server accepted the change; the toast alone tells of the 500. Only the dropped
        // request gives an error.
        QTest::newRow("variant 500") << u"variant"_s << Answer::withStatus(500) << u"ok"_s << wrong;
        // The same HTML body that fails a new category passes here, as success does not hang on
        // the body.
        QTest::newRow("variant 200 not json")
            << "variant" << html << "ok"
            << QStringList{QStringLiteral("Variant Successfully Added")};
        QTest::newRow("variant dropped")
            << u"variant"_s << Answer::drop() << u"error"_s << QStringList();
        // The toast shows the message from the envelope, where the rows above expect fixed
        // wording.
        QTest::newRow("extra rename shows message")
            << "extra rename" << Answer::json(kvtest::newApiEnvelope(nullptr, true, "Renamed"))
            << "ok" << QStringList{QStringLiteral("Renamed")};
        // A refused move stays silent: the status is ok and there is no toast, so a caller learns
        // nothing of the 500.
        QTest::newRow("position 500")
            << u"position"_s << Answer::withStatus(500) << u"ok"_s << QStringList();
    }
    void postOutcomes() {
        QFETCH(QString, operation);
        QFETCH(Answer, answer);
        QFETCH(QString, result);
        QFETCH(QStringList, toasts);
        // A new operation needs an entry here and a branch below. Without the entry at() throws;
        // without the branch the outcome stays empty and matches no row.
        const std::map<QString, QString> endpoints = {{u"upload"_s, u"CategoryImageUpload"_s},
                                                      {u"category"_s, u"AddStoreCategory"_s},
                                                      {u"item"_s, u"QuickAddStoreItem"_s},
                                                      {u"variant"_s, u"AddUpdateVariant"_s},
                                                      {u"extra rename"_s, u"AddExtraCategory"_s},
                                                      {u"position"_s, u"UpdateCategoryPosition"_s}};
        const QString path = kvtest::MenuMaster + endpoints.at(operation);
        // A dropped request is sent once more by the client; both tries are dropped.
        if (answer.kind == Answer::Kind::Drop) m_fix->backend.queueAnswer(path, answer);
        // In a dropped row the queued answer meets the first try and this standing one the second;
        // in the other rows this is the only answer.
        m_fix->backend.setAnswer(path, answer);
        const QString picture = m_fix->writePicture(QStringLiteral("cat.png"));
        Service service;
        QString outcome;
        // At most one of these branches runs, as operation holds a single value. The type each
        // call returns picks the describe() that puts it into text.
        if (operation == u"upload")
            outcome = describe(waitForTask(service.uploadCategoryImage(u"41"_s, picture)));
        if (operation == u"category")
            outcome = describe(waitForTask(service.addNewStoreCategory(u"Soups"_s)));
        if (operation == u"item")
            outcome = describe(waitForTask(service.quicklyAddStoreItemWithoutImage(
                u"9"_s, u""_s, u"Idli"_s, u"0"_s, u"40"_s, u"7"_s, u"1"_s)));
        if (operation == u"variant")
            outcome = describe(waitForTask(service.addVariant(u"Large"_s)));
        if (operation == u"extra rename")
            outcome = describe(waitForTask(service.updateExtraCategory(u"Top-ups"_s, u"8"_s)));
        if (operation == u"position")
            outcome = describe(waitForTask(service.changeCategoryPosition(u"1"_s, u"18"_s)));
        QCOMPARE(outcome, result);
        QCOMPARE(m_fix->toasts, toasts);
    }

    // Nothing is sent when the picture cannot be read or the extra's item id is no integer.
    void refusedBeforeSending_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("argument");
        QTest::newRow("quick add, missing picture") << u"quick add"_s << u"/no/such/picture.jpg"_s;
        QTest::newRow("edit, missing picture") << u"edit"_s << u"/no/such/picture.jpg"_s;
        // The argument is left empty because Qt Test calls the data function before init() has
        // made the fixture, so the folder's path is not known yet; the test body uses the
        // fixture's root instead.
        QTest::newRow("upload, picture is a folder") << u"upload"_s << u""_s;
        QTest::newRow("extra, item id with letters") << u"assign extra"_s << u"57a"_s;
        // A whole number in value but not in form: the id has to be written as an integer, like
        // the 57 that goes through in assign_extra_integer_item.
        QTest::newRow("extra, item id with a point") << u"assign extra"_s << u"57.0"_s;
        QTest::newRow("extra, empty item id") << u"assign extra"_s << u""_s;
    }
    void refusedBeforeSending() {
        QFETCH(QString, operation);
        QFETCH(QString, argument);
        Service service;
        // Starts as false so that a row matching no branch fails instead of passing unnoticed.
        bool failed = false;
        if (operation == u"quick add")
            failed = !waitForTask(service.quicklyAddStoreItemWithImage(
                                      u"9"_s, u""_s, u"Idli"_s, u"0"_s, argument, u"40"_s, u"1"_s))
                          .ok();
        if (operation == u"edit")
            failed = !waitForTask(service.editItemWithImage(u"9"_s, u""_s, Json::array(),
                                                            Json::array(), Json::array(), false,
                                                            false, u"12"_s, u"Dosa"_s, u"0"_s,
                                                            argument, u"40"_s, u"1"_s))
                          .ok();
        if (operation == u"upload")
            failed = !waitForTask(service.uploadCategoryImage(u"41"_s, m_fix->folders.root())).ok();
        if (operation == u"assign extra")
            failed = !waitForTask(service.toAssignExtraToItem(u"8"_s, u"31"_s, u"1"_s, argument,
                                                              u"2"_s, u"1"_s, u"1"_s))
                          .ok();
        QVERIFY(failed);
        // An error alone could also come from a request that went out and failed, so the empty log
        // is what proves the refusal came first.
        QVERIFY(m_fix->backend.requests().isEmpty());
        QVERIFY(m_fix->toasts.isEmpty());
    }

    // Picture names never repeat in a run: a reading at or before the last name's second takes
    // the second after it.
    void pictureNames_data() {
        QTest::addColumn<QList<QDateTime>>("readings");
        QTest::addColumn<QStringList>("names");
        const QDateTime t = FixedTime;
        QTest::newRow("seconds apart")
            << QList<QDateTime>{t, t.addSecs(1)}
            << QStringList{u"item20260309140507.jpg"_s, u"item20260309140508.jpg"_s};
        // All three readings fall in second 07. The first takes 07, the second finds it used and
        // takes 08, and the third is measured against that 08, not against the clock, and takes
        // 09.
        QTest::newRow("same second")
            << QList<QDateTime>{t, t.addMSecs(400), t.addMSecs(900)}
            << QStringList{u"item20260309140507.jpg"_s, u"item20260309140508.jpg"_s,
                           u"item20260309140509.jpg"_s};
        // The second reading is 14:04:07, a minute before the first name, so the name moves on
        // from 14:05:07 to 14:05:08 instead of following the clock back.
        QTest::newRow("clock set back")
            << QList<QDateTime>{t, t.addSecs(-60)}
            << QStringList{u"item20260309140507.jpg"_s, u"item20260309140508.jpg"_s};
        // One second after 23:59:59 on the last day of December is midnight of the next year, so
        // the step has to carry through the whole date and not just the seconds.
        QTest::newRow("over midnight")
            << QList<QDateTime>{QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)),
                                QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))}
            << QStringList{u"item20261231235959.jpg"_s, u"item20270101000000.jpg"_s};
    }
    void pictureNames() {
        QFETCH(QList<QDateTime>, readings);
        QFETCH(QStringList, names);
        Service service;
        qsizetype next = 0;
        // Hands out one reading per call, so a name must read the clock exactly once; a second
        // read would use up the next name's reading and run past the end of the list.
        service.setClock([&] { return readings.at(next++); });
        QStringList got;
        for (qsizetype i = 0; i < readings.size(); ++i)
            got.append(service.newItemPictureName());
        QCOMPARE(got, names);
    }

    // The picture travels whole in the body, but no debug line carries it, nor a query value.
    void diagnosticsStayShort() {
        const QString picture = m_fix->writePicture(QStringLiteral("big.png"), 3000);
        Service service;
        g_serviceLines.clear();
        // The handler is shared by the whole process. The previous one is kept and put back
        // straight after the two requests, before a failed check can return and leave the capture
        // in place.
        const QtMessageHandler previous = qInstallMessageHandler(serviceCapture);
        (void)waitForTask(service.quicklyAddStoreItemWithImage(u"9"_s, u""_s, u"Idli"_s, u"0"_s,
                                                               picture, u"40"_s, u"1"_s));
        (void)waitForTask(service.editChoiceName(u"3"_s, u"Secret & Name"_s));
        qInstallMessageHandler(previous);

        QFile file(picture);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString payload = QString::fromLatin1(file.readAll().toBase64());
        // The requests are waited for in turn, so the first in the log is the quick add with the
        // picture and the second the rename.
        const Json sent = Json::parse(m_fix->backend.requests().at(0).body.toStdString());
        QCOMPARE(QString::fromStdString(sent["base64Image"].get<std::string>()), payload);
        // With no lines caught, the loop below would pass without having checked anything.
        QVERIFY(!g_serviceLines.isEmpty());
        for (const QString& line : std::as_const(g_serviceLines)) {
            QVERIFY2(line.size() < 600, qPrintable(line.left(200)));
            // The first 100 characters are enough to find the picture, and they also catch a line
            // that holds only the start of it. The failure message is cut as well, so that it does
            // not print the payload itself.
            QVERIFY2(!line.contains(payload.left(100)), qPrintable(line.left(200)));
            // Only the first word is looked for: it has no characters that encoding changes, so it
            // is found in a raw address and in an encoded one.
            QVERIFY2(!line.contains(u"Secret"), qPrintable(line));
        }
    }

    // Ids and prices in their text form.
    void recordTexts_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("zeroPrice");
        QTest::newRow("integer") << QByteArray("57") << u"57"_s << false;
        QTest::newRow("text id") << QByteArray("\"57\"") << u"57"_s << false;
        QTest::newRow("real") << QByteArray("12.5") << u"12.5"_s << false;
        // The point and the zero stay: a real number is not shortened to 120.
        QTest::newRow("whole real") << QByteArray("120.0") << u"120.0"_s << false;
        QTest::newRow("zero") << QByteArray("0") << u"0"_s << true;
        QTest::newRow("zero real") << QByteArray("0.0") << u"0.0"_s << true;
        QTest::newRow("zero text") << QByteArray("\"0\"") << u"0"_s << true;
        // The number 0.0 is a zero price and so is the text 0, but the text 0.0 is not. Turning
        // texts into numbers before the test would break this row.
        QTest::newRow("zero text with point") << QByteArray("\"0.0\"") << u"0.0"_s << false;
        QTest::newRow("null") << QByteArray("null") << u"null"_s << false;
        // The largest unsigned 64-bit value, 2^64 - 1. It does not fit a signed integer, and a
        // double would round it to 2^64, so the text is right only if the value is read as
        // unsigned.
        QTest::newRow("large unsigned")
            << QByteArray("18446744073709551615") << u"18446744073709551615"_s << false;
    }
    void recordTexts() {
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        QFETCH(bool, zeroPrice);
        // Rows hold raw JSON, so the quotes decide whether the value arrives as text or as a
        // number.
        const Json json = Json::parse(value.toStdString());
        QCOMPARE(kv::CatalogueRecords::text(json), text);
        QCOMPARE(kv::CatalogueRecords::isZeroPrice(json), zeroPrice);
    }
};

// Sets up an application without a screen, which is enough for requests and their event loop; a
// test that builds widgets would need QTEST_MAIN.
QTEST_GUILESS_MAIN(ServiceTest)
#include "service_test.moc"
