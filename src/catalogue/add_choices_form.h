// The new-choice-group form of the choice assignment page without its widget: the name and
// option fields with their rules, the options gathered with "Add More" (kept by the page across
// openings until the close icon or a completed save), and the save, which sends the texts exactly
// as typed.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"
#include "foundation/text_field_model.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

namespace kv {

class GeneralHelper;

class AddChoicesForm : public QObject {
    Q_OBJECT
public:
    // The page's own load after the group is added.
    using Reload = std::function<QCoro::Task<Status>()>;

    AddChoicesForm(GeneralHelper& helper, Reload reload, QObject* parent = nullptr);

    TextFieldModel& choiceName() { return m_choiceName; }
    TextFieldModel& optionName() { return m_optionName; }
    std::optional<QString> nameError() const { return m_nameError; }
    std::optional<QString> optionError() const { return m_optionError; }
    QStringList pendingOptions() const { return m_pending; }

    // A new opening: empty fields, no errors; the pending options stay.
    void open();
    // The close icon: the pending options go too.
    void discard();

    // The name rule; the option rule, where an empty field passes only while options are
    // pending.
    bool validate();
    // "Add More": with both rules met and both texts given, the option as typed joins the
    // pending ones and its field empties. Answers whether it was taken.
    bool addMore();
    void removePending(int position);

    bool running() const { return m_running; }
    enum class Outcome { Ignored, Refused, Saved, Failed };
    // "Save": the pending options and a typed one, with the name, untrimmed; then the page's
    // load. Once the group is added its options are no longer pending; Saved: the caller closes
    // the sheet. Failed: no answer (the texts stay for another try) or the load failed.
    QCoro::Task<Outcome> save();

signals:
    void changed();
    void runningChanged(bool running);

private:
    void setRunning(bool running);

    GeneralHelper& m_helper;
    Reload m_reload;
    TextFieldModel m_choiceName;
    TextFieldModel m_optionName;
    std::optional<QString> m_nameError;
    std::optional<QString> m_optionError;
    QStringList m_pending;
    bool m_running = false;
};

} // namespace kv
