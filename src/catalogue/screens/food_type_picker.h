// The food-type chooser of the add forms: three rows (Veg, Non veg, Egg) with the chosen one
// marked, drawn as the desktop dialog or as the phone bottom sheet.
#pragma once

#include "foundation/screens/alert_dialog_panel.h"

#include <QAbstractButton>

namespace kv {

class ManageMenuProvider;

class FoodTypePicker : public AlertDialogPanel {
    Q_OBJECT
public:
    // The dialog's texts come from the message catalogue; the sheet's are fixed English.
    enum class Form { Dialog, Sheet };

    FoodTypePicker(Form form, ManageMenuProvider& state, QWidget* parent = nullptr);

    // Opens the chooser over the context's page and returns at once.
    static void openDialog(QWidget* context, ManageMenuProvider& state);
    static void openSheet(QWidget* context, ManageMenuProvider& state);

    // The text of a row: the catalogue's for the dialog, the fixed one for the sheet.
    static QString rowText(Form form, int index, const QWidget* context = nullptr);

    Form form() const { return m_form; }

private:
    void choose(int index);
    void refresh();

    Form m_form;
    ManageMenuProvider& m_state;
    QList<QAbstractButton*> m_rows;
};

// Gives ManageMenuProvider its two pickers; calling it again changes nothing.
void installFoodTypePickers();

} // namespace kv
