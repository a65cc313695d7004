/*
 * Shows the shop's items as rows with a switch, an edit and a delete, and keeps them in step with
 * the helper's cached list. draw() is the single way to the screen: searches, the helper's
 * announcements and the end of a load all lead there, and it picks the pane's face from the state
 * and the cache. The actions go to the server through the helper and come back by way of load(),
 * so the rows follow the fetched list. The layout chosen at construction decides the margins, the
 * search hint and which set of edit and delete actions a row gets.
 */
#include "catalogue/screens/all_items.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/general_helper.h"
#include "catalogue/item_rows.h"
#include "catalogue/screens/delete_alert_dialog_box.h"
#include "catalogue/screens/edit_item.h"
#include "catalogue/screens/item_row.h"
#include "catalogue/screens/item_row_actions_m.h"
#include "catalogue/screens/list_pane.h"
#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/page_guard.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/navigator.h"

#include <QPointer>
#include <QVBoxLayout>

namespace kv {
namespace {

const QString allItemsFailed = QStringLiteral("Something Went Wrong");

} // namespace

AllItems::AllItems(QWidget* parent) : AllItems(Layout::Desktop, parent) {}

// The state gets two functions: one that supplies the current items and one that gives the text a
// search is matched against, here "item_Name".
AllItems::AllItems(Layout drawnFor, QWidget* parent)
    : QWidget(parent), m_layout(drawnFor),
      m_state([this] { return helper().allItems(); },
              [](const Json& item) { return CatalogueRecords::textOf(item, "item_Name"); }) {
    setObjectName(QStringLiteral("AllItems"));
    auto* layout = new QVBoxLayout(this);
    // The desktop's host page gives the list its margins; the phone's tab fills the frame.
    if (drawnFor == Layout::Phone)
        layout->setContentsMargins(12, 12, 12, 0);
    else
        layout->setContentsMargins(0, 0, 0, 0);
    const QString hint = drawnFor == Layout::Phone
                             ? AppLocalizations::of(this)->text(u"Search Item here")
                             : QStringLiteral("Search Item");
    m_pane = new ListPane(QStringLiteral("allItems"), hint);
    layout->addWidget(m_pane);
    connect(m_pane, &ListPane::searchTextChanged, this, [this](const QString& text) {
        m_state.setSearchText(text);
        draw();
    });
    connect(m_pane, &ListPane::searchIconTapped, this, &AllItems::draw);
    connect(&helper(), &GeneralHelper::changed, this, &AllItems::draw);
    // The first draw gives the pane a face before the answer arrives; the load is then started
    // without waiting, as a constructor can't suspend.
    draw();
    [[maybe_unused]] auto loading = load();
}

GeneralHelper& AllItems::helper() const {
    return AppRegistry::get<GeneralHelper>();
}

QCoro::Task<> AllItems::load() {
    const PageGuard page(this);
    auto fetch = helper().getItemData();
    const Status fetched = co_await std::move(fetch);
    // The page may have been closed during the wait, so no member is used before this test.
    if (!page) co_return;
    // finishLoad() takes the outcome into the state and says whether the toast is due. The draw
    // follows either way, so a failed load also reaches the pane.
    if (m_state.finishLoad(fetched)) CustomToast().showFailedCustomToast(this, allItemsFailed);
    draw();
}

void AllItems::draw() {
    m_state.redraw();
    const Json& rows = m_state.rows();
    using Shown = ListPane::Shown;
    // The order of the tests matters. Busy wins over everything, and an empty cache is told apart
    // from a search without a match: with 40 items and no match the face is NoMatch, with 0 items
    // it is NotFound whatever is typed.
    const Shown face = m_state.busy()                ? Shown::Busy
                       : helper().allItems().empty() ? Shown::NotFound
                       : m_state.empty()             ? Shown::NoMatch
                                                     : Shown::Rows;
    if (!m_pane->showFace(face, rows, QStringLiteral("Item"),
                          QStringLiteral("No such Item Found!")))
        return;
    QList<QWidget*> cards;
    // The handlers copy the item, because rows refers to the state's list, which a later redraw
    // can replace while a row is still waiting for a tap.
    const QPointer<AllItems> self(this);
    for (const Json& item : rows) {
        auto* row = new ItemRow(item, {ItemSwitchRule::allItems(), true});
        connect(row, &ItemRow::switchToggled, this, [self, item] {
            if (!self) return;
            [[maybe_unused]] auto switching = self->switchItem(item);
        });
        if (m_layout == Layout::Phone)
            ItemRowActionsM::connectRow(row, this, [self] {
                if (!self) return;
                [[maybe_unused]] auto reloading = self->load();
            });
        else
            connectDesktopActions(row, item);
        cards << row;
    }
    m_pane->showRows(cards, 10);
}

void AllItems::connectDesktopActions(ItemRow* row, const Json& item) {
    const QPointer<AllItems> self(this);
    connect(row, &ItemRow::editTapped, this, [self, item] {
        if (self) self->editItem(item);
    });
    const QString itemId = CatalogueRecords::textOf(item, "item_Id");
    connect(row, &ItemRow::deleteTapped, this, [self, itemId] {
        if (!self) return;
        DeleteAlertDialogBox::Deletion deletion = [self,
                                                   itemId](DeleteAlertDialogBox::Close close) {
            // The confirmation goes first; the list keeps its rows until the new listing.
            close();
            // Tested a second time because close() runs code outside this class, and the page may
            // not have survived it.
            if (!self) return;
            [[maybe_unused]] auto deleting = self->deleteItem(itemId);
        };
        DeleteAlertDialogBox::showDeleteAlertDialog(self, QStringLiteral("Item"),
                                                    std::move(deletion));
    });
}

// The item is taken by value so that the coroutine's frame owns it across the waits. Busy is set
// before the draw to show the busy face while the change is sent. The outcome of the change is not
// read: the load runs after success and failure alike, and the rows then show what the server
// lists.
QCoro::Task<> AllItems::switchItem(Json item) {
    const PageGuard page(this);
    m_state.setBusy(true);
    draw();
    const QString itemId = CatalogueRecords::textOf(item, "item_Id");
    const QString status = ItemSwitchRule::allItems().statusToSend(ItemRows::statusOf(item));
    auto change = helper().changeStatusOfStoreItem(itemId, status);
    co_await std::move(change);
    if (!page) co_return;
    auto again = load();
    co_await std::move(again);
}

// Busy is not set here, unlike in switchItem. The id is a copy held by the coroutine, since the
// dialog's callback that passed it may be gone before the removal ends.
QCoro::Task<> AllItems::deleteItem(QString itemId) {
    const PageGuard page(this);
    auto removal = helper().deleteStoreItem(itemId);
    co_await std::move(removal);
    if (!page) co_return;
    auto again = load();
    co_await std::move(again);
}

void AllItems::editItem(const Json& item) {
    Navigator* navigator = Navigator::of(this);
    // Tested before the editor is made, because an EditItem that is never pushed would have no
    // owner. Without a navigator the tap does nothing.
    if (!navigator) return;
    auto* editor = new EditItem(CatalogueRecords::textOf(item, "item_Id"),
                                CatalogueRecords::textOf(item, "cate_Name"),
                                CatalogueRecords::textOf(item, "cate_Id"));
    Route* route = navigator->push(editor);
    const QPointer<AllItems> self(this);
    // However the editor closes, the list loads again.
    connect(route, &Route::closed, this, [self] {
        if (!self) return;
        [[maybe_unused]] auto reloading = self->load();
    });
}

} // namespace kv
