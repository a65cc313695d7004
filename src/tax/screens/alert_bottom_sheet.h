// The all-items confirmation of the apply page: a dialog on the desktop, a bottom sheet on the
// phone. It sends nothing itself.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace kv {

class Route;

class AlertBottomSheet {
public:
    // Both return at once with the confirmation's route (null when the context lies in no route
    // stack). It stays open until its close icon ("alertClose") is tapped or the confirm step
    // closes it; the button ("alertConfirm") runs the step while the confirmation is open. The
    // question ("alertText") reads "Are you sure you want to\n<action> this tax <preposition> all
    // items?"; the button is filled with the primary colour for "apply", red for anything else.
    static Route* showAlertDialogSheet(QWidget* context, const QString& action,
                                       const QString& buttonText, const QString& preposition,
                                       std::function<void()> confirm);
    static Route* showAlertBottomSheet(QWidget* context, const QString& action,
                                       const QString& buttonText, const QString& preposition,
                                       std::function<void()> confirm);
};

} // namespace kv
