// The item editor's form, drawn afresh from its state: the item's details, the picture area and
// the variant, choice and extra cards.
#include "catalogue/screens/edit_item.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/screens/choice_form_parts.h"
#include "catalogue/screens/custom_upload_image_widget.h"
#include "catalogue/screens/food_type_picker.h"
#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/custom_check_box.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/custom_square_check_box.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {
namespace {

// The editor's own artwork: ":/assets/edit_item_" + name.
QString editItemAsset(const QString& name) {
    return QStringLiteral(":/assets/edit_item_") + name;
}

using Json = ItemEditorState::Json;

constexpr int kEditItemFormWidth = 920;
// The kit's text fields keep this much room above their outline for the floating label.
constexpr int kEditItemLabelRoom = 8;

// Returns the pointer it was given, so a fresh label can be wrapped in one expression. The palette
// is copied and changed in WindowText, the role QLabel draws its text with; the other roles keep
// their values.
QLabel* editItemStyled(QLabel* label, int size, int weight, const QColor& color) {
    label->setFont(KitFonts::poppins(size, weight));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, color);
    label->setPalette(colours);
    return label;
}

QLabel* editItemLabel(const QString& text, int size, int weight, const QColor& color) {
    return editItemStyled(new QLabel(text), size, weight, color);
}

// A name on one line, cut with an ellipsis at the width its row leaves it.
QLabel* editItemElided(const QString& text, int size, int weight, const QColor& color) {
    return editItemStyled(new choiceparts::ElidedChoiceName(text), size, weight, color);
}

// A white card with a thin border and a title row; the caller fills the returned layout. A
// narrow card keeps less room around its rows.
QVBoxLayout* editItemCard(QWidget** card, const QString& name, QHBoxLayout** titleRow,
                          const QString& title, bool narrow) {
    // The frame has no parent yet: the caller gets it through card and has to put it in a layout,
    // whose widget then owns it. titleRow may be null when nothing is to be added beside the
    // title.
    const CustomColors colors;
    auto* frame = new QFrame;
    frame->setObjectName(name);
    // The rule is tied to the frame's object name because QLabel is itself a QFrame; a bare QFrame
    // selector would draw the border and rounding around the labels inside the card as well. The
    // name therefore has to be usable as a style sheet id.
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border: 1px solid %2;"
                                        " border-radius: 10px; }")
                             .arg(name, colors.cardBorderColor.name()));
    auto* column = new QVBoxLayout(frame);
    if (narrow)
        column->setContentsMargins(12, 12, 12, 14);
    else
        column->setContentsMargins(18, 14, 18, 16);
    column->setSpacing(10);
    auto* row = new QHBoxLayout;
    // The title's stretch of 1 takes the spare width, so a button appended to titleRow later, such
    // as the extras toggle, ends up at the far end.
    row->addWidget(editItemLabel(title, 17, 600, colors.darkGreyColor), 1);
    column->addLayout(row);
    *card = frame;
    if (titleRow) *titleRow = row;
    return column;
}

// A tick box with its caption beside it. A name the owner typed (a variant, a category) may be
// cut with an ellipsis where the row is narrow; the fixed captions always show whole.
QWidget* editItemTick(const QString& name, bool value, const QString& caption,
                      std::function<void(bool)> action, const QColor& captionColor,
                      bool elide = false) {
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* box = new CustomCheckBox(value, std::move(action), 0.85);
    box->setObjectName(name);
    box->setAccessibleName(caption);
    row->addWidget(box);
    if (!caption.isEmpty()) {
        QLabel* label = elide ? editItemElided(caption, 15, 400, captionColor)
                              : editItemLabel(caption, 15, 400, captionColor);
        label->setObjectName(name + QStringLiteral("Label"));
        // An elided label needs the stretch to receive the row's width, since it is cut at what it
        // gets; a fixed caption keeps its own size.
        row->addWidget(label, elide ? 1 : 0);
        KitAccessible::setCaption(box, label);
    }
    return holder;
}

// Options sit under the group's name, clear of its tick box, packed towards the reading start:
// four to a row, or two sharing a narrow card's width; no options, no grid.
void editItemAddOptions(QVBoxLayout* inner, const QList<QLayout*>& entries, bool narrow) {
    if (entries.isEmpty()) return;
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(narrow ? 12 : 24);
    grid->setVerticalSpacing(6);
    const int columns = narrow ? 2 : 4;
    for (int column = 0; column < columns; ++column) {
        if (narrow)
            grid->setColumnStretch(column, 1);
        else
            grid->setColumnMinimumWidth(column, 150);
    }
    // The empty extra column soaks up the spare width on the desktop and keeps the four option
    // columns packed; the narrow grid has no such column because its two columns split the width
    // evenly.
    if (!narrow) grid->setColumnStretch(columns, 1);
    // Fills row by row: with four columns the sixth entry has placed 5, so 5 / 4 gives row 1 and 5
    // % 4 gives column 1; with two columns it lands in row 2, column 1.
    for (int placed = 0; placed < entries.size(); ++placed)
        grid->addLayout(entries.at(placed), placed / columns, placed % columns);
    auto* row = new QHBoxLayout;
    row->addSpacing(32);
    row->addLayout(grid, 1);
    inner->addLayout(row);
}

// A line indented like the options, under a sub-card's name (the phone's "Mandatory" box).
void editItemAddIndented(QVBoxLayout* inner, QWidget* widget) {
    auto* row = new QHBoxLayout;
    row->addSpacing(32);
    row->addWidget(widget);
    row->addStretch(1);
    inner->addLayout(row);
}

// One sub-card of a section (a choice group, an extra category).
QFrame* editItemSubCard(const QString& name, QVBoxLayout** inner, bool narrow) {
    const CustomColors colors;
    auto* frame = new QFrame;
    frame->setObjectName(name);
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: 8px; }")
                             .arg(name, colors.offWhiteColor.name()));
    auto* column = new QVBoxLayout(frame);
    if (narrow)
        column->setContentsMargins(10, 8, 10, 10);
    else
        column->setContentsMargins(14, 10, 14, 12);
    column->setSpacing(8);
    *inner = column;
    return frame;
}

} // namespace

// Builds the input with a hidden error label under it and hands both back through edit and error,
// so the caller's members point at the fields of the newest form. The text is set before the
// caller connects textChanged, so drawing the form does not count as an edit.
QWidget* EditItem::textField(LabelledLineEdit** edit, QLabel** error, const QString& name,
                             const QString& label, const QString& text, bool number) {
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* line = new LabelledLineEdit(label);
    line->setObjectName(name);
    line->setFont(KitFonts::poppins(15));
    line->setText(text);
    // This hint steers an on-screen keyboard and is no validator; it does not by itself stop
    // letters typed or pasted from reaching the state.
    if (number) line->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(line);
    auto* message = new QLabel;
    message->setObjectName(name + QStringLiteral("Error"));
    styleFieldErrorLabel(message);
    message->hide();
    column->addWidget(message);
    *edit = line;
    *error = message;
    return holder;
}

// Builds a whole new form from the state, the details first and then the sections whose data
// exists. Variants and choices need both the loaded list and the state's rows, which are paired by
// position; extras need just the shop's categories, because their view mode reads the item's own
// links.
QWidget* EditItem::buildForm() {
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("editItemForm"));
    auto* centre = new QHBoxLayout(form);
    if (isPhone())
        centre->setContentsMargins(16, 14, 16, 20);
    else
        centre->setContentsMargins(24, 20, 24, 24);
    auto* body = new QWidget;
    body->setMaximumWidth(kEditItemFormWidth);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    column->addWidget(buildDetails());
    if (!m_state->lists().variants.empty() && !m_state->variants().empty())
        column->addWidget(buildVariants());
    if (!m_state->lists().choiceGroups.empty() && !m_state->choices().empty())
        column->addWidget(buildChoices());
    if (!m_state->lists().extraCategories.empty()) column->addWidget(buildExtras());
    column->addStretch(1);
    // The body's stretch of 1 lets it grow to its maximum first; the two zero stretches then share
    // what is left. A desktop form 1200 wide has 1200 - 48 = 1152 inside its margins, so the body
    // gets 920 and 116 stays empty on either side.
    centre->addStretch(0);
    centre->addWidget(body, 1);
    centre->addStretch(0);
    return form;
}

// The text fields write to the state as they change. The food type and category buttons open
// pickers, and their labels show what the state held at build time, so a new choice needs a redraw
// to appear.
QWidget* EditItem::buildDetails() {
    const CustomColors colors;
    auto* details = new QWidget;
    auto* column = new QVBoxLayout(details);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    column->addWidget(textField(&m_name, &m_nameError, QStringLiteral("itemName"),
                                QStringLiteral("Item Name*"), m_state->name(), false));
    // Setting m_errorsShown before showErrors() records that editing has begun; the price handler
    // sets the same flag, so typing in one field switches it on for both.
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_state->setName(text);
        m_errorsShown = true;
        showErrors();
    });

    auto* priceRow = new QHBoxLayout;
    priceRow->setSpacing(12);
    QWidget* price = textField(&m_price, &m_priceError, QStringLiteral("itemPrice"),
                               QStringLiteral("Price*"), m_state->price(), true);
    priceRow->addWidget(price, 1);
    connect(m_price, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_state->setPrice(text);
        m_errorsShown = true;
        showErrors();
    });
    auto* food = new QPushButton;
    food->setObjectName(QStringLiteral("editItemFoodType"));
    food->setAccessibleName(m_state->foodTypeLabel());
    food->setCursor(Qt::PointingHandCursor);
    // The selector's box stands level with the price field's outline.
    auto* foodHolder = new QWidget;
    auto* foodColumn = new QVBoxLayout(foodHolder);
    foodColumn->setContentsMargins(0, kEditItemLabelRoom, 0, 0);
    foodColumn->addWidget(food);
    if (isPhone()) {
        // Half the row each, whatever the texts in them.
        price->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Ignored on both holders drops their size hints, so the equal stretch factors decide
        // alone. A phone form 360 wide leaves 360 - 32 for margins - 12 for spacing = 316, or 158
        // each for price and food type.
        foodHolder->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        food->setFixedHeight(46);
    } else {
        food->setFixedSize(190, 46);
    }
    food->setStyleSheet(QStringLiteral("QPushButton { background: white; border: 1px solid %1;"
                                       " border-radius: 4px; }")
                            .arg(colors.fieldBorderColor.name()));
    auto* foodRow = new QHBoxLayout(food);
    foodRow->setContentsMargins(12, 0, 8, 0);
    foodRow->setSpacing(8);
    foodRow->addWidget(
        new SvgPicture(FoodTypePicker::iconPath(m_state->foodTypeIndex()), {20, 20}));
    auto* foodLabel = editItemLabel(m_state->foodTypeLabel(), 15, 500, colors.darkGreyColor);
    foodLabel->setObjectName(QStringLiteral("editItemFoodTypeLabel"));
    foodRow->addWidget(foodLabel, 1);
    foodRow->addWidget(new SvgPicture(editItemAsset(QStringLiteral("arrow_down.svg")), {20, 20}));
    // The icon, text and arrow lie on top of the button; marking them transparent sends the press
    // straight to it. The loop has to follow the last addWidget, since a child added later would
    // not be found.
    for (auto* child : food->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(food, &QPushButton::clicked, this, [this] { openFoodTypePicker(); });
    // AlignTop keeps the selector at the price field's level when the price's error label appears
    // below and makes the row taller.
    priceRow->addWidget(foodHolder, isPhone() ? 1 : 0, Qt::AlignTop);
    column->addLayout(priceRow);

    auto* category = new QPushButton;
    category->setObjectName(QStringLiteral("editItemCategory"));
    category->setCursor(Qt::PointingHandCursor);
    category->setFixedHeight(50);
    category->setStyleSheet(QStringLiteral("QPushButton { background: white; border: 1px solid %1;"
                                           " border-radius: 4px; }")
                                .arg(colors.fieldBorderColor.name()));
    auto* categoryRow = new QHBoxLayout(category);
    categoryRow->setContentsMargins(12, 0, 8, 0);
    const bool named = !m_state->categoryName().isEmpty();
    auto* categoryLabel =
        editItemLabel(named ? m_state->categoryName() : QStringLiteral("Select Category"), 15,
                      named ? 500 : 400, named ? colors.darkGreyColor : colors.mutedGreyColor);
    categoryLabel->setObjectName(QStringLiteral("editItemCategoryName"));
    category->setAccessibleName(categoryLabel->text());
    categoryRow->addWidget(categoryLabel, 1);
    auto* arrow = new SvgPicture(editItemAsset(layoutDirection() == Qt::RightToLeft
                                                   ? QStringLiteral("arrow_left.svg")
                                                   : QStringLiteral("arrow_right.svg")),
                                 {20, 20});
    categoryRow->addWidget(arrow);
    for (auto* child : category->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(category, &QPushButton::clicked, this, [this] { pickCategory(); });
    auto* categoryBlock = new QVBoxLayout;
    categoryBlock->setSpacing(4);
    auto* caption = editItemLabel(QStringLiteral("Category*"), 12, 400, colors.mutedGreyColor);
    caption->setObjectName(QStringLiteral("editItemCategoryCaption"));
    categoryBlock->addWidget(caption);
    categoryBlock->addWidget(category);
    column->addLayout(categoryBlock);

    column->addWidget(buildPicture());

    auto* description = new QPlainTextEdit;
    description->setObjectName(QStringLiteral("description"));
    description->setAccessibleName(AppLocalizations::of(this)->text(u"Description (Optional)"));
    description->setPlaceholderText(QStringLiteral("Description (Optional)"));
    description->setFont(KitFonts::poppins(15));
    description->setPlainText(m_state->description());
    // Room for three lines plus a fixed 28; it has to follow setFont(), since the line spacing
    // comes from the font. With a line spacing of 22 the box is 22 * 3 + 28 = 94 high.
    description->setFixedHeight(description->fontMetrics().lineSpacing() * 3 + 28);
    description->setStyleSheet(
        QStringLiteral("QPlainTextEdit { border: 1px solid %1;"
                       " border-radius: 4px; padding: 6px;"
                       " background: white; }"
                       "QPlainTextEdit:focus { border: 2px solid %2; }")
            .arg(colors.fieldBorderColor.name(), colors.primaryColor.name()));
    // Connected after setPlainText(), so filling the box does not write the text back to the
    // state. The signal carries no text, hence the captured box, which is the sender and so alive
    // when the handler runs.
    connect(description, &QPlainTextEdit::textChanged, this,
            [this, description] { m_state->setDescription(description->toPlainText()); });
    column->addWidget(description);
    return details;
}

void EditItem::openFoodTypePicker() {
    dropFocus();
    // The picker may hand back its choice after this page has closed; the QPointer is null by then
    // and the choice is dropped. The index is cast straight to FoodType, so the picker's order and
    // the enum's values have to stay in step.
    QPointer<EditItem> self(this);
    FoodTypePicker::Pick pick = [self](int index) {
        if (self) self->m_state->setFoodType(ItemEditorState::FoodType(index));
    };
    FoodTypePicker::open(this,
                         isPhone() ? FoodTypePicker::Form::Sheet : FoodTypePicker::Form::Dialog,
                         FoodTypePicker::Texts::Fixed, m_state->foodTypeIndex(), std::move(pick));
}

QWidget* EditItem::buildPicture() {
    using Area = ItemEditorState::PictureArea;
    const Area area = m_state->pictureArea();
    if (area == Area::Upload) {
        auto* upload = new CustomUploadImageWidget;
        upload->setObjectName(QStringLiteral("editItemUpload"));
        connect(upload, &CustomUploadImageWidget::clicked, this, [this] { pickPicture(); });
        return upload;
    }
    // One picture view for the page's life: a redraw of the form does not download the stored
    // picture again.
    if (!m_pictureView) {
        m_pictureView = new CataloguePictureView(this);
        m_pictureView->setObjectName(QStringLiteral("editItemPicture"));
        // Connected once, at creation. Connecting on every redraw would stack up handlers, and one
        // press would call deletePicture() several times.
        connect(m_pictureView, &CataloguePictureView::removeClicked, this,
                [this] { m_state->deletePicture(); });
    }
    if (area == Area::Stored) {
        const QUrl url = storedPictureUrl(m_state->storedPicture());
        // Loads again in two cases: the address differs, or a local file is on show. The second
        // matters when a picked file gives way to the stored picture, since shownUrl() alone may
        // still hold the same address.
        if (m_pictureView->shownUrl() != url || !m_pictureView->shownFile().isEmpty())
            m_pictureView->showUrl(url);
    } else {
        const QString path = m_state->picturePath().value_or(QString());
        if (m_pictureView->shownFile() != path) m_pictureView->showFile(path);
    }
    // A reused view may have been hidden since the last form, and a widget hidden explicitly does
    // not reappear with its parent.
    m_pictureView->show();
    return m_pictureView;
}

QWidget* EditItem::buildVariants() {
    const CustomColors colors;
    QWidget* card = nullptr;
    QVBoxLayout* column = editItemCard(&card, QStringLiteral("editItemVariants"), nullptr,
                                       QStringLiteral("Variant"), isPhone());
    const Json& variants = m_state->lists().variants;
    const auto& rows = m_state->variants();
    // Row at of the state belongs to entry at of the loaded list: the name comes from the list,
    // tick and price from the state. Stopping at the shorter one keeps both indexes in range, so 3
    // rows against 2 entries draw 2 lines. The handlers capture the index, not the row, because
    // the reference is good just while the rows stay where they are.
    for (int at = 0; at < int(rows.size()) && at < int(variants.size()); ++at) {
        const auto& row = rows[at];
        auto* line = new QHBoxLayout;
        line->setSpacing(12);
        line->addWidget(editItemTick(
                            QStringLiteral("variantTick%1").arg(at), row.ticked,
                            CatalogueRecords::textOf(variants[at], "size_name"),
                            [this, at](bool ticked) { m_state->setVariantTicked(at, ticked); },
                            row.ticked ? colors.primaryColor : colors.mutedGreyColor, isPhone()),
                        isPhone() ? 1 : 0);
        if (!isPhone()) line->addStretch(1);
        const QString name = QStringLiteral("price%1").arg(at);
        auto* field =
            new CustomFormField(name, QStringLiteral("Price"), row.ticked, row.price, true);
        field->setObjectName(name);
        field->setFixedWidth(isPhone() ? 128 : 240);
        connect(field, &CustomFormField::changed, this,
                [this, at](const QString& text) { m_state->setVariantPrice(at, text); });
        m_numberFields.insert(name, field);
        line->addWidget(field);
        column->addLayout(line);
    }
    return card;
}

QWidget* EditItem::buildChoices() {
    const CustomColors colors;
    QWidget* card = nullptr;
    QVBoxLayout* column = editItemCard(&card, QStringLiteral("editItemChoices"), nullptr,
                                       QStringLiteral("Choices"), isPhone());
    const Json& groups = m_state->lists().choiceGroups;
    const auto& rows = m_state->choices();
    // Groups and rows are paired by position as in buildVariants(). The group's name and options
    // are read from the loaded list and are not edited here; the three ticks and the limit write
    // to the row through their index.
    for (int at = 0; at < int(rows.size()) && at < int(groups.size()); ++at) {
        const auto& row = rows[at];
        QVBoxLayout* inner = nullptr;
        QFrame* group = editItemSubCard(QStringLiteral("choiceGroup%1").arg(at), &inner, isPhone());

        auto* head = new QHBoxLayout;
        auto* tick = new CustomCheckBox(
            row.ticked, [this, at](bool ticked) { m_state->setChoiceTicked(at, ticked); }, 0.85);
        tick->setObjectName(QStringLiteral("choiceTick%1").arg(at));
        const QString name = CatalogueRecords::textOf(groups[at], "preference_name");
        tick->setAccessibleName(name);
        head->addWidget(tick);
        QLabel* title = nullptr;
        if (isPhone()) {
            // The name takes the card's whole width and is cut at it.
            title = editItemElided(name, 16, 600, colors.darkGreyColor);
        } else {
            // The label is made empty first because the cut needs the metrics of its final font. A
            // name wider than 420 ends in an ellipsis; the tooltip keeps the whole of it.
            title = editItemLabel(QString(), 16, 600, colors.darkGreyColor);
            title->setText(title->fontMetrics().elidedText(name, Qt::ElideRight, 420));
            title->setToolTip(name);
        }
        title->setObjectName(QStringLiteral("choiceName%1").arg(at));
        head->addWidget(title, 1);
        QWidget* mandatory = editItemTick(
            QStringLiteral("choiceMandatory%1").arg(at), row.mandatory, QStringLiteral("Mandatory"),
            [this, at](bool on) { m_state->setChoiceMandatory(at, on); }, colors.darkGreyColor);
        // The tick is already built without a parent, so exactly one of the two places has to take
        // it: the head row on the desktop, the indented line on the phone.
        if (!isPhone()) head->addWidget(mandatory);
        inner->addLayout(head);
        if (isPhone()) editItemAddIndented(inner, mandatory);

        QList<QLayout*> options;
        for (const Json& option : CatalogueRecords::listOf(groups[at], "choice_options_list")) {
            auto* entry = new QHBoxLayout;
            entry->setSpacing(6);
            entry->addWidget(new SvgPicture(editItemAsset(QStringLiteral("dot.svg")), {6, 6}));
            entry->addWidget(editItemLabel(CatalogueRecords::textOf(option, "option_name"), 14, 400,
                                           colors.mutedGreyColor));
            entry->addStretch(1);
            options << entry;
        }
        editItemAddOptions(inner, options, isPhone());

        auto* limitRow = new QHBoxLayout;
        limitRow->setSpacing(isPhone() ? 8 : 12);
        limitRow->addWidget(editItemTick(
            QStringLiteral("choiceLimited%1").arg(at), row.limited,
            QStringLiteral("Multiple Selection Option"),
            [this, at](bool on) { m_state->setChoiceLimited(at, on); }, colors.darkGreyColor));
        auto* limit = new QComboBox;
        limit->setObjectName(QStringLiteral("choiceLimit%1").arg(at));
        limit->setAccessibleName(AppLocalizations::of(this)->text(u"Selection limit"));
        limit->addItems(ItemEditorState::limitValues());
        // Has to follow addItems(): a combo box that is not editable ignores a text it has no item
        // for. The value shown comes from shownChoiceLimit() and not straight from the row.
        limit->setCurrentText(m_state->shownChoiceLimit(at));
        limit->setEnabled(row.limited);
        limit->setFixedWidth(isPhone() ? 58 : 80);
        // textActivated reports a choice made by the user, so setCurrentText() above does not
        // write to the state when the form is drawn again.
        connect(limit, &QComboBox::textActivated, this,
                [this, at](const QString& value) { m_state->setChoiceLimit(at, value); });
        limitRow->addWidget(limit);
        limitRow->addStretch(1);
        inner->addLayout(limitRow);
        column->addWidget(group);
    }
    return card;
}

// Has two modes that read different data. View mode draws the links in the item's
// "foodItemExtraList" with controls that write nothing back; edit mode draws the state's rows
// against the shop's extra categories, ticked or not. The toggle flips the mode in the state and
// asks for a redraw.
QWidget* EditItem::buildExtras() {
    const CustomColors colors;
    QWidget* card = nullptr;
    QHBoxLayout* titleRow = nullptr;
    QVBoxLayout* column = editItemCard(&card, QStringLiteral("editItemExtras"), &titleRow,
                                       QStringLiteral("Extras"), isPhone());
    const bool editing = m_state->extrasEditMode();
    auto* toggle = new QPushButton(editing ? QStringLiteral("Cancel") : QStringLiteral("Edit"));
    toggle->setObjectName(QStringLiteral("editItemExtrasToggle"));
    toggle->setCursor(Qt::PointingHandCursor);
    toggle->setFont(KitFonts::poppins(14, 500));
    toggle->setFixedHeight(32);
    toggle->setMinimumWidth(84);
    toggle->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                       " border-radius: 6px; padding: 0 14px; }")
            .arg(editing ? QColor(MaterialColors::red500).name() : colors.primaryColor.name()));
    connect(toggle, &QPushButton::clicked, this, [this] {
        m_state->toggleExtrasEditMode();
        scheduleRebuild();
    });
    titleRow->addWidget(toggle);

    if (editing) {
        // Both sides are indexed by at in buildExtraEdit() without a check, so the count is the
        // smaller size: 5 categories with 3 rows give 3 cards.
        const int count =
            int(std::min(m_state->extras().size(), m_state->lists().extraCategories.size()));
        for (int at = 0; at < count; ++at)
            column->addWidget(buildExtraEdit(at));
    } else {
        // Counts the drawn links, not the list's positions: if the second of three is left out,
        // the others get 0 and 1. The number goes into object names and is no index into the list.
        int at = 0;
        for (const Json& link :
             CatalogueRecords::listOf(m_state->lists().item, "foodItemExtraList"))
            if (showsExtraLink(link)) column->addWidget(buildExtraView(link, at++));
    }
    return card;
}

bool EditItem::showsExtraLink(const Json& link) const {
    // The desktop draws every link; buildExtraView() then falls back on the link's own name when
    // the category is not in the shop's list. The phone compares ids as text and drops a link
    // without a match.
    if (!isPhone()) return true;
    const QString id = CatalogueRecords::textOf(link, "custom_cat_id");
    for (const Json& category : m_state->lists().extraCategories)
        if (CatalogueRecords::textOf(category, "custom_cat_id") == id) return true;
    return false;
}

void EditItem::addExtraBounds(QVBoxLayout* card, QWidget* tick, QWidget* low, QWidget* high) {
    auto* line = new QHBoxLayout;
    line->setSpacing(12);
    line->addWidget(tick);
    line->addStretch(1);
    card->addLayout(line);
    // Either bound missing ends it at the tick line. Callers pass both fields or neither: the view
    // builds both, the edit card builds them when its tick is on. A single one would be left
    // without a parent.
    if (!low || !high) return;
    if (isPhone()) {
        // Under the tick, half the card each.
        auto* fields = new QHBoxLayout;
        fields->setSpacing(12);
        fields->addWidget(low, 1);
        fields->addWidget(high, 1);
        card->addLayout(fields);
        return;
    }
    low->setFixedWidth(150);
    high->setFixedWidth(150);
    line->addWidget(low);
    line->addWidget(high);
}

QWidget* EditItem::buildExtraView(const Json& link, int at) {
    const CustomColors colors;
    QVBoxLayout* inner = nullptr;
    QFrame* entry = editItemSubCard(QStringLiteral("extraView%1").arg(at), &inner, isPhone());
    const QString id = CatalogueRecords::textOf(link, "custom_cat_id");
    // The shop's name of the category; the link's own one when the shop no longer has it.
    QString name = link.contains("custom_cat_name")
                       ? CatalogueRecords::textOf(link, "custom_cat_name")
                       : QString();
    // The loop runs on after a match, so with a repeated id the last category's name wins; without
    // a match the link's own name, possibly empty, stays.
    for (const Json& category : m_state->lists().extraCategories)
        if (CatalogueRecords::textOf(category, "custom_cat_id") == id)
            name = CatalogueRecords::textOf(category, "custom_cat_name");
    const auto nothing = [](bool) {};
    auto* head = new QHBoxLayout;
    auto* title = editItemTick(QStringLiteral("extraViewTick%1").arg(at), true, name, nothing,
                               colors.darkGreyColor, isPhone());
    head->addWidget(title, 1);
    // Ticked for the JSON number 1 alone. The type checks run before get<double>(), so a missing
    // field, null or the text "1" reads as not mandatory instead of being converted.
    const bool mandatory = link.is_object() && link.value("is_mandatory", Json()).is_number() &&
                           link.value("is_mandatory", Json()).get<double>() == 1.0;
    QWidget* mandatoryTick =
        editItemTick(QStringLiteral("extraViewMandatory%1").arg(at), mandatory,
                     QStringLiteral("Mandatory"), nothing, colors.darkGreyColor);
    if (!isPhone()) head->addWidget(mandatoryTick);
    inner->addLayout(head);
    if (isPhone()) editItemAddIndented(inner, mandatoryTick);

    QList<QLayout*> options;
    for (const Json& option : CatalogueRecords::listOf(link, "extra_ingredient_list")) {
        auto* entryRow = new QHBoxLayout;
        auto* box = new CustomSquareCheckBox(true, nothing);
        box->setFixedSize(26, 26);
        entryRow->addWidget(box);
        QLabel* optionName = editItemLabel(CatalogueRecords::textOf(option, "ingredient_name"), 14,
                                           400, colors.primaryColor);
        entryRow->addWidget(optionName);
        KitAccessible::setCaption(box, optionName);
        entryRow->addStretch(1);
        options << entryRow;
    }
    editItemAddOptions(inner, options, isPhone());

    // Derived from the upper bound: "3" gives 3 and a tick, while "0", an empty text or one that
    // is no number gives 0 and no tick. The lower bound has no say, and both fields are drawn
    // either way.
    const bool multiple = CatalogueRecords::textOf(link, "max_value").toDouble() > 0;
    QWidget* tick =
        editItemTick(QStringLiteral("extraViewMultiple%1").arg(at), multiple,
                     QStringLiteral("Multiple Selection Option"), nothing, colors.darkGreyColor);
    QList<QWidget*> bounds;
    // Minimum has to come before maximum, because the call below takes bounds 0 and 1 as low and
    // high. These fields are neither connected nor put in m_numberFields.
    for (const auto& [key, label, field] : {std::tuple{"min_value", "Minimum", "minimumVal"},
                                            std::tuple{"max_value", "Maximum", "maximumVal"}}) {
        const QString fieldName = QString::fromUtf8(field) + QString::number(at);
        auto* box = new CustomFormField(fieldName, QString::fromUtf8(label), false,
                                        CatalogueRecords::textOf(link, key), true);
        box->setObjectName(fieldName);
        bounds << box;
    }
    addExtraBounds(inner, tick, bounds.at(0), bounds.at(1));
    return entry;
}

// Draws one of the shop's extra categories for editing; at has to be in range for both
// extraCategories and extras(), which buildExtras() sees to. Tick, mandatory and bounds go to the
// state's row, while an option's box starts switchOption() on the option itself.
QWidget* EditItem::buildExtraEdit(int at) {
    const CustomColors colors;
    const Json& category = m_state->lists().extraCategories[at];
    const auto& row = m_state->extras()[at];
    QVBoxLayout* inner = nullptr;
    QFrame* entry = editItemSubCard(QStringLiteral("extraEdit%1").arg(at), &inner, isPhone());
    auto* head = new QHBoxLayout;
    head->addWidget(editItemTick(
                        QStringLiteral("extraTick%1").arg(at), row.ticked,
                        CatalogueRecords::textOf(category, "custom_cat_name"),
                        [this, at](bool on) { m_state->setExtraTicked(at, on); },
                        colors.darkGreyColor, isPhone()),
                    1);
    QWidget* mandatory = editItemTick(
        QStringLiteral("extraMandatory%1").arg(at), row.mandatory, QStringLiteral("Mandatory"),
        [this, at](bool on) { m_state->setExtraMandatory(at, on); }, colors.darkGreyColor);
    if (!isPhone()) head->addWidget(mandatory);
    inner->addLayout(head);
    if (isPhone()) editItemAddIndented(inner, mandatory);

    QList<QLayout*> options;
    for (const Json& option : CatalogueRecords::listOf(category, "extraCategoryOptionList")) {
        // The box is drawn from the status and its action passes on the opposite one: status "1"
        // shows ticked and passes "0", status "0" shows unticked and passes "1".
        const bool active = CatalogueRecords::textOf(option, "status") == QStringLiteral("1");
        const QString optionId = CatalogueRecords::textOf(option, "ingredient_id");
        const QString status = CatalogueRecords::textOf(option, "status") == QStringLiteral("0")
                                   ? QStringLiteral("1")
                                   : QStringLiteral("0");
        auto* entryRow = new QHBoxLayout;
        // The status to pass is fixed while drawing and the box's own bool is ignored, so a second
        // press before a redraw passes the same status again. Id and status are copied into the
        // handler because the loop's variables end with each pass.
        auto* box = new CustomSquareCheckBox(
            active, [this, optionId, status](bool) { switchOption(optionId, status); });
        box->setObjectName(QStringLiteral("extraOption%1_%2").arg(at).arg(options.size()));
        const QString name = CatalogueRecords::textOf(option, "ingredient_name");
        box->setAccessibleName(name);
        box->setFixedSize(26, 26);
        entryRow->addWidget(box);
        entryRow->addWidget(
            editItemLabel(name, 14, 400, active ? colors.primaryColor : colors.mutedGreyColor));
        entryRow->addStretch(1);
        options << entryRow;
    }
    editItemAddOptions(inner, options, isPhone());

    QWidget* tick = editItemTick(
        QStringLiteral("extraMultiple%1").arg(at), row.multiple,
        QStringLiteral("Multiple Selection Option"),
        [this, at](bool on) { m_state->setExtraMultiple(at, on); }, colors.darkGreyColor);
    CustomFormField* low = nullptr;
    CustomFormField* high = nullptr;
    // The fields exist just while multiple is on; otherwise both stay null and addExtraBounds()
    // stops after the tick. An entry left in m_numberFields from an earlier form is not replaced
    // here then, so code reading the hash has to allow for a null QPointer.
    if (row.multiple) {
        const QString minimum = QStringLiteral("minimum%1").arg(at);
        low = new CustomFormField(minimum, QStringLiteral("Minimum"), true, row.minimum, true);
        low->setObjectName(minimum);
        connect(low, &CustomFormField::changed, this,
                [this, at](const QString& text) { m_state->setExtraMinimum(at, text); });
        m_numberFields.insert(minimum, low);
        const QString maximum = QStringLiteral("maximum%1").arg(at);
        high = new CustomFormField(maximum, QStringLiteral("Maximum"), true, row.maximum, true);
        high->setObjectName(maximum);
        connect(high, &CustomFormField::changed, this,
                [this, at](const QString& text) { m_state->setExtraMaximum(at, text); });
        m_numberFields.insert(maximum, high);
    }
    addExtraBounds(inner, tick, low, high);
    return entry;
}

} // namespace kv
