/*
 * Runs the page that assigns choice groups to an item. The assignment object holds the groups,
 * their ticks and limits and the busy state; a tick or limit set on a card is written there, and
 * its change signal makes redraw build the cards anew. Adding and editing run in separate form
 * objects that report into the same busy state and are given a way to reload the groups. Loading,
 * deleting and saving are coroutines that the page may not outlive, so they check a page guard
 * after the wait before touching it.
 */
#include "catalogue/screens/add_choices.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/general_helper.h"
#include "catalogue/screens/add_choices_form_view.h"
#include "catalogue/screens/add_more_info_bar.h"
#include "catalogue/screens/choice_form_parts.h"
#include "catalogue/screens/choice_group_form_view.h"
#include "catalogue/screens/custom_upload_image_widget.h"
#include "catalogue/screens/delete_alert_dialog_box.h"
#include "catalogue/screens/tutorial_video_view.h"
#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/page_guard.h"
#include "foundation/screens/common_loader.h"
#include "foundation/screens/custom_check_box.h"
#include "foundation/screens/custom_elevated_button.h"
#include "foundation/screens/custom_switch.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/responsive.h"
#include "foundation/screens/svg_picture.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kv {

namespace {

using Json = nlohmann::ordered_json;

// Beyond this width the cards stop growing and the side margins take the rest.
constexpr int kAddChoicesColumn = 880;
constexpr int kAddChoicesVideoWidth = 640;

QPushButton* addChoicesIcon(const QString& picture, const QString& objectName,
                            const QString& accessibleName) {
    auto* button = new QPushButton;
    button->setObjectName(objectName);
    button->setAccessibleName(accessibleName);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(30, 30);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    // A 26-pixel picture at offset 2 sits centred in the 30-pixel button.
    auto* icon = new SvgPicture(picture, {26, 26}, button);
    icon->move(2, 2);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    return button;
}

QLabel* addChoicesText(const QString& text, const QString& objectName, int pixelSize, int weight,
                       const QColor& color) {
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setFont(KitFonts::poppins(pixelSize, weight));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    // An English name in the Arabic layout still starts at the right.
    label->setAlignment(catalogueStartAlignment() | Qt::AlignVCenter);
    return label;
}

// A tick box with its caption; a click on either reports the opposite value.
QWidget* addChoicesTick(const QString& caption, const QString& objectName, bool value,
                        std::function<void(bool)> onChanged) {
    const CustomColors colors;
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* box = new CustomCheckBox(value, std::move(onChanged), 1.0);
    box->setObjectName(objectName);
    row->addWidget(box);
    QLabel* text =
        addChoicesText(caption, objectName + QStringLiteral("Text"), 14, 500, colors.darkGreyColor);
    row->addWidget(text);
    row->addStretch(1);
    KitAccessible::setCaption(box, text);
    return line;
}

} // namespace

// Builds the fixed frame once, with bar, three-page stack and bottom bar; redraw later fills and
// switches them. m_assignment and m_addForm are constructed from m_helper, so the class has to
// declare it ahead of both. The add form reloads through the page's fetchData, which also brings
// its failure toast.
AddChoices::AddChoices(const QString& newItemName, QWidget* parent)
    : QWidget(parent), m_helper(AppRegistry::get<GeneralHelper>()), m_assignment(m_helper),
      m_addForm(m_helper, [this] { return fetchData(); }) {
    const CustomColors colors;
    setObjectName(QStringLiteral("AddChoices"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xF7, 0xF9, 0xF9));
    setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QPointer<AddChoices> self(this);
    m_bar = addMoreInfoBar(QStringLiteral("addChoices"), QStringLiteral("Add Choices"), newItemName,
                           QStringLiteral("addChoicesItemName"), [self] {
                               if (self) Navigator::closeOwnRoute(self);
                           });
    layout->addWidget(m_bar);

    // The pages go in as loader 0, list 1 and tutorial 2. redraw selects the tutorial by that
    // number, because m_tutorial is the widget inside the scroll area and not the stack's page, so
    // a page inserted ahead of it would break the choice.
    m_body = new QStackedWidget;
    m_loader = CommonLoader::commonLoader();
    m_loader->setObjectName(QStringLiteral("addChoicesLoader"));
    m_body->addWidget(m_loader);

    m_list = new QScrollArea;
    m_list->setObjectName(QStringLiteral("addChoicesList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setWidgetResizable(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_body->addWidget(m_list);

    auto* tutorialScroll = new QScrollArea;
    tutorialScroll->setObjectName(QStringLiteral("addChoicesTutorial"));
    tutorialScroll->setFrameShape(QFrame::NoFrame);
    tutorialScroll->setWidgetResizable(true);
    m_tutorial = new QWidget;
    auto* tutorial = new QVBoxLayout(m_tutorial);
    tutorial->setContentsMargins(16, 20, 16, 20);
    tutorial->setSpacing(18);
    m_video = TutorialVideoView::make();
    tutorial->addWidget(m_video, 0, Qt::AlignHCenter);
    // When make hands back something other than a player, the cast gives null, no full-screen
    // signal is followed and the page keeps its normal layout.
    if (auto* player = qobject_cast<TutorialVideoView*>(m_video))
        connect(player, &TutorialVideoView::fullScreenChanged, this, &AddChoices::followVideo);
    auto* text =
        addChoicesText(QStringLiteral("You can add choices to a product\nsuch as how the "
                                      "product should be.\nFor ex., Hot, Crispy or Cold."),
                       QStringLiteral("addChoicesTutorialText"), 15, 500, colors.darkGreyColor);
    text->setAlignment(Qt::AlignCenter);
    m_tutorialText = text;
    tutorial->addWidget(text);
    auto* first = new CustomElevatedButton(QStringLiteral("Add Choices"),
                                           [this] { showAddChoicesBottomSheet(); });
    first->setObjectName(QStringLiteral("addChoicesTutorialAdd"));
    first->setMinimumSize(220, 46);
    m_tutorialButton = first;
    tutorial->addWidget(first, 0, Qt::AlignHCenter);
    tutorial->addStretch(1);
    tutorialScroll->setWidget(m_tutorial);
    m_body->addWidget(tutorialScroll);
    layout->addWidget(m_body, 1);

    m_bottomBar = new QWidget;
    m_bottomBar->setObjectName(QStringLiteral("addChoicesBottomBar"));
    m_bottomBar->setAutoFillBackground(true);
    QPalette barPalette = m_bottomBar->palette();
    barPalette.setColor(QPalette::Window, Qt::white);
    m_bottomBar->setPalette(barPalette);
    auto* bottom = new QHBoxLayout(m_bottomBar);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);
    // The plus picture stays beside its caption in either reading direction.
    auto* more = new QPushButton;
    more->setObjectName(QStringLiteral("addChoicesAddMore"));
    more->setAccessibleName(AppLocalizations::of(this)->text(u"Add More"));
    more->setCursor(Qt::PointingHandCursor);
    more->setFixedHeight(50);
    more->setStyleSheet(QStringLiteral("QPushButton { background: white; border: none;"
                                       " border-top: 1px solid %1; }")
                            .arg(colors.fieldBorderColor.name()));
    auto* moreRow = new QHBoxLayout(more);
    moreRow->setSpacing(8);
    moreRow->addStretch(1);
    auto* plus = new SvgPicture(QStringLiteral(":/assets/add_choices_black_add.svg"), {20, 20});
    plus->setAttribute(Qt::WA_TransparentForMouseEvents);
    moreRow->addWidget(plus);
    QLabel* moreText =
        addChoicesText(QStringLiteral("Add More"), QStringLiteral("addChoicesAddMoreText"), 16, 600,
                       QColor(0x1E, 0x1E, 0x1E));
    moreText->setAttribute(Qt::WA_TransparentForMouseEvents);
    moreRow->addWidget(moreText);
    moreRow->addStretch(1);
    connect(more, &QPushButton::clicked, this, [this] { showAddChoicesBottomSheet(); });
    auto* saveButton = new QPushButton(QStringLiteral("SAVE"));
    saveButton->setObjectName(QStringLiteral("addChoicesSave"));
    saveButton->setFont(KitFonts::poppins(16, 600));
    saveButton->setCursor(Qt::PointingHandCursor);
    saveButton->setFixedHeight(50);
    saveButton->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; }")
            .arg(colors.primaryColor.name()));
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    bottom->addWidget(more, 1);
    bottom->addWidget(saveButton, 1);
    layout->addWidget(m_bottomBar);

    connect(&m_helper, &GeneralHelper::changed, this, &AddChoices::redraw);
    connect(&m_assignment, &ChoiceAssignment::changed, this, &AddChoices::redraw);
    // While the add form runs, the assignment counts as busy, so a redraw picks the loader instead
    // of the cards.
    connect(&m_addForm, &AddChoicesForm::runningChanged, this,
            [this](bool running) { m_assignment.setBusy(running); });
    redraw();
    // The returned status can be dropped because fetchData shows the failure toast itself; the
    // coroutine runs on without its task object.
    [[maybe_unused]] auto loading = fetchData();
}

QCoro::Task<Status> AddChoices::fetchData() {
    // Made before the wait, so that afterwards it tells whether the page still exists. The status
    // is returned even when it does not, but the toast needs a living page.
    const PageGuard page(this);
    auto loading = m_assignment.fetchData();
    const Status status = co_await std::move(loading);
    if (page && !status)
        CustomToast().showFailedCustomToast(this, QStringLiteral("Something Went Wrong"));
    co_return status;
}

void AddChoices::followVideo(bool fullScreen) {
    m_videoFullScreen = fullScreen;
    redraw();
}

void AddChoices::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The side margins and the video size are worked out from the width, so a new width needs a
    // full redraw.
    redraw();
}

// Brings the page in line with the assignment. The video and the bars are set first, whichever
// page is shown; then busy wins over the rest, no groups gives the tutorial, and otherwise the
// cards are built anew. Cards are not updated in place, so a value that is not in the assignment
// or its groups is lost here.
void AddChoices::redraw() {
    const bool hasGroups = !m_assignment.groups().empty();
    // 16:9 at the width the page gives it; in full screen the whole width.
    const int room = qMax(160, width() - 32);
    const int videoWidth = m_videoFullScreen ? room : qMin(room, kAddChoicesVideoWidth);
    // Width 360 leaves 328 and gives 328 by 184. Width 1200 leaves 1168, which is cut to 640 by
    // 360, or in full screen becomes 1168 by 657. The 32 taken off matches the tutorial's two side
    // margins of 16, and the floor of 160 keeps the size positive on a very narrow page.
    m_video->setFixedSize(videoWidth, videoWidth * 9 / 16);
    m_bar->setVisible(!m_videoFullScreen);
    m_tutorialText->setVisible(!m_videoFullScreen);
    m_tutorialButton->setVisible(!m_videoFullScreen);
    m_bottomBar->setVisible(hasGroups && !m_videoFullScreen);
    if (m_assignment.busy()) {
        m_body->setCurrentWidget(m_loader);
        return;
    }
    if (!hasGroups) {
        m_body->setCurrentIndex(2);
        return;
    }
    m_body->setCurrentWidget(m_list);
    // Read before the cards are replaced, so the offset can be handed to the new list at the end.
    const int scrolled = m_list->verticalScrollBar()->value();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("addChoicesRows"));
    auto* column = new QVBoxLayout(content);
    // A width of 1200 gives margins of 160 around the 880 column; at 900 the sum is 10, so the
    // minimum of 16 applies.
    const int side = qMax(16, (width() - kAddChoicesColumn) / 2);
    column->setContentsMargins(side, 16, side, 16);
    column->setSpacing(12);
    const Json& groups = m_assignment.groups();
    // The index doubles as the key for the assignment's row calls, so the cards must be made from
    // the same list in the same order.
    for (int place = 0; place < int(groups.size()); ++place)
        column->addWidget(groupCard(place, groups[place]));
    column->addStretch(1);
    // The old rows go later: the tick that caused this redraw is one of them.
    if (QWidget* old = m_list->takeWidget()) old->deleteLater();
    m_list->setWidget(content);
    m_list->verticalScrollBar()->setValue(scrolled);
}

// Builds the card of one group from two sources: the group JSON gives the name, the options and
// the on state, and the assignment row gives the ticks. The callbacks carry the place for calls on
// the assignment and the preference id for deleting, while editing needs both. A captured place
// belongs to the list the card was drawn from.
QWidget* AddChoices::groupCard(int place, const Json& group) {
    const CustomColors colors;
    const ChoiceAssignment::Row row = m_assignment.row(place);
    const QString id = CatalogueRecords::textOf(group, "preference_id");
    // value() throws on JSON that is no object, so a group must be one. An absent or non-numeric
    // is_active counts as on; the number 0 alone shows the switch as off.
    const Json active = group.value("is_active", Json());
    const bool off = active.is_number() && active.get<double>() == 0.0;
    const QString suffix = QString::number(place);

    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("addChoicesCard") + suffix);
    // The selector names this card, because labels and the divider are frames too and a plain
    // QFrame rule would draw the border around them as well.
    card->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border: 1px solid %2;"
                                       " border-radius: 10px; }")
                            .arg(card->objectName(), colors.fieldBorderColor.name()));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 8, 10, 10);
    column->setSpacing(8);

    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    auto* tick = new CustomCheckBox(
        row.checked, [this, place](bool value) { m_assignment.setChecked(place, value); }, 1.0);
    tick->setObjectName(QStringLiteral("addChoicesCheck") + suffix);
    first->addWidget(tick);
    auto* name =
        new choiceparts::ElidedChoiceName(CatalogueRecords::textOf(group, "preference_name"));
    name->setObjectName(QStringLiteral("addChoicesName") + suffix);
    name->setFont(KitFonts::poppins(15, 600));
    name->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg((row.checked ? colors.primaryColor : colors.darkGreyColor).name()));
    name->setAlignment(catalogueStartAlignment());
    first->addWidget(name, 1);
    KitAccessible::setCaption(tick, name);
    QPushButton* edit = addChoicesIcon(QStringLiteral(":/assets/catalogue_edit.svg"),
                                       QStringLiteral("addChoicesEdit") + suffix,
                                       AppLocalizations::of(this)->text(u"Edit"));
    connect(edit, &QPushButton::clicked, this,
            [this, place, id] { showEditChoicesBottomSheet(place, id); });
    first->addWidget(edit);
    QPushButton* remove = addChoicesIcon(QStringLiteral(":/assets/catalogue_delete.svg"),
                                         QStringLiteral("addChoicesDelete") + suffix,
                                         AppLocalizations::of(this)->text(u"Delete"));
    QPointer<AddChoices> self(this);
    // The dialog's callback holds a guarded pointer, since the page may be gone when it is
    // confirmed. The close function travels on to deleteGroup, which calls it once the request has
    // ended.
    connect(remove, &QPushButton::clicked, this, [this, self, id] {
        DeleteAlertDialogBox::showDeleteAlertDialog(this, QStringLiteral("Choice"),
                                                    [self, id](DeleteAlertDialogBox::Close close) {
                                                        if (self)
                                                            self->deleteGroup(id, std::move(close));
                                                    });
    });
    first->addWidget(remove);
    // The value the switch reports is ignored; switchGroup gets the place alone, and the next card
    // built takes its position from is_active.
    auto* toggle = new CustomSwitch(
        !off, [this, place](bool) { switchGroup(place); }, 0.7);
    toggle->setObjectName(QStringLiteral("addChoicesSwitch") + suffix);
    toggle->setAccessibleName(CatalogueRecords::textOf(group, "preference_name"));
    first->addWidget(toggle);
    column->addLayout(first);
    // An unticked group ends here, with its rules and options left out.
    if (!row.checked) return card;

    auto* divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(
        QStringLiteral("background: %1; border: none;").arg(colors.fieldBorderColor.name()));
    column->addWidget(divider);
    auto* details = new QVBoxLayout;
    // Indented from where reading starts.
    const bool rtl = card->isRightToLeft();
    // Layout margins are given as left, top, right, bottom and do not turn with the reading
    // direction, so the 32 moves to the right for right-to-left. The card has no parent yet, so
    // the direction it reports is the application's.
    details->setContentsMargins(rtl ? 0 : 32, 0, rtl ? 32 : 0, 0);
    details->setSpacing(6);
    details->addWidget(addChoicesTick(
        QStringLiteral("Mandatory"), QStringLiteral("addChoicesMandatory") + suffix, row.mandatory,
        [this, place](bool value) { m_assignment.setMandatory(place, value); }));
    const Json& options = CatalogueRecords::listOf(group, "choice_options_list");
    for (int at = 0; at < int(options.size()); ++at) {
        auto* line = new QHBoxLayout;
        line->setContentsMargins(rtl ? 0 : 12, 0, rtl ? 12 : 0, 0);
        line->setSpacing(8);
        line->addWidget(new SvgPicture(QStringLiteral(":/assets/edit_item_dot.svg"), {8, 8}));
        line->addWidget(addChoicesText(CatalogueRecords::textOf(options[at], "option_name"),
                                       QStringLiteral("addChoicesOption%1_%2").arg(place).arg(at),
                                       14, 400, colors.mutedGreyColor),
                        1);
        details->addLayout(line);
    }
    auto* multiple = new QHBoxLayout;
    multiple->setSpacing(12);
    multiple->addWidget(addChoicesTick(
        QStringLiteral("Multiple Selection Option"), QStringLiteral("addChoicesMultiple") + suffix,
        row.multipleSelection,
        [this, place](bool value) { m_assignment.setMultipleSelection(place, value); }));
    auto* limit = new QComboBox;
    limit->setObjectName(QStringLiteral("addChoicesLimit") + suffix);
    limit->setFont(KitFonts::poppins(14, 500));
    limit->addItems(ChoiceAssignment::maxSelectionChoices());
    const QString shown = m_assignment.shownMaxSelection(place);
    // A stored limit outside the list stays as it is.
    if (limit->findText(shown) < 0) limit->addItem(shown);
    // In a combo box that is not editable this selects an existing entry and ignores unknown text,
    // so the entry has to be added first.
    limit->setCurrentText(shown);
    limit->setEnabled(row.multipleSelection);
    limit->setMinimumWidth(72);
    limit->setStyleSheet(QStringLiteral("QComboBox { background: white; border: 1px solid %1;"
                                        " border-radius: 6px; padding: 2px 8px; }"
                                        "QComboBox:disabled { color: %2; background: %3; }"
                                        "QComboBox::drop-down { border: none; width: 24px; }"
                                        "QComboBox::down-arrow {"
                                        " image: url(:/assets/add_item_arrow_down.svg);"
                                        " width: 14px; height: 14px; }")
                             .arg(colors.cardBorderColor.name(), colors.mutedGreyColor.name(),
                                  colors.paleGreyColor.name()));
    // activated comes from the user's choice, not from setCurrentText above, so drawing the card
    // does not write the limit back. The combo box is the sender, so the captured pointer is alive
    // when this runs.
    connect(limit, &QComboBox::activated, this, [this, place, limit](int index) {
        m_assignment.setMaxSelection(place, limit->itemText(index));
    });
    multiple->addWidget(limit);
    multiple->addStretch(1);
    details->addLayout(multiple);
    column->addLayout(details);
    return card;
}

void AddChoices::showAddChoicesBottomSheet() {
    AddChoicesFormView::open(this, &m_addForm);
}

void AddChoices::showEditChoicesBottomSheet(int place, const QString& preferenceId) {
    // A running form must not be deleted under its own request, so another edit is ignored until
    // the first has ended.
    if (m_editForm && m_editForm->running()) return;
    delete m_editForm;
    // Goes straight to the assignment, past the page's fetchData and its failure toast.
    ChoiceGroupForm::Reload reload = [this] { return m_assignment.fetchData(); };
    m_editForm = new ChoiceGroupForm(m_helper, place, preferenceId, std::move(reload),
                                     ChoiceGroupForm::sheetOptionText(), this);
    connect(m_editForm, &ChoiceGroupForm::runningChanged, this,
            [this](bool running) { m_assignment.setBusy(running); });
    ChoiceGroupFormView::open(this, m_editForm, ChoiceGroupFormView::Form::Sheet,
                              [this] { return m_assignment.busy(); });
}

QCoro::Task<void> AddChoices::switchGroup(int place) {
    // A tap during a load or a form's run is dropped, since the list that gives the place its
    // meaning may be about to change.
    if (m_assignment.busy()) co_return;
    auto switching = m_assignment.switchGroup(place);
    co_await std::move(switching);
}

// The id and close are taken by value because the coroutine can outlive the callback that starts
// it; references could dangle after the first wait. The dialog is closed after a failure as well,
// once the toast has been requested.
QCoro::Task<void> AddChoices::deleteGroup(QString preferenceId, std::function<void()> close) {
    if (m_assignment.deleting()) co_return;
    const PageGuard page(this);
    auto removing = m_assignment.deleteGroup(preferenceId);
    const Status status = co_await std::move(removing);
    if (!page) co_return;
    if (!status) CustomToast().showFailedCustomToast(this, QStringLiteral("Something Went Wrong"));
    if (close) close();
}

// Saves the assignment and gives each outcome one reaction: a toast for Refused and Stopped,
// silence for Ignored, and leaving the page for Saved. A save that does not succeed therefore
// keeps the page open for another try.
QCoro::Task<void> AddChoices::save() {
    const PageGuard page(this);
    auto saving = m_assignment.save();
    const ChoiceAssignment::SaveOutcome outcome = co_await std::move(saving);
    if (!page) co_return;
    switch (outcome) {
    case ChoiceAssignment::SaveOutcome::Ignored:
        break;
    case ChoiceAssignment::SaveOutcome::Refused:
        CustomToast().showFailedCustomToast(this, QStringLiteral("Please add the item first"));
        break;
    case ChoiceAssignment::SaveOutcome::Stopped:
        CustomToast().showFailedCustomToast(this, QStringLiteral("Something Went Wrong"));
        break;
    case ChoiceAssignment::SaveOutcome::Saved:
        // Closing the route can destroy the page, so nothing that runs after this may use it.
        Navigator::closeOwnRoute(this);
        break;
    }
}

} // namespace kv
