// The owner's staff accounts on the local back end: the listing, the roles, the user-name check,
// and adding, changing and disabling a member, on the same accounts the staff sign-in checks.
#pragma once

#include "local_backend/local_backend.h"
#include "local_backend/login_endpoints.h"
#include "local_backend/scripted_answers.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace kvtest {

// Serves every shop's staff from one account list. The listing and the roles answer in the
// second back end's envelope; the user-name check, the insert and the update in the first back
// end's; the disabling in the second's again, as the real back ends do. A malformed insert or
// update body answers 400, an unknown member 404, and nothing changes. Disabling keeps the
// account (its sign-in then answers status 0) and drops it from the listing.
class StaffService : public QObject {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    // Shares the sign-in's accounts, so a member added here can sign in at once.
    StaffService(LocalBackend& backend, const LoginService& logins, QObject* parent = nullptr);
    StaffService(LocalBackend& backend, std::shared_ptr<StaffAccounts> accounts,
                 QObject* parent = nullptr);

    // "/api/UserMaster/<name>"; a name starting with "/" is already an address.
    static QString pathOf(const QString& endpoint);
    // Every endpoint this service answers, by name.
    static QList<QString> endpoints();

    // The texts the service answers with.
    static std::string addedMessage();     // "Staff added successfully"
    static std::string updatedMessage();   // "Staff updated successfully"
    static std::string disabledMessage();  // "Staff disabled successfully"
    static std::string notFoundMessage();  // "Staff not found"
    static std::string availableMessage(); // "Username is available..."
    static std::string takenMessage();     // "Username is already exist..!!"

    // Scripted answers, as the catalogue service takes them: the next request (Times::Next) or
    // every request (Times::Always) to the endpoint gets `answer` instead and the accounts stay
    // as they were. Scripts are used in the order given; an Always script stays until
    // clearScripts.
    using Times = ScriptedAnswers::Times;
    void script(const QString& endpoint, Answer answer, Times times = Times::Next);
    // The real answer (the change made at once), sent `ms` later.
    void delay(const QString& endpoint, int ms, Times times = Times::Next);
    void clearScripts();

    // Every account of every shop, disabled ones too, in the order they joined.
    const QList<StaffLogin>& members() const { return m_accounts->all(); }
    const StaffLogin* member(int id) const { return m_accounts->find(id); }
    // Adds an account (the next free id when it has none); returns its id.
    int addMember(StaffLogin staff) { return m_accounts->add(std::move(staff)); }
    // The listing's "data" for a shop: its enabled members.
    Json listing(const QString& shopId) const;
    // One member as the listing sends it.
    static Json memberEntry(const StaffLogin& staff);
    // The roles an owner may give ("data" of GetAllPOSUserType).
    static Json userTypes();

private:
    using Handler = Answer (StaffService::*)(const RecordedRequest&);
    struct Route {
        const char* endpoint;
        Handler handler;
    };
    static const std::vector<Route>& routes();

    void install(const QString& endpoint, Handler handler);
    // The fields an insert and an update share, read into `staff`; a refusal when malformed.
    static std::optional<Answer> readFields(const Json& body, StaffLogin& staff);

    Answer getAllForShop(const RecordedRequest& request);
    Answer getUserTypes(const RecordedRequest& request);
    Answer checkUserName(const RecordedRequest& request);
    Answer insertUser(const RecordedRequest& request);
    Answer updateUser(const RecordedRequest& request);
    Answer deleteUser(const RecordedRequest& request);

    LocalBackend& m_backend;
    std::shared_ptr<StaffAccounts> m_accounts;
    ScriptedAnswers m_scripts;
};

} // namespace kvtest
