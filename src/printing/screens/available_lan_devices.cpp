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

AvailableLanDevices::DiscoveryFactory& lanDiscoveryFactory() {
    static AvailableLanDevices::DiscoveryFactory factory;
    return factory;
}

std::unique_ptr<LanDiscovery> lanMakeDiscovery() {
    if (lanDiscoveryFactory()) return lanDiscoveryFactory()();
    return std::make_unique<TcpLanDiscovery>();
}

// The port every network printer row shows; the printers are always reached on it.
QString lanPortText() {
    return QStringLiteral("9100");
}

// A card that reports a press anywhere on it.
class LanRowCard : public QFrame {
public:
    explicit LanRowCard(std::function<void()> onPress) : m_onPress(std::move(onPress)) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && m_onPress) m_onPress();
        QFrame::mousePressEvent(event);
    }

private:
    std::function<void()> m_onPress;
};

QPushButton* lanPrimaryButton(const QString& label, const QString& objectName) {
    QPushButton* button =
        AlertDialogPanel::actionButton(label, CustomColors().primaryColor, Qt::white, 6, 14, 500);
    button->setObjectName(objectName);
    return button;
}

QLabel* lanHeading(const QString& text, const QString& objectName) {
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setFont(KitFonts::poppins(16, 600));
    return label;
}

QFrame* lanDivider() {
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(
        QStringLiteral("background: %1; border: none;").arg(CustomColors().cardBorderColor.name()));
    return line;
}

QIcon lanPlusIcon() {
    QPixmap pixmap(QSize(36, 36));
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(9, 3), QPointF(9, 15));
    painter.drawLine(QPointF(3, 9), QPointF(15, 9));
    return QIcon(pixmap);
}

// The choices of one opening of "Select printing type".
struct LanPrintingChoice {
    bool bill = true;
    bool kot = true;
    bool paper58 = false;
    bool paper80 = true;
};

} // namespace

void AvailableLanDevices::setDiscoveryFactory(DiscoveryFactory factory) {
    lanDiscoveryFactory() = std::move(factory);
}

AvailableLanDevices::AvailableLanDevices(QWidget* parent)
    : AvailableLanDevices(SampleTestOrder::Variant::Desktop, parent) {
    setObjectName(QStringLiteral("availableLanDevices"));
}

AvailableLanDevices::AvailableLanDevices(SampleTestOrder::Variant variant, QWidget* parent)
    : QWidget(parent), m_variant(variant), m_printerProvider(AppRegistry::get<PrinterProvider>()),
      m_discovery(lanMakeDiscovery()) {
    [[maybe_unused]] const auto opened = AppPref::init();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedLayout;
    outer->addLayout(m_stack);
    auto* empty = new NotFound(QStringLiteral("Device"));
    empty->setObjectName(QStringLiteral("lanNotFound"));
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

    m_add = new QPushButton(lanPlusIcon(), AppLocalizations::of(this)->text(u"Add"), this);
    m_add->setObjectName(QStringLiteral("lanAdd"));
    m_add->setFont(KitFonts::poppins(15, 600));
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setFixedHeight(44);
    m_add->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                        " border-radius: 22px; padding: 0px 22px; }")
                             .arg(CustomColors().primaryColor.name()));
    connect(m_add, &QPushButton::clicked, this, &AvailableLanDevices::openAddDialog);

    connect(m_discovery.get(), &LanDiscovery::result, this,
            [this](const QString& address, bool accepted) {
                if (!accepted) return;
                qDebug().noquote() << QStringLiteral("Found device: ") + address;
                if (m_ipListCopy.contains(address))
                    m_savedAddresses.append(address);
                else
                    m_foundAddresses.append(address);
                redraw();
            });
    connect(m_discovery.get(), &LanDiscovery::finished, this, &AvailableLanDevices::redraw);
    connect(&m_printerProvider, &PrinterProvider::changed, this, &AvailableLanDevices::redraw);
    redraw();
    QTimer::singleShot(0, this, &AvailableLanDevices::discover);
}

AvailableLanDevices::~AvailableLanDevices() {
    // Results of a scan still running belong to no one now.
    m_discovery->stop();
}

void AvailableLanDevices::discover() {
    m_discovery->stop();
    const bool opened = bool(AppPref::init());
    m_foundAddresses.clear();
    m_savedAddresses.clear();
    redraw();
    if (!opened) {
        CustomToast::showBanner(this, QStringLiteral("WiFi is not connected"), 4000, true);
        return;
    }
    const QString address = AppPref::getPrinterIP().value_or(QString());
    qDebug().noquote() << QStringLiteral("============") + address;
    qDebug().noquote() << QStringLiteral("local ip:\t") + address;
    // Only a subnet of three numbers is scanned: a host name would send the probes wherever it
    // resolves.
    const std::optional<QString> subnet = lanSubnetOf(address);
    if (!subnet) return;
    qDebug().noquote() << QStringLiteral("subnet:\t") + *subnet + QStringLiteral(", port:\t") +
                              lanPortText();
    m_ipListCopy = AppPref::getPrinterIPList().value_or(QStringList());
    m_discovery->discover(*subnet);
}

void AvailableLanDevices::redraw() {
    const bool empty = m_foundAddresses.isEmpty() && m_savedAddresses.isEmpty();
    m_stack->setCurrentIndex(empty ? 0 : 1);
    while (QLayoutItem* item = m_rowsLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    for (int i = 0; i < m_savedAddresses.size(); ++i)
        m_rowsLayout->addWidget(rowCard(m_savedAddresses[i], i, true));
    for (int i = 0; i < m_foundAddresses.size(); ++i)
        m_rowsLayout->addWidget(rowCard(m_foundAddresses[i], i, false));
    m_rowsLayout->addStretch(1);
    placeAddButton();
}

QWidget* AvailableLanDevices::rowCard(const QString& address, int position, bool saved) {
    const AppLocalizations* texts = AppLocalizations::of(this);
    const bool highlighted = saved || position == m_printerProvider.select();
    auto* card = new LanRowCard([this, position] { m_printerProvider.setSelect(position); });
    card->setObjectName(saved ? QStringLiteral("lanSavedRow") : QStringLiteral("lanFoundRow"));
    card->setProperty("address", address);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(
        QStringLiteral("LanRowCard, QFrame#%1 { background: white; border: 2px solid %2;"
                       " border-radius: 10px; }")
            .arg(card->objectName(), highlighted ? CustomColors().primaryColor.name(QColor::HexArgb)
                                                 : QStringLiteral("transparent")));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(4);
    auto* title = new QLabel(address);
    title->setObjectName(QStringLiteral("lanRowAddress"));
    title->setFont(KitFonts::poppins(16, 600));
    // The address reads left to right, yet its row starts on the reading side of the page.
    const Qt::Alignment side =
        Qt::AlignAbsolute | Qt::AlignVCenter |
        (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    title->setAlignment(side);
    title->setStyleSheet(QStringLiteral("border: none;"));
    layout->addWidget(title);
    auto* port = new QLabel(lanPortText());
    port->setObjectName(QStringLiteral("lanRowPort"));
    port->setFont(KitFonts::poppins(13));
    port->setAlignment(side);
    port->setStyleSheet(QStringLiteral("border: none; color: #6B7280;"));
    layout->addWidget(port);
    if (saved) {
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(12);
        QPushButton* disconnect =
            lanPrimaryButton(texts->text(u"Disconnect"), QStringLiteral("lanDisconnect"));
        QPushButton* test =
            lanPrimaryButton(texts->text(u"Test Print"), QStringLiteral("lanTestPrint"));
        buttons->addWidget(disconnect);
        buttons->addWidget(test);
        buttons->addStretch(1);
        layout->addLayout(buttons);
        connect(disconnect, &QPushButton::clicked, this,
                [this, position] { disconnectRow(position); });
        connect(test, &QPushButton::clicked, this, &AvailableLanDevices::testPrint);
    } else if (highlighted) {
        QPushButton* connectButton =
            lanPrimaryButton(texts->text(u"Connect"), QStringLiteral("lanConnect"));
        layout->addWidget(connectButton, 0, Qt::AlignLeading);
        connect(connectButton, &QPushButton::clicked, this,
                [this, position] { connectRow(position); });
    }
    return card;
}

void AvailableLanDevices::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeAddButton();
}

void AvailableLanDevices::placeAddButton() {
    m_add->adjustSize();
    m_add->move((width() - m_add->width()) / 2, height() - m_add->height() - 16);
    m_add->raise();
}

void AvailableLanDevices::openAddDialog() {
    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("addLanPrinterDialog"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(12);
    layout->addWidget(lanHeading(QStringLiteral("Add Lan Printer"), QStringLiteral("lanAddTitle")));
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("lanAddressField"));
    field->setPlaceholderText(QStringLiteral("Enter Printer IP Adress"));
    field->setFont(KitFonts::poppins(14));
    field->setFixedWidth(200);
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
        lanPrimaryButton(QStringLiteral("Add Printer"), QStringLiteral("lanAddPrinter"));
    buttons->addWidget(cancel);
    buttons->addWidget(add);
    layout->addLayout(buttons);
    panel->setContentLayout(layout);

    QPointer<AvailableLanDevices> tab(this);
    connect(cancel, &QPushButton::clicked, panel, [this, tab, panel] {
        Navigator::closeOwnRoute(panel);
        if (tab) m_printerProvider.addressController().clear();
    });
    connect(add, &QPushButton::clicked, panel, [this, tab, panel, error] {
        if (!tab) return;
        const QString text = m_printerProvider.addressController().text();
        if (text.isEmpty()) {
            error->show();
            panel->adjustSize();
            return;
        }
        redraw();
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
    auto choice = std::make_shared<LanPrintingChoice>();
    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("selectPrintingTypeDialog"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(10);
    layout->addWidget(
        lanHeading(QStringLiteral("Select printing type"), QStringLiteral("lanPrintingTypeTitle")));
    layout->addWidget(lanDivider());

    auto tickRow = [](CustomSquareCheckBox* box, const QString& text) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(box);
        auto* label = new QLabel(text);
        label->setFont(KitFonts::poppins(14, 500));
        row->addWidget(label);
        row->addStretch(1);
        return row;
    };
    auto* bill = new CustomSquareCheckBox(choice->bill, {});
    bill->setObjectName(QStringLiteral("lanBillPrinting"));
    connect(bill, &CustomSquareCheckBox::changed, panel, [choice, bill](bool on) {
        choice->bill = on;
        bill->setValue(on);
    });
    layout->addLayout(tickRow(bill, QStringLiteral("Bill Printing")));
    auto* kot = new CustomSquareCheckBox(choice->kot, {});
    kot->setObjectName(QStringLiteral("lanKotPrinting"));
    connect(kot, &CustomSquareCheckBox::changed, panel, [choice, kot](bool on) {
        choice->kot = on;
        kot->setValue(on);
    });
    layout->addLayout(tickRow(kot, QStringLiteral("KOT Printing")));
    layout->addWidget(
        lanHeading(QStringLiteral("Select Paper Size"), QStringLiteral("lanPaperSizeTitle")));
    layout->addWidget(lanDivider());
    // One paper width is always chosen: a click on either box chooses that width.
    auto* papers = new QHBoxLayout;
    auto* paper58 = new CustomSquareCheckBox(choice->paper58, {});
    paper58->setObjectName(QStringLiteral("lan58MM"));
    auto* paper80 = new CustomSquareCheckBox(choice->paper80, {});
    paper80->setObjectName(QStringLiteral("lan80MM"));
    auto choose = [choice, paper58, paper80](bool narrow) {
        choice->paper58 = narrow;
        choice->paper80 = !narrow;
        paper58->setValue(narrow);
        paper80->setValue(!narrow);
    };
    connect(paper58, &CustomSquareCheckBox::changed, panel, [choose] { choose(true); });
    connect(paper80, &CustomSquareCheckBox::changed, panel, [choose] { choose(false); });
    papers->addLayout(tickRow(paper58, QStringLiteral("58MM")));
    papers->addLayout(tickRow(paper80, QStringLiteral("80MM")));
    layout->addLayout(papers);
    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    QPushButton* done = lanPrimaryButton(QStringLiteral("Done"), QStringLiteral("lanDone"));
    foot->addWidget(done);
    layout->addLayout(foot);
    panel->setContentLayout(layout);

    QPointer<AvailableLanDevices> tab(this);
    connect(done, &QPushButton::clicked, panel, [this, tab, panel, choice, position] {
        if (!tab || position >= m_foundAddresses.size()) {
            Navigator::closeOwnRoute(panel);
            return;
        }
        const QString address = m_foundAddresses[position];
        PrinterRecord record(address, PrinterRecord::lanType(), lanPortText());
        record.kot = choice->kot;
        record.bill = choice->bill;
        record.paper58 = choice->paper58;
        record.paper80 = choice->paper80;
        m_printerProvider.setSelect(PrinterProvider::noSelection);
        [[maybe_unused]] auto added = m_printerProvider.addNewPrinter(record.toText());
        [[maybe_unused]] auto listed = m_printerProvider.addIntoPrinterIpList(address);
        m_printerProvider.fetchPrinterList();
        m_savedAddresses.append(address);
        m_foundAddresses.removeAt(position);
        redraw();
        Navigator::closeOwnRoute(panel);
    });
    AlertDialogPanel::open(this, panel, true);
}

void AvailableLanDevices::disconnectRow(int position) {
    if (position >= m_savedAddresses.size()) return;
    const QString address = m_savedAddresses[position];
    m_printerProvider.fetchPrinterList();
    // Every record of the address goes; the one that moves into a removed one's place is
    // looked at as well.
    int index = 0;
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
    m_foundAddresses.append(address);
    m_savedAddresses.removeAt(position);
    redraw();
}

void AvailableLanDevices::testPrint() {
    const nlohmann::ordered_json order = SampleTestOrder::build(m_variant);
    const QString number = QStringLiteral("Test Order");
    m_printerProvider.startPrintBill(this, number, order, true);
    m_printerProvider.startPrintKot(this, number, order);
}

} // namespace kv
