/*
 * Builds the whole bar once in the constructor and afterwards rewrites label texts and colours in
 * place. GeneralProvider holds the online flag and the time text, and its changed signal leads to
 * redraw. PrinterProvider holds the saved printers, and its changed signal leads to
 * updatePrinterBlock. The bar's own timer asks GeneralProvider for the time, so the clock's text
 * comes back by way of redraw and is not computed here.
 */
#include "printing/screens/cashier_status_bar.h"

#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/general_provider.h"
#include "foundation/precise_pause.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/svg_picture.h"
#include "printing/printer_provider.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {
namespace {

// An icon beside its title and the state label below the title.
QWidget* statusBarBlock(const QString& icon, const QString& title, QLabel* state) {
    // The block is returned without a parent; the layout it is added to takes it over, together
    // with the state label, which the caller keeps a pointer to for later updates.
    auto* widget = new QWidget;
    auto* line = new QHBoxLayout(widget);
    line->setContentsMargins(4, 0, 4, 0);
    line->setSpacing(8);
    line->addWidget(new SvgPicture(icon, {24, 24}));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(FrameWidgets::text(QString(), title, 12, 500));
    texts->addWidget(state);
    line->addLayout(texts);
    return widget;
}

} // namespace

CashierStatusBar::CashierStatusBar(QWidget* parent)
    : QWidget(parent), m_general(&AppRegistry::get<GeneralProvider>()) {
    setObjectName(QStringLiteral("cashierStatusBar"));
    const CustomColors colors;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(FrameWidgets::horizontalDivider());

    auto* bar = new QWidget;
    // A plain child widget does not paint its palette's Window colour by itself, so without this
    // the off-white set below would not show.
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, colors.offWhiteColor);
    bar->setPalette(palette);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 6, 12, 6);
    outer->addWidget(bar);

    m_home = FrameWidgets::barButton(QStringLiteral("statusHomeButton"), l10n(u"Home"),
                                     QStringLiteral(":/assets/frame_home.svg"));
    connect(m_home, &QPushButton::clicked, this, &CashierStatusBar::homeClicked);
    row->addWidget(m_home);
    // The stretch holds the status box at the far end, also when the Home button is hidden and
    // takes no room.
    row->addStretch(1);

    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("statusBox"));
    // The selector names the box because QLabel is itself a QFrame: a bare QFrame rule would draw
    // the border and rounded corners around each label inside as well.
    box->setStyleSheet(QStringLiteral("QFrame#statusBox { background: white; border: 1px solid "
                                      "#D7E1E1; border-radius: 10px; }"));
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(10, 4, 14, 4);
    boxRow->setSpacing(12);

    m_printerState = FrameWidgets::text(QStringLiteral("printerStatusText"), QString(), 12, 600);
    // Reserves the width of "Disconnected" in the label's own font plus 4 pixels, so a switch to a
    // shorter text does not shift the blocks beside it.
    m_printerState->setMinimumWidth(
        QFontMetrics(m_printerState->font()).horizontalAdvance(l10n(u"Disconnected")) + 4);
    auto* printer = new QPushButton;
    printer->setObjectName(QStringLiteral("printerStatusBlock"));
    printer->setCursor(Qt::PointingHandCursor);
    printer->setFlat(true);
    printer->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; }"));
    auto* printerLayout = new QHBoxLayout(printer);
    printerLayout->setContentsMargins(0, 0, 0, 0);
    printerLayout->addWidget(statusBarBlock(QStringLiteral(":/assets/frame_printer.svg"),
                                            l10n(u"Printer"), m_printerState));
    // A push button sizes itself by its own text and icon, not by a layout placed in it, so this
    // one would shrink and cut off the block. The hint must be read after the block is added, as
    // it then counts the state label's minimum width.
    printer->setMinimumSize(printerLayout->sizeHint());
    connect(printer, &QPushButton::clicked, this, &CashierStatusBar::printerClicked);
    boxRow->addWidget(printer);
    boxRow->addWidget(FrameWidgets::verticalDivider(26));

    m_serverState = FrameWidgets::text(QStringLiteral("serverStatusText"), QString(), 12, 600);
    // The measured text includes the dot and space that redraw puts before the word.
    m_serverState->setMinimumWidth(
        QFontMetrics(m_serverState->font())
            .horizontalAdvance(QStringLiteral("\u25CF ") + l10n(u"Offline")) +
        4);
    boxRow->addWidget(statusBarBlock(QStringLiteral(":/assets/frame_server.svg"), l10n(u"Server"),
                                     m_serverState));
    boxRow->addWidget(FrameWidgets::verticalDivider(26));

    boxRow->addWidget(new SvgPicture(QStringLiteral(":/assets/frame_clock.svg"), {22, 22}));
    m_clockText = FrameWidgets::text(QStringLiteral("clockText"), QString(), 13, 500);
    m_clockText->setMinimumWidth(150);
    boxRow->addWidget(m_clockText);
    row->addWidget(box);

    // The server block follows the connectivity reports from now on.
    m_general->checkNetwork();
    makePrecise(m_clock).setInterval(1000);
    connect(&m_clock, &QTimer::timeout, m_general, &GeneralProvider::getCurrentTime);
    m_clock.start();
    connect(m_general, &GeneralProvider::changed, this, &CashierStatusBar::redraw);
    auto& printers = AppRegistry::get<PrinterProvider>();
    // Both changed signals are connected before the printer list is fetched, so an announcement
    // made during the fetch already reaches the bar.
    connect(&printers, &PrinterProvider::changed, this, &CashierStatusBar::updatePrinterBlock);
    // The bar tells whether printers are set up before any printer page has loaded them.
    printers.fetchPrinterList();
    // The state labels were created empty. These two direct calls fill them even if neither
    // provider announces a change.
    redraw();
    updatePrinterBlock();
}

void CashierStatusBar::setHomeVisible(bool visible) {
    m_home->setVisible(visible);
}

// On a running QTimer a new interval restarts the wait, so the next tick comes a full new interval
// from this call.
void CashierStatusBar::setClockInterval(int milliseconds) {
    m_clock.setInterval(milliseconds);
}

QString CashierStatusBar::printerStatusText() const {
    return m_printerState->text();
}

// Read back from the label, so the text is translated and starts with the dot, as in "● Online".
QString CashierStatusBar::serverStatusText() const {
    return m_serverState->text();
}

QString CashierStatusBar::clockText() const {
    return m_clockText->text();
}

void CashierStatusBar::redraw() {
    const bool online = m_general->isOnline();
    m_serverState->setText(QStringLiteral("\u25CF ") + l10n(online ? u"Online" : u"Offline"));
    // Colours by style sheet: the printer block's button style would override a palette.
    m_serverState->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg(online ? QColor(MaterialColors::green500).name() : QStringLiteral("#B71C1C")));
    m_clockText->setText(m_general->currentTime());
}

// "Connected" means that at least one printer is saved; no link to a printer is tested here. With
// an empty list the block reads "Disconnected" in red.
void CashierStatusBar::updatePrinterBlock() {
    const bool connected = !AppRegistry::get<PrinterProvider>().savedPrinterList().isEmpty();
    m_printerState->setText(l10n(connected ? u"Connected" : u"Disconnected"));
    m_printerState->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg(QColor(connected ? MaterialColors::green500 : MaterialColors::red500).name()));
}

} // namespace kv
