/*
 * Builds the printer settings column and the desktop page around it, and checks which saved
 * printers can be reached. The column follows the store and the preferences: a click or a store
 * announcement ends in redraw, which also makes new cards when the number of saved printers
 * changes. A refresh has the store set up its id list, then runs a network probe and a Bluetooth
 * scan side by side, and both take the printers that answered off that list. The devices are
 * reached through a set of replaceable functions. The checks are coroutines that can outlast the
 * page, so they keep the store in a local and test a guarded pointer before touching the page
 * again.
 */
#include "printing/screens/printer_home_page.h"

#include "printing/screens/device_tab_kit.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/precise_pause.h"
#include "foundation/screens/custom_square_check_box.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"
#include "printing/lan_discovery.h"
#include "printing/printer_provider.h"
#include "printing/printer_wait.h"
#include "printing/screens/printer_card.h"
#include "printing/screens/printer_tabs_home_page.h"

#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv {

namespace {

QLabel* homeLabel(const QString& text, int size, int weight, const QColor& color = Qt::black) {
    QLabel* label = printingLabel(text, size, weight, color);
    label->setWordWrap(true);
    return label;
}

// A tile that answers a click anywhere on it.
class HomeTile : public QFrame {
public:
    explicit HomeTile(std::function<void()> onTap) : m_onTap(std::move(onTap)) {
        setAttribute(Qt::WA_StyledBackground);
        setCursor(Qt::PointingHandCursor);
    }
    void press() {
        if (m_onTap) m_onTap();
    }

protected:
    // The tile that took the press also gets the release when the pointer has left it, so the
    // position is tested: pressing and then dragging off cancels the click.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint())) press();
    }

private:
    std::function<void()> m_onTap;
};

// Returned by reference so that setDefaultFacilities can replace it. What is kept is a maker and
// not a finished set, so each page made with the default gets facilities, and a scan subscription,
// of its own.
std::function<DeviceStatusFacilities()>& homeDefaultFacilities() {
    static std::function<DeviceStatusFacilities()> make = [] {
        return DeviceStatusFacilities::platform();
    };
    return make;
}

// The tabs' network scan of the subnet; completes when every host's try has ended.
QCoro::Task<void> homeProbeSubnet(QString subnet, quint16 port, int timeoutMs,
                                  std::function<void(QString)> answered) {
    // These objects live in the coroutine's frame, and the arguments are taken by value, so the
    // lambdas below can refer to them while the coroutine is suspended.
    TcpLanDiscovery discovery;
    discovery.setPort(port);
    discovery.setTimeoutMs(timeoutMs);
    PrinterWait wait;
    bool finished = false;
    // The wait is the context of both connections. It is declared after the discovery and so
    // destroyed before it, which ends the connections while the discovery still exists.
    QObject::connect(&discovery, &LanDiscovery::result, &wait,
                     [&answered](const QString& address, bool accepted) {
                         if (accepted) answered(address);
                     });
    // The flag is set before the wake, because the loop below trusts the flag and not the wake. A
    // scan that finishes inside discover() is also covered: the loop is then not entered at all.
    QObject::connect(&discovery, &LanDiscovery::finished, &wait, [&finished, &wait] {
        finished = true;
        wait.wake();
    });
    discovery.discover(subnet);
    // The scan gives every host up at its time-out, so the wait needs no bound of its own.
    while (!finished) {
        auto waiting = waitForWake(&wait, std::chrono::milliseconds(-1));
        co_await std::move(waiting);
    }
}

// The printer store's BLE client at the moment of the call.
BleClient* homeBleClient() {
    return AppRegistry::get<PrinterProvider>().bleClient();
}

// The answer is text, and enableBT goes on only for "true". Having no client counts as Bluetooth
// being off.
QCoro::Task<QString> homeEnableBluetooth() {
    BleClient* client = homeBleClient();
    if (!client) co_return QStringLiteral("false");
    auto asking = client->enableBluetooth();
    const QString answer = co_await std::move(asking);
    co_return answer;
}

// A scan that fails to start is logged and nothing more; the caller waits out its scan time either
// way.
QCoro::Task<void> homeStartScan(BleClient* client, std::chrono::milliseconds timeout) {
    auto starting = client->startScan(timeout);
    const Status started = co_await std::move(starting);
    if (!started) qDebug().noquote() << QStringLiteral("Scan: ") + started.errorMessage();
}

// The outcome is dropped here. Whether a printer is connected is read afterwards from the list of
// connected devices. The identifier is taken by value because the caller's scan result may be gone
// before the connecting ends.
QCoro::Task<void> homeConnect(BleClient* client, QString identifier) {
    auto connecting = client->connectDevice(identifier);
    [[maybe_unused]] const Status connected = co_await std::move(connecting);
}

// No client and a failed query both give an empty list, the same as no device being connected, so
// the caller then takes nothing off the id list.
QCoro::Task<QStringList> homeConnectedNames() {
    QStringList names;
    BleClient* client = homeBleClient();
    if (!client) co_return names;
    auto query = client->systemDevices();
    const Result<BleDeviceList> devices = co_await std::move(query);
    if (devices)
        for (const auto& device : *devices)
            names.append(device->name());
    co_return names;
}

} // namespace

// Returns a bar without a parent, to be placed in the caller's layout. The function given for back
// is called without a test, so it must not be empty.
QWidget* printerSettingAppBar(const QString& title, std::function<void()> back) {
    const CustomColors colors;
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("printerSettingAppBar"));
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, colors.primaryColor);
    bar->setPalette(palette);
    bar->setFixedHeight(56);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 0, 16, 0);
    // The bar has no parent yet, so this is the application's direction. The arrow is chosen once
    // and does not turn if the direction changes later.
    auto* arrow = new QPushButton(bar->layoutDirection() == Qt::RightToLeft ? QStringLiteral("→")
                                                                            : QStringLiteral("←"));
    arrow->setObjectName(QStringLiteral("printerSettingBack"));
    arrow->setFlat(true);
    arrow->setFont(KitFonts::poppins(22, 600));
    arrow->setStyleSheet(QStringLiteral("color: white; border: none;"));
    arrow->setCursor(Qt::PointingHandCursor);
    QObject::connect(arrow, &QPushButton::clicked, bar, [back = std::move(back)] { back(); });
    layout->addWidget(arrow);
    QLabel* label = homeLabel(title, 18, 600, Qt::white);
    label->setObjectName(QStringLiteral("printerSettingTitle"));
    layout->addWidget(label, 1);
    return bar;
}

PrinterSettingsColumn::PrinterSettingsColumn(bool titleBand, QWidget* parent)
    : QWidget(parent), m_printerProvider(&AppRegistry::get<PrinterProvider>()),
      m_printingMode(AppPref::getPrintingMode()),
      m_cashDrawer(AppPref::getCashDrawerSetting().value_or(false)) {
    setObjectName(QStringLiteral("printerSettings"));
    const CustomColors colors;
    const AppLocalizations* catalogue = AppLocalizations::of(this);
    // An unset mode is manual, and stays stored as manual.
    if (!m_printingMode) {
        AppPref::setPrintingMode(1);
        // Read back instead of set to 1, so the column shows what the preferences now hold.
        m_printingMode = AppPref::getPrintingMode();
    }

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_titleBand = homeLabel(catalogue->text(u"Printer Setting"), 18, 600, Qt::white);
    m_titleBand->setObjectName(QStringLiteral("printerSettingBand"));
    m_titleBand->setAutoFillBackground(true);
    QPalette band = m_titleBand->palette();
    band.setColor(QPalette::Window, colors.primaryColor);
    m_titleBand->setPalette(band);
    m_titleBand->setContentsMargins(16, 12, 16, 12);
    m_titleBand->setVisible(titleBand);
    outer->addWidget(m_titleBand);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("printerSettingsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("printerSettingsBody"));
    body->setStyleSheet(QStringLiteral("#printerSettingsBody { background: #F2F6F6; }"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 80);
    column->setSpacing(12);

    // The cash drawer.
    auto* drawer = new QFrame;
    drawer->setObjectName(QStringLiteral("cashDrawerTile"));
    drawer->setAttribute(Qt::WA_StyledBackground);
    drawer->setStyleSheet(QStringLiteral("#cashDrawerTile { background: white; border: 1px solid"
                                         " #E6E6E6; border-radius: 10px; }"));
    auto* drawerRow = new QHBoxLayout(drawer);
    drawerRow->setContentsMargins(12, 10, 12, 10);
    drawerRow->addWidget(new SvgPicture(QStringLiteral(":/assets/cashdrawer.svg"), QSize(40, 40)));
    auto* drawerTexts = new QVBoxLayout;
    drawerTexts->addWidget(homeLabel(catalogue->text(u"Cash Drawer Setting"), 14, 600));
    drawerTexts->addWidget(homeLabel(QStringLiteral("On Bill Printer Open Cash Drawer"), 12, 400,
                                     colors.darkGreyColor));
    drawerRow->addLayout(drawerTexts, 1);
    // The click goes through setCashDrawer, which stores the value and redraws; the box is then
    // set from the member.
    auto* drawerBox =
        new CustomSquareCheckBox(m_cashDrawer, [this](bool value) { setCashDrawer(value); });
    drawerBox->setObjectName(QStringLiteral("cashDrawerBox"));
    drawerBox->setAccessibleName(catalogue->text(u"Cash Drawer Setting"));
    drawerBox->setAccessibleDescription(QStringLiteral("On Bill Printer Open Cash Drawer"));
    m_cashDrawerBox = drawerBox;
    drawerRow->addWidget(drawerBox);
    column->addWidget(drawer);

    // The order matters: modeTile appends to the list of tiles, and redraw takes the tile at index
    // 0 for mode 1 and the one at index 1 for mode 2.
    column->addWidget(modeTile(1));
    column->addWidget(modeTile(2));

    auto* header = new QHBoxLayout;
    header->addWidget(homeLabel(catalogue->text(u"Printer Detail"), 16, 600), 1);
    m_refresh = new QPushButton(catalogue->text(u"Refresh"));
    m_refresh->setObjectName(QStringLiteral("printerRefresh"));
    m_refresh->setFont(KitFonts::poppins(13, 500));
    m_refresh->setIcon(QIcon(QStringLiteral(":/assets/refresh.svg")));
    m_refresh->setCursor(Qt::PointingHandCursor);
    m_refresh->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: white; border:"
                       " 1px solid %1; border-radius: 6px; padding: 4px 10px; }")
            .arg(colors.primaryColor.name()));
    header->addWidget(m_refresh);
    column->addLayout(header);

    m_cardList = new QVBoxLayout;
    m_cardList->setSpacing(10);
    column->addLayout(m_cardList);
    m_emptyNotice = homeLabel(catalogue->text(u"No Printer Found"), 14, 500);
    m_emptyNotice->setObjectName(QStringLiteral("noPrinterFound"));
    m_emptyNotice->setAlignment(Qt::AlignCenter);
    m_emptyNotice->setAutoFillBackground(true);
    QPalette white = m_emptyNotice->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_emptyNotice->setPalette(white);
    m_emptyNotice->setMinimumHeight(80);
    column->addWidget(m_emptyNotice);
    column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    connect(m_printerProvider, &PrinterProvider::changed, this, &PrinterSettingsColumn::redraw);
    // Needed once by hand, as nothing has been announced yet: it marks the chosen mode and makes
    // cards for the printers already in the store's list.
    redraw();
}

// Mode 1 gives the manual tile and any other value the automatic one. The tick is made for both
// and found again by its object name in redraw, which decides whether it shows.
QWidget* PrinterSettingsColumn::modeTile(qint64 mode) {
    const AppLocalizations* catalogue = AppLocalizations::of(this);
    const bool manual = mode == 1;
    auto* tile = new HomeTile([this, mode] { choosePrintingMode(mode); });
    tile->setObjectName(manual ? QStringLiteral("manualPrintTile")
                               : QStringLiteral("autoPrintTile"));
    // One of two printing modes: a radio tile, named by its title and explained by its line.
    KitAccessible::setTappable(tile, QAccessible::RadioButton);
    tile->setAccessibleName(catalogue->text(manual ? u"Manually Print" : u"Auto Print"));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(12, 10, 12, 10);
    row->addWidget(new SvgPicture(manual ? QStringLiteral(":/assets/manualprint.svg")
                                         : QStringLiteral(":/assets/autoprint.svg"),
                                  QSize(40, 40)));
    auto* texts = new QVBoxLayout;
    texts->addWidget(
        homeLabel(catalogue->text(manual ? u"Manually Print" : u"Auto Print"), 14, 600));
    texts->addWidget(homeLabel(
        catalogue->text(manual ? u"You can print KOT and order bill manually by clicking Print KOT "
                                 u"and Print Bill"
                               : u"Your order KOT will print automatically as soon as new order "
                                 u"Placed and Bill as soon as new order Settled"),
        12, 400, CustomColors().darkGreyColor));
    row->addLayout(texts, 1);
    auto* tick = new SvgPicture(QStringLiteral(":/assets/tickMark.svg"), QSize(24, 24));
    tick->setObjectName(QStringLiteral("modeTick"));
    row->addWidget(tick, 0, Qt::AlignTop);
    m_modeTiles.append(tile);
    return tile;
}

// The band is built whether or not it is wanted at first, so it can be switched here without
// rebuilding the column.
void PrinterSettingsColumn::setTitleBandShown(bool shown) {
    m_titleBand->setVisible(shown);
}

// A card may have been deleted by someone else, which leaves its guarded pointer null. Such
// entries are left out, so the count falls short of the saved list and the next redraw makes the
// cards again.
QList<PrinterCard*> PrinterSettingsColumn::cards() const {
    QList<PrinterCard*> live;
    for (const QPointer<PrinterCard>& card : m_cards)
        if (card) live.append(card);
    return live;
}

// The choice is stored and drawn at once, before the toast tells the user about it.
void PrinterSettingsColumn::choosePrintingMode(qint64 mode) {
    m_printingMode = mode;
    AppPref::setPrintingMode(mode);
    redraw();
    const AppLocalizations* catalogue = AppLocalizations::of(this);
    CustomToast().showCustomToast(
        this, catalogue->text(mode == 1 ? u"Printer has set to Manual Printing Mode"
                                        : u"Printer has set to Auto Printing Mode") +
                  QStringLiteral("!!"));
}

void PrinterSettingsColumn::setCashDrawer(bool open) {
    m_cashDrawer = open;
    AppPref::setCashDrawerSetting(open);
    redraw();
}

void PrinterSettingsColumn::redraw() {
    const CustomColors colors;
    for (int i = 0; i < m_modeTiles.size(); ++i) {
        QWidget* tile = m_modeTiles.at(i);
        // With mode 2 stored, the tile at index 0 compares 2 with 1 and gets a grey border of 1
        // pixel, while the tile at index 1 compares 2 with 2 and gets the primary colour at 2
        // pixels. A stored value such as 3 marks neither.
        const bool chosen = m_printingMode == qint64(i + 1);
        tile->setProperty("chosen", chosen);
        KitAccessible::setSelected(tile, chosen);
        // The rule names the tile by its object name, which keeps the border off the labels and
        // pictures inside it.
        tile->setStyleSheet(
            QStringLiteral("#%1 { background: white; border: %2px solid %3;"
                           " border-radius: 10px; }")
                .arg(tile->objectName())
                .arg(chosen ? 2 : 1)
                .arg(chosen ? colors.primaryColor.name() : QColor::fromRgba(0xFFE6E6E6).name()));
        tile->findChild<QWidget*>(QStringLiteral("modeTick"))->setVisible(chosen);
    }
    // The constructor stores a CustomSquareCheckBox in this member, which is what makes the static
    // cast valid.
    static_cast<CustomSquareCheckBox*>(m_cashDrawerBox)->setValue(m_cashDrawer);
    redrawCards();
}

// After one of three printers is removed, the list has 2 entries against 3 live cards, so all
// three go and two new ones are made for positions 0 and 1.
void PrinterSettingsColumn::redrawCards() {
    const int count = int(m_printerProvider->savedPrinterList().size());
    m_emptyNotice->setVisible(count == 0);
    if (count == int(cards().size())) return;
    // Each card shows its own copy of the record at its position, so when the list changes
    // length every position may hold another record: the cards are made afresh. A card's own
    // change announces the store without changing its length, which leaves the cards be.
    for (const QPointer<PrinterCard>& card : m_cards) {
        if (!card) continue;
        // The announcement can come from inside a card that is just removing its own printer, so
        // deleting it here would destroy an object whose method is still running. It is hidden at
        // once, because the delayed deletion would leave it on screen beside the new cards for a
        // moment.
        card->hide();
        card->deleteLater();
    }
    // The old cards still exist until the event loop deletes them, so they have to leave the list
    // now or cards() would go on counting them.
    m_cards.clear();
    for (int position = 0; position < count; ++position) {
        // A new card loads from a timer and not in its constructor, so a change announced by that
        // load comes when this loop is done and the counts agree again.
        auto* card = new PrinterCard(position);
        m_cardList->addWidget(card);
        m_cards.append(card);
    }
}

DeviceStatusFacilities DeviceStatusFacilities::platform() {
    DeviceStatusFacilities facilities;
    facilities.lanProbe = homeProbeSubnet;
    facilities.enableBluetooth = homeEnableBluetooth;
    // The refresh's listening to the scan, ended by stopScan.
    auto listening = std::make_shared<std::unique_ptr<BleScanSubscription>>();
    // Start and stop share one subscription through a shared pointer, so stopScan finds it even
    // when the facilities have been copied. The subscription is made before the scan is started,
    // so that early reports are not missed, and a second start replaces the first one's
    // subscription.
    facilities.startScan = [listening](std::chrono::milliseconds timeout, ScanReports found) {
        BleClient* client = homeBleClient();
        if (!client) return;
        *listening = client->subscribeScanReports(
            [found = std::move(found)](const BleScanReport& report) { found(report); });
        [[maybe_unused]] auto starting = homeStartScan(client, timeout);
    };
    // The subscription is dropped first and without needing a client, so reports cease even if the
    // client has gone; the client is looked up anew to stop the scan itself.
    facilities.stopScan = [listening] {
        listening->reset();
        if (BleClient* client = homeBleClient()) client->stopScan();
    };
    // The connecting runs on by itself, because this is called from within a scan report and must
    // not hold it up. Without a client nothing happens.
    facilities.connectDevice = [](BleScanResult device) {
        if (BleClient* client = homeBleClient()) {
            [[maybe_unused]] auto connecting = homeConnect(client, device.identifier);
        }
    };
    facilities.connectedDevices = homeConnectedNames;
    return facilities;
}

// Affects pages made from now on; those already open keep the facilities they were given. An empty
// function brings back the platform's.
void PrinterHomePage::setDefaultFacilities(std::function<DeviceStatusFacilities()> make) {
    homeDefaultFacilities() =
        make ? std::move(make) : [] { return DeviceStatusFacilities::platform(); };
}

// The first pair of parentheses fetches the current maker and the second runs it, so the choice is
// made as each page is constructed.
PrinterHomePage::PrinterHomePage(QWidget* parent)
    : PrinterHomePage(homeDefaultFacilities()(), parent) {}

PrinterHomePage::PrinterHomePage(DeviceStatusFacilities facilities, QWidget* parent)
    : QWidget(parent), m_facilities(std::move(facilities)),
      m_settings(new PrinterSettingsColumn(true)),
      m_printerProvider(&AppRegistry::get<PrinterProvider>()) {
    setObjectName(QStringLiteral("PrinterHomePage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    column->addLayout(row, 1);
    // The stretch factors 4 and 7 divide the width: of 1100 pixels, about 400 go to the settings
    // and 700 to the tabs, unless a minimum size asks for more.
    row->addWidget(m_settings, 4);
    row->addWidget(new PrinterTabsHomePage, 7);
    // The column is redrawn straight away and the check then runs on its own; its progress reaches
    // the page through further redraws and statusPartEnded.
    connect(m_settings->refreshButton(), &QPushButton::clicked, this, [this] {
        m_settings->redraw();
        [[maybe_unused]] auto check = getDeviceStatus();
    });
}

// With no saved address and no saved Bluetooth name there is nothing to look for, so the printer
// list is just loaded again. Otherwise the id list is set up first, because the two searches work
// by taking entries off it.
QCoro::Task<void> PrinterHomePage::getDeviceStatus() {
    QPointer<PrinterHomePage> self(this);
    // Kept in a local because the member cannot be read once the page has been deleted, while the
    // store is still used after the first wait.
    PrinterProvider* store = m_printerProvider;
    const QStringList addresses = AppPref::getPrinterIPList().value_or(QStringList());
    const QStringList names = AppPref::getBluetoothPrinterList().value_or(QStringList());
    if (addresses.isEmpty() && names.isEmpty()) {
        store->fetchPrinterList();
        m_settings->redraw();
        co_return;
    }
    m_settings->redraw();
    auto seen = store->initPrinterIdsList();
    co_await std::move(seen);
    store->fetchPrinterList();
    if (!self) co_return;
    // Both tasks are started before either is awaited. QCoro tasks begin running when they are
    // called, so the probe and the scan overlap and the check takes about as long as the slower
    // one, not the sum.
    auto lan = discover();
    auto bluetooth = enableBT();
    co_await std::move(lan);
    co_await std::move(bluetooth);
}

// Tries the hosts on the subnet of the saved printer address. When there is no usable subnet or no
// probe, it ends without statusPartEnded, so a listener cannot count on that signal after every
// refresh.
QCoro::Task<void> PrinterHomePage::discover() {
    QPointer<PrinterHomePage> self(this);
    PrinterProvider* store = m_printerProvider;
    const QString address = AppPref::getPrinterIP().value_or(QString());
    // Only a subnet of three numbers is probed: a host name would send the probes wherever it
    // resolves.
    const std::optional<QString> subnet = lanSubnetOf(address);
    if (!subnet || !m_facilities.lanProbe) co_return;
    // Holds the store and not the page, so answers that come in after the page has closed are
    // still counted. A host that answers but is not on the id list is ignored.
    std::function<void(QString)> answered = [store](QString host) {
        if (store->printerIdsList().contains(host)) store->removeFromPrinterIdsList(host);
    };
    auto probe = m_facilities.lanProbe(*subnet, m_facilities.lanPort, m_facilities.lanTimeoutMs,
                                       std::move(answered));
    co_await std::move(probe);
    // The page may have been closed while the hosts were tried.
    if (!self) co_return;
    m_settings->redraw();
    emit statusPartEnded(QStringLiteral("lan"));
}

// Any answer other than the exact text "true" ends the Bluetooth part here, without a scan and
// without statusPartEnded.
QCoro::Task<void> PrinterHomePage::enableBT() {
    QPointer<PrinterHomePage> self(this);
    if (!m_facilities.enableBluetooth) co_return;
    auto ask = m_facilities.enableBluetooth();
    const QString answer = co_await std::move(ask);
    if (!self || answer != QStringLiteral("true")) co_return;
    auto devices = getBluetoothDevices();
    co_await std::move(devices);
}

// Scans for the saved names, connects to those it hears and then takes the connected ones off the
// id list. Hearing a printer is not enough: its name leaves the list only if it is among the
// connected devices afterwards.
QCoro::Task<void> PrinterHomePage::getBluetoothDevices() {
    QPointer<PrinterHomePage> self(this);
    PrinterProvider* store = m_printerProvider;
    // A copy, because the scan has to be stopped and the connected devices read even if the page
    // closes during the wait.
    const DeviceStatusFacilities facilities = m_facilities;
    if (!facilities.startScan || !facilities.connectedDevices) co_return;
    const QStringList names = AppPref::getBluetoothPrinterList().value_or(QStringList());
    // Shared with the report handler, which may be held and called for longer than this coroutine
    // runs. Once it is false, late reports no longer start connections.
    auto listening = std::make_shared<bool>(true);
    const auto connect = facilities.connectDevice;
    DeviceStatusFacilities::ScanReports found = [listening, names, connect](BleScanReport report) {
        if (!*listening || !connect) return;
        for (const BleScanResult& result : report)
            if (names.contains(result.name)) connect(result);
    };
    const std::chrono::milliseconds scanTime(facilities.scanMs);
    facilities.startScan(scanTime, std::move(found));
    // startScan returns without waiting for the scan, so the coroutine pauses for the same length
    // of time that it asked the scan to last.
    auto scanning = pauseFor(scanTime);
    co_await std::move(scanning);
    *listening = false;
    // Comes before the test of the page on purpose: returning early for a closed page would leave
    // the scan and its subscription running.
    if (facilities.stopScan) facilities.stopScan();
    auto connected = facilities.connectedDevices();
    const QStringList held = co_await std::move(connected);
    for (const QString& name : held)
        if (store->printerIdsList().contains(name)) store->removeFromPrinterIdsList(name);
    // The store has been updated by now, which holds with or without the page; what follows needs
    // the page itself.
    if (!self) co_return;
    m_settings->redraw();
    emit statusPartEnded(QStringLiteral("bluetooth"));
}

} // namespace kv
