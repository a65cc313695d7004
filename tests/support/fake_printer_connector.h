// A printer connector for tests: records every print and answers as told per printer name.
#pragma once

#include "printing/printer_connector.h"

#include <QCoro/QCoroTimer>
#include <QHash>
#include <QList>
#include <QTimer>

#include <chrono>

namespace kvtest {

class FakePrinterConnector : public kv::PrinterConnector {
public:
    enum class Answer { Print, Refuse, Hang };
    struct Sent {
        kv::PrinterInput input;
        kv::PrinterKind kind = kv::PrinterKind::Usb;
        QByteArray bytes;
    };

    // How the printer of that name answers; Print when not told.
    QHash<QString, Answer> answers;
    // Every print offered, in order, whatever the answer.
    QList<Sent> sent;
    std::chrono::milliseconds hangFor{400};
    int hanging = 0;
    // The USB printers the system offers, in the order listed; none unless told.
    QList<kv::SystemPrinter> usbPrinterList;

    QCoro::Task<QList<kv::SystemPrinter>> usbPrinters() override {
        QList<kv::SystemPrinter> listed = usbPrinterList;
        co_return listed;
    }
    QCoro::Task<bool> connectPrinter(kv::PrinterInput input, kv::PrinterKind) override {
        m_last = input;
        co_return answers.value(input.name, Answer::Print) == Answer::Print;
    }
    QCoro::Task<bool> send(QByteArray bytes, kv::PrinterKind kind) override {
        auto printing = print(m_last, kind, std::move(bytes));
        co_return co_await std::move(printing);
    }
    // A hanging printer answers (true) only after `hangFor`: set it past the time-out under test,
    // and let the test run until `hanging` is 0 so no wait outlives it.
    QCoro::Task<bool> print(kv::PrinterInput input, kv::PrinterKind kind,
                            QByteArray bytes) override {
        const Answer answer = answers.value(input.name, Answer::Print);
        sent.append({input, kind, bytes});
        if (answer == Answer::Hang) {
            ++hanging;
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(hangFor);
            co_await timer;
            --hanging;
            co_return true;
        }
        co_return answer == Answer::Print;
    }

private:
    kv::PrinterInput m_last;
};

} // namespace kvtest
