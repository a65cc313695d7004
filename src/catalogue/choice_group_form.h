// The choice-group edit form without its widget: the group it opened for, its two fields with
// their rules, the group's options as the cache holds them now, and the rename, option add and
// option delete sequences. The choices list opens it in a dialog, the choice assignment page in
// a sheet; each gives the load that follows a change.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"
#include "foundation/text_field_model.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

namespace kv {

class GeneralHelper;

class ChoiceGroupForm : public QObject {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;
    // The page's own load after a change (the choice groups again, or the assignment page's
    // whole load).
    using Reload = std::function<QCoro::Task<Status>()>;

    // Letters, digits, "?" and spaces, not blank after trimming: the error text, or nothing.
    static std::optional<QString> validateChoiceName(const QString& text);
    // An empty option passes; any other follows the name rule, failing with message.
    static std::optional<QString> validateChoiceOption(const QString& text, const QString& message);
    static QString invalidNameText() { return QStringLiteral("Enter Valid Choice Name*"); }
    static QString invalidOptionText() { return QStringLiteral("Enter Valid Choice Option*"); }
    // The assignment page's sheet spells its option message so.
    static QString sheetOptionText() { return QStringLiteral("Enter Valid  Choice Option*"); }

    // The group's place in the list and its "preference_id"; the name field starts with the
    // group's name as the cache holds it.
    ChoiceGroupForm(GeneralHelper& helper, int place, QString preferenceId, Reload reload,
                    QString optionErrorText = invalidOptionText(), QObject* parent = nullptr);

    int place() const { return m_place; }
    QString preferenceId() const { return m_preferenceId; }
    TextFieldModel& choiceName() { return m_choiceName; }
    TextFieldModel& optionName() { return m_optionName; }
    std::optional<QString> nameError() const { return m_nameError; }
    std::optional<QString> optionError() const { return m_optionError; }

    // The group's options in the cache now: those of the group this form opened for, found by
    // its id (empty once the group is gone).
    Json options() const;

    // Both rules over both fields; the errors show until the next validation.
    bool validate();

    // A sequence of this form is under way: further presses are ignored.
    bool running() const { return m_running; }

    enum class Outcome {
        Ignored, // a sequence was already running
        Refused, // a rule failed: nothing sent
        Nothing, // nothing to send ("Add More" with an empty option field)
        Done,    // sent, answered and loaded again
        Failed,  // a request got no answer or the load failed: the caller shows its failure toast
    };
    // "Save": rename with the trimmed name (even unchanged), then a typed option goes to this
    // form's group, then the page loads again.
    QCoro::Task<Outcome> save();
    // "Add More": the typed option to this form's group, the load, and the field emptied.
    QCoro::Task<Outcome> addMore();
    // A chip's delete, once confirmed.
    QCoro::Task<Outcome> deleteOption(QString optionId);

signals:
    // Errors, the running flag or the fields changed.
    void changed();
    // The page shows its busy cover while a sequence runs.
    void runningChanged(bool running);

private:
    // Runs steps in turn; the first that fails ends the sequence.
    using Step = std::function<QCoro::Task<Status>()>;
    QCoro::Task<Outcome> run(QList<Step> steps);
    void setRunning(bool running);

    GeneralHelper& m_helper;
    int m_place;
    QString m_preferenceId;
    Reload m_reload;
    QString m_optionErrorText;
    TextFieldModel m_choiceName;
    TextFieldModel m_optionName;
    std::optional<QString> m_nameError;
    std::optional<QString> m_optionError;
    bool m_running = false;
};

} // namespace kv
