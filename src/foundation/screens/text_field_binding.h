// Ties a line edit to the text model a state object owns, so the field survives its widget.
#pragma once

class QLineEdit;

namespace kv {

class TextFieldModel;

// Shows the model's text, follows its changes and writes the user's edits back to it. The model
// must outlive the edit (state objects live for the run).
void bindTextField(QLineEdit* edit, TextFieldModel& model);

} // namespace kv
