// The white pane every catalogue add form fills: its title over a thin divider.
#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

namespace kv::sidepane {

// Makes the form a white pane and gives back its layout, which holds the title (named
// titleName) and the divider; the form's fields go below them.
QVBoxLayout* paneLayout(QWidget* form, const QString& title, const QString& titleName);

} // namespace kv::sidepane
