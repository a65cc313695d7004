/*
 * Seeds the edit from the model, then keeps them in step both ways.
 */
#include "foundation/screens/text_field_binding.h"

#include "foundation/text_field_model.h"

#include <QLineEdit>

namespace kv {

void bindTextField(QLineEdit* edit, TextFieldModel& model) {
    edit->setText(model.text());
    QObject::connect(&model, &TextFieldModel::changed, edit, [edit, &model] {
        // Setting equal text again would move the cursor to the end mid-typing.
        if (edit->text() != model.text()) edit->setText(model.text());
    });
    QObject::connect(edit, &QLineEdit::textEdited, &model,
                     [&model](const QString& text) { model.setText(text); });
}

} // namespace kv
