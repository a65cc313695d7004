// The shop's one saved printer as a network printer on this machine, and the print jobs it got,
// each named by what its tickets show.
#pragma once

#include "support/printer_listener.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kv {
class PrinterProvider;
}

namespace kvtest {

// Saves one network printer (bill and KOT roles, 80 mm, English tickets) listening on
// 127.0.0.`hostNumber` and points the provider's network prints at it, with a short wait before
// each disconnect. Every print job is one connection; a job is named when it has ended:
//   "bill 501 paid" / "bill 501 unpaid"  a bill: its big id row and its paid line
//   "kot AB-2"                           a KOT: the big "KOT" row and the big number row under it
//   "billAndKot 501 AB-2"                a saved-order print: the bill, then the KOT, in one job
class PrintedTickets {
public:
    explicit PrintedTickets(kv::PrinterProvider& printer, int hostNumber = 1);

    // The names of every job, oldest first, once no job that reached the printer is still
    // running: events are processed until every connection, and any that follows it, has closed.
    // Empty when no print reached the printer.
    QStringList log();
    // The printed lines of job `index` (counted from 0), blanks collapsed; empty while that job
    // has not ended.
    QStringList lines(int index) const;
    // The item rows of job `index`, blanks collapsed: on a KOT the rows under "Items:", on a bill
    // those under the "Qty Item Rate Total" heading, each up to the rule that ends them; for
    // every ticket of the job in order.
    QStringList items(int index) const;
    // Processes events until `count` jobs have ended, at most `timeoutMs`.
    bool waitForJobs(int count, int timeoutMs = 5000);

    PrinterListener& listener() { return m_listener; }

    // The name of one job's bytes: the names above, tickets that are neither joined by " + ",
    // and "ticket <first line>" for a ticket that is neither bill nor KOT.
    static QString jobName(const QByteArray& bytes);

private:
    PrinterListener m_listener;
};

} // namespace kvtest
