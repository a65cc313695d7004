/*
 * Lists the paired Bluetooth devices and lets one be chosen, connected, test printed and
 * forgotten. The lists, the selected position and the stored remembered printer are the state, and
 * redraw rebuilds the card and rows from them, so code here changes state first and then calls
 * redraw. Refresh reads the devices from the service in a coroutine. A press selects a row, its
 * Connect button opens the printing type dialog, and Done remembers the printer and moves the
 * device from the paired to the connected list.
 */
#include "printing/screens/paired_bluetooth_devices_m.h"

#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/not_found.h"
#include "printing/esc_pos_builder.h"
#include "printing/paired_bluetooth_service.h"
#include "printing/printer_connector.h"
#include "printing/printer_provider.h"
#include "printing/printer_record.h"
#include "printing/remembered_printer.h"
#include "printing/screens/device_tab_kit.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace kv {

namespace {

// One factory for the whole program, created empty on first use; while it is empty,
// pairedMakeService falls back to the BlueZ service.
PairedBluetoothDevicesM::ServiceFactory& pairedServiceFactory() {
    static PairedBluetoothDevicesM::ServiceFactory factory;
    return factory;
}

std::unique_ptr<PairedBluetoothService> pairedMakeService() {
    if (pairedServiceFactory()) return pairedServiceFactory()();
    return std::make_unique<BluezPairedBluetoothService>();
}

// A value as the tab shows and stores it: the text "null" for one the device did not give.
QString pairedShown(const QString& value) {
    return value.isEmpty() ? QStringLiteral("null") : value;
}

// Stack pages of the list area.
enum PairedListPage { PairedEmptyPage = 0, PairedRowsPage = 1, PairedBlankPage = 2 };

} // namespace

// Affects tabs made after this call. A tab creates its service in its constructor and keeps it
// until it is destroyed.
void PairedBluetoothDevicesM::setServiceFactory(ServiceFactory factory) {
    pairedServiceFactory() = std::move(factory);
}

// Laid out for 58 mm paper whatever width was chosen in the dialog.
QByteArray PairedBluetoothDevicesM::testTicket() {
    EscPosBuilder ticket(PaperWidth::Mm58);
    ticket.textLine(QStringLiteral("Printer connected successfully"), PlainStyle);
    ticket.textLine(QStringLiteral("Powered by Kavrello"), PlainStyle);
    ticket.textLine(QStringLiteral("Thank You"), PlainStyle);
    ticket.emptyLines(4);
    return ticket.bytes();
}

PairedBluetoothDevicesM::PairedBluetoothDevicesM(QWidget* parent)
    : QWidget(parent), m_printerProvider(AppRegistry::get<PrinterProvider>()),
      m_service(pairedMakeService()) {
    [[maybe_unused]] const auto opened = AppPref::init();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_cardArea = new QWidget;
    m_cardArea->setObjectName(QStringLiteral("pairedCardArea"));
    m_cardLayout = new QVBoxLayout(m_cardArea);
    m_cardLayout->setContentsMargins(16, 16, 16, 0);
    // Card area and list area have the same stretch, so they share the height while a printer is
    // remembered. With the card area hidden, the list takes all of it.
    outer->addWidget(m_cardArea, 1);

    auto* listArea = new QWidget;
    m_listStack = new QStackedLayout(listArea);
    auto* empty = new NotFound(QStringLiteral("Device"));
    empty->setObjectName(QStringLiteral("pairedNotFound"));
    // The pages must go in at the positions of PairedListPage, in this order, because redraw
    // switches by those numbers.
    m_listStack->insertWidget(PairedEmptyPage, empty);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("pairedRowsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* rows = new QWidget;
    m_rowsLayout = new QVBoxLayout(rows);
    // Room at the foot so the floating button never covers the last row.
    m_rowsLayout->setContentsMargins(16, 16, 16, 80);
    m_rowsLayout->setSpacing(12);
    scroll->setWidget(rows);
    m_listStack->insertWidget(PairedRowsPage, scroll);
    m_listStack->insertWidget(PairedBlankPage, new QWidget);
    outer->addWidget(listArea, 1);

    auto* refreshButton =
        new FloatingTabButton(deviceRefreshIcon(), QStringLiteral("Refresh"), this);
    refreshButton->setObjectName(QStringLiteral("pairedRefresh"));
    connect(refreshButton, &QPushButton::clicked, this, &PairedBluetoothDevicesM::refresh);
    m_refresh = refreshButton;

    // The events only say that something changed; the tab shows what it holds again.
    connect(m_service.get(), &PairedBluetoothService::connectionStatus, this,
            &PairedBluetoothDevicesM::redraw);
    connect(m_service.get(), &PairedBluetoothService::recievedMessageEvents, this,
            &PairedBluetoothDevicesM::redraw);
    // Draws the remembered printer before any device has been read, so the card does not wait for
    // the service. The signals are connected by now, so events during the start already lead to a
    // redraw.
    redraw();
    [[maybe_unused]] auto starting = m_service->init();
    refresh();
}

// The service goes with the tab, and with it the tab's listening.
PairedBluetoothDevicesM::~PairedBluetoothDevicesM() = default;

// Starts the read and returns without waiting for it; the rows change when the coroutine reaches
// its redraw.
void PairedBluetoothDevicesM::refresh() {
    [[maybe_unused]] auto reading = readPairedDevices();
}

QCoro::Task<void> PairedBluetoothDevicesM::readPairedDevices() {
    // The tab can be closed while the read is suspended. The pointer then becomes null, and the
    // coroutine must leave before it touches a member.
    QPointer<PairedBluetoothDevicesM> tab(this);
    auto reading = m_service->getPairedBluetoothDevices();
    const Result<QList<PairedBluetoothDevice>> devices = co_await std::move(reading);
    if (!tab) co_return;
    if (devices) {
        // Cleared only once a read has succeeded, so a failed one leaves the earlier rows in
        // place. Nothing suspends between clearing and filling, so two overlapping reads do not
        // mix their devices; the one that finishes last decides.
        m_pairedDevices.clear();
        for (const PairedBluetoothDevice& device : *devices)
            m_pairedDevices.append({pairedShown(device.name), pairedShown(device.address)});
    } else {
        qDebug().noquote() << QStringLiteral("Paired devices: ") + devices.errorMessage();
    }
    redraw();
}

void PairedBluetoothDevicesM::redraw() {
    // Items taken from a layout belong to the caller, hence the delete. The widgets go by
    // deleteLater because redraw can run from a press or click on one of them, which is still
    // handling its event.
    while (QLayoutItem* item = m_cardLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    const bool remembered = RememberedPrinter::hasPairedPrinter();
    if (remembered) {
        const RememberedPrinter::Paired printer = RememberedPrinter::pairedPrinter();
        m_cardLayout->addWidget(
            rememberedCard(printer.name.value_or(QStringLiteral("null")), printer.address));
        m_cardLayout->addStretch(1);
    }
    m_cardArea->setVisible(remembered);

    while (QLayoutItem* item = m_rowsLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    for (int i = 0; i < m_pairedDevices.size(); ++i)
        m_rowsLayout->addWidget(deviceRow(m_pairedDevices[i], i));
    m_rowsLayout->addStretch(1);
    // With no rows, the page depends on the connected list. After the sole paired device is
    // connected, the paired list holds 0 and the connected list 1, so the page is blank; "not
    // found" appears when both are empty.
    if (!m_pairedDevices.isEmpty())
        m_listStack->setCurrentIndex(PairedRowsPage);
    else
        m_listStack->setCurrentIndex(m_connectedDevices.isEmpty() ? PairedEmptyPage
                                                                  : PairedBlankPage);
    m_refresh->raise();
}

QWidget* PairedBluetoothDevicesM::rememberedCard(const QString& name, const QString& id) {
    // Made inside the tab, so its titles take the tab's reading side.
    auto* card = new DeviceRowCard(QStringLiteral("pairedRememberedCard"), true, {}, this);
    card->addTitles(name, id);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    QPushButton* disconnect =
        devicePrimaryButton(QStringLiteral("Disconnect"), QStringLiteral("pairedDisconnect"));
    QPushButton* test =
        devicePrimaryButton(QStringLiteral("Test Print"), QStringLiteral("pairedTestPrint"));
    buttons->addWidget(disconnect);
    buttons->addWidget(test);
    buttons->addStretch(1);
    // The cast is needed because QLayout has no addLayout; it holds because DeviceRowCard gives
    // itself a QVBoxLayout.
    qobject_cast<QVBoxLayout*>(card->layout())->addLayout(buttons);
    connect(disconnect, &QPushButton::clicked, this,
            &PairedBluetoothDevicesM::disconnectRemembered);
    connect(test, &QPushButton::clicked, this, &PairedBluetoothDevicesM::testPrint);
    return card;
}

// The callbacks capture the position, not the device. Code that changes m_pairedDevices must
// therefore call redraw, which makes new rows with positions that fit the list.
QWidget* PairedBluetoothDevicesM::deviceRow(const PairedBluetoothDevice& device, int position) {
    const bool selected = position == m_selected;
    auto* card = new DeviceRowCard(
        QStringLiteral("pairedDeviceRow"), selected,
        [this, position] {
            m_selected = position;
            redraw();
        },
        this);
    card->setProperty("address", device.address);
    card->addTitles(device.name, device.address);
    if (selected) {
        QPushButton* connectButton =
            devicePrimaryButton(QStringLiteral("Connect"), QStringLiteral("pairedConnect"));
        card->layout()->addWidget(connectButton);
        // Keeps the button at its own width on the reading side; otherwise the column would
        // stretch it across the card. It has to be in the layout already for the alignment to take
        // hold.
        card->layout()->setAlignment(connectButton, Qt::AlignLeading);
        connect(connectButton, &QPushButton::clicked, this,
                [this, position] { openPrintingTypeDialog(position); });
    }
    return card;
}

void PairedBluetoothDevicesM::openPrintingTypeDialog(int position) {
    QPointer<PairedBluetoothDevicesM> tab(this);
    // The kv:: is required: inside the class the plain name finds this member function, which
    // hides the shared one.
    kv::openPrintingTypeDialog(
        this, [this, tab, position](const PrintingTypeChoice& choice, AlertDialogPanel* panel) {
            // The tab may be gone, or a refresh may have shortened the list, while the dialog was
            // open. In either case the dialog closes and nothing is connected.
            if (!tab || position >= m_pairedDevices.size()) {
                Navigator::closeOwnRoute(panel);
                return;
            }
            // A copy, so it stays valid when the entry is removed from the list below.
            const PairedBluetoothDevice device = m_pairedDevices[position];
            PrinterRecord record(device.name, PrinterRecord::pairedBluetoothType(), device.address);
            choice.applyTo(record);
            // Must come before redraw, which reads the remembered printer back to build the card.
            RememberedPrinter::connectPairedPrinter(m_printerProvider, record);
            CustomToast().showCustomToast(this, device.name + QStringLiteral(" Connected!!"));
            m_connectedDevices.append(device);
            m_pairedDevices.removeAt(position);
            // Removing an entry shifts the later ones up. If position 1 of 3 is connected, the
            // former third device moves to position 1 and would appear selected without this
            // reset.
            m_selected = noSelection;
            redraw();
            Navigator::closeOwnRoute(panel);
        });
}

// The card's buttons act on the printer the card shows, the remembered one, also when the tab
// was made anew since it was chosen (after a restart the connected list is empty).
void PairedBluetoothDevicesM::disconnectRemembered() {
    // The call returns the printer it has just forgotten, which is needed to find its entry in the
    // connected list.
    const RememberedPrinter::Paired forgotten =
        RememberedPrinter::disconnectPairedPrinter(m_printerProvider);
    const std::optional<QString>& name = forgotten.name;
    const QString& address = forgotten.address;
    for (int i = 0; i < m_connectedDevices.size(); ++i) {
        // Both name and address must match, and a printer remembered without a name matches
        // nothing. The loop stops after one removal, since the later positions have then shifted.
        if (name && m_connectedDevices[i].name == *name &&
            m_connectedDevices[i].address == address) {
            m_connectedDevices.removeAt(i);
            break;
        }
    }
    redraw();
    // Connecting took the device out of the paired list, so the devices are read again to bring
    // its row back; the redraw before it removes the card without waiting for that.
    refresh();
}

void PairedBluetoothDevicesM::testPrint() {
    PrinterConnector* connector = m_printerProvider.printerConnector();
    if (!connector) return;
    // A Bluetooth printer is reached by its address; the name only labels it.
    const RememberedPrinter::Paired printer = RememberedPrinter::pairedPrinter();
    // A missing name is passed on as an empty string here, while the card shows it as "null".
    PrinterInput input{printer.name.value_or(QString()), printer.address};
    // Connect and send as one step, so a ticket never goes to a printer linked earlier when this
    // one cannot be reached. Failures are not reported.
    [[maybe_unused]] auto printing =
        connector->print(std::move(input), PrinterKind::Bluetooth, testTicket());
}

} // namespace kv
