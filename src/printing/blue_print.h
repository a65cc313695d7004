// The bytes of one or more tickets for a BLE printer, written in 512-byte chunks to whichever
// characteristic of the device takes them all.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"
#include "printing/ble_client.h"

#include <QByteArray>
#include <QList>

#include <chrono>
#include <memory>

namespace kv {

class BluePrint {
public:
    static constexpr int chunkLength = 512;
    static constexpr std::chrono::milliseconds defaultWriteTimeout{15000};

    // Appends; printing never consumes the buffer, so one buffer can be written many times.
    void add(const QByteArray& bytes) { m_buffer.append(bytes); }
    const QByteArray& buffer() const { return m_buffer; }
    // Every chunk holds 512 bytes but the last (1 to 512); an empty buffer has no chunk.
    QList<QByteArray> getChunks() const;

    std::chrono::milliseconds writeTimeout() const { return m_writeTimeout; }
    void setWriteTimeout(std::chrono::milliseconds timeout) { m_writeTimeout = timeout; }

    // Offers all chunks to the device's characteristics, those with the write property first,
    // until one takes every chunk. Succeeds only then, so the caller counts a print only when
    // it reached the printer; a failed discovery or no accepting characteristic is an error.
    QCoro::Task<Status> printData(std::shared_ptr<BleDevice> device);

private:
    static QCoro::Task<bool> tryPrint(std::shared_ptr<BleCharacteristic> characteristic,
                                      QList<QByteArray> chunks, std::chrono::milliseconds timeout);

    QByteArray m_buffer;
    std::chrono::milliseconds m_writeTimeout = defaultWriteTimeout;
};

} // namespace kv
