// The catalogue's delete confirmation: "Delete <kind>", "Cancel" closes it, "Delete" runs the
// deletion, which closes the confirmation itself through the handle it is given.
#pragma once

#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace kv {

class DeleteAlertDialogBox {
public:
    // The confirmation's own route, to close when the deletion is done (a no-op once closed).
    using Close = std::function<void()>;
    using Deletion = std::function<void(Close close)>;
    // Shows the confirmation and returns at once. An empty deletion makes "Delete" do nothing.
    static void showDeleteAlertDialog(QWidget* context, const QString& kind, Deletion deletion);
};

} // namespace kv
