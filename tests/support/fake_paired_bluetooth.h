// A paired Bluetooth service for screen tests: the devices it lists and whether it fails are the
// test's, its two event streams fire when the test says, and it counts what it was asked.
#pragma once

#include "printing/paired_bluetooth_service.h"

#include <QList>

namespace kvtest {

class FakePairedBluetooth : public kv::PairedBluetoothService {
public:
    // The service a tab made last, while it lives.
    static inline QList<FakePairedBluetooth*> made;
    FakePairedBluetooth() { made.append(this); }
    ~FakePairedBluetooth() override { made.removeOne(this); }
    static FakePairedBluetooth* last() { return made.isEmpty() ? nullptr : made.last(); }

    // What a read answers: the devices, or, with `failWith` set, that error.
    QList<kv::PairedBluetoothDevice> devices;
    QString failWith;
    int inits = 0;
    int reads = 0;

    QCoro::Task<kv::Status> init() override {
        ++inits;
        co_return kv::Status::success();
    }
    QCoro::Task<kv::Result<QList<kv::PairedBluetoothDevice>>> getPairedBluetoothDevices() override {
        ++reads;
        if (!failWith.isEmpty()) co_return kv::Error{failWith};
        const QList<kv::PairedBluetoothDevice> answer = devices;
        co_return answer;
    }

    void emitConnectionStatus(const QString& address, bool connected) {
        emit connectionStatus(address, connected);
    }
    void emitReceivedMessage(const QByteArray& message) { emit recievedMessageEvents(message); }
};

} // namespace kvtest
