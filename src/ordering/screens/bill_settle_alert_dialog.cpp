/*
 * Builds the keypad dialog where the amount a customer pays is entered and compared with the order
 * total. The amount lives in the MenuScreenProvider: keys and typing write to it, its change
 * signals run refresh(), and refresh() copies it back into the field and redraws the title. Settle
 * works out the next step from that amount and the state of the order, then either shows a banner
 * or closes this dialog and opens one of two others with the change. The close button empties the
 * shared inputs, which would otherwise outlive the panel.
 */
#include "foundation/screens/custom_alert_dialog.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/responsive.h"
#include "menu/menu_screen_provider.h"
#include "ordering/checkout_decisions.h"
#include "ordering/keypad_change.h"
#include "ordering/screens/checkout_form_parts.h"
#include "ordering/screens/settle_dialog_parts.h"
#include "ordering/screens/settle_icon.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// The card on the desktop; on a phone it keeps clear of the window's sides.
constexpr int keypadWidth = 360;
constexpr int phoneKeypadWidth = 300;
// Typing stops at four digits; the keys append without limit.
constexpr int typedDigits = 4;

// Reads the currency and the total from the preferences on each call, so calling it again is
// enough to bring the title up to date. A shop without a currency gets an empty one.
QString dueTitleText(const AppLocalizations* texts) {
    return KeypadChange::dueTitle(texts->text(u"Due"),
                                  AppPref::getShopCurrency().value_or(QString()),
                                  AppPref::getOrderTotalAmount());
}

// The key is returned without a parent; it gets one when the layout holding it is installed on the
// panel.
QPushButton* keyButton(const QString& label, const QString& objectName, const QColor& color) {
    const CustomColors colors;
    auto* key = new QPushButton(label);
    key->setObjectName(objectName);
    key->setFont(KitFonts::poppins(22, 600));
    key->setCursor(Qt::PointingHandCursor);
    key->setMinimumHeight(54);
    key->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    key->setStyleSheet(
        QStringLiteral(
            "QPushButton { background: %1; color: %2; border: none; border-radius: 6px; }"
            "QPushButton:pressed { background: %3; }")
            .arg(colors.tileColor.name(), color.name(), colors.paleTealColor.darker(110).name()));
    return key;
}

} // namespace

Route* CustomAlertDialog::showBillSettleAlertDialog(QWidget* context, const QString&) {
    const CustomColors colors;
    const AppLocalizations* texts = AppLocalizations::of(context);
    auto& hub = AppRegistry::get<MenuScreenProvider>();

    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("billSettleAlertDialog"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(14);

    auto* title = new QLabel(dueTitleText(texts));
    title->setObjectName(QStringLiteral("settleKeypadTitle"));
    title->setFont(KitFonts::poppins(18, 600));
    const int width = Responsive::isMobile(context) ? phoneKeypadWidth : keypadWidth;
    // The 48 is the layout's left and right margins of 24 each. With the other 40 taken off, the
    // title is at least 272 wide on the desktop (360 - 88) and 212 on a phone (300 - 88).
    title->setMinimumWidth(width - 48 - 40);
    QToolButton* close = CheckoutFormParts::closeButton(QStringLiteral("settleKeypadClose"));
    layout->addLayout(SettleDialogParts::titleRow(title, close));
    layout->addWidget(SettleDialogParts::divider());

    // The amount paid: the currency before the digits.
    auto* amountBox = new QWidget;
    amountBox->setObjectName(QStringLiteral("settleKeypadAmountBox"));
    amountBox->setStyleSheet(
        QStringLiteral("#settleKeypadAmountBox { border: 1px solid %1; border-radius: 6px; }")
            .arg(colors.cardBorderColor.name()));
    auto* amountRow = new QHBoxLayout(amountBox);
    amountRow->setContentsMargins(12, 4, 12, 4);
    amountRow->setSpacing(6);
    auto* currency = new QLabel(AppPref::getShopCurrency().value_or(QString()));
    currency->setObjectName(QStringLiteral("settleKeypadCurrency"));
    currency->setFont(KitFonts::poppins(18, 600));
    amountRow->addWidget(currency);
    // Starts from the amount the hub already holds, so digits entered before the dialog opened are
    // shown and counted.
    auto* amount = new QLineEdit(hub.keypadController().text());
    amount->setObjectName(QStringLiteral("settleKeypadAmount"));
    amount->setPlaceholderText(texts->text(u"Enter amount paid by customer"));
    amount->setFont(KitFonts::poppins(18, 600));
    amount->setInputMethodHints(Qt::ImhDigitsOnly);
    // Not setMaxLength: that would also cut what the keys put in.
    amount->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(typedDigits)), amount));
    amount->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; }"));
    amount->setMinimumHeight(40);
    amountRow->addWidget(amount, 1);
    layout->addWidget(amountBox);

    auto* keys = new QGridLayout;
    keys->setSpacing(10);
    // Digits fill the grid row by row: 1 lands in row 0, column 0, 5 in row 1, column 1 (4 / 3 and
    // 4 % 3), and 9 in row 2, column 2. Row 3 is left for backspace, zero and clear.
    for (int digit = 1; digit <= 9; ++digit) {
        const QString label = QString::number(digit);
        QPushButton* key = keyButton(label, QStringLiteral("settleKeypadKey") + label, Qt::black);
        keys->addWidget(key, (digit - 1) / 3, (digit - 1) % 3);
        // The label is captured by value because it dies with this loop pass. The panel as context
        // object ends the connection when the panel is destroyed.
        QObject::connect(key, &QPushButton::clicked, panel, [label] {
            AppRegistry::get<MenuScreenProvider>().updateKeypadInputString(label);
        });
    }
    QPushButton* backspace =
        keyButton(QString(), QStringLiteral("settleKeypadBackspace"), colors.primaryColor);
    backspace->setIcon(
        SettleIcon::icon(QStringLiteral(":/assets/settle_backspace.svg"), QSize(28, 28)));
    backspace->setIconSize(QSize(28, 28));
    backspace->setAccessibleName(texts->text(u"Backspace"));
    keys->addWidget(backspace, 3, 0);
    QPushButton* zero =
        keyButton(QStringLiteral("0"), QStringLiteral("settleKeypadKey0"), Qt::black);
    keys->addWidget(zero, 3, 1);
    QPushButton* clear =
        keyButton(QStringLiteral("C"), QStringLiteral("settleKeypadClear"), colors.primaryColor);
    keys->addWidget(clear, 3, 2);
    layout->addLayout(keys);

    layout->addWidget(SettleDialogParts::divider());
    QPushButton* settle = CheckoutFormParts::primaryButton(texts->text(u"Settle"),
                                                           QStringLiteral("settleKeypadSettle"));
    layout->addWidget(settle);
    panel->setContentLayout(layout);

    QObject::connect(zero, &QPushButton::clicked, panel, [] {
        AppRegistry::get<MenuScreenProvider>().updateKeypadInputString(QStringLiteral("0"));
    });
    QObject::connect(backspace, &QPushButton::clicked, panel,
                     [] { AppRegistry::get<MenuScreenProvider>().backspaceKeypadinputString(); });
    QObject::connect(clear, &QPushButton::clicked, panel,
                     [] { AppRegistry::get<MenuScreenProvider>().clearKeypadInputString(); });
    // textEdited fires for the user's typing but not for setText(), so the field being updated by
    // refresh() does not write back to the hub and start a loop.
    QObject::connect(amount, &QLineEdit::textEdited, panel, [](const QString& text) {
        AppRegistry::get<MenuScreenProvider>().keypadController().setText(text);
    });
    // The hub owns the amount; the field and the title follow every change it announces.
    auto refresh = [amount, title, texts] {
        const QString& text = AppRegistry::get<MenuScreenProvider>().keypadController().text();
        // Setting the same text again would still move the cursor to the end, which would disturb
        // someone typing in the middle of the amount.
        if (amount->text() != text) amount->setText(text);
        title->setText(dueTitleText(texts));
    };
    // Two sources are watched: the hub's own signal and the amount model's, since typing goes
    // straight to the model through setText().
    QObject::connect(&hub, &MenuScreenProvider::changed, panel, refresh);
    QObject::connect(&hub.keypadController(), &TextFieldModel::changed, panel, refresh);

    // The same three resets as QuickSettle::clearInputs(); a change to one probably belongs in the
    // other too. The cart itself is kept.
    QObject::connect(close, &QToolButton::clicked, panel, [panel] {
        auto& hub = AppRegistry::get<MenuScreenProvider>();
        CheckoutDecisions::clearCustomerInputs(hub);
        hub.clearKeypadInputString();
        hub.updatePaymentMethodSelected(111);
        Navigator::closeOwnRoute(panel);
    });
    // The click comes after this function has returned, when the holder it was called on may be
    // gone, so the lambda owns a copy. That copy also carries the holder's state on to the next
    // dialog.
    CustomAlertDialog holder = *this;
    QObject::connect(settle, &QPushButton::clicked, panel, [panel, holder, texts]() mutable {
        auto& hub = AppRegistry::get<MenuScreenProvider>();
        // Everything is read at the click, not when the dialog was built, so the step matches the
        // current amount, total and order. An order counts as stored or not from its method, the
        // selected order id and whether there are earlier KOTs.
        const KeypadSettleStep step =
            KeypadChange::settleStep(hub.keypadController().text(), AppPref::getOrderTotalAmount(),
                                     hub.selectedOrderMethod(),
                                     KeypadChange::settlesStoredOrder(hub.selectedOrderMethod(),
                                                                      AppPref::getSelectedOrderId(),
                                                                      !hub.oldKotList().isEmpty()));
        // Returning here leaves the dialog open with the amount in place, so the customer's figure
        // can be corrected.
        if (step.next == KeypadSettleStep::Next::InsufficientAmount) {
            CustomToast::showBanner(panel, texts->text(u"Please enter sufficient amount"));
            return;
        }
        // Fetched before the route is closed: the next dialog needs a context that outlives this
        // panel.
        QWidget* next = CheckoutFormParts::lastingContext(panel);
        Navigator::closeOwnRoute(panel);
        if (step.next == KeypadSettleStep::Next::QuickSettle)
            holder.showQuickSettleAmountToPayAlertDialog(next, step.change);
        else
            holder.showAmountToPayAlertDialog(next, step.change);
    });
    return AlertDialogPanel::open(context, panel, true);
}

} // namespace kv
