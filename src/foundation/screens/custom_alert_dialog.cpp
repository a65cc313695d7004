/*
 * Builds two ready-made dialogs, a message with an OK button and the sign-out confirmation, and
 * keeps a few values that other code stores and reads back. Each dialog is put together completely
 * on a panel without a parent, then handed to AlertDialogPanel::open, which either pushes it as a
 * route or deletes it and returns null. Confirming the sign-out clears both login flags, replaces
 * the whole page stack with the role choice and empties the cart, in that order.
 */
#include "foundation/screens/custom_alert_dialog.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/responsive.h"
#include "foundation/screens/shared_hooks.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/screens/wrapped_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kv {

// The fields sit behind a shared pointer, so every holder of that pointer sees the values the
// setters write.
CustomAlertDialog::CustomAlertDialog() : m_fields(std::make_shared<Fields>()) {}

std::optional<QString> CustomAlertDialog::installerFile() const {
    return m_fields->installerFile;
}

QString CustomAlertDialog::lastKotId() const {
    return m_fields->lastKotId;
}

void CustomAlertDialog::setLastKotId(const QString& kotId) {
    m_fields->lastKotId = kotId;
}

const nlohmann::ordered_json& CustomAlertDialog::lastOrderObj() const {
    // This refers into the stored fields, so a later setLastOrderObj changes what the caller is
    // looking at; take a copy to keep the order as it was.
    return m_fields->lastOrderObj;
}

void CustomAlertDialog::setLastOrderObj(nlohmann::ordered_json order) {
    m_fields->lastOrderObj = std::move(order);
}

Route* CustomAlertDialog::showCustomAlertDialog(QWidget* context, const QString& title,
                                                const QString& message) {
    const CustomColors colors;
    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("customAlertDialog"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* titleText = new WrappedText(title, KitFonts::poppins(20, 700), colors.primaryColor, 352);
    titleText->setObjectName(QStringLiteral("customAlertDialogTitle"));
    titleText->setContentsMargins(24, 24, 24, 0);
    layout->addWidget(titleText);

    auto* messageText = new WrappedText(message, KitFonts::poppins(16), Qt::black, 352);
    messageText->setObjectName(QStringLiteral("customAlertDialogMessage"));
    messageText->setContentsMargins(24, 20, 24, 24);
    layout->addWidget(messageText);

    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(8, 0, 8, 8);
    // The stretch takes up the free width and pushes the button to the trailing edge.
    actions->addStretch(1);
    // "OK" reads the same in every language.
    QPushButton* ok =
        AlertDialogPanel::actionButton(QStringLiteral("OK"), colors.primaryColor, Qt::white, 4, 14);
    ok->setObjectName(QStringLiteral("customAlertDialogOk"));
    actions->addWidget(ok);
    layout->addLayout(actions);
    panel->setContentLayout(layout);

    // The panel is the connection's context, so the connection ends with it and the captured
    // pointer is not used after the panel is gone.
    QObject::connect(ok, &QPushButton::clicked, panel,
                     [panel] { Navigator::closeOwnRoute(panel); });
    // Opening comes last because the card's size is taken from its finished layout, and because
    // the panel and its button may already be deleted when this returns.
    return AlertDialogPanel::open(context, panel, true);
}

Route* CustomAlertDialog::showLogOutAlertDialog(QWidget* context) {
    const CustomColors colors;
    // The texts are looked up from the caller's widget, as the panel has no parent yet and belongs
    // to no page.
    const AppLocalizations* texts = AppLocalizations::of(context);
    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("logOutAlertDialog"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(24, 20, 24, 24);
    layout->setSpacing(0);

    // The catalogue's question has no question mark of its own.
    auto* question =
        new WrappedText(texts->text(u"Are you sure you want to logout") + QStringLiteral("?"),
                        KitFonts::poppins(15, 500), Qt::black, 280, Qt::AlignCenter);
    question->setObjectName(QStringLiteral("logOutQuestion"));
    layout->addWidget(question);
    layout->addSpacing(30);

    QPushButton* cancel = AlertDialogPanel::actionButton(
        texts->text(u"Cancel"), QColor::fromRgba(0xFFFF0000), Qt::white, 3, 14, 500);
    cancel->setObjectName(QStringLiteral("logOutCancel"));
    QPushButton* yes = AlertDialogPanel::actionButton(texts->text(u"Yes"), colors.primaryColor,
                                                      Qt::white, 3, 14, 500);
    yes->setObjectName(QStringLiteral("logOutYes"));
    // Spread evenly: equal room before, between and after the two buttons.
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(yes);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    panel->setContentLayout(layout);

    QObject::connect(cancel, &QPushButton::clicked, panel,
                     [panel] { Navigator::closeOwnRoute(panel); });
    QObject::connect(yes, &QPushButton::clicked, panel, [panel] {
        // Both flags are cleared whichever role was signed in, and before the role choice is
        // built, so the new page already finds a signed-out state.
        AppPref::setIsAdminLogin(false);
        AppPref::setIsUserLogin(false);
        // The navigator and the route are looked up at the click, since the panel belonged to
        // neither when this handler was connected.
        Navigator* navigator = Navigator::of(panel);
        Route* own = Navigator::routeOf(panel);
        // If no page can be made, or the panel is in no navigator, only the confirmation closes,
        // and the login flags stay cleared. Otherwise the predicate answers false for each route
        // it is asked about, so no old route is kept.
        QWidget* roleChoice =
            SharedPages::make(SharedPages::Page::RoleChoice, Responsive::isMobile(panel));
        // The role choice takes the place of the confirmation and of every page under it: a
        // signed-out frame kept beneath would go on running its clock, checks and real-time
        // channel, and each later sign-in would stack another one.
        if (roleChoice && navigator && own)
            navigator->pushAndRemoveUntil(
                roleChoice, [](const Route&) { return false; }, RouteKind::Page);
        else if (own)
            own->close();
        // The cart is emptied on either path, even when the role choice could not be shown. The
        // confirmation's route may be on its way out by now, so nothing from here on should use
        // the panel.
        SharedHooks::clearCart();
    });
    return AlertDialogPanel::open(context, panel, true);
}

} // namespace kv
