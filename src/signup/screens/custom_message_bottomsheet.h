// The sheet that congratulates an owner whose store set-up is complete.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace kv {

class Route;

class CustomMessageBottomsheet {
public:
    // Opens the sheet over the context's route stack and returns at once with its route (null
    // without a route stack). "GET STARTED" only runs the callback; the sheet does not close
    // itself, and dismissing it does nothing further.
    static Route* showMessageBottomsheet(QWidget* context, std::function<void()> callback);

    static QString message() {
        return QStringLiteral("Congrats! \nYour store has been setup\nsuccessfully!!");
    }
};

} // namespace kv
