// The shop's variants, choice groups and extras, and their assignment to one item.
#include "catalogue/catalogue_records.h"
#include "catalogue/service.h"

#include <QDebug>

namespace kv {
namespace {

// Turns each action on the shop's variants, choice groups and extras into at most one HTTP request
// and reduces the answer to a small result. Reads, removals and status changes put their arguments
// in the query and go through fetch, which gives nullopt for any failure. Additions, edits and
// assignments build a JSON body and go through the post helpers, which also handle the toasts; the
// choice rename uses the same path without a body. Parameters are taken by value, so the coroutine
// owns them across its suspension. The shop id and the clock are read while the request is being
// built, before the await.
std::string serviceOptionsStd(const QString& text) {
    return text.toStdString();
}

} // namespace

// ---- Variants ----

QCoro::Task<std::optional<Service::Json>> Service::getVarientData() {
    const QUrl url = menuAddress("GetVariantList", {{QStringLiteral("ShopId"), m_shopId}});
    co_return co_await fetch(url);
}

// Shares its endpoint with updateVariant. This body carries the shop id and no Size_Id, while the
// update carries Size_Id and no shop id, so the two bodies are not interchangeable.
QCoro::Task<Status> Service::addVariant(QString name) {
    // Starting from Json::object() makes the optional hold a value, which the dereferences below
    // need. Json is an ordered_json, so the keys are serialised in the order they are assigned
    // here.
    std::optional<Json> body = Json::object();
    (*body)["shop_id"] = serviceOptionsStd(m_shopId);
    (*body)["Size_Name"] = serviceOptionsStd(name);
    const QUrl url = menuAddress("AddUpdateVariant");
    QString toast = QStringLiteral("Variant Successfully Added");
    co_return co_await postWithToast(url, std::move(body), std::move(toast));
}

QCoro::Task<Status> Service::updateVariant(QString variantId, QString name) {
    std::optional<Json> body = Json::object();
    (*body)["Size_Id"] = serviceOptionsStd(variantId);
    (*body)["Size_Name"] = serviceOptionsStd(name);
    (*body)["Update_Date"] = serviceOptionsStd(now().date().toString(QStringLiteral("yyyy-MM-dd")));
    const QUrl url = menuAddress("AddUpdateVariant");
    QString toast = QStringLiteral("Updated Successfully");
    co_return co_await postWithToast(url, std::move(body), std::move(toast));
}

QCoro::Task<std::optional<Service::Json>> Service::deleteParticularVariant(QString variantId) {
    const QUrl url = menuAddress("DeleteVariant", {{QStringLiteral("Id"), variantId}});
    // The last argument makes fetch show the "message" of a 200 answer. The removals in this file
    // pass it; the status changes leave it out and hand their answer back without a toast.
    co_return co_await fetch(url, RequestEffect::Changes, true);
}

QCoro::Task<Status> Service::toAssignVariantToItem(QString itemId, QString price,
                                                   QString variantId) {
    std::optional<Json> body = Json::object();
    (*body)["Item_Id"] = serviceOptionsStd(itemId);
    (*body)["Size_ID"] = serviceOptionsStd(variantId);
    (*body)["price"] = serviceOptionsStd(price);
    const QUrl url = menuAddress("AssignVariantToItem");
    // The assignment page shows its own success message.
    QString toast;
    // postAccepted is used instead of postWithToast because its bool keeps a refusal
    // distinguishable from an accepted row, which the two checks below depend on.
    auto request = postAccepted(url, std::move(body), std::move(toast));
    const Result<bool> accepted = co_await std::move(request);
    // This test must come first, since the bool exists only when an answer arrived. No answer
    // returns the transport Error, status 200 goes on to success, and another status, such as 500,
    // becomes the Error on the next line.
    if (!accepted) co_return accepted.error();
    if (!*accepted) co_return Error{QStringLiteral("AssignVariantToItem was refused")};
    co_return Status::success();
}

// ---- Choice groups ----

QCoro::Task<std::optional<Service::Json>> Service::getChoicesWithOptions() {
    // The listings of choice groups and of extras sit under the bulk-edit address. The requests
    // that change them use the menu address.
    const QUrl url = bulkAddress("GetChoicesWithOption", {{QStringLiteral("ShopId"), m_shopId}});
    co_return co_await fetch(url);
}

// The options travel inside the same request as the group, so a new group and its first options
// need one call. addNewOption serves a group that already has an id.
QCoro::Task<Status> Service::addNewChoice(Json options, QString groupName) {
    std::optional<Json> body = Json::object();
    (*body)["shop_id"] = serviceOptionsStd(m_shopId);
    (*body)["preference_name"] = serviceOptionsStd(groupName);
    (*body)["is_active"] = "1";
    (*body)["choice_options"] = std::move(options);
    const QUrl url = menuAddress("AddChoices");
    QString toast = QStringLiteral("Choice Successfully Added");
    co_return co_await postWithToast(url, std::move(body), std::move(toast));
}

QCoro::Task<Status> Service::addNewOption(QString choiceGroupId, QString optionText) {
    std::optional<Json> body = Json::object();
    (*body)["preference_id"] = serviceOptionsStd(choiceGroupId);
    (*body)["option_name"] = serviceOptionsStd(optionText);
    const QUrl url = menuAddress("AddChoicesOption");
    QString toast = QStringLiteral("Choice Option Successfully Added");
    co_return co_await postWithToast(url, std::move(body), std::move(toast));
}

QCoro::Task<Status> Service::editChoiceName(QString choiceGroupId, QString newName) {
    // The back end takes the rename as a GET, with the headers of a post and no body.
    const QUrl url = menuAddress("UpdateChoiceName", {{QStringLiteral("choice_id"), choiceGroupId},
                                                      {QStringLiteral("choice_name"), newName}});
    // Left without a value, which differs from holding an empty object: that would count as a
    // body. Both values of the rename are already in the query.
    std::optional<Json> noBody;
    QString toast = QStringLiteral("Choice Updated Successfully");
    co_return co_await postWithToast(url, std::move(noBody), std::move(toast));
}

QCoro::Task<std::optional<Service::Json>> Service::changeStatusOfChoice(QString choiceGroupId,
                                                                        QString status) {
    const QUrl url = menuAddress(
        "ChangeStoreItemChoiceNameStatus",
        {{QStringLiteral("choice_id"), choiceGroupId}, {QStringLiteral("status"), status}});
    co_return co_await fetch(url, RequestEffect::Changes);
}

QCoro::Task<std::optional<Service::Json>> Service::deleteChoice(QString choiceGroupId) {
    const QUrl url = menuAddress("DeleteChoices", {{QStringLiteral("Id"), choiceGroupId}});
    co_return co_await fetch(url, RequestEffect::Changes, true);
}

QCoro::Task<std::optional<Service::Json>> Service::deleteChoiceOption(QString optionId) {
    const QUrl url =
        menuAddress("DeleteChoiceOptionById", {{QStringLiteral("preference_option_id"), optionId}});
    co_return co_await fetch(url, RequestEffect::Changes, true);
}

// The four parameters are all QString and stand in a different order from the body keys, so the
// compiler cannot catch swapped arguments. Check callers against the names when changing the
// order.
QCoro::Task<Status> Service::toAssignChoicesToItem(QString mandatory, QString itemId,
                                                   QString selectionLimit, QString choiceGroupId) {
    std::optional<Json> body = Json::object();
    (*body)["preference_id"] = serviceOptionsStd(choiceGroupId);
    (*body)["is_mandatory"] = serviceOptionsStd(mandatory);
    (*body)["item_id"] = serviceOptionsStd(itemId);
    (*body)["Preference_max_list"] = serviceOptionsStd(selectionLimit);
    const QUrl url = menuAddress("AssignChoicesToItem");
    QString toast = QStringLiteral("Choices Assigned Successfully");
    co_return co_await postWithToast(url, std::move(body), std::move(toast));
}

// ---- Extras ----

QCoro::Task<std::optional<Service::Json>> Service::getExtraWithOptions() {
    const QUrl url = bulkAddress("GetExtraWithOption", {{QStringLiteral("ShopId"), m_shopId}});
    co_return co_await fetch(url);
}

// The caller can tell three outcomes apart: an Error when no answer came, false when another
// status than 200 came back, and true when the category was taken.
QCoro::Task<Result<bool>> Service::addExtraCategory(QString name) {
    std::optional<Json> body = Json::object();
    (*body)["shop_id"] = serviceOptionsStd(m_shopId);
    (*body)["custom_cat_name"] = serviceOptionsStd(name);
    const QUrl url = menuAddress("AddExtraCategory");
    QString toast = QStringLiteral("EXtra Category Successfully Added");
    co_return co_await postAccepted(url, std::move(body), std::move(toast));
}

// Posts to the same endpoint as addExtraCategory, with custom_cat_id added to name the existing
// category. It needs the decoded answer because its toast is the back end's own message, not a
// fixed text.
QCoro::Task<Status> Service::updateExtraCategory(QString name, QString extraCategoryId) {
    Json body = Json::object();
    body["custom_cat_id"] = serviceOptionsStd(extraCategoryId);
    body["shop_id"] = serviceOptionsStd(m_shopId);
    body["custom_cat_name"] = serviceOptionsStd(name);
    const QUrl url = menuAddress("AddExtraCategory");
    auto request = postForAnswer(url, std::move(body));
    const Result<std::optional<Json>> answer = co_await std::move(request);
    // An Error here means that no answer came or that a 200 answer was not JSON.
    if (!answer) co_return answer.error();
    // The Result holds an optional, hence the double dereference. For another status the optional
    // is empty and postForAnswer has already shown its toast, so nothing is added here and the
    // method still ends in success. Callers cannot read a refusal from the Status.
    if (answer.value()) showToast(CatalogueRecords::textOf(**answer, "message"));
    co_return Status::success();
}

QCoro::Task<std::optional<Service::Json>>
Service::changeStatusOfExtraCategory(QString extraCategoryId, QString status) {
    const QUrl url = menuAddress("ChangeStoreItemExtraCategoryStatus",
                                 {{QStringLiteral("extra_category_id"), extraCategoryId},
                                  {QStringLiteral("status"), status}});
    co_return co_await fetch(url, RequestEffect::Changes);
}

QCoro::Task<std::optional<Service::Json>>
Service::deleteExtraCategoryData(QString extraCategoryId) {
    const QUrl url =
        menuAddress("DeleteExtraCategory", {{QStringLiteral("cat_Id"), extraCategoryId}});
    co_return co_await fetch(url, RequestEffect::Changes, true);
}

// The body resembles that of editExtraOption, but the keys differ: is_size_available and
// ItemSizeList here, is_size and extraCategoryOptionSizeList there. The shop and category ids are
// sent only here. A new option has no id to pass, so ingredient_id is the fixed text "0".
QCoro::Task<Status> Service::addExtraCateItem(QString extraCategoryId, QString optionName,
                                              QString perVariant, QString vegFlag,
                                              Json variantPrices, QString price) {
    std::optional<Json> body = Json::object();
    (*body)["ingredient_id"] = "0";
    (*body)["shop_id"] = serviceOptionsStd(m_shopId);
    (*body)["ingredient_name"] = serviceOptionsStd(optionName);
    (*body)["ingredient_category_id"] = serviceOptionsStd(extraCategoryId);
    (*body)["is_size_available"] = serviceOptionsStd(perVariant);
    (*body)["is_veg"] = serviceOptionsStd(vegFlag);
    (*body)["status"] = "1";
    (*body)["price"] = serviceOptionsStd(price);
    (*body)["ItemSizeList"] = std::move(variantPrices);
    const QUrl url = menuAddress("AddExtraCategoryItem");
    QString toast = QStringLiteral("Extra Category Successfully Added");
    co_return co_await postWithToast(url, std::move(body), std::move(toast));
}

QCoro::Task<Status> Service::editExtraOption(QString optionId, QString perVariant, QString vegFlag,
                                             QString optionName, QString price, Json variantPrices,
                                             QString status) {
    std::optional<Json> body = Json::object();
    (*body)["ingredient_id"] = serviceOptionsStd(optionId);
    (*body)["ingredient_name"] = serviceOptionsStd(optionName);
    (*body)["is_size"] = serviceOptionsStd(perVariant);
    (*body)["is_veg"] = serviceOptionsStd(vegFlag);
    (*body)["status"] = serviceOptionsStd(status);
    (*body)["price"] = serviceOptionsStd(price);
    (*body)["extraCategoryOptionSizeList"] = std::move(variantPrices);
    const QUrl url = menuAddress("UpdateExtraOption");
    QString toast = QStringLiteral("Updated Successfully");
    co_return co_await postWithToast(url, std::move(body), std::move(toast));
}

QCoro::Task<std::optional<Service::Json>> Service::changeExtraCategoryItemStatus(QString optionId,
                                                                                 QString status) {
    const QUrl url = menuAddress(
        "ChangeStoreItemExtraCategoryOptionStatus",
        {{QStringLiteral("extra_option_id"), optionId}, {QStringLiteral("status"), status}});
    co_return co_await fetch(url, RequestEffect::Changes);
}

QCoro::Task<std::optional<Service::Json>> Service::deleteExtraCateItem(QString optionId) {
    const QUrl url = menuAddress("DeleteExtraCategoryItem", {{QStringLiteral("ing_Id"), optionId}});
    co_return co_await fetch(url, RequestEffect::Changes, true);
}

QCoro::Task<std::optional<Service::Json>>
Service::checkExtraOptionIsAssignToItem(QString extraCategoryId, QString optionId) {
    const QUrl url = menuAddress(
        "CheckExtraOptionAssignToItem",
        {{QStringLiteral("custom_cat_id"), extraCategoryId}, {QStringLiteral("ing_id"), optionId}});
    auto request = fetch(url);
    const std::optional<Json> answer = co_await std::move(request);
    // The order matters: the optional is tested before it is dereferenced, and the key is looked
    // up only in an object. Reading a missing key from a const Json is undefined, so contains has
    // to come before the subscript below.
    if (!answer || !answer->is_object() || !answer->contains("responseCode"))
        co_return std::optional<Json>();
    // The value keeps its JSON type. {"responseCode": 1} gives the number 1, {"message": "x"}
    // gives nullopt, and a JSON null under the key gives an optional that holds null.
    co_return std::optional<Json>((*answer)["responseCode"]);
}

QCoro::Task<Status> Service::toAssignExtraToItem(QString extraCategoryId, QString optionIds,
                                                 QString mandatory, QString itemId, QString maximum,
                                                 QString minimum, QString multipleSelection) {
    // This endpoint gets item_id as a JSON number, whereas the variant and choice assignments send
    // it as text: "42" becomes 42 here. The text is therefore parsed first, and a failure such as
    // "4x" returns an Error with no request and no toast.
    const std::optional<long long> item = CatalogueRecords::integerId(itemId);
    if (!item) co_return Error{QStringLiteral("The item id %1 is not a whole number").arg(itemId)};
    std::optional<Json> body = Json::object();
    (*body)["item_id"] = *item;
    (*body)["ingredient_category_id"] = serviceOptionsStd(extraCategoryId);
    (*body)["ingredient_ids_assign"] = serviceOptionsStd(optionIds);
    (*body)["is_mandatory"] = serviceOptionsStd(mandatory);
    (*body)["selection_type"] = serviceOptionsStd(multipleSelection);
    (*body)["min_value"] = serviceOptionsStd(minimum);
    (*body)["max_value"] = serviceOptionsStd(maximum);
    const QUrl url = menuAddress("AssignExtraToItem");
    QString toast = QStringLiteral("Extras Assigned Successfully");
    co_return co_await postWithToast(url, std::move(body), std::move(toast));
}

} // namespace kv
