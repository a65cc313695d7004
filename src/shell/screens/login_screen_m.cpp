/*
 * Shows the role choice column on a white phone page and turns the back gesture into the exit
 * dialog.
 */
#include "shell/screens/login_screen_m.h"

#include "shell/screens/exit_dialog_m.h"
#include "shell/screens/system_back.h"
#include "shell/screens/welcome_contents.h"

#include <QVBoxLayout>

namespace kv {

LoginScreenM::LoginScreenM(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LoginScreenM"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(roleChoiceColumn(this, true));
    // The page keeps the dialog's route between gestures, and the QPointer goes null once that
    // route is destroyed.
    SystemBack::install(this, [this] { ExitDialogM::onSystemBack(this, m_exitDialog); });
}

} // namespace kv
