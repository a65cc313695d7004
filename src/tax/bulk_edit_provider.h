// The shop's tax registration: the name its tax goes by and its registration number, read from
// and saved to the second back end.
#pragma once

#include "foundation/api.h"
#include "foundation/async_task.h"
#include "foundation/result.h"

#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace kv {

class BulkEditProvider : public QObject {
    Q_OBJECT
public:
    using TaxAnswer = Api::TaxAnswer;

    // Reads "shopId" now; the pages' throwaway instances keep that shop.
    explicit BulkEditProvider(QObject* parent = nullptr);

    // The shop id of this object's requests; nullopt (the text null in queries) when none is
    // stored.
    std::optional<QString> storedShopId() const;
    QString shopId() const { return storedShopId().value_or(QString()); }
    // Reads "shopId" again (after sign-up has stored a new shop's id); tells no listener.
    void setShopId();
    // Makes the object read "shopId" again for each request (the registered object does so).
    void setFollowsStoredShopId(bool follows) { m_followsStoredShopId = follows; }

    // The last registration list read successfully by this object.
    const nlohmann::ordered_json& taxRegistrationList() const { return m_registrationList; }

    // GetTaxRegistrationNo: the answer's "data" list, stored as taxRegistrationList before
    // listeners are told; the fallback list otherwise, which changes nothing. Data that is no
    // list, or an envelope with members of the wrong kinds, is the error.
    QCoro::Task<Result<TaxAnswer>> GetTaxRegistrationNo();
    // SaveTaxRegistrationNoWithName: the answer's "data", or the fallback list.
    QCoro::Task<Result<TaxAnswer>> SaveTaxRegistrationNo(QString label, QString number);

signals:
    void changed();

private:
    std::optional<QString> m_shopId;
    bool m_followsStoredShopId = false;
    nlohmann::ordered_json m_registrationList = nlohmann::ordered_json::array();
};

} // namespace kv
