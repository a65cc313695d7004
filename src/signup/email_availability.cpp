/*
 * Asks the back end about one address and reduces the answer's message to yes or no; a failure is
 * logged and counts as no.
 */
#include "signup/email_availability.h"

#include "foundation/backend_urls.h"
#include "foundation/get_api_service.h"
#include "foundation/my_http_overrides.h"

#include <QDebug>

namespace kv {

QCoro::Task<bool> checkEmailAvailability(QString email) {
    const QueryItems query{{QStringLiteral("Email"), email}};
    QString url = BackendUrls::addressText(
        Backend::First, QStringLiteral("/api/KavrelloWD/CheckEmailAvailability"), query);
    const auto message = co_await GetApiService::messageFromGetAPI(std::move(url));
    if (!message) {
        qDebug().noquote() << QStringLiteral("E-mail check failed:") << message.errorMessage();
        co_return false;
    }
    // The case matters: "Email Available" is a yes, "Email unavailable" is not.
    co_return message->contains(QStringLiteral("Available"), Qt::CaseSensitive);
}

} // namespace kv
