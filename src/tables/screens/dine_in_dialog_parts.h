// What the dine-in dialogs are built from: their card with a scrolling body, the dividers and
// buttons, the field error line, and the way out to a fresh cashier frame.
#pragma once

#include "foundation/screens/alert_dialog_panel.h"

#include <QString>

class QLabel;
class QPushButton;
class QScrollArea;

namespace kv {

class TablesProvider;

// A card whose body scrolls once the window is too low for it.
class DineInDialogPanel : public AlertDialogPanel {
    Q_OBJECT
public:
    explicit DineInDialogPanel(QWidget* body, QWidget* parent = nullptr);
    QScrollArea* scrollArea() const { return m_scroll; }
    QSize sizeHint() const override;

private:
    QWidget* m_body;
    QScrollArea* m_scroll;
};

class DineInDialogParts {
public:
    static TablesProvider& tables();
    static QLabel* title(const QString& text, const QString& objectName);
    static QWidget* divider();
    // "Cancel": white, outlined in grey.
    static QPushButton* outlinedButton(const QString& label, const QString& objectName);
    // Filled in the primary colour.
    static QPushButton* primaryButton(const QString& label, const QString& objectName);
    // The small red line under a field; hidden while empty.
    static QLabel* errorLine(const QString& objectName);
    static void showError(QLabel* line, const QString& text);
    // After a completed action: closes the dialog the panel lies in and opens a fresh cashier
    // frame in place of the page, for the layout the dialog was opened in.
    static void closeToCashierHome(QWidget* panel, bool phone);
};

} // namespace kv
