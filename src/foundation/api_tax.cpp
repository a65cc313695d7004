/*
 * Lists, saves, deletes and assigns shop taxes through the back end. Each method builds an address
 * with the taxrequests helpers, logs it and awaits the request, and the answer then goes through
 * messageAnswer, dataAnswer or checks of its own. The methods differ in what they report as an
 * error and what as an ordinary value, so a caller has to know the contract of the one it uses.
 * GetItemListForTax is the one that also stores its result in the Api object and emits changed().
 */
#include "foundation/api.h"

#include "foundation/api_response.h"
#include "foundation/backend_urls.h"
#include "foundation/json_text.h"
#include "foundation/my_http_overrides.h"
#include "foundation/new_api_reponse.h"
#include "foundation/record_text.h"
#include "foundation/tax_records.h"
#include "foundation/tax_requests.h"

#include <QDebug>
#include <QPointer>

namespace kv {

using Json = nlohmann::ordered_json;

using namespace taxrequests;

namespace {

// The "message" of a 200 save or delete answer; `refused` for any other status. A transport
// failure is the error.
Result<QString> messageAnswer(const Result<HttpAnswer>& answer, const QString& refused,
                              bool firstBackEndReader) {
    if (!answer) return answer.error();
    if (answer->statusCode != 200) {
        qDebug().noquote() << QStringLiteral("the Url is not valid");
        return refused;
    }
    qDebug().noquote() << QStringLiteral("Successfully completed");
    // The flag picks the envelope reader for a 200 answer: UpdateTax asks for the first back
    // end's, AddNewTax and DeleteTax for the second's. The two readers check the body by their own
    // rules, so switching the flag can change which answers are accepted.
    if (firstBackEndReader) {
        auto envelope = apiResponseFromJson(answer->text);
        if (!envelope) return envelope.error();
        return envelope->message;
    }
    auto envelope = newApiReponseFromJson(answer->text);
    if (!envelope) return envelope.error();
    return envelope->message;
}

// Adding and updating share this one endpoint. What tells them apart is the body: only UpdateTax
// sets foodShopTaxId.
QCoro::Task<Result<HttpAnswer>> postTax(QByteArray body) {
    QUrl url = address("SaveStoreTax");
    logAddress(url);
    co_return co_await httpPostJson(std::move(url), std::move(body));
}

// A JSON null must become the word "null" for the query; every other kind is turned into text by
// valueText.
QString typeText(const Json& type) {
    return type.is_null() ? QStringLiteral("null") : valueText(type);
}

} // namespace

QCoro::Task<Result<Api::TaxAnswer>> Api::GetAllStoreTax() {
    const QUrl url = address("GetAllStoreTax", {item("shop_id", shopValue(storedShopId()))});
    logAddress(url);
    const auto answer = co_await httpGet(url);
    auto result = dataAnswer(answer);
    // Only a genuine answer has to hold a list. A fallback result passes through unchanged, so
    // callers check isFallback before they treat the data as tax rows.
    if (result && !result->isFallback && !result->data.is_array())
        co_return Error{QStringLiteral("The tax list answer holds no list")};
    co_return result;
}

QCoro::Task<Result<QString>> Api::AddNewTax(QString name, std::int64_t taxType,
                                            QString percentage) {
    StoreTaxSaveRequest request;
    request.shopId = storedShopId();
    request.taxName = name;
    request.taxType = taxType;
    // The percentage is assigned as text here, exactly as it was passed in, while UpdateTax
    // assigns a number.
    request.taxPercentage = percentage.toStdString();
    QByteArray body = QByteArray::fromStdString(jsonText(request.toJson()));
    const auto answer = co_await postTax(std::move(body));
    // A refused status gives an empty text here and in UpdateTax, while DeleteTax gives a readable
    // notice.
    co_return messageAnswer(answer, QString(), false);
}

QCoro::Task<Result<QString>> Api::UpdateTax(QString name, std::int64_t taxType, double percentage,
                                            std::int64_t taxId) {
    StoreTaxSaveRequest request;
    request.shopId = storedShopId();
    request.taxName = name;
    request.taxType = taxType;
    request.taxPercentage = percentage;
    // The id names the existing tax that this save is meant for.
    request.foodShopTaxId = taxId;
    QByteArray body = QByteArray::fromStdString(jsonText(request.toJson()));
    const auto answer = co_await postTax(std::move(body));
    co_return messageAnswer(answer, QString(), true);
}

QCoro::Task<Result<QString>> Api::DeleteTax(std::int64_t taxId) {
    const QUrl url = address("DeleteStoreTax", {item("tax_id", QString::number(taxId))});
    logAddress(url);
    const auto answer = co_await httpGet(url, RequestEffect::Changes);
    QString refused = QStringLiteral("the Url is not valid");
    co_return messageAnswer(answer, refused, false);
}

QCoro::Task<Result<Api::TaxAnswer>> Api::GetItemListForTax(std::int64_t taxId, Json taxType) {
    // Kept in a local because the same value is recorded with the list below: it must be the shop
    // that was asked about, even if the stored shop changes during the wait.
    const std::optional<QString> shop = storedShopId();
    const QUrl url = address("GetItemListForTax", {item("shop_id", shopValue(shop)),
                                                   item("current_tax_type", typeText(taxType)),
                                                   item("tax_id", QString::number(taxId))});
    logAddress(url);
    // A page's own Api may be gone when the answer comes; only the answer is left to give then.
    const QPointer<Api> self(this);
    const auto answer = co_await httpGet(url);
    auto result = dataAnswer(answer);
    // An error or a fallback leaves the stored item list, tax id and shop id as they were and
    // emits nothing.
    if (!result || result->isFallback) co_return result;
    const Json& data = result->data;
    const auto items = data.is_object() ? data.find("item_list") : data.end();
    // The object test comes first and the kind test last, so the iterator is dereferenced only
    // when it points at a found member.
    if (!data.is_object() || items == data.end() || !items->is_array())
        co_return Error{QStringLiteral("The item list answer holds no item list")};
    if (self) {
        // The list is stored together with the tax and shop it belongs to, and changed() comes
        // last, so a listener sees all three in step.
        self->m_itemList = *items;
        self->m_itemListTaxId = taxId;
        self->m_itemListShopId = shop;
        emit self->changed();
    }
    co_return result;
}

// Most failures come back here as ordinary text: a failed request gives its error message and a
// refused status gives refusedText(). The caller therefore cannot take a successful Result as
// proof that the tax was added.
QCoro::Task<Result<QString>> Api::AddTaxWithTaxID(QString itemId, QString sizeId, QString taxId) {
    const QUrl url = address("AddTaxWithTaxID",
                             {item("item_id", itemId), item("shop_id", shopValue(storedShopId())),
                              item("item_size_id", sizeId), item("tax_id", taxId)});
    logAddress(url);
    const auto answer = co_await httpGet(url, RequestEffect::Changes);
    if (!answer) co_return answer.errorMessage();
    if (answer->statusCode != 200) co_return refusedText();
    qDebug().noquote() << QStringLiteral("Successfully completed");
    const auto envelope = newApiReponseFromJson(answer->text);
    if (!envelope) {
        // The second parse finds out why the envelope failed. A body that is not JSON gives its
        // decode message as ordinary text, while valid JSON of the wrong shape is a real error.
        const auto json = parseAnswerJson(answer->text);
        if (!json) co_return json.errorMessage();
        co_return envelope.error();
    }
    co_return envelope->message;
}

// Answers false for a failed request, a refused status or a body that is not JSON, and an error
// only for JSON that does not form an envelope. True means that the envelope could be read; its
// message is not consulted.
QCoro::Task<Result<bool>> Api::DeleteTaxDetailsWithSize(QString itemId, QString sizeId,
                                                        QString taxId) {
    const QUrl url =
        address("DeleteTaxDetailsWithSize",
                {item("item_id", itemId), item("size_id", sizeId), item("tax_id", taxId)});
    logAddress(url);
    const auto answer = co_await httpGet(url, RequestEffect::Changes);
    if (!answer || answer->statusCode != 200) co_return false;
    qDebug().noquote() << QStringLiteral("Successfully completed");
    // Decoding and envelope reading are separate steps because their failures are reported
    // differently, the first as false and the second as an error.
    const auto json = parseAnswerJson(answer->text);
    if (!json) co_return false;
    const auto envelope = NewApiReponse::fromJson(*json);
    if (!envelope) co_return envelope.error();
    co_return true;
}

// Changes data through a GET, hence RequestEffect::Changes. The kind of the returned data is not
// checked as it is in GetAllStoreTax, so callers test it before using it as a list.
QCoro::Task<Result<Api::TaxAnswer>> Api::ApplyTaxOnAllItems(std::int64_t taxId) {
    const QUrl url = address("ApplyTaxOnAllItems", {item("shop_id", shopValue(storedShopId())),
                                                    item("tax_id", QString::number(taxId))});
    logAddress(url);
    const auto answer = co_await httpGet(url, RequestEffect::Changes);
    co_return dataAnswer(answer);
}

// The counterpart of ApplyTaxOnAllItems, with the same parameters and the same result contract.
QCoro::Task<Result<Api::TaxAnswer>> Api::RemoveTaxOnAllItems(std::int64_t taxId) {
    const QUrl url = address("RemoveTaxOnAllItems", {item("shop_id", shopValue(storedShopId())),
                                                     item("tax_id", QString::number(taxId))});
    logAddress(url);
    const auto answer = co_await httpGet(url, RequestEffect::Changes);
    co_return dataAnswer(answer);
}

} // namespace kv
