#include "support/printed_tickets.h"

#include "esc_pos/esc_pos_decoder.h"
#include "foundation/app_pref.h"
#include "printing/printer_provider.h"
#include "printing/printer_record.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

namespace kvtest {

namespace {

const QString paidLine = QStringLiteral("P A I D");
const QString unpaidLine = QStringLiteral("U N P A I D");

// What one ticket of a job (its lines up to a cut) is.
struct Ticket {
    enum class Kind { Bill, Kot, Other };
    Kind kind = Kind::Other;
    QString number; // the bill's id, the KOT's number
    QString paid;   // a bill's paid line, as printed
    QString firstLine;
};

// The text of a row printed three times as wide, the size both tickets give their numbers;
// a line without such text gives none.
std::optional<QString> bigText(const EscPosItem& line) {
    std::optional<QString> text;
    for (const EscPosSegment& segment : line.segments) {
        if (segment.style.width != 3) continue;
        text = text.value_or(QString()) + segment.text;
    }
    if (text) return text->trimmed();
    return std::nullopt;
}

Ticket readTicket(const QList<EscPosItem>& lines) {
    Ticket ticket;
    QStringList big;
    for (const EscPosItem& line : lines) {
        const QString text = line.lineText().simplified();
        if (ticket.firstLine.isEmpty()) ticket.firstLine = text;
        if (const auto row = bigText(line)) big << *row;
        if (ticket.paid.isEmpty() && (text == paidLine || text == unpaidLine)) ticket.paid = text;
    }
    if (!big.isEmpty() && big.first() == QStringLiteral("KOT")) {
        ticket.kind = Ticket::Kind::Kot;
        ticket.number = big.value(1);
    } else if (!big.isEmpty()) {
        ticket.kind = Ticket::Kind::Bill;
        ticket.number = big.first();
    }
    return ticket;
}

QString nameOf(const Ticket& ticket) {
    switch (ticket.kind) {
    case Ticket::Kind::Bill: {
        const QString paid = ticket.paid == paidLine     ? QStringLiteral("paid")
                             : ticket.paid == unpaidLine ? QStringLiteral("unpaid")
                                                         : QStringLiteral("without paid line");
        return QStringLiteral("bill %1 %2").arg(ticket.number, paid);
    }
    case Ticket::Kind::Kot:
        return QStringLiteral("kot %1").arg(ticket.number);
    case Ticket::Kind::Other:
        break;
    }
    return QStringLiteral("ticket ") + ticket.firstLine;
}

// The tickets of a job, split at the cuts; what follows the last cut (feeds, a kick) and pieces
// without a printed character are no ticket.
QList<Ticket> ticketsOf(const EscPosDecoded& decoded) {
    QList<Ticket> tickets;
    QList<EscPosItem> lines;
    bool printed = false;
    auto close = [&] {
        if (printed) tickets << readTicket(lines);
        lines.clear();
        printed = false;
    };
    for (const EscPosItem& item : decoded.items) {
        if (item.kind == EscPosItem::Kind::Cut) close();
        if (item.kind != EscPosItem::Kind::Line) continue;
        lines << item;
        printed = printed || !item.lineText().trimmed().isEmpty();
    }
    close();
    return tickets;
}

// Runs whatever is ready, and whatever that makes ready, without waiting for a timer. Deferred
// deletions come in their turn: a client's queued wake-up of the next job to the same printer
// must reach it before the object that sends it goes.
void processReadyEvents() {
    QAbstractEventDispatcher* dispatcher = QCoreApplication::eventDispatcher();
    for (int idleRounds = 0, round = 0; idleRounds < 2 && round < 10000; ++round)
        idleRounds = dispatcher->processEvents(QEventLoop::AllEvents) ? 0 : idleRounds + 1;
}

// Processes events, waiting for them, until `done` holds; false when `timeoutMs` ran out first.
bool processEventsUntil(const std::function<bool()>& done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    QTimer wake;
    wake.start(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::eventDispatcher()->processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace

PrintedTickets::PrintedTickets(kv::PrinterProvider& printer, int hostNumber) {
    m_listener.setHostNumber(hostNumber);
    QVERIFY(m_listener.listen());
    kv::PrinterRecord record(m_listener.host(), kv::PrinterRecord::lanType(),
                             QStringLiteral("9100"));
    record.kot = true;
    record.bill = true;
    record.paper80 = true;
    record.paper58 = false;
    QVERIFY(kv::AppPref::setPrinterList({record.toText()}));
    QVERIFY(kv::AppPref::setPrinterIPList({m_listener.host()}));
    // The language the application stores at start-up: tickets in English alone.
    QVERIFY(kv::AppPref::setDisplayLanMenu());
    printer.setNetworkSettings({m_listener.port(), 2000, 10});
}

QStringList PrintedTickets::log() {
    // A closed job may let the next print to the same printer start.
    for (;;) {
        processReadyEvents();
        const int seen = int(m_listener.connections().size());
        if (m_listener.closedCount() == seen || !waitForJobs(seen)) break;
    }
    QStringList names;
    for (const PrinterListener::Connection& connection : m_listener.connections())
        names << (connection.closedNs < 0 ? QStringLiteral("unfinished job")
                                          : jobName(connection.bytes));
    return names;
}

QStringList PrintedTickets::lines(int index) const {
    const auto& connections = m_listener.connections();
    if (index < 0 || index >= connections.size() || connections.at(index).closedNs < 0) return {};
    QStringList out;
    for (const EscPosItem& line : decodeEscPos(connections.at(index).bytes).lines())
        out << line.lineText().simplified();
    return out;
}

QStringList PrintedTickets::items(int index) const {
    QStringList out;
    enum class At { Outside, Heading, Items } at = At::Outside;
    for (const QString& line : lines(index)) {
        const bool rule = !line.isEmpty() && line.count(QLatin1Char('-')) == line.size();
        if (line == QStringLiteral("Items:") || line == QStringLiteral("Qty Item Rate Total")) {
            at = At::Heading;
        } else if (rule) {
            at = at == At::Heading ? At::Items : At::Outside;
        } else if (at == At::Items && !line.isEmpty()) {
            out << line;
        }
    }
    return out;
}

bool PrintedTickets::waitForJobs(int count, int timeoutMs) {
    return processEventsUntil([&] { return m_listener.closedCount() >= count; }, timeoutMs);
}

QString PrintedTickets::jobName(const QByteArray& bytes) {
    const EscPosDecoded decoded = decodeEscPos(bytes);
    if (!decoded.ok())
        return QStringLiteral("undecodable job: %1 at %2")
            .arg(decoded.error)
            .arg(decoded.errorOffset);
    const QList<Ticket> tickets = ticketsOf(decoded);
    if (tickets.size() == 2 && tickets.at(0).kind == Ticket::Kind::Bill &&
        tickets.at(1).kind == Ticket::Kind::Kot)
        return QStringLiteral("billAndKot %1 %2").arg(tickets.at(0).number, tickets.at(1).number);
    if (tickets.isEmpty()) return QStringLiteral("empty job");
    QStringList names;
    for (const Ticket& ticket : tickets)
        names << nameOf(ticket);
    return names.join(QStringLiteral(" + "));
}

} // namespace kvtest
