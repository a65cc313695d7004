#include "ordering/screens/menu_screen.h"

namespace kv {

MenuScreen::MenuScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MenuScreen"));
}

MenuScreen::~MenuScreen() = default;

} // namespace kv
