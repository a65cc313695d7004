// The printing state: the chosen printer kind, discovery states and the saved printer lists.
#pragma once

#include "foundation/async_task.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

class QWidget;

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

    // One print the checkout asked for, as the printing side received it.
    struct PrintRequest {
        enum class Kind { Bill, Kot, BillAndKot };
        Kind kind = Kind::Bill;
        QString number; // the bill's order number, or the KOT's id for a KOT alone
        QString kotId;  // BillAndKot: the KOT's id
        nlohmann::ordered_json order;
        bool paid = false; // Bill: "P A I D" rather than "U N P A I D"
    };
    // The bill on every printer with the bill role. Completes when every printer is done.
    QCoro::Task<void> printBill(QWidget* context, QString orderNumber, nlohmann::ordered_json order,
                                bool paid);
    // The KOT on every printer with the KOT role.
    QCoro::Task<void> printKot(QWidget* context, QString kotId, nlohmann::ordered_json order);
    // Bill (always paid) and KOT in one job per printer, by each printer's roles.
    QCoro::Task<void> printWithDevice(QWidget* context, nlohmann::ordered_json order,
                                      QString orderNumber, QString kotId);
    // The same, started without waiting.
    void startPrintBill(QWidget* context, const QString& orderNumber,
                        const nlohmann::ordered_json& order, bool paid);
    void startPrintKot(QWidget* context, const QString& kotId, const nlohmann::ordered_json& order);
    // Every print asked for so far, oldest first (what the ticket printers were given).
    const QList<PrintRequest>& printRequests() const { return m_printRequests; }
    void clearPrintRequests() { m_printRequests.clear(); }

signals:
    void changed();
    void printRequested(const PrintRequest& request);

private:
    QString m_selectedPrinterType = QStringLiteral("USB");
    QString m_bluetoothState = QStringLiteral("none");
    QString m_usbState = QStringLiteral("none");
    QStringList m_savedPrinterList;
    QStringList m_printerIpList;
    QStringList m_bluetoothPrinterList;
    QList<PrintRequest> m_printRequests;
};

} // namespace kv
