// The USB printer tab of both layouts: lists the printers the system offers, picks one for the USB
// send, saves it as a printer of the shop, sends a test print and disconnects it again.
#pragma once

#include "foundation/async_task.h"

#include <QStringList>
#include <QWidget>

class QPushButton;
class QStackedLayout;
class QVBoxLayout;

namespace kv {

class PrinterProvider;
struct ConnectedPrinter;

class UsbDevicesMPage : public QWidget {
    Q_OBJECT
public:
    explicit UsbDevicesMPage(QWidget* parent = nullptr);

    // The position of the highlighted discovered card; PrinterProvider::noSelection for none.
    int selectedRow() const { return m_selectedRow; }
    // The name of the printer saved on this tab, when there is one.
    const QStringList& connectedPrinters() const { return m_connectedPrinters; }

    // Empties the provider's USB device list and fills it again with the printers the connector
    // reports, in its order.
    QCoro::Task<void> scan();
    // Makes the printer the one the USB send prints on in this run.
    void selectDevice(const ConnectedPrinter& printer);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void startScan();
    void redraw();
    QWidget* connectedCard(const QString& name);
    QWidget* deviceCard(const ConnectedPrinter& printer, int position);
    void connectPrinter(const ConnectedPrinter& printer);
    void disconnectPrinter(const QString& name);
    QCoro::Task<void> testPrint();

    PrinterProvider& m_printerProvider;
    int m_selectedRow;
    QStringList m_connectedPrinters;
    QVBoxLayout* m_connectedLayout = nullptr;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_emptyBox = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QPushButton* m_refresh = nullptr;
};

} // namespace kv
