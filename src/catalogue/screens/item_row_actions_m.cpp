/*
 * Carries out the edit and delete taps of a phone item row. connectRow() ties a row's two signals
 * to editItem() and deleteItem(), and wraps the list's reload so that it does nothing once the
 * list is gone. Editing pushes the editor on the route stack and reloads when that route closes;
 * deleting goes through the sheet's callback into a coroutine that waits for the answer, closes
 * the sheet and then reloads.
 */
#include "catalogue/screens/item_row_actions_m.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/general_helper.h"
#include "catalogue/screens/delete_bottom_sheet.h"
#include "catalogue/screens/edit_item_m.h"
#include "catalogue/screens/item_row.h"
#include "foundation/app_registry.h"
#include "foundation/screens/navigator.h"

#include <QPointer>

#include <memory>

namespace kv {

namespace {

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references would dangle after the first co_await.
QCoro::Task<void> itemRowDelete(QString itemId, DeleteAlertDialogBox::Close close,
                                ItemRowActionsM::Reload reload) {
    auto removal = AppRegistry::get<GeneralHelper>().deleteStoreItem(itemId);
    // A refused or unanswered delete shows nothing of its own; the rows stay as they were.
    [[maybe_unused]] const Status removed = co_await std::move(removal);
    close();
    if (reload) reload();
}

} // namespace

Route* ItemRowActionsM::editItem(QWidget* context, const Json& item, Reload reload) {
    Navigator* navigator = Navigator::of(context);
    if (!navigator) return nullptr;
    auto* editor = new EditItemM(CatalogueRecords::textOf(item, "item_Id"),
                                 CatalogueRecords::textOf(item, "cate_Name"),
                                 CatalogueRecords::textOf(item, "cate_Id"));
    Route* route = navigator->push(editor);
    // The navigator is the connection's context, so the callback is dropped if the navigator is
    // destroyed first.
    QObject::connect(route, &Route::closed, navigator, [reload = std::move(reload)] {
        if (reload) reload();
    });
    return route;
}

void ItemRowActionsM::deleteItem(QWidget* context, const Json& item, Reload reload) {
    const QString itemId = CatalogueRecords::textOf(item, "item_Id");
    DeleteBottomSheet::showDeleteCategoryBottomSheet(
        context, QStringLiteral("Item"),
        [itemId, reload = std::move(reload)](DeleteAlertDialogBox::Close close) {
            // The task's handle is dropped at once; the coroutine runs on without it. reload is
            // copied and not moved, so the callback still holds it if it is called again.
            [[maybe_unused]] auto task = itemRowDelete(itemId, std::move(close), reload);
        });
}

void ItemRowActionsM::connectRow(ItemRow* row, QWidget* list, Reload reload) {
    const QPointer<QWidget> guarded(list);
    // The list may be gone by the time the editor or the delete ends: its reload is then skipped.
    auto guardedReload = [guarded, reload = std::move(reload)] {
        if (guarded && reload) reload();
    };
    // The row can be held as a plain pointer because the signal comes from the row itself. With
    // the list as context, the connection ends when the list is destroyed.
    QObject::connect(row, &ItemRow::editTapped, list, [row, guarded, guardedReload] {
        if (guarded) editItem(guarded, row->item(), guardedReload);
    });
    QObject::connect(row, &ItemRow::deleteTapped, list, [row, guarded, guardedReload] {
        if (guarded) deleteItem(guarded, row->item(), guardedReload);
    });
}

} // namespace kv
