// The application's typed preferences: one getter and/or setter per key over the one store.
#pragma once

#include "foundation/preferences_store.h"
#include "foundation/result.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kv {

// Getters read memory only. Setters change memory at once and then rewrite the file; they return
// true when the file was written (false leaves the new value in memory, and the next successful
// write brings the file up to date). A stored value of another kind than its key's reads as the
// key's absent value. The first use of any accessor opens the store if init() has not run.
class AppPref {
public:
    // Opens the store once per process; later calls hand back the same store (and the same
    // outcome). A damaged file is moved aside and the store starts empty.
    static Status init();
    // Forgets the store, so the next init() reads the file again.
    static void resetForTests();
    // The store itself, for the keys kept without a typed accessor ("PlaySound", "key",
    // "PrintCalled", "OrderMessage", "printerType", the phone update prompt's keys).
    static PreferencesStore& store();

    // Many readers treat the stored text "null" like an absent value.
    static bool isAbsent(const std::optional<QString>& value) {
        return !value || *value == QStringLiteral("null");
    }
    // The value's text as those readers compare it: "null" when absent.
    static QString textOrNull(const std::optional<QString>& value) {
        return value ? *value : QStringLiteral("null");
    }

    // Shop identity and menu language.
    static std::optional<QString> getShopId();
    static bool setShopId(const QString& value);
    static std::optional<QString> getShopName();
    static bool setShopName(const QString& value);
    static std::optional<QString> getShopCurrency();
    static bool setShopCurrency(const QString& value);
    static std::optional<QString> getShopPhoneNo(); // "shopNumber"
    static bool setShopPhoneNo(const QString& value);
    static bool setShopEmail(const QString& value);
    static std::optional<QString> getShopAddress();
    static bool setShopAddress(const QString& value);
    static std::optional<QString> getShopWebsite();
    static bool setShopWebsite(const QString& value);
    static std::optional<QString> getShopCountryCode();
    static bool setShopCountryCode(const QString& value);
    static std::optional<QString> getShortCodeSearchType();
    static bool setShortCodeSearchType(const QString& value);
    static std::optional<QString> getSecShopName(); // "secShopAddress"
    static std::optional<QString> getSecondaryLan();
    static std::optional<QString> getDisplayLanMenu();
    static bool setDisplayLanMenu(); // writes "primary"

    // Sign-in state.
    static std::optional<bool> getIsSignUpDone();
    static bool setIsSignUpDone(); // writes true
    static std::optional<bool> getIsAdminLogin();
    static bool setIsAdminLogin(bool value);
    static std::optional<bool> getIsUserLogin();
    static bool setIsUserLogin(bool value);
    static std::optional<bool> getIsDemoMode();
    static bool setIsDemoMode(); // writes false
    static std::optional<QString> getUserName();
    static bool setUserName(const QString& value);
    static std::optional<QString> getUserType();
    static bool setUserType(const QString& value);
    static std::optional<QString> getUserCode();
    static bool setUserCode(const QString& value);
    static std::optional<QString> getUserLoginOnce();
    static bool setUserLoginOnce(); // writes "true"
    static std::optional<QString> getUserNameData();
    static bool setUserNameData(const QString& value);
    // The staff password is kept only as a salted digest: the setter takes the clear password,
    // the getter returns the stored verifier, and checkUserPasswordData() compares a typed one.
    static std::optional<QString> getUserPasswordData();
    static bool setUserPasswordData(const QString& password);
    static bool checkUserPasswordData(const QString& candidate);

    // Version and update.
    static std::optional<QString> getWindowsVersion();
    static bool setWindowsVersion(); // writes "1.13"
    static std::optional<QString> getStoreVersion();
    static bool setStoreVersion(const QString& value);
    static std::optional<QString> getSoftwareUpdate();
    static bool setSoftwareUpdate(); // writes "true"
    // Deletes "softwareUpdate" from memory and file.
    static void removeUpdate();

    // Language and layout.
    static std::optional<QString> getLanguage(); // "appLanguage"
    static bool setLanguage(const QString& value);
    static std::optional<QString> getLanguageCode(); // "appLanguageCode"
    static bool setLanguageCode(const QString& value);
    static std::optional<QString> getMenuType();
    static bool setMenuType(const QString& value);

    // Order in progress.
    static std::optional<qint64> getKotCount();
    static bool setKotCount(qint64 value);
    static QString getSelectedOrderId(); // empty when absent
    static bool setSelectedOrderId(const QString& value);
    static QString getSelectedOrderObj(); // empty when absent
    static bool setSelectedOrderObj(const QString& value);
    static bool setSelectedKotId(const QString& value);
    static std::optional<QString> getOrderTotalAmount();
    static bool setOrderTotalAmount(const QString& value);
    static std::optional<QString> getDiscountedAmount();
    static bool setDiscountedAmount(const QString& value);
    static std::optional<QString> getDiscountPercentage(); // "discountPercentageType"
    static bool setDiscountPercentage(const QString& value);
    static std::optional<QString> getDiscountAmount(); // "discountAmountType"
    static bool setDiscountAmount(const QString& value);
    static std::optional<qint64> getPaymentMethod();
    static bool setPaymentMethod(qint64 value);
    static std::optional<QString> getCustomerName();
    static bool setCustomerName(const QString& value);
    static std::optional<QString> getCartItems();
    static bool setCartItems(const QString& value);
    static QStringList getOfflineOrderIdList(); // empty when absent
    static bool setOfflineOrderIdList(const QStringList& value);
    static QStringList getOfflineTableList(); // empty when absent
    static bool setOfflineTableList(const QStringList& value);

    // Printing.
    static std::optional<qint64> getPrintingMode();
    static bool setPrintingMode(qint64 value);
    static std::optional<QString> getOrderTypeForPrinting();
    static std::optional<bool> getCashDrawerSetting(); // "isCashDrawerOpen"
    static bool setCashDrawerSetting(bool value);
    static QStringList getPrinterList(); // "savedPrinterList", empty when absent
    static bool setPrinterList(const QStringList& value);
    static std::optional<QStringList> getPrinterIPList(); // "printerIpList"
    static bool setPrinterIPList(const QStringList& value);
    static std::optional<QStringList> getBluetoothPrinterList();
    static bool setBluetoothPrinterList(const QStringList& value);
    static std::optional<QString> getPrinterIP(); // "printer_IP"
    static bool setPrinterIP(const QString& value);
    static std::optional<QString> getUsbPrinter();
    static bool setUsbprinter(const QString& value);
    static std::optional<QString> getPairedBluetoothPrinterId();
    static bool setPairedBluetoothPrinterId(const QString& value);
    static std::optional<QString> getPairedBluetoothPrinterName();
    static bool setPairedBluetoothPrinterName(const QString& value);

    // Sign-up.
    // The e-mail code is kept only as a salted digest, like the staff password.
    static std::optional<QString> getEmailOTP();
    static bool setEmailOTP(const QString& code);
    static bool checkEmailOTP(const QString& candidate);
    static std::optional<QString> getShopLastID(); // "shop_last_id"
    static bool setShopLastID(const QString& value);
    static bool setShopCountry(const QString& value); // "shop_country"
    static bool setSubdomain(const QString& value);
    static std::optional<bool> getIsSetupDone();
    static bool setIsSetupDone(bool value);
    static bool setIsRestaurantLogin(bool value);
    static bool setIsRestaurantPasswordSet(bool value);
};

} // namespace kv
