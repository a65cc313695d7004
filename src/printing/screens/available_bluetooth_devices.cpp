/*
 * Shows the BLE printers as cards, connected ones above those found by scanning, and lets the user
 * connect, save, forget and test them. A timer polls the provider for connected devices, and its
 * changed signal leads to redraw. A scan starts through enableBT and getBluetoothDevices, while
 * its results come separately through the report subscription into handleReport. redraw then
 * rebuilds the cards from the provider's list and m_found, so code that alters m_found, m_busy or
 * m_selected has to call it. The asynchronous methods are started without being awaited and can
 * outlast the widget, hence the guarded pointers checked after each wait.
 */
#include "printing/screens/available_bluetooth_devices.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/precise_pause.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/common_loader.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/not_found.h"
#include "printing/location_permission.h"
#include "printing/printer_provider.h"
#include "printing/printer_record.h"
#include "printing/screens/device_tab_kit.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace kv {

namespace {

// One static instance, made on first use and shared by the tabs. The constructor already uses the
// intervals and the permission object, so setSettings has to come before a tab is made.
AvailableBluetoothDevices::Settings& bleTabSettings() {
    static AvailableBluetoothDevices::Settings settings;
    return settings;
}

// Compares identifiers, because two devices may carry the same name.
bool bleListed(const BleScanReport& devices, const QString& identifier) {
    return std::any_of(
        devices.cbegin(), devices.cend(),
        [&identifier](const BleScanResult& device) { return device.identifier == identifier; });
}

// Whether a BLE printer of exactly this name is saved: only a "Bluetooth" record's "id" counts.
bool bleSavedAlready(const QStringList& savedPrinters, const QString& name) {
    const QList<PrinterRecord> records = PrinterRecord::readAll(savedPrinters);
    return std::any_of(records.cbegin(), records.cend(), [&name](const PrinterRecord& record) {
        return record.type == PrinterRecord::bluetoothType() && record.id == name;
    });
}

// The refresh arrow in the button's own text colour, for the phone's plain floating button.
QIcon bleTintedIcon(const QIcon& icon, const QColor& colour) {
    // At a pixel ratio of 2 an 18 by 18 icon is drawn from up to 36 by 36 pixels, which keeps it
    // sharp on dense screens.
    QPixmap pixmap = icon.pixmap(QSize(18, 18), 2.0);
    QPainter painter(&pixmap);
    // SourceIn paints the colour just where the icon already has pixels and keeps their
    // transparency. The default mode would fill the whole square.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), colour);
    // The painter has to let go of the pixmap before the icon is made from it.
    painter.end();
    return QIcon(pixmap);
}

void bleClear(QVBoxLayout* layout) {
    // Takes index 0 each time because the remaining items move up.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // A redraw can start inside a click on one of these cards, so deleting at once would
            // destroy the sender during its own signal. Deletion waits for the event loop, and
            // hiding keeps the old card from showing until then.
            widget->hide();
            widget->deleteLater();
        }
        // Taking an item passes it to the caller, so it is freed here. The stretch at the end has
        // no widget and needs just this.
        delete item;
    }
}

} // namespace

void AvailableBluetoothDevices::setSettings(const Settings& settings) {
    bleTabSettings() = settings;
}

// The delegated constructor does all the setting up; the object name set afterwards belongs to the
// desktop variant.
AvailableBluetoothDevices::AvailableBluetoothDevices(QWidget* parent)
    : AvailableBluetoothDevices(SampleTestOrder::Variant::Desktop, parent) {
    setObjectName(QStringLiteral("availableBluetoothDevices"));
}

AvailableBluetoothDevices::AvailableBluetoothDevices(SampleTestOrder::Variant variant,
                                                     QWidget* parent)
    : QWidget(parent), m_variant(variant), m_printerProvider(AppRegistry::get<PrinterProvider>()),
      m_client(m_printerProvider.bleClient()), m_settings(bleTabSettings()) {
    [[maybe_unused]] const auto opened = AppPref::init();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedLayout;
    outer->addLayout(m_stack);
    QWidget* loader = CommonLoader::commonLoader();
    // The loader must be added first: redraw picks the pages by number, 0 for the loader and 1 for
    // the content.
    m_stack->addWidget(loader);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("bleContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_empty = new NotFound(QStringLiteral("Device"));
    m_empty->setObjectName(QStringLiteral("bleNotFound"));
    column->addWidget(m_empty, 1);
    m_connectedRows = new QWidget;
    m_connectedRows->setObjectName(QStringLiteral("bleConnectedRows"));
    m_connectedLayout = new QVBoxLayout(m_connectedRows);
    m_connectedLayout->setContentsMargins(16, 16, 16, 0);
    m_connectedLayout->setSpacing(12);
    column->addWidget(m_connectedRows);
    m_foundScroll = new QScrollArea;
    m_foundScroll->setObjectName(QStringLiteral("bleFoundScroll"));
    m_foundScroll->setWidgetResizable(true);
    m_foundScroll->setFrameShape(QFrame::NoFrame);
    auto* foundRows = new QWidget;
    m_foundLayout = new QVBoxLayout(foundRows);
    // Room at the foot so the floating button never covers the last card.
    m_foundLayout->setContentsMargins(16, 12, 16, 80);
    m_foundLayout->setSpacing(12);
    m_foundScroll->setWidget(foundRows);
    column->addWidget(m_foundScroll, 1);
    m_stack->addWidget(content);

    // A child of the tab itself and not of the stack, so it floats over both pages; redraw raises
    // it again after new cards are added.
    m_refresh = new FloatingTabButton(deviceRefreshIcon(),
                                      AppLocalizations::of(this)->text(u"Refresh"), this);
    m_refresh->setObjectName(QStringLiteral("bleRefresh"));
    if (phone()) {
        // The phone's button keeps the default dark label and icon on the primary colour.
        m_refresh->setIcon(bleTintedIcon(deviceRefreshIcon(), Qt::black));
        // Edits the button's style text, so it depends on the exact words "color: white" in it. If
        // that text changes, nothing is replaced and the label stays as it was.
        m_refresh->setStyleSheet(m_refresh->styleSheet().replace(QStringLiteral("color: white"),
                                                                 QStringLiteral("color: black")));
    }
    connect(m_refresh, &QPushButton::clicked, this,
            [this] { [[maybe_unused]] auto asking = enableBT(); });
    // Connections made or lost elsewhere also show up here through this signal.
    connect(&m_printerProvider, &PrinterProvider::changed, this,
            &AvailableBluetoothDevices::redraw);

    if (!m_client) {
        // Without Bluetooth there is nothing to wait for.
        m_busy = false;
        redraw();
        return;
    }
    // Subscribes before a scan can start, so the first report is not missed.
    m_subscription = m_client->subscribeScanReports(
        [this](const BleScanReport& report) { handleReport(report); });
    // Started and left to run on its own: neither the scan nor the polling waits for the
    // permission answer.
    [[maybe_unused]] auto permission = checkLocationPermission();
    // Sets the interval but does not start the timer; the delayed block below does that.
    makePrecise(m_poll).setInterval(m_settings.pollInterval);
    connect(&m_poll, &QTimer::timeout, this,
            [this] { [[maybe_unused]] auto polling = m_printerProvider.getConnectedDeviceList(); });
    // A zero delay lets the constructor finish before Bluetooth is asked for, so toasts and
    // redraws work on a complete widget. With `this` as context the block is dropped if the tab is
    // destroyed first.
    QTimer::singleShot(0, this, [this] {
        [[maybe_unused]] auto asking = enableBT();
        m_poll.start();
    });
    redraw();
}

AvailableBluetoothDevices::~AvailableBluetoothDevices() {
    // Reports of a scan still running belong to no one now; on the desktop the scan ends by
    // its own time-out.
    m_subscription.reset();
    // The subscription goes before the timer and the scan are stopped, because its callback holds
    // a plain `this`.
    m_poll.stop();
    // The client is null when there is no Bluetooth, so it is tested here too.
    if (phone() && m_client) m_client->stopScan();
}

QCoro::Task<void> AvailableBluetoothDevices::checkLocationPermission() {
    // The test object from the settings takes precedence over the platform's. After the first wait
    // no member is used, only this reference and local values, so the method needs no guarded
    // pointer, but the object must live until the last request is answered.
    LocationPermission& location =
        m_settings.permission ? *m_settings.permission : LocationPermission::platform();
    const auto granted = [](LocationPermissionAnswer answer) {
        return answer == LocationPermissionAnswer::whileInUse ||
               answer == LocationPermissionAnswer::always;
    };
    auto checking = location.checkPermission();
    const LocationPermissionAnswer answer = co_await std::move(checking);
    qDebug().noquote() << QStringLiteral("Permission: ") + locationPermissionText(answer);
    // A first denial is followed by a request. If that comes back as deniedForever, one more
    // request is made; if it is granted, the position is read; a plain second denial ends the
    // matter. An answer outside the handled cases does nothing.
    if (answer == LocationPermissionAnswer::denied) {
        auto requesting = location.requestPermission();
        const LocationPermissionAnswer requested = co_await std::move(requesting);
        if (requested == LocationPermissionAnswer::deniedForever) {
            auto again = location.requestPermission();
            co_await std::move(again);
        } else if (granted(requested)) {
            auto locating = location.getCurrentPosition();
            co_await std::move(locating);
        }
    } else if (granted(answer)) {
        auto locating = location.getCurrentPosition();
        // The position is used for nothing but the log line, and a failure to get it is logged in
        // its place.
        const Result<QString> position = co_await std::move(locating);
        qDebug().noquote() << QStringLiteral("getCurrentPosition(): ") +
                                  (position ? *position : position.errorMessage());
    } else if (answer == LocationPermissionAnswer::deniedForever) {
        auto requesting = location.requestPermission();
        co_await std::move(requesting);
    }
}

// Entry point for the first scan, the refresh button and the rescan after a disconnect.
QCoro::Task<void> AvailableBluetoothDevices::enableBT() {
    if (!m_client) co_return;
    QPointer<AvailableBluetoothDevices> self(this);
    auto asking = m_client->enableBluetooth();
    const QString answer = co_await std::move(asking);
    qDebug().noquote() << QStringLiteral("BLU: ") + answer;
    // The answer is text, and nothing but the exact word "true" goes on to a scan. The pointer is
    // tested first because the tab may have been closed while the system was asking.
    if (!self || answer != QLatin1String("true")) co_return;
    auto scanning = getBluetoothDevices();
    co_await std::move(scanning);
}

QCoro::Task<void> AvailableBluetoothDevices::getBluetoothDevices() {
    if (!m_client) co_return;
    QPointer<AvailableBluetoothDevices> self(this);
    // Shows the loader while the scan is being started. It is taken away once startScan has
    // answered, and the cards then follow from the reports.
    m_busy = true;
    redraw();
    if (phone()) CustomToast().showCustomToast(this, QStringLiteral("Searching For Devices..."));
    // Read again for each scan, because handleReport uses these names to decide between
    // reconnecting and listing. An unset preference gives an empty list, so nothing is
    // reconnected.
    m_savedNames = AppPref::getBluetoothPrinterList().value_or(QStringList());
    if (!phone())
        qDebug().noquote() << QStringLiteral("getBluetoothDevices: ") +
                                  m_savedNames.join(QStringLiteral(", "));
    // Emptied before the scan starts: devices now out of range disappear, and a report that
    // arrives while startScan is awaited is not wiped.
    m_found.clear();
    redraw();
    auto starting = m_client->startScan(m_settings.scanTimeout);
    const Status started = co_await std::move(starting);
    if (!self) co_return;
    if (!started) {
        // The busy animation stays until a later scan starts.
        qDebug().noquote() << QStringLiteral("Scan: ") + started.errorMessage();
        co_return;
    }
    m_busy = false;
    redraw();
}

void AvailableBluetoothDevices::handleReport(const BleScanReport& report) {
    // Set when the list grows, so a report with five new devices causes one redraw and a report of
    // known devices causes none.
    bool added = false;
    for (const BleScanResult& device : report) {
        if (!phone())
            qDebug().noquote() << device.name + QStringLiteral(" found! rssi: ") +
                                      device.identifier;
        // The same device can be reported many times during a scan; its first entry is kept as it
        // is.
        if (bleListed(m_found, device.identifier)) continue;
        qDebug().noquote() << QStringLiteral("BLD get: ") + m_savedNames.join(QStringLiteral(", "));
        if (m_savedNames.contains(device.name)) {
            // A saved printer in range is connected rather than listed; one request at a time.
            if (!m_reconnecting.contains(device.identifier)) {
                // Not awaited, so the remaining devices are handled without delay. The task runs
                // up to its first wait at once and has noted the identifier by then, which stops a
                // repeat in the same report from connecting twice.
                [[maybe_unused]] auto reconnecting = reconnectSaved(device);
            }
            continue;
        }
        m_found.append(device);
        added = true;
    }
    if (added) redraw();
}

// Takes the device by value, since the report it came from may be gone when the connection
// answers.
QCoro::Task<void> AvailableBluetoothDevices::reconnectSaved(BleScanResult device) {
    QPointer<AvailableBluetoothDevices> self(this);
    m_reconnecting.append(device.identifier);
    auto connecting = m_client->connectDevice(device.identifier);
    const Status connected = co_await std::move(connecting);
    if (!self) co_return;
    // Removed on success and on failure, so that a later scan can try again. Within this scan a
    // failed device is kept from retrying by its place in m_found.
    m_reconnecting.removeOne(device.identifier);
    // A device that connected is not added here, because its card comes from the provider's list.
    // One that failed is listed so the user can connect it by hand, unless it was added during the
    // wait.
    if (connected || bleListed(m_found, device.identifier)) co_return;
    m_found.append(device);
    redraw();
}

void AvailableBluetoothDevices::select(int position) {
    // The redraw is what moves the Connect button, which exists on the selected found card alone.
    m_selected = position;
    redraw();
}

void AvailableBluetoothDevices::redraw() {
    // Both lists are rebuilt even while the loader hides them, so the content is current when it
    // appears.
    m_stack->setCurrentIndex(m_busy ? 0 : 1);
    bleClear(m_connectedLayout);
    bleClear(m_foundLayout);
    const BleDeviceList connected = m_printerProvider.connectedDeviceList();
    // The notice needs both lists to be empty. With one device connected and none found, the
    // scroll area stays and keeps the connected cards at the top.
    const bool empty = connected.isEmpty() && m_found.isEmpty();
    m_empty->setVisible(empty);
    m_connectedRows->setVisible(!connected.isEmpty());
    m_foundScroll->setVisible(!empty);
    // Each card remembers its index in the list, which is right until the list changes; the
    // rebuild gives the cards new ones.
    for (int i = 0; i < connected.size(); ++i)
        m_connectedLayout->addWidget(connectedCard(connected[i], i));
    for (int i = 0; i < m_found.size(); ++i)
        m_foundLayout->addWidget(foundCard(m_found[i], i));
    // Takes up the spare height so a few cards stay at the top. bleClear removed the previous
    // stretch, so they do not pile up.
    m_foundLayout->addStretch(1);
    m_refresh->raise();
}

QWidget* AvailableBluetoothDevices::connectedCard(const std::shared_ptr<BleDevice>& device,
                                                  int position) {
    const AppLocalizations* texts = AppLocalizations::of(this);
    // Name and identifier are copied for the click handlers below, which then need neither the
    // device object nor its place in the list.
    const QString name = device->name();
    const QString identifier = device->identifier();
    auto* card = new DeviceRowCard(QStringLiteral("bleConnectedRow"), true,
                                   [this, position] { select(position); });
    card->setProperty("identifier", identifier);
    card->addTitles(name, identifier);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    QPushButton* disconnect =
        devicePrimaryButton(texts->text(u"Disconnect"), QStringLiteral("bleDisconnect"));
    QPushButton* test =
        devicePrimaryButton(texts->text(u"Test Print"), QStringLiteral("bleTestPrint"));
    buttons->addWidget(disconnect);
    buttons->addWidget(test);
    buttons->addStretch(1);
    // Needs the card's layout to be a QVBoxLayout; with another kind the cast gives null and this
    // call would crash.
    qobject_cast<QVBoxLayout*>(card->layout())->addLayout(buttons);
    connect(disconnect, &QPushButton::clicked, this, [this, name, identifier] {
        [[maybe_unused]] auto disconnecting = disconnectDevice(name, identifier);
    });
    connect(test, &QPushButton::clicked, this, [this, name] { testPrint(name); });
    return card;
}

QWidget* AvailableBluetoothDevices::foundCard(const BleScanResult& device, int position) {
    // noSelection must not equal a valid index, or a card would open with its button showing.
    const bool selected = position == m_selected;
    auto* card = new DeviceRowCard(QStringLiteral("bleFoundRow"), selected,
                                   [this, position] { select(position); });
    card->setProperty("identifier", device.identifier);
    card->addTitles(device.name, device.identifier);
    if (selected) {
        QPushButton* connectButton = devicePrimaryButton(
            AppLocalizations::of(this)->text(u"Connect"), QStringLiteral("bleConnect"));
        card->layout()->addWidget(connectButton);
        card->layout()->setAlignment(connectButton, Qt::AlignLeading);
        connect(connectButton, &QPushButton::clicked, this,
                [this, position] { openConnectDialog(position); });
    }
    return card;
}

void AvailableBluetoothDevices::openConnectDialog(int position) {
    // A click may carry a position from before the list shrank, so it is checked against the
    // present size.
    if (position < 0 || position >= m_found.size()) return;
    // A copy, because a new scan can empty or reorder m_found while the dialog is open.
    const BleScanResult device = m_found[position];
    QPointer<AvailableBluetoothDevices> tab(this);
    kv::openPrintingTypeDialog(
        this, [this, tab, device](const PrintingTypeChoice& choice, AlertDialogPanel* panel) {
            // The dialog can outlive this tab. The pointer is tested before `this` is touched, and
            // the dialog then just closes itself.
            if (!tab) {
                Navigator::closeOwnRoute(panel);
                return;
            }
            [[maybe_unused]] auto saving = connectAndSave(device, choice, panel);
        });
}

QCoro::Task<void> AvailableBluetoothDevices::connectAndSave(BleScanResult device,
                                                            PrintingTypeChoice choice,
                                                            AlertDialogPanel* panel) {
    // Tab and dialog are watched separately, since either one may be gone when the device answers:
    // without the tab nothing is saved, without the dialog the saving still goes on.
    QPointer<AvailableBluetoothDevices> self(this);
    QPointer<AlertDialogPanel> dialog(panel);
    // The dialog stays open while the device answers.
    auto connecting = m_client->connectDevice(device.identifier);
    const Status connected = co_await std::move(connecting);
    if (!self) {
        if (dialog) Navigator::closeOwnRoute(dialog);
        co_return;
    }
    if (connected) {
        PrinterRecord record(device.name, PrinterRecord::bluetoothType(), device.identifier);
        choice.applyTo(record);
        // Loads the saved printers first, so the duplicate test below does not work on an outdated
        // list.
        m_printerProvider.fetchPrinterList();
        // A printer already saved under this name keeps its old record, and the newly chosen
        // printing type is not stored over it. The toast and the list changes below apply in both
        // cases.
        if (!bleSavedAlready(m_printerProvider.savedPrinterList(), device.name)) {
            [[maybe_unused]] auto listed =
                m_printerProvider.addIntoBluetoothPrinterList(device.name);
            [[maybe_unused]] auto added = m_printerProvider.addNewPrinter(record.toText());
        }
        CustomToast().showCustomToast(this, device.name + QStringLiteral(" Connected!!"));
        // Removes by identifier and not by position, because the list may have changed during the
        // wait.
        m_found.removeIf([&device](const BleScanResult& found) {
            return found.identifier == device.identifier;
        });
        // The positions behind the removed entry have shifted, so the old selection could point at
        // another device.
        m_selected = noSelection;
    } else {
        qDebug().noquote() << QStringLiteral("Error: ") + connected.errorMessage();
    }
    redraw();
    // Reached after a failure as well: the dialog closes, and the device stays in the list for
    // another try.
    if (dialog) Navigator::closeOwnRoute(dialog);
}

// Name and identifier are taken by value because the card that supplied them is deleted by the
// next redraw.
QCoro::Task<void> AvailableBluetoothDevices::disconnectDevice(QString name, QString identifier) {
    QPointer<AvailableBluetoothDevices> self(this);
    auto disconnecting = m_client->disconnectDevice(identifier);
    const Status disconnected = co_await std::move(disconnecting);
    if (!self) co_return;
    const QString failure = QStringLiteral("Enable to proceed your request!");
    if (!disconnected) {
        CustomToast().showCustomToast(this, failure);
    } else {
        // The records are matched against a freshly loaded list, since removal below goes by
        // index.
        m_printerProvider.fetchPrinterList();
        // Every record of the name goes, whatever its kind: the device is forgotten as a printer.
        // The one that moves into a removed one's place is looked at as well.
        int index = 0;
        // The index moves on just when a record is kept. With records A, X, X and name X it goes
        // 0, 1, 1 and the loop ends at size 1. The removal is not awaited, so this relies on
        // removePrinter having shortened the list by the time it returns.
        while (index < m_printerProvider.savedPrinterList().size()) {
            const auto record =
                PrinterRecord::fromText(m_printerProvider.savedPrinterList()[index]);
            // A record that cannot be read ends the search; matches before it are already removed,
            // those after it stay.
            if (!record) {
                CustomToast().showCustomToast(this, failure);
                break;
            }
            if (record->id != name) {
                ++index;
                continue;
            }
            [[maybe_unused]] auto removed = m_printerProvider.removePrinter(index);
            [[maybe_unused]] auto unlisted = m_printerProvider.removeFromBluetoothPrinterList(name);
            CustomToast().showCustomToast(this, name + QStringLiteral(" Disconnected!!"));
        }
    }
    redraw();
    // Runs after a failed disconnect too. The new scan lets the released device appear among the
    // found ones.
    auto again = enableBT();
    co_await std::move(again);
}

void AvailableBluetoothDevices::testPrint(const QString& name) {
    // The phone leaves the choice of test tickets to the provider, which gets the printer's name.
    // The desktop path does not use the name: it starts the sample bill and then the sample KOT
    // through the general print calls.
    if (phone()) {
        [[maybe_unused]] auto printing = m_printerProvider.testPrintBluetooth(name, this);
        return;
    }
    const nlohmann::ordered_json order = SampleTestOrder::build(SampleTestOrder::Variant::Desktop);
    const QString number = QStringLiteral("Test Order");
    m_printerProvider.startPrintBill(this, number, order, true);
    m_printerProvider.startPrintKot(this, number, order);
}

} // namespace kv
