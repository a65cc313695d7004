// The phone catalogue page's sheet that adds a variant or an extra category by name.
#pragma once

#include "catalogue/screens/add_variant_sheets.h"
#include "foundation/async_task.h"
#include "foundation/text_field_model.h"

#include <optional>

class LabelledLineEdit;
class QLabel;
class QPushButton;

namespace kv {

class AddSheetM : public VariantSheetFrame {
    Q_OBJECT
public:
    // Opens the sheet over the context's route stack and returns at once: "Add Variant", or
    // "Add Extra Category" when isExtra is set.
    static AddSheetM* showAddBottomSheet(QWidget* context, bool isExtra = false);

    // secondaryLan: the shop's second language, when it has one; its field is checked, not sent.
    AddSheetM(bool isExtra, std::optional<QString> secondaryLan, QWidget* parent = nullptr);

    static QString invalidVariantNameText() { return QStringLiteral("Enter Valid Variant Name*"); }
    static QString invalidExtraCategoryNameText() {
        return QStringLiteral("Enter Valid Extra Category Name*");
    }
    // Letters a-z and A-Z, digits, "?" and spaces, not blank once trimmed.
    static std::optional<QString> validateName(const QString& text, bool isExtra);

    TextFieldModel& name() { return m_name; }
    TextFieldModel& secondaryName() { return m_secondaryName; }
    bool running() const { return m_running; }
    // "ADD". A variant's add is started and the sheet closes at once; an extra category's add and
    // its fetch of the extras are awaited first, and when no answer comes the sheet stays open.
    QCoro::Task<void> add();

private:
    bool validate();
    void refresh();
    LabelledLineEdit* addField(const QString& label, const QString& name, TextFieldModel& model,
                               QLabel** error);

    bool m_isExtra;
    bool m_hasSecondary;
    bool m_running = false;
    TextFieldModel m_name;
    TextFieldModel m_secondaryName;
    std::optional<QString> m_nameError;
    std::optional<QString> m_secondaryError;
    LabelledLineEdit* m_nameEdit = nullptr;
    LabelledLineEdit* m_secondaryEdit = nullptr;
    QLabel* m_nameErrorLabel = nullptr;
    QLabel* m_secondaryErrorLabel = nullptr;
    QPushButton* m_addButton = nullptr;
};

} // namespace kv
