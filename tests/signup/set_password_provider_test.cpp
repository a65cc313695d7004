#include "signup/set_password_provider.h"
#include "signup_fixture.h"
#include "support/event_turns.h"

#include "catalogue/general_helper.h"
#include "foundation/api.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/my_http_overrides.h"
#include "foundation/settings.h"
#include "harness/task_wait.h"
#include "harness/test_folders.h"
#include "local_backend/local_backend.h"
#include "signup/dashboard_provider.h"
#include "signup/place_search.h"
#include "signup/signup_provider.h"
#include "support/log_capture.h"
#include "tax/bulk_edit_provider.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <memory>
#include <optional>

using kvtest::Answer;
using kvtest::waitForTask;
using Json = nlohmann::ordered_json;
using signuptest::signupPath;
using signuptest::statusPath;

namespace {

using kvtest::t;

const QString PasswordPath = t("/api/KavrelloWD/UpdateFreeRestaurantWebsiteRMS");
const QString DetailsPath = t("/api/KavrelloWD/GetShopDetailsWDRMS");
const QString BusinessPath = t("/api/DashboardMaster/SetStoreBusinessType");
const QString CategoriesPath = t("/api/MenuMaster/GetCategoryShopWise");

Answer firstEnvelope(const Json& data) {
    return Answer::json(kvtest::apiEnvelope(data));
}
Answer secondEnvelope(const Json& data) {
    return Answer::json(kvtest::newApiEnvelope(data));
}

QString prefText(const std::optional<QString>& value) {
    return value ? *value : t("<unset>");
}
QString prefFlag(const std::optional<bool>& value) {
    return value ? (*value ? t("true") : t("false")) : t("<unset>");
}

} // namespace

class SetPasswordProviderTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::TestFolders> m_folders;
    std::unique_ptr<kvtest::LocalBackend> m_backend;
    std::optional<kv::AppRegistry> m_registry;

    // The shop's answers when everything goes well: a new shop 1234 without a currency.
    void answerWell() {
        m_backend->setAnswer(PasswordPath, firstEnvelope("1234|5678"));
        m_backend->setAnswer(DetailsPath, firstEnvelope(R"({"shop_id":1234})"));
        m_backend->setAnswer(statusPath, secondEnvelope("0|0"));
        m_backend->setAnswer(BusinessPath, secondEnvelope("Business type saved"));
        m_backend->setAnswer(CategoriesPath, secondEnvelope(Json::array()));
    }
    // The requests of the step that it waits for, in the order they arrived.
    QStringList stepPaths() const {
        QStringList paths;
        for (const auto& request : m_backend->requests())
            if (request.path != CategoriesPath) paths << request.path;
        return paths;
    }
    QByteArray rawQueryOf(const QString& path) const {
        const auto requests = m_backend->requestsTo(path);
        return requests.isEmpty() ? QByteArray("<none>") : requests.first().rawQuery;
    }
    kv::Status runStep(kv::SetPasswordProvider& provider) {
        auto status = waitForTask(provider.updateRestaurantPassword(nullptr));
        // The business type and the category list are started without waiting.
        [&] { QTRY_COMPARE_WITH_TIMEOUT(kv::httpRequestsInFlight(), 0, 10000); }();
        return status;
    }
    static void typePassword(kv::SetPasswordProvider& provider, const QString& password) {
        provider.passwordTyped(password);
        provider.confirmPasswordTyped(password);
    }

private slots:
    void init() {
        m_folders = std::make_unique<kvtest::TestFolders>();
        kv::AppPref::resetForTests();
        QVERIFY(kv::AppPref::init().ok());
        kv::AppPref::setShopId(t("101"));
        kv::AppPref::setShopLastID(t("77"));
        m_backend = std::make_unique<kvtest::LocalBackend>();
        QVERIFY(m_backend->start());
        m_backend->useAsBackends();
        m_registry.emplace();
        m_registry->add<kv::GeneralHelper>(t("GeneralHelper"));
        m_registry->add<kv::DashboardProvider>(t("DashboardProvider"));
        m_registry->add<kv::BulkEditProvider>(t("BulkEditProvider"));
        // Made before the step, as at start-up: they serve shop 101 until it hands them 1234.
        kv::AppRegistry::get<kv::GeneralHelper>();
        kv::AppRegistry::get<kv::DashboardProvider>();
        kv::AppRegistry::get<kv::BulkEditProvider>();
    }
    void cleanup() {
        QTRY_COMPARE_WITH_TIMEOUT(kv::httpRequestsInFlight(), 0, 10000);
        m_registry.reset();
        m_backend.reset();
        kv::Settings::clearOverrides();
        kv::AppPref::resetForTests();
        m_folders.reset();
    }

    // A good answer, from the password to the business type, with the preferences the new owner
    // signs in with; nothing of the password is kept anywhere.
    void stepRunsInOrder() {
        answerWell();
        kv::SetPasswordProvider provider;
        const QString password = t("p&ss=1 2");
        typePassword(provider, password);
        kvtest::LogCapture log;
        const kv::Status status = runStep(provider);
        log.stop();
        QVERIFY2(status.ok(), qPrintable(status.errorMessage()));

        QCOMPARE(stepPaths(), (QStringList{PasswordPath, DetailsPath, statusPath, BusinessPath}));
        QCOMPARE(rawQueryOf(PasswordPath), QByteArray("last_id=77&password=p%26ss%3D1%202"));
        QCOMPARE(rawQueryOf(DetailsPath), QByteArray("shopId=1234"));
        QCOMPARE(rawQueryOf(statusPath), QByteArray("shop_id=1234"));
        QCOMPARE(rawQueryOf(BusinessPath), QByteArray("shop_id=1234&type_id=6"));
        QCOMPARE(rawQueryOf(CategoriesPath), QByteArray("ShopId=1234"));
        QCOMPARE(m_backend->requestsTo(BusinessPath).first().method, QByteArray("GET"));

        QCOMPARE(prefText(kv::AppPref::getShopId()), t("1234"));
        QCOMPARE(prefText(kv::AppPref::getShopCurrency()), t("Rs."));
        QCOMPARE(prefFlag(kv::AppPref::getIsSetupDone()), t("false"));
        // The button sets it, not the request.
        QCOMPARE(prefFlag(kv::AppPref::getIsSignUpDone()), t("<unset>"));
        QCOMPARE(prefFlag(kv::AppPref::store().getBool(t("isRestaurantPasswordSet"))), t("true"));
        QCOMPARE(prefFlag(kv::AppPref::store().getBool(t("isRestaurantLogin"))), t("true"));

        QCOMPARE(kv::AppRegistry::get<kv::DashboardProvider>().shopId(), t("1234"));
        QCOMPARE(kv::AppRegistry::get<kv::DashboardProvider>().setupStatus(),
                 (QStringList{t("0"), t("0")}));
        QCOMPARE(kv::AppRegistry::get<kv::GeneralHelper>().shopId(),
                 std::optional<QString>(t("1234")));
        QCOMPARE(kv::AppRegistry::get<kv::BulkEditProvider>().shopId(), t("1234"));

        for (const QString& line : log.lines()) {
            QVERIFY2(!line.contains(t("p&ss")) && !line.contains(t("p%26ss")), qPrintable(line));
            QVERIFY2(!line.contains(t("last_id")), qPrintable(line));
        }
        QDirIterator files(m_folders->root(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains("p&ss=1 2"), qPrintable(file.fileName()));
        }
    }

    // What the step sends and stores for each way an answer can go.
    void answers_data() {
        QTest::addColumn<Answer>("password");
        QTest::addColumn<Answer>("details");
        QTest::addColumn<Answer>("status");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("shopId");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QStringList>("setupStatus");
        QTest::addColumn<QStringList>("paths");

        const Json noCurrency = R"({"shop_id":1234})";
        const Answer details = firstEnvelope(noCurrency);
        const Answer status = secondEnvelope("1|1");
        const QStringList kept{t("1"), t("0")};
        const QStringList read{t("1"), t("1")};
        const QStringList all{PasswordPath, DetailsPath, statusPath, BusinessPath};
        const QStringList passwordOnly{PasswordPath};

        QTest::newRow("whole answer is the shop id")
            << firstEnvelope("4321") << details << status << true << t("4321") << t("Rs.") << read
            << all;
        QTest::newRow("a currency of its own")
            << firstEnvelope("1234|5678") << firstEnvelope(R"({"currency_symbol":"€"})") << status
            << true << t("1234") << t("€") << read << all;
        QTest::newRow("empty data") << firstEnvelope("") << details << status << false << t("101")
                                    << t("<unset>") << kept << passwordOnly;
        QTest::newRow("refused password") << Answer::withStatus(500) << details << status << false
                                          << t("101") << t("<unset>") << kept << passwordOnly;
        QTest::newRow("data that is no text") << firstEnvelope(1234) << details << status << false
                                              << t("101") << t("<unset>") << kept << passwordOnly;
        QTest::newRow("answer that is no envelope")
            << Answer::bytes("<html>", "text/html") << details << status << false << t("101")
            << t("<unset>") << kept << passwordOnly;
        QTest::newRow("refused shop details")
            << firstEnvelope("1234|5678") << Answer::withStatus(404) << status << true << t("1234")
            << t("Rs.") << read << all;
        QTest::newRow("shop details that are no record")
            << firstEnvelope("1234|5678") << firstEnvelope("not a record") << status << true
            << t("1234") << t("Rs.") << read << all;
        QTest::newRow("refused status keeps the last one")
            << firstEnvelope("1234|5678") << details << Answer::withStatus(500) << true << t("1234")
            << t("Rs.") << kept << all;
        QTest::newRow("status that is no text keeps the last one")
            << firstEnvelope("1234|5678") << details << secondEnvelope(Json::array({"x"})) << true
            << t("1234") << t("Rs.") << kept << all;
    }
    void answers() {
        QFETCH(Answer, password);
        QFETCH(Answer, details);
        QFETCH(Answer, status);
        QFETCH(bool, succeeds);
        QFETCH(QString, shopId);
        QFETCH(QString, currency);
        QFETCH(QStringList, setupStatus);
        QFETCH(QStringList, paths);
        answerWell();
        // The status read before the step: what a failed read keeps.
        m_backend->queueAnswer(statusPath, secondEnvelope("1|0"));
        QVERIFY(waitForTask(kv::AppRegistry::get<kv::DashboardProvider>().getDashboardSetupData()));
        m_backend->clearRequests();
        m_backend->setAnswer(PasswordPath, password);
        m_backend->setAnswer(DetailsPath, details);
        m_backend->setAnswer(statusPath, status);

        kv::SetPasswordProvider provider;
        typePassword(provider, t("secret"));
        QCOMPARE(runStep(provider).ok(), succeeds);
        QCOMPARE(stepPaths(), paths);
        QCOMPARE(prefText(kv::AppPref::getShopId()), shopId);
        QCOMPARE(prefText(kv::AppPref::getShopCurrency()), currency);
        QCOMPARE(kv::AppRegistry::get<kv::DashboardProvider>().setupStatus(), setupStatus);
        QCOMPARE(prefFlag(kv::AppPref::getIsSetupDone()), succeeds ? t("false") : t("<unset>"));
        QCOMPARE(prefFlag(kv::AppPref::store().getBool(t("isRestaurantLogin"))),
                 succeeds ? t("true") : t("<unset>"));
        QVERIFY(!provider.isUpdating());
    }

    // No answer at all is a refusal like any other, and the next press tries again.
    void unreachableThenAgain() {
        answerWell();
        kv::Settings::setOverride(QString::fromLatin1(kv::Settings::FirstBackendUrl),
                                  t("http://127.0.0.1:%1").arg(kvtest::LocalBackend::unusedPort()));
        kv::SetPasswordProvider provider;
        typePassword(provider, t("secret"));
        QVERIFY(!runStep(provider).ok());
        QCOMPARE(prefText(kv::AppPref::getShopId()), t("101"));
        m_backend->useAsBackends();
        QVERIFY(runStep(provider).ok());
        QCOMPARE(prefText(kv::AppPref::getShopId()), t("1234"));
    }

    // A press while the request runs sends nothing more.
    void secondPressMeanwhileIgnored() {
        answerWell();
        m_backend->setAnswer(PasswordPath, firstEnvelope("1234|5678").delayed(1500));
        kv::SetPasswordProvider provider;
        typePassword(provider, t("secret"));
        auto first = provider.updateRestaurantPassword(nullptr);
        QVERIFY(provider.isUpdating());
        QVERIFY(!waitForTask(provider.updateRestaurantPassword(nullptr)).ok());
        QVERIFY(waitForTask(std::move(first)).ok());
        QTRY_COMPARE_WITH_TIMEOUT(kv::httpRequestsInFlight(), 0, 10000);
        QCOMPARE(m_backend->requestsTo(PasswordPath).size(), 1);
        QVERIFY(!provider.isUpdating());
    }

    // A sign-up this run decides: while it runs the password request waits for its shop id, and
    // after it failed nothing goes (the stored id belongs to an earlier sign-up).
    void followsThisRunsSignup_data() {
        QTest::addColumn<QString>("signupData");
        QTest::addColumn<QByteArray>("sent"); // empty: no password request
        QTest::newRow("succeeds") << t("5150") << QByteArray("last_id=5150&password=secret");
        QTest::newRow("fails") << QString() << QByteArray();
    }
    void followsThisRunsSignup() {
        QFETCH(QString, signupData);
        QFETCH(QByteArray, sent);
        answerWell();
        m_registry->add<kv::signupProvider>(t("signupProvider"));
        auto& signup = kv::AppRegistry::get<kv::signupProvider>();
        m_backend->setAnswer(signupPath, firstEnvelope(signupData.toStdString()).delayed(1500));
        signup.fullNameController().setText(t("Joe"));
        signup.emailController().setText(t("joe@example.com"));
        signup.restaurantNameController().setText(t("Joe Cafe"));
        Json place;
        place["name"] = "Joe Cafe";
        place["formatted_address"] = "12 Ring Road, Ahmedabad";
        place["geometry"]["location"]["lat"] = 23.0;
        place["geometry"]["location"]["lng"] = 72.5714;
        signup.selectPlace(kv::PlaceSuggestion{place});
        auto signingUp = signup.signup(nullptr);
        QTRY_COMPARE(m_backend->requestsTo(signupPath).size(), 1);

        kv::SetPasswordProvider provider;
        typePassword(provider, t("secret"));
        auto step = provider.updateRestaurantPassword(nullptr);
        QTest::qWait(200);
        QCOMPARE(m_backend->requestsTo(PasswordPath).size(), 0);
        [[maybe_unused]] auto signedUp = waitForTask(std::move(signingUp));
        QCOMPARE(bool(waitForTask(std::move(step)).ok()), !sent.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(kv::httpRequestsInFlight(), 0, 10000);
        if (sent.isEmpty()) {
            QCOMPARE(m_backend->requestsTo(PasswordPath).size(), 0);
            QCOMPARE(prefText(kv::AppPref::getShopId()), t("101"));
        } else {
            QCOMPARE(rawQueryOf(PasswordPath), sent);
        }
    }

    // Without a sign-up this run the stored last id goes, and the text null without one.
    void lastIdNullWhenUnset() {
        answerWell();
        kv::AppPref::store().remove(t("shop_last_id"));
        kv::SetPasswordProvider provider;
        typePassword(provider, t("secret"));
        QVERIFY(runStep(provider).ok());
        QCOMPARE(rawQueryOf(PasswordPath), QByteArray("last_id=null&password=secret"));
    }

    // The business type's answer: the envelope's data, or the empty text.
    void businessType_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("result");
        QTest::newRow("saved") << secondEnvelope("saved") << t("\"saved\"");
        QTest::newRow("refused") << Answer::withStatus(500) << t("\"\"");
        QTest::newRow("no envelope") << Answer::bytes("oops", "text/plain") << t("\"\"");
    }
    void businessType() {
        QFETCH(Answer, answer);
        QFETCH(QString, result);
        m_backend->setAnswer(BusinessPath, answer);
        kv::Api api;
        kv::AppPref::setShopId(t("555"));
        const Json data = waitForTask(api.postBusinesstype());
        QCOMPARE(QString::fromStdString(data.dump()), result);
        QCOMPARE(rawQueryOf(BusinessPath), QByteArray("shop_id=555&type_id=6"));
    }

    // Typing: a short password is an error without words, six or more clear it, emptying the
    // field keeps the state; the confirmation's mismatch follows only its own edits.
    void typing() {
        kv::SetPasswordProvider provider;
        provider.passwordTyped(t("12345"));
        QCOMPARE(provider.errorMessage(), std::optional<QString>(QString()));
        provider.passwordTyped(t("123456"));
        QCOMPARE(provider.errorMessage(), std::nullopt);
        provider.passwordTyped(t("12345"));
        QCOMPARE(provider.errorMessage(), std::optional<QString>(QString()));
        provider.passwordTyped(QString());
        QCOMPARE(provider.errorMessage(), std::optional<QString>(QString()));
        QCOMPARE(provider.password(), QString());

        provider.passwordTyped(t("abcdef"));
        provider.confirmPasswordTyped(t("abc"));
        QVERIFY(provider.confirmPasswordErrorVisible());
        provider.confirmPasswordTyped(t("abcdef"));
        QVERIFY(!provider.confirmPasswordErrorVisible());
        QVERIFY(provider.canSubmit());
        provider.passwordTyped(t("abcdefg"));
        QVERIFY(!provider.confirmPasswordErrorVisible());
        QVERIFY(!provider.canSubmit());
        provider.confirmPasswordTyped(QString());
        QVERIFY(!provider.confirmPasswordErrorVisible());

        provider.passwordTyped(QString());
        QVERIFY(!provider.canSubmit()); // two empty texts are no password
    }
};

QTEST_GUILESS_MAIN(SetPasswordProviderTest)
#include "set_password_provider_test.moc"
