// The owner's catalogue requests to the second back end: one operation per catalogue endpoint
// under "/api/MenuMaster/" and "/api/BulkEdit/". Only GeneralHelper calls it.
//
// Results:
// - a fetch gives the decoded answer (or the part its table names) for status 200, and nullopt
//   for every other outcome, a transport failure included; it never fails;
// - a post gives its table's result; another status shows "Something Went Wrong" and gives the
//   table's failure result; a transport failure (or a picture file that cannot be read) is the
//   Error, shown nowhere.
// Toasts go through one sink that tests replace.
#pragma once

#include "foundation/async_task.h"
#include "foundation/backend_urls.h"
#include "foundation/my_http_overrides.h"
#include "foundation/result.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

namespace kv {

class Service {
public:
    using Json = nlohmann::ordered_json;
    using ToastSink = std::function<void(const QString& message)>;
    // The local time; tests fix it.
    using Clock = std::function<QDateTime()>;

    // Reads the shop id from the preferences ("null" when unset).
    Service();

    QString shopId() const { return m_shopId; }
    // Reads the shop id from the preferences again.
    void setShopId();

    // Where every toast of every Service goes. The application installs the short platform
    // toast; without a sink (or with an empty one) a toast is a debug line.
    static void setToastSink(ToastSink sink);
    // Shows one toast through the sink (the catalogue state reports its own outcomes so too).
    static void showToast(const QString& message);

    // The clock of the item picture names and the variant rename's date; empty: local time.
    void setClock(Clock clock);
    // "item" + yyyyMMddHHmmss + ".jpg". Names never repeat in a run: a clock reading at or before
    // the second of the last name takes the second after it.
    QString newItemPictureName();

    // Categories.
    QCoro::Task<std::optional<Json>> getCategoryData();
    // The new category id as text ("null" when the answer has no data); nullopt on another status.
    QCoro::Task<Result<std::optional<QString>>> addNewStoreCategory(QString name);
    QCoro::Task<Status> updateStoreCategory(QString name, QString description, QString categoryId,
                                            QString pictureName);
    // The stored file name; " " (one blank) on another status; nullopt when a 200 answer has no
    // data.
    QCoro::Task<Result<std::optional<QString>>> uploadCategoryImage(QString categoryId,
                                                                    QString picturePath);
    QCoro::Task<std::optional<Json>> deleteParticularCategory(QString categoryId);
    QCoro::Task<std::optional<Json>> changeStatusOfCategory(QString categoryId, QString status);
    // position: decimal text, first place "1". No toast either way.
    QCoro::Task<Status> changeCategoryPosition(QString position, QString categoryId);
    // The same request giving the answer's status; an Error when no answer came.
    QCoro::Task<Result<int>> sendCategoryPosition(QString position, QString categoryId);

    // Items.
    QCoro::Task<std::optional<Json>> getItemData();
    // The listing of one category: its "data" holds the category's StoreItemGroup first.
    QCoro::Task<std::optional<Json>> getCategoryWiseItemList(QString categoryId);
    QCoro::Task<std::optional<Json>> getItemDetails(QString itemId);
    // The new item id as text ("null" when the answer has no data); "" on another status.
    QCoro::Task<Result<QString>> quicklyAddStoreItemWithoutImage(QString categoryId,
                                                                 QString description, QString name,
                                                                 QString foodType, QString price,
                                                                 QString shopId, QString vegFlag);
    QCoro::Task<Result<QString>> quicklyAddStoreItemWithImage(QString categoryId,
                                                              QString description, QString name,
                                                              QString foodType, QString picturePath,
                                                              QString price, QString vegFlag);
    // The item edit: thirteen arguments in the order of the request table; "picture" is the
    // picture name without a new picture and the file path with one. The answer's data as text,
    // "" on another status.
    QCoro::Task<Result<QString>>
    editItemWithoutImage(QString categoryId, QString description, Json choiceLinks, Json extraLinks,
                         Json variantPrices, bool extrasChanged, bool hasVariants, QString itemId,
                         QString name, QString foodType, QString pictureName, QString price,
                         QString vegFlag);
    QCoro::Task<Result<QString>> editItemWithImage(QString categoryId, QString description,
                                                   Json choiceLinks, Json extraLinks,
                                                   Json variantPrices, bool extrasChanged,
                                                   bool hasVariants, QString itemId, QString name,
                                                   QString foodType, QString picturePath,
                                                   QString price, QString vegFlag);
    QCoro::Task<std::optional<Json>> changeStatusOfStoreItem(QString itemId, QString status);
    QCoro::Task<std::optional<Json>> deleteItemFromStore(QString itemId);

    // Stock: reads the shop id from the preferences at each call.
    QCoro::Task<std::optional<Json>> getInventory();

    // Variants.
    QCoro::Task<std::optional<Json>> getVarientData();
    QCoro::Task<Status> addVariant(QString name);
    QCoro::Task<Status> updateVariant(QString variantId, QString name);
    QCoro::Task<std::optional<Json>> deleteParticularVariant(QString variantId);
    // A status other than 200 is an Error too: the assignment page closes only when every row
    // was taken.
    QCoro::Task<Status> toAssignVariantToItem(QString itemId, QString price, QString variantId);

    // Choice groups. options: maps with the single key "option_name".
    QCoro::Task<std::optional<Json>> getChoicesWithOptions();
    QCoro::Task<Status> addNewChoice(Json options, QString groupName);
    QCoro::Task<Status> addNewOption(QString choiceGroupId, QString optionText);
    QCoro::Task<Status> editChoiceName(QString choiceGroupId, QString newName);
    QCoro::Task<std::optional<Json>> changeStatusOfChoice(QString choiceGroupId, QString status);
    QCoro::Task<std::optional<Json>> deleteChoice(QString choiceGroupId);
    QCoro::Task<std::optional<Json>> deleteChoiceOption(QString optionId);
    QCoro::Task<Status> toAssignChoicesToItem(QString mandatory, QString itemId,
                                              QString selectionLimit, QString choiceGroupId);

    // Extras.
    QCoro::Task<std::optional<Json>> getExtraWithOptions();
    // Whether the back end took it (status 200).
    QCoro::Task<Result<bool>> addExtraCategory(QString name);
    QCoro::Task<Status> updateExtraCategory(QString name, QString extraCategoryId);
    QCoro::Task<std::optional<Json>> changeStatusOfExtraCategory(QString extraCategoryId,
                                                                 QString status);
    QCoro::Task<std::optional<Json>> deleteExtraCategoryData(QString extraCategoryId);
    // variantPrices: maps "Size_ID", "price".
    QCoro::Task<Status> addExtraCateItem(QString extraCategoryId, QString optionName,
                                         QString perVariant, QString vegFlag, Json variantPrices,
                                         QString price);
    // variantPrices: maps "item_ingredient_size_id", "size_name", "size_id", "price". status: the
    // option's own on/off text, so an edit keeps a switched-off option off.
    QCoro::Task<Status> editExtraOption(QString optionId, QString perVariant, QString vegFlag,
                                        QString optionName, QString price, Json variantPrices,
                                        QString status = QStringLiteral("1"));
    QCoro::Task<std::optional<Json>> changeExtraCategoryItemStatus(QString optionId,
                                                                   QString status);
    QCoro::Task<std::optional<Json>> deleteExtraCateItem(QString optionId);
    // The answer's "responseCode" (1: assigned to some item); nullopt without a 200 answer.
    QCoro::Task<std::optional<Json>> checkExtraOptionIsAssignToItem(QString extraCategoryId,
                                                                    QString optionId);
    // optionIds joined by ","; an item id that is not a decimal integer fails before sending.
    QCoro::Task<Status> toAssignExtraToItem(QString extraCategoryId, QString optionIds,
                                            QString mandatory, QString itemId, QString maximum,
                                            QString minimum, QString multipleSelection);

private:
    static QUrl menuAddress(const char* endpoint, const QueryItems& query = {});
    static QUrl bulkAddress(const char* endpoint, const QueryItems& query = {});
    // The catalogue fetch: the decoded answer of a 200, else nullopt; with a message toast, a 200
    // answer's "message" is shown.
    // A fetch that changes something (a status, a removal) passes RequestEffect::Changes.
    static QCoro::Task<std::optional<Json>>
    fetch(QUrl url, RequestEffect effect = RequestEffect::Reads, bool toastMessage = false);
    // The catalogue post (or, for the choice rename, a GET with the post's headers): the answer,
    // whatever its status; an Error when none came.
    static QCoro::Task<Result<HttpAnswer>> post(QUrl url, std::optional<Json> body);
    // A post whose body nobody reads: toast on 200, "Something Went Wrong" otherwise.
    static QCoro::Task<Result<bool>> postAccepted(QUrl url, std::optional<Json> body,
                                                  QString successToast);
    static QCoro::Task<Status> postWithToast(QUrl url, std::optional<Json> body,
                                             QString successToast);
    // A post whose answer is read: the decoded answer of a 200 (an Error when it is no JSON),
    // nullopt after "Something Went Wrong" for another status.
    static QCoro::Task<Result<std::optional<Json>>> postForAnswer(QUrl url, Json body);
    // The new id or text the answer's "data" carries, "" for another status.
    static QCoro::Task<Result<QString>> postForDataText(QUrl url, Json body, QString successToast);
    QDateTime now() const;
    Json editItemBody(const QString& categoryId, const QString& description,
                      const Json& choiceLinks, const Json& extraLinks, const Json& variantPrices,
                      bool extrasChanged, bool hasVariants, const QString& itemId,
                      const QString& name, const QString& foodType, const QString& pictureName,
                      const QString& price, const QString& vegFlag,
                      const QByteArray& payload) const;

    QString m_shopId;
    Clock m_clock;
    QDateTime m_lastPictureTime;
};

} // namespace kv
