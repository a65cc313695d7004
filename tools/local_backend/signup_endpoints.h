// A new owner's sign-up on the local back end: the e-mail and subdomain checks, the code mail,
// the sign-up and the password that creates the shop, the shop's details, ordering methods and
// set-up status, its business type and the forgotten-password mail.
#pragma once

#include "local_backend/local_backend.h"
#include "local_backend/login_endpoints.h"
#include "local_backend/scripted_answers.h"

#include <QList>
#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvtest {

// Serves every shop's sign-up. The first back end's requests answer in its envelope, the
// "/api/DashboardMaster/" ones in the second's. The owner accounts are the owner sign-in's, so a
// shop made by the password request signs in at once with its e-mail and password.
//
// Choices the real back end leaves open, made here:
// - An address is taken while an owner account holds it (any case); a subdomain while a shop
//   holds it. A sign-up that waits for its password holds neither, so a new owner who gives up
//   halfway can start again. A taken address or subdomain refuses the sign-up and the password
//   request with status 200 and an empty "data", as the app expects of a refusal.
// - A request that lacks one of its keys, or whose value cannot be right (a coordinate that is
//   no number, a subdomain that is not the name's letters and digits, a status other than 0 or
//   1), answers 400 with "response_code" "0" (or "success" false) and changes nothing. An unknown
//   shop or ordering method answers 404. The password request refuses an unknown last id ("null"
//   too) and an empty password like a taken address: status 200, empty "data".
// - Sign-ups get last ids from 9001 and shops ids from 201; the password answer's "data" is
//   "<shop id>|<last id>". A second password request for a finished sign-up sets the password
//   again and answers the same shop.
// - The code mail and the reset mail are appended to the mailbox file, one entry per mail (see
//   Mail); with no mailbox path they are only kept in memory. A mail that cannot be written is
//   not sent ("response_code" "0").
// - The shop's currency follows its dialling code ("+91" "Rs.", "+1" "$", "+44" "£", "+971"
//   "AED"); other codes give a record without "currency_symbol".
// - The set-up status is "<products>|<services>": products "1" when the product check says the
//   shop has any, services "1" while any ordering method is on for the shop.
class SignupService : public QObject {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    // One mail as the mailbox holds it. The file entry is these lines, then a blank line:
    //   === Mail <n> (<yyyy-MM-dd hh:mm:ss> UTC) ===
    //   To: <address>
    //   Name: <name>
    //   Subject: <subject>
    //   Code: <code>          (code mails only)
    //   <one line of text>
    // Control characters of the address and the name become blanks, so no field adds a line.
    struct Mail {
        QString to, name, subject, code, text;
    };

    struct SignUp {
        qint64 lastId = 0;
        Json fields = Json::object(); // the 17 query keys as they arrived, in their order
        std::optional<qint64> shopId; // set once the password request made the shop
    };

    struct Shop {
        qint64 id = 0;
        Json details = Json::object(); // the shop-details record
        std::string subdomain;
        std::map<qint64, bool> methods; // ordering method id -> on; entries once set
        std::optional<qint64> businessType;
    };

    SignupService(LocalBackend& backend, const LoginService& logins, QString mailboxPath = {},
                  QObject* parent = nullptr);
    SignupService(LocalBackend& backend, std::shared_ptr<OwnerAccounts> owners,
                  QString mailboxPath = {}, QObject* parent = nullptr);

    // The full path of an endpoint by its last segment ("sendOTP_Email"); a name starting with
    // "/" is already a path.
    static QString pathOf(const QString& endpoint);
    // Every path this service answers.
    static QList<QString> endpoints();

    // The texts the service answers with.
    static std::string emailAvailableMessage();     // "Email is Available"
    static std::string emailTakenMessage();         // "Email already exist"
    static std::string subdomainAvailableMessage(); // "Subdomain is Available"
    static std::string subdomainTakenMessage();     // "Subdomain already exist"
    static std::string otpSentMessage();            // "OTP sent successfully"
    static std::string resetSentMessage();          // "Password reset link sent to your email"
    static std::string notRegisteredMessage();      // "Email is not registered"
    static std::string methodUpdatedMessage();      // "Ordering method updated successfully"

    // Scripted answers, as the other services take them: the next request (Times::Next) or every
    // request (Times::Always) to the endpoint gets `answer` instead and nothing changes (no mail
    // is written). Scripts are used in the order given; an Always script stays until clear.
    using Times = ScriptedAnswers::Times;
    void script(const QString& endpoint, Answer answer, Times times = Times::Next);
    // The real answer (the change made at once), sent `ms` later.
    void delay(const QString& endpoint, int ms, Times times = Times::Next);
    void clearScripts();

    // Where mails are appended; empty keeps them in memory only.
    void setMailboxPath(QString path) { m_mailboxPath = std::move(path); }
    const QString& mailboxPath() const { return m_mailboxPath; }
    const QList<Mail>& mails() const { return m_mails; }
    // The code of the last code mail to the address (any case); empty when none was sent.
    QString lastCodeFor(const QString& email) const;
    // The mails of a mailbox file, in order; empty when it cannot be read.
    static QList<Mail> readMailbox(const QString& path);

    // A shop that exists without a sign-up (the demo shop); its subdomain is taken from then on.
    void addShop(qint64 id, Json details, std::string subdomain);
    void setMethod(qint64 shopId, qint64 methodId, bool on);
    // Whether a shop has products, asked at each set-up status read; without it none has.
    void setProductCheck(std::function<bool(qint64 shopId)> check) {
        m_hasProducts = std::move(check);
    }
    // The record shop details answer for a shop id nobody knows; without it they answer 404.
    void setUnknownShopDetails(std::optional<Json> details) {
        m_unknownShopDetails = std::move(details);
    }

    const SignUp* signUp(qint64 lastId) const;
    const Shop* shop(qint64 shopId) const;
    const std::vector<SignUp>& signUps() const { return m_signUps; }
    // The ordering methods every shop may offer: {"id", "delivery_method_name"}.
    static Json orderingMethods();
    // "<products>|<services>" for a known shop.
    std::string setupStatus(const Shop& shop) const;

private:
    using Handler = Answer (SignupService::*)(const RecordedRequest&);
    struct Route {
        const char* path;
        Handler handler;
    };
    static const std::vector<Route>& routes();
    void install(const QString& path, Handler handler);

    Shop* findShop(qint64 id);
    const Shop* findShop(const RecordedRequest& request, const char* key) const;
    bool subdomainTaken(const QString& subdomain) const;
    // Appends the mail to the mailbox; false when the file cannot be written.
    bool deliver(Mail mail);

    Answer checkEmail(const RecordedRequest& request);
    Answer checkSubdomain(const RecordedRequest& request);
    Answer sendCode(const RecordedRequest& request);
    Answer saveSignUp(const RecordedRequest& request);
    Answer setPassword(const RecordedRequest& request);
    Answer shopDetails(const RecordedRequest& request);
    Answer allMethods(const RecordedRequest& request);
    Answer shopMethods(const RecordedRequest& request);
    Answer updateMethod(const RecordedRequest& request);
    Answer forgotPassword(const RecordedRequest& request);
    Answer setupStatusAnswer(const RecordedRequest& request);
    Answer businessType(const RecordedRequest& request);

    LocalBackend& m_backend;
    std::shared_ptr<OwnerAccounts> m_owners;
    QString m_mailboxPath;
    QList<Mail> m_mails;
    std::vector<SignUp> m_signUps;
    std::vector<Shop> m_shops;
    std::function<bool(qint64)> m_hasProducts;
    std::optional<Json> m_unknownShopDetails;
    ScriptedAnswers m_scripts;
    qint64 m_nextLastId = 9001;
    qint64 m_nextShopId = 201;
};

} // namespace kvtest
