#include "staff/staff_user_name_check.h"

#include "foundation/backend_urls.h"
#include "foundation/get_api_service.h"
#include "staff/admin_provider.h"

#include <QPointer>

namespace kv {

StaffUserNameCheck::StaffUserNameCheck(AdminProvider& provider, QObject* parent)
    : QObject(parent), m_provider(provider) {}

QString StaffUserNameCheck::validate(const QString& text) {
    return text.isEmpty() ? QStringLiteral("Enter First Username..") : QString();
}

bool StaffUserNameCheck::isCheckable(const QString& trimmed) {
    if (trimmed.isEmpty()) return false;
    const char16_t c = trimmed.front().unicode();
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
        return true;
    return QStringView(u"!#$%&'*+,-./=?^_`{|}~").contains(QChar(c));
}

namespace {

// The latest text of any user-name field. One count for the whole run, like the provider's
// marks: a check whose form has closed still ends the checking mark when no newer check has
// started, and leaves it alone when one has.
std::uint64_t& latestCheck() {
    static std::uint64_t generation = 0;
    return generation;
}

QString checkAddress(const QString& userName) {
    return BackendUrls::addressText(Backend::Second,
                                    QStringLiteral("/api/UserMaster/CheckPOSUsername"),
                                    {{QStringLiteral("user_name"), userName}});
}

} // namespace

QCoro::Task<Result<bool>> StaffUserNameCheck::checkUserNameAvailability(QString userName) {
    QString url = checkAddress(userName);
    const auto message = co_await GetApiService::messageFromGetAPI(std::move(url));
    if (!message) co_return message.error();
    co_return message->contains(QStringLiteral("Username is available..."));
}

void StaffUserNameCheck::textChanged(const QString& text) {
    const std::uint64_t generation = ++latestCheck();
    m_provider.enableCheckingUserNameAvalablity();
    [[maybe_unused]] auto task = run(text, generation);
}

QCoro::Task<> StaffUserNameCheck::run(QString text, std::uint64_t generation) {
    QPointer<StaffUserNameCheck> self(this);
    AdminProvider* provider = &m_provider;
    if (text.isEmpty()) {
        provider->disableCustomErrorVisiblity();
    } else {
        const QString trimmed = text.trimmed();
        if (isCheckable(trimmed)) {
            const auto available = co_await checkUserNameAvailability(trimmed);
            // A later text has its own check: an older answer changes nothing.
            if (generation != latestCheck()) co_return;
            if (available && !*available)
                provider->enableCustomErrorVisiblity();
            else
                provider->disableCustomErrorVisiblity();
        } else {
            provider->disableCustomErrorVisiblity();
        }
    }
    if (generation != latestCheck()) co_return;
    provider->disableTypeAheadFormFieldEnable();
    provider->disableCheckingUserNameAvalablity();
    if (self) emit self->settled();
}

} // namespace kv
