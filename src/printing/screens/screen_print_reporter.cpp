/*
 * Turns the outcome of a print into a toast or the printer-error dialog. Each report first asks
 * target() for a widget to stand on: the context while it lives, then the navigator of an
 * application window. With neither, the report is only logged, so a print can finish after its
 * screens are gone.
 */
#include "printing/screens/screen_print_reporter.h"

#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/navigator.h"

#include <QApplication>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcPrintReport, "kv.printing.report")

kv::Navigator* navigatorIn(QWidget* window) {
    if (!window) return nullptr;
    // The window may itself be the navigator, which findChild would miss because it searches
    // descendants only.
    if (auto* navigator = qobject_cast<kv::Navigator*>(window)) return navigator;
    return window->findChild<kv::Navigator*>();
}

} // namespace

namespace kv {

ScreenPrintReporter::ScreenPrintReporter(QWidget* context) : m_context(context) {}

void ScreenPrintReporter::noPrinterFound() {
    if (QWidget* where = target("No Printer Found!"))
        CustomToast().showFailedCustomToast(where, QStringLiteral("No Printer Found!"));
}

void ScreenPrintReporter::printerFailed(const QString& lastPrinterId) {
    if (QWidget* where = target("the printer-error dialog"))
        CustomAlertDialog().showPrinterErrorAlertDailog(where, lastPrinterId);
}

void ScreenPrintReporter::toast(const QString& message) {
    if (QWidget* where = target("a print toast")) CustomToast().showCustomToast(where, message);
}

void ScreenPrintReporter::failedToast(const QString& message) {
    if (QWidget* where = target("a print failure")) CustomToast().showFailedCustomToast(where, message);
}

QWidget* ScreenPrintReporter::mainWindow() {
    // No window is active while another application has the focus, and an active dialog may hold
    // no navigator; both cases fall through to the visible windows.
    if (Navigator* navigator = navigatorIn(QApplication::activeWindow())) return navigator;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (window->isVisible())
            if (Navigator* navigator = navigatorIn(window)) return navigator;
    return nullptr;
}

// The text in `what` serves the log line only; callers must test the result for null.
QWidget* ScreenPrintReporter::target(const char* what) const {
    if (m_context) return m_context;
    if (QWidget* window = mainWindow()) return window;
    qCWarning(lcPrintReport) << "No window to show" << what << "on";
    return nullptr;
}

} // namespace kv
