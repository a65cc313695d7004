#include "foundation/screens/custom_alert_dialog.h"

#include "foundation/screens/navigator.h"
#include "ordering/screens/place_order_panel.h"

#include <QDebug>

namespace kv {

Route* CustomAlertDialog::showPlaceOrderAlertDialog(QWidget* context) {
    // The root navigator: the outermost one holding the context, so the dialog covers the whole
    // window even when the context sits in a nested route stack.
    Navigator* navigator = Navigator::of(context);
    while (navigator && navigator->parentWidget()) {
        Navigator* outer = Navigator::of(navigator->parentWidget());
        if (!outer) break;
        navigator = outer;
    }
    if (!navigator) {
        qDebug() << "The place-order dialog was asked for outside the application's pages";
        return nullptr;
    }
    // A tap on the barrier closes it and resets nothing.
    return navigator->push(new PlaceOrderPanel(context), RouteKind::Dialog, true);
}

} // namespace kv
