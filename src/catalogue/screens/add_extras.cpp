/*
 * Shows one of three stacked pages, a loader, a tutorial page or a list of category cards, chosen
 * by redraw() from an ExtrasPageState. Controls on the cards write to that state and hold nothing
 * themselves; its changed signal, like GeneralHelper's, queues one redraw that throws the cards
 * away and builds new ones. Card callbacks therefore carry their own copies of ids and records,
 * plus pointers that turn null when the page or state goes. Loading and saving are coroutines,
 * which must test that the page still exists after each wait before they touch it.
 */
#include "catalogue/screens/add_extras.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/extras_page_state.h"
#include "catalogue/general_helper.h"
#include "catalogue/screens/custom_upload_image_widget.h"
#include "catalogue/screens/extra_option_dialogs.h"
#include "catalogue/screens/extras_card_parts.h"
#include "catalogue/screens/tutorial_video_view.h"
#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/page_guard.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/common_loader.h"
#include "foundation/screens/custom_check_box.h"
#include "foundation/screens/custom_elevated_button.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// Minimum height of the limit fields and of the bottom and empty-page buttons, so that neighbours
// in a row match.
constexpr int kAddExtrasFieldHeight = 48;

// Keeps the video at 16:9 of the width it is given.
class AddExtrasVideoFrame : public QWidget {
public:
    // The frame becomes the video's parent and deletes it with itself, so the caller must not
    // delete it.
    explicit AddExtrasVideoFrame(QWidget* video) : m_video(video) {
        setObjectName(QStringLiteral("addExtrasVideoFrame"));
        video->setParent(this);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    bool hasHeightForWidth() const override { return true; }
    // Whole-number division rounds down: a width of 640 gives 360, and 760 gives 427 rather than
    // 427.5.
    int heightForWidth(int width) const override { return width * 9 / 16; }
    QSize sizeHint() const override { return {640, 360}; }

protected:
    void resizeEvent(QResizeEvent*) override {
        // Changing the height causes a second resize event, but the height depends on the width
        // alone, so that event computes the same value and the resizing settles. Deriving the
        // width from the height as well could keep it going.
        setFixedHeight(heightForWidth(width()));
        m_video->setGeometry(rect());
    }

private:
    // Owned through the Qt parent link, so it needs no destructor here.
    QWidget* m_video;
};

// A tick with its text beside it; the text taps the tick too.
QWidget* addExtrasTickRow(const QString& objectName, const QString& text, bool value,
                          std::function<void(bool)> onChanged) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // The value given here is only the starting one. A later change in the state shows up because
    // redraw() builds a new row, not because this one is updated.
    auto* tick = new CustomCheckBox(value, std::move(onChanged), 1.0);
    tick->setObjectName(objectName);
    layout->addWidget(tick);
    auto* label = new QLabel(text);
    label->setObjectName(objectName + QStringLiteral("Text"));
    label->setFont(KitFonts::poppins(14, 500));
    label->setAlignment(catalogueStartAlignment() | Qt::AlignVCenter);
    layout->addWidget(label, 1);
    KitAccessible::setCaption(tick, label);
    return row;
}

// "Minimum" or "Maximum" of a card, with its inline error.
QWidget* addExtrasLimitField(const QString& objectName, const QString& label, const QString& text,
                             const std::optional<QString>& error,
                             std::function<void(const QString&)> onEdited) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* edit = new LabelledLineEdit(label);
    edit->setObjectName(objectName);
    edit->setFont(KitFonts::poppins(14));
    edit->setMinimumHeight(kAddExtrasFieldHeight);
    edit->setText(text);
    // The error look of the field and the message below it are set separately; both hang on the
    // same optional, so they appear and vanish together. Without an error no label is made and the
    // box is just the field.
    edit->setErrorShown(error.has_value());
    // textEdited fires for the user's typing but not for setText(), so filling the field from the
    // state can never write back to the state. With textChanged, a programmatic fill made after
    // this line would do so.
    QObject::connect(edit, &QLineEdit::textEdited, edit, std::move(onEdited));
    layout->addWidget(edit);
    if (error) {
        auto* message = new QLabel(*error);
        message->setObjectName(objectName + QStringLiteral("Error"));
        styleFieldErrorLabel(message);
        message->show();
        layout->addWidget(message);
    }
    return box;
}

QCoro::Task<void> addExtrasSwitchCategory(QPointer<ExtrasPageState> state,
                                          ExtrasPageState::Json category) {
    // The parameters are taken by value because they then live in the coroutine's frame until the
    // awaited task ends. A redraw in the meantime may delete the card and the callback that
    // started this. The state is used without a test here, so the caller checks it just before the
    // call.
    auto run = state->switchCategory(category);
    co_await std::move(run);
}

QCoro::Task<void> addExtrasSwitchOption(QPointer<ExtrasPageState> state,
                                        ExtrasPageState::Json option) {
    // Follows the same rule as the category switch: the option is this coroutine's own copy, and
    // the caller has checked the state.
    auto run = state->switchOption(option);
    co_await std::move(run);
}

} // namespace

// Builds the parts that last as long as the page, namely title bar, stack and bottom bar; redraw()
// replaces only the content of the scroll area. The state is a child of the page, so it is deleted
// with it. The signals are connected before the load starts, so that no change made by the load is
// missed.
AddExtras::AddExtras(const QString& newItemName, QWidget* parent)
    : QWidget(parent), m_state(new ExtrasPageState(ExtrasPageState::Kind::Assignment,
                                                   AppRegistry::get<GeneralHelper>(), this)) {
    setObjectName(QStringLiteral("AddExtras"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, CustomColors().paleGreyColor);
    setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_titleBar = buildTitleBar(newItemName);
    layout->addWidget(m_titleBar);

    auto* body = new QWidget;
    m_stack = new QStackedLayout(body);
    QWidget* loader = CommonLoader::commonLoader();
    loader->setObjectName(QStringLiteral("addExtrasLoader"));
    // The order of these three additions is fixed: redraw() picks pages by number, 0 for the
    // loader, 1 for the empty page and 2 for the card list. A page inserted between them shifts
    // the numbers there.
    m_stack->addWidget(loader);
    m_stack->addWidget(buildEmptyPage());
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("addExtrasList"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_stack->addWidget(m_scroll);
    layout->addWidget(body, 1);

    // Two buttons of equal width: "Add More" opens the add-category sheet, "SAVE" assigns.
    const CustomColors colors;
    m_bottomBar = new QWidget;
    m_bottomBar->setObjectName(QStringLiteral("addExtrasBottomBar"));
    m_bottomBar->setAutoFillBackground(true);
    QPalette white = m_bottomBar->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_bottomBar->setPalette(white);
    auto* bar = new QHBoxLayout(m_bottomBar);
    bar->setContentsMargins(16, 10, 16, 12);
    bar->setSpacing(14);
    QPushButton* more = AlertDialogPanel::actionButton(QStringLiteral("Add More"), Qt::white,
                                                       Qt::black, 8, 15, 500, colors.darkGreyColor);
    more->setObjectName(QStringLiteral("addExtrasAddMore"));
    more->setIcon(QIcon(QStringLiteral(":/assets/extras_black_add.svg")));
    more->setMinimumHeight(kAddExtrasFieldHeight);
    connect(more, &QPushButton::clicked, this,
            [this] { ExtraOptionDialogs::showAddExtraCategoryBottomSheet(this, *m_state); });
    // Dropping the returned task does not cancel it. The coroutine runs on after the click handler
    // has returned, which is why save() guards itself against the page closing meanwhile.
    auto* saveButton = new CustomElevatedButton(QStringLiteral("SAVE"),
                                                [this] { [[maybe_unused]] auto task = save(); });
    saveButton->setObjectName(QStringLiteral("addExtrasSave"));
    saveButton->setMinimumHeight(kAddExtrasFieldHeight);
    bar->addWidget(more, 1);
    bar->addWidget(saveButton, 1);
    layout->addWidget(m_bottomBar);

    // Both signals go through the queue instead of straight to redraw(), so a burst from either or
    // both costs one rebuild. With the page as receiver, Qt drops the connection when the page is
    // destroyed.
    connect(&AppRegistry::get<GeneralHelper>(), &GeneralHelper::changed, this,
            &AddExtras::scheduleRedraw);
    connect(m_state, &ExtrasPageState::changed, this, &AddExtras::scheduleRedraw);
    // This first redraw is direct, so the visible page and the bottom bar already fit the state
    // when the constructor ends. The load redraws again by itself when it finishes.
    redraw();
    [[maybe_unused]] auto load = fetchExtrasData();
}

QWidget* AddExtras::buildTitleBar(const QString& itemName) {
    const CustomColors colors;
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("addExtrasTitleBar"));
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, colors.primaryColor);
    bar->setPalette(palette);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 8, 16, 8);
    layout->setSpacing(8);
    auto* back = new QToolButton;
    back->setObjectName(QStringLiteral("addExtrasBack"));
    back->setAccessibleName(AppLocalizations::of(this)->text(u"Back"));
    // Asked for at twice the pixel density, so the 24 by 24 arrow stays sharp on high-density
    // screens.
    QPixmap arrow = QIcon(QStringLiteral(":/assets/extras_back.svg")).pixmap(QSize(24, 24), 2.0);
    // The arrow points to where the reading starts.
    if (QApplication::layoutDirection() == Qt::RightToLeft)
        arrow = QPixmap::fromImage(arrow.toImage().mirrored(true, false));
    back->setIcon(QIcon(arrow));
    back->setIconSize(QSize(24, 24));
    back->setAutoRaise(true);
    back->setCursor(Qt::PointingHandCursor);
    back->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 6px; }"));
    // Leaves without calling save(); only the SAVE button goes that way.
    connect(back, &QToolButton::clicked, this, [this] { Navigator::closeOwnRoute(this); });
    layout->addWidget(back);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("Add Extras"));
    title->setObjectName(QStringLiteral("addExtrasTitle"));
    title->setFont(KitFonts::poppins(18, 600));
    title->setStyleSheet(QStringLiteral("color: white;"));
    title->setAlignment(catalogueStartAlignment());
    auto* name = new QLabel(itemName);
    name->setObjectName(QStringLiteral("addExtrasItemName"));
    name->setFont(KitFonts::poppins(13));
    name->setStyleSheet(QStringLiteral("color: white;"));
    name->setAlignment(catalogueStartAlignment());
    texts->addWidget(title);
    texts->addWidget(name);
    layout->addLayout(texts, 1);
    return bar;
}

// Built once and never rebuilt: redraw() merely switches to it while the state reports no
// categories, and away from it once there is one.
QWidget* AddExtras::buildEmptyPage() {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("addExtrasEmpty"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    auto* column = new QHBoxLayout(page);
    column->setContentsMargins(16, 20, 16, 20);
    auto* inner = new QWidget;
    // On a wide window the video and text stop growing here; the video is then at most 760 by 427.
    inner->setMaximumWidth(760);
    auto* layout = new QVBoxLayout(inner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);
    QWidget* video = TutorialVideoView::make(nullptr);
    // make() hands back a plain widget, so the cast decides at run time whether there is a player
    // that can report full screen. For another kind of widget nothing is connected and the title
    // bar simply stays.
    if (auto* player = qobject_cast<TutorialVideoView*>(video)) {
        // The page follows the player into full screen: the title bar goes while it plays so.
        connect(player, &TutorialVideoView::fullScreenChanged, this,
                [this](bool fullScreen) { m_titleBar->setVisible(!fullScreen); });
    }
    layout->addWidget(new AddExtrasVideoFrame(video));
    auto* text = new QLabel(QStringLiteral(
        "You can add toppings to a product such as add your favourite toppings like Cheddar "
        "Cheese on pizza to make your binge-eating even more delicious."));
    text->setObjectName(QStringLiteral("addExtrasEmptyText"));
    text->setFont(KitFonts::poppins(15));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    auto* add = new CustomElevatedButton(QStringLiteral("Add Extras"), [this] {
        ExtraOptionDialogs::showAddExtraCategoryBottomSheet(this, *m_state);
    });
    add->setObjectName(QStringLiteral("addExtrasAddFirst"));
    add->setMinimumHeight(kAddExtrasFieldHeight);
    add->setMinimumWidth(220);
    layout->addWidget(add, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    column->addWidget(inner, 1);
    scroll->setWidget(page);
    return scroll;
}

// Started by the constructor and left to run on its own. After the wait it first checks the guard,
// because the user may have closed the page during the load and every line below uses it.
QCoro::Task<void> AddExtras::fetchExtrasData() {
    const PageGuard page(this);
    auto load = m_state->fetchExtrasData();
    const Status loaded = co_await std::move(load);
    if (!page) co_return;
    if (!loaded.ok())
        CustomToast().showFailedCustomToast(this, QStringLiteral("Something Went Wrong"));
    // Also runs after a failure, so the page follows whatever state the load left behind instead
    // of staying as it was before.
    redraw();
}

// Merges changes into one rebuild: if three changed signals arrive in one turn of the event loop,
// the first sets the flag and queues the timer, and the other two return at once. The delay
// matters as much as the merging. A tick's own handler can raise the signal, and an immediate
// redraw would delete that tick while its handler is still running.
void AddExtras::scheduleRedraw() {
    if (m_redrawQueued) return;
    m_redrawQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the redraw, not after it, so that a change raised while the cards are
        // being built queues another pass instead of being swallowed.
        m_redrawQueued = false;
        redraw();
    });
}

void AddExtras::redraw() {
    // Tested before noCategories(), so that a list still empty because it is loading shows the
    // loader and not the tutorial page. Both early returns leave the old cards in the hidden
    // scroll area.
    if (m_state->isLoading) {
        m_stack->setCurrentIndex(0);
        m_bottomBar->hide();
        return;
    }
    if (m_state->noCategories()) {
        m_stack->setCurrentIndex(1);
        m_bottomBar->hide();
        return;
    }
    // Read before the old list is removed, because replacing the widget would otherwise throw the
    // user back to the top after a mere tick.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("addExtrasCards"));
    auto* layout = new QVBoxLayout(list);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(14);
    // A local copy that lasts for this call only. Anything a card needs at click time must be
    // copied into its callbacks.
    const Json categories = m_state->categories();
    // The loop index becomes the card's position, the key under which the state keeps ticks,
    // settings and limit texts. Cards must therefore be built in the state's own order, without
    // skipping or sorting.
    for (int i = 0; i < static_cast<int>(categories.size()); ++i)
        layout->addWidget(categoryCard(categories[static_cast<std::size_t>(i)], i));
    layout->addStretch(1);
    // takeWidget() gives up ownership, so the old list has to be deleted by hand. On the first run
    // it returns null, and deleting null does nothing. The deletion is immediate and takes the old
    // cards' callbacks with it, so redraw() must not be called directly from one of them.
    delete m_scroll->takeWidget();
    m_scroll->setWidget(list);
    m_stack->setCurrentIndex(2);
    m_bottomBar->show();
    // Done last, when the new list is in place. The bar clamps the value to its range, so an old
    // offset of 900 with a new maximum of 400 ends at 400.
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

// Builds one card from two kinds of key: the position addresses the state's per-card settings,
// while custom_cat_id names the category to the dialogs. The position holds only for the list
// being drawn; rebuilding all cards on a change keeps the two in step.
QWidget* AddExtras::categoryCard(const Json& category, int position) {
    const CustomColors colors;
    const QString index = QString::number(position);
    // Filled in by card(), which returns the outer widget and passes its inner layout back through
    // this pointer.
    QVBoxLayout* layout = nullptr;
    QWidget* card = extrascard::card(QStringLiteral("extraCategoryCard_") + index, &layout);
    const QString id = CatalogueRecords::textOf(category, "custom_cat_id");
    const QString name = CatalogueRecords::textOf(category, "custom_cat_name");
    const bool ticked = m_state->categoryChecks.value(position);
    // These become null by themselves when the page or the state is destroyed, so a callback that
    // fires late finds null and does nothing.
    QPointer<AddExtras> self(this);
    QPointer<ExtrasPageState> state(m_state);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    auto* tick = new CustomCheckBox(
        ticked,
        [state, position](bool value) {
            if (state) state->tickCategory(position, value);
        },
        1.15);
    tick->setObjectName(QStringLiteral("extraCategoryTick_") + index);
    header->addWidget(tick);
    auto* caption = new extrascard::ElidedExtraName(QStringLiteral("extraCategoryName_") + index,
                                                    name, 16, 600);
    header->addWidget(caption, 1);
    // The name beside the tick is part of it, as a check box's caption is.
    KitAccessible::setCaption(tick, caption);
    // The callbacks stand for renaming, deleting and switching the category, in that order. They
    // capture by value: category is a reference into redraw()'s local list, which no longer exists
    // when a button is clicked.
    extrascard::headerActions(
        header, category, index,
        [self, name, id] {
            if (self)
                ExtraOptionDialogs::showEditExtraCategoryDialog(
                    self, self->state(), name, id, ExtraOptionDialogs::Shape::Sheet,
                    ExtraCategoryNameForm::Mode::RenameAsTyped);
        },
        [self, id] {
            if (self) extrascard::confirmCategoryDelete(self, self->state(), id);
        },
        [state, category] {
            if (state) [[maybe_unused]]
                auto task = addExtrasSwitchCategory(state, category);
        });
    layout->addLayout(header);

    // An unticked card is just its header and the add button. Ticking writes to the state, and the
    // following redraw brings in the settings and options.
    if (ticked) {
        layout->addWidget(extrascard::divider());
        layout->addWidget(addExtrasTickRow(
            QStringLiteral("extraMandatory_") + index, QStringLiteral("Mandatory"),
            m_state->mandatoryChecks.value(position), [state, position](bool value) {
                if (state) state->setMandatory(position, value);
            }));
        // The options sit indented under the settings; a row mirrors in right-to-left layouts.
        auto* indented = new QHBoxLayout;
        indented->addSpacing(28);
        auto* options = new QVBoxLayout;
        options->setSpacing(6);
        indented->addLayout(options, 1);
        // Refers to data inside category, which is enough while the card is being built. The
        // callbacks below copy the single option or its id instead of keeping this reference.
        const Json& list = CatalogueRecords::listOf(category, "extraCategoryOptionList");
        for (int j = 0; j < static_cast<int>(list.size()); ++j) {
            const Json& option = list[static_cast<std::size_t>(j)];
            const QString optionId = CatalogueRecords::textOf(option, "ingredient_id");
            // Option names join both indexes, counted from zero: the second option of the third
            // card gets "2_1", which stays unique across the cards.
            options->addWidget(extrascard::optionRow(
                option, index + u'_' + QString::number(j), extrascard::OptionTone::ByStatus,
                [state, option] {
                    if (state) [[maybe_unused]]
                        auto task = addExtrasSwitchOption(state, option);
                },
                [self, category, option] {
                    if (self) self->editOption(category, option);
                },
                [self, optionId] {
                    if (self) extrascard::confirmOptionDelete(self, self->state(), optionId);
                }));
        }
        layout->addLayout(indented);
        // Read once, so the tick and the presence of the limit fields below cannot disagree within
        // one card.
        const bool several = m_state->multipleSelectionChecks.value(position);
        layout->addWidget(addExtrasTickRow(QStringLiteral("extraMultiple_") + index,
                                           QStringLiteral("Multiple Selection Option"), several,
                                           [state, position](bool value) {
                                               if (state)
                                                   state->setMultipleSelection(position, value);
                                           }));
        if (several) {
            // Asked for anew on each redraw, so the inline errors reflect the state at that
            // moment.
            const ExtraLimitErrors errors = m_state->limitErrors(position);
            auto* limits = new QHBoxLayout;
            limits->setSpacing(14);
            // Aligned to the top because an error line makes one box taller than the other;
            // without it the two input fields would no longer be level.
            limits->addWidget(
                addExtrasLimitField(QStringLiteral("minimum") + index, QStringLiteral("Minimum"),
                                    m_state->minimumTexts.value(position), errors.minimum,
                                    [state, position](const QString& text) {
                                        if (state) state->setMinimumText(position, text);
                                    }),
                1, Qt::AlignTop);
            limits->addWidget(
                addExtrasLimitField(QStringLiteral("maximum") + index, QStringLiteral("Maximum"),
                                    m_state->maximumTexts.value(position), errors.maximum,
                                    [state, position](const QString& text) {
                                        if (state) state->setMaximumText(position, text);
                                    }),
                1, Qt::AlignTop);
            layout->addLayout(limits);
        }
    }

    // Stands outside the ticked block, so toppings can be added to a category that the item does
    // not offer.
    QPushButton* add = extrascard::addToppingButton(QStringLiteral("extraAddTopping_") + index);
    // A plain this is enough here, unlike in the callbacks above: the page is the connection's
    // receiver, so Qt never calls the lambda after the page has gone.
    connect(add, &QPushButton::clicked, this, [this, id, name] {
        ExtraOptionDialogs::showAddExtraDialog(this, *m_state, id, name,
                                               ExtraOptionDialogs::Shape::Sheet);
    });
    layout->addWidget(add);
    return card;
}

// Both references belong to the callback of an option row. A change signal from checkData()
// reaches redraw() only through the queue, so that row still stands while the ids and names are
// read below. A direct redraw at this point would leave them dangling.
void AddExtras::editOption(const Json& category, const Json& option) {
    // Loading the option runs the preparation: the cards lose their unsaved ticks.
    m_state->checkData(option);
    ExtraOptionDialogs::showEditExtraAlertDialog(
        this, *m_state, CatalogueRecords::textOf(category, "custom_cat_id"),
        CatalogueRecords::textOf(category, "custom_cat_name"), option,
        ExtraOptionDialogs::Shape::Sheet);
}

// Waits for the state to do the saving, then turns its outcome into a toast, a closed page or
// nothing. The guard is made before the wait and tested after it, since Back stays usable during
// the save.
QCoro::Task<void> AddExtras::save() {
    const PageGuard page(this);
    auto saving = m_state->save();
    const ExtrasPageState::SaveOutcome outcome = co_await std::move(saving);
    if (!page) co_return;
    // There is no default branch, so a compiler can warn when a new outcome is added. Closing the
    // route is the last step of its case, and nothing after it may use the page. An invalid form
    // raises no toast; the limit fields take their messages from limitErrors() when the cards are
    // drawn.
    switch (outcome) {
    case ExtrasPageState::SaveOutcome::NoItem:
        CustomToast().showFailedCustomToast(this, ExtrasPageState::noItemText());
        break;
    case ExtrasPageState::SaveOutcome::Done:
        Navigator::closeOwnRoute(this);
        break;
    case ExtrasPageState::SaveOutcome::Invalid:
    case ExtrasPageState::SaveOutcome::Ignored:
        break;
    }
}

} // namespace kv
