/*
 * Shows a VariantForm and passes the user's presses on, without renaming anything itself. The text
 * field is bound to the form's name, and refresh() copies the form's error and running state into
 * the widgets whenever the form reports a change. The button and the Return key both emit
 * actionPressed, the close picture emits closePressed, and the owner decides what follows. The
 * form is held by reference and not owned, so it must outlive its use here.
 */
#include "catalogue/screens/variant_form_view.h"

#include "catalogue/screens/catalogue_row_parts.h"
#include "catalogue/screens/custom_upload_image_widget.h"
#include "catalogue/variant_form.h"
#include "foundation/app_localizations.h"
#include "foundation/screens/custom_elevated_button.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/text_field_binding.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

// The row comes back without a parent, for the caller's layout to adopt. Its close button is
// connected to nothing yet: the caller takes it through close, which may be null.
QWidget* variantTitleRow(const QString& title, const QString& name, QToolButton** close) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(title);
    label->setObjectName(name + QStringLiteral("Title"));
    label->setFont(KitFonts::poppins(18, 600));
    label->setAlignment(catalogueStartAlignment());
    layout->addWidget(label, 1);
    QToolButton* button = rowIconButton(QStringLiteral(":/assets/catalogue_close.svg"),
                                        name + QStringLiteral("Close"), 22, l10n(u"Close"));
    layout->addWidget(button);
    if (close) *close = button;
    return row;
}

VariantFormView::VariantFormView(VariantForm& form, const Texts& texts, const QString& name,
                                 QWidget* parent)
    : QWidget(parent), m_form(form) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(variantTitleRow(texts.title, name, &m_close));
    connect(m_close, &QToolButton::clicked, this, &VariantFormView::closePressed);

    auto* fieldColumn = new QVBoxLayout;
    fieldColumn->setSpacing(4);
    m_field = new LabelledLineEdit(texts.label);
    m_field->setObjectName(name + QStringLiteral("Name"));
    m_field->setFont(KitFonts::poppins(14));
    m_field->setMinimumHeight(48);
    bindTextField(m_field, form.name());
    fieldColumn->addWidget(m_field);
    m_error = new QLabel;
    m_error->setObjectName(name + QStringLiteral("Error"));
    styleFieldErrorLabel(m_error);
    // Room for the message is kept, so a dialog sized when it opened never squeezes it.
    m_error->setFixedHeight(m_error->fontMetrics().height() + 4);
    m_error->show();
    fieldColumn->addWidget(m_error);
    layout->addLayout(fieldColumn);

    m_action = new CustomElevatedButton(texts.action, [this] { emit actionPressed(); });
    m_action->setObjectName(name + QStringLiteral("Action"));
    m_action->setMinimumSize(160, 44);
    layout->addWidget(m_action, 0, Qt::AlignHCenter);
    // Return emits the signal even while the button is disabled, so a handler can be called during
    // a running rename.
    connect(m_field, &QLineEdit::returnPressed, this, &VariantFormView::actionPressed);
    connect(&form, &VariantForm::changed, this, &VariantFormView::refresh);
    // The signal reports later changes only, so the form's present state is shown once by hand.
    refresh();
}

void VariantFormView::refresh() {
    const std::optional<QString> error = m_form.error();
    m_error->setText(error.value_or(QString()));
    // The mark follows the presence of an error, not its text, so an error with an empty message
    // still marks the field.
    m_field->setErrorShown(error.has_value());
    m_action->setEnabled(!m_form.isRunning());
}

} // namespace kv
