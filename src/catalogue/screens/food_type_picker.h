// The catalogue's one food-type chooser: three rows (Veg, Non veg, Egg) with the chosen one
// marked, drawn as the desktop dialog or as the phone bottom sheet, in the catalogue's texts or
// the fixed English ones.
#pragma once

#include "foundation/screens/alert_dialog_panel.h"

#include <QAbstractButton>

#include <functional>

namespace kv {

class ManageMenuProvider;

class FoodTypePicker : public AlertDialogPanel {
    Q_OBJECT
public:
    enum class Form { Dialog, Sheet };
    enum class Texts { Catalogue, Fixed };
    // index: 0 Veg, 1 Non-Veg, 2 Egg.
    using Pick = std::function<void(int index)>;

    FoodTypePicker(Form form, Texts texts, int chosenIndex, Pick onPick, QWidget* parent = nullptr);

    // Opens the chooser over the context's page with the chosen row marked and returns at once.
    // A tap on a row marks it, hands its index to onPick and closes the chooser; the close icon
    // closes it without a pick.
    static void open(QWidget* context, Form form, Texts texts, int chosenIndex, Pick onPick);

    // The add forms' two pickers on ManageMenuProvider's food type: the dialog in the
    // catalogue's texts, the phone sheet in the fixed ones.
    static void openDialog(QWidget* context, ManageMenuProvider& state);
    static void openSheet(QWidget* context, ManageMenuProvider& state);

    static QString rowText(Texts texts, int index, const QWidget* context = nullptr);
    // ":/assets/veg.svg" and the like.
    static QString iconPath(int index);

    Form form() const { return m_form; }

private:
    void choose(int index);

    Form m_form;
    Pick m_onPick;
    QList<QAbstractButton*> m_rows;
};

// Gives ManageMenuProvider its two pickers; calling it again changes nothing.
void installFoodTypePickers();

} // namespace kv
