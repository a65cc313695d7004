/*
 * Builds the form that adds or edits one tax and carries a press of its save button from checking
 * to the stored result. The constructor lays out the widgets once, branching on the layout and on
 * add or update. A press runs submit(), which reads both fields and shows refusals under them; an
 * accepted form goes on to save(), which awaits the answer and reports it as a signal or a toast.
 * The editor never closes itself: that is left to whoever listens to its signals. Decimal and type
 * choices are written straight into the referenced TaxChoices, which must therefore outlive the
 * editor.
 */
#include "tax/screens/tax_editor.h"

#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/record_text.h"
#include "foundation/screens/custom_check_box.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/svg_picture.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

using namespace Qt::StringLiterals;

namespace {

// Starts hidden, and a hidden widget takes no room in its layout, so the form grows by a message
// line only once a field is refused.
QLabel* errorLabel(const QString& objectName) {
    QLabel* label = FrameWidgets::text(objectName, QString(), 12, 400, QColor(0xD3, 0x2F, 0x2F));
    label->hide();
    return label;
}

// An empty message hides the label, so the same call that reports a refusal also clears the one
// left by an earlier press.
void showError(QLabel* label, const QString& message) {
    label->setText(message);
    label->setVisible(!message.isEmpty());
}

// The message under a field: its own for an empty field, the "valid" one for any other refusal.
QString refusalText(TaxFieldRefusal refusal, const QString& empty, const QString& invalid) {
    // The empty string is what makes showError() hide the label of an accepted field.
    if (refusal == TaxFieldRefusal::None) return QString();
    return refusal == TaxFieldRefusal::Empty ? empty : invalid;
}

} // namespace

TaxEditor::TaxEditor(TaxLayout layout, bool isAdd, nlohmann::ordered_json tax, TaxChoices& choices,
                     QWidget* parent)
    : QWidget(parent), m_layout(layout), m_isAdd(isAdd), m_tax(std::move(tax)), m_choices(choices) {
    setObjectName(u"TaxEditor"_s);
    FrameWidgets::paintBackground(this, Qt::white);
    // Apart from the close button's accessible name, desktop captions are fixed English, while
    // phone captions go through text() for translation.
    const bool phone = m_layout == TaxLayout::Phone;
    const CustomColors colors;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(phone ? 18 : 24, 18, phone ? 18 : 24, 20);
    column->setSpacing(10);

    auto* titleRow = new QHBoxLayout;
    const QString title = m_isAdd ? (phone ? text(u"Add Tax Name & Number") : u"Add Tax"_s)
                                  : (phone ? text(u"Update Tax") : u"Update Tax"_s);
    titleRow->addWidget(FrameWidgets::text(u"taxEditorTitle"_s, title, phone ? 18 : 20, 600));
    titleRow->addStretch(1);
    auto* close = new QToolButton;
    close->setObjectName(u"taxEditorClose"_s);
    close->setAccessibleName(AppLocalizations::of(this)->text(u"Close"));
    close->setAutoRaise(true);
    close->setIcon(QIcon(u":/assets/catalogue_close.svg"_s));
    close->setIconSize({22, 22});
    connect(close, &QToolButton::clicked, this, &TaxEditor::closeRequested);
    titleRow->addWidget(close);
    column->addLayout(titleRow);

    // Builds one titled field with its error label below and hands the two widgets back through
    // the reference parameters, so the members are set before anything later in the constructor
    // uses them. The returned box has no parent until it is added to the column or to the phone's
    // row.
    const auto field = [&](const QString& name, const QString& label, QLineEdit*& edit,
                           QLabel*& error) {
        auto* box = new QVBoxLayout;
        box->setSpacing(4);
        QLabel* title = FrameWidgets::text(name + u"Label"_s, label, 14, 500);
        box->addWidget(title);
        edit = new QLineEdit;
        edit->setObjectName(name);
        // The title above names the field for a reader.
        title->setBuddy(edit);
        edit->setMinimumHeight(40);
        box->addWidget(edit);
        error = errorLabel(name == u"taxNameField" ? u"taxNameError"_s : u"taxPercentageError"_s);
        box->addWidget(error);
        return box;
    };
    QVBoxLayout* nameBox = field(
        u"taxNameField"_s, phone ? text(u"Tax Name") + u'*' : u"Tax Name*"_s, m_name, m_nameError);
    QVBoxLayout* percentageBox =
        field(u"taxPercentageField"_s, phone ? text(u"Tax") + u"%*"_s : u"Tax%*"_s, m_percentage,
              m_percentageError);
    // This only suggests a keyboard to an input method and blocks no characters, so the typed text
    // still has to pass checkForm().
    m_percentage->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The add form leaves both fields blank and does not read the tax record it was given.
    if (!m_isAdd) {
        m_name->setText(recordValueText(m_tax, "tax_name"));
        m_percentage->setText(recordValueText(m_tax, "tax_percentage"));
    }
    // The phone shows the two fields side by side in equal halves, the desktop one above the
    // other.
    if (phone) {
        auto* fields = new QHBoxLayout;
        fields->setSpacing(12);
        fields->addLayout(nameBox, 1);
        fields->addLayout(percentageBox, 1);
        column->addLayout(fields);
    } else {
        column->addLayout(nameBox);
        column->addLayout(percentageBox);
    }

    m_decimals = new QComboBox;
    m_decimals->setObjectName(u"taxDecimalPoints"_s);
    m_decimals->addItems(m_choices.decimalPointOptions);
    // For a stored value that is not among the options, a combo box that cannot be edited keeps
    // its current item, here the first, and the stored choice stays as it was.
    m_decimals->setCurrentText(m_choices.decimalPoints);
    // Connected only after the list is filled and the stored choice selected. Adding items to an
    // empty combo box selects the first one and signals it, so an earlier connection would
    // overwrite a stored third option with the first before it could be restored.
    connect(m_decimals, &QComboBox::currentTextChanged, this,
            [this](const QString& value) { m_choices.decimalPoints = value; });
    if (phone) {
        QLabel* decimalsText = FrameWidgets::text(
            u"taxDecimalsText"_s,
            text(u"Select the number of decimal points upto which you want to round-up the tax "
                 u"amount"),
            13, 400, colors.mutedGreyColor);
        decimalsText->setWordWrap(true);
        decimalsText->setAlignment(Qt::AlignCenter);
        column->addWidget(decimalsText);
        column->addWidget(m_decimals, 0, Qt::AlignHCenter);
    } else {
        auto* row = new QHBoxLayout;
        row->addWidget(FrameWidgets::text(u"taxDecimalsText"_s,
                                          u"Select the number of decimal points\nupto which you "
                                          u"want to round-up\nthe tax amount."_s,
                                          13, 400, colors.mutedGreyColor));
        row->addStretch(1);
        row->addWidget(m_decimals, 0, Qt::AlignVCenter);
        column->addLayout(row);
    }

    // Adds a box and its caption as one row at the column's current end, so the order of the calls
    // is the order on screen.
    const auto typeRow = [&](const QString& name, const QString& caption, CustomCheckBox* box) {
        box->setObjectName(name);
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(box);
        QLabel* label = FrameWidgets::text(name + u"Caption"_s, caption, 14, 400);
        row->addWidget(label);
        row->addStretch(1);
        column->addLayout(row);
        KitAccessible::setCaption(box, label);
    };
    if (m_isAdd) {
        // Each box sets its own flag and clears the other, so at most one is ticked.
        m_inclusive = new CustomCheckBox(
            m_choices.isInclusive,
            [this](bool value) {
                m_choices.isInclusive = value;
                m_choices.isExclusive = false;
                // Both boxes are redrawn from the flags. With exclusive ticked, a press on
                // inclusive gives isInclusive true and isExclusive false, and this call removes
                // the other tick. Unticking a box leaves both flags false.
                refreshTypeChecks();
            },
            1.3);
        m_exclusive = new CustomCheckBox(
            m_choices.isExclusive,
            [this](bool value) {
                m_choices.isExclusive = value;
                m_choices.isInclusive = false;
                refreshTypeChecks();
            },
            1.3);
        typeRow(u"taxInclusiveCheck"_s,
                phone ? text(u"Inclusive on Items") : u"Inclusive Tax on Items."_s, m_inclusive);
        typeRow(u"taxExclusiveCheck"_s,
                phone ? text(u"Exclusive on Items") : u"Exclusive Tax on Items."_s, m_exclusive);
    } else {
        // An existing tax keeps its type: the box only shows it.
        const bool exclusive = isExclusiveTax(m_tax);
        const QString caption = exclusive ? u"Exclusive on Items"_s : u"Inclusive on Items"_s;
        // The box is always ticked and its callback does nothing; the caption alone tells the
        // type. It is not kept in a member, so m_inclusive and m_exclusive stay null on the update
        // form.
        typeRow(u"taxTypeCheck"_s, phone ? text(caption) : caption,
                new CustomCheckBox(
                    true, [](bool) {}, 1.3));
    }

    const QString saveLabel = m_isAdd ? (phone ? text(u"Submit") : u"  Submit  "_s)
                                      : (phone ? text(u"Update") : u"  Update  "_s);
    auto* save = new QPushButton(saveLabel);
    save->setObjectName(u"taxSaveButton"_s);
    save->setMinimumHeight(42);
    save->setCursor(Qt::PointingHandCursor);
    save->setStyleSheet(u"QPushButton { background: %1; color: white; border: none; "
                        u"border-radius: 6px; padding: 0 18px; font-weight: 600; }"_s.arg(
                            colors.primaryColor.name()));
    connect(save, &QPushButton::clicked, this, &TaxEditor::submit);
    // The phone button fills the width of the sheet; the desktop one keeps its own width in the
    // centre.
    if (phone)
        column->addWidget(save);
    else
        column->addWidget(save, 0, Qt::AlignHCenter);
}

QString TaxEditor::text(QStringView english) const {
    return AppLocalizations::of(this)->text(english);
}

// The null checks cover the update form, which creates neither box.
void TaxEditor::refreshTypeChecks() {
    if (m_inclusive) m_inclusive->setValue(m_choices.isInclusive);
    if (m_exclusive) m_exclusive->setValue(m_choices.isExclusive);
}

void TaxEditor::submit() {
    // A press while the save runs is not a second save.
    if (m_saving) return;
    const QString name = m_name->text();
    const QString percentage = m_percentage->text();
    // Both fields are judged in one pass, so a single press can show a message under each of them.
    const TaxFormCheck check = TaxListState::checkForm(m_isAdd, name, percentage);
    showError(m_nameError, refusalText(check.name, u"Enter Tax Name*"_s, u"Enter Valid Name"_s));
    showError(m_percentageError, refusalText(check.percentage, u"Enter %*"_s, u"Enter Valid %"_s));
    if (!check.ok()) return;
    // The returned task is dropped: the coroutine starts at once, runs to its first suspension and
    // later finishes on its own. m_saving is therefore already true when this call returns.
    save(name, percentage);
}

// The strings are taken by value because the coroutine outlives submit(), whose local strings are
// gone by the time the answer arrives.
QCoro::Task<> TaxEditor::save(QString name, QString percentage) {
    m_saving = true;
    const QPointer<TaxEditor> self(this);
    const bool inclusive = m_choices.isInclusive;
    const TaxSaveOutcome outcome =
        co_await TaxListState::save(m_isAdd, m_tax, name, percentage, inclusive);
    // The editor can be destroyed while the answer is pending, so no member may be touched after
    // the wait until this guard has passed.
    if (!self) co_return;
    // Cleared before the outcome is reported, so listeners find the editor idle, and after a
    // failure or a taken name the owner can press save again with the typed text still there.
    m_saving = false;
    switch (outcome) {
    case TaxSaveOutcome::Failed:
        CustomToast().showFailedCustomToast(this, u"Something Went Wrong"_s);
        break;
    case TaxSaveOutcome::AlreadyExists:
        emit alreadyExists();
        break;
    case TaxSaveOutcome::Saved:
        // Nothing uses the editor after this signal, so a listener may close it in response.
        emit saved();
        break;
    }
}

} // namespace kv
