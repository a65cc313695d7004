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

// Why the registration form refuses its fields: only an empty field is refused, blanks pass.
struct TaxRegistrationCheck {
    bool nameMissing = false;
    bool numberMissing = false;
    bool ok() const { return !nameMissing && !numberMissing; }
};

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
    // The shop is registered when the first entry of its list carries a number.
    bool hasRegistration() const { return hasRegistration(m_registrationList); }
    static bool hasRegistration(const nlohmann::ordered_json& list);

    // The application-wide registration holder.
    static BulkEditProvider& registered();
    static TaxRegistrationCheck checkRegistration(const QString& label, const QString& number);
    // Whether an answer came from the back end: neither a failure nor the fallback list.
    static bool answered(const Result<TaxAnswer>& answer) { return answer && !answer->isFallback; }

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
