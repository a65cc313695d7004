// The printing state: the chosen printer kind, discovery states and the saved printer lists.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace kv {

class PrinterProvider : public QObject {
    Q_OBJECT
public:
    explicit PrinterProvider(QObject* parent = nullptr) : QObject(parent) {}

    QString selectedPrinterType() const { return m_selectedPrinterType; }
    QString bluetoothState() const { return m_bluetoothState; }
    QString usbState() const { return m_usbState; }
    // Empty until the printer pages first reload them from the preferences.
    const QStringList& savedPrinterList() const { return m_savedPrinterList; }
    const QStringList& printerIpList() const { return m_printerIpList; }
    const QStringList& bluetoothPrinterList() const { return m_bluetoothPrinterList; }

    // Reloads the saved printers alone from "savedPrinterList" and notifies, for screens that
    // show whether printers are set up before any printer page has been opened.
    void loadSavedPrinters();

signals:
    void changed();

private:
    QString m_selectedPrinterType = QStringLiteral("USB");
    QString m_bluetoothState = QStringLiteral("none");
    QString m_usbState = QStringLiteral("none");
    QStringList m_savedPrinterList;
    QStringList m_printerIpList;
    QStringList m_bluetoothPrinterList;
};

} // namespace kv
