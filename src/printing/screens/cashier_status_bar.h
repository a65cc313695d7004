// The status bar at the foot of the cashier frames: the way home, whether printers are set up,
// whether the device is online, and the clock.
#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace kv {

class GeneralProvider;

// Reads the saved printers from PrinterProvider and the connectivity flag and time text from
// GeneralProvider, and redraws when either announces a change. While it lives it ticks
// GeneralProvider's clock once a second. What its Home button and printer block lead to is the
// frame's business: they only signal.
class CashierStatusBar : public QWidget {
    Q_OBJECT
public:
    explicit CashierStatusBar(QWidget* parent = nullptr);

    // The Home button ("statusHomeButton") is for frames whose body is not the ordering page.
    void setHomeVisible(bool visible);
    // The clock's tick; tests shorten it.
    void setClockInterval(int milliseconds);
    int clockInterval() const { return m_clock.interval(); }

    // What the bar shows now, as a person reads it.
    QString printerStatusText() const;
    QString serverStatusText() const;
    QString clockText() const;

signals:
    void homeClicked();
    void printerClicked();

private:
    void redraw();
    void updatePrinterBlock();

    GeneralProvider* m_general;
    QTimer m_clock;
    QPushButton* m_home = nullptr;
    QLabel* m_printerState = nullptr;
    QLabel* m_serverState = nullptr;
    QLabel* m_clockText = nullptr;
};

} // namespace kv
