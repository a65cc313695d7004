// What the tax pages share: the desktop and phone frames around their bodies and the controls
// they draw alike.
#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace kv {

class CashierDrawer;

namespace tax {

// Gives the desktop page its app bar (logo, the "Sync" mark, "Admin"), the body and the owner's
// bottom bar. Object names: "taxHeaderBar", "taxLogo", "taxSyncMark", "taxAdminMark".
void buildDesktopFrame(QWidget* page, QWidget* body);

// The phone app bar: the leading control, then the person icon and "Admin" ("taxMAdmin").
QWidget* phoneAppBar(QWidget* leading);

// The phone drawer of the tax home: "Home", "Sync" and "Logout" ("taxDrawerHome",
// "taxDrawerSync", "taxDrawerLogout").
CashierDrawer* phoneDrawer(QWidget* page);

// A label of the kit's font whose text sits at the layout's leading side, whatever the script
// of the text (a fixed English text on an Arabic page included).
QLabel* text(const QString& objectName, const QString& text, int pixelSize, int weight = 400,
             const QColor& colour = Qt::black);

// A flat icon button with a pointing cursor, its icon size by size.
QToolButton* iconButton(const QString& objectName, const QString& icon, int size);

// A filled button in the primary colour, 55 high.
QPushButton* primaryButton(const QString& objectName, const QString& label);

} // namespace tax
} // namespace kv
