// A stand-in for BlueZ on a test's bus, with GATT characteristics that record their writes.
#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace kvtest {

// Owns "org.bluez" on its connection and answers the object manager's GetManagedObjects at "/",
// GattCharacteristic1.WriteValue on its characteristics, the adapter's discovery calls and its
// "Powered" property, and Device1.Connect/Disconnect. Objects are added before or between calls;
// each object-list answer shows what is there at that moment.
class FakeBluez : public QDBusVirtualObject {
    Q_OBJECT
public:
    enum class Answer { Accept, Refuse, NeverAnswer, FailAtChunk };

    struct Characteristic {
        QString path;
        Answer answer = Answer::Accept;
        int failAt = 0;             // FailAtChunk: the write counted from 0 that fails
        QList<QByteArray> offered;  // every value written, accepted or not
        QByteArray accepted;        // the accepted values joined
        QList<QVariantMap> options; // the options of each write
    };

    explicit FakeBluez(QDBusConnection bus);
    ~FakeBluez() override;

    // Registers the objects and the name; false with `error` filled when the bus refuses.
    bool start(QString* error);

    // "/org/bluez/hci0/dev_AA_BB_..."; without a name the device has no "Name" property.
    // A connected device has its services resolved.
    QString addDevice(const QString& address, const QString& name, bool connected,
                      bool paired = false);
    // A primary service of the device at the attribute handle (which gives its path).
    QString addService(const QString& devicePath, int handle);
    Characteristic* addCharacteristic(const QString& servicePath, int handle,
                                      const QStringList& flags, Answer answer = Answer::Accept,
                                      int failAt = 0);

    // Sets one property; with `announce`, emits PropertiesChanged for it as BlueZ does.
    void setProperty(const QString& path, const QString& interface, const QString& name,
                     const QVariant& value, bool announce = false);
    // Sets and announces a Device1 property just after the next object-list answer is sent, so
    // that a client sees the old value and then the change.
    void changeAfterNextAnswer(const QString& devicePath, const QString& name,
                               const QVariant& value);

    // A hung BlueZ: object-list calls get no answer.
    void setObjectListSilent(bool silent) { m_objectListSilent = silent; }

    // The adapter "/org/bluez/hci0", powered at the start. Without it every adapter call is
    // refused as an unknown object.
    static QString adapterPath();
    void removeAdapter();
    void setPowered(bool powered);
    // How Properties.Set of "Powered" is answered; Accept powers the adapter.
    void setPowerOnAnswer(Answer answer) { m_powerOnAnswer = answer; }
    int powerOnRequests() const { return m_powerOnRequests; }

    // Discovery: StartDiscovery needs a powered adapter; the filter of the last
    // SetDiscoveryFilter.
    bool discovering() const { return m_discovering; }
    QVariantMap discoveryFilter() const { return m_discoveryFilter; }
    int discoveryStarts() const { return m_discoveryStarts; }
    int discoveryStops() const { return m_discoveryStops; }
    // An advertisement heard: a new device is added and announced with InterfacesAdded, a known
    // one announces a fresh RSSI. Returns the device's path.
    QString advertise(const QString& address, const QString& name);

    // How Device1.Connect and Disconnect of the device are answered (Accept when not set);
    // Accept sets and announces "Connected".
    void setConnectAnswer(const QString& devicePath, Answer answer) {
        m_connectAnswers[devicePath] = answer;
    }
    void setDisconnectAnswer(const QString& devicePath, Answer answer) {
        m_disconnectAnswers[devicePath] = answer;
    }
    // "Connect <path>" / "Disconnect <path>", in the order asked.
    const QStringList& deviceCalls() const { return m_deviceCalls; }

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    bool answerWrite(const QDBusMessage& message);
    bool answerAdapter(const QDBusMessage& message);
    bool answerProperties(const QDBusMessage& message);
    bool answerDevice(const QDBusMessage& message);
    // Sends the answer's outcome; false when the message gets no answer at all.
    void answerAs(const QDBusMessage& message, Answer answer, const QString& refusal);

    QDBusConnection m_bus;
    QMap<QString, QMap<QString, QVariantMap>> m_objects;
    QMap<QString, std::shared_ptr<Characteristic>> m_characteristics;
    struct PendingChange {
        QString path;
        QString name;
        QVariant value;
    };
    QList<PendingChange> m_afterAnswer;
    bool m_objectListSilent = false;
    bool m_registered = false;
    Answer m_powerOnAnswer = Answer::Accept;
    int m_powerOnRequests = 0;
    bool m_discovering = false;
    QVariantMap m_discoveryFilter;
    int m_discoveryStarts = 0;
    int m_discoveryStops = 0;
    QMap<QString, Answer> m_connectAnswers;
    QMap<QString, Answer> m_disconnectAnswers;
    QStringList m_deviceCalls;
};

} // namespace kvtest
