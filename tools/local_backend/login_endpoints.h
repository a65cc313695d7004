// The second back end's sign-in and table-list endpoints and the first back end's version check,
// as the local back end serves them.
#pragma once

#include "local_backend/local_backend.h"

#include <QList>
#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace kvtest {

QString ownerLoginPath(); // "/api/UserMaster/AdminUserPOSLogin"
QString staffLoginPath(); // "/api/UserMaster/LoginPOSUser"
QString versionPath();    // "/api/KavrelloWD/GetPOSVersion"
QString tableListPath();  // "/api/TableMaster/GetAllTableList"
QString tableSavePath();  // "/api/TableMaster/SaveDineInTable"

struct OwnerLogin {
    std::string email;
    std::string password;
    nlohmann::ordered_json shopId;
};

struct StaffLogin {
    std::string userName;
    std::string password;
    nlohmann::ordered_json shopId;
    nlohmann::ordered_json status = 1;   // 1: enabled
    nlohmann::ordered_json userType = 1; // 1: cashier
    std::string firstName;
    std::string lastName;
    int id = 0; // 0: the next free id when the account joins a list
    std::string email{};
    std::string mobile{};
};

// The staff accounts of every shop, one list that the sign-in checks and the owner's staff
// requests change, so a member added or disabled there signs in (or is refused) at once.
class StaffAccounts {
public:
    const QList<StaffLogin>& all() const { return m_staff; }
    // Keeps the account's id when it has one, else gives it the next free id; returns the id.
    int add(StaffLogin staff);
    StaffLogin* find(int id);
    const StaffLogin* find(int id) const;
    // Any account of any shop, enabled or not, whose user name matches regardless of case.
    const StaffLogin* findByUserName(const QString& userName) const;
    int nextId() const;

private:
    QList<StaffLogin> m_staff;
};

// The owners of every shop, one list that the owner sign-in checks and sign-up adds to, so a
// shop created by sign-up can be signed in to at once.
class OwnerAccounts {
public:
    const QList<OwnerLogin>& all() const { return m_owners; }
    void add(OwnerLogin owner) { m_owners.append(std::move(owner)); }
    // The first owner whose e-mail matches regardless of case and surrounding blanks.
    const OwnerLogin* findByEmail(const QString& email) const;
    OwnerLogin* findByEmail(const QString& email);

private:
    QList<OwnerLogin> m_owners;
};

// An accepted sign-in: {"message": "Success", "data": [entry]}.
Answer loginAccepted(const nlohmann::ordered_json& entry);
// A refusal: another message and an empty "data".
Answer loginRefused(const std::string& message = "Invalid Credentials");
// The "data" entries the two sign-ins answer with.
nlohmann::ordered_json ownerEntry(const OwnerLogin& owner);
nlohmann::ordered_json staffEntry(const StaffLogin& staff);

// The version check's answer: the envelope whose "data" is the JSON text of one PosVersionInfo.
Answer versionAnswer(const std::string& desktopVersion, int updateType = 0);
// The version the build installs (the "windowsVersion" preference), so no update is offered.
std::string buildDesktopVersion();

// The table list: the second back end's envelope with one {"table_no": ...} map per number.
Answer tableListAnswer(const QList<QString>& tableNumbers, const nlohmann::ordered_json& shopId);

// A table upload taken: the second back end's envelope with that message and no data.
Answer tableSaved(const std::string& message = "Table saved successfully");

// Checks sign-ins against its accounts: e-mail and user name without regard to case, passwords
// exactly. Every request is recorded by the back end as usual.
class LoginService : public QObject {
    Q_OBJECT
public:
    explicit LoginService(LocalBackend& backend, QObject* parent = nullptr);

    void addOwner(OwnerLogin owner) { m_owners->add(std::move(owner)); }
    void addStaff(StaffLogin staff) { m_staff->add(std::move(staff)); }
    // The staff list, shared with whoever serves the owner's staff requests.
    const std::shared_ptr<StaffAccounts>& staffAccounts() const { return m_staff; }
    // The owner list, shared with whoever creates shops.
    const std::shared_ptr<OwnerAccounts>& ownerAccounts() const { return m_owners; }

private:
    Answer ownerLogin(const RecordedRequest& request) const;
    Answer staffLogin(const RecordedRequest& request) const;

    std::shared_ptr<OwnerAccounts> m_owners = std::make_shared<OwnerAccounts>();
    std::shared_ptr<StaffAccounts> m_staff = std::make_shared<StaffAccounts>();
};

} // namespace kvtest
