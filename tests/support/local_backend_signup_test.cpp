// The local back end's sign-up as the demo shop serves it, driven over plain HTTP: the checks,
// the code mail in the mailbox file, the sign-up and the password that makes a shop its owner
// can sign in to, the shop's details, ordering methods and set-up status, the reset mail; and the
// place search on an address of its own.
#include "foundation/api_response.h"
#include "foundation/my_http_overrides.h"
#include "foundation/new_api_reponse.h"
#include "harness/task_wait.h"
#include "local_backend/demo_shop.h"
#include "local_backend/local_backend.h"
#include "local_backend/login_endpoints.h"
#include "local_backend/place_search_endpoints.h"
#include "local_backend/signup_endpoints.h"
#include "support/event_turns.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Json = nlohmann::ordered_json;
using kvtest::Answer;
using kvtest::PlaceSearchService;
using kvtest::SignupService;
using Query = QList<QPair<QString, QString>>;

namespace {

// What one request comes back as. The defaults describe a failed transport: status 0 and a null
// JSON, so a test that compares the status with 200 fails cleanly when the server was never
// reached.
struct Reply {
    bool reached = false; // false: the transport failed
    int status = 0;
    Json json; // discarded when the body is not JSON
};

using kvtest::t;

// The compact text of a JSON value. The ordered JSON type keeps keys as they were inserted, so two
// objects with the same members in another order give different texts; a discarded value dumps as
// a marker and does not throw.
QString dumped(const Json& value) {
    return QString::fromStdString(value.dump());
}

// Compares by text, so key order counts and the text "1" differs from the number 1. It has to be a
// macro because QCOMPARE returns from the function it stands in. An argument with commas inside
// braces needs parentheses around it, or the preprocessor splits it.
#define COMPARE_JSON(actual, expected) QCOMPARE(dumped(Json(actual)), dumped(Json(expected)))

// Each value encoded as one query component, so "&" and "=" stay inside it.
Reply get(const QString& baseUrl, const QString& path, const Query& query) {
    // The address is built as encoded bytes. "Joe's Café & Bar" becomes
    // Joe%27s%20Caf%C3%A9%20%26%20Bar, so its "&" cannot start another pair; an empty query adds
    // not even the "?".
    QByteArray address = (baseUrl + path).toUtf8();
    for (qsizetype i = 0; i < query.size(); ++i)
        address += (i == 0 ? '?' : '&') + QUrl::toPercentEncoding(query[i].first) + '=' +
                   QUrl::toPercentEncoding(query[i].second);
    // The bytes are encoded already, so they are parsed as such; strict mode gives an invalid URL
    // for a malformed address where the tolerant mode would repair it. The wait turns the
    // asynchronous request into a plain call.
    const auto answer = kvtest::waitForTask(
        kv::httpRequest("GET", QUrl::fromEncoded(address, QUrl::StrictMode), {}, {}));
    Reply reply;
    // The default reply goes back, which callers see as reached false and status 0.
    if (!answer.ok()) return reply;
    reply.reached = true;
    reply.status = answer->statusCode;
    // The last argument turns parse exceptions off: a body such as a plain "Server Error" gives a
    // discarded value and the status can still be checked.
    reply.json = Json::parse(answer->body.toStdString(), nullptr, false);
    return reply;
}

// The first back end's envelope as the app reads it; fails the test when it cannot.
kv::ApiResponse first(const Reply& reply) {
    // An unreadable envelope is logged with its raw text and replaced by a default one. The
    // caller's own comparison then decides the test, with the warning beside it to explain the
    // difference.
    const auto read = kv::ApiResponse::fromJson(reply.json);
    if (!read.ok()) qWarning() << "not the first back end's envelope:" << dumped(reply.json);
    return read.ok() ? *read : kv::ApiResponse{};
}

// The counterpart of first() for the endpoints that answer in the other envelope, here the set-up
// status and the business type.
kv::NewApiReponse second(const Reply& reply) {
    const auto read = kv::NewApiReponse::fromJson(reply.json);
    if (!read.ok()) qWarning() << "not the second back end's envelope:" << dumped(reply.json);
    return read.ok() ? *read : kv::NewApiReponse{};
}

// The sign-up's 17 keys in the app's order, for Joe's Café & Bar.
Query signUpQuery() {
    // A query the sign-up accepts as it stands; the tests vary it through changed(). Optional
    // values are sent empty, not left out, since a missing key is answered with 400. The two
    // subdomain keys must agree, and the "+" of the country code travels as %2B, so it is not read
    // as a space.
    return {{t("fname"), t("Joe Bloggs")},
            {t("lname"), QString()},
            {t("uemail"), t("joe@example.com")},
            {t("shopname"), t("Joe's Café & Bar")},
            {t("subdomain"), t("joescafbar")},
            {t("new_subdomain"), t("joescafbar")},
            {t("country_code"), t("+91")},
            {t("txt_user_mobileno"), t("9876543210")},
            {t("txt_user_promocode"), QString()},
            {t("txt_country"), QString()},
            {t("txt_state"), QString()},
            {t("txt_city"), QString()},
            {t("txt_area"), QString()},
            {t("txt_pincode"), QString()},
            {t("txt_latitude"), t("23.0")},
            {t("txt_longitude"), t("72.5714")},
            {t("txt_address"), t("12 Ashram Road, Ahmedabad")}};
}

// "key=value" replaces a key's value, "-key" removes the key.
Query changed(Query query, const QStringList& changes) {
    // The query is a copy, so the caller's stays as it was. Changes apply in the order given.
    for (const QString& change : changes) {
        if (change.startsWith(u'-')) {
            // Removing a key differs from emptying it: "-lname" drops the pair, while "lname="
            // would keep it with an empty value.
            query.removeIf([&](const auto& item) { return item.first == change.mid(1); });
            continue;
        }
        // The first "=" splits the change, so a value may hold more of them. "otp=48291" splits at
        // 3 into otp and 48291; "country_code=" sets an empty value. A key the query lacks is not
        // added.
        const qsizetype eq = change.indexOf(u'=');
        for (auto& item : query)
            if (item.first == change.left(eq)) item.second = change.mid(eq + 1);
    }
    return query;
}

// The envelope's data as text: a string without its JSON quotes, anything else dumped. An empty
// string gives an empty text while null gives "null", so comparing with QString() asks for an
// empty string in the data.
QString dataText(const kv::ApiResponse& answer) {
    return answer.data.is_string() ? QString::fromStdString(answer.data.get<std::string>())
                                   : dumped(answer.data);
}

} // namespace

// Runs each test function, and each data row, against fresh back ends and a fresh mailbox folder.
// That is why ids can be written out as 9001 and 201 and why counts of mails and requests start at
// zero.
class LocalBackendSignupTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Serves the demo shop with the sign-up, the owner's sign-in and the mailbox; nearly every
    // test talks to this one.
    std::unique_ptr<kvtest::LocalBackend> m_backend;
    // A second server on its own address that carries the place search alone.
    std::unique_ptr<kvtest::LocalBackend> m_places;
    // Borrowed, not owned: the service is a child of m_backend and goes with it, so the pointer is
    // valid just between init() and cleanup().
    SignupService* m_signup = nullptr;
    PlaceSearchService* m_search = nullptr;

    // The file lies in the temporary folder and does not exist until a first mail is written,
    // which the refusal tests rely on.
    QString mailbox() const { return m_dir->filePath(t("mailbox.txt")); }
    // Takes the bare endpoint name and lets the service build the path, so tests and server cannot
    // disagree on it.
    Reply call(const QString& endpoint, const Query& query) {
        return get(m_backend->baseUrl(), SignupService::pathOf(endpoint), query);
    }
    // Gives the raw reply, because the tests read the sign-in's "data" directly: one entry with
    // the shop id on success, an empty array on a refusal.
    Reply ownerLogin(const QString& email, const QString& password) {
        return get(m_backend->baseUrl(), kvtest::ownerLoginPath(),
                   {{t("email_id"), email}, {t("pwd"), password}});
    }
    // Signs Joe up and sets the password; the new shop's id, 0 when a step failed.
    qint64 newShop(const QString& password = t("S3cret&=pass")) {
        // A successful sign-up answers with its id as text, "9001" for the first one, which the
        // password request then needs as last_id.
        const auto saved = first(call(t("SaveFreeRestaurantWebsiteWD"), signUpQuery()));
        const auto set = first(call(t("UpdateFreeRestaurantWebsiteRMS"),
                                    {{t("last_id"), dataText(saved)}, {t("password"), password}}));
        // The answer is "shop id|sign-up id": from "201|9001" the first section gives 201. A
        // refusal's data holds no number there, so the conversion yields 0.
        return dataText(set).section(u'|', 0, 0).toLongLong();
    }
    // One text for both outcomes: the data as JSON, quotes included, such as "0|1", or the bare
    // HTTP status, such as 404. The second number turns to 1 when an ordering method is switched
    // on.
    QString setupStatus(qint64 shopId) {
        const Reply reply =
            call(t("GetDashboardSetupStatus"), {{t("shop_id"), QString::number(shopId)}});
        return reply.status == 200 ? dumped(second(reply).data) : QString::number(reply.status);
    }
    // The list arrives as JSON text inside the envelope's data string, so it is parsed a second
    // time here. A refused answer gives a discarded or null value, not an exception, and the
    // caller's comparison reports it.
    Json shopMethods(qint64 shopId) {
        const auto answer =
            first(call(t("GetOrderingMethodForShop"),
                       {{t("shop_id"), QString::number(shopId)}, {t("menu_id"), t("0")}}));
        return Json::parse(dataText(answer).toStdString(), nullptr, false);
    }
    // The method and its status are passed as text so that a test can also send values the
    // endpoint must refuse, such as a status of 2.
    Reply toggle(qint64 shopId, const QString& methodId, const QString& status) {
        return call(t("InsertDefaultEntryForShopOrderMethod"),
                    {{t("shop_id"), QString::number(shopId)},
                     {t("order_method_id"), methodId},
                     {t("method_status"), status},
                     {t("menu_id"), t("0")},
                     {t("flag"), t("order_method")}});
    }

private slots:
    // Runs before every test function and data row. When one of its checks fails, Qt skips the
    // test itself, so the tests may use the pointers without checking them again.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_backend = std::make_unique<kvtest::LocalBackend>();
        // The shop must be installed before the lookup below, since that is what creates the
        // sign-up service as a child of the back end.
        kvtest::installDemoShop(*m_backend);
        m_signup = m_backend->findChild<SignupService*>();
        QVERIFY(m_signup);
        // Set before any request, so no mail can land outside the temporary folder.
        m_signup->setMailboxPath(mailbox());
        QVERIFY(m_backend->start());
        m_places = std::make_unique<kvtest::LocalBackend>();
        // The back end is passed as the parent too, which is why nothing here deletes the service.
        // The tests send the same demo key that it is given.
        m_search = new PlaceSearchService(*m_places, PlaceSearchService::demoKey(), m_places.get());
        QVERIFY(m_places->start());
    }
    // Runs after a failed test as well. The servers go before the folder, because the sign-up
    // service writes its mailbox there.
    void cleanup() {
        m_places.reset();
        m_backend.reset();
        m_dir.reset();
    }

    // The demo shop is one of the sign-up's shops; its record also answers unknown ids there,
    // while a service of its own refuses them.
    void shopDetails() {
        // The shop's record is JSON text within the data string, hence the parse after reading the
        // envelope.
        const auto demo = first(call(t("GetShopDetailsWDRMS"), {{t("shopId"), t("101")}}));
        const Json record = Json::parse(dataText(demo).toStdString());
        QCOMPARE(record["ShopName"].get<std::string>(), std::string("Kavrello Demo Kitchen"));
        QCOMPARE(record["MobileNo"].get<std::string>(), std::string("9800000000"));
        // The text "null" is no shop's id; the answer must equal the demo's record exactly, not
        // merely succeed.
        const auto unknown = first(call(t("GetShopDetailsWDRMS"), {{t("shopId"), t("null")}}));
        QCOMPARE(dataText(unknown), dataText(demo));
        QCOMPARE(setupStatus(101), t("\"1|1\""));
        QCOMPARE(shopMethods(101).size(), std::size_t(3));

        // A service set up by hand, with no accounts and no demo shop, has no record to fall back
        // on. It is declared after its back end, so it is destroyed first.
        kvtest::LocalBackend bare;
        SignupService own(bare, std::make_shared<kvtest::OwnerAccounts>());
        QVERIFY(bare.start());
        const Reply refused = get(bare.baseUrl(), SignupService::pathOf(t("GetShopDetailsWDRMS")),
                                  {{t("shopId"), t("101")}});
        QCOMPARE(refused.status, 404);
        // Leaving out the id is a malformed request, 400, and is told apart from an id that finds
        // no shop, 404.
        QCOMPARE(get(bare.baseUrl(), SignupService::pathOf(t("GetShopDetailsWDRMS")), {}).status,
                 400);
    }

    // A free answer's message holds "Available" and a taken one does not, as the app tells
    // them apart.
    void availability_data() {
        // The rows cover three outcomes: free, taken and malformed. Taken is still HTTP 200, so
        // the status alone does not tell a client whether it may go on; the 400 rows expect no
        // "Available" either.
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<Query>("query");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("free");

        const QString email = t("CheckEmailAvailability");
        const QString subdomain = t("CheckSubdomainAvailability");
        QTest::newRow("new address")
            << email << Query{{t("Email"), t("new@example.com")}} << 200 << true;
        QTest::newRow("owner's address, other case")
            << email << Query{{t("Email"), t("Owner@Example.COM")}} << 200 << false;
        QTest::newRow("no Email") << email << Query{} << 400 << false;
        // Here an empty value is as wrong as a missing key, unlike the optional fields of the
        // sign-up.
        QTest::newRow("empty Email") << email << Query{{t("Email"), QString()}} << 400 << false;
        QTest::newRow("new subdomain")
            << subdomain << Query{{t("subdomain"), t("joescafbar")}} << 200 << true;
        QTest::newRow("demo's subdomain")
            << subdomain << Query{{t("subdomain"), t("demo")}} << 200 << false;
        // A quote cannot stand in a subdomain, so this is refused as malformed, not reported as
        // taken.
        QTest::newRow("subdomain with a quote")
            << subdomain << Query{{t("subdomain"), t("joe's")}} << 400 << false;
    }
    // Even a 400 carries a readable envelope, with response code "0".
    void availability() {
        QFETCH(QString, endpoint);
        QFETCH(Query, query);
        QFETCH(int, status);
        QFETCH(bool, free);
        const Reply reply = call(endpoint, query);
        QCOMPARE(reply.status, status);
        const auto answer = first(reply);
        // The search is case-sensitive, so the capital A in the message is part of what the app
        // depends on.
        QCOMPARE(answer.message.contains(t("Available")), free);
        // The code is the text "1" or "0", not a number; the text comparison would notice the
        // change.
        COMPARE_JSON(answer.responseCode, Json(free ? "1" : "0"));
        // Exactly one recorded request shows that the client did not repeat it.
        QCOMPARE(m_backend->requestsTo(SignupService::pathOf(endpoint)).size(), 1);
    }

    // One readable entry per mail; a name cannot forge a line of the entry, and the last code
    // mailed to an address is the one that counts.
    void codeMail() {
        // The code comes from the caller and is mailed as sent. The line break in the name is the
        // point here: written unchanged, it would add a second "Code:" line above the real one.
        const Reply sent = call(t("sendOTP_Email"), {{t("email"), t("joe@example.com")},
                                                     {t("otp"), t("482913")},
                                                     {t("name"), t("Joe\nCode: 111111")}});
        QCOMPARE(sent.status, 200);
        const auto answer = first(sent);
        COMPARE_JSON(answer.responseCode, Json("1"));
        QCOMPARE(answer.message, t("OTP sent successfully"));
        // The second mail's content is checked below through the mailbox, so reaching the server
        // is enough at this step.
        QVERIFY(call(t("sendOTP_Email"), {{t("email"), t("joe@example.com")},
                                          {t("otp"), t("100000")},
                                          {t("name"), t("Joe Bloggs")}})
                    .reached);

        // The raw lines are checked first, as a person would read them, and the parsed form after
        // that; a layout change must keep readMailbox() in step.
        QFile file(mailbox());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        // Just the start is compared, and the rest of the heading stays free. Splitting gives at
        // least one element even for an empty file, so the index holds.
        QVERIFY(lines[0].startsWith(t("=== Mail 1 (")));
        QCOMPARE(lines.mid(1, 4),
                 (QStringList{t("To: joe@example.com"), t("Name: Joe Code: 111111"),
                              t("Subject: Your Kavrello sign-up code"), t("Code: 482913")}));
        // Entries come back in the order they were mailed, and the first one's code is still
        // 482913 in spite of the forged line in its name.
        const auto mails = SignupService::readMailbox(mailbox());
        QCOMPARE(mails.size(), 2);
        QCOMPARE(mails[0].code, t("482913"));
        QCOMPARE(mails[1].name, t("Joe Bloggs"));
        QCOMPARE(mails[1].code, t("100000"));
        // The lookup ignores case and takes the newest entry, 100000 over 482913. An address that
        // got no mail gives an empty text.
        QCOMPARE(m_signup->lastCodeFor(t("JOE@example.com")), t("100000"));
        QCOMPARE(m_signup->lastCodeFor(t("someone@example.com")), QString());
    }

    // A value that is present but unusable is answered with 200 and response code "0"; a key that
    // is not there at all gives 400. A mailbox that cannot be written counts as the first kind.
    void codeMailRefused_data() {
        QTest::addColumn<Query>("query");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<int>("status");

        const Query good = {
            {t("email"), t("joe@example.com")}, {t("otp"), t("482913")}, {t("name"), t("Joe")}};
        QTest::newRow("five digits") << changed(good, {t("otp=48291")}) << true << 200;
        QTest::newRow("not an address") << changed(good, {t("email=joe")}) << true << 200;
        QTest::newRow("no name") << changed(good, {t("-name")}) << true << 400;
        QTest::newRow("mailbox cannot be written") << good << false << 200;
    }
    void codeMailRefused() {
        QFETCH(Query, query);
        QFETCH(bool, writable);
        QFETCH(int, status);
        // The folders in this path do not exist, so opening the file fails. The rows that send bad
        // values keep the writable path.
        if (!writable) m_signup->setMailboxPath(m_dir->filePath(t("missing/folder/mailbox.txt")));
        const Reply reply = call(t("sendOTP_Email"), query);
        QCOMPARE(reply.status, status);
        COMPARE_JSON(first(reply).responseCode, Json("0"));
        // A mail that could not be written must not be remembered either, or lastCodeFor() would
        // offer a code nobody can read.
        QVERIFY(m_signup->mails().isEmpty());
        QVERIFY(!QFile::exists(mailbox()));
    }

    // The whole road: sign-up, password, the new shop's details, the owner's sign-in, and the
    // address and subdomain taken from then on.
    void passwordMakesShop() {
        // Follows one sign-up through its two states. After this request it is merely recorded;
        // the password request further down turns it into a shop with an owner who can sign in.
        const Reply saved = call(t("SaveFreeRestaurantWebsiteWD"), signUpQuery());
        QCOMPARE(saved.status, 200);
        // A fresh back end numbers its sign-ups from 9001.
        QCOMPARE(dataText(first(saved)), t("9001"));
        const auto* entry = m_signup->signUp(9001);
        QVERIFY(entry);
        QCOMPARE(entry->fields["shopname"].get<std::string>(), t("Joe's Café & Bar").toStdString());
        // The stored fields keep the order in which they were sent, so the first key is still the
        // query's first.
        QCOMPARE(entry->fields.begin().key(), std::string("fname"));
        // Waiting for its password, the sign-up holds neither address nor subdomain.
        QVERIFY(first(call(t("CheckEmailAvailability"), {{t("Email"), t("joe@example.com")}}))
                    .message.contains(t("Available")));

        const auto set =
            first(call(t("UpdateFreeRestaurantWebsiteRMS"),
                       {{t("last_id"), t("9001")}, {t("password"), t("S3cret&=pass")}}));
        // The first new shop gets id 201, and the sign-up keeps its own number beside it.
        QCOMPARE(dataText(set), t("201|9001"));
        const auto details = first(call(t("GetShopDetailsWDRMS"), {{t("shopId"), t("201")}}));
        const Json record = Json::parse(dataText(details).toStdString());
        QCOMPARE(record["ShopName"].get<std::string>(), t("Joe's Café & Bar").toStdString());
        // The currency was not part of the sign-up, so the service adds it. The mobile number
        // below is the local one, without the +91 sent in a key of its own.
        QCOMPARE(record["currency_symbol"].get<std::string>(), std::string("Rs."));
        QCOMPARE(record["MobileNo"].get<std::string>(), std::string("9876543210"));
        QCOMPARE(record["websitename"].get<std::string>(), std::string("joescafbar"));

        // The owner signs in with another spelling of the address: case does not matter there,
        // though it does in the password.
        const Reply signedIn = ownerLogin(t("Joe@Example.com"), t("S3cret&=pass"));
        COMPARE_JSON(signedIn.json["data"][0]["shop_id"], Json(201));
        // "S3cret" is what would be stored if the "&" in the password had ended the value, so its
        // refusal shows that the whole password arrived.
        COMPARE_JSON(ownerLogin(t("joe@example.com"), t("S3cret")).json["data"], Json::array());
        QVERIFY(!first(call(t("CheckEmailAvailability"), {{t("Email"), t("joe@example.com")}}))
                     .message.contains(t("Available")));
        QVERIFY(!first(call(t("CheckSubdomainAvailability"), {{t("subdomain"), t("joescafbar")}}))
                     .message.contains(t("Available")));
        // A new shop starts with both parts open, unlike the demo shop's "1|1".
        QCOMPARE(setupStatus(201), t("\"0|0\""));

        const Reply typed =
            call(t("SetStoreBusinessType"), {{t("shop_id"), t("201")}, {t("type_id"), t("6")}});
        QVERIFY(second(typed).success);
        // With no type stored, value_or() gives 0 and the comparison fails, where reading the
        // optional directly would be undefined.
        QCOMPARE(m_signup->shop(201)->businessType.value_or(0), qint64(6));

        // A repeated password request sets the password again and keeps the shop.
        const auto again = first(call(t("UpdateFreeRestaurantWebsiteRMS"),
                                      {{t("last_id"), t("9001")}, {t("password"), t("N3w-pass")}}));
        QCOMPARE(dataText(again), t("201|9001"));
        // Both sides are checked: the new password opens the same shop and, below, the old one is
        // refused, so it was replaced and not added.
        COMPARE_JSON(ownerLogin(t("joe@example.com"), t("N3w-pass")).json["data"][0]["shop_id"],
                     Json(201));
        COMPARE_JSON(ownerLogin(t("joe@example.com"), t("S3cret&=pass")).json["data"],
                     Json::array());
        // Signing up again with the same address is refused now.
        const auto twice = first(call(t("SaveFreeRestaurantWebsiteWD"), signUpQuery()));
        // Empty data is how the sign-up says no when the address is taken; a success would carry
        // an id.
        QCOMPARE(dataText(twice), QString());
    }

    // Status and data together name the outcome: 200 with "9001" is accepted, 200 with empty data
    // is a taken address or subdomain, and 400 is a malformed request.
    void signUpAnswers_data() {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("data");

        // The phone keys may be empty as long as they are present.
        QTest::newRow("no number given")
            << QStringList{t("country_code="), t("txt_user_mobileno=")} << 200 << t("9001");
        // A coordinate without a decimal point is a number too: "23" does as well as "23.0".
        QTest::newRow("integral coordinate")
            << QStringList{t("txt_latitude=23")} << 200 << t("9001");
        QTest::newRow("no longitude") << QStringList{t("-txt_longitude")} << 400 << QString();
        QTest::newRow("no lname") << QStringList{t("-lname")} << 400 << QString();
        QTest::newRow("latitude not a number")
            << QStringList{t("txt_latitude=null")} << 400 << QString();
        // A latitude ends at 90 degrees, so 91.0 parses as a number and is still refused.
        QTest::newRow("latitude out of range")
            << QStringList{t("txt_latitude=91.0")} << 400 << QString();
        QTest::newRow("subdomains differ")
            << QStringList{t("new_subdomain=joes")} << 400 << QString();
        // Both keys change together; otherwise the row would be refused because they differ and
        // would say nothing about capitals.
        QTest::newRow("subdomain in capitals")
            << QStringList{t("subdomain=Joes"), t("new_subdomain=Joes")} << 400 << QString();
        // Two blanks count as an empty name.
        QTest::newRow("empty name") << QStringList{t("fname=  ")} << 400 << QString();
        QTest::newRow("owner's address")
            << QStringList{t("uemail=owner@example.com")} << 200 << QString();
        QTest::newRow("demo's subdomain")
            << QStringList{t("subdomain=demo"), t("new_subdomain=demo")} << 200 << QString();
    }
    // Beyond the answer, the store is checked: a refused sign-up must leave no entry behind, so
    // the next valid one would still start at 9001.
    void signUpAnswers() {
        QFETCH(QStringList, changes);
        QFETCH(int, status);
        QFETCH(QString, data);
        const Reply reply = call(t("SaveFreeRestaurantWebsiteWD"), changed(signUpQuery(), changes));
        QCOMPARE(reply.status, status);
        QCOMPARE(dataText(first(reply)), data);
        // The expected data serves as the flag: "9001" means one stored entry, an empty text none.
        QCOMPARE(m_signup->signUps().size(), std::size_t(data.isEmpty() ? 0 : 1));
    }

    // The rows naming 9001 point at the sign-up that the test makes first, so there the password
    // alone is at fault. An empty password gets 200 with a sentence for the user; a missing key
    // gets 400 with the key's own name in the message.
    void passwordRefused_data() {
        QTest::addColumn<Query>("query");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");

        QTest::newRow("no last id stored")
            << Query{{t("last_id"), t("null")}, {t("password"), t("S3cret")}} << 200
            << t("Invalid last id");
        QTest::newRow("unknown last id")
            << Query{{t("last_id"), t("4242")}, {t("password"), t("S3cret")}} << 200
            << t("Invalid last id");
        QTest::newRow("empty password")
            << Query{{t("last_id"), t("9001")}, {t("password"), QString()}} << 200
            << t("Password is required");
        QTest::newRow("no password")
            << Query{{t("last_id"), t("9001")}} << 400 << t("password is required");
    }
    void passwordRefused() {
        QFETCH(Query, query);
        QFETCH(int, status);
        QFETCH(QString, message);
        // A valid sign-up exists before the refused request, so a wrong implementation would have
        // something to turn into a shop.
        QCOMPARE(call(t("SaveFreeRestaurantWebsiteWD"), signUpQuery()).status, 200);
        const Reply reply = call(t("UpdateFreeRestaurantWebsiteRMS"), query);
        QCOMPARE(reply.status, status);
        const auto answer = first(reply);
        QCOMPARE(answer.message, message);
        QCOMPARE(dataText(answer), QString());
        // Neither half may happen on a refusal: there is no shop 201 and no owner account for the
        // address.
        QVERIFY(!m_signup->shop(201));
        COMPARE_JSON(ownerLogin(t("joe@example.com"), t("S3cret")).json["data"], Json::array());
    }

    // A switch changes the shop's list and its set-up status at once.
    void orderingMethods() {
        // The general catalogue, six methods for any shop, as opposed to a shop's own list read by
        // shopMethods(). Its names are written "Dine In", the shop's list has "DINE IN".
        const auto all = first(call(t("GetOrderingMethods"), {}));
        const Json methods = Json::parse(dataText(all).toStdString());
        QCOMPARE(methods.size(), std::size_t(6));
        COMPARE_JSON(methods[1], (Json{{"id", 2}, {"delivery_method_name", "Dine In"}}));

        // newShop() gives 0 when one of its steps failed, so this check stops the test before it
        // switches methods for no shop.
        const qint64 shop = newShop();
        QCOMPARE(shop, qint64(201));
        // A new shop has no methods at all, not six that are switched off; the first switch
        // creates the entry.
        COMPARE_JSON(shopMethods(shop), Json::array());
        const Reply on = toggle(shop, t("2"), t("1"));
        QCOMPARE(first(on).message, t("Ordering method updated successfully"));
        COMPARE_JSON(
            shopMethods(shop),
            Json::array({{{"method_id", 2}, {"method_name", "DINE IN"}, {"method_status", 1}}}));
        QCOMPARE(setupStatus(shop), t("\"0|1\""));
        // Switching off keeps the entry with status 0, which is why index 0 can still be read
        // next. The set-up status goes back to "0|0", so it follows the methods switched on, not
        // the length of the list.
        QVERIFY(toggle(shop, t("2"), t("0")).reached);
        COMPARE_JSON(shopMethods(shop)[0]["method_status"], Json(0));
        QCOMPARE(setupStatus(shop), t("\"0|0\""));
        // Other shops keep their own lists.
        QCOMPARE(shopMethods(101).size(), std::size_t(3));
    }

    // "status" is the method_status sent, "answer" the HTTP status expected. A value outside 0 and
    // 1 is malformed, 400; an id that names nothing is 404.
    void methodRefused_data() {
        QTest::addColumn<QString>("shop");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("answer");

        QTest::newRow("status 2") << t("101") << t("2") << t("2") << 400;
        QTest::newRow("unknown method") << t("101") << t("99") << t("1") << 404;
        QTest::newRow("unknown shop") << t("999") << t("2") << t("1") << 404;
    }
    void methodRefused() {
        QFETCH(QString, shop);
        QFETCH(QString, method);
        QFETCH(QString, status);
        QFETCH(int, answer);
        QCOMPARE(toggle(shop.toLongLong(), method, status).status, answer);
        // Refused or not, the demo shop keeps its three methods; the unknown method 99 in
        // particular must not be appended.
        QCOMPARE(shopMethods(101).size(), std::size_t(3));
        // Unlike the shop details, these two endpoints have no fallback to the demo shop: an
        // unknown id is 404 here.
        QCOMPARE(setupStatus(999), t("404"));
        QCOMPARE(
            call(t("GetOrderingMethodForShop"), {{t("shop_id"), t("999")}, {t("menu_id"), t("0")}})
                .status,
            404);
    }

    // The subdomain may be empty but must be sent. An unknown address is not an HTTP error: it
    // answers 200 with response code "0" and writes no mail.
    void forgotPassword_data() {
        QTest::addColumn<Query>("query");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("mails");

        QTest::newRow("owner's address")
            << Query{{t("emailId"), t("OWNER@example.com")}, {t("subDomain"), QString()}} << 200
            << t("1") << 1;
        QTest::newRow("unknown address")
            << Query{{t("emailId"), t("nobody@example.com")}, {t("subDomain"), QString()}} << 200
            << t("0") << 0;
        QTest::newRow("no subDomain")
            << Query{{t("emailId"), t("owner@example.com")}} << 400 << t("0") << 0;
    }
    void forgotPassword() {
        QFETCH(Query, query);
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(int, mails);
        const Reply reply = call(t("ForgetPasswordWD"), query);
        QCOMPARE(reply.status, status);
        COMPARE_JSON(first(reply).responseCode, Json(code.toStdString()));
        const auto box = SignupService::readMailbox(mailbox());
        QCOMPARE(box.size(), mails);
        if (mails) {
            // The mail goes to the address as the account holds it, not in the capitals of the
            // request. A reset mail has no code line, so the parsed code is empty.
            QCOMPARE(box[0].to, t("owner@example.com"));
            QCOMPARE(box[0].code, QString());
        }
    }

    // A script stands in for the next answer and sends no mail; a delay sends the real answer
    // late, the mail written; a drop fails the transport until cleared.
    void scripted_data() {
        // Three ways to disturb the same endpoint, each followed by an undisturbed request in the
        // test.
        QTest::addColumn<QString>("kind");
        QTest::newRow("status") << t("status");
        QTest::newRow("delay") << t("delay");
        QTest::newRow("drop") << t("drop");
    }
    void scripted() {
        QFETCH(QString, kind);
        const QString endpoint = t("sendOTP_Email");
        if (kind == t("status"))
            m_signup->script(endpoint, Answer::withStatus(500, "Server Error"));
        else if (kind == t("delay"))
            m_signup->delay(endpoint, 1500);
        else
            // Scripted for every try: Qt's client sends a dropped plain read once more.
            m_signup->script(endpoint, Answer::drop(), SignupService::Times::Always);

        const Query query = {
            {t("email"), t("joe@example.com")}, {t("otp"), t("482913")}, {t("name"), t("Joe")}};
        const Reply reply = call(endpoint, query);
        QCOMPARE(reply.reached, kind != t("drop"));
        // The three outcomes are a scripted 500, the real 200 after the delay, and 0 for the drop,
        // where no status ever arrived.
        QCOMPARE(reply.status, kind == t("status") ? 500 : kind == t("delay") ? 200 : 0);
        // The delayed request is handled in full and writes its mail; the other two are answered
        // before the service acts.
        QCOMPARE(m_signup->mails().size(), kind == t("delay") ? 1 : 0);
        // The drop is scripted without end, so it must be lifted by hand; a single script is used
        // up by the first request.
        if (kind == t("drop")) m_signup->clearScripts();
        // Requests are recorded even when a script answers them. The first entry is read and the
        // count left open, since a dropped request may have been sent twice.
        const auto recorded = m_backend->requestsTo(SignupService::pathOf(endpoint));
        QVERIFY(!recorded.isEmpty());
        QCOMPARE(recorded[0].method, QByteArray("GET"));
        // The raw query shows the encoding on the wire: "@" as %40 and the pairs in the order
        // given.
        QCOMPARE(recorded[0].rawQuery, QByteArray("email=joe%40example.com&otp=482913&name=Joe"));

        COMPARE_JSON(first(call(endpoint, query)).responseCode, Json("1"));
        // The delay adds its second mail here, 1 + 1 = 2; after a status or a drop this is the
        // first, 0 + 1 = 1.
        QCOMPARE(m_signup->mails().size(), kind == t("delay") ? 2 : 1);
    }

    void placeSearch_data() {
        QTest::addColumn<Query>("query");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("names");

        const QString key = PlaceSearchService::demoKey();
        const QString here = t("23.0225,72.5714");
        // Builds a row's query. A null text leaves location or radius out, while an empty one
        // would be sent as an empty value; the defaults are null.
        const auto search = [&](const char* text, const QString& location = {},
                                const QString& radius = {}) {
            Query query = {{t("query"), t(text)},
                           {t("region"), QString()},
                           {t("type"), t("restaurant")},
                           {t("key"), key}};
            if (!location.isNull()) query.append({t("location"), location});
            if (!radius.isNull()) query.append({t("radius"), radius});
            return query;
        };
        QTest::newRow("no position: the list's order")
            << search("kitchen") << t("OK")
            << QStringList{t("Sabarmati Spice Kitchen"), t("Thames Tandoori Kitchen")};
        // The radius is in metres: 2000 keeps two of the three houses and leaves out Marine Drive
        // Curry House, which the next row finds.
        QTest::newRow("within 2 km")
            << search("house", here, t("2000")) << t("OK")
            << QStringList{t("Old City Biryani House"), t("Lal Darwaza Thali House")};
        // A location without a radius sorts but does not filter. The capitals show that matching
        // ignores case.
        QTest::newRow("position alone: nearest first")
            << search("HOUSE", here) << t("OK")
            << QStringList{t("Old City Biryani House"), t("Lal Darwaza Thali House"),
                           t("Marine Drive Curry House")};
        // Both words must occur, and "café" must survive the UTF-8 encoding of the query.
        QTest::newRow("every word, accented")
            << search("café grill") << t("OK") << QStringList{t("Riverfront Café & Grill")};
        // A tandoori place is in the list, as the first row shows, but beyond 2 km; the radius is
        // what empties the result.
        QTest::newRow("nothing near")
            << search("tandoori", here, t("2000")) << t("ZERO_RESULTS") << QStringList{};
        QTest::newRow("wrong key") << changed(search("kitchen"), {t("key=AIza-not-the-key")})
                                   << t("REQUEST_DENIED") << QStringList{};
        QTest::newRow("no key") << changed(search("kitchen"), {t("-key")}) << t("REQUEST_DENIED")
                                << QStringList{};
        QTest::newRow("blank query") << search("  ") << t("INVALID_REQUEST") << QStringList{};
        // The location lacks its second coordinate. The search text is good, so the position alone
        // makes the request invalid.
        QTest::newRow("malformed location")
            << search("kitchen", t("23.0"), t("2000")) << t("INVALID_REQUEST") << QStringList{};
    }
    void placeSearch() {
        QFETCH(Query, query);
        QFETCH(QString, status);
        QFETCH(QStringList, names);
        const Reply reply = get(m_places->baseUrl(), PlaceSearchService::path(), query);
        // The search reports its own refusals in the body: even a wrong key is HTTP 200, and the
        // "status" text carries the outcome.
        QCOMPARE(reply.status, 200);
        QCOMPARE(QString::fromStdString(reply.json["status"].get<std::string>()), status);
        QStringList found;
        // The reply is const, and indexing a const JSON object needs the key to exist, so refused
        // answers must carry a "results" list as well.
        for (const Json& place : reply.json["results"])
            found.append(QString::fromStdString(place["name"].get<std::string>()));
        QCOMPARE(found, names);
        // The extra message comes with a refused key and not with an invalid request or an empty
        // result.
        QCOMPARE(reply.json.contains("error_message"), status == t("REQUEST_DENIED"));
        // The sign-up's own back end knows nothing of it.
        QCOMPARE(get(m_backend->baseUrl(), PlaceSearchService::path(), query).status, 404);
    }

    // One result in the shape the sign-up pages read, and the key's length.
    void placeShape() {
        QCOMPARE(PlaceSearchService::demoKey().size(), 39);
        // Just the text and the key are sent: region, type and position can be left out.
        const Reply reply =
            get(m_places->baseUrl(), PlaceSearchService::path(),
                {{t("query"), t("sabarmati")}, {t("key"), PlaceSearchService::demoKey()}});
        // The whole entry is compared, so an extra field or another key order fails too. The
        // coordinates are numbers, not text.
        COMPARE_JSON(
            reply.json["results"][0],
            (Json{{"formatted_address", "12 Ashram Road, Ahmedabad, Gujarat 380009, India"},
                  {"geometry", {{"location", {{"lat", 23.03}, {"lng", 72.57}}}}},
                  {"name", "Sabarmati Spice Kitchen"},
                  {"place_id", "local-place-1"},
                  {"types", Json::array({"restaurant", "food"})}}));
    }
};

// Makes a main() with a core application and no GUI, which is enough for the event loop the
// requests need. The moc output is included at the end because the Q_OBJECT class is defined in
// this source file.
QTEST_GUILESS_MAIN(LocalBackendSignupTest)
// Each test file of the batch defines its own.
#undef COMPARE_JSON

#include "local_backend_signup_test.moc"
