// The extra-option forms without their widgets: the rules of their fields, the add-option and
// edit-option forms on an extras page's state, and the category-name forms (rename, add). The
// dialogs of the catalogue page and the sheets of the assignment page and the phone are these
// forms drawn differently.
#pragma once

#include "catalogue/extras_page_state.h"
#include "foundation/async_task.h"
#include "foundation/text_field_model.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace kv {

class ExtraOptionRules {
public:
    static QString invalidNameText() { return QStringLiteral("Enter Valid Name*"); }
    static QString invalidNumberText() { return QStringLiteral("Enter Valid Number*"); }
    static QString invalidCategoryNameText() {
        return QStringLiteral("Enter Valid Category Name*");
    }
    static QString invalidExtraCategoryNameText() {
        return QStringLiteral("Enter Valid Extra Category Name*");
    }
    static QString minimumAboveMaximumText() {
        return QStringLiteral("Minimum can not be more than Maximum*");
    }

    // Letters a-z A-Z, digits and spaces, not blank after trimming.
    static std::optional<QString> name(const QString& text);
    // The same characters, with the category form's message.
    static std::optional<QString> categoryName(const QString& text,
                                               const QString& message = invalidCategoryNameText());
    // Digits, optionally a point and one or two digits.
    static std::optional<QString> price(const QString& text);
    // A selection's "Minimum" and "Maximum": each by the number rule, then the minimum no greater
    // than the maximum (the error then stands under "Maximum").
    static ExtraLimitErrors limits(const QString& minimum, const QString& maximum);
};

// "Add Extras" and "View Extras Detail": an option's name, veg choice, "Contains Size", the
// per-variant ticks and prices, and the single price; the flags and ticks are the page state's.
class ExtraOptionForm : public QObject {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;
    enum class Mode { Add, Edit };

    // Add: the category the option joins. Edit: the option's category and the option itself,
    // loaded into the state by checkData before the form opens.
    ExtraOptionForm(ExtrasPageState& state, Mode mode, QString categoryId, QString categoryName,
                    Json option = Json::object(), QObject* parent = nullptr);

    Mode mode() const { return m_mode; }
    QString categoryId() const { return m_categoryId; }
    QString categoryName() const { return m_categoryName; }
    const Json& option() const { return m_option; }
    // Null once the page that owns the state has gone.
    ExtrasPageState* state() const { return m_state; }

    TextFieldModel& name() { return m_name; }
    TextFieldModel& price() { return m_price; }
    // The price field of variant row i ("price" followed by i).
    TextFieldModel& variantPrice(int row);
    int variantRows() const { return static_cast<int>(m_variantPrices.size()); }

    bool isVeg() const;
    void setVeg(bool veg);
    bool containsSize() const;
    bool variantTicked(int row) const;
    void setVariantTicked(int row, bool ticked);

    // "Contains Size". Add: takes the value at once. Edit: asks first whether an item uses the
    // option; an answer of 1 refuses the change, any other answer or none lets it through.
    enum class SizeChange { Changed, Refused, Ignored };
    QCoro::Task<SizeChange> setContainsSize(bool containsSize);
    bool checking() const { return m_checking; }
    static QString assignedOptionText() {
        return QStringLiteral("This Option is assign to any item");
    }

    // The inline errors of the last submit.
    std::optional<QString> nameError() const { return m_nameError; }
    std::optional<QString> priceError() const { return m_priceError; }
    std::optional<QString> variantPriceError(int row) const;
    // Runs every rule and keeps the errors; true when all pass. Unticked rows are not checked.
    bool validate();

    enum class Outcome {
        Ignored,   // an update of this form still runs, or the page has gone
        Invalid,   // a rule failed: its message shows under its field
        NoVariant, // add with "Contains Size" and no tick: "Please Select Variant Size"
        Sent,      // the form closes
        NotSent,   // the update got no answer: the form stays open
    };
    static QString noVariantText() { return QStringLiteral("Please Select Variant Size"); }
    // "Save" (add: started without waiting) or "Update" (edit: awaited with its fetch). The update
    // sends the option's own status, so an edit never switches a switched-off option on.
    QCoro::Task<Outcome> submit();
    bool running() const { return m_running; }

signals:
    void changed();

private:
    Outcome submitAdd();
    QCoro::Task<Outcome> submitEdit();

    QPointer<ExtrasPageState> m_state;
    Mode m_mode;
    QString m_categoryId;
    QString m_categoryName;
    Json m_option;
    TextFieldModel m_name;
    TextFieldModel m_price;
    std::vector<std::unique_ptr<TextFieldModel>> m_variantPrices;
    std::optional<QString> m_nameError;
    std::optional<QString> m_priceError;
    QList<std::optional<QString>> m_variantPriceErrors;
    bool m_checking = false;
    bool m_running = false;
};

// "Edit Extra Category" (rename) and "Add Extra Category" (new, assignment page only).
class ExtraCategoryNameForm : public QObject {
    Q_OBJECT
public:
    // Rename on the catalogue page and the phone: trimmed, "Enter Valid Category Name*".
    // Rename on the assignment page: sent as typed, "Enter Valid Extra Category Name*".
    // Add: trimmed, "Enter Valid Category Name*"; awaited, then the page loads again.
    enum class Mode { Rename, RenameAsTyped, Add };

    ExtraCategoryNameForm(ExtrasPageState& state, Mode mode, QString categoryId = {},
                          QString categoryName = {}, QObject* parent = nullptr);

    Mode mode() const { return m_mode; }
    QString categoryId() const { return m_categoryId; }
    TextFieldModel& name() { return m_name; }
    std::optional<QString> nameError() const { return m_nameError; }
    QString ruleMessage() const;
    bool validate();

    enum class Outcome {
        Ignored, // an add still runs, or the page has gone
        Invalid, // the rule failed
        Sent,    // the form closes
        NotSent, // the add got no answer: busy cleared, failure toast, the form stays open
    };
    QCoro::Task<Outcome> submit();
    bool running() const { return m_running; }
    static QString notSentText() { return QStringLiteral("Something Went Wrong"); }

signals:
    void changed();

private:
    QPointer<ExtrasPageState> m_state;
    Mode m_mode;
    QString m_categoryId;
    TextFieldModel m_name;
    std::optional<QString> m_nameError;
    bool m_running = false;
};

} // namespace kv
