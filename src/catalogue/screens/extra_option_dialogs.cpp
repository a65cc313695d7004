/*
 * Builds the forms for adding and editing an extra option or category and shows them in a dialog
 * or bottom sheet. An opener creates a view without a parent, and extraFormShow puts it on screen
 * and gives it a way to close and to refit. Input goes to the view's form object, whose changed
 * signal runs refresh; refresh writes the form's values back to the widgets and emits refit.
 * Submitting runs a coroutine that holds the view by guarded pointer, since the view may be gone
 * when the answer arrives. The close function is set after construction, so a view must cope with
 * an empty one.
 */
#include "catalogue/screens/extra_option_dialogs.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/extras_page_state.h"
#include "catalogue/screens/custom_upload_image_widget.h"
#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/bottom_sheet.h"
#include "foundation/screens/common_loader.h"
#include "foundation/screens/custom_check_box.h"
#include "foundation/screens/custom_elevated_button.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/custom_square_check_box.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/svg_picture.h"
#include "foundation/screens/text_field_binding.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// Shared minimum height of the text fields, veg tiles and save buttons, so they line up.
constexpr int kExtraFormFieldHeight = 48;
// An upper limit: ExtraFormDialog takes less when its maximum width is smaller.
constexpr int kExtraFormDialogWidth = 560;
// A sheet spans the window; its form keeps a readable width in the middle of it.
constexpr int kExtraFormSheetWidth = 680;

// The label has no parent here; it gets one when the caller's layout is installed on a widget.
QLabel* extraFormLabel(const QString& objectName, const QString& text, int pixelSize,
                       int weight = 400) {
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setFont(KitFonts::poppins(pixelSize, weight));
    label->setAlignment(catalogueStartAlignment() | Qt::AlignVCenter);
    return label;
}

// Starts hidden, so the form reserves no room for a message until extraFormShowError gets one.
QLabel* extraFormError(const QString& objectName) {
    auto* label = new QLabel;
    label->setObjectName(objectName);
    styleFieldErrorLabel(label);
    label->setAlignment(catalogueStartAlignment());
    label->hide();
    return label;
}

// A missing error clears the text and hides the label, which gives its row back to the layout.
// Visibility follows whether a value is present, not its text, so an error holding an empty string
// would still take up a row.
void extraFormShowError(QLabel* label, const std::optional<QString>& error) {
    label->setText(error.value_or(QString()));
    label->setVisible(error.has_value());
}

// The model is taken by reference and belongs to the form object, so the view keeps no second copy
// of the text to bring in step before a submit.
LabelledLineEdit* extraFormField(const QString& objectName, const QString& label,
                                 TextFieldModel& model) {
    auto* edit = new LabelledLineEdit(label);
    edit->setObjectName(objectName);
    edit->setFont(KitFonts::poppins(14));
    edit->setMinimumHeight(kExtraFormFieldHeight);
    bindTextField(edit, model);
    return edit;
}

// Title and close icon; the icon closes without sending anything.
QHBoxLayout* extraFormHeader(const QString& title, std::function<void()> close) {
    auto* row = new QHBoxLayout;
    row->addWidget(extraFormLabel(QStringLiteral("extraFormTitle"), title, 18, 600), 1);
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("extraFormClose"));
    button->setAccessibleName(l10n(u"Close"));
    button->setIcon(QIcon(QStringLiteral(":/assets/catalogue_close.svg")));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 2px; }"));
    // With the button as context, the connection ends when the button is destroyed. The button
    // sits inside the view, so a callback that captures the view cannot be called through it after
    // the view's destruction.
    QObject::connect(button, &QToolButton::clicked, button, std::move(close));
    row->addWidget(button);
    return row;
}

QPushButton* extraFormButton(const QString& objectName, const QString& label,
                             std::function<void()> onTap) {
    auto* button = new CustomElevatedButton(label, std::move(onTap));
    button->setObjectName(objectName);
    button->setMinimumHeight(kExtraFormFieldHeight);
    return button;
}

// One veg choice: its picture, its name and, while chosen, the round mark; outlined in the
// primary colour while chosen, in light grey otherwise.
QPushButton* extraFormVegTile(const QString& objectName, const QString& text,
                              const QString& picture) {
    // A checkable button flips itself on a click, so its checked state alone is no record of the
    // choice. The form holds that, and extraFormStyleVegTile writes it back to the tile.
    auto* tile = new QPushButton;
    tile->setObjectName(objectName);
    tile->setAccessibleName(text);
    tile->setCheckable(true);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setMinimumHeight(kExtraFormFieldHeight);
    auto* layout = new QHBoxLayout(tile);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->setSpacing(8);
    layout->addWidget(new SvgPicture(picture, QSize(22, 22)));
    auto* name = extraFormLabel(objectName + QStringLiteral("Text"), text, 14, 500);
    // The label lies on top of the button; letting mouse events through makes a click on the text
    // count as a click on the tile.
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(name, 1);
    auto* mark = new SvgPicture(QStringLiteral(":/assets/extras_radio.svg"), QSize(18, 18));
    // extraFormStyleVegTile finds the mark by this name, for example "extraVegTile" gives
    // "extraVegTileMark". Change the suffix in both places or the mark no longer follows the
    // choice.
    mark->setObjectName(objectName + QStringLiteral("Mark"));
    layout->addWidget(mark);
    return tile;
}

// Run for both tiles on each refresh, with opposite values of chosen, so one tile is outlined in
// the primary colour while the other is grey.
void extraFormStyleVegTile(QPushButton* tile, bool chosen) {
    const CustomColors colors;
    tile->setChecked(chosen);
    tile->setStyleSheet(QStringLiteral("QPushButton { background: white; border: 1px solid %1;"
                                       " border-radius: 8px; }")
                            .arg((chosen ? colors.primaryColor : colors.fieldBorderColor).name()));
    if (auto* mark = tile->findChild<SvgPicture*>(tile->objectName() + QStringLiteral("Mark")))
        mark->setVisible(chosen);
}

// A scroll area as tall as what it holds, so a dialog or sheet only scrolls when the window is
// too short for it.
class ExtraFormScroll : public QScrollArea {
public:
    // Takes over body through setWidget. The viewport and the body both get a white fill, so the
    // form has the same background where the body does not cover the viewport.
    explicit ExtraFormScroll(QWidget* body) {
        setObjectName(QStringLiteral("extraFormScroll"));
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        for (QWidget* surface : {static_cast<QWidget*>(viewport()), body}) {
            QPalette palette = surface->palette();
            palette.setColor(QPalette::Window, Qt::white);
            surface->setPalette(palette);
            surface->setAutoFillBackground(true);
        }
        setWidget(body);
    }
    // QScrollArea limits its own hint to a size based on the font height, which would make a long
    // form scroll even in a tall window. The body's full hint is returned instead.
    QSize sizeHint() const override {
        return widget() ? widget()->sizeHint() : QScrollArea::sizeHint();
    }
    // The small minimum lets a layout shrink the area below the form's height, and that is when
    // scrolling starts. Without it the form could push its container past the window.
    QSize minimumSizeHint() const override { return {widget() ? 240 : 0, 80}; }
};

// A dialog of a fixed width, as tall as its form (up to the window's height, then it scrolls).
class ExtraFormDialog : public AlertDialogPanel {
public:
    // m_body is a plain pointer kept for measuring. The scroll area owns the body and is itself
    // inside this dialog, so the pointer stays valid while the dialog is in use.
    ExtraFormDialog(const QString& objectName, QWidget* body) : m_body(body) {
        setObjectName(objectName);
        auto* layout = new QVBoxLayout;
        layout->setContentsMargins(0, 4, 0, 4);
        layout->addWidget(new ExtraFormScroll(body));
        setContentLayout(layout);
    }
    QSize sizeHint() const override {
        const int width = qMin(kExtraFormDialogWidth, maximumWidth());
        // The 8 is the layout's top and bottom margin of 4 each, so a form 412 high asks for 420.
        // Change both together, or the form scrolls by the difference.
        const int height = m_body->sizeHint().height() + 8;
        return {width, qMin(height, maximumHeight())};
    }
    // Sized and centred again for what the form shows now.
    void refit() {
        // Without a parent there is nothing to centre in, so the call does nothing.
        QWidget* host = parentWidget();
        if (!host) return;
        // Limited to the host so that the offsets below cannot turn negative. In a host of 1000 by
        // 700, a wanted size of 560 by 420 is placed at x 220 and y 140.
        const QSize wanted = sizeHint().boundedTo(host->size());
        setGeometry((host->width() - wanted.width()) / 2, (host->height() - wanted.height()) / 2,
                    wanted.width(), wanted.height());
    }

private:
    QWidget* m_body;
};

// The form in the middle of a full-width sheet.
QWidget* extraFormSheetBody(QWidget* form) {
    // The form stops growing at its maximum width and the layout leaves the rest evenly on both
    // sides: in a sheet 1200 wide, a form of 680 has 260 to its left and right.
    auto* body = new QWidget;
    auto* layout = new QHBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    form->setMaximumWidth(kExtraFormSheetWidth);
    layout->addWidget(form, 1);
    return body;
}

// How a shown form closes itself, and how it fits its dialog or sheet to what it shows now.
struct ExtraFormHandles {
    // Either function may be empty, so test it before calling. The ones extraFormPresent makes
    // hold guarded pointers and do nothing once their dialog or sheet is gone.
    std::function<void()> close;
    std::function<void()> refit;
};

// Shows body as a dialog or a sheet over the context; empty handles when it could not be shown.
ExtraFormHandles extraFormPresent(QWidget* context, const QString& objectName, QWidget* body,
                                  ExtraOptionDialogs::Shape shape, int cornerRadius) {
    // The dialog is closed through the route that shows it but refitted through the panel itself,
    // hence two guarded pointers. cornerRadius is not used on this path.
    if (shape == ExtraOptionDialogs::Shape::Dialog) {
        auto* dialog = new ExtraFormDialog(objectName, body);
        Route* route = AlertDialogPanel::open(context, dialog, true);
        // No route means the dialog was not shown. The empty handles tell extraFormShow that there
        // is nothing to connect, and it checks for itself whether the view still exists.
        if (!route) return {};
        QPointer<Route> own(route);
        QPointer<ExtraFormDialog> shown(dialog);
        return {[own] {
                    if (own) own->close();
                },
                [shown] {
                    if (shown) shown->refit();
                }};
    }
    auto* sheet = new BottomSheet(context);
    sheet->setObjectName(objectName);
    sheet->setScrollControlled(true);
    sheet->setCornerRadius(cornerRadius);
    // The form is wrapped first to limit its width, then made scrollable, so the scroll area spans
    // the sheet while the form stays in the middle.
    sheet->setContent(new ExtraFormScroll(extraFormSheetBody(body)));
    // One guarded pointer serves both handles, since the sheet closes and refits itself.
    QPointer<BottomSheet> own(sheet);
    sheet->open();
    return {[own] {
                if (own) own->close();
            },
            // Placing the panel again fits the sheet to the form.
            [own] {
                if (own) own->setScrollControlled(true);
            }};
}

// Shows the form's view and ties its closing and its refits to where it is shown.
template <typename View>
void extraFormShow(QWidget* context, const QString& objectName, View* view,
                   ExtraOptionDialogs::Shape shape, int cornerRadius) {
    // Presenting hands the view to a dialog or sheet, which may destroy it before the call
    // returns. The guard is made beforehand so that this can be noticed.
    QPointer<View> guarded(view);
    ExtraFormHandles handles = extraFormPresent(context, objectName, view, shape, cornerRadius);
    if (!guarded) return;
    // The view emitted refit during its construction at the earliest, before this connection
    // existed; the first size therefore comes from the size hints, and later changes come through
    // here.
    if (handles.refit) QObject::connect(guarded, &View::refit, guarded, handles.refit);
    guarded->setClose(std::move(handles.close));
}

// The parameters are values, not references, because they must live in the coroutine across the
// wait, after the caller has returned. Sent closes the form and NoVariant shows a message; with
// another outcome the form stays open without a toast.
QCoro::Task<void> extraFormSubmitOption(QPointer<ExtraOptionFormView> view,
                                        std::function<void()> close) {
    auto submission = view->form().submit();
    const ExtraOptionForm::Outcome outcome = co_await std::move(submission);
    // The user can close the form while the request runs, so the view must be tested again before
    // it is used. This also skips the close call, which would have nothing left to close.
    if (!view) co_return;
    if (outcome == ExtraOptionForm::Outcome::NoVariant)
        CustomToast().showFailedCustomToast(view, ExtraOptionForm::noVariantText());
    if (outcome == ExtraOptionForm::Outcome::Sent && close) close();
}

// Switching between one price and a price per variant can be refused, so it is awaited like a
// submit. The check box is not touched here; refresh sets it from the form's own value.
QCoro::Task<void> extraFormSwitchSize(QPointer<ExtraOptionFormView> view, bool containsSize) {
    auto change = view->form().setContainsSize(containsSize);
    const ExtraOptionForm::SizeChange changed = co_await std::move(change);
    // The view may have been closed during the check, and the toast needs it as its context.
    if (!view) co_return;
    if (changed == ExtraOptionForm::SizeChange::Refused)
        CustomToast().showFailedCustomToast(view, ExtraOptionForm::assignedOptionText());
}

// Works like extraFormSubmitOption, but here the outcome that brings a toast is NotSent. The form
// then stays open with the typed name, so the user can try again.
QCoro::Task<void> extraFormSubmitName(QPointer<ExtraCategoryNameView> view,
                                      std::function<void()> close) {
    auto submission = view->form().submit();
    const ExtraCategoryNameForm::Outcome outcome = co_await std::move(submission);
    if (!view) co_return;
    if (outcome == ExtraCategoryNameForm::Outcome::NotSent)
        CustomToast().showFailedCustomToast(view, ExtraCategoryNameForm::notSentText());
    if (outcome == ExtraCategoryNameForm::Outcome::Sent && close) close();
}

} // namespace

// ---- Option form ----

ExtraOptionFormView::ExtraOptionFormView(ExtrasPageState& state, ExtraOptionForm::Mode mode,
                                         QString categoryId, QString categoryName,
                                         nlohmann::ordered_json option, QWidget* parent)
    : QWidget(parent),
      m_form(new ExtraOptionForm(state, mode, std::move(categoryId), std::move(categoryName),
                                 std::move(option), this)) {
    // The form object is already set by the initialiser list, as a child of this view, so
    // buildForm can read its mode, name and rows. The pages must exist before the first refresh,
    // which uses their widgets without null checks.
    setObjectName(mode == ExtraOptionForm::Mode::Add ? QStringLiteral("addExtraForm")
                                                     : QStringLiteral("editExtraForm"));
    m_stack = new QStackedLayout(this);
    QWidget* loader = CommonLoader::commonLoader();
    loader->setMinimumHeight(240);
    // The order of the pages matters: refresh selects index 0, the loader, while the state is
    // loading and index 1, the form, otherwise.
    m_stack->addWidget(loader);
    m_formPage = buildForm();
    m_stack->addWidget(m_formPage);
    // Two sources lead to the same refresh: the form for edits and messages, and the page state
    // for loading. Either may fire at a time when nothing visible differs, so refresh must be
    // harmless to repeat.
    connect(m_form, &ExtraOptionForm::changed, this, &ExtraOptionFormView::refresh);
    connect(&state, &ExtrasPageState::changed, this, &ExtraOptionFormView::refresh);
    refresh();
}

QSize ExtraOptionFormView::sizeHint() const {
    // The page shown now decides, not the larger of the two pages of the stack.
    QWidget* current = m_stack->currentWidget();
    // A page without a layout falls back to the hint of the whole stack.
    if (!current || !current->layout()) return QWidget::sizeHint();
    // Showing or hiding rows only marks the layout as outdated. Activating it brings it up to
    // date, so the hint read next counts the rows shown now.
    current->layout()->activate();
    return current->layout()->sizeHint();
}

// Runs once, from the constructor, and creates the widgets with neutral values. What is ticked,
// visible or in error is filled in by refresh.
QWidget* ExtraOptionFormView::buildForm() {
    const CustomColors colors;
    const bool add = m_form->mode() == ExtraOptionForm::Mode::Add;
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 18, 24, 22);
    layout->setSpacing(10);
    layout->addLayout(extraFormHeader(
        add ? QStringLiteral("Add Extras") : QStringLiteral("View Extras Detail"), [this] {
            // m_close is read at the moment of the click. Copying it into the lambda would capture
            // an empty function, since setClose runs after the form is built.
            if (m_close) m_close();
        }));

    auto* category = new QHBoxLayout;
    category->setSpacing(6);
    QLabel* categoryCaption = extraFormLabel(QStringLiteral("extraFormCategoryCaption"),
                                             QStringLiteral("Extras Category:"), 14, 500);
    categoryCaption->setStyleSheet(QStringLiteral("color: %1;").arg(colors.mutedGreyColor.name()));
    category->addWidget(categoryCaption);
    QLabel* categoryName =
        extraFormLabel(QStringLiteral("extraFormCategory"), m_form->categoryName(), 14, 600);
    categoryName->setStyleSheet(QStringLiteral("color: %1;").arg(colors.primaryColor.name()));
    category->addWidget(categoryName, 1);
    layout->addLayout(category);

    m_nameEdit =
        extraFormField(QStringLiteral("extrasName"), QStringLiteral("Extra Name"), m_form->name());
    layout->addWidget(m_nameEdit);
    m_nameError = extraFormError(QStringLiteral("extrasNameError"));
    layout->addWidget(m_nameError);

    auto* veg = new QHBoxLayout;
    veg->setSpacing(12);
    m_vegTile = extraFormVegTile(QStringLiteral("extraVegTile"), QStringLiteral("Veg"),
                                 QStringLiteral(":/assets/veg.svg"));
    m_nonVegTile = extraFormVegTile(QStringLiteral("extraNonVegTile"), QStringLiteral("Non-Veg"),
                                    QStringLiteral(":/assets/nonveg.svg"));
    // The click handlers change the form and leave the tiles alone; their look is set in refresh.
    connect(m_vegTile, &QPushButton::clicked, this, [this] { m_form->setVeg(true); });
    connect(m_nonVegTile, &QPushButton::clicked, this, [this] { m_form->setVeg(false); });
    veg->addWidget(m_vegTile, 1);
    veg->addWidget(m_nonVegTile, 1);
    layout->addLayout(veg);

    auto* size = new QHBoxLayout;
    size->setSpacing(10);
    // Goes through switchSize rather than straight to the form because the change has to be
    // awaited and may be refused.
    m_containsSize = new CustomSquareCheckBox(false, [this](bool value) { switchSize(value); });
    m_containsSize->setObjectName(QStringLiteral("extraContainsSize"));
    size->addWidget(m_containsSize);
    QLabel* containsSize = extraFormLabel(QStringLiteral("extraContainsSizeText"),
                                          QStringLiteral("Contains Size"), 14, 500);
    size->addWidget(containsSize, 1);
    KitAccessible::setCaption(m_containsSize, containsSize);
    layout->addLayout(size);

    // One row per variant, in the variant list's order, inside a bordered box.
    m_rowsBox = new QWidget;
    m_rowsBox->setObjectName(QStringLiteral("extraVariantRows"));
    // A plain QWidget needs this attribute to paint the border from its style sheet. The rule
    // names the box by its object name because a bare rule would also reach the labels and fields
    // inside.
    m_rowsBox->setAttribute(Qt::WA_StyledBackground, true);
    m_rowsBox->setStyleSheet(
        QStringLiteral("#extraVariantRows { border: 1px solid %1; border-radius: 8px; }")
            .arg(colors.fieldBorderColor.name()));
    auto* rows = new QVBoxLayout(m_rowsBox);
    rows->setContentsMargins(14, 12, 14, 12);
    rows->setSpacing(10);
    const ExtrasPageState* state = m_form->state();
    // The index i ties a row together: it selects the variant in the state, the tick and price in
    // the form, and the entry in the four row lists. Rows are created here and nowhere else, so
    // refresh updates them but does not add or remove any.
    for (int i = 0; i < m_form->variantRows(); ++i) {
        // The form may have no page state to read from; the row then gets an empty name instead of
        // a null access.
        const QString variantName =
            state ? CatalogueRecords::textOf(state->variants()[static_cast<std::size_t>(i)],
                                             "size_name")
                  : QString();
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        // i is captured by value, so the callback keeps its own row number after the loop has
        // moved on.
        auto* tick = new CustomCheckBox(
            false, [this, i](bool value) { m_form->setVariantTicked(i, value); }, 1.0);
        tick->setObjectName(QStringLiteral("extraVariantTick%1").arg(i));
        row->addWidget(tick);
        QLabel* name =
            extraFormLabel(QStringLiteral("extraVariantName%1").arg(i), variantName, 14, 500);
        name->setMinimumWidth(60);
        row->addWidget(name, 1);
        KitAccessible::setCaption(tick, name);
        auto* prices = new QVBoxLayout;
        prices->setSpacing(2);
        // The field is bound to the price model of this variant, separate from the single price
        // below, so switching the size option does not mix the two texts.
        LabelledLineEdit* price = extraFormField(QStringLiteral("price%1").arg(i),
                                                 QStringLiteral("Price"), m_form->variantPrice(i));
        price->setMinimumWidth(110);
        prices->addWidget(price);
        QLabel* error = extraFormError(QStringLiteral("price%1Error").arg(i));
        prices->addWidget(error);
        row->addLayout(prices, 1);
        rows->addLayout(row);
        // The four lists are appended to together and must stay equally long: refresh counts by
        // m_rowTicks and uses the same index in the others.
        m_rowTicks << tick;
        m_rowNames << name;
        m_rowPrices << price;
        m_rowErrors << error;
    }
    // Without variants the bordered box would be empty when Contains Size is on, so a short note
    // takes the place of the rows.
    if (m_form->variantRows() == 0) {
        QLabel* none = extraFormLabel(QStringLiteral("extraVariantNone"),
                                      QStringLiteral("No variants in this shop yet"), 13);
        none->setStyleSheet(QStringLiteral("color: %1;").arg(colors.mutedGreyColor.name()));
        rows->addWidget(none);
    }
    layout->addWidget(m_rowsBox);

    // The field and its message share one container, so refresh can hide both with a single call
    // when prices are set per variant.
    m_singlePrice = new QWidget;
    auto* single = new QVBoxLayout(m_singlePrice);
    single->setContentsMargins(0, 0, 0, 0);
    single->setSpacing(2);
    m_priceEdit =
        extraFormField(QStringLiteral("price"), QStringLiteral("Add Price"), m_form->price());
    single->addWidget(m_priceEdit);
    m_priceError = extraFormError(QStringLiteral("priceError"));
    single->addWidget(m_priceError);
    layout->addWidget(m_singlePrice);

    layout->addSpacing(6);
    layout->addWidget(extraFormButton(QStringLiteral("extraFormSave"),
                                      add ? QStringLiteral("Save") : QStringLiteral("Update"),
                                      [this] { submit(); }));
    return page;
}

// The one place where form values reach the widgets, called at the end of construction and on each
// change signal. It reads everything afresh instead of tracking what changed, so a new widget that
// depends on the form needs its update here.
void ExtraOptionFormView::refresh() {
    const ExtrasPageState* state = m_form->state();
    if (!state) {
        // Without the page state the form has nothing to work on and closes itself. The return
        // matters, as the code below reads through the state pointer.
        if (m_close) m_close();
        return;
    }
    m_stack->setCurrentIndex(state->isLoading ? 0 : 1);
    const CustomColors colors;
    extraFormStyleVegTile(m_vegTile, m_form->isVeg());
    extraFormStyleVegTile(m_nonVegTile, !m_form->isVeg());
    const bool perVariant = m_form->containsSize();
    m_containsSize->setValue(perVariant);
    // The box is locked while a switch is being checked, so a second click cannot start another
    // one before the first has an answer.
    m_containsSize->setEnabled(!m_form->checking());
    // The variant rows and the single price exclude each other: with Contains Size on, the rows
    // show and the single price hides, and the reverse when it is off.
    m_rowsBox->setVisible(perVariant);
    m_singlePrice->setVisible(!perVariant);
    for (int i = 0; i < m_rowTicks.size(); ++i) {
        const bool ticked = m_form->variantTicked(i);
        m_rowTicks[i]->setValue(ticked);
        m_rowNames[i]->setStyleSheet(
            QStringLiteral("color: %1;")
                .arg((ticked ? colors.primaryColor : QColor(Qt::black)).name()));
        m_rowPrices[i]->setEnabled(ticked);
        // An unticked row shows no error, even if its text would not pass as a price. For example,
        // unticking a row with an empty price clears its message and red state along with
        // disabling the field.
        const std::optional<QString> rowError =
            ticked ? m_form->variantPriceError(i) : std::nullopt;
        extraFormShowError(m_rowErrors[i], rowError);
        m_rowPrices[i]->setErrorShown(rowError.has_value());
    }
    extraFormShowError(m_nameError, m_form->nameError());
    m_nameEdit->setErrorShown(m_form->nameError().has_value());
    // The single price is hidden while prices are per variant, so its error is dropped as well.
    const std::optional<QString> priceError = perVariant ? std::nullopt : m_form->priceError();
    extraFormShowError(m_priceError, priceError);
    m_priceEdit->setErrorShown(priceError.has_value());
    // Rows and messages come and go: the dialog or sheet fits the form again.
    emit refit();
}

void ExtraOptionFormView::submit() {
    // Ignores a tap while an earlier submit is under way, so a double tap does not send the option
    // twice.
    if (m_form->running()) return;
    // Started without waiting; the form closes itself when the outcome says so.
    [[maybe_unused]] auto task =
        extraFormSubmitOption(QPointer<ExtraOptionFormView>(this), m_close);
}

// Letting the task object go out of scope does not cancel the coroutine, which carries on by
// itself. No running check is made here because refresh disables the box during a check.
void ExtraOptionFormView::switchSize(bool containsSize) {
    [[maybe_unused]] auto task =
        extraFormSwitchSize(QPointer<ExtraOptionFormView>(this), containsSize);
}

// ---- Category name form ----

ExtraCategoryNameView::ExtraCategoryNameView(ExtrasPageState& state,
                                             ExtraCategoryNameForm::Mode mode, QString categoryId,
                                             QString categoryName, QWidget* parent)
    : QWidget(parent), m_form(new ExtraCategoryNameForm(state, mode, std::move(categoryId),
                                                        std::move(categoryName), this)) {
    // Add and Edit share one layout and differ in texts and object names; the form object receives
    // the mode as well and handles the sending.
    const bool add = mode == ExtraCategoryNameForm::Mode::Add;
    setObjectName(add ? QStringLiteral("addExtraCategoryForm")
                      : QStringLiteral("editExtraCategoryForm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 22);
    layout->setSpacing(10);
    layout->addLayout(extraFormHeader(
        add ? QStringLiteral("Add Extra Category") : QStringLiteral("Edit Extra Category"), [this] {
            if (m_close) m_close();
        }));
    m_edit = extraFormField(
        add ? QStringLiteral("extraCategory") : QStringLiteral("editExtraCategoryName"),
        add ? QStringLiteral("Extra Category name") : QStringLiteral("Extra Category"),
        m_form->name());
    layout->addWidget(m_edit);
    m_error = extraFormError(add ? QStringLiteral("extraCategoryError")
                                 : QStringLiteral("editExtraCategoryNameError"));
    layout->addWidget(m_error);
    layout->addSpacing(6);
    m_button = extraFormButton(
        add ? QStringLiteral("extraCategoryAdd") : QStringLiteral("extraCategoryUpdate"),
        add ? QStringLiteral("ADD") : QStringLiteral("Update"), [this] { submit(); });
    layout->addWidget(m_button);
    // Connected last, when the widgets refresh uses exist. Unlike the option form there is no
    // first refresh: the error label already starts hidden and nothing else needs an initial
    // value.
    connect(m_form, &ExtraCategoryNameForm::changed, this, &ExtraCategoryNameView::refresh);
}

// The error line changes the form's height when it appears or goes, hence the refit at the end.
void ExtraCategoryNameView::refresh() {
    extraFormShowError(m_error, m_form->nameError());
    m_edit->setErrorShown(m_form->nameError().has_value());
    emit refit();
}

void ExtraCategoryNameView::submit() {
    // As in the option form, a second tap during a running submit is dropped. m_close is passed as
    // a copy, so the coroutine does not depend on the view to hold it.
    if (m_form->running()) return;
    [[maybe_unused]] auto task =
        extraFormSubmitName(QPointer<ExtraCategoryNameView>(this), m_close);
}

// ---- Openers ----

void ExtraOptionDialogs::showAddExtraDialog(QWidget* context, ExtrasPageState& state,
                                            const QString& catid, const QString& extraCategory,
                                            Shape shape) {
    // A new option starts from an empty JSON object, where the edit opener passes the existing
    // item. The view has no parent yet; extraFormShow puts it into the dialog or sheet.
    auto* view = new ExtraOptionFormView(state, ExtraOptionForm::Mode::Add, catid, extraCategory,
                                         Json::object());
    // The radius of 20 takes effect for a sheet; the dialog path ignores it.
    extraFormShow(context, QStringLiteral("addExtraDialog"), view, shape, 20);
}

void ExtraOptionDialogs::showEditExtraAlertDialog(QWidget* context, ExtrasPageState& state,
                                                  const QString& cateId, const QString& cateName,
                                                  const Json& itemdata, Shape shape) {
    // The view receives its own copy of itemdata, so the caller's object does not have to outlive
    // the call.
    auto* view =
        new ExtraOptionFormView(state, ExtraOptionForm::Mode::Edit, cateId, cateName, itemdata);
    extraFormShow(context, QStringLiteral("editExtraDialog"), view, shape, 20);
}

void ExtraOptionDialogs::showEditExtraCategoryDialog(QWidget* context, ExtrasPageState& state,
                                                     const QString& cateName, const QString& catid,
                                                     Shape shape,
                                                     ExtraCategoryNameForm::Mode mode) {
    // This opener takes the name before the id, while the view takes the id first. Both are
    // QString, so the compiler would not notice a swap.
    auto* view = new ExtraCategoryNameView(state, mode, catid, cateName);
    // The rename sheet is a plain one, without rounded corners.
    extraFormShow(context, QStringLiteral("editExtraCategoryDialog"), view, shape, 0);
}

void ExtraOptionDialogs::showAddExtraCategoryBottomSheet(QWidget* context, ExtrasPageState& state) {
    // A new category has neither id nor name yet, so both are passed empty. This opener has no
    // shape parameter and uses a sheet.
    auto* view = new ExtraCategoryNameView(state, ExtraCategoryNameForm::Mode::Add, {}, {});
    extraFormShow(context, QStringLiteral("addExtraCategorySheet"), view, Shape::Sheet, 20);
}

} // namespace kv
