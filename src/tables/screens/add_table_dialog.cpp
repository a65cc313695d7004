/*
 * Builds the add-table form and carries one number from its field to TablesProvider. The field is
 * bound to the provider's tableNumberController, so the text is held there and not in the dialog.
 * add makes the checks that need no waiting and starts runAdd, which awaits the provider's outcome
 * and then either closes to a fresh cashier frame or leaves the dialog open with a toast or an
 * error line. m_adding is true between the two and keeps a second add out until the answer is
 * there.
 */
#include "tables/screens/add_table_dialog.h"

#include "foundation/app_localizations.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/responsive.h"
#include "foundation/screens/text_field_binding.h"
#include "tables/screens/custom_alert_dialog_dine_in_flow.h"
#include "tables/screens/dine_in_dialog_parts.h"
#include "tables/tables_provider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {
namespace {

using Parts = DineInDialogParts;

// Plain English in every language, as the form's own messages are.
QString emptyTableNumberText() {
    return QStringLiteral("Enter Table Number");
}
QString tableNumberTooLongText() {
    return QStringLiteral("Table number is too long");
}

QString alreadyExistText(const QWidget* context) {
    return AppLocalizations::of(context)->text(u"Table Already Exist") + QStringLiteral("!!");
}

} // namespace

AddTableDialog::AddTableDialog(bool phone, QWidget* parent)
    : AlertDialogPanel(parent), m_phone(phone), m_field(nullptr), m_error(nullptr), m_add(nullptr) {
    const AppLocalizations* texts = AppLocalizations::of(this);
    setObjectName(QStringLiteral("addTableAlertDialog"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(14);
    layout->addWidget(Parts::title(texts->text(u"Add Table"), QStringLiteral("addTableTitle")));
    layout->addWidget(Parts::divider());

    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    auto* label = new QLabel(texts->text(u"Table Number") + QStringLiteral(": "));
    label->setObjectName(QStringLiteral("addTableLabel"));
    label->setFont(KitFonts::poppins(15, 500));
    // Level with the text in the field's outline, below the room for its floating label.
    label->setContentsMargins(0, 19, 0, 0);
    row->addWidget(label, 0, Qt::AlignTop | Qt::AlignLeading);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    m_field = new LabelledLineEdit(texts->text(u"Table Number"));
    m_field->setObjectName(QStringLiteral("addTableNumber"));
    m_field->setFont(KitFonts::poppins(14));
    m_field->setMinimumWidth(200);
    bindTextField(m_field, Parts::tables().tableNumberController());
    column->addWidget(m_field);
    m_error = Parts::errorLine(QStringLiteral("addTableNumberError"));
    column->addWidget(m_error);
    row->addLayout(column, 1);
    layout->addLayout(row);
    layout->addWidget(Parts::divider());

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    QPushButton* cancel =
        Parts::outlinedButton(texts->text(u"Cancel"), QStringLiteral("addTableCancel"));
    m_add = Parts::primaryButton(texts->text(u"Add"), QStringLiteral("addTableAdd"));
    buttons->addWidget(cancel);
    buttons->addWidget(m_add);
    layout->addLayout(buttons);
    setContentLayout(layout);

    connect(cancel, &QPushButton::clicked, this, [this] { Navigator::closeOwnRoute(this); });
    connect(m_add, &QPushButton::clicked, this, &AddTableDialog::add);
    // Return takes the same path as the button. Disabling the button does not stop this key, so
    // the m_adding test at the top of add has to.
    connect(m_field, &QLineEdit::returnPressed, this, &AddTableDialog::add);
    connect(&Parts::tables(), &TablesProvider::changed, this, &AddTableDialog::refresh);
    // Run once by hand, so the field opens with whatever text the provider already holds.
    refresh();
}

void AddTableDialog::refresh() {
    m_field->setText(Parts::tables().tableNumberController().text());
    // Taken from m_adding because the provider may report a change while an upload is running, and
    // that must not enable the button again.
    m_add->setEnabled(!m_adding);
}

void AddTableDialog::add() {
    if (m_adding) return;
    TablesProvider& tables = Parts::tables();
    TextFieldModel& field = tables.tableNumberController();
    const QString number = TablesProvider::normalizedTableNumber(field.text());
    // The normalised form goes back into the field, so the user sees exactly the text that is
    // looked up and added.
    field.setText(number);
    // An existing table is answered with a toast, so the field is emptied for another number and
    // an error line left by an earlier try is hidden.
    if (tables.tableBox().containsKey(BoxKey(number))) {
        CustomToast().showCustomToast(this, alreadyExistText(this));
        field.clear();
        Parts::showError(m_error, QString());
        return;
    }
    if (number.isEmpty()) {
        Parts::showError(m_error, emptyTableNumberText());
        m_field->setErrorShown(true);
        return;
    }
    // The limit counts UTF-8 bytes, not characters: ten letters "é" count as 20.
    if (number.toUtf8().size() > TablesProvider::kMaxTableNumberBytes) {
        Parts::showError(m_error, tableNumberTooLongText());
        m_field->setErrorShown(true);
        return;
    }
    // Withdraws the error of an earlier refused try before the upload starts.
    Parts::showError(m_error, QString());
    m_field->setErrorShown(false);
    // One press, one upload: a second press while the back end answers would post it again.
    m_adding = true;
    m_add->setEnabled(false);
    // The returned task is dropped: a QCoro task starts at once and runs on by itself, so runAdd
    // has to cope with the dialog's deletion.
    runAdd(number);
}

// The number is taken by value because the coroutine can outlive add and its local string.
QCoro::Task<void> AddTableDialog::runAdd(QString number) {
    QPointer<AddTableDialog> self(this);
    TablesProvider& tables = Parts::tables();
    auto adding = tables.addTable(number);
    const TablesProvider::AddTableOutcome outcome = co_await std::move(adding);
    if (!self) co_return; // the window went while the table was being added
    m_adding = false;
    m_add->setEnabled(true);
    const CustomToast toast;
    // Fetched before the switch, since closeToCashierHome closes this dialog's route and the
    // failure toast still needs a widget to appear over.
    QPointer<Navigator> navigator = Navigator::of(this);
    switch (outcome.result) {
    case TablesProvider::AddTableResult::Added:
        Parts::closeToCashierHome(this, m_phone);
        break;
    case TablesProvider::AddTableResult::UploadFailed:
        // Stored, not on the server: the table upload sends it later.
        Parts::closeToCashierHome(this, m_phone);
        if (navigator)
            toast.showFailedCustomToast(
                navigator, AppLocalizations::of(navigator)->text(u"Check Internet Connection"));
        break;
    // add has checked for this already, but the provider gives its own verdict when it adds the
    // table, so the same cases are answered again here.
    case TablesProvider::AddTableResult::AlreadyExists:
        toast.showCustomToast(this, alreadyExistText(this));
        tables.tableNumberController().clear();
        break;
    case TablesProvider::AddTableResult::Empty:
        Parts::showError(m_error, emptyTableNumberText());
        break;
    case TablesProvider::AddTableResult::TooLong:
        Parts::showError(m_error, tableNumberTooLongText());
        break;
    // The number is not cleared here, so the user can press Add again without retyping it.
    case TablesProvider::AddTableResult::NotStored:
        toast.showFailedCustomToast(this, outcome.error);
        break;
    }
}

void CustomAlertDialogDineInFlow::showAddTableAlertDialog(QWidget* context) {
    // The layout is read from the opening page and kept in the dialog, which passes it on when it
    // opens the cashier frame.
    auto* dialog = new AddTableDialog(Responsive::isMobile(context));
    AlertDialogPanel::open(context, dialog, true);
}

} // namespace kv
