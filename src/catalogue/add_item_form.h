// The add-item form's two buttons without their widgets: the check they share, "Quick Add" and
// "Add More Info", over the add-form state and the catalogue state; the desktop form and the
// phone add-item sheet both run them.
#pragma once

#include "foundation/async_task.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace kv {

class ManageMenuProvider;

class AddItemForm : public QObject {
    Q_OBJECT
public:
    // The form's one message for a missing name, price or category.
    static QString fillAllFieldsText() { return QStringLiteral("Please Fill All Fields!!"); }

    // Works on the run's ManageMenuProvider and GeneralHelper.
    explicit AddItemForm(QObject* parent = nullptr);

    // Passes when the item name is not blank after trimming, the price is not empty and a
    // category name is chosen (tested in that order, one message for all).
    static bool check(ManageMenuProvider& state);

    struct Outcome {
        enum class Kind {
            Ignored,  // an add of this form was still running: the press did nothing
            Refused,  // the check failed: show message; nothing was sent or emptied
            Added,    // the back end took the item
            NotAdded, // the back end refused it (empty id); "Quick Add" empties all the same
            NotSent,  // the request could not be sent at all: nothing changed
        };
        Kind kind = Kind::Ignored;
        QString message;  // what to show in the form's banner (Refused only)
        QString itemName; // "Add More Info" after Added: the name the next page shows
    };

    // "Quick Add": add, then, once the back end has answered, forget the picture and empty the
    // name, price, description and category name (food type and picked category id stay).
    QCoro::Task<Outcome> quickAdd(QPointer<QWidget> context);
    // "Add More Info": add and empty nothing; only Added, with the item name for the next page,
    // lets the form open it.
    QCoro::Task<Outcome> addMoreInfo(QPointer<QWidget> context);

    // An add of this form is running; presses are ignored until it ends.
    bool isRunning() const { return m_running; }

signals:
    void runningChanged(bool running);

private:
    enum class Button { QuickAdd, AddMoreInfo };
    QCoro::Task<Outcome> run(Button button, QPointer<QWidget> context);
    void setRunning(bool running);

    bool m_running = false;
};

} // namespace kv
