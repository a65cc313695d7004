// The variant name form without its widgets: one name field under the variant-name rule, its
// message, and the add and rename requests. The list's edit dialog, the assignment page's sheets
// and the phone's sheets all run on it.
#pragma once

#include "foundation/async_task.h"
#include "foundation/text_field_model.h"

#include <QObject>
#include <QString>

#include <optional>

namespace kv {

class GeneralHelper;

class VariantForm : public QObject {
    Q_OBJECT
public:
    // Field labels: the list's edit dialog and the add sheet, and the assignment page's rename
    // sheet.
    static QString nameLabel() { return QStringLiteral("Variant Name"); }
    static QString sizeNameLabel() { return QStringLiteral("Size Name*"); }
    static QString invalidNameText();

    // A rename form starts with the variant's id and its current name; an add form with neither.
    explicit VariantForm(QString variantId = {}, QString currentName = {},
                         QObject* parent = nullptr);

    TextFieldModel& name() { return m_name; }
    const TextFieldModel& name() const { return m_name; }
    QString variantId() const { return m_variantId; }

    // The message under the field, set by the last validate() (cleared when the name passes).
    std::optional<QString> error() const { return m_error; }
    // Letters a-z and A-Z, digits and spaces, at least one character, not blank once trimmed.
    static bool nameAllowed(const QString& name);
    bool validate();

    // A request of this form is under way: a second press is ignored until it ends.
    bool isRunning() const { return m_running; }

    enum class Outcome {
        Ignored, // a request of this form is still running
        Refused, // the name breaks the rule: its message shows, nothing is sent
        Done,    // answered (the toast says how) and the variant list fetched again
        Stopped, // the request got no answer: nothing fetched, the form stays open
    };
    // "Update": the rename of variantId(), the name as typed or trimmed (the sheets trim).
    QCoro::Task<Outcome> rename(GeneralHelper& helper, bool trimmed);
    // "Add More" / "Save" of the add sheet: the trimmed name; a sent name empties the field.
    QCoro::Task<Outcome> add(GeneralHelper& helper);

signals:
    // The error or the running state changed.
    void changed();

private:
    void setRunning(bool running);

    QString m_variantId;
    TextFieldModel m_name;
    std::optional<QString> m_error;
    bool m_running = false;
};

} // namespace kv
