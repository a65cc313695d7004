// What the tax pages share: the registration test, the registered registration holder, and the
// desktop and phone frames around their bodies.
#pragma once

#include <QColor>
#include <QString>

#include <nlohmann/json.hpp>

class QLabel;
class QPushButton;
class QWidget;

namespace kv {

class BulkEditProvider;
class CashierDrawer;

namespace tax {

// A registration list registers the shop when its first entry carries a number.
bool hasRegistration(const nlohmann::ordered_json& list);

// The application-wide registration holder.
BulkEditProvider& registeredBulkEdit();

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

// A filled button in the primary colour, 55 high.
QPushButton* primaryButton(const QString& objectName, const QString& label);

} // namespace tax
} // namespace kv
