/*
 * Fetches the offered version, compares it with the installed one and prompts on the page when
 * they differ. Every unusable answer is logged and ends as Failed, and the page is reached only
 * through a guarded pointer, since it may be destroyed while the request runs.
 */
#include "shell/screens/version_check.h"

#include "foundation/api.h"
#include "foundation/app_pref.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "shell/pos_version_info.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace kv {
namespace {

VersionCheckOutcome fail(const QString& why) {
    qDebug().noquote() << QStringLiteral("Error checking for updates : ") + why;
    return VersionCheckOutcome::Failed;
}

} // namespace

// The options are taken by value, so they live in the coroutine's frame and outlast the caller's
// copy during the wait.
QCoro::Task<VersionCheckOutcome> checkForUpdates(QWidget* page, VersionCheckOptions options) {
    QPointer<QWidget> guard(page);
    // The Api lives for this check alone; it reads the shop id now, as every fresh one does.
    auto api = std::make_unique<Api>();
    const auto list = co_await api->updateWindows();
    if (!list) co_return fail(list.errorMessage());
    // Also protects front(), which needs a non-empty array.
    if (!list->is_array() || list->empty()) co_return fail(QStringLiteral("no version record"));
    const auto& first = list->front();
    // A plain text in place of a record is logged as the reason itself.
    if (first.is_string()) co_return fail(QString::fromStdString(first.get<std::string>()));
    if (!first.is_object()) co_return fail(QString::fromStdString(first.dump()));
    const auto version = first.find("w_desktop_version");
    if (version == first.end() || !version->is_string())
        co_return fail(QStringLiteral("\"w_desktop_version\" is missing or not a text"));
    const QString offered = QString::fromStdString(version->get<std::string>());
    // Runs before the rest of the record is parsed, so the version is handed over even if that
    // parsing fails.
    if (guard && options.keepLatestVersion) options.keepLatestVersion(offered);

    const auto info = PosVersionInfo::fromJson(first);
    if (!info) co_return fail(info.errorMessage());
    const QString installed = AppPref::getWindowsVersion().value_or(QString());
    // Tests equality, not order: installed 1.2 against offered 1.1 also leads to a prompt, as does
    // a missing installed version against a non-empty offer.
    if (installed == offered) {
        if (options.reportUpToDate) qDebug().noquote() << QStringLiteral("version : ") + installed;
        co_return VersionCheckOutcome::UpToDate;
    }
    // Only the prompts need the page, so UpToDate can be returned even after it has closed.
    if (!guard) co_return fail(QStringLiteral("the page was closed"));
    CustomAlertDialog dialogs;
    if (!info->isOptional()) {
        qDebug().noquote() << QStringLiteral("its 1");
        if (!dialogs.showForceUpdateAlertdialog(guard, offered))
            co_return fail(QStringLiteral("the page lies in no navigator"));
        co_return VersionCheckOutcome::RequiredPrompt;
    }
    qDebug().noquote() << QStringLiteral("its 0");
    if (!dialogs.showSoftUpdateAlertDialog(guard, offered))
        co_return fail(QStringLiteral("the page lies in no navigator"));
    co_return VersionCheckOutcome::OptionalPrompt;
}

} // namespace kv
