/*
 * Gives preference keys typed getters and setters, thin forwards to one process-wide
 * PreferencesStore. Accessors reach it through store(), which opens the file on first use, so a
 * read needs no explicit init() before it. Two keys hold secrets and take a longer path: their
 * setters turn the clear text into a digest first, and their check methods verify a candidate
 * against it. Key strings are repeated in getter and setter and must match exactly. They are also
 * the names under which existing files hold their values, so changing one makes the saved value
 * unreachable.
 */
#include "foundation/app_pref.h"

#include "foundation/secret_protection.h"

#include <QLoggingCategory>

#include <memory>

namespace kv {
namespace {

Q_LOGGING_CATEGORY(lcAppPref, "kv.preferences")

std::unique_ptr<PreferencesStore> g_store;
// Outcome of the open that went with g_store, kept so that repeated init() calls can report it
// without opening again. It describes the present store, so the two are set and reset together.
Status g_openStatus;

// A secret is stored only as its digest; a failed digest stores nothing rather than the secret.
bool setDigest(const QString& key, const QString& secret) {
    // The digest is made before the store is touched, so when that fails the digest saved earlier
    // stays in force and the old secret keeps matching.
    const QString digest = SecretProtection::makeDigest(secret);
    if (digest.isEmpty()) {
        // Logs the key and leaves out the secret, which must not reach the diagnostics.
        qCWarning(lcAppPref) << "no digest could be made, key not stored:" << key;
        // False here means nothing changed, while false from setString() below can mean that
        // memory already holds the new digest. The result alone does not tell a caller which of
        // the two happened.
        return false;
    }
    return AppPref::store().setString(key, digest);
}

// Verifies through SecretProtection instead of comparing strings, because the digests are salted
// and a second digest of the same text would differ from the stored one. With no digest stored,
// the && stops before verifyDigest() and the answer is false, so an unset secret matches no
// candidate, not even an empty one.
bool checkDigest(const QString& key, const QString& candidate) {
    const auto digest = AppPref::store().getString(key);
    return digest && SecretProtection::verifyDigest(*digest, candidate);
}

} // namespace

// The store pointer is set before open() runs and stays set whatever the outcome. A failed open is
// therefore not retried: later calls return the first failure until resetForTests() drops the
// store.
Status AppPref::init() {
    if (!g_store) {
        g_store = std::make_unique<PreferencesStore>(PreferencesStore::defaultFilePath());
        g_openStatus = g_store->open();
    }
    return g_openStatus;
}

// Destroys the store, so a reference taken from store() earlier dangles afterwards and must be
// fetched again. The status goes back to success so that an old failure does not outlive its
// store.
void AppPref::resetForTests() {
    g_store.reset();
    g_openStatus = Status::success();
}

// Has an object to return even after a failed open, since init() leaves g_store filled in either
// case. A caller that needs to know about the failure calls init() and reads its Status.
PreferencesStore& AppPref::store() {
    if (!g_store) (void)init(); // the failure is already on the diagnostics
    return *g_store;
}

// Pass the clear password, not the result of getUserPasswordData(): that text would be digested a
// second time and the real password would stop matching.
bool AppPref::setUserPasswordData(const QString& password) {
    return setDigest(QStringLiteral("userPasswordData"), password);
}
bool AppPref::checkUserPasswordData(const QString& candidate) {
    return checkDigest(QStringLiteral("userPasswordData"), candidate);
}
// A new code replaces the digest of the previous one under the same key, so checkEmailOTP()
// compares with the latest code that was stored.
bool AppPref::setEmailOTP(const QString& code) {
    return setDigest(QStringLiteral("emailOTP"), code);
}
bool AppPref::checkEmailOTP(const QString& candidate) {
    return checkDigest(QStringLiteral("emailOTP"), candidate);
}

// Afterwards getSoftwareUpdate() returns no value, rather than the text "false", until
// setSoftwareUpdate() writes "true" again. The result of remove() is dropped, so callers do not
// learn whether the file was rewritten.
void AppPref::removeUpdate() {
    (void)store().remove(QStringLiteral("softwareUpdate"));
}

// A missing key gives an empty optional, which is distinct from a stored text. After
// setShopId("null") the optional does hold a value, yet AppPref::isAbsent() returns true for it,
// so the two tests are not interchangeable.
std::optional<QString> AppPref::getShopId() {
    return store().getString(QStringLiteral("shopId"));
}
bool AppPref::setShopId(const QString& value) {
    return store().setString(QStringLiteral("shopId"), value);
}
std::optional<QString> AppPref::getShopName() {
    return store().getString(QStringLiteral("shopName"));
}
bool AppPref::setShopName(const QString& value) {
    return store().setString(QStringLiteral("shopName"), value);
}
std::optional<QString> AppPref::getShopCurrency() {
    return store().getString(QStringLiteral("shopCurrency"));
}
bool AppPref::setShopCurrency(const QString& value) {
    return store().setString(QStringLiteral("shopCurrency"), value);
}
// Code that reads this key through store() directly must ask for "shopNumber"; "shopPhoneNo" would
// not find what setShopPhoneNo() wrote.
std::optional<QString> AppPref::getShopPhoneNo() {
    return store().getString(QStringLiteral("shopNumber"));
}
bool AppPref::setShopPhoneNo(const QString& value) {
    return store().setString(QStringLiteral("shopNumber"), value);
}
// The class has no getter for this key, so a reader goes through store().getString() with the same
// spelling.
bool AppPref::setShopEmail(const QString& value) {
    return store().setString(QStringLiteral("shopEmail"), value);
}
std::optional<QString> AppPref::getShopAddress() {
    return store().getString(QStringLiteral("shopAddress"));
}
bool AppPref::setShopAddress(const QString& value) {
    return store().setString(QStringLiteral("shopAddress"), value);
}
std::optional<QString> AppPref::getShopWebsite() {
    return store().getString(QStringLiteral("shopWebsite"));
}
bool AppPref::setShopWebsite(const QString& value) {
    return store().setString(QStringLiteral("shopWebsite"), value);
}
std::optional<QString> AppPref::getShopCountryCode() {
    return store().getString(QStringLiteral("shopCountryCode"));
}
bool AppPref::setShopCountryCode(const QString& value) {
    return store().setString(QStringLiteral("shopCountryCode"), value);
}
std::optional<QString> AppPref::getShortCodeSearchType() {
    return store().getString(QStringLiteral("shortCodeSearchType"));
}
bool AppPref::setShortCodeSearchType(const QString& value) {
    return store().setString(QStringLiteral("shortCodeSearchType"), value);
}
std::optional<QString> AppPref::getSecShopName() {
    return store().getString(QStringLiteral("secShopAddress"));
}
std::optional<QString> AppPref::getSecondaryLan() {
    return store().getString(QStringLiteral("secondaryLan"));
}
std::optional<QString> AppPref::getDisplayLanMenu() {
    return store().getString(QStringLiteral("displayLanMenu"));
}
std::optional<QString> AppPref::getUserName() {
    return store().getString(QStringLiteral("userName"));
}
bool AppPref::setUserName(const QString& value) {
    return store().setString(QStringLiteral("userName"), value);
}
std::optional<QString> AppPref::getUserType() {
    return store().getString(QStringLiteral("userType"));
}
bool AppPref::setUserType(const QString& value) {
    return store().setString(QStringLiteral("userType"), value);
}
std::optional<QString> AppPref::getUserCode() {
    return store().getString(QStringLiteral("userCode"));
}
bool AppPref::setUserCode(const QString& value) {
    return store().setString(QStringLiteral("userCode"), value);
}
// This is text, not a flag: setUserLoginOnce() stores the string "true", so store().getBool() on
// the key would read as absent.
std::optional<QString> AppPref::getUserLoginOnce() {
    return store().getString(QStringLiteral("userLoginOnce"));
}
std::optional<QString> AppPref::getUserNameData() {
    return store().getString(QStringLiteral("userNameData"));
}
bool AppPref::setUserNameData(const QString& value) {
    return store().setString(QStringLiteral("userNameData"), value);
}
// Shows whether a password has been set. Comparing the result with typed text fails even for the
// right password, which is why checkUserPasswordData() exists.
std::optional<QString> AppPref::getUserPasswordData() {
    return store().getString(QStringLiteral("userPasswordData"));
}
std::optional<QString> AppPref::getWindowsVersion() {
    return store().getString(QStringLiteral("windowsVersion"));
}
std::optional<QString> AppPref::getStoreVersion() {
    return store().getString(QStringLiteral("storeVersion"));
}
bool AppPref::setStoreVersion(const QString& value) {
    return store().setString(QStringLiteral("storeVersion"), value);
}
std::optional<QString> AppPref::getSoftwareUpdate() {
    return store().getString(QStringLiteral("softwareUpdate"));
}
// Language and language code are separate keys and neither setter touches the other, so a caller
// that wants them in step writes both.
std::optional<QString> AppPref::getLanguage() {
    return store().getString(QStringLiteral("appLanguage"));
}
bool AppPref::setLanguage(const QString& value) {
    return store().setString(QStringLiteral("appLanguage"), value);
}
std::optional<QString> AppPref::getLanguageCode() {
    return store().getString(QStringLiteral("appLanguageCode"));
}
bool AppPref::setLanguageCode(const QString& value) {
    return store().setString(QStringLiteral("appLanguageCode"), value);
}
std::optional<QString> AppPref::getMenuType() {
    return store().getString(QStringLiteral("menuType"));
}
bool AppPref::setMenuType(const QString& value) {
    return store().setString(QStringLiteral("menuType"), value);
}
bool AppPref::setSelectedKotId(const QString& value) {
    return store().setString(QStringLiteral("selectedKotId"), value);
}
// Amounts are kept as text and pass through unconverted, so number format and rounding are up to
// the callers that write and parse them.
std::optional<QString> AppPref::getOrderTotalAmount() {
    return store().getString(QStringLiteral("orderTotalAmount"));
}
bool AppPref::setOrderTotalAmount(const QString& value) {
    return store().setString(QStringLiteral("orderTotalAmount"), value);
}
std::optional<QString> AppPref::getDiscountedAmount() {
    return store().getString(QStringLiteral("discountedAmount"));
}
bool AppPref::setDiscountedAmount(const QString& value) {
    return store().setString(QStringLiteral("discountedAmount"), value);
}
std::optional<QString> AppPref::getDiscountPercentage() {
    return store().getString(QStringLiteral("discountPercentageType"));
}
bool AppPref::setDiscountPercentage(const QString& value) {
    return store().setString(QStringLiteral("discountPercentageType"), value);
}
std::optional<QString> AppPref::getDiscountAmount() {
    return store().getString(QStringLiteral("discountAmountType"));
}
bool AppPref::setDiscountAmount(const QString& value) {
    return store().setString(QStringLiteral("discountAmountType"), value);
}
std::optional<QString> AppPref::getCustomerName() {
    return store().getString(QStringLiteral("customerName"));
}
bool AppPref::setCustomerName(const QString& value) {
    return store().setString(QStringLiteral("customerName"), value);
}
// The cart is one string that is neither parsed nor checked here, so its format is a matter
// between its writers and readers. A set replaces the whole text.
std::optional<QString> AppPref::getCartItems() {
    return store().getString(QStringLiteral("cartItems"));
}
bool AppPref::setCartItems(const QString& value) {
    return store().setString(QStringLiteral("cartItems"), value);
}
std::optional<QString> AppPref::getOrderTypeForPrinting() {
    return store().getString(QStringLiteral("orderTypeForPrinting"));
}
std::optional<QString> AppPref::getPrinterIP() {
    return store().getString(QStringLiteral("printer_IP"));
}
bool AppPref::setPrinterIP(const QString& value) {
    return store().setString(QStringLiteral("printer_IP"), value);
}
std::optional<QString> AppPref::getUsbPrinter() {
    return store().getString(QStringLiteral("usbPrinter"));
}
bool AppPref::setUsbprinter(const QString& value) {
    return store().setString(QStringLiteral("usbPrinter"), value);
}
// Id and name are saved by two separate writes, each with its own result, so one can reach the
// file while the other fails. Check both when pairing a printer.
std::optional<QString> AppPref::getPairedBluetoothPrinterId() {
    return store().getString(QStringLiteral("pairedBluetoothPrinterId"));
}
bool AppPref::setPairedBluetoothPrinterId(const QString& value) {
    return store().setString(QStringLiteral("pairedBluetoothPrinterId"), value);
}
std::optional<QString> AppPref::getPairedBluetoothPrinterName() {
    return store().getString(QStringLiteral("pairedBluetoothPrinterName"));
}
bool AppPref::setPairedBluetoothPrinterName(const QString& value) {
    return store().setString(QStringLiteral("pairedBluetoothPrinterName"), value);
}
std::optional<QString> AppPref::getEmailOTP() {
    return store().getString(QStringLiteral("emailOTP"));
}
std::optional<QString> AppPref::getShopLastID() {
    return store().getString(QStringLiteral("shop_last_id"));
}
bool AppPref::setShopLastID(const QString& value) {
    return store().setString(QStringLiteral("shop_last_id"), value);
}
// Separate from "shopCountryCode": writing one leaves the other as it was.
bool AppPref::setShopCountry(const QString& value) {
    return store().setString(QStringLiteral("shop_country"), value);
}
bool AppPref::setSubdomain(const QString& value) {
    return store().setString(QStringLiteral("subdomain"), value);
}
// A missing key and a stored empty string both come back as an empty QString, so callers test
// isEmpty() and cannot tell the two apart.
QString AppPref::getSelectedOrderId() {
    return store().getString(QStringLiteral("selectedOrderId")).value_or(QString());
}
bool AppPref::setSelectedOrderId(const QString& value) {
    return store().setString(QStringLiteral("selectedOrderId"), value);
}
QString AppPref::getSelectedOrderObj() {
    return store().getString(QStringLiteral("selectedOrderObj")).value_or(QString());
}
bool AppPref::setSelectedOrderObj(const QString& value) {
    return store().setString(QStringLiteral("selectedOrderObj"), value);
}
// The optional has three states, and testing it directly asks whether a value exists, not whether
// it is true. With false stored, if (getIsSignUpDone()) still takes the branch; value_or(false)
// gives the flag itself.
std::optional<bool> AppPref::getIsSignUpDone() {
    return store().getBool(QStringLiteral("isSignUpDone"));
}
std::optional<bool> AppPref::getIsAdminLogin() {
    return store().getBool(QStringLiteral("isAdminLogin"));
}
// The admin and user flags are independent: setting one does not clear the other, so switching
// roles takes two calls.
bool AppPref::setIsAdminLogin(bool value) {
    return store().setBool(QStringLiteral("isAdminLogin"), value);
}
std::optional<bool> AppPref::getIsUserLogin() {
    return store().getBool(QStringLiteral("isUserLogin"));
}
bool AppPref::setIsUserLogin(bool value) {
    return store().setBool(QStringLiteral("isUserLogin"), value);
}
std::optional<bool> AppPref::getIsDemoMode() {
    return store().getBool(QStringLiteral("isDemoMode"));
}
std::optional<bool> AppPref::getCashDrawerSetting() {
    return store().getBool(QStringLiteral("isCashDrawerOpen"));
}
bool AppPref::setCashDrawerSetting(bool value) {
    return store().setBool(QStringLiteral("isCashDrawerOpen"), value);
}
std::optional<bool> AppPref::getIsSetupDone() {
    return store().getBool(QStringLiteral("isSetupDone"));
}
bool AppPref::setIsSetupDone(bool value) {
    return store().setBool(QStringLiteral("isSetupDone"), value);
}
bool AppPref::setIsRestaurantLogin(bool value) {
    return store().setBool(QStringLiteral("isRestaurantLogin"), value);
}
bool AppPref::setIsRestaurantPasswordSet(bool value) {
    return store().setBool(QStringLiteral("isRestaurantPasswordSet"), value);
}
// A count that was not stored is an empty optional, not 0, so callers choose their own start.
// Nothing here increments: to go up from 4, a caller reads 4 and stores 5.
std::optional<qint64> AppPref::getKotCount() {
    return store().getInt(QStringLiteral("kotCount"));
}
bool AppPref::setKotCount(qint64 value) {
    return store().setInt(QStringLiteral("kotCount"), value);
}
std::optional<qint64> AppPref::getPaymentMethod() {
    return store().getInt(QStringLiteral("paymentMethod"));
}
bool AppPref::setPaymentMethod(qint64 value) {
    return store().setInt(QStringLiteral("paymentMethod"), value);
}
std::optional<qint64> AppPref::getPrintingMode() {
    return store().getInt(QStringLiteral("printingMode"));
}
bool AppPref::setPrintingMode(qint64 value) {
    return store().setInt(QStringLiteral("printingMode"), value);
}
// The setter replaces the whole list, so adding an entry means read, append, write back. With "7"
// stored, writing a list of just "8" loses "7".
QStringList AppPref::getOfflineOrderIdList() {
    return store().getStringList(QStringLiteral("offlineOrderIdList")).value_or(QStringList());
}
bool AppPref::setOfflineOrderIdList(const QStringList& value) {
    return store().setStringList(QStringLiteral("offlineOrderIdList"), value);
}
QStringList AppPref::getOfflineTableList() {
    return store().getStringList(QStringLiteral("offlineTableList")).value_or(QStringList());
}
bool AppPref::setOfflineTableList(const QStringList& value) {
    return store().setStringList(QStringLiteral("offlineTableList"), value);
}
QStringList AppPref::getPrinterList() {
    return store().getStringList(QStringLiteral("savedPrinterList")).value_or(QStringList());
}
bool AppPref::setPrinterList(const QStringList& value) {
    return store().setStringList(QStringLiteral("savedPrinterList"), value);
}
// Unlike getPrinterList(), this keeps a missing key apart from a stored empty list, so check the
// optional before using the list.
std::optional<QStringList> AppPref::getPrinterIPList() {
    return store().getStringList(QStringLiteral("printerIpList"));
}
bool AppPref::setPrinterIPList(const QStringList& value) {
    return store().setStringList(QStringLiteral("printerIpList"), value);
}
std::optional<QStringList> AppPref::getBluetoothPrinterList() {
    return store().getStringList(QStringLiteral("bluetoothPrinterList"));
}
bool AppPref::setBluetoothPrinterList(const QStringList& value) {
    return store().setStringList(QStringLiteral("bluetoothPrinterList"), value);
}
bool AppPref::setDisplayLanMenu() {
    return store().setString(QStringLiteral("displayLanMenu"), QStringLiteral("primary"));
}
bool AppPref::setIsSignUpDone() {
    return store().setBool(QStringLiteral("isSignUpDone"), true);
}
// Changes getIsDemoMode() from no value to a held false, which matters to callers that test for
// presence.
bool AppPref::setIsDemoMode() {
    return store().setBool(QStringLiteral("isDemoMode"), false);
}
bool AppPref::setUserLoginOnce() {
    return store().setString(QStringLiteral("userLoginOnce"), QStringLiteral("true"));
}
// The version is a literal here and is repeated in the header's comment, so change both together.
bool AppPref::setWindowsVersion() {
    return store().setString(QStringLiteral("windowsVersion"), QStringLiteral("1.13"));
}
bool AppPref::setSoftwareUpdate() {
    return store().setString(QStringLiteral("softwareUpdate"), QStringLiteral("true"));
}

} // namespace kv
