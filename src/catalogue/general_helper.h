// The owner's shared catalogue state: the cached listings of categories, items, variants, choice
// groups, extras and stock with their counts, the values one page hands to the next, and the
// category reordering. Every change operation awaits its request, fetches the listing concerned
// again and announces (changed()). The one Service lives here; screens never call it.
#pragma once

#include "catalogue/service.h"
#include "foundation/async_task.h"
#include "foundation/result.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

class QWidget;

namespace kv {

class GeneralHelper : public QObject {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;
    // Shows the success banner over the given screen; the application installs the interface
    // kit's banner, which this headless object cannot reach itself.
    using BannerSink = std::function<void(QPointer<QWidget> context, const QString& message)>;

    explicit GeneralHelper(QObject* parent = nullptr);

    // Where "Changes Saved" goes; an empty sink restores the default (a debug line).
    static void setBannerSink(BannerSink sink);

    Service& service() { return m_service; }
    const Service& service() const { return m_service; }

    // Shop id := the preference, and the Service reads it again.
    void setShopId();

    // ---- Values (read directly by the screens) ----
    std::optional<QString> shopId() const { return m_shopId; }
    QString addedItemId() const { return m_addedItemId; }
    QString lastCategoryId() const { return m_lastCategoryId; }
    int choiceGroupCount() const { return m_choiceGroupCount; }
    int variantCount() const { return m_variantCount; }
    int categoryCount() const { return m_categoryCount; }
    int categoryItemCount() const { return m_categoryItemCount; }
    int itemGroupCount() const { return m_itemGroupCount; }
    std::optional<QString> pickedCategoryId() const { return m_pickedCategoryId; }
    void setPickedCategoryId(std::optional<QString> id) { m_pickedCategoryId = std::move(id); }
    int extraCategoryCount() const { return m_extraCategoryCount; }
    QString categoryImageName() const { return m_categoryImageName; }
    const Json& categoryListing() const { return m_categoryListing; }
    const Json& variantListing() const { return m_variantListing; }
    const Json& itemListing() const { return m_itemListing; }
    const Json& allItems() const { return m_allItems; }
    // Screens that switch an item patch the cached entry so a redraw keeps the switch.
    Json& itemListing() { return m_itemListing; }
    Json& allItems() { return m_allItems; }
    const Json& categoryItemListing() const { return m_categoryItemListing; }
    const Json& itemDetail() const { return m_itemDetail; }
    const Json& stockListing() const { return m_stockListing; }
    const Json& categoryStockListing() const { return m_categoryStockListing; }
    const Json& stockItemList() const { return m_stockItemList; }
    // The stock pages write a saved total into the cached entries, so the next save of the same
    // item adds to it.
    Json& stockListing() { return m_stockListing; }
    Json& stockItemList() { return m_stockItemList; }
    // Whether the last category stock fetch was answered with a listing that lacks the category
    // (an empty item list to the pages), as against a fetch that got no usable answer.
    bool stockCategoryMissing() const { return m_stockCategoryMissing; }
    const Json& choiceListing() const { return m_choiceListing; }
    const Json& newChoiceOptions() const { return m_newChoiceOptions; }
    const Json& extraListing() const { return m_extraListing; }
    int categoryOrderChanged() const { return m_categoryOrderChanged; }
    // The save buttons of the category lists clear it.
    void setCategoryOrderChanged(int flag) { m_categoryOrderChanged = flag; }
    int reorderTargetIndex() const { return m_reorderTargetIndex; }
    int savedPositionCount() const { return m_savedPositionCount; }
    std::optional<int> positionTotal() const { return m_positionTotal; }

    // ---- Fetches: an Error when the request gives no answer or the answer is no object (the
    // emptied listing stays empty, its count keeps its value, nothing is announced). ----
    QCoro::Task<Status> getCategoryData();
    QCoro::Task<Status> getVarientData();
    QCoro::Task<Status> getItemData();
    QCoro::Task<Status> getItemListByCate(QString categoryId);
    QCoro::Task<Status> getItemDetails(QString itemId);
    QCoro::Task<Status> getChoicesData();
    QCoro::Task<Status> getExtrasData();
    QCoro::Task<Status> getInventoryItemDetails();
    QCoro::Task<Status> getInventoryItemsDetailsByCategory(QString categoryId);

    // ---- Categories ----
    QCoro::Task<Status> addCategoryData(QString name);
    QCoro::Task<Status> uploadCategoryImage(QString picturePath);
    QCoro::Task<Status> updateCategoryImage(QString categoryId, QString picturePath);
    QCoro::Task<Status> updateCategoryData(QString name, QString description, QString categoryId,
                                           QString pictureName);
    QCoro::Task<Status> deleteCategoryData(QString categoryId);
    QCoro::Task<Status> changeStatusOfStoreCategory(QString categoryId, QString status);
    // A drag of a category list: old index and new index counted before the entry is lifted out.
    void onReorder(int oldIndex, int newIndex);
    // The position save, one request per category in list order; context shows "Changes Saved"
    // only if every request answered 200. Otherwise one "Something Went Wrong" at the end, the
    // reorder flag back at 1 and an Error. A request without any answer ends the save there,
    // with the saved position count at the total (so the lists' busy cover is off).
    QCoro::Task<Status> getChangedCategory(QPointer<QWidget> context);

    // ---- Items ----
    // picturePath: nullopt (or the text "null") for no picture. A refused add (last added item
    // id "") is an Error after the item listing has been started again.
    QCoro::Task<Status> quickAddStoreItem(QString categoryId, QString description, QString name,
                                          QString foodType, std::optional<QString> picturePath,
                                          QString price, QString vegFlag);
    // Without a new picture (nullopt or "null") the loaded item detail's picture name is sent, or
    // "" when pictureChanged says it was removed. The detail is fetched again and the item listing
    // started; a refused edit is then an Error.
    QCoro::Task<Status> editStoreItem(QString categoryId, QString description, Json choiceLinks,
                                      Json extraLinks, Json variantPrices, bool extrasChanged,
                                      bool pictureChanged, bool hasVariants, QString itemId,
                                      QString name, QString foodType,
                                      std::optional<QString> picturePath, QString price,
                                      QString vegFlag);
    QCoro::Task<Status> deleteStoreItem(QString itemId);
    QCoro::Task<Status> changeStatusOfStoreItem(QString itemId, QString status);
    QCoro::Task<Status> deleteStoreItemFromCategory(QString categoryId, QString itemId);
    QCoro::Task<Status> changeStatusOfStoreItemFromCategory(QString categoryId, QString itemId,
                                                            QString status);

    // ---- Variants ----
    QCoro::Task<Status> addVariantData(QString name);
    QCoro::Task<Status> updateVariantData(QString variantId, QString name);
    QCoro::Task<Status> deleteVarientData(QString variantId);
    QCoro::Task<Status> assignVariantToParticularItem(QString itemId, QString price,
                                                      QString variantId);

    // ---- Choice groups ----
    QCoro::Task<Status> addChoices(QStringList optionTexts, QString groupName);
    QCoro::Task<Status> addChoiceOption(QString choiceGroupId, QString optionText);
    QCoro::Task<Status> updateChoice(QString choiceGroupId, QString name);
    QCoro::Task<Status> changeStatusOfChoice(QString choiceGroupId, QString status);
    QCoro::Task<Status> deleteChoice(QString choiceGroupId);
    QCoro::Task<Status> deleteChoiceOption(QString optionId);
    QCoro::Task<Status> assignChoicesToParticularItem(QString mandatory, QString itemId,
                                                      QString selectionLimit,
                                                      QString choiceGroupId);

    // ---- Extras ----
    // Whether the back end took it; the listing is fetched again either way.
    QCoro::Task<Result<bool>> addExtraCategory(QString name);
    QCoro::Task<Status> updateExtraCategory(QString name, QString extraCategoryId);
    QCoro::Task<Status> changeStatusOfExtraCategory(QString extraCategoryId, QString status);
    QCoro::Task<Status> deleteExtraCategory(QString extraCategoryId);
    // Starts the request and its fetch, announces and returns at once.
    void addExtraCategoryItem(QString extraCategoryId, QString optionName, QString perVariant,
                              QString vegFlag, Json variantPrices, QString price);
    // status: the option's on/off text ("1" unless the caller keeps the option's own).
    QCoro::Task<Status> updateExtraOption(QString optionId, QString perVariant, QString vegFlag,
                                          QString optionName, QString price, Json variantPrices,
                                          QString status = QStringLiteral("1"));
    QCoro::Task<Status> changeStatusOfExtraCategoryItem(QString optionId, QString status);
    QCoro::Task<Status> deleteExtraCategoryItem(QString optionId);
    // "responseCode" (1: assigned), or nullopt.
    QCoro::Task<std::optional<Json>> checkExtraOptionIsAssignToItem(QString extraCategoryId,
                                                                    QString optionId);
    QCoro::Task<Status> assignExtraToItem(QString extraCategoryId, QString optionIds,
                                          QString mandatory, QString itemId, QString maximum,
                                          QString minimum, QString multipleSelection);

signals:
    void changed();

private:
    using Refetch = std::function<QCoro::Task<Status>()>;
    // One fetch: awaits the answer and, when it is a usable object, stores it in listing, lets
    // stored() derive the counts and lists from it, and announces. Two fetches of one listing
    // may be answered in either order: an answer that comes after the answer of a later fetch
    // was stored is dropped, so the cache never goes back to older data.
    using Stored = std::function<Status(const Json& listing)>;
    QCoro::Task<Status> fetchInto(Json& listing, QCoro::Task<std::optional<Json>> request,
                                  const char* what, Stored stored);
    // A change, then the listing it changed, then the announcement. A post that got no answer
    // stops there with its error; a status change or deletion goes on to the fetch whatever its
    // outcome.
    QCoro::Task<Status> changeThenFetch(QCoro::Task<Status> request, Refetch refetch);
    QCoro::Task<Status> changeThenFetch(QCoro::Task<std::optional<Json>> request, Refetch refetch);
    QCoro::Task<Status> fetchAndAnnounce(Refetch refetch);
    // The item listing again, started without waiting.
    void startItemListing();

    Service m_service;
    std::optional<QString> m_shopId;
    QString m_addedItemId = QStringLiteral("null");
    QString m_lastCategoryId = QStringLiteral("null");
    int m_choiceGroupCount = 0;
    int m_variantCount = 0;
    int m_categoryCount = 0;
    int m_categoryItemCount = 0;
    int m_itemGroupCount = 0;
    std::optional<QString> m_pickedCategoryId;
    int m_extraCategoryCount = 0;
    QString m_categoryImageName = QStringLiteral("null");
    struct FetchTurns {
        quint64 started = 0; // the newest fetch sent
        quint64 stored = 0;  // the newest fetch whose answer is in the listing
    };
    QHash<const Json*, FetchTurns> m_fetchTurns; // by listing
    Json m_categoryListing = Json::object();
    Json m_variantListing = Json::object();
    Json m_itemListing = Json::object();
    Json m_allItems = Json::array();
    Json m_categoryItemListing = Json::object();
    Json m_itemDetail = Json::object();
    Json m_stockListing = Json::object();
    Json m_categoryStockListing = Json::object();
    Json m_stockItemList = Json::array();
    bool m_stockCategoryMissing = false;
    Json m_choiceListing = Json::object();
    Json m_newChoiceOptions = Json::array();
    Json m_extraListing = Json::object();
    int m_categoryOrderChanged = 0;
    int m_reorderTargetIndex = 0;
    int m_savedPositionCount = 0;
    std::optional<int> m_positionTotal;
};

} // namespace kv
