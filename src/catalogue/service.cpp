/*
 * Builds the catalogue's requests from the caller's values and the shop id, sends them to the
 * second back end and turns the answers into JSON, text or a status. Calls made through fetch()
 * fold every failure into an empty optional. Calls with a JSON body go through post() and the
 * helpers stacked on it, which keep a request that got no answer (an Error) apart from one
 * answered with a status other than 200. The shop id is a copy, renewed by setShopId(), and toasts
 * leave through one sink shared by all Service objects.
 */
#include "catalogue/service.h"

#include "catalogue/catalogue_records.h"
#include "foundation/answer_bound.h"
#include "foundation/app_pref.h"
#include "foundation/diagnostic_text.h"
#include "foundation/json_decode.h"
#include "foundation/json_text.h"
#include "foundation/worker_thread.h"

#include <QDebug>
#include <QFile>

namespace kv {
namespace {

const QString serviceMenuMasterPath = QStringLiteral("/api/MenuMaster/");
const QString serviceBulkEditPath = QStringLiteral("/api/BulkEdit/");
// Shown when an answer came with a status other than 200. A request that got no answer returns its
// Error without this toast.
const QString serviceSomethingWentWrong = QStringLiteral("Something Went Wrong");

// One sink for the whole process, created at first use; setToastSink() replaces it for every
// Service at once.
Service::ToastSink& serviceToastSink() {
    static Service::ToastSink sink;
    return sink;
}

// An answer by its outcome and the size of its data; the data itself (and every body sent, which
// may hold a staff member's or a shop's details) stays out of the diagnostics.
QString serviceDiagnostic(const Service::Json& value) {
    if (!value.is_object()) return jsonSummary(value);
    QStringList parts;
    // Only these plain values are quoted. One that turns out to be an object or array is skipped,
    // so nested details cannot slip into the log: {"success": true, "data": [...]} gives
    // "success=true, data: " and a summary.
    for (const char* key : {"success", "responseCode", "response_code", "message"}) {
        const auto found = value.find(key);
        if (found != value.end() && !found->is_structured())
            parts << QString::fromLatin1(key) + u'=' + QString::fromStdString(jsonText(*found));
    }
    if (const auto data = value.find("data"); data != value.end())
        parts << QStringLiteral("data: ") + jsonSummary(*data);
    // An object with none of these keys is still described, by its summary.
    return parts.isEmpty() ? jsonSummary(value) : parts.join(QStringLiteral(", "));
}

// Handed to decodedOffLoop, so it works on its argument alone and touches no Service state. The
// body is brought to UTF-8 by its content type before parsing. Only text that does not parse gives
// nullopt; a JSON null is a value like any other.
std::optional<Service::Json> serviceDecoded(const HttpAnswer& answer) {
    const QByteArray utf8 = decodeResponseUtf8(answer.body, answer.contentType);
    Service::Json json = decodeJsonOrDiscarded(utf8);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

Error serviceNotJson(const QUrl& url) {
    return Error{QStringLiteral("The answer of %1 is not JSON").arg(diagnosticPath(url))};
}

// The whole file, read before anything is sent.
Result<QByteArray> servicePicturePayload(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error{
            QStringLiteral("The picture %1 cannot be read: %2").arg(path, file.errorString())};
    const QByteArray bytes = file.readAll();
    // readAll() returns whatever it got and signals no failure itself, so the error is asked for
    // afterwards. Without this a picture read halfway would be sent as if whole.
    if (file.error() != QFileDevice::NoError)
        return Error{
            QStringLiteral("The picture %1 cannot be read: %2").arg(path, file.errorString())};
    // Base64 lets the bytes travel inside a JSON string, at a third more size: 300 KB become 400
    // KB.
    return bytes.toBase64();
}

// JSON strings are UTF-8, which is what toStdString() produces.
std::string serviceStd(const QString& text) {
    return text.toStdString();
}

} // namespace

// A snapshot: when the saved shop changes, requests built from m_shopId go on using the old one
// until setShopId() is called.
Service::Service() : m_shopId(AppPref::textOrNull(AppPref::getShopId())) {}

void Service::setShopId() {
    m_shopId = AppPref::textOrNull(AppPref::getShopId());
}

void Service::setToastSink(ToastSink sink) {
    serviceToastSink() = std::move(sink);
}

// With no sink installed the message goes to the debug log and the user sees nothing.
void Service::showToast(const QString& message) {
    if (const auto& sink = serviceToastSink()) {
        sink(message);
        return;
    }
    qDebug().noquote() << "Catalogue:" << message;
}

void Service::setClock(Clock clock) {
    m_clock = std::move(clock);
}

// An empty clock means the system time; an installed one also decides the picture names below.
QDateTime Service::now() const {
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

// Gives each picture of this Service its own name, though names count in whole seconds. Pictures
// at 10:15:30.2 and 10:15:30.9 end in 101530 and 101531, and a third in that second in 101532. A
// clock set back is covered too, as the name then continues from the last one.
QString Service::newItemPictureName() {
    QDateTime at = now();
    // Milliseconds are dropped before comparing. Otherwise 30.9 would count as later than 30.2 and
    // both would get the same name.
    at.setTime(QTime(at.time().hour(), at.time().minute(), at.time().second()));
    if (m_lastPictureTime.isValid() && at <= m_lastPictureTime) at = m_lastPictureTime.addSecs(1);
    m_lastPictureTime = at;
    return QStringLiteral("item") + at.toString(QStringLiteral("yyyyMMddHHmmss")) +
           QStringLiteral(".jpg");
}

// ---- Requests ----

QUrl Service::menuAddress(const char* endpoint, const QueryItems& query) {
    return BackendUrls::address(Backend::Second,
                                serviceMenuMasterPath + QString::fromLatin1(endpoint), query);
}

QUrl Service::bulkAddress(const char* endpoint, const QueryItems& query) {
    return BackendUrls::address(Backend::Second,
                                serviceBulkEditPath + QString::fromLatin1(endpoint), query);
}

// Sends a GET, also for calls that change something; effect is what tells the two apart. No
// answer, a status other than 200 and a body that is not JSON all end in nullopt, so callers
// cannot tell them apart. The url is taken by value because the coroutine still needs it after
// waiting, when the caller's own may be gone.
QCoro::Task<std::optional<Service::Json>> Service::fetch(QUrl url, RequestEffect effect,
                                                         bool toastMessage) {
    QByteArray verb = QByteArrayLiteral("GET");
    HttpHeaders headers{
        {"request_type", "api"}, {"Accept", "application/json"}, {"User-Agent", "Android"}};
    // The catalogue's lists hold every item of the shop.
    auto request =
        httpRequest(std::move(verb), url, std::move(headers), {}, effect, AnswerBounds::lists);
    const Result<HttpAnswer> answer = co_await std::move(request);
    if (!answer || answer->statusCode != 200) co_return std::nullopt;
    auto decoding = decodedOffLoop(*answer, serviceDecoded);
    std::optional<Json> json = co_await std::move(decoding);
    if (!json) {
        qDebug().noquote() << "The answer of" << diagnosticPath(url) << "is not JSON";
        co_return std::nullopt;
    }
    qDebug().noquote() << diagnosticPath(url) << "answered" << serviceDiagnostic(*json);
    // The toast is the back end's own message, so a failed call, which has returned by now, shows
    // none.
    if (toastMessage) showToast(CatalogueRecords::textOf(*json, "message"));
    co_return json;
}

// Sends the body as a POST, or a GET when there is none. An answer of any status is handed back as
// it came; judging it is left to the callers.
QCoro::Task<Result<HttpAnswer>> Service::post(QUrl url, std::optional<Json> body) {
    QByteArray verb = body ? QByteArrayLiteral("POST") : QByteArrayLiteral("GET");
    HttpHeaders headers{
        {"Content-Type", "application/json"}, {"accept", "*/*"}, {"connection", "keep-alive"}};
    QByteArray bytes;
    if (body) {
        bytes = QByteArray::fromStdString(jsonText(*body));
        // Only a summary of the body is logged, never its values.
        qDebug().noquote() << diagnosticPath(url) << "body" << jsonSummary(*body);
    }
    // Every catalogue post changes something, the body-less choice rename too.
    auto request = httpRequest(std::move(verb), url, std::move(headers), std::move(bytes),
                               RequestEffect::Changes);
    co_return co_await std::move(request);
}

// Three results: an Error and no toast when no answer came, false and the general failure toast
// for a status other than 200, true for 200. An empty successToast keeps success silent.
QCoro::Task<Result<bool>> Service::postAccepted(QUrl url, std::optional<Json> body,
                                                QString successToast) {
    auto request = post(url, std::move(body));
    const Result<HttpAnswer> answer = co_await std::move(request);
    if (!answer) co_return answer.error();
    const bool accepted = answer->statusCode == 200;
    if (!accepted) {
        showToast(serviceSomethingWentWrong);
    } else if (!successToast.isEmpty()) {
        showToast(successToast);
    }
    co_return accepted;
}

// The status tells only whether an answer came. One with a status other than 200 also ends in
// success here, the user having been told by the toast.
QCoro::Task<Status> Service::postWithToast(QUrl url, std::optional<Json> body,
                                           QString successToast) {
    auto request = postAccepted(url, std::move(body), std::move(successToast));
    const Result<bool> accepted = co_await std::move(request);
    if (!accepted) co_return accepted.error();
    co_return Status::success();
}

// Callers must tell three results apart: an Error when no answer came or a 200 was not JSON, an
// empty optional for any other status, already toasted, and otherwise the decoded JSON.
QCoro::Task<Result<std::optional<Service::Json>>> Service::postForAnswer(QUrl url, Json body) {
    std::optional<Json> sent = std::move(body);
    auto request = post(url, std::move(sent));
    const Result<HttpAnswer> answer = co_await std::move(request);
    if (!answer) co_return answer.error();
    if (answer->statusCode != 200) {
        showToast(serviceSomethingWentWrong);
        co_return std::optional<Json>();
    }
    auto decoding = decodedOffLoop(*answer, serviceDecoded);
    std::optional<Json> json = co_await std::move(decoding);
    if (!json) co_return serviceNotJson(url);
    qDebug().noquote() << diagnosticPath(url) << "answered" << serviceDiagnostic(*json);
    co_return json;
}

QCoro::Task<Result<QString>> Service::postForDataText(QUrl url, Json body, QString successToast) {
    auto request = postForAnswer(url, std::move(body));
    const Result<std::optional<Json>> answer = co_await std::move(request);
    if (!answer) co_return answer.error();
    // The failure toast has been shown by postForAnswer, so the success toast must not follow it;
    // the caller gets an empty string.
    if (!answer.value()) co_return QString();
    showToast(successToast);
    // The first star opens the Result and the second the optional; both were checked above.
    co_return CatalogueRecords::textOf(**answer, "data");
}

// ---- Categories ----

QCoro::Task<std::optional<Service::Json>> Service::getCategoryData() {
    // Key spellings differ between endpoints (ShopId here, shop_id and Shop_Id elsewhere). They
    // are part of each request, so do not unify them.
    const QUrl url = menuAddress("GetCategoryShopWise", {{QStringLiteral("ShopId"), m_shopId}});
    co_return co_await fetch(url);
}

// Uses the same endpoint as updateStoreCategory, but sends no "id". The result holds the answer's
// "data" text, or an empty optional when the status was not 200.
QCoro::Task<Result<std::optional<QString>>> Service::addNewStoreCategory(QString name) {
    Json body = Json::object();
    body["shop_id"] = serviceStd(m_shopId);
    body["cate_name"] = serviceStd(name);
    // The word null as a string, not a JSON null; the description below is sent likewise.
    body["cate_image"] = "null";
    body["description"] = "null";
    const QUrl url = menuAddress("AddStoreCategory");
    auto request = postForAnswer(url, std::move(body));
    const Result<std::optional<Json>> answer = co_await std::move(request);
    if (!answer) co_return answer.error();
    if (!answer.value()) co_return std::optional<QString>();
    showToast(QStringLiteral("Category Successfully Added"));
    co_return std::optional<QString>(CatalogueRecords::textOf(**answer, "data"));
}

QCoro::Task<Status> Service::updateStoreCategory(QString name, QString description,
                                                 QString categoryId, QString pictureName) {
    Json body = Json::object();
    // The id is what sets this body apart from the one that adds a category.
    body["id"] = serviceStd(categoryId);
    body["shop_id"] = serviceStd(m_shopId);
    body["cate_name"] = serviceStd(name);
    // Only the picture's name goes here; the picture's bytes are sent by uploadCategoryImage.
    body["cate_image"] = serviceStd(pictureName);
    body["description"] = serviceStd(description);
    const QUrl url = menuAddress("AddStoreCategory");
    std::optional<Json> sent = std::move(body);
    QString toast = QStringLiteral("Updated Successfully");
    co_return co_await postWithToast(url, std::move(sent), std::move(toast));
}

// Reads the file before sending, so an unreadable picture costs no request and comes back as an
// Error.
QCoro::Task<Result<std::optional<QString>>> Service::uploadCategoryImage(QString categoryId,
                                                                         QString picturePath) {
    const Result<QByteArray> payload = servicePicturePayload(picturePath);
    if (!payload) co_return payload.error();
    Json body = Json::object();
    body["base64Image"] = payload->toStdString();
    body["shop_id"] = serviceStd(m_shopId);
    body["id"] = serviceStd(categoryId);
    const QUrl url = menuAddress("CategoryImageUpload");
    auto request = postForAnswer(url, std::move(body));
    const Result<std::optional<Json>> answer = co_await std::move(request);
    if (!answer) co_return answer.error();
    // A single space marks a status other than 200, which keeps it distinct from the empty
    // optional below, meaning a 200 without data. Callers that test for text must allow for it.
    if (!answer.value()) co_return std::optional<QString>(QStringLiteral(" "));
    showToast(QStringLiteral("Image Successfully Uploaded"));
    const Json& json = **answer;
    // The key is checked first because indexing a const JSON object with a missing key is
    // undefined behaviour.
    if (!json.is_object() || !json.contains("data") || json["data"].is_null())
        co_return std::optional<QString>();
    co_return std::optional<QString>(CatalogueRecords::text(json["data"]));
}

QCoro::Task<std::optional<Service::Json>> Service::deleteParticularCategory(QString categoryId) {
    const QUrl url = menuAddress("DeleteCategory", {{QStringLiteral("CateID"), categoryId}});
    // Marked as a change although it travels as a GET. The last argument shows the back end's
    // message to the user.
    co_return co_await fetch(url, RequestEffect::Changes, true);
}

QCoro::Task<std::optional<Service::Json>> Service::changeStatusOfCategory(QString categoryId,
                                                                          QString status) {
    const QUrl url =
        menuAddress("ChangeStoreCategoryStatus",
                    {{QStringLiteral("cate_id"), categoryId}, {QStringLiteral("status"), status}});
    // Unlike the deletion, this shows no toast; the caller has the answer to judge by.
    co_return co_await fetch(url, RequestEffect::Changes);
}

// Hands back the HTTP status itself, 200 or not, and shows no toast.
QCoro::Task<Result<int>> Service::sendCategoryPosition(QString position, QString categoryId) {
    Json entry = Json::object();
    entry["category_id"] = serviceStd(categoryId);
    entry["position"] = serviceStd(position);
    // The endpoint takes a list, so the one category is wrapped: moving category 7 to position 2
    // sends a categoryList of [{"category_id": "7", "position": "2"}].
    std::optional<Json> body = Json::object();
    (*body)["shop_id"] = serviceStd(m_shopId);
    (*body)["categoryList"] = Json::array({entry});
    const QUrl url = menuAddress("UpdateCategoryPosition");
    auto request = post(url, std::move(body));
    const Result<HttpAnswer> answer = co_await std::move(request);
    if (!answer) co_return answer.error();
    co_return answer->statusCode;
}

// For callers that need only know whether an answer came: the status code is dropped, so a refusal
// counts as success too.
QCoro::Task<Status> Service::changeCategoryPosition(QString position, QString categoryId) {
    auto request = sendCategoryPosition(std::move(position), std::move(categoryId));
    const Result<int> answer = co_await std::move(request);
    if (!answer) co_return answer.error();
    co_return Status::success();
}

// ---- Items ----

QCoro::Task<std::optional<Service::Json>> Service::getItemData() {
    const QUrl url =
        menuAddress("GetItemDetailsByShopIdMaster", {{QStringLiteral("ShopId"), m_shopId}});
    co_return co_await fetch(url);
}

// The same endpoint as getItemData, narrowed by the added Cate_id.
QCoro::Task<std::optional<Service::Json>> Service::getCategoryWiseItemList(QString categoryId) {
    const QUrl url =
        menuAddress("GetItemDetailsByShopIdMaster", {{QStringLiteral("ShopId"), m_shopId},
                                                     {QStringLiteral("Cate_id"), categoryId}});
    co_return co_await fetch(url);
}

QCoro::Task<std::optional<Service::Json>> Service::getItemDetails(QString itemId) {
    const QUrl url = menuAddress("GetItemDetailsByItemId", {{QStringLiteral("item_id"), itemId},
                                                            {QStringLiteral("ShopId"), m_shopId}});
    co_return co_await fetch(url);
}

// The shop id comes from the caller here, not from m_shopId as in the version with a picture. The
// body has no picture keys at all, and the price travels as text.
QCoro::Task<Result<QString>>
Service::quicklyAddStoreItemWithoutImage(QString categoryId, QString description, QString name,
                                         QString foodType, QString price, QString shopId,
                                         QString vegFlag) {
    Json body = Json::object();
    body["Cate_Id"] = serviceStd(categoryId);
    body["Item_Name"] = serviceStd(name);
    body["Description"] = serviceStd(description);
    body["Is_Veg"] = serviceStd(vegFlag);
    body["price"] = serviceStd(price);
    body["non_Veg_Type"] = serviceStd(foodType);
    body["Shop_Id"] = serviceStd(shopId);
    const QUrl url = menuAddress("QuickAddStoreItem");
    QString toast = QStringLiteral("Item Successfully Added");
    co_return co_await postForDataText(url, std::move(body), std::move(toast));
}

// The file is read first, so an unreadable picture returns its Error before a name is used up or
// anything is sent.
QCoro::Task<Result<QString>> Service::quicklyAddStoreItemWithImage(QString categoryId,
                                                                   QString description,
                                                                   QString name, QString foodType,
                                                                   QString picturePath,
                                                                   QString price, QString vegFlag) {
    const Result<QByteArray> payload = servicePicturePayload(picturePath);
    if (!payload) co_return payload.error();
    Json body = Json::object();
    body["Cate_Id"] = serviceStd(categoryId);
    body["Item_Name"] = serviceStd(name);
    body["Description"] = serviceStd(description);
    // The picture is sent under a newly made name, not under that of the local file.
    body["Item_Image"] = serviceStd(newItemPictureName());
    body["Is_Veg"] = serviceStd(vegFlag);
    body["price"] = serviceStd(price);
    body["non_Veg_Type"] = serviceStd(foodType);
    body["Shop_Id"] = serviceStd(m_shopId);
    body["base64Image"] = payload->toStdString();
    const QUrl url = menuAddress("QuickAddStoreItem");
    QString toast = QStringLiteral("Item Successfully Added");
    co_return co_await postForDataText(url, std::move(body), std::move(toast));
}

// The shared body of both edits; it sends nothing itself. The picture keys are present in either
// case, and payload is expected to be Base64 already.
Service::Json Service::editItemBody(const QString& categoryId, const QString& description,
                                    const Json& choiceLinks, const Json& extraLinks,
                                    const Json& variantPrices, bool extrasChanged, bool hasVariants,
                                    const QString& itemId, const QString& name,
                                    const QString& foodType, const QString& pictureName,
                                    const QString& price, const QString& vegFlag,
                                    const QByteArray& payload) const {
    Json body = Json::object();
    body["item_Id"] = serviceStd(itemId);
    body["Cate_Id"] = serviceStd(categoryId);
    body["Item_Name"] = serviceStd(name);
    body["Description"] = serviceStd(description);
    body["Item_Image"] = serviceStd(pictureName);
    body["Is_Veg"] = serviceStd(vegFlag);
    body["price"] = serviceStd(price);
    body["non_Veg_Type"] = serviceStd(foodType);
    body["Shop_Id"] = serviceStd(m_shopId);
    body["base64Image"] = payload.toStdString();
    // The flag is derived from the list, so the two cannot disagree. A JSON null counts as empty
    // as well, giving 0.
    const int preference = choiceLinks.empty() ? 0 : 1;
    const int sizes = hasVariants ? 1 : 0;
    // The two orders are the back end's: it reads the extras-changed form by position.
    body["is_Preference"] = preference;
    if (extrasChanged) {
        // In this form the flag follows the list: no extras gives 0, one or more gives 1.
        body["Is_Custom"] = extraLinks.empty() ? 0 : 1;
        body["is_size_available"] = sizes;
        body["foodItemSizeList"] = variantPrices;
        body["foodItemExtraList"] = extraLinks;
        body["foodItemChoicesList"] = choiceLinks;
    } else {
        body["is_size_available"] = sizes;
        // In this form the flag is 1 whatever extraLinks holds, so with no extras the two forms
        // differ in value as well as in order.
        body["Is_Custom"] = 1;
        body["foodItemSizeList"] = variantPrices;
        body["foodItemChoicesList"] = choiceLinks;
        body["foodItemExtraList"] = extraLinks;
    }
    return body;
}

// Keeps the picture name given by the caller and passes an empty payload. The result is the
// answer's "data" text, or an empty string when the status was not 200.
QCoro::Task<Result<QString>>
Service::editItemWithoutImage(QString categoryId, QString description, Json choiceLinks,
                              Json extraLinks, Json variantPrices, bool extrasChanged,
                              bool hasVariants, QString itemId, QString name, QString foodType,
                              QString pictureName, QString price, QString vegFlag) {
    Json body = editItemBody(categoryId, description, choiceLinks, extraLinks, variantPrices,
                             extrasChanged, hasVariants, itemId, name, foodType, pictureName, price,
                             vegFlag, QByteArray());
    const QUrl url = menuAddress("EditStoreItem");
    QString toast = QStringLiteral("Item Successfully Updated");
    co_return co_await postForDataText(url, std::move(body), std::move(toast));
}

QCoro::Task<Result<QString>>
Service::editItemWithImage(QString categoryId, QString description, Json choiceLinks,
                           Json extraLinks, Json variantPrices, bool extrasChanged,
                           bool hasVariants, QString itemId, QString name, QString foodType,
                           QString picturePath, QString price, QString vegFlag) {
    // Read before the body is built: a failure here leaves both the item and the sequence of
    // picture names untouched.
    const Result<QByteArray> payload = servicePicturePayload(picturePath);
    if (!payload) co_return payload.error();
    // newItemPictureName() takes the place of the caller's picture name, so each edit with a new
    // picture also gives the item a new name for it.
    Json body = editItemBody(categoryId, description, choiceLinks, extraLinks, variantPrices,
                             extrasChanged, hasVariants, itemId, name, foodType,
                             newItemPictureName(), price, vegFlag, *payload);
    const QUrl url = menuAddress("EditStoreItem");
    QString toast = QStringLiteral("Item Successfully Updated");
    co_return co_await postForDataText(url, std::move(body), std::move(toast));
}

// The status goes out as the caller's text, unchecked here; no toast is shown.
QCoro::Task<std::optional<Service::Json>> Service::changeStatusOfStoreItem(QString itemId,
                                                                           QString status) {
    const QUrl url = menuAddress("ChangeStoreItemStatus", {{QStringLiteral("ItemId"), itemId},
                                                           {QStringLiteral("status"), status}});
    co_return co_await fetch(url, RequestEffect::Changes);
}

QCoro::Task<std::optional<Service::Json>> Service::deleteItemFromStore(QString itemId) {
    // Names the shop as well as the item, while deleting a category sends the category's id alone.
    const QUrl url = menuAddress("DeleteStoreItem", {{QStringLiteral("ItemId"), itemId},
                                                     {QStringLiteral("shop_id"), m_shopId}});
    co_return co_await fetch(url, RequestEffect::Changes, true);
}

// ---- Stock ----

QCoro::Task<std::optional<Service::Json>> Service::getInventory() {
    // The stock pages follow the signed-in shop at once, without setShopId.
    const QString shopId = AppPref::textOrNull(AppPref::getShopId());
    // The cate_id and item_id keys are sent without a value, so the request names only the shop.
    const QUrl url =
        menuAddress("GetItemDetailsByShopIdMasterStock", {{QStringLiteral("ShopId"), shopId},
                                                          {QStringLiteral("cate_id"), QString()},
                                                          {QStringLiteral("item_id"), QString()}});
    co_return co_await fetch(url);
}

} // namespace kv
