/*
 * Runs one table upload from the user's side: it checks the connection, holds a busy dialog over
 * the page while TablesProvider uploads, and turns the count still left into a toast and an
 * Outcome. The coroutine is suspended during the upload, so the page, the dialog, the navigator
 * and the provider are held in QPointers and tested before use afterwards.
 */
#include "tables/screens/tables_sync_action.h"

#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/general_provider.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/busy_spinner.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/navigator.h"
#include "tables/tables_provider.h"

#include <QPointer>
#include <QVBoxLayout>

namespace kv {

QString TablesSyncAction::tablesLeftMessage(int count) {
    // The verb changes with the noun, so 1 needs its own sentence; run handles 0 before it asks
    // for this text.
    if (count == 1) return QStringLiteral("1 table is not synced yet");
    return QStringLiteral("%1 tables are not synced yet").arg(count);
}

QCoro::Task<TablesSyncAction::Outcome> TablesSyncAction::run(QWidget* page) {
    QPointer<QWidget> guard(page);
    QPointer<Navigator> navigator(Navigator::of(page));
    auto& general = AppRegistry::get<GeneralProvider>();
    general.checkNetwork();
    if (!general.isOnline()) {
        CustomToast().showFailedCustomToast(page, l10n(u"Check Internet Connection"));
        co_return Outcome::Offline;
    }

    // The busy picture of the upload: the kit's spinner in place of the looping animation.
    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("syncingTablesDialog"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(40, 32, 40, 32);
    auto* spinner = new BusySpinner(56, CustomColors().primaryColor);
    spinner->setObjectName(QStringLiteral("SyncingTables"));
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    panel->setContentLayout(layout);
    QPointer<Route> busy(AlertDialogPanel::open(page, panel, false));

    auto& tables = AppRegistry::get<TablesProvider>();
    QPointer<TablesProvider> tablesGuard(&tables);
    auto sync = tables.syncPosOfflineTables();
    const int left = co_await std::move(sync);
    // Closed ahead of the returns below, so the dialog does not outlast the upload even when the
    // provider is gone.
    if (busy) busy->close();
    if (!tablesGuard) co_return Outcome::SomeLeft;
    // A toast needs a live widget: the page if it still exists, else its navigator; with neither,
    // only the outcome is reported.
    QWidget* context = guard ? guard.data() : navigator.data();
    if (!context) co_return left == 0 ? Outcome::AllSynced : Outcome::SomeLeft;
    if (left == 0) {
        CustomToast().showCustomToast(context, l10n(u"All Tables Sync Successfully") + u'!');
        co_return Outcome::AllSynced;
    }
    CustomToast().showFailedCustomToast(context, tablesLeftMessage(left));
    co_return Outcome::SomeLeft;
}

} // namespace kv
