/*
 * Builds the exit confirmation and acts on its two answers: "No" closes the dialog's own route,
 * "Yes" goes through the quit hook. A back gesture enters at onSystemBack(), which uses the route
 * kept by the page to choose between closing an open dialog and showing a new one. The hook is one
 * value for the whole process and is read at the click, so a change also affects a dialog already
 * open.
 */
#include "shell/screens/exit_dialog_m.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/wrapped_text.h"
#include "shell/screens/system_back.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kv {
namespace {

// The static is built on first use, so setting the hook does not depend on the order in which
// other statics are initialized.
ExitDialogM::QuitHook& quitHook() {
    static ExitDialogM::QuitHook hook;
    return hook;
}

void quit(int code) {
    if (quitHook())
        quitHook()(code);
    else
        QCoreApplication::exit(code);
}

} // namespace

void ExitDialogM::setQuitHook(QuitHook hook) {
    quitHook() = std::move(hook);
}

void ExitDialogM::resetQuitHook() {
    // An empty hook makes quit() fall back to QCoreApplication::exit().
    quitHook() = nullptr;
}

Route* ExitDialogM::show(QWidget* context) {
    const CustomColors colors;
    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("phoneExitDialog"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(24, 22, 24, 20);
    layout->setSpacing(10);

    auto* title = new WrappedText(QStringLiteral("Confirm Exit?"), KitFonts::poppins(20, 700),
                                  Qt::black, 260, Qt::AlignCenter);
    title->setObjectName(QStringLiteral("phoneExitTitle"));
    layout->addWidget(title);
    auto* message = new WrappedText(QStringLiteral("You want to close this app?"),
                                    KitFonts::poppins(15), colors.slateColor, 260, Qt::AlignCenter);
    message->setObjectName(QStringLiteral("phoneExitMessage"));
    layout->addWidget(message);
    layout->addSpacing(14);

    QPushButton* no = AlertDialogPanel::actionButton(
        QStringLiteral("No"), QColor::fromRgb(MaterialColors::red500), Qt::white, 4, 14, 600);
    no->setObjectName(QStringLiteral("phoneExitNo"));
    QPushButton* yes = AlertDialogPanel::actionButton(QStringLiteral("Yes"), colors.primaryColor,
                                                      Qt::white, 4, 14, 600);
    yes->setObjectName(QStringLiteral("phoneExitYes"));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addWidget(no, 1);
    buttons->addWidget(yes, 1);
    layout->addLayout(buttons);
    panel->setContentLayout(layout);

    QObject::connect(no, &QPushButton::clicked, panel,
                     [panel] { Navigator::closeOwnRoute(panel); });
    QObject::connect(yes, &QPushButton::clicked, panel, [] { quit(0); });
    return AlertDialogPanel::open(context, panel, true);
}

void ExitDialogM::onSystemBack(QWidget* page, QPointer<Route>& open) {
    // The QPointer turns null once the route is deleted, so a destroyed dialog counts as not open;
    // a route that exists but is no longer active is not closed again.
    if (open && open->isActive()) {
        open->close();
        return;
    }
    // Unless the page is the top route, the gesture opens nothing, so no dialog appears on behalf
    // of a covered page.
    if (!SystemBack::isTopRoute(page)) return;
    open = show(page);
}

} // namespace kv
