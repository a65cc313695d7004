/*
 * Shows the shop's categories as cards that can be searched, dragged, switched, edited, deleted
 * and opened, in a desktop or a phone layout. GeneralHelper holds the listing and sends the
 * requests, while m_state keeps the page's view of it: the rows, the search and whether it is
 * busy. draw() turns the two into a busy, not-found, no-match or card view; redraw() refreshes
 * m_state first and runs on the helper's changed signal. Switching, editing and deleting mark the
 * page busy and later call load(). The page never clears the busy mark directly, so a
 * setBusy(true) has to be followed by a load().
 */
#include "catalogue/screens/all_categories.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/category_forms.h"
#include "catalogue/general_helper.h"
#include "catalogue/screens/category_card.h"
#include "catalogue/screens/category_items.h"
#include "catalogue/screens/category_order_save.h"
#include "catalogue/screens/custom_bottom_sheet.h"
#include "catalogue/screens/delete_alert_dialog_box.h"
#include "catalogue/screens/delete_bottom_sheet.h"
#include "catalogue/screens/edit_category.h"
#include "catalogue/screens/edit_category_m.h"
#include "catalogue/screens/list_pane.h"
#include "catalogue/screens/progress_cover.h"
#include "catalogue/screens/reorderable_list.h"
#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/page_guard.h"
#include "foundation/screens/custom_elevated_button.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/navigator.h"

#include <QDebug>
#include <QIcon>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kv {

namespace {

using AllCategoriesJson = nlohmann::ordered_json;

constexpr int kAllCategoriesSaveWidth = 280;
constexpr int kAllCategoriesSaveHeight = 48;

AllCategoriesJson allCategoriesRows(const GeneralHelper& helper) {
    const AllCategoriesJson& listing = helper.categoryListing();
    // The contains() test has to come before the lookup, since operator[] on a const object is
    // undefined for a missing key. A listing without a "data" array gives a null value, which
    // stays distinct from an empty array.
    if (!listing.is_object() || !listing.contains("data") || !listing["data"].is_array())
        return nullptr;
    return listing["data"];
}

} // namespace

AllCategories::AllCategories(QWidget* parent) : AllCategories(Layout::Desktop, parent) {}

// The state's first function reads m_helper, so that reference must stay declared before m_state
// in the class.
AllCategories::AllCategories(Layout drawnFor, QWidget* parent)
    : QWidget(parent), m_layout(drawnFor), m_helper(AppRegistry::get<GeneralHelper>()),
      m_state(
          [this] { return allCategoriesRows(m_helper); },
          [](const AllCategoriesJson& row) { return CatalogueRecords::textOf(row, "cate_name"); }) {
    setObjectName(QStringLiteral("AllCategories"));
    auto* layout = new QVBoxLayout(this);
    // The desktop's host page gives the list its margins; the phone's tab fills the frame.
    if (drawnFor == Layout::Phone)
        layout->setContentsMargins(12, 12, 12, 0);
    else
        layout->setContentsMargins(0, 0, 0, 0);
    m_pane = new ListPane(QStringLiteral("allCategories"),
                          AppLocalizations::of(this)->text(u"Search Category"));
    layout->addWidget(m_pane);

    // The floating buttons are children of the page but not part of its layout, so
    // placeSaveButton() has to position them by hand.
    m_save = new CustomElevatedButton(
        QStringLiteral("SAVE CHANGES"), [this] { saveChangesButton(this); }, this);
    m_save->setObjectName(QStringLiteral("allCategoriesSave"));
    m_save->setFixedSize(kAllCategoriesSaveWidth, kAllCategoriesSaveHeight);
    m_save->hide();
    // On the desktop m_add stays null, which is why later uses test it first.
    if (drawnFor == Layout::Phone) {
        m_add = new CustomElevatedButton(
            AppLocalizations::of(this)->text(u"Add Category"),
            [this] { CustomBottomSheet::showAddCategoryBottomSheet(this); }, this);
        m_add->setObjectName(QStringLiteral("allCategoriesAdd"));
        m_add->setIcon(QIcon(QStringLiteral(":/assets/catalogue_add.svg")));
        m_add->setIconSize(QSize(20, 20));
        m_add->setFixedSize(kAllCategoriesSaveWidth, kAllCategoriesSaveHeight);
    }
    // Being created last, the cover stacks above the buttons until draw() raises them over it
    // again.
    m_cover = new ProgressCover(this);

    connect(&m_helper, &GeneralHelper::changed, this, &AllCategories::redraw);
    // Typing changes only the search, so draw() is enough and the rows need not be taken from the
    // helper again.
    connect(m_pane, &ListPane::searchTextChanged, this, [this](const QString& text) {
        m_state.setSearchText(text);
        draw();
    });
    connect(m_pane, &ListPane::searchIconTapped, this, [this] {
        m_state.searchShown();
        draw();
    });
    draw();
    // A constructor cannot be a coroutine, so the load runs unawaited; load() itself checks that
    // the page still exists when the answer comes.
    [[maybe_unused]] auto loading = load();
}

void AllCategories::redraw() {
    m_state.redraw();
    draw();
}

void AllCategories::draw() {
    // The save and add buttons share one spot, so exactly one of them may be visible on the phone.
    const bool reordered = m_helper.categoryOrderChanged() == 1;
    m_save->setVisible(reordered);
    if (m_add) m_add->setVisible(!reordered);
    placeSaveButton();
    // The cover veils the search box and the list; the floating buttons stay above it, so the
    // tab can still add a category while an order is being saved.
    m_cover->refresh();
    m_save->raise();
    if (m_add) m_add->raise();

    // Busy is tested first, so a count of 0 during a request does not show as "not found". In the
    // branches without cards m_list is cleared, so list() does not return a list that has left the
    // screen.
    if (m_state.busy()) {
        m_list = nullptr;
        m_pane->showBusy();
        return;
    }
    // A failed load leads to the not-found page only if there are no rows; with rows still held,
    // the cards stay in view.
    if (m_helper.categoryCount() == 0 || (m_state.loadFailed() && m_state.empty())) {
        m_list = nullptr;
        m_pane->showNotFound(QStringLiteral("Categories"));
        return;
    }
    // Tested after the two cases above, so a shop without categories does not get the no-match
    // text.
    if (m_state.absent()) {
        m_list = nullptr;
        m_pane->showNoMatch(QStringLiteral("No such Categories Found!"));
        return;
    }
    auto* list = new ReorderableList;
    list->setObjectName(QStringLiteral("allCategoriesList"));
    const AllCategoriesJson& rows = m_state.rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The handlers capture copies of the row, because the helper's listing may be replaced
        // between this draw and a tap.
        const AllCategoriesJson record = rows[i];
        auto* card = new CategoryCard(record);
        card->setObjectName(QStringLiteral("categoryCard_%1").arg(i));
        const QString categoryId = CatalogueRecords::textOf(record, "id");
        // This is the status to send, the opposite of the one shown: a card that is on captures
        // "0", one that is off captures "1". The value carried by the signal is ignored.
        const QString status =
            CategoryCard::switchedOn(record) ? QStringLiteral("0") : QStringLiteral("1");
        connect(card, &CategoryCard::switchChanged, this, [this, categoryId, status](bool) {
            [[maybe_unused]] auto switching = switchCategory(categoryId, status);
        });
        connect(card, &CategoryCard::editTapped, this, [this, record] { editCategory(record); });
        connect(card, &CategoryCard::deleteTapped, this,
                [this, categoryId] { deleteCategory(categoryId); });
        connect(card, &CategoryCard::opened, this, [this, record] { openCategory(record); });
        list->addEntry(card, card->handle());
    }
    // The list reports places in the rows it shows; while a search filters them those are not
    // the places in the whole list that the reorder moves.
    list->setDragEnabled(!m_state.filtering());
    // The helper keeps the new order; the page learns of it through categoryOrderChanged() at the
    // next draw.
    connect(list, &ReorderableList::moved, this,
            [this](int oldIndex, int newIndex) { m_helper.onReorder(oldIndex, newIndex); });
    m_pane->showContent(list);
    m_list = list;
}

QCoro::Task<void> AllCategories::load() {
    const PageGuard page(this);
    auto fetch = m_helper.getCategoryData();
    const Status status = co_await std::move(fetch);
    // The page may have been destroyed during the wait, so no member is touched before this test.
    if (!page) co_return;
    // A true result is the failure to announce: the details go to the log and the user sees a
    // general message. The page is drawn afterwards in either case.
    if (m_state.finishLoad(status)) {
        qDebug().noquote() << QStringLiteral("Categories not loaded: ") + status.errorMessage();
        CustomToast().showFailedCustomToast(this, QStringLiteral("Something Went Wrong"));
    }
    draw();
}

// The strings are taken by value because the coroutine lives on after the signal handler that
// started it. The list is loaded again even if the change failed, so the card returns to the
// stored status.
QCoro::Task<void> AllCategories::switchCategory(QString categoryId, QString status) {
    // A switch tapped while the page is busy is dropped, not queued.
    if (m_state.busy()) co_return;
    const PageGuard page(this);
    m_state.setBusy(true);
    draw();
    auto change = m_helper.changeStatusOfStoreCategory(categoryId, status);
    const Status changed = co_await std::move(change);
    if (!page) co_return;
    if (!changed)
        qDebug().noquote() << QStringLiteral("Category status not sent: ") + changed.errorMessage();
    auto reload = load();
    co_await std::move(reload);
}

void AllCategories::editCategory(const nlohmann::ordered_json& record) {
    const QString raw = CatalogueRecords::textOf(record, "cate_image");
    const QString categoryId = CatalogueRecords::textOf(record, "id");
    const QString name = CatalogueRecords::textOf(record, "cate_name");
    // A value that isPictureName() rejects reaches the editor as an empty string.
    const QString picture = CategoryForms::isPictureName(raw) ? raw : QString();
    Route* route = m_layout == Layout::Phone ? EditCategoryM::open(this, categoryId, name, picture)
                                             : EditCategory::open(this, categoryId, name, picture);
    if (!route) return;
    const QPointer<AllCategories> self(this);
    // The reload follows any closing of the editor, whether or not something was saved, since the
    // route's closed signal is all that is watched.
    connect(route, &Route::closed, this, [self] {
        if (!self) return;
        self->m_state.setBusy(true);
        self->draw();
        [[maybe_unused]] auto reloading = self->load();
    });
}

void AllCategories::deleteCategory(QString categoryId) {
    const QPointer<AllCategories> self(this);
    if (m_layout == Layout::Phone) {
        DeleteBottomSheet::showDeleteCategoryBottomSheet(
            this, QStringLiteral("Category"),
            [self, categoryId](DeleteAlertDialogBox::Close close) {
                // With the page gone nothing is deleted, but the sheet still waits for this call
                // to close.
                if (!self) {
                    close();
                    return;
                }
                [[maybe_unused]] auto deleting =
                    self->deleteCategoryAwaited(categoryId, std::move(close));
            });
        return;
    }
    DeleteAlertDialogBox::showDeleteAlertDialog(
        this, QStringLiteral("Category"), [self, categoryId](DeleteAlertDialogBox::Close close) {
            if (!self) return;
            self->m_state.setBusy(true);
            self->draw();
            // Not awaited: the list loads again at once, beside the deletion.
            [[maybe_unused]] auto deleting = self->m_helper.deleteCategoryData(categoryId);
            close();
            [[maybe_unused]] auto reloading = self->load();
        });
}

QCoro::Task<void> AllCategories::deleteCategoryAwaited(QString categoryId,
                                                       std::function<void()> closeSheet) {
    const QPointer<AllCategories> self(this);
    m_state.setBusy(true);
    draw();
    // The sheet stays open until the delete is answered, so a second press cannot send it again.
    auto deletion = m_helper.deleteCategoryData(categoryId);
    const Status deleted = co_await std::move(deletion);
    // Closing comes before the page test, so the sheet goes away even if the page did not survive
    // the request. The function is kept in the coroutine's own frame and needs no member.
    closeSheet();
    if (!self) co_return;
    // A failed deletion is only logged; the reload then shows the category still in the list.
    if (!deleted)
        qDebug().noquote() << QStringLiteral("Category not deleted: ") + deleted.errorMessage();
    auto reload = load();
    co_await std::move(reload);
}

void AllCategories::openCategory(const nlohmann::ordered_json& record) {
    Navigator* navigator = Navigator::of(this);
    if (!navigator) return;
    navigator->push(new CategoryItems(CatalogueRecords::textOf(record, "cate_name"),
                                      CatalogueRecords::textOf(record, "id")));
}

void AllCategories::placeSaveButton() {
    // Centred, 16 above the lower edge: on a page of 800 by 600 the button of 280 by 48 goes to
    // (260, 536).
    m_save->move((width() - m_save->width()) / 2, height() - m_save->height() - 16);
    if (m_add) m_add->move(m_save->pos());
}

void AllCategories::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The layout does not move the floating buttons, so a new page size has to place them again.
    placeSaveButton();
}

} // namespace kv
