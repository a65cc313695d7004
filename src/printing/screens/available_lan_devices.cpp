/*
 * Shows a tab of network printers: a scan of the stored address's subnet reports addresses, and
 * the accepted ones go into a saved or a found list. One redraw routine rebuilds the page from
 * those two lists, so handlers change the lists first and redraw afterwards. Row cards carry a
 * position in their list, not the address, so a position holds only until that list changes.
 * Connecting moves an address from found to saved and records it through the printer provider;
 * disconnecting moves it back. A scan starts once the event loop runs after construction, and
 * again when an address is entered in the dialog.
 */
#include "printing/screens/available_lan_devices.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/custom_square_check_box.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/not_found.h"
#include "foundation/screens/text_field_binding.h"
#include "printing/lan_discovery.h"
#include "printing/printer_provider.h"
#include "printing/printer_record.h"
#include "printing/screens/device_tab_kit.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace kv {

namespace {

// The factory lives in a function-local static, created on first use and shared by every tab.
// Returning a reference lets the setter replace it in place.
AvailableLanDevices::DiscoveryFactory& lanDiscoveryFactory() {
    static AvailableLanDevices::DiscoveryFactory factory;
    return factory;
}

// An empty std::function tests false, which selects the TCP scan. This runs once per tab, from the
// constructor, and the tab owns the result.
std::unique_ptr<LanDiscovery> lanMakeDiscovery() {
    if (lanDiscoveryFactory()) return lanDiscoveryFactory()();
    return std::make_unique<TcpLanDiscovery>();
}

// The port every network printer row shows; the printers are always reached on it.
QString lanPortText() {
    return QStringLiteral("9100");
}

QIcon lanPlusIcon() {
    QPixmap pixmap(QSize(36, 36));
    // Set before the painter opens, so drawing uses logical units: 36 pixels at ratio 2 give an
    // 18-unit square, and strokes from 3 to 15 are centred on 9.
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(9, 3), QPointF(9, 15));
    painter.drawLine(QPointF(3, 9), QPointF(15, 9));
    return QIcon(pixmap);
}

} // namespace

// Affects only tabs constructed afterwards, because an existing tab made its scan object in its
// constructor.
void AvailableLanDevices::setDiscoveryFactory(DiscoveryFactory factory) {
    lanDiscoveryFactory() = std::move(factory);
}

AvailableLanDevices::AvailableLanDevices(QWidget* parent)
    : AvailableLanDevices(SampleTestOrder::Variant::Desktop, parent) {
    // Named here rather than in the shared constructor, so a derived class that uses the protected
    // one does not get this name.
    setObjectName(QStringLiteral("availableLanDevices"));
}

AvailableLanDevices::AvailableLanDevices(SampleTestOrder::Variant variant, QWidget* parent)
    : QWidget(parent), m_variant(variant), m_printerProvider(AppRegistry::get<PrinterProvider>()),
      m_discovery(lanMakeDiscovery()) {
    // The result is dropped because discover() opens the preferences again and handles a failure
    // there.
    [[maybe_unused]] const auto opened = AppPref::init();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedLayout;
    outer->addLayout(m_stack);
    auto* empty = new NotFound(QStringLiteral("Device"));
    empty->setObjectName(QStringLiteral("lanNotFound"));
    // Added first, so it has index 0 and the row list index 1; redraw() switches pages by these
    // numbers.
    m_stack->addWidget(empty);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("lanRowsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_rows = new QWidget;
    m_rowsLayout = new QVBoxLayout(m_rows);
    // Room at the foot so the floating button never covers the last row.
    m_rowsLayout->setContentsMargins(16, 16, 16, 80);
    m_rowsLayout->setSpacing(12);
    scroll->setWidget(m_rows);
    m_stack->addWidget(scroll);

    // A child of the tab but in no layout, so it floats above the stack; redraw() raises it again
    // after rebuilding the rows.
    m_add = new FloatingTabButton(lanPlusIcon(), AppLocalizations::of(this)->text(u"Add"), this);
    m_add->setObjectName(QStringLiteral("lanAdd"));
    connect(m_add, &QPushButton::clicked, this, &AvailableLanDevices::openAddDialog);

    connect(m_discovery.get(), &LanDiscovery::result, this,
            [this](const QString& address, bool accepted) {
                if (!accepted) return;
                qDebug().noquote() << QStringLiteral("Found device: ") + address;
                // Sorted against the list as read when the scan began, so later changes to the
                // stored list do not affect this scan's sorting.
                if (m_ipListCopy.contains(address))
                    m_savedAddresses.append(address);
                else
                    m_foundAddresses.append(address);
                redraw();
            });
    connect(m_discovery.get(), &LanDiscovery::finished, this, &AvailableLanDevices::redraw);
    connect(&m_printerProvider, &PrinterProvider::changed, this, &AvailableLanDevices::redraw);
    // Must come after the stack, the rows layout and the button exist, since redraw() uses all
    // three without null checks.
    redraw();
    // Delayed until control returns to the event loop, when construction is complete. With the tab
    // as context, the call is dropped if the tab is destroyed first.
    QTimer::singleShot(0, this, &AvailableLanDevices::discover);
}

AvailableLanDevices::~AvailableLanDevices() {
    // Results of a scan still running belong to no one now.
    m_discovery->stop();
}

void AvailableLanDevices::discover() {
    // Stopped before the lists are cleared, so that results of the earlier scan do not mix with
    // the new ones.
    m_discovery->stop();
    const bool opened = bool(AppPref::init());
    m_foundAddresses.clear();
    m_savedAddresses.clear();
    // Drawn before the early returns below, so a scan that cannot start leaves the "not found"
    // page instead of old rows.
    redraw();
    if (!opened) {
        CustomToast::showBanner(this, QStringLiteral("WiFi is not connected"), 4000, true);
        return;
    }
    // A missing address becomes an empty string, and without a subnet the method ends with no
    // message.
    const QString address = AppPref::getPrinterIP().value_or(QString());
    qDebug().noquote() << QStringLiteral("============") + address;
    qDebug().noquote() << QStringLiteral("local ip:\t") + address;
    // Only a subnet of three numbers is scanned: a host name would send the probes wherever it
    // resolves.
    const std::optional<QString> subnet = lanSubnetOf(address);
    if (!subnet) return;
    qDebug().noquote() << QStringLiteral("subnet:\t") + *subnet + QStringLiteral(", port:\t") +
                              lanPortText();
    // Read before the scan starts, because the result handler compares each accepted address with
    // this copy.
    m_ipListCopy = AppPref::getPrinterIPList().value_or(QStringList());
    m_discovery->discover(*subnet);
}

void AvailableLanDevices::redraw() {
    const bool empty = m_foundAddresses.isEmpty() && m_savedAddresses.isEmpty();
    m_stack->setCurrentIndex(empty ? 0 : 1);
    while (QLayoutItem* item = m_rowsLayout->takeAt(0)) {
        // A redraw can be started by a click on a button inside one of these cards, so the card
        // must outlive the signal being handled. The trailing stretch has no widget, and only its
        // item is deleted.
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    for (int i = 0; i < m_savedAddresses.size(); ++i)
        m_rowsLayout->addWidget(rowCard(m_savedAddresses[i], i, true));
    // Positions restart at 0 for the found rows. With two saved and three found addresses, the
    // found cards get 0 to 2, which index m_foundAddresses directly.
    for (int i = 0; i < m_foundAddresses.size(); ++i)
        m_rowsLayout->addWidget(rowCard(m_foundAddresses[i], i, false));
    m_rowsLayout->addStretch(1);
    m_add->raise();
}

// Builds one card. A saved row is always highlighted and offers Disconnect and Test Print; a found
// row offers Connect only while its position is the provider's selected one. With 2 selected, only
// the third found row has the button.
QWidget* AvailableLanDevices::rowCard(const QString& address, int position, bool saved) {
    const AppLocalizations* texts = AppLocalizations::of(this);
    const bool highlighted = saved || position == m_printerProvider.select();
    // Made inside the rows so that it reads in the page's direction from the start.
    auto* card = new DeviceRowCard(
        saved ? QStringLiteral("lanSavedRow") : QStringLiteral("lanFoundRow"), highlighted,
        [this, position] { m_printerProvider.setSelect(position); }, m_rows);
    card->setProperty("address", address);
    card->addTitles(address, lanPortText());
    // Relies on DeviceRowCard using a QVBoxLayout; with another layout type the cast gives null
    // and adding the buttons would fail.
    QVBoxLayout* layout = qobject_cast<QVBoxLayout*>(card->layout());
    if (saved) {
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(12);
        QPushButton* disconnect =
            devicePrimaryButton(texts->text(u"Disconnect"), QStringLiteral("lanDisconnect"));
        QPushButton* test =
            devicePrimaryButton(texts->text(u"Test Print"), QStringLiteral("lanTestPrint"));
        buttons->addWidget(disconnect);
        buttons->addWidget(test);
        buttons->addStretch(1);
        layout->addLayout(buttons);
        connect(disconnect, &QPushButton::clicked, this,
                [this, position] { disconnectRow(position); });
        connect(test, &QPushButton::clicked, this, &AvailableLanDevices::testPrint);
    } else if (highlighted) {
        QPushButton* connectButton =
            devicePrimaryButton(texts->text(u"Connect"), QStringLiteral("lanConnect"));
        layout->addWidget(connectButton, 0, Qt::AlignLeading);
        connect(connectButton, &QPushButton::clicked, this,
                [this, position] { connectRow(position); });
    }
    return card;
}

void AvailableLanDevices::openAddDialog() {
    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("addLanPrinterDialog"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(12);
    layout->addWidget(deviceHeading(QStringLiteral("Add Lan Printer"), QStringLiteral("lanAddTitle")));
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("lanAddressField"));
    field->setPlaceholderText(QStringLiteral("Enter Printer IP Adress"));
    field->setFont(KitFonts::poppins(14));
    field->setFixedWidth(200);
    // The text belongs to the provider's controller, not to this dialog, which is why both Cancel
    // and a successful add clear it.
    bindTextField(field, m_printerProvider.addressController());
    layout->addWidget(field);
    auto* error = new QLabel(QStringLiteral("Please Enter IP Adress"));
    error->setObjectName(QStringLiteral("lanAddressError"));
    error->setFont(KitFonts::poppins(12));
    error->setStyleSheet(QStringLiteral("color: #D32F2F;"));
    error->hide();
    layout->addWidget(error);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    QPushButton* cancel = AlertDialogPanel::actionButton(QStringLiteral("Cancel"), Qt::white,
                                                         Qt::black, 6, 14, 500, Qt::black);
    cancel->setObjectName(QStringLiteral("lanAddCancel"));
    QPushButton* add =
        devicePrimaryButton(QStringLiteral("Add Printer"), QStringLiteral("lanAddPrinter"));
    buttons->addWidget(cancel);
    buttons->addWidget(add);
    layout->addLayout(buttons);
    panel->setContentLayout(layout);

    // The button connections use the panel as context, so they can fire after the tab is gone. The
    // guarded pointer is tested before any member is used.
    QPointer<AvailableLanDevices> tab(this);
    connect(cancel, &QPushButton::clicked, panel, [this, tab, panel] {
        Navigator::closeOwnRoute(panel);
        if (tab) m_printerProvider.addressController().clear();
    });
    connect(add, &QPushButton::clicked, panel, [this, tab, panel, error] {
        if (!tab) return;
        const QString text = m_printerProvider.addressController().text();
        // An empty field keeps the dialog open, and the panel is resized to make room for the
        // error label. Other text is not checked here; if it yields no subnet, discover() leaves
        // the page empty.
        if (text.isEmpty()) {
            error->show();
            panel->adjustSize();
            return;
        }
        redraw();
        // Stored before discover(), which takes its subnet from the stored address and not from an
        // argument.
        AppPref::setPrinterIP(text);
        discover();
        Navigator::closeOwnRoute(panel);
        m_printerProvider.addressController().clear();
    });
    AlertDialogPanel::open(this, panel, false);
}

void AvailableLanDevices::connectRow(int position) {
    m_printerProvider.setSelect(PrinterProvider::noSelection);
    openPrintingTypeDialog(position);
}

void AvailableLanDevices::openPrintingTypeDialog(int position) {
    QPointer<AvailableLanDevices> tab(this);
    kv::openPrintingTypeDialog(this, [this, tab, position](const PrintingTypeChoice& choice,
                                                           AlertDialogPanel* panel) {
        // The choice arrives later, when the tab may be gone or a new scan may have shortened the
        // found list. The dialog then closes and nothing is saved.
        if (!tab || position >= m_foundAddresses.size()) {
            Navigator::closeOwnRoute(panel);
            return;
        }
        // Copied, since the entry is removed from the list further down while the address is still
        // needed.
        const QString address = m_foundAddresses[position];
        PrinterRecord record(address, PrinterRecord::lanType(), lanPortText());
        choice.applyTo(record);
        m_printerProvider.setSelect(PrinterProvider::noSelection);
        [[maybe_unused]] auto added = m_printerProvider.addNewPrinter(record.toText());
        [[maybe_unused]] auto listed = m_printerProvider.addIntoPrinterIpList(address);
        m_printerProvider.fetchPrinterList();
        // Moves the row at once without a new scan; m_ipListCopy stays as it was until the next
        // scan reads it again.
        m_savedAddresses.append(address);
        m_foundAddresses.removeAt(position);
        redraw();
        Navigator::closeOwnRoute(panel);
    });
}

void AvailableLanDevices::disconnectRow(int position) {
    if (position >= m_savedAddresses.size()) return;
    const QString address = m_savedAddresses[position];
    // Refreshes the provider's list first, because the loop removes records by their index in it.
    m_printerProvider.fetchPrinterList();
    // Every record of the address goes; the one that moves into a removed one's place is
    // looked at as well.
    int index = 0;
    // The size is read again on each pass. For records A, B, A and address A: index 0 is removed,
    // B moves there and is passed over, then the second A is removed at index 1. Records that
    // cannot be parsed are skipped.
    while (index < m_printerProvider.savedPrinterList().size()) {
        qDebug() << index;
        const auto record = PrinterRecord::fromText(m_printerProvider.savedPrinterList()[index]);
        if (record && record.value().id == address) {
            [[maybe_unused]] auto unlisted = m_printerProvider.removeFromPrinterIpList(address);
            [[maybe_unused]] auto removed = m_printerProvider.removePrinter(index);
            continue;
        }
        ++index;
    }
    // Listed as found again without a new probe; the next scan decides whether it stays.
    m_foundAddresses.append(address);
    m_savedAddresses.removeAt(position);
    redraw();
}

// Takes no row position: the same sample order, built for this tab's variant, goes to the provider
// once as a bill and once as a KOT.
void AvailableLanDevices::testPrint() {
    const nlohmann::ordered_json order = SampleTestOrder::build(m_variant);
    const QString number = QStringLiteral("Test Order");
    m_printerProvider.startPrintBill(this, number, order, true);
    m_printerProvider.startPrintKot(this, number, order);
}

} // namespace kv
