// The parts the two extras pages draw their category cards from: the card frame, the header
// icons, an option's row and the "Add Topping Names" button, with the actions they start.
#pragma once

#include "catalogue/screens/delete_alert_dialog_box.h"

#include <QLabel>
#include <QString>
#include <QWidget>

#include <functional>

#include <nlohmann/json.hpp>

class QHBoxLayout;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kv {

class ExtrasPageState;

namespace extrascard {

using Json = nlohmann::ordered_json;

// A name on one line, cut with an ellipsis to the width the row leaves it.
class ElidedExtraName : public QLabel {
public:
    ElidedExtraName(const QString& objectName, const QString& name, int pixelSize, int weight);
    QString fullName() const { return m_name; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_name;
};

// The white, outlined card; content goes into the layout it gives back.
QWidget* card(const QString& objectName, QVBoxLayout** layout);
QToolButton* iconButton(const QString& objectName, const QString& accessibleName,
                        const QString& icon);
QWidget* divider();
// "Add Topping Names": wide, outlined in the primary colour.
QPushButton* addToppingButton(const QString& objectName);

// How an option's name is drawn: black on the list, primary or grey by its status on the
// assignment page.
enum class OptionTone { Plain, ByStatus };
// An option's row: the square tick (its shop-wide status, on when the number 1), its name, the
// edit and delete icons. Object names end with the position "<category>_<option>".
QWidget* optionRow(const Json& option, const QString& suffix, OptionTone tone,
                   std::function<void()> onTick, std::function<void()> onEdit,
                   std::function<void()> onDelete);

// The header's edit icon, delete icon and category switch (on unless "status" is 0), appended
// to the row.
void headerActions(QHBoxLayout* row, const Json& category, const QString& suffix,
                   std::function<void()> onRename, std::function<void()> onDelete,
                   std::function<void()> onSwitch);

// How a delete is confirmed: the context, the kind ("Extra", "Extras Item") and the deletion.
// Empty: the delete dialog.
using AskDelete = std::function<void(QWidget* context, const QString& kind,
                                     DeleteAlertDialogBox::Deletion deletion)>;

// The two deletes, confirmed first; the confirmation stays open while the request runs and a
// second "Delete" meanwhile does nothing.
void confirmOptionDelete(QWidget* context, ExtrasPageState& state, const QString& optionId,
                         const AskDelete& ask = {});
void confirmCategoryDelete(QWidget* context, ExtrasPageState& state, const QString& categoryId,
                           const AskDelete& ask = {});

} // namespace extrascard
} // namespace kv
