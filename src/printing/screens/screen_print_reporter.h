// Shows a print operation's report over the screen that started it, or the main window.
#pragma once

#include "printing/print_reporter.h"

#include <QPointer>
#include <QWidget>

namespace kv {

// A print outlives the screen that started it (a dialog that closed, a page that was replaced),
// so the context is held weakly; once it is gone the report goes to the application's window.
class ScreenPrintReporter : public PrintReporter {
public:
    explicit ScreenPrintReporter(QWidget* context);

    void noPrinterFound() override;
    void printerFailed(const QString& lastPrinterId) override;
    void toast(const QString& message) override;
    void failedToast(const QString& message) override;

    // The navigator of the application's window: the active window's when it holds one, else the
    // first shown top-level window's. Null when no window holds a navigator.
    static QWidget* mainWindow();

private:
    // The context while it lives, else mainWindow(); null (and a diagnostic line) when neither.
    QWidget* target(const char* what) const;

    QPointer<QWidget> m_context;
};

} // namespace kv
