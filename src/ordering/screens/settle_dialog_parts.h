// What the settle dialogs share: the title row with its cross, the grey divider, the change dialog
// (amount to pay and quick settle look alike) and the report of what a settle did.
#pragma once

#include "foundation/screens/custom_alert_dialog.h"
#include "ordering/quick_settle.h"

#include <QString>

class QBoxLayout;
class QFrame;
class QLabel;
class QToolButton;
class QWidget;

namespace kv {

class Route;

class SettleDialogParts {
public:
    // The title and, at the trailing end, the cross.
    static QBoxLayout* titleRow(QLabel* title, QToolButton* close);
    static QFrame* divider();

    enum class ChangeDialog {
        AmountToPay, // settles orders with KOTs, deliveries and empty amounts
        QuickSettle, // settles a new cart in one step
    };
    // The change to hand back and "Settle Order". The holder travels on to the completion dialog.
    static Route* openChangeDialog(QWidget* context, const CustomAlertDialog& holder,
                                   const QString& change, ChangeDialog kind);

    // After a settle: fills the holder's last KOT and order, shows the toast or the banner and
    // opens the completion dialog the outcome names.
    static void report(QWidget* context, CustomAlertDialog holder, const SettleOutcome& outcome);
};

} // namespace kv
