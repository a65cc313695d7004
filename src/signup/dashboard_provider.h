// The set-up checklist's state: the shop's set-up status, every ordering method the first back
// end offers and the names of the shop's active ones.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace kv {

// One registered object serves the run. Only the set-up status read uses the shop id kept here;
// the ordering-method requests read "shopId" afresh each time.
class DashboardProvider : public QObject {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    explicit DashboardProvider(QObject* parent = nullptr);

    QString shopId() const { return m_shopId; }
    // The positions of the set-up status text, in order.
    const QStringList& setupStatus() const { return m_setupStatus; }
    // Position 0 answers the products step, 1 the services step. Only "1" finishes a step; a
    // position the status does not have counts as not finished.
    bool isStepFinished(int position) const;
    bool hasOpenStep() const { return m_setupStatus.contains(QStringLiteral("0")); }
    // The OrderingMethod maps ("id", "delivery_method_name") as the back end lists them.
    const Json& orderingMethods() const { return m_orderingMethods; }
    // Lower-cased "method_name"s of the shop's methods whose "method_status" reads "1".
    const QStringList& activeMethodNames() const { return m_activeMethodNames; }
    bool isMethodActive(const QString& deliveryMethodName) const;

    // The set-up status of the kept shop. The answer's "data" must be a text; anything else
    // (every refused or failed request among it) is an error and the status stays as it was.
    // Listeners are not told.
    QCoro::Task<Status> getDashboardSetupData();
    // Every ordering method; a refused request, no answer or data that is no JSON list is an
    // error and the list stays as it was. Notifies on success.
    QCoro::Task<Status> getOrderingMethods();
    // The shop's active method names. On failure the names read last are kept and announced
    // again, so the cards show what the server last said.
    QCoro::Task<Status> activeOrderingMethods();
    // Switches one method on ("1") or off ("0") for the shop; the answer's message is only
    // written to the diagnostics. An error only when no answer came.
    QCoro::Task<Status> updateOrderingMethod(QString status, QString methodId);
    // A switch moved: the update, then the re-read of the active names. A failed update announces
    // the names as they are, so the switch goes back to them.
    QCoro::Task<Status> toggleOrderingMethod(bool on, QString methodId);
    // The shop id := the preference "shopId" as it is now.
    void setShopId();

signals:
    void changed();

private:
    QString m_shopId;
    QStringList m_setupStatus;
    Json m_orderingMethods = Json::array();
    QStringList m_activeMethodNames;
};

} // namespace kv
