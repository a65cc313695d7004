// The order hub: the menu, the cart, the order context, the checkout forms, the settle keypad and
// the item customisation that every cashier screen reads and changes.
#pragma once

#include "foundation/async_task.h"
#include "foundation/box.h"
#include "foundation/box_records.h"
#include "foundation/result.h"
#include "foundation/text_field_model.h"
#include "menu/cart_line.h"
#include "menu/custom_selection.h"
#include "menu/menu_records.h"
#include "menu/old_kot.h"
#include "menu/scroll_position_model.h"
#include "menu/shop_details.h"
#include "menu/tab_controller_model.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>

namespace kv {

struct UploadInDoubt;

// Replaces the offline menu record under "offlineMenu" and compacts the box, so the next opening
// reads one menu instead of every one downloaded before. An error only when the record could not
// be stored; the box then holds the former one.
// The record is encoded and written on a worker thread while the event loop turns; the box and
// the record must outlive the task, and the record must not change until it completes.
QCoro::Task<Status> storeOfflineMenu(TypedBox<OfflineMenuDataModel>& box,
                                     std::shared_ptr<OfflineMenuDataModel> record);

// Screens own nothing of the order state: they read these fields, change the lists and text
// fields the hub hands out by reference, and redraw on changed(). Every operation runs on the one
// event loop.
class MenuScreenProvider : public QObject {
    Q_OBJECT
public:
    // "Total: " etc. are built with the preference shopCurrency, read at each call.
    explicit MenuScreenProvider(QObject* parent = nullptr);
    ~MenuScreenProvider() override;

    // Screens that change a list or field in place announce it through here.
    void notifyListeners() { emit changed(); }

    // ---- Stored data (boxes opened at start-up; an unopened box leaves its handle empty) ----
    const TypedBox<OfflineMenuDataModel>& menuBox() const { return m_menuBox; }
    TypedBox<OfflineMenuDataModel>& menuBox() { return m_menuBox; }
    const TypedBox<OfflineActiveOrderListModel>& orderBox() const { return m_orderBox; }
    TypedBox<OfflineActiveOrderListModel>& orderBox() { return m_orderBox; }
    const TypedBox<OfflineTableListModel>& tableBox() const { return m_tableBox; }
    TypedBox<OfflineTableListModel>& tableBox() { return m_tableBox; }
    const TypedBox<OfflinePastOrdersListModel>& pastOrderBox() const { return m_pastOrderBox; }
    TypedBox<OfflinePastOrdersListModel>& pastOrderBox() { return m_pastOrderBox; }
    // The menu and open-order boxes under the names the order screens know them by.
    TypedBox<OfflineMenuDataModel>& offlineMenuBox() { return m_menuBox; }
    TypedBox<OfflineActiveOrderListModel>& activeOrderBox() { return m_orderBox; }

    // ---- Menu view ----
    const QList<MenuCategory>& categoryList() const { return m_categoryList; }
    // The category list as one JSON list (what the offline record holds).
    const nlohmann::ordered_json& categoryListJson() const;
    int selectedCategoryIndex() const { return m_selectedCategoryIndex; }
    // The category at selectedCategoryIndex; an empty view when the menu has none.
    MenuCategory selectedCategory() const;
    const QList<MenuItem>& categoryItemList() const { return m_categoryItemList; }
    // The selected category's item names in lower case, in its order, as the name searches
    // compare them.
    const QStringList& categoryItemNamesLowered() const;
    // The item grid's list: the selected category's items or a search result.
    QList<MenuItem>& shownItemList() { return m_shownItemList; }
    const QList<MenuItem>& shownItemList() const { return m_shownItemList; }
    bool isMenuLoading() const { return m_isMenuLoading; }
    TextFieldModel& itemCodeController() { return m_itemCodeController; }
    // International dial code ("+91") to two-letter country code ("IN"); later rows of the table
    // win where a dial code repeats.
    static const QHash<QString, QString>& dialCodeCountryMap();

    // Downloads the menu of the shop, adds "All Items" (menus of 1 to 50 categories), shows it
    // and replaces the offline record. A failed or undecodable download puts the previous menu
    // back and gives the error; the stored record is then unchanged.
    QCoro::Task<Status> getRestaurantMenu(QString shopId);
    // Loads the offline menu into the menu view and notifies. Without a stored menu, or with an
    // empty one, the view is empty.
    void getRestaurantMenuFromDatabase();
    // Selects the category at that position (its items become the grid's list) and notifies; a
    // position outside the list is ignored.
    void getCategoryItemsList(int index);
    // Fetches the shop details, writes the shop preferences and starts the logo fetch without
    // waiting for it. Absent or null texts are skipped; an absent or empty "ShopLogo" means no
    // logo.
    QCoro::Task<Status> getRestaurantDetails();
    // Downloads the picture and adds it as a ShopLogo record; gives its bytes.
    QCoro::Task<Result<QByteArray>> convertNetworkImageToBytes(QString url);
    // Plain GET; none for a status other than 200 or a transport failure.
    static QCoro::Task<std::optional<QByteArray>> getBytesFromUrl(QString url);
    // "null" for a dial code that is not in the table.
    static QString getCountryCode(const QString& dialCode);
    // Records the application's own version (the build's version) in the preference storeVersion.
    void getAppVersion();

    // ---- Cart ----
    QList<CartLine>& cartItemList() { return m_cartItemList; }
    const QList<CartLine>& cartItemList() const { return m_cartItemList; }
    int cartItemCount() const { return m_cartItemCount; }
    double cartTotalAmount() const { return m_cartTotalAmount; }
    QList<OrderTaxLine>& cartTaxList() { return m_cartTaxList; }
    const QList<OrderTaxLine>& cartTaxList() const { return m_cartTaxList; }
    double cartGrandTotal() const { return m_cartGrandTotal; }
    ScrollPositionModel& cartScrollController() { return m_cartScrollController; }

    // Building blocks; each notifies. The index operations ignore a position outside the cart.
    void insertCartItems(const CartLine& line);
    void updateItemQuantity(int index, qint64 quantity);
    void deleteCartItems(int index);
    void updateCartItemTotal(int count);
    void updateCartTotalAmount(double amount);
    // Empties the lines, the taxes and the old KOTs; all totals become 0.
    void clearCartItems();
    // The taxes of one unit: price times each rate's percentage, divided by 100, in rate order.
    // Fails when a rate's percentage is not a number. Does not notify.
    static Result<QList<ItemTaxLine>> getItemTaxList(double unitPrice,
                                                     const QList<ItemTaxRate>& rates);
    // Rebuilds cartTaxList (one line per tax name, in order of first appearance) and
    // cartGrandTotal, and notifies.
    void getCartItemTaxList();

    // Whole cart actions with their bookkeeping of cartTotalAmount and cartItemCount.
    // A tap on an item without options (or its submitted code): a new plain line, or one more
    // of the same plain item under the same category. Fails, changing nothing, when the item's
    // "Price" is not a number.
    Status addPlainItem(const MenuItem& item);
    // "+" of a cart line.
    void increaseCartLine(int index);
    // "-" of a cart line above quantity 1; false (and nothing changed) at quantity 1, where the
    // tile asks before calling removeCartLine.
    bool decreaseCartLine(int index);
    // "-" at quantity 1, confirmed: the line goes. When it was the only line the cart is
    // cleared and the old KOTs of the selected order or table are loaded again.
    void removeCartLine(int index);
    // Delete, confirmed: the line goes with its whole quantity (the only line: as above).
    void deleteCartLine(int index);

    // ---- Order context ----
    const QString& selectedOrderMethod() const { return m_selectedOrderMethod; }
    const QString& selectedTableNumber() const { return m_selectedTableNumber; }
    int selectedPaymentMethod() const { return m_selectedPaymentMethod; }
    int selectedOption() const { return m_selectedOption; }
    // None until the phone ordering page has created one; that page calls
    // createTabBarController (which replaces an earlier controller).
    TabControllerModel* tabBarController() const { return m_tabBarController; }
    TabControllerModel* createTabBarController(int length, int initialIndex);
    // Selects that tab when a controller exists; does nothing before.
    void selectTab(int index);
    QList<OldKot>& oldKotList() { return m_oldKotList; }
    const QList<OldKot>& oldKotList() const { return m_oldKotList; }

    void updateSelectedOption(int option);
    void updateSelectedTableNumber(const QString& tableNumber);
    void updateSelectedOrderMethod(const QString& orderType);
    void updatePaymentMethodSelected(int paymentCode);

    // ---- Customer forms of the checkout ----
    TextFieldModel& customerNameController() { return m_customerNameController; }
    TextFieldModel& customerMobileController() { return m_customerMobileController; }
    TextFieldModel& customerEmailController() { return m_customerEmailController; }
    const QString& customerMobileWithCode() const { return m_customerMobileWithCode; }
    void setCustomerMobileWithCode(const QString& mobile);
    TextFieldModel& streetController() { return m_streetController; }
    TextFieldModel& cityController() { return m_cityController; }
    TextFieldModel& stateController() { return m_stateController; }
    TextFieldModel& countryController() { return m_countryController; }
    bool isDiscountExpanded() const { return m_isDiscountExpanded; }
    void setDiscountExpanded(bool expanded);
    void toggleDiscountExpanded() { setDiscountExpanded(!m_isDiscountExpanded); }
    // "Amount" or "Percentage".
    const QString& discountType() const { return m_discountType; }
    void setDiscountType(const QString& type);
    TextFieldModel& discountAmountController() { return m_discountAmountController; }
    TextFieldModel& discountPercentController() { return m_discountPercentController; }
    TextFieldModel& settleNameController() { return m_settleNameController; }
    TextFieldModel& settleMobileController() { return m_settleMobileController; }
    TextFieldModel& settleEmailController() { return m_settleEmailController; }
    const QStringList& storedMobileParts() const { return m_storedMobileParts; }
    void setStoredMobileParts(const QStringList& parts);
    const QString& storedMobileCountry() const { return m_storedMobileCountry; }
    void setStoredMobileCountry(const QString& country);
    const QString& settleMobileWithCode() const { return m_settleMobileWithCode; }
    void setSettleMobileWithCode(const QString& mobile);

    // ---- Settle keypad ----
    TextFieldModel& keypadController() { return m_keypadController; }
    void updateKeypadInputString(const QString& key);
    void backspaceKeypadinputString();
    void clearKeypadInputString();

    // ---- Item customisation (the pop-up holds no state: it draws these and calls below) ----
    // The item the pop-up is prepared for.
    const MenuItem& customizationItem() const { return m_customizationItem; }
    const QList<CustomizationGroup>& itemCustomizationList() const {
        return m_itemCustomizationList;
    }
    const QList<QList<int>>& groupAddOnCounts() const { return m_groupAddOnCounts; }
    const QList<int>& groupRequiredCounts() const { return m_groupRequiredCounts; }
    const QList<int>& groupSelectedCounts() const { return m_groupSelectedCounts; }
    const QList<bool>& groupValidFlags() const { return m_groupValidFlags; }
    // Whole numbers from the menu; kept as a real so a fractional add-on price is not cut off.
    double addOnTotal() const { return m_addOnTotal; }
    double selectedItemPrice() const { return m_selectedItemPrice; }
    // Null JSON until a size was chosen.
    const nlohmann::ordered_json& selectedSizeId() const { return m_selectedSizeId; }
    const std::optional<QString>& itemSizeRadioValue() const { return m_itemSizeRadioValue; }
    TextFieldModel& itemNoteController() { return m_itemNoteController; }
    bool isValidationPressed() const { return m_isValidationPressed; }
    const QList<QList<bool>>& preferenceSelections() const { return m_preferenceSelections; }
    const QList<int>& preferenceSelectedCounts() const { return m_preferenceSelectedCounts; }
    const QList<int>& preferenceRequiredFlags() const { return m_preferenceRequiredFlags; }
    const QList<bool>& preferenceValidFlags() const { return m_preferenceValidFlags; }

    // Clears the pop-up state before an opening (size, prices, counters, ticks, note).
    void resetAll();
    // Prepares the state for the item at that position of categoryItemList and asks the screens
    // to open the pop-up (itemCustomizationPopUpRequested).
    void showItemCustomizationPopUp(int index);
    // The opening steps for any item (the item tile passes its own): reset, first size, price,
    // preference lists, add-on lists.
    void prepareItemCustomization(const MenuItem& item);
    void getItemCustomization(const QList<CustomizationGroup>& groups);
    void initItemCustomizationLists();
    void createItemPreferenceLists(const MenuItem& item);
    void setSelectedItemPrice(double price);
    void updateItemSizeId(const nlohmann::ordered_json& sizeId);
    void updateItemSizeRadio(const std::optional<QString>& sizeName);
    void incrementAdditionalCustomizationPrice(double amount);
    void decrementAdditionalCustomizationPrice(double amount);
    void updateItemCustomizationSizeList(int group, int addOn, int quantity);
    void updateItemPreferenceSizeList(int group, int option, bool ticked);
    // The "Price" of the first entry whose "SizeName" is the chosen size; none when no entry
    // matches.
    std::optional<nlohmann::ordered_json>
    getSelectedAddOnPrice(const QList<AddOnSizePrice>& foodSubTypeList) const;
    void checkIsAddonSizeAvailable();
    // Checks every add-on group and then every preference group against its minimum; marks the
    // first failing one and stops there. Notifies only when all pass.
    bool validate();
    void updateIsValidationPressed();
    QList<CustomSelection> getCustomIds() const;
    QList<CustomDescription> getCustomDesc() const;
    QString getPreferenceNames(const QList<PreferenceGroup>& groups) const;

    // What the pop-up's controls do and show.
    enum class ChoiceResult {
        Changed,
        MaximumReached, // the pop-up shows "You have reached maximum selection"
        Unchanged,      // "-" at 0, or an add-on without a price in the chosen size
    };
    // A radio button of size row s: discards every add-on choice, keeps ticks and note.
    void chooseItemSize(int sizeIndex);
    ChoiceResult addOnPlus(int group, int addOn);
    ChoiceResult addOnMinus(int group, int addOn);
    ChoiceResult changePreferenceTick(int group, int option, bool ticked);
    // "Add Item": false when a required choice is missing (the pop-up shows "Please select all
    // required fields" and stays open) or the menu gives the line no computable tax; true when
    // the line went into the cart.
    bool addCustomizedItemToCart();
    // The line "Add Item" would add now; an error when a tax rate of the item has no percentage.
    Result<CartLine> buildCustomizedCartLine() const;
    // 0 for a group that is not mandatory; else "MinVal" for a several-choice group, 1 otherwise.
    int groupMinimum(int group) const;
    bool isGroupMarked(int group) const;
    bool isPreferenceGroupMarked(int group) const;
    // The add-on's price: by the chosen size when its price depends on it, else its own.
    std::optional<nlohmann::ordered_json> effectiveAddOnPrice(int group, int addOn) const;
    // "(Select any one)" / "(Select at least 2 out of 5 options)".
    QString addOnGroupSubtitle(int group) const;
    // "(Select up to 2 option)".
    QString preferenceGroupSubtitle(int group) const;
    // "Total: Rs. 175.0".
    QString customizationTotalText() const;

    // ---- Item code search ----
    // Narrows the grid to the selected category's items whose code contains the text (letters
    // compared in lower case); with add set, puts every item whose code equals it exactly into
    // the cart (or opens the pop-up for an item with options) and empties the input.
    QCoro::Task<Status> itemCodeSearchFilter(QString code, bool add);

    // ---- Orders: defined in menu_screen_provider_orders.cpp / _settled.cpp ----
    // Order numbers and KOT ids.
    // A number from 0 up to 99998 that no stored order uses (neither offlineOrderIdList nor the
    // open and settled orders): up to 20 random draws, then the first free number. Fails, with
    // a message for the cashier, when every number is taken.
    Result<int> getOrderId();
    // The draws come from here (tests make them deterministic); each call gives a number from
    // 0 up to 99998. Unset: the system's random source.
    void setOrderIdSource(std::function<int()> draw);
    // The user code, "-" and the next value of the KOT counter, which is stored at once.
    QString getKotId();
    // The order map of the current cart and customer form (31 keys).
    nlohmann::ordered_json getOrderObj();
    // The time orders are stamped with. Unset: local time.
    void setOrderClock(std::function<QDateTime()> clock);
    // Stores a new open order with one KOT (replacing a record of that number); gives that
    // KOT's id once the record is written.
    QCoro::Task<Result<QString>> insertIntoOfflineOrderList(QString orderNumber,
                                                            nlohmann::ordered_json orderMap,
                                                            bool isSettled);
    // Adds one KOT to a stored open order; gives its id. Fails without taking a KOT id when
    // no open order has that number, and fails when the store could not keep the KOT.
    Result<QString> updateOfflineOrderStatus(const QString& orderNumber,
                                             const QList<CartLine>& lines,
                                             const QList<OrderTaxLine>& taxes, double subtotal);
    // kotList: the OrderKot maps of an open order.
    QList<CartLine> mergeAllKotItems(const nlohmann::ordered_json& kotList);
    // The 30-key order map of an open order, totals and taxes recomputed from its KOT lines.
    Result<nlohmann::ordered_json> getFinalTakeAwayOrderObj(const QString& orderNumber,
                                                            bool useStoredCustomer);
    // Fills oldKotList from the selected table or open order; does not notify.
    void initOldKotList();
    // Removes the line at lineIndex of that KOT's item list (the one the cashier chose; its
    // name must still be itemName, letters compared in lower case, or nothing is removed).
    // refreshOrderHistory rebuilds the order history's open KOTs (its state object lives in a
    // later area). Fails when there is no such order, or the store could not keep the change.
    Status deleteOrderItem(const std::function<void()>& refreshOrderHistory,
                           const QString& orderNumber, const QString& itemName,
                           const QString& kotStatus, const QString& kotId, int lineIndex);
    // Fails, with the order kept, when the store could not remove it.
    Status voidOfflineOrder(const QString& orderNumber);
    void setCustomerDetailsFromTableNumber(const QString& tableNumber);
    void setCustomerDetailsFromTableNumberQuickSettle(const QString& tableNumber);
    void setCustomerDetailsFromOrderId(const QString& orderNumber);

    // Settled orders, upload and the day download.
    const nlohmann::ordered_json& serverPastOrderList() const { return m_serverPastOrderList; }
    // Stores a settled order and takes it out of the open orders. An order text that is empty
    // or not the JSON text of a non-empty map is refused and nothing changes.
    Status insertIntoPastOrderDatabase(const QString& orderNumber, const QString& orderJsonText,
                                       const QString& staffUserName, bool isSynced);
    // The stored order map; null when no settled order has that number.
    nlohmann::ordered_json getOrderObjFromPastOrderDatabase(const QString& orderNumber);

    enum class UploadResult {
        Accepted, // the back end took it; the record is marked synced
        Rejected, // the back end answered something else; the record stays unsynced
        // No answer that could be judged (no connection, time-out, an answer cut short, not the
        // envelope): the record stays unsynced and marked "sent, outcome unknown"
        Failed,
        // Marked before: the back end's past orders hold it, so it is marked synced unsent
        AlreadyHeld,
        // Marked before, and the past orders could not be read (or the mark not stored): not
        // sent, the record stays as it was until the next try
        NotSent,
        NothingToSend,   // no settled order of that number, or it is synced already
        AlreadyInFlight, // another run is sending it right now; not sent twice
    };
    struct SyncOutcome {
        int sent = 0;     // orders tried: sent, or looked up among the back end's past orders
        int accepted = 0; // of those, marked synced
        int failed = 0;   // of those, still unsynced (rejected, no answer, lookup failed)
    };
    // The pause after each upload of syncPosPastOrders (2000 ms).
    void setUploadPause(int milliseconds);
    bool isUploadInFlight(const QString& orderNumber) const;
    QCoro::Task<UploadResult> syncCurrentOrder(QString orderNumber);
    // Sends every unsynced settled order, one at a time, carrying on past one that fails.
    // closeProgressDialog closes the caller's own progress dialog when all orders are done,
    // whatever happened (empty: nothing to close); it must stay safe to call after the caller's
    // screen has gone.
    QCoro::Task<SyncOutcome> syncPosPastOrders(std::function<void()> closeProgressDialog);
    // The same two started without waiting: the hub keeps them running on its own.
    void startSyncCurrentOrder(const QString& orderNumber);
    void startSyncPosPastOrders(std::function<void()> closeProgressDialog = {});
    // day: "yyyy-MM-dd", or "null" for today. The hooks reach the order history's state object
    // (clear its loading flag, rebuild its settled-order lists) and show the failure toast.
    // Every way out clears the loading flag.
    struct PastOrdersHooks {
        std::function<void()> clearPastOrdersLoading;
        std::function<QCoro::Task<void>()> rebuildPastOrders;
        std::function<void(const QString&)> showFailedToast;
    };
    QCoro::Task<Status> getAllPastOnlineOrders(PastOrdersHooks hooks, QString day);
    // Stores the orders of the last download that are not stored yet, as synced.
    QCoro::Task<void> storePastLiveOrderToHive();
    // ---- end of Orders ----

signals:
    void changed();
    // The screens open the customisation pop-up for that position of categoryItemList (which
    // the code search has just made the grid's list, so both name the same item).
    void itemCustomizationPopUpRequested(int index);
    // The logo fetch that getRestaurantDetails started has ended (ok: a record was stored).
    void shopLogoFetched(bool ok);

private:
    void setMenu(MenuJsonView::Node categoryList, int selectedIndex);
    void selectCategory(int index);
    void liveValidate(int group, bool isMandatory);
    void reloadAfterCartEmptied();

    TypedBox<OfflineMenuDataModel> m_menuBox;
    TypedBox<OfflineActiveOrderListModel> m_orderBox;
    TypedBox<OfflineTableListModel> m_tableBox;
    TypedBox<OfflinePastOrdersListModel> m_pastOrderBox;

    // Menu view.
    MenuJsonView::Node m_menuJson;
    // Frees a menu the download replaced, when nothing else holds it: a large one takes a few
    // hundred milliseconds to take apart.
    std::thread m_formerMenuRelease;
    void releaseFormerMenu(MenuJsonView::Node former);
    QList<MenuCategory> m_categoryList;
    int m_selectedCategoryIndex = 0;
    QList<MenuItem> m_categoryItemList;
    // Per category of the menu shown (by position), the lower-cased codes and names of its items,
    // made at the first search in that category: a keystroke is then a scan, and a category
    // switch costs nothing for them. Emptied with each new menu.
    struct CategorySearchText {
        std::optional<QList<std::optional<QString>>> codes; // none for an item without a code
        std::optional<QStringList> names;
    };
    mutable std::map<int, CategorySearchText> m_searchText;
    const QList<std::optional<QString>>& categoryItemCodes() const;
    QList<MenuItem> m_shownItemList;
    bool m_isMenuLoading = false;
    TextFieldModel m_itemCodeController;

    // Cart.
    QList<CartLine> m_cartItemList;
    int m_cartItemCount = 0;
    double m_cartTotalAmount = 0;
    QList<OrderTaxLine> m_cartTaxList;
    double m_cartGrandTotal = 0;
    ScrollPositionModel m_cartScrollController;

    // Order context.
    QString m_selectedOrderMethod = QStringLiteral("Take Away");
    QString m_selectedTableNumber;
    int m_selectedPaymentMethod = 111;
    int m_selectedOption = 1;
    TabControllerModel* m_tabBarController = nullptr;
    QList<OldKot> m_oldKotList;

    // Customer forms.
    TextFieldModel m_customerNameController;
    TextFieldModel m_customerMobileController;
    TextFieldModel m_customerEmailController;
    QString m_customerMobileWithCode;
    TextFieldModel m_streetController;
    TextFieldModel m_cityController;
    TextFieldModel m_stateController;
    TextFieldModel m_countryController;
    bool m_isDiscountExpanded = false;
    QString m_discountType = QStringLiteral("Amount");
    TextFieldModel m_discountAmountController;
    TextFieldModel m_discountPercentController;
    TextFieldModel m_settleNameController;
    TextFieldModel m_settleMobileController;
    TextFieldModel m_settleEmailController;
    QStringList m_storedMobileParts;
    QString m_storedMobileCountry;
    QString m_settleMobileWithCode;

    // Settle keypad.
    TextFieldModel m_keypadController;

    // Customisation.
    MenuItem m_customizationItem;
    QList<CustomizationGroup> m_itemCustomizationList;
    QList<QList<int>> m_groupAddOnCounts;
    QList<int> m_groupRequiredCounts;
    QList<int> m_groupSelectedCounts;
    QList<bool> m_groupValidFlags;
    double m_addOnTotal = 0;
    double m_selectedItemPrice = 0;
    nlohmann::ordered_json m_selectedSizeId;
    std::optional<QString> m_itemSizeRadioValue;
    TextFieldModel m_itemNoteController;
    bool m_isValidationPressed = false;
    QList<QList<bool>> m_preferenceSelections;
    QList<int> m_preferenceSelectedCounts;
    QList<int> m_preferenceRequiredFlags;
    QList<bool> m_preferenceValidFlags;

    // ---- Orders: private state of menu_screen_provider_orders.cpp / _settled.cpp ----
    QCoro::Task<UploadResult> uploadSettledOrder(BoxKey key);
    // The back end holds what was sent with that mark: the record becomes synced unsent.
    void markHeldUpload(const BoxKey& key,
                        const std::shared_ptr<OfflinePastOrdersListModel>& looked,
                        const UploadInDoubt& sent, const std::optional<QString>& serverOrderId);
    // The order clock, the number source, the upload pause and the uploads in flight; made at
    // first use.
    struct OrdersState;
    OrdersState& orders() const;
    QDateTime orderTime() const;

    nlohmann::ordered_json m_serverPastOrderList = nlohmann::ordered_json::array();
    mutable std::shared_ptr<OrdersState> m_ordersState;
    // ---- end of Orders private state ----
};

} // namespace kv
