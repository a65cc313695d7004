// The phone catalogue's new-choice-group sheet: the choice name (and the second-language name
// when the shop has one), the options gathered with "Add More" as chips, and "Save".
#pragma once

#include "catalogue/add_choices_form.h"
#include "catalogue/screens/add_variant_sheets.h"
#include "catalogue/screens/choice_form_parts.h"
#include "foundation/async_task.h"
#include "foundation/text_field_model.h"

#include <functional>
#include <optional>

namespace kv {

// Runs the choice assignment page's add form, made afresh at each opening so nothing survives
// a close; the phone trims the name and each option and sends the group once.
class AddChoicesSheetM : public VariantSheetFrame {
    Q_OBJECT
public:
    // What runs after a save is answered, refused or not, before the sheet closes: the page's
    // reload, started without waiting.
    using AfterSave = std::function<void()>;

    // Opens the sheet over the context's route stack and returns at once.
    static AddChoicesSheetM* showAddChoicesBottomSheet(QWidget* context, AfterSave afterSave);

    AddChoicesSheetM(std::optional<QString> secondaryLan, AfterSave afterSave,
                     QWidget* parent = nullptr);

    AddChoicesForm& form() { return m_form; }
    TextFieldModel& secondaryName() { return m_secondaryName; }

    // "Add More": with every field valid, the trimmed option becomes a chip.
    bool addMore();
    // "Save": with every field valid, the listed options and the typed one go with the trimmed
    // name; the sheet closes once answered, and stays open when no answer came.
    QCoro::Task<void> save();

private:
    // The form's rules and the second-language name's, all shown at once.
    bool validate();
    void redraw();

    AddChoicesForm m_form;
    AfterSave m_afterSave;
    bool m_hasSecondary;
    TextFieldModel m_secondaryName;
    std::optional<QString> m_secondaryError;
    choiceparts::Field m_name{};
    choiceparts::Field m_secondary{};
    choiceparts::Field m_option{};
    choiceparts::Strip m_strip{};
    QStringList m_chips;
};

} // namespace kv
