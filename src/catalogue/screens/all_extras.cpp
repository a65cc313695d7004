/*
 * Draws the shop's extra categories as cards and routes each card's actions to the shared page
 * state or to a form. A stack holds three faces, and redraw() picks one from the state: loader,
 * empty page or card list. Announcements from the helper and from the state both end in one queued
 * redraw, which builds the cards anew, so nothing that must last may be kept in a card. The forms
 * and the delete question go through virtual hooks, so a subclass can change how they open without
 * touching the cards.
 */
#include "catalogue/screens/all_extras.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/extras_page_state.h"
#include "catalogue/general_helper.h"
#include "catalogue/list_page_state.h"
#include "catalogue/screens/extra_option_dialogs.h"
#include "catalogue/screens/extras_card_parts.h"
#include "foundation/app_registry.h"
#include "foundation/page_guard.h"
#include "foundation/screens/common_loader.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/not_found.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace kv {

AllExtras::AllExtras(QWidget* parent)
    : QWidget(parent), m_state(new ExtrasPageState(ExtrasPageState::Kind::ShopList,
                                                   AppRegistry::get<GeneralHelper>(), this)) {
    setObjectName(QStringLiteral("AllExtras"));
    // The order of the addWidget calls fixes the indexes redraw() uses: 0 is the loader, 1 the
    // empty page and 2 the card list.
    m_stack = new QStackedLayout(this);
    QWidget* loader = CommonLoader::commonLoader();
    loader->setObjectName(QStringLiteral("allExtrasLoader"));
    m_stack->addWidget(loader);
    m_notFound = new NotFound(QStringLiteral("Extras"));
    m_notFound->setObjectName(QStringLiteral("allExtrasNotFound"));
    m_stack->addWidget(m_notFound);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("allExtrasList"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_stack->addWidget(m_scroll);

    // Both sources are connected before the fetch starts, so a change announced while it runs is
    // not missed.
    connect(&AppRegistry::get<GeneralHelper>(), &GeneralHelper::changed, this,
            &AllExtras::scheduleRedraw);
    connect(m_state, &ExtrasPageState::changed, this, &AllExtras::scheduleRedraw);
    redraw();
    [[maybe_unused]] auto load = fetchExtrasData();
}

QCoro::Task<void> AllExtras::fetchExtrasData() {
    // The page can be destroyed while the fetch is suspended. The guard is tested straight after
    // the wait, before any member is touched.
    const PageGuard page(this);
    auto load = m_state->fetchExtrasData();
    const Status loaded = co_await std::move(load);
    if (!page) co_return;
    // The busy cover has gone either way; a failed first load says so over the empty page.
    if (!loaded.ok())
        CustomToast().showFailedCustomToast(this, QStringLiteral("Something Went Wrong"));
    redraw();
}

void AllExtras::scheduleRedraw() {
    if (m_redrawQueued) return;
    m_redrawQueued = true;
    // With this as the timer's context, the call is dropped if the page goes first. The flag is
    // cleared before redraw(), so a change announced during the drawing queues another one; three
    // changes announced in one event give a single redraw. Waiting also lets a card's click
    // handler return before redraw() deletes that card.
    QTimer::singleShot(0, this, [this] {
        m_redrawQueued = false;
        redraw();
    });
}

void AllExtras::redraw() {
    if (m_state->isLoading) {
        m_stack->setCurrentIndex(0);
        return;
    }
    if (m_state->noCategories()) {
        m_stack->setCurrentIndex(1);
        return;
    }
    // Read before the old list is taken out, because swapping the widget changes the bar's range.
    // The value is put back at the end, where the scroll bar clamps it to the range it then has.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("allExtrasCards"));
    auto* layout = new QVBoxLayout(list);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->setSpacing(14);
    const Json categories = m_state->categories();
    for (int i = 0; i < static_cast<int>(categories.size()); ++i)
        layout->addWidget(categoryCard(categories[static_cast<std::size_t>(i)], i));
    // The tail under the last card, so nothing floating ever covers it.
    layout->addSpacing(ListPageState::kListTail);
    layout->addStretch(1);
    // takeWidget() hands the old list to the caller, so it is deleted here with its cards. On the
    // first drawing it returns null, which delete accepts. setWidget() then takes ownership of the
    // new list.
    delete m_scroll->takeWidget();
    m_scroll->setWidget(list);
    m_stack->setCurrentIndex(2);
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

QWidget* AllExtras::categoryCard(const Json& category, int position) {
    const QString index = QString::number(position);
    QVBoxLayout* layout = nullptr;
    QWidget* card = extrascard::card(QStringLiteral("extraCategoryCard_") + index, &layout);
    const QString id = CatalogueRecords::textOf(category, "custom_cat_id");
    const QString name = CatalogueRecords::textOf(category, "custom_cat_name");
    // The callbacks below hold this guarded pointer and their own copies of the ids and records.
    // They can't hold references: category belongs to the snapshot in redraw(), which is gone by
    // the time a button is pressed.
    QPointer<AllExtras> self(this);

    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(new extrascard::ElidedExtraName(QStringLiteral("extraCategoryName_") + index,
                                                      name, 16, 600),
                      1);
    extrascard::headerActions(
        header, category, index,
        [self, name, id] {
            if (self) self->showRenameCategory(name, id);
        },
        [self, id] {
            if (self) extrascard::confirmCategoryDelete(self, self->state(), id, self->asker());
        },
        [self, category] {
            // The task is started and dropped without waiting; the coroutine runs on by itself,
            // and the card is redrawn when a change is announced.
            if (self) [[maybe_unused]]
                auto task = self->state().switchCategory(category);
        });
    layout->addLayout(header);
    layout->addWidget(extrascard::divider());

    const Json& options = CatalogueRecords::listOf(category, "extraCategoryOptionList");
    for (int j = 0; j < static_cast<int>(options.size()); ++j) {
        const Json& option = options[static_cast<std::size_t>(j)];
        // Copied out for the delete callback, which needs the id and not the whole record. The
        // row's name joins both positions, so the second option of the first category gets "0_1".
        const QString optionId = CatalogueRecords::textOf(option, "ingredient_id");
        layout->addWidget(extrascard::optionRow(
            option, index + u'_' + QString::number(j), extrascard::OptionTone::Plain,
            [self, option] {
                if (self) [[maybe_unused]]
                    auto task = self->state().switchOption(option);
            },
            [self, category, option] {
                if (self) self->editOption(category, option);
            },
            [self, optionId] {
                if (self)
                    extrascard::confirmOptionDelete(self, self->state(), optionId, self->asker());
            }));
    }

    QPushButton* add = extrascard::addToppingButton(QStringLiteral("extraAddTopping_") + index);
    connect(add, &QPushButton::clicked, this, [this, id, name] { showAddOption(id, name); });
    layout->addWidget(add);
    return card;
}

void AllExtras::editOption(const Json& category, const Json& option) {
    // The state must hold the option before the form opens, since both versions of showEditOption
    // hand this same state to the form.
    m_state->checkData(option);
    showEditOption(CatalogueRecords::textOf(category, "custom_cat_id"),
                   CatalogueRecords::textOf(category, "custom_cat_name"), option);
}

void AllExtras::showRenameCategory(const QString& cateName, const QString& catid) {
    ExtraOptionDialogs::showEditExtraCategoryDialog(this, *m_state, cateName, catid);
}

// The id comes first here but the name comes first in showRenameCategory. Both are QStrings, so
// swapped arguments would still compile.
void AllExtras::showAddOption(const QString& catid, const QString& extraCategory) {
    ExtraOptionDialogs::showAddExtraDialog(this, *m_state, catid, extraCategory);
}

void AllExtras::showEditOption(const QString& cateId, const QString& cateName,
                               const Json& itemdata) {
    ExtraOptionDialogs::showEditExtraAlertDialog(this, *m_state, cateId, cateName, itemdata);
}

void AllExtras::askDelete(const QString& kind, DeleteAlertDialogBox::Deletion deletion) {
    DeleteAlertDialogBox::showDeleteAlertDialog(this, kind, std::move(deletion));
}

// The returned function ignores the widget it is given and calls the virtual askDelete on this
// page, so a subclass's own way of asking is used. Once the page is gone it does nothing, and the
// deletion is never run from here.
extrascard::AskDelete AllExtras::asker() {
    const QPointer<AllExtras> self(this);
    return [self](QWidget*, const QString& kind, DeleteAlertDialogBox::Deletion deletion) {
        if (self) self->askDelete(kind, std::move(deletion));
    };
}

} // namespace kv
