/*
 * Shows one category's items with search, a status switch, editing and deletion. The rows come
 * from m_state, and m_given lays over them the switch positions the owner has set since the rows
 * were last taken. Loading, searching, switching and deleting each update these two and then call
 * draw(), which picks the pane's face and builds the cards. Every coroutine holds a page guard and
 * checks it after its wait before using members again.
 */
#include "catalogue/screens/category_items.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/general_helper.h"
#include "catalogue/item_rows.h"
#include "catalogue/screens/custom_upload_image_widget.h"
#include "catalogue/screens/delete_alert_dialog_box.h"
#include "catalogue/screens/edit_item.h"
#include "catalogue/screens/item_row.h"
#include "catalogue/screens/list_pane.h"
#include "foundation/app_registry.h"
#include "foundation/page_guard.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/navigator.h"

#include <QPointer>
#include <QVBoxLayout>

namespace kv {
namespace {

const QString categoryItemsFailed = QStringLiteral("Something Went Wrong");

} // namespace

CategoryItems::CategoryItems(const QString& categoryName, const QString& categoryId,
                             QWidget* parent)
    : QWidget(parent), m_categoryName(categoryName), m_categoryId(categoryId),
      m_state(
          [this] {
              return CatalogueRecords::firstEntryList(helper().categoryItemListing(), "item_list");
          },
          [](const Json& item) { return CatalogueRecords::textOf(item, "item_Name"); }) {
    setObjectName(QStringLiteral("CategoryItems"));
    // A plain child widget paints its palette's Window colour only with auto-fill on; without it
    // the grey shade set below would not show.
    setAutoFillBackground(true);
    QPalette shade = palette();
    shade.setColor(QPalette::Window, QColor(0xF4, 0xF6, 0xF8));
    setPalette(shade);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QPointer<CategoryItems> self(this);
    layout->addWidget(catalogueAppBar(QStringLiteral("categoryItemsBar"), categoryName, [self] {
        if (self) Navigator::closeOwnRoute(self);
    }));
    m_pane = new ListPane(QStringLiteral("categoryItems"), QStringLiteral("Search Item"));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 16, 20, 0);
    body->addWidget(m_pane);
    layout->addLayout(body, 1);

    connect(m_pane, &ListPane::searchTextChanged, this, [this](const QString& text) {
        m_state.setSearchText(text);
        rowsTaken();
        draw();
    });
    connect(m_pane, &ListPane::searchIconTapped, this, [this] {
        m_state.searchShown();
        rowsTaken();
        draw();
    });
    // An announcement redraws, but the rows stay the page's own.
    connect(&helper(), &GeneralHelper::changed, this, &CategoryItems::draw);
    draw();
    [[maybe_unused]] auto loading = load();
}

GeneralHelper& CategoryItems::helper() const {
    return AppRegistry::get<GeneralHelper>();
}

// Forgets the owner's switch positions, so draw() shows the status carried by the rows themselves
// again. Call it only once the rows in m_state are current, or a switch would appear to jump back.
void CategoryItems::rowsTaken() {
    m_given.clear();
}

QCoro::Task<> CategoryItems::load() {
    const PageGuard page(this);
    auto fetch = helper().getItemListByCate(m_categoryId);
    const Status fetched = co_await std::move(fetch);
    if (!page) co_return;
    // A true result leads to the toast and leaves m_given alone, so positions set earlier stay
    // visible. Busy is not set here, which keeps a reload after editing quiet.
    if (m_state.finishLoad(fetched))
        CustomToast().showFailedCustomToast(this, categoryItemsFailed);
    else
        rowsTaken();
    draw();
}

void CategoryItems::draw() {
    // A working copy, so the overlay never alters the rows in m_state. If the owner switched item
    // 7 off, m_given holds 0 for it and its row is drawn off even though its status still says 1.
    Json rows = m_state.absent() ? Json::array() : m_state.rows();
    for (Json& row : rows) {
        if (!row.is_object()) continue;
        const auto given = m_given.constFind(CatalogueRecords::textOf(row, "item_Id"));
        if (given != m_given.constEnd()) row["status"] = *given;
    }
    // After a failed load the category's count is no guide: the page shows its empty state.
    const bool none = helper().categoryItemCount() == 0 || m_state.loadFailed();
    using Shown = ListPane::Shown;
    // The order matters: busy hides everything else, and an empty category comes before an empty
    // search. A count of 4 with no row matching the search gives NoMatch, while a count of 0 gives
    // NotFound.
    const Shown face = m_state.busy() ? Shown::Busy
                       : none         ? Shown::NotFound
                       : rows.empty() ? Shown::NoMatch
                                      : Shown::Rows;
    if (!m_pane->showFace(face, rows, QStringLiteral("Items"),
                          QStringLiteral("No such Item Found!")))
        return;
    QList<QWidget*> cards;
    const QPointer<CategoryItems> self(this);
    for (const Json& item : rows) {
        auto* row = new ItemRow(item, {ItemSwitchRule::categoryItems(), false});
        // The item is captured by value because rows ends with this call. The copy includes any
        // overlaid status, so a later switch starts from the position that was drawn.
        connect(row, &ItemRow::switchToggled, this, [self, item](bool on) {
            if (!self) return;
            [[maybe_unused]] auto switching = self->switchItem(item, on);
        });
        connect(row, &ItemRow::editTapped, this, [self, item] {
            if (self) self->editItem(item);
        });
        const QString itemId = CatalogueRecords::textOf(item, "item_Id");
        connect(row, &ItemRow::deleteTapped, this, [self, itemId] {
            if (!self) return;
            DeleteAlertDialogBox::Deletion deletion = [self,
                                                       itemId](DeleteAlertDialogBox::Close close) {
                // A second press while the deletion runs sends nothing more.
                if (!self || self->m_deleting) return;
                [[maybe_unused]] auto deleting = self->deleteItem(itemId, std::move(close));
            };
            DeleteAlertDialogBox::showDeleteAlertDialog(self, QStringLiteral("Item"),
                                                        std::move(deletion));
        });
        cards << row;
    }
    m_pane->showRows(cards, 10);
}

// Takes the item by value, since the draw() below may replace the row whose signal started the
// coroutine. The position is recorded before the request, so it holds even if the request fails.
QCoro::Task<> CategoryItems::switchItem(Json item, bool on) {
    const PageGuard page(this);
    const QString itemId = CatalogueRecords::textOf(item, "item_Id");
    // The value to send is worked out from the status the row was drawn with, not from on, which
    // only feeds the overlay.
    const QString status = ItemSwitchRule::categoryItems().statusToSend(ItemRows::statusOf(item));
    m_state.setBusy(true);
    m_given.insert(itemId, on ? 1 : 0);
    draw();
    auto change = helper().changeStatusOfStoreItemFromCategory(m_categoryId, itemId, status);
    const Status refreshed = co_await std::move(change);
    if (!page) co_return;
    m_state.setBusy(false);
    // The row shows what the category's listing says after the change; without a listing it
    // keeps the position the owner gave it.
    if (refreshed.ok() && helper().categoryItemCount() != 0) {
        // Applies the current search again, so the filter stays in force on the refreshed listing
        // before the overlay is dropped.
        m_state.setSearchText(m_state.searchText());
        rowsTaken();
    }
    draw();
}

QCoro::Task<> CategoryItems::deleteItem(QString itemId, std::function<void()> close) {
    const PageGuard page(this);
    // One flag for the whole page: while it is set, confirming the deletion of any item does
    // nothing.
    m_deleting = true;
    // The confirmation stays open until the deletion and the category's listing are in.
    auto removal = helper().deleteStoreItemFromCategory(m_categoryId, itemId);
    const Status refreshed = co_await std::move(removal);
    // Comes before the page check, so the confirmation closes even when this page has gone in the
    // meantime.
    if (close) close();
    if (!page) co_return;
    m_deleting = false;
    if (refreshed.ok()) {
        m_state.finishLoad(refreshed);
        rowsTaken();
    } else {
        CustomToast().showFailedCustomToast(this, categoryItemsFailed);
    }
    draw();
}

void CategoryItems::editItem(const Json& item) {
    Navigator* navigator = Navigator::of(this);
    // Without a navigator around the page there is nowhere to push the editor, so the tap does
    // nothing.
    if (!navigator) return;
    auto* editor =
        new EditItem(CatalogueRecords::textOf(item, "item_Id"), m_categoryName, m_categoryId);
    Route* route = navigator->push(editor);
    const QPointer<CategoryItems> self(this);
    // However the editor closes, the category loads again, without the busy animation.
    connect(route, &Route::closed, this, [self] {
        if (!self) return;
        [[maybe_unused]] auto reloading = self->load();
    });
}

} // namespace kv
