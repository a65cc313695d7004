#include "printing/cups_printer_connector.h"

#include "foundation/settings.h"

#include <cups/cups.h>

namespace kv {

namespace {

// The spooler is a setting so that a shop (or a test) can point the till at another one; libcups
// drops its cached connection whenever the server is set, so a changed setting takes effect at
// the next call.
void useConfiguredServer() {
    const QByteArray server = Settings::value(Settings::CupsServer).trimmed().toUtf8();
    cupsSetServer(server.isEmpty() ? nullptr : server.constData());
}

QString lastCupsError() {
    return QString::fromUtf8(cupsLastErrorString());
}

} // namespace

QCoro::Task<QList<SystemPrinter>> CupsPrinterConnector::usbPrinters() {
    useConfiguredServer();
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QList<SystemPrinter> printers;
    for (int i = 0; i < count; ++i) {
        const cups_dest_t& dest = dests[i];
        // An instance is the same queue with other default options; it is listed once.
        if (dest.instance) continue;
        const char* uri = cupsGetOption("device-uri", dest.num_options, dest.options);
        printers << SystemPrinter{QString::fromUtf8(dest.name),
                                  uri ? QString::fromUtf8(uri) : QString()};
    }
    cupsFreeDests(count, dests);
    if (count == 0) m_lastError = lastCupsError();
    co_return printers;
}

QCoro::Task<bool> CupsPrinterConnector::connectPrinter(PrinterInput input, PrinterKind kind) {
    if (kind != PrinterKind::Usb) {
        m_lastError = QStringLiteral("Classic Bluetooth printing is not offered");
        co_return false;
    }
    m_usbPrinter = input.name;
    useConfiguredServer();
    const QByteArray name = input.name.toUtf8();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest) {
        m_lastError = lastCupsError();
        co_return false;
    }
    cupsFreeDests(1, dest);
    co_return true;
}

QCoro::Task<bool> CupsPrinterConnector::send(QByteArray bytes, PrinterKind kind) {
    if (kind != PrinterKind::Usb) {
        m_lastError = QStringLiteral("Classic Bluetooth printing is not offered");
        co_return false;
    }
    co_return printRawNow(m_usbPrinter, bytes);
}

QCoro::Task<bool> CupsPrinterConnector::print(PrinterInput input, PrinterKind kind,
                                              QByteArray bytes) {
    if (kind != PrinterKind::Usb) {
        m_lastError = QStringLiteral("Classic Bluetooth printing is not offered");
        co_return false;
    }
    co_return printRawNow(input.name, bytes);
}

QCoro::Task<bool> CupsPrinterConnector::printRaw(QString destination, QByteArray bytes) {
    co_return printRawNow(destination, bytes);
}

bool CupsPrinterConnector::printRawNow(const QString& destination, const QByteArray& bytes) {
    if (destination.isEmpty()) {
        m_lastError = QStringLiteral("No printer named");
        return false;
    }
    useConfiguredServer();
    const QByteArray name = destination.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), "Kavrello POS", 0, nullptr);
    if (job == 0) {
        m_lastError = lastCupsError();
        return false;
    }
    bool taken = cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, "ticket",
                                   CUPS_FORMAT_RAW, 1) == HTTP_STATUS_CONTINUE;
    if (taken && !bytes.isEmpty())
        taken = cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) ==
                HTTP_STATUS_CONTINUE;
    // The document is finished even after a failed write, so the request ends and the
    // connection can serve the cancel below.
    const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) == IPP_STATUS_OK;
    if (taken && finished) return true;
    m_lastError = lastCupsError();
    // A half-sent job must not print a torn ticket.
    cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
    return false;
}

} // namespace kv
