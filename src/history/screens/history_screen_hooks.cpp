#include "history/screens/history_screen_hooks.h"

#include "foundation/screens/custom_toast.h"
#include "foundation/screens/date_time_pickers.h"
#include "foundation/screens/navigator.h"
#include "history/order_details_provider.h"

#include <QPointer>
#include <QWidget>

namespace kv {

void installHistoryScreenHooks() {
    OrderDetailsProvider::setDatePicker(
        [](QWidget* context, QDate earliest, QDate latest, QDate initial) {
            return DateTimePickers::pickDate(context, initial, earliest, latest);
        });
    OrderDetailsProvider::setFailedToastMaker([](QWidget* context) {
        // The page that picked may be rebuilt while the day downloads; its window's route stack
        // outlives it.
        QWidget* lasting = Navigator::of(context);
        QPointer<QWidget> target = lasting ? lasting : context;
        return [target](const QString& message) {
            if (target) CustomToast().showFailedCustomToast(target, message);
        };
    });
}

} // namespace kv
