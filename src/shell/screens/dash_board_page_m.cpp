#include "shell/screens/dash_board_page_m.h"

#include "shell/screens/phone_exit_dialog.h"
#include "shell/screens/system_back.h"
#include "shell/screens/welcome_contents.h"

namespace kv {

DashBoardPageM::DashBoardPageM(QWidget* parent) : LoginListeningPage(parent) {
    setObjectName(QStringLiteral("DashBoardPageM"));
    setContent(welcomeColumn(this, true));
    SystemBack::install(this, [this] { PhoneExitDialog::onSystemBack(this, m_exitDialog); });
}

} // namespace kv
