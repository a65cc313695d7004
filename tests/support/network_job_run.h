// Runs one network printer job against a printer listener and keeps what the printer received.
#pragma once

#include "foundation/result.h"
#include "printing/network_printer_client.h"
#include "support/printer_listener.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

namespace kvtest {

struct NetworkJobRun {
    QString attempt;
    kv::Status status;
    QStringList failed;
    bool readyAtOnce = false; // the job had ended before the caller first waited
    QList<PrinterListener::Connection> connections;
};

// The job functions of the network tickets: they take the client's connect answer, the client,
// their input and the list of failed printers.
template <typename Input>
using NetworkJob = QCoro::Task<kv::Status> (*)(QString attempt, kv::NetworkPrinterClient& client,
                                               Input input, QStringList& failedPrinterIds);

// Connects a client to a listener on 127.0.0.1 (refused when not `listening`) and runs the job on
// it with a 1 ms disconnect delay; the connections are read once the printer saw every close.
template <typename Input>
NetworkJobRun runNetworkJob(NetworkJob<Input> job, const Input& input, bool listening = true,
                            PrinterListener::Mode mode = PrinterListener::Mode::Print) {
    PrinterListener listener;
    listener.setMode(mode);
    if (!listener.listen()) return {};
    if (!listening) listener.close();
    kv::NetworkPrinterClient client;
    client.setPort(listener.port());
    client.setConnectTimeoutMs(2000);
    client.setDisconnectDelayMs(1);

    NetworkJobRun run;
    auto connecting = client.connectToPrinter(listener.host());
    run.attempt = QCoro::waitFor(std::move(connecting));
    auto running = job(run.attempt, client, input, run.failed);
    run.readyAtOnce = running.isReady();
    run.status = QCoro::waitFor(std::move(running));
    if (!listener.connections().isEmpty()) listener.waitForClosed(listener.connections().size());
    run.connections = listener.connections();
    return run;
}

} // namespace kvtest
