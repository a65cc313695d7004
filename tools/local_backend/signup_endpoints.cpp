/*
 * Plays the server side of restaurant sign-up: availability checks, mailed codes, saving the form,
 * setting the password, and the new shop's details and ordering methods. A saved form stays
 * pending under a last id; setting a password for that id turns it into a shop and an owner
 * account. The route table ties each path to a member function, and requests pass through the
 * scripted answers before reaching it. The handlers share the lists of sign-ups, shops and mails,
 * while owner accounts live in a store shared with the login service. Mails are kept in memory
 * and, when a path is given, also appended to a text file that can be read back.
 */
#include "local_backend/signup_endpoints.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace kvtest {
namespace {

using Json = nlohmann::ordered_json;

QString text(const char* latin1) {
    return QString::fromLatin1(latin1);
}

// The sign-up request's keys, in the order the app sends them.
const std::vector<const char*>& signUpKeys() {
    // saveSignUp uses this list twice, to check the request and to copy its values, so a key added
    // here becomes required and is stored as well.
    static const std::vector<const char*> keys = {"fname",
                                                  "lname",
                                                  "uemail",
                                                  "shopname",
                                                  "subdomain",
                                                  "new_subdomain",
                                                  "country_code",
                                                  "txt_user_mobileno",
                                                  "txt_user_promocode",
                                                  "txt_country",
                                                  "txt_state",
                                                  "txt_city",
                                                  "txt_area",
                                                  "txt_pincode",
                                                  "txt_latitude",
                                                  "txt_longitude",
                                                  "txt_address"};
    return keys;
}

// First back end: {"message", "data", "count", "response_code"}.
Answer firstAnswer(const Json& data, const std::string& message, const char* code = "1",
                   int status = 200) {
    return Answer::json(apiEnvelope(data, message, nullptr, code), status);
}

// Carries code "0" together with an HTTP error status, for malformed requests and unknown shops.
// Refusals that a well-formed request can meet, such as a taken address, use firstAnswer with "0"
// instead and keep status 200.
Answer firstRefusal(const std::string& message, int status) {
    return firstAnswer("", message, "0", status);
}

// Second back end: {"success", "data", "message", "responseCode"}.
Answer secondAnswer(const Json& data, const std::string& message) {
    return Answer::json(newApiEnvelope(data, true, message));
}

// The status goes out twice, inside the envelope and as the HTTP status, so the two agree.
Answer secondRefusal(const std::string& message, int status) {
    return Answer::json(newApiEnvelope(nullptr, false, message, status), status);
}

// The first key of `keys` the request lacks, if any.
std::optional<std::string> missingKey(const RecordedRequest& request,
                                      std::initializer_list<const char*> keys) {
    // The result is the finished refusal text, such as "Email is required", and not the bare key.
    // Only presence is tested here; callers that need a value that isn't blank check it
    // themselves.
    for (const char* key : keys)
        if (!request.hasQueryItem(text(key))) return std::string(key) + " is required";
    return std::nullopt;
}

// Surrounding spaces are dropped, so " 12 " gives 12. Empty text, "null", "1.5" and numbers beyond
// 64 bits all give no value, which callers must handle before using the result.
std::optional<qint64> wholeNumber(const QString& value) {
    bool ok = false;
    const qint64 number = value.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return number;
}

std::optional<double> coordinate(const QString& value, double limit) {
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number) || std::abs(number) > limit) return std::nullopt;
    return number;
}

bool looksLikeEmail(const QString& value) {
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return pattern.match(value.trimmed()).hasMatch();
}

// Control characters would start a new line of the mailbox entry.
QString oneLine(const QString& value) {
    // Each such character is replaced by one space, so a name sent as "Ann", a line break and
    // "Code: 1" stays on the Name line and readMailbox can't take its second half for a field.
    QString out = value;
    for (QChar& c : out)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    return out;
}

// The whole dial code must match after trimming: "+1" gives "$", but "+12" gives nothing. With no
// value, setPassword leaves the currency out of the shop's details.
std::optional<std::string> currencyFor(const QString& dialCode) {
    static const std::vector<std::pair<const char*, const char*>> table = {
        {"+91", "Rs."}, {"+1", "$"}, {"+44", "\u00a3"}, {"+971", "AED"}};
    for (const auto& [code, symbol] : table)
        if (dialCode.trimmed() == text(code)) return std::string(symbol);
    return std::nullopt;
}

std::string upper(const std::string& name) {
    return QString::fromStdString(name).toUpper().toStdString();
}

} // namespace

// The one place that links paths to handlers. The constructor installs from it, and pathOf and
// endpoints read it, so a new endpoint needs only a row here and its member function.
const std::vector<SignupService::Route>& SignupService::routes() {
    static const std::vector<Route> table = {
        {"/api/KavrelloWD/CheckEmailAvailability", &SignupService::checkEmail},
        {"/api/KavrelloWD/CheckSubdomainAvailability", &SignupService::checkSubdomain},
        {"/api/KavrelloWD/sendOTP_Email", &SignupService::sendCode},
        {"/api/KavrelloWD/SaveFreeRestaurantWebsiteWD", &SignupService::saveSignUp},
        {"/api/KavrelloWD/UpdateFreeRestaurantWebsiteRMS", &SignupService::setPassword},
        {"/api/KavrelloWD/GetShopDetailsWDRMS", &SignupService::shopDetails},
        {"/api/KavrelloWD/GetOrderingMethods", &SignupService::allMethods},
        {"/api/KavrelloWD/GetOrderingMethodForShop", &SignupService::shopMethods},
        {"/api/KavrelloWD/InsertDefaultEntryForShopOrderMethod", &SignupService::updateMethod},
        {"/api/KavrelloRMS/ForgetPasswordWD", &SignupService::forgotPassword},
        {"/api/DashboardMaster/GetDashboardSetupStatus", &SignupService::setupStatusAnswer},
        {"/api/DashboardMaster/SetStoreBusinessType", &SignupService::businessType},
    };
    return table;
}

// Hands over the login service's own account store, so the owners that setPassword adds and the
// passwords it changes land in the same store that service holds.
SignupService::SignupService(LocalBackend& backend, const LoginService& logins, QString mailboxPath,
                             QObject* parent)
    : SignupService(backend, logins.ownerAccounts(), std::move(mailboxPath), parent) {}

SignupService::SignupService(LocalBackend& backend, std::shared_ptr<OwnerAccounts> owners,
                             QString mailboxPath, QObject* parent)
    : QObject(parent), m_backend(backend), m_owners(std::move(owners)),
      m_mailboxPath(std::move(mailboxPath)) {
    for (const Route& route : routes())
        install(text(route.path), route.handler);
}

// Lets tests name an endpoint by its last segment: "SetStoreBusinessType" finds
// "/api/DashboardMaster/SetStoreBusinessType". The slash put before the name makes it match a
// whole segment, so "OrderingMethods" doesn't find "GetOrderingMethods". A full path is returned
// as it is, and an unknown name gets the default prefix without any check that a route exists.
QString SignupService::pathOf(const QString& endpoint) {
    if (endpoint.startsWith(u'/')) return endpoint;
    for (const Route& route : routes()) {
        const QString path = text(route.path);
        if (path.endsWith(u'/' + endpoint)) return path;
    }
    return QStringLiteral("/api/KavrelloWD/") + endpoint;
}

QList<QString> SignupService::endpoints() {
    QList<QString> paths;
    for (const Route& route : routes())
        paths.append(text(route.path));
    return paths;
}

std::string SignupService::emailAvailableMessage() {
    return "Email is Available";
}
std::string SignupService::emailTakenMessage() {
    return "Email already exist";
}
std::string SignupService::subdomainAvailableMessage() {
    return "Subdomain is Available";
}
std::string SignupService::subdomainTakenMessage() {
    return "Subdomain already exist";
}
std::string SignupService::otpSentMessage() {
    return "OTP sent successfully";
}
std::string SignupService::resetSentMessage() {
    return "Password reset link sent to your email";
}
std::string SignupService::notRegisteredMessage() {
    return "Email is not registered";
}
std::string SignupService::methodUpdatedMessage() {
    return "Ordering method updated successfully";
}

// Goes through the scripts rather than straight to the back end, so a scripted answer can replace
// the handler. The handler is a pointer to a member function and is called on this object, which
// must therefore live as long as the back end may call it.
void SignupService::install(const QString& path, Handler handler) {
    m_scripts.install(m_backend, path, [this, handler](const RecordedRequest& request) {
        return (this->*handler)(request);
    });
}

void SignupService::script(const QString& endpoint, Answer answer, Times times) {
    m_scripts.script(pathOf(endpoint), std::move(answer), times);
}

void SignupService::delay(const QString& endpoint, int ms, Times times) {
    m_scripts.delay(pathOf(endpoint), ms, times);
}

void SignupService::clearScripts() {
    m_scripts.clear();
}

// Searches from the newest mail back, so after a second request for a code the later one is
// returned. Reset mails have no code and are passed over. The address is compared without regard
// to case or outer spaces, and the result is empty when nothing fits.
QString SignupService::lastCodeFor(const QString& email) const {
    for (auto mail = m_mails.crbegin(); mail != m_mails.crend(); ++mail)
        if (!mail->code.isEmpty() &&
            mail->to.trimmed().compare(email.trimmed(), Qt::CaseInsensitive) == 0)
            return mail->code;
    return {};
}

// Reads back the format deliver writes: a "=== Mail " header, the labelled lines, then the text. A
// file that can't be opened gives an empty list, and lines before the first header are ignored.
QList<SignupService::Mail> SignupService::readMailbox(const QString& path) {
    QList<Mail> mails;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return mails;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    Mail* current = nullptr;
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("=== Mail "))) {
            mails.append(Mail());
            // This pointer into the list holds only until the next append, which is why it is set
            // again right after each one.
            current = &mails.last();
            continue;
        }
        if (!current || line.isEmpty()) continue;
        const auto field = [&line](const char* name) {
            const QString prefix = text(name) + QStringLiteral(": ");
            return line.startsWith(prefix) ? std::optional<QString>(line.mid(prefix.size()))
                                           : std::nullopt;
        };
        // Each field is taken once, and the first line that fits no open field becomes the text.
        // The tests use isNull because a blank "Name: " line yields an empty but not null string:
        // it counts as read, so a later line can't fill it.
        if (current->to.isNull() && field("To"))
            current->to = *field("To");
        else if (current->name.isNull() && field("Name"))
            current->name = *field("Name");
        else if (current->subject.isNull() && field("Subject"))
            current->subject = *field("Subject");
        else if (current->code.isNull() && current->text.isNull() && field("Code"))
            current->code = *field("Code");
        else if (current->text.isNull())
            current->text = line;
    }
    return mails;
}

// Writes the entry to the mailbox file first and adds the mail to memory only once that has
// worked, so lastCodeFor never returns a code whose delivery was reported as failed. With an empty
// mailbox path the mail is kept in memory alone.
bool SignupService::deliver(Mail mail) {
    mail.to = oneLine(mail.to);
    mail.name = oneLine(mail.name);
    if (!m_mailboxPath.isEmpty()) {
        // Numbers follow the mails in memory: the first delivery of each service object is Mail 1,
        // even when it is appended to a file that already has entries.
        QString entry = QStringLiteral("=== Mail %1 (%2 UTC) ===\n")
                            .arg(m_mails.size() + 1)
                            .arg(QDateTime::currentDateTimeUtc().toString(
                                QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        entry += QStringLiteral("To: ") + mail.to + u'\n';
        entry += QStringLiteral("Name: ") + mail.name + u'\n';
        entry += QStringLiteral("Subject: ") + mail.subject + u'\n';
        if (!mail.code.isEmpty()) entry += QStringLiteral("Code: ") + mail.code + u'\n';
        entry += mail.text + QStringLiteral("\n\n");
        QFile file(m_mailboxPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
        const QByteArray bytes = entry.toUtf8();
        // write may only fill a buffer, so a full disk can first show up in flush; both must
        // succeed before the mail counts as sent.
        if (file.write(bytes) != bytes.size() || !file.flush()) return false;
    }
    m_mails.append(std::move(mail));
    return true;
}

void SignupService::addShop(qint64 id, Json details, std::string subdomain) {
    Shop shop;
    shop.id = id;
    shop.details = std::move(details);
    shop.subdomain = std::move(subdomain);
    m_shops.push_back(std::move(shop));
    // Keeps the next id above every id added by hand, so a later sign-up can't reuse one. Adding
    // shop 40 while the next id is 10 raises it to 41; adding shop 5 afterwards leaves it at 41.
    m_nextShopId = std::max(m_nextShopId, id + 1);
}

// Does nothing for an unknown shop. Switching a method off still creates an entry, so shopMethods
// then lists it with status 0.
void SignupService::setMethod(qint64 shopId, qint64 methodId, bool on) {
    if (Shop* shop = findShop(shopId)) shop->methods[methodId] = on;
}

const SignupService::SignUp* SignupService::signUp(qint64 lastId) const {
    for (const SignUp& entry : m_signUps)
        if (entry.lastId == lastId) return &entry;
    return nullptr;
}

const SignupService::Shop* SignupService::shop(qint64 shopId) const {
    for (const Shop& entry : m_shops)
        if (entry.id == shopId) return &entry;
    return nullptr;
}

SignupService::Shop* SignupService::findShop(qint64 id) {
    for (Shop& entry : m_shops)
        if (entry.id == id) return &entry;
    return nullptr;
}

// A malformed id gives null just as an unknown one does, so callers handle both in the same way.
const SignupService::Shop* SignupService::findShop(const RecordedRequest& request,
                                                   const char* key) const {
    const auto id = wholeNumber(request.queryValue(text(key)));
    return id ? shop(*id) : nullptr;
}

// Compares without regard to case because addShop stores a subdomain as given, capitals included.
// Only finished shops count: a pending sign-up doesn't reserve its name, which is why setPassword
// asks again.
bool SignupService::subdomainTaken(const QString& subdomain) const {
    return std::any_of(m_shops.begin(), m_shops.end(), [&subdomain](const Shop& shop) {
        return QString::fromStdString(shop.subdomain).compare(subdomain, Qt::CaseInsensitive) == 0;
    });
}

// These ids are the keys of each shop's method map, and updateMethod accepts no others. Their
// order here is also the order in which shopMethods lists them.
Json SignupService::orderingMethods() {
    return Json::array({{{"id", 1}, {"delivery_method_name", "Take Away"}},
                        {{"id", 2}, {"delivery_method_name", "Dine In"}},
                        {{"id", 3}, {"delivery_method_name", "Home Delivery"}},
                        {{"id", 4}, {"delivery_method_name", "Cash On Delivery"}},
                        {{"id", 5}, {"delivery_method_name", "Curbside"}},
                        {{"id", 6}, {"delivery_method_name", "Charge To Room"}}});
}

// Gives two flags joined by a bar, products first and ordering methods second. A shop without
// products but with one method switched on gives "0|1". Products count as absent while no
// m_hasProducts callback is set, and methods that are present but off don't count.
std::string SignupService::setupStatus(const Shop& shop) const {
    const bool products = m_hasProducts && m_hasProducts(shop.id);
    const bool services = std::any_of(shop.methods.begin(), shop.methods.end(),
                                      [](const auto& method) { return method.second; });
    return std::string(products ? "1" : "0") + "|" + (services ? "1" : "0");
}

// Looks only at owner accounts, which sign-ups gain in setPassword, so an address in a pending
// sign-up is still reported as available. A taken address is a normal answer with code "0", not an
// HTTP error.
Answer SignupService::checkEmail(const RecordedRequest& request) {
    if (auto missing = missingKey(request, {"Email"})) return firstRefusal(*missing, 400);
    const QString email = request.queryValue(text("Email")).trimmed();
    if (email.isEmpty()) return firstRefusal("Email is required", 400);
    if (m_owners->findByEmail(email)) return firstAnswer("", emailTakenMessage(), "0");
    return firstAnswer("", emailAvailableMessage());
}

Answer SignupService::checkSubdomain(const RecordedRequest& request) {
    if (auto missing = missingKey(request, {"subdomain"})) return firstRefusal(*missing, 400);
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9]+$"));
    // The value is not trimmed or lowered: "My Shop" is refused with 400 rather than turned into
    // "myshop".
    const QString subdomain = request.queryValue(text("subdomain"));
    if (!pattern.match(subdomain).hasMatch())
        return firstRefusal("subdomain must be lower-case letters and digits", 400);
    if (subdomainTaken(subdomain)) return firstAnswer("", subdomainTakenMessage(), "0");
    return firstAnswer("", subdomainAvailableMessage());
}

// The caller chooses the code and this handler only mails it; nothing here stores it for a later
// comparison. Tests can get it from lastCodeFor or the mailbox file. Missing keys answer 400,
// while a bad address, a bad code or a failed delivery answers 200 with code "0".
Answer SignupService::sendCode(const RecordedRequest& request) {
    if (auto missing = missingKey(request, {"email", "otp", "name"}))
        return firstRefusal(*missing, 400);
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
    const QString email = request.queryValue(text("email")).trimmed();
    const QString code = request.queryValue(text("otp"));
    if (!looksLikeEmail(email)) return firstAnswer("", "Invalid email address", "0");
    if (!sixDigits.match(code).hasMatch()) return firstAnswer("", "Invalid OTP", "0");
    const QString name = request.queryValue(text("name")).trimmed();
    Mail mail{email, name, QStringLiteral("Your Kavrello sign-up code"), code,
              QStringLiteral("Enter %1 in Kavrello POS to confirm this e-mail address.").arg(code)};
    if (!deliver(std::move(mail))) return firstAnswer("", "Mail could not be sent", "0");
    return firstAnswer("", otpSentMessage());
}

// Stores the form as a pending sign-up and creates neither shop nor account. All format checks
// come first and answer 400; only a well-formed request reaches the checks for a taken address or
// subdomain, which answer with code "0".
Answer SignupService::saveSignUp(const RecordedRequest& request) {
    for (const char* key : signUpKeys())
        if (!request.hasQueryItem(text(key)))
            return firstRefusal(std::string(key) + " is required", 400);
    const auto value = [&request](const char* key) { return request.queryValue(text(key)); };
    if (value("fname").trimmed().isEmpty()) return firstRefusal("fname is required", 400);
    if (!looksLikeEmail(value("uemail"))) return firstRefusal("uemail is not an address", 400);
    if (value("shopname").trimmed().isEmpty()) return firstRefusal("shopname is required", 400);
    static const QRegularExpression subdomainPattern(QStringLiteral("^[a-z0-9]+$"));
    if (!subdomainPattern.match(value("subdomain")).hasMatch() ||
        value("new_subdomain") != value("subdomain"))
        return firstRefusal("subdomain must be the shop name's letters and digits", 400);
    // Both patterns accept an empty value, so the phone number is optional although its keys must
    // be sent. "+971" passes as a dial code; "91" fails for lack of the plus sign.
    static const QRegularExpression dialCode(QStringLiteral("^(\\+[0-9]{1,4})?$"));
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    if (!dialCode.match(value("country_code")).hasMatch() ||
        !digits.match(value("txt_user_mobileno")).hasMatch())
        return firstRefusal("country_code or txt_user_mobileno is malformed", 400);
    if (!coordinate(value("txt_latitude"), 90) || !coordinate(value("txt_longitude"), 180))
        return firstRefusal("txt_latitude and txt_longitude must be decimal numbers", 400);
    if (m_owners->findByEmail(value("uemail"))) return firstAnswer("", emailTakenMessage(), "0");
    if (subdomainTaken(value("subdomain"))) return firstAnswer("", subdomainTakenMessage(), "0");

    SignUp entry;
    entry.lastId = m_nextLastId++;
    // Values are stored as sent, without trimming, so code that reads them later has to trim where
    // it matters, as setPassword does with the address.
    for (const char* key : signUpKeys())
        entry.fields[key] = value(key).toStdString();
    m_signUps.push_back(std::move(entry));
    // The data is the new last id as text. The client sends it back as last_id to set the
    // password.
    return firstAnswer(std::to_string(m_signUps.back().lastId),
                       "Restaurant website saved successfully");
}

// Finishes a pending sign-up. The first successful call creates the shop and its owner account;
// later calls with the same last id only change the password. Either way the data is the shop id
// and the last id joined by a bar, so shop 12 from sign-up 3 gives "12|3".
Answer SignupService::setPassword(const RecordedRequest& request) {
    if (auto missing = missingKey(request, {"last_id", "password"}))
        return firstRefusal(*missing, 400);
    // The app sends "null" when it holds no last id: a refusal like any unknown one.
    const auto lastId = wholeNumber(request.queryValue(text("last_id")));
    // When last_id is not a number, lastId is empty and the test fails for every entry, so the
    // search ends in the same refusal as an unknown id.
    auto entry = std::find_if(m_signUps.begin(), m_signUps.end(),
                              [&lastId](const SignUp& s) { return lastId && s.lastId == *lastId; });
    if (entry == m_signUps.end()) return firstAnswer("", "Invalid last id", "0");
    const QString password = request.queryValue(text("password"));
    if (password.isEmpty()) return firstAnswer("", "Password is required", "0");
    // Reading a missing key through a const Json reference is not allowed by the library.
    // saveSignUp stores every key in signUpKeys, so any field read below must be in that list.
    const Json& fields = entry->fields;
    const QString email = QString::fromStdString(fields["uemail"].get<std::string>()).trimmed();

    // This case must come before the check for a taken address, since the account made by the
    // first call would otherwise make every repeat look like a duplicate.
    if (entry->shopId) {
        if (OwnerLogin* owner = m_owners->findByEmail(email))
            owner->password = password.toStdString();
        return firstAnswer(std::to_string(*entry->shopId) + "|" + std::to_string(entry->lastId),
                           "Password updated successfully");
    }
    // Another sign-up of the same address or name may have finished first.
    if (m_owners->findByEmail(email)) return firstAnswer("", emailTakenMessage(), "0");
    const std::string subdomain = fields["subdomain"].get<std::string>();
    if (subdomainTaken(QString::fromStdString(subdomain)))
        return firstAnswer("", subdomainTakenMessage(), "0");

    // All refusals lie above this point, so a refused request uses up no shop id and leaves the
    // sign-up pending.
    Shop shop;
    shop.id = m_nextShopId++;
    shop.subdomain = subdomain;
    Json details = {{"ShopName", fields["shopname"].get<std::string>()}};
    if (auto currency =
            currencyFor(QString::fromStdString(fields["country_code"].get<std::string>())))
        details["currency_symbol"] = *currency;
    details["websitename"] = subdomain;
    details["ShopAddress"] = fields["txt_address"];
    details["ShopOwenerEmail"] = email.toStdString();
    details["MobileNo"] = fields["txt_user_mobileno"];
    details["item_code_type"] = "0";
    details["country_code"] = fields["country_code"];
    details["ShopLogo"] = "";
    details["shop_country"] = fields["txt_country"];
    shop.details = std::move(details);
    m_shops.push_back(std::move(shop));
    // Marks the sign-up as finished, which sends the next call for it into the password change
    // above. The id is read from the stored shop because the local one has been moved from.
    entry->shopId = m_shops.back().id;
    m_owners->add({email.toStdString(), password.toStdString(), Json(*entry->shopId)});
    return firstAnswer(std::to_string(*entry->shopId) + "|" + std::to_string(entry->lastId),
                       "Password set successfully");
}

// The details are sent as JSON text inside the data string, not as a nested object, so the client
// has to parse twice. If m_unknownShopDetails is set, it is the answer for ids that match no shop,
// in place of the 404.
Answer SignupService::shopDetails(const RecordedRequest& request) {
    if (auto missing = missingKey(request, {"shopId"})) return firstRefusal(*missing, 400);
    if (const Shop* known = findShop(request, "shopId"))
        return firstAnswer(known->details.dump(), "Success");
    if (m_unknownShopDetails) return firstAnswer(m_unknownShopDetails->dump(), "Success");
    return firstRefusal("Shop not found", 404);
}

Answer SignupService::allMethods(const RecordedRequest&) {
    return firstAnswer(orderingMethods().dump(), "Success");
}

// Lists only the methods the shop has an entry for, on or off, with names in capitals such as
// "TAKE AWAY". A shop fresh from sign-up has no entries and gets "[]".
Answer SignupService::shopMethods(const RecordedRequest& request) {
    if (auto missing = missingKey(request, {"shop_id", "menu_id"}))
        return firstRefusal(*missing, 400);
    const Shop* known = findShop(request, "shop_id");
    if (!known) return firstRefusal("Shop not found", 404);
    Json list = Json::array();
    for (const Json& method : orderingMethods()) {
        const auto entry = known->methods.find(method["id"].get<qint64>());
        if (entry == known->methods.end()) continue;
        list.push_back({{"method_id", method["id"]},
                        {"method_name", upper(method["delivery_method_name"])},
                        {"method_status", entry->second ? 1 : 0}});
    }
    return firstAnswer(list.dump(), "Success");
}

// Checks the request's form first, then the shop, then the method, and changes the shop only when
// all of them pass. The shop is looked up by number because the overload that takes a request
// returns a const shop.
Answer SignupService::updateMethod(const RecordedRequest& request) {
    if (auto missing =
            missingKey(request, {"shop_id", "order_method_id", "method_status", "menu_id", "flag"}))
        return firstRefusal(*missing, 400);
    const QString status = request.queryValue(text("method_status"));
    if (status != u"0" && status != u"1") return firstRefusal("method_status must be 0 or 1", 400);
    if (request.queryValue(text("flag")) != u"order_method")
        return firstRefusal("flag must be order_method", 400);
    const auto shopId = wholeNumber(request.queryValue(text("shop_id")));
    Shop* known = shopId ? findShop(*shopId) : nullptr;
    if (!known) return firstRefusal("Shop not found", 404);
    const auto methodId = wholeNumber(request.queryValue(text("order_method_id")));
    // Kept in a local because orderingMethods builds a new array on each call, and begin and end
    // must come from the same one.
    const Json methods = orderingMethods();
    const bool exists = methodId && std::any_of(methods.begin(), methods.end(), [&](const Json& m) {
                            return m["id"].get<qint64>() == *methodId;
                        });
    if (!exists) return firstRefusal("Ordering method not found", 404);
    // Creates the entry if the shop had none, so the method shows up in shopMethods from then on,
    // even when it was set to 0.
    known->methods[*methodId] = status == u"1";
    return firstAnswer("", methodUpdatedMessage());
}

// Only sends a mail; the stored password stays as it is. The mail goes to the address as the
// account has it, not as typed in the request, and its code is empty so that lastCodeFor skips it.
Answer SignupService::forgotPassword(const RecordedRequest& request) {
    if (auto missing = missingKey(request, {"emailId", "subDomain"}))
        return firstRefusal(*missing, 400);
    const QString email = request.queryValue(text("emailId")).trimmed();
    const OwnerLogin* owner = m_owners->findByEmail(email);
    if (!owner) return firstAnswer("", notRegisteredMessage(), "0");
    Mail mail{QString::fromStdString(owner->email), QString(),
              QStringLiteral("Reset your Kavrello password"), QString(),
              QStringLiteral("Follow the reset link to choose a new password.")};
    if (!deliver(std::move(mail))) return firstAnswer("", "Mail could not be sent", "0");
    return firstAnswer("", resetSentMessage());
}

// Answers in the second back end's envelope, with the two flags from setupStatus as a plain
// string. They are worked out on each request, so a method switched on a moment ago already
// counts.
Answer SignupService::setupStatusAnswer(const RecordedRequest& request) {
    if (auto missing = missingKey(request, {"shop_id"})) return secondRefusal(*missing, 400);
    const Shop* known = findShop(request, "shop_id");
    if (!known) return secondRefusal("Shop not found", 404);
    return secondAnswer(setupStatus(*known), "Success");
}

Answer SignupService::businessType(const RecordedRequest& request) {
    if (auto missing = missingKey(request, {"shop_id", "type_id"}))
        return secondRefusal(*missing, 400);
    const auto type = wholeNumber(request.queryValue(text("type_id")));
    // Any whole number is accepted and stored on the shop; it is not compared with a list of
    // types. This check runs before the shop lookup, so a bad type for an unknown shop answers
    // 400, not 404.
    if (!type) return secondRefusal("type_id must be a number", 400);
    const auto shopId = wholeNumber(request.queryValue(text("shop_id")));
    Shop* known = shopId ? findShop(*shopId) : nullptr;
    if (!known) return secondRefusal("Shop not found", 404);
    known->businessType = *type;
    return secondAnswer(nullptr, "Business type saved");
}

} // namespace kvtest
