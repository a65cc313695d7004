#include "printing/blue_print.h"

#include <QDebug>

#include <algorithm>

namespace kv {

QList<QByteArray> BluePrint::getChunks() const {
    QList<QByteArray> chunks;
    for (qsizetype offset = 0; offset < m_buffer.size(); offset += chunkLength)
        chunks.append(m_buffer.mid(offset, chunkLength));
    return chunks;
}

QCoro::Task<Status> BluePrint::printData(std::shared_ptr<BleDevice> device) {
    // Everything taken from the buffer is copied before the first wait.
    const QList<QByteArray> chunks = getChunks();
    const std::chrono::milliseconds timeout = m_writeTimeout;
    auto discovery = device->discoverServices();
    auto services = co_await std::move(discovery);
    if (!services) co_return Error{services.errorMessage()};

    QList<std::shared_ptr<BleCharacteristic>> characteristics;
    for (const auto& service : *services)
        characteristics.append(service->characteristics());
    // A printer's data characteristic is normally the one with the write property; trying those
    // first keeps most tickets from going half-way through a characteristic that refuses them.
    std::stable_partition(characteristics.begin(), characteristics.end(),
                          [](const auto& c) { return c->properties().write; });

    for (const auto& characteristic : characteristics) {
        auto attempt = tryPrint(characteristic, chunks, timeout);
        if (co_await std::move(attempt)) co_return Status::success();
    }
    co_return Error{
        QStringLiteral("no characteristic of \"%1\" took the print data").arg(device->name())};
}

QCoro::Task<bool> BluePrint::tryPrint(std::shared_ptr<BleCharacteristic> characteristic,
                                      QList<QByteArray> chunks, std::chrono::milliseconds timeout) {
    for (const QByteArray& chunk : chunks) {
        auto write = characteristic->write(chunk, timeout);
        const Status written = co_await std::move(write);
        if (!written) {
            qDebug().noquote() << "Print Data Error :" << written.errorMessage();
            co_return false;
        }
        qDebug().noquote() << "Print Data :" << chunk.size();
    }
    co_return true;
}

} // namespace kv
