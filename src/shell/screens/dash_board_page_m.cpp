/*
 * Fills the phone welcome page with the phone form of the column and ties its back gesture to the
 * exit dialog's kept route.
 */
#include "shell/screens/dash_board_page_m.h"

#include "shell/screens/exit_dialog_m.h"
#include "shell/screens/system_back.h"
#include "shell/screens/welcome_contents.h"

namespace kv {

DashBoardPageM::DashBoardPageM(QWidget* parent) : LoginListeningPage(parent) {
    setObjectName(QStringLiteral("DashBoardPageM"));
    setContent(welcomeColumn(this, true));
    SystemBack::install(this, [this] { ExitDialogM::onSystemBack(this, m_exitDialog); });
}

} // namespace kv
