/*
 * Lists the system's USB printers and lets one be connected, test printed or disconnected. A scan
 * writes what it finds into the shared PrinterProvider, whose changed signal makes redraw()
 * rebuild the cards from the store's list and from m_connectedPrinters. Connecting goes through
 * the printing-type dialog, and the record is saved only when that dialog answers. Cards are
 * thrown away on each redraw, so state that must last belongs in the members or the store.
 */
#include "printing/screens/usb_devices_m_page.h"

#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/not_found.h"
#include "foundation/screens/responsive.h"
#include "printing/printer_connector.h"
#include "printing/printer_provider.h"
#include "printing/printer_record.h"
#include "printing/remembered_printer.h"
#include "printing/sample_test_order.h"
#include "printing/screens/device_tab_kit.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace kv {

namespace {

// The tab's cards: a thin corner, and a grey border on the cards not highlighted, so each
// printer of the list reads as its own card.
void usbCardLook(DeviceRowCard* card, bool highlighted) {
    const QColor border = highlighted ? CustomColors().primaryColor : QColor::fromRgba(0xFF9E9E9E);
    // A style sheet writes the namespace separator as two hyphens. Naming the class keeps the
    // border off the labels and buttons inside the card.
    card->setStyleSheet(QStringLiteral("kv--DeviceRowCard { background: white; border: 2px solid"
                                       " %1; border-radius: 5px; }")
                            .arg(border.name()));
}

// A printer is known by its name alone; the empty line under it would only make the card taller.
// The card is in the tab already, so the name keeps to the reading side of the page.
void usbTitles(DeviceRowCard* card, const QString& name) {
    card->addTitles(name, QString());
    // The subtitle is found by its object name and hidden, so that it takes no height in the
    // layout.
    if (auto* subtitle = card->findChild<QWidget*>(QStringLiteral("deviceRowSubtitle")))
        subtitle->hide();
}

QPushButton* usbButton(const QString& label, const QString& objectName) {
    QPushButton* button =
        AlertDialogPanel::actionButton(label, CustomColors().primaryColor, Qt::white, 8, 16, 500);
    button->setObjectName(objectName);
    return button;
}

// Empties a layout down to its last item. takeAt hands the item over, so it is deleted here; a
// stretch has no widget and loses only its item.
void usbClear(QVBoxLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // A card may be going while its own button's click is still being handled: it leaves
            // the tab now and is deleted once that is done.
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
}

} // namespace

UsbDevicesMPage::UsbDevicesMPage(QWidget* parent)
    : QWidget(parent), m_printerProvider(AppRegistry::get<PrinterProvider>()),
      m_selectedRow(PrinterProvider::noSelection) {
    setObjectName(QStringLiteral("usbDevicesMPage"));
    // The remembered printer gets its card at once, without waiting for the scan.
    if (const std::optional<QString> stored = RememberedPrinter::usbPrinter())
        m_connectedPrinters.append(*stored);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 0);
    outer->setSpacing(0);
    m_connectedLayout = new QVBoxLayout;
    m_connectedLayout->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(m_connectedLayout);
    outer->addSpacing(10);

    // The order of adding matters: redraw() picks page 0 for the empty notice and page 1 for the
    // rows by number.
    m_stack = new QStackedLayout;
    auto* empty = new QWidget;
    auto* emptyLayout = new QVBoxLayout(empty);
    emptyLayout->setContentsMargins(0, 0, 0, 0);
    m_emptyBox = new NotFound(QStringLiteral("Device"));
    m_emptyBox->setObjectName(QStringLiteral("usbNotFound"));
    emptyLayout->addWidget(m_emptyBox);
    emptyLayout->addStretch(1);
    m_stack->addWidget(empty);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("usbDevicesScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* rows = new QWidget;
    m_rowsLayout = new QVBoxLayout(rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(10);
    scroll->setWidget(rows);
    m_stack->addWidget(scroll);
    outer->addLayout(m_stack, 1);
    // Room at the foot so the floating button never covers the last card.
    outer->addSpacing(60);

    m_refresh = new FloatingTabButton(deviceRefreshIcon(),
                                      AppLocalizations::of(this)->text(u"Refresh"), this);
    m_refresh->setObjectName(QStringLiteral("usbRefresh"));
    connect(m_refresh, &QPushButton::clicked, this, &UsbDevicesMPage::startScan);

    // Connected before the first scan, since the scan shows its results only through this signal.
    connect(&m_printerProvider, &PrinterProvider::changed, this, &UsbDevicesMPage::redraw);
    redraw();
    startScan();
}

// The task is dropped on purpose: the scan runs on by itself and reports through the store.
void UsbDevicesMPage::startScan() {
    [[maybe_unused]] auto task = scan();
}

// Empties the store's list before asking the connector, so printers that are gone do not linger.
// Without a connector the list stays empty and the tab shows its notice.
QCoro::Task<void> UsbDevicesMPage::scan() {
    QPointer<UsbDevicesMPage> tab(this);
    PrinterProvider& provider = m_printerProvider;
    provider.setUsbDeviceList({});
    PrinterConnector* connector = provider.printerConnector();
    if (!connector) co_return;
    auto listing = connector->usbPrinters();
    const QList<SystemPrinter> printers = co_await std::move(listing);
    // Choosing another tab deletes this one while the listing is awaited. A scan left behind stops
    // here and adds nothing to the shared list.
    if (!tab) co_return;
    for (const SystemPrinter& printer : printers) {
        // Reads the list anew on each round and writes it back one printer longer, so three
        // printers found redraw the tab three times.
        QList<ConnectedPrinter> devices = provider.usbDeviceList();
        devices.append(ConnectedPrinter{printer.name, PrinterRecord::usbType()});
        // Announces, which redraws the tab.
        provider.setUsbDeviceList(devices);
    }
}

// The store holds the chosen printer, while the highlight comes from m_selectedRow, which the
// caller must set first for the redraw to show it.
void UsbDevicesMPage::selectDevice(const ConnectedPrinter& printer) {
    m_printerProvider.setChosenUsbPrinter(printer);
    redraw();
}

void UsbDevicesMPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Half the screen's height, not the tab's: a screen 800 high gives a box of 400.
    m_emptyBox->setFixedHeight(int(Responsive::screenSize(this).height() / 2));
}

// Builds both groups of cards from nothing. It can run inside a card's own click, which works
// because usbClear() defers the deletion. It must not change the store's list, as that would
// announce a change and call it again.
void UsbDevicesMPage::redraw() {
    usbClear(m_connectedLayout);
    for (const QString& name : std::as_const(m_connectedPrinters))
        m_connectedLayout->addWidget(connectedCard(name));
    usbClear(m_rowsLayout);
    // A reference into the store, so nothing in the loop may replace the list.
    const QList<ConnectedPrinter>& devices = m_printerProvider.usbDeviceList();
    for (int i = 0; i < devices.size(); ++i)
        m_rowsLayout->addWidget(deviceCard(devices[i], i));
    // Takes up the spare height, so that a few cards stay at the top at their own size. It goes
    // with the cards at the next clearing.
    m_rowsLayout->addStretch(1);
    m_stack->setCurrentIndex(devices.isEmpty() ? 0 : 1);
    m_emptyBox->setFixedHeight(int(Responsive::screenSize(this).height() / 2));
    // The connected card is made after the button and would otherwise lie over it.
    m_refresh->raise();
}

QWidget* UsbDevicesMPage::connectedCard(const QString& name) {
    const AppLocalizations* texts = AppLocalizations::of(this);
    auto* card = new DeviceRowCard(
        QStringLiteral("usbConnectedCard"), true,
        [this] {
            m_selectedRow = 0;
            redraw();
        },
        this);
    usbCardLook(card, true);
    card->setProperty("printerName", name);
    usbTitles(card, name);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 8, 0, 0);
    QPushButton* disconnectButton =
        usbButton(texts->text(u"Disconnect"), QStringLiteral("usbDisconnect"));
    QPushButton* test = usbButton(texts->text(u"Test Print"), QStringLiteral("usbTestPrint"));
    buttons->addStretch(1);
    buttons->addWidget(disconnectButton);
    buttons->addStretch(1);
    buttons->addWidget(test);
    buttons->addStretch(1);
    qobject_cast<QVBoxLayout*>(card->layout())->addLayout(buttons);
    // The name is captured by value, because the click comes long after this call has returned.
    connect(disconnectButton, &QPushButton::clicked, this,
            [this, name] { disconnectPrinter(name); });
    connect(test, &QPushButton::clicked, this,
            [this] { [[maybe_unused]] auto task = testPrint(); });
    return card;
}

QWidget* UsbDevicesMPage::deviceCard(const ConnectedPrinter& printer, int position) {
    // The selection is a position, not a printer: with row 1 selected, the second card is
    // highlighted whichever printer it shows.
    const bool highlighted = position == m_selectedRow;
    auto* card = new DeviceRowCard(
        QStringLiteral("usbDeviceCard"), highlighted,
        [this, printer, position] {
            // Set before selectDevice(), whose redraw reads it to decide which card is highlighted
            // and offers Connect.
            m_selectedRow = position;
            selectDevice(printer);
        },
        m_rowsLayout->parentWidget());
    usbCardLook(card, highlighted);
    card->setProperty("printerName", printer.name);
    usbTitles(card, printer.name);
    // One printer is saved on this tab at a time.
    if (highlighted && m_connectedPrinters.isEmpty()) {
        QPushButton* connectButton =
            usbButton(AppLocalizations::of(this)->text(u"Connect"), QStringLiteral("usbConnect"));
        card->layout()->addWidget(connectButton);
        card->layout()->setAlignment(connectButton, Qt::AlignLeading);
        connect(connectButton, &QPushButton::clicked, this, [this, printer] {
            m_printerProvider.setSelect(PrinterProvider::noSelection);
            connectPrinter(printer);
        });
    }
    return card;
}

// Opens the printing-type dialog and returns. The connecting is done in the callback, which holds
// its own copy of the printer because the card that was clicked may be gone by then.
void UsbDevicesMPage::connectPrinter(const ConnectedPrinter& printer) {
    QPointer<UsbDevicesMPage> tab(this);
    kv::openPrintingTypeDialog(
        this, [this, tab, printer](const PrintingTypeChoice& choice, AlertDialogPanel* panel) {
            // The dialog can outlive the tab. In that case it is only closed, and no printer is
            // saved.
            if (!tab) {
                Navigator::closeOwnRoute(panel);
                return;
            }
            PrinterRecord record(printer.name, PrinterRecord::usbType(), QStringLiteral("9100"));
            // The dialog's choice must be in the record before connectUsbPrinter() receives it.
            choice.applyTo(record);
            m_printerProvider.setSelect(PrinterProvider::noSelection);
            RememberedPrinter::connectUsbPrinter(m_printerProvider, record);
            CustomToast().showCustomToast(this,
                                          printer.name + QStringLiteral(" Connected Successfully"));
            m_printerProvider.fetchPrinterList();
            // Added before the list changes below, since that change redraws the tab: the redraw
            // then already makes the connected card and leaves Connect off the rows.
            m_connectedPrinters.append(printer.name);
            QList<ConnectedPrinter> devices = m_printerProvider.usbDeviceList();
            // Moves the printer from the rows to the connected card: with A and B listed,
            // connecting A leaves B in the rows.
            devices.removeOne(printer);
            m_printerProvider.setUsbDeviceList(devices);
            redraw();
            Navigator::closeOwnRoute(panel);
        });
}

void UsbDevicesMPage::disconnectPrinter(const QString& name) {
    RememberedPrinter::disconnectUsbPrinter(m_printerProvider, name);
    CustomToast().showCustomToast(this, name + QStringLiteral(" Disconnected Successfully"));
    // Clearing the whole list is enough because one printer is saved here at a time. Once it is
    // empty, a highlighted row offers Connect again.
    m_connectedPrinters.clear();
    redraw();
    // The printer was taken out of the rows when it was connected; a new scan lists it again if
    // the system still reports it.
    startScan();
}

// Prints the built-in sample order under fixed ids through the provider's printWithDevice().
QCoro::Task<void> UsbDevicesMPage::testPrint() {
    QPointer<UsbDevicesMPage> tab(this);
    const nlohmann::ordered_json order = SampleTestOrder::build(SampleTestOrder::Variant::Desktop);
    const QString orderId = QStringLiteral("1234");
    const QString kotId = QStringLiteral("KP-01");
    auto printing = m_printerProvider.printWithDevice(this, order, orderId, kotId);
    co_await std::move(printing);
    // The tab may have been deleted while the print ran, so its members are not touched before
    // this check.
    if (!tab) co_return;
    redraw();
}

} // namespace kv
