/*
 * Shows a strip with a home button on the left and, on the right, a panel with the printer status,
 * the server status and the clock. The constructor builds the widgets and fills them once; the
 * first show connects the general provider and the printer hooks and starts a one-second timer
 * that asks the provider for the time. Changes reported by the provider or the hooks lead to
 * refreshStatus, which reads the statuses anew from their sources and rewrites the labels.
 * Resizing switches between a roomy and a narrow arrangement and refreshes as well, because the
 * clock's line break depends on the width.
 */
#include "foundation/screens/custom_bottom_navigation_bar.h"

#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/general_provider.h"
#include "foundation/precise_pause.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/shared_hooks.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/screens/svg_picture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {
namespace {

// Alpha comes first in a QRgb, so the leading FF makes the colour opaque.
constexpr QRgb offlineRed = 0xFF750000;
constexpr int sideMargin = 28;
// Below this width the side margins shrink and the clock takes two lines, so the panel fits.
constexpr int roomyWidth = 760;

// The label is made without a parent; it gets one when the layout it is added to is installed on a
// widget.
QLabel* statusLabel(const QString& text, int pixelSize, const QColor& color) {
    auto* label = new QLabel(text);
    label->setFont(KitFonts::poppins(pixelSize, 500));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, color);
    label->setPalette(colours);
    return label;
}

// Starts from the label's present palette and changes the text role alone, so it can be repeated
// at each refresh without losing the other colours.
void setColour(QLabel* label, const QColor& color) {
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, color);
    label->setPalette(colours);
}

// The grey vertical divider of the panel: 32 wide, the line in its middle.
class PanelDivider : public QWidget {
public:
    PanelDivider() { setFixedWidth(32); }
    void setNarrow(bool narrow) { setFixedWidth(narrow ? 14 : 32); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Half the width keeps the line centred in both sizes: x = 16 when 32 wide, x = 7 when
        // narrowed to 14.
        painter.fillRect(QRect(width() / 2, 0, 1, height()), QColor(0xE0, 0xE0, 0xE0));
    }
};

// An outlined clock face.
class ClockIcon : public QWidget {
public:
    ClockIcon() { setFixedSize(22, 22); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(CustomColors().slateColor, 1.8);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        // The circle runs from 2 to 20 and the 1.8 pen adds 0.9 outside it, so the stroke ends at
        // 20.9, within the 22 pixel widget.
        painter.drawEllipse(QRectF(2, 2, 18, 18));
        // Both hands start at (11, 11), the centre of the circle.
        painter.drawLine(QPointF(11, 11), QPointF(11, 6));
        painter.drawLine(QPointF(11, 11), QPointF(14.5, 13));
    }
};

// The printer status: a tap gives touch feedback and does nothing else.
class TouchFeedback : public QWidget {
protected:
    void mousePressEvent(QMouseEvent* event) override {
        // Accepting the press keeps it from the widgets behind and makes Qt send the matching
        // release here, which clears m_pressed.
        event->accept();
        m_pressed = true;
        update();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        m_pressed = false;
        update();
    }
    void paintEvent(QPaintEvent*) override {
        // Unpressed, nothing is painted and the panel's background shows through.
        if (!m_pressed) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // An alpha of 20 out of 255 darkens the area by about 8 percent, so the icon and texts
        // stay readable.
        painter.setBrush(QColor(0, 0, 0, 20));
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
    }

private:
    bool m_pressed = false;
};

class PanelBackground : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(0xFFF8F8F8));
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
};

} // namespace

CustomBottomNavigationBar::CustomBottomNavigationBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("customBottomNavigationBar"));
    const CustomColors colors;
    // The fixed captions are looked up once, here, while the status words are looked up at each
    // refresh.
    const AppLocalizations* texts = AppLocalizations::of(this);

    auto* strip = new QHBoxLayout(this);
    strip->setContentsMargins(sideMargin, 10, sideMargin, 10);
    strip->setSpacing(8);

    m_home = new QPushButton;
    m_home->setObjectName(QStringLiteral("footerHomeButton"));
    m_home->setAccessibleName(texts->text(u"Home"));
    m_home->setCursor(Qt::PointingHandCursor);
    m_home->setFixedSize(46, 46);
    m_home->setStyleSheet(QStringLiteral("QPushButton { background: white; border: 1px solid %1;"
                                         " border-radius: 8px; }"
                                         "QPushButton:pressed { background: %2; }")
                              .arg(colors.primaryColor.name(), colors.paleTealColor.name()));
    // The button draws no icon of its own; this layout holds the picture. Margins of 10 on both
    // sides of 46 leave 26, enough for the 24 pixel picture.
    auto* homeLayout = new QHBoxLayout(m_home);
    homeLayout->setContentsMargins(10, 10, 10, 10);
    auto* homePicture = new SvgPicture(QStringLiteral(":/assets/Home.svg"), QSize(24, 24));
    homePicture->setAttribute(Qt::WA_TransparentForMouseEvents);
    homeLayout->addWidget(homePicture);
    connect(m_home, &QPushButton::clicked, this, &CustomBottomNavigationBar::openOwnerHome);
    strip->addWidget(m_home, 0, Qt::AlignVCenter);
    // Takes the free width, which pushes the status panel to the right edge.
    strip->addStretch(1);

    m_panel = new PanelBackground;
    m_panel->setObjectName(QStringLiteral("footerStatusPanel"));
    auto* panel = new QHBoxLayout(m_panel);
    panel->setContentsMargins(20, 10, 20, 10);
    panel->setSpacing(0);

    // Tapping the printer status only gives touch feedback.
    auto* printer = new TouchFeedback;
    printer->setObjectName(QStringLiteral("footerPrinterStatus"));
    auto* printerRow = new QHBoxLayout(printer);
    printerRow->setContentsMargins(0, 0, 0, 0);
    printerRow->setSpacing(0);
    auto* printerPicture =
        new SvgPicture(QStringLiteral(":/assets/printerFooter.svg"), QSize(24, 22));
    printerPicture->setTint(Qt::black);
    // The picture and the two labels let the mouse through, so a press anywhere on the printer
    // status reaches the TouchFeedback widget around them.
    printerPicture->setAttribute(Qt::WA_TransparentForMouseEvents);
    printerRow->addWidget(printerPicture, 0, Qt::AlignVCenter);
    printerRow->addSpacing(8);
    auto* printerTexts = new QVBoxLayout;
    printerTexts->setSpacing(0);
    auto* printerName = statusLabel(texts->text(u"Printer"), 14, Qt::black);
    printerName->setAttribute(Qt::WA_TransparentForMouseEvents);
    printerTexts->addWidget(printerName);
    // Created empty, like the server status and the clock; refreshStatus at the end of the
    // constructor supplies the first text and colour.
    m_printerStatus = statusLabel(QString(), 12, Qt::black);
    m_printerStatus->setObjectName(QStringLiteral("footerPrinterStatusText"));
    m_printerStatus->setAttribute(Qt::WA_TransparentForMouseEvents);
    printerTexts->addWidget(m_printerStatus);
    printerRow->addLayout(printerTexts);
    panel->addWidget(printer);

    auto* firstDivider = new PanelDivider;
    panel->addWidget(firstDivider);

    panel->addWidget(new SvgPicture(QStringLiteral(":/assets/Server.svg"), QSize(22, 22)), 0,
                     Qt::AlignVCenter);
    panel->addSpacing(8);
    auto* serverTexts = new QVBoxLayout;
    serverTexts->setSpacing(0);
    serverTexts->addWidget(statusLabel(texts->text(u"Server"), 14, Qt::black));
    auto* serverRow = new QHBoxLayout;
    serverRow->setSpacing(0);
    m_serverDot = new QLabel;
    m_serverDot->setObjectName(QStringLiteral("footerServerDot"));
    // With the radius of 3 set in refreshStatus, the 7 pixel square appears as a dot. Its colour
    // comes from that style sheet too.
    m_serverDot->setFixedSize(7, 7);
    serverRow->addWidget(m_serverDot, 0, Qt::AlignVCenter);
    serverRow->addSpacing(3);
    m_serverStatus = statusLabel(QString(), 12, Qt::black);
    m_serverStatus->setObjectName(QStringLiteral("footerServerStatusText"));
    serverRow->addWidget(m_serverStatus);
    serverRow->addStretch(1);
    serverTexts->addLayout(serverRow);
    panel->addLayout(serverTexts);

    auto* secondDivider = new PanelDivider;
    panel->addWidget(secondDivider);
    // resizeEvent casts the entries back to PanelDivider without a check, so put nothing else in
    // this list.
    m_dividers = {firstDivider, secondDivider};

    m_clockIcon = new ClockIcon;
    panel->addWidget(m_clockIcon, 0, Qt::AlignVCenter);
    // A widget rather than layout spacing, so that resizeEvent can hide the gap together with the
    // clock icon.
    m_clockGap = new QWidget;
    m_clockGap->setFixedWidth(8);
    panel->addWidget(m_clockGap);
    m_clockText = statusLabel(QString(), 12, Qt::black);
    m_clockText->setObjectName(QStringLiteral("footerClockText"));
    panel->addWidget(m_clockText, 0, Qt::AlignVCenter);

    strip->addWidget(m_panel, 0, Qt::AlignVCenter);

    // Sets the interval without starting the timer; setUpState starts it once the provider has
    // been found.
    makePrecise(m_clock).setInterval(1000);
    connect(&m_clock, &QTimer::timeout, this, [this] {
        if (generalProvider) generalProvider->getCurrentTime();
    });
    refreshStatus();
}

QString CustomBottomNavigationBar::printerStatusText() const {
    return m_printerStatus->text();
}

QString CustomBottomNavigationBar::serverStatusText() const {
    return m_serverStatus->text();
}

// Returns the text as displayed, so in a narrow footer the date and the time are separated by a
// line break.
QString CustomBottomNavigationBar::clockText() const {
    return m_clockText->text();
}

void CustomBottomNavigationBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget can be shown many times; the flag keeps the connections from being made again,
    // which would run refreshStatus several times for one change.
    if (!m_setUp) setUpState();
}

void CustomBottomNavigationBar::setUpState() {
    // Set before the registry is looked for, so a first show without a registry counts as the
    // set-up too, and the footer keeps the state of a missing provider.
    m_setUp = true;
    if (!AppRegistry::current()) return;
    generalProvider = &AppRegistry::get<GeneralProvider>();
    connect(generalProvider, &GeneralProvider::changed, this,
            &CustomBottomNavigationBar::refreshStatus);
    const SharedHooks::PrinterStatus& printers = SharedHooks::printerStatus();
    // The hooks are optional, so each is tested before it is called.
    if (printers.onChanged) printers.onChanged(this, [this] { refreshStatus(); });
    // Shown before any printer page has loaded the list, the status would read "Disconnected"
    // with printers saved.
    if (printers.fetchPrinterList) printers.fetchPrinterList();
    m_clock.start();
    // The clock shows at once rather than a second later.
    generalProvider->getCurrentTime();
    refreshStatus();
}

// Keeps no status of its own: each call reads the sources again, so it may be called at any time
// and any number of times, also before setUpState has found the provider.
void CustomBottomNavigationBar::refreshStatus() {
    const AppLocalizations* texts = AppLocalizations::of(this);
    const SharedHooks::PrinterStatus& printers = SharedHooks::printerStatus();
    // Tells whether printers are saved, not whether one answers; "Connected" below means no more
    // than that. A hook that is not set counts as no saved printers.
    const bool printersSaved = printers.printersSaved && printers.printersSaved();
    m_printerStatus->setText(texts->text(printersSaved ? u"Connected" : u"Disconnected"));
    setColour(m_printerStatus,
              QColor::fromRgba(printersSaved ? MaterialColors::green500 : MaterialColors::red500));

    // Without a provider the server is shown as online, so the footer does not report an outage
    // before it has a source to ask.
    const bool online = !generalProvider || generalProvider->isOnline();
    const QColor serverColour = QColor::fromRgba(online ? MaterialColors::green500 : offlineRed);
    m_serverStatus->setText(texts->text(online ? u"Online" : u"Offline"));
    setColour(m_serverStatus, serverColour);
    m_serverDot->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 3px;").arg(serverColour.name()));

    // Taken afresh from the provider, never from the label, so a break put in for a narrow footer
    // disappears when it widens.
    QString clock = generalProvider ? generalProvider->currentTime() : QString();
    if (width() < roomyWidth) {
        // "dd MMM yyyy" over "hh:mm a".
        const qsizetype cut =
            clock.lastIndexOf(QLatin1Char(' '), clock.lastIndexOf(QLatin1Char(' ')) - 1);
        // The cut is the last space but one: in "05 Mar 2025 09:30 AM" the spaces nearest the end
        // are at 17 and 11, so the text breaks at 11 into "05 Mar 2025" and "09:30 AM". An empty
        // text yields no such space and stays as it is.
        if (cut > 0) clock = clock.left(cut) + QLatin1Char('\n') + clock.mid(cut + 1);
    }
    m_clockText->setText(clock);
}

void CustomBottomNavigationBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The footer belongs to desktop pages; in a narrow window it tightens so every status fits.
    const bool narrow = width() < roomyWidth;
    // The limit itself still counts as roomy: 760 keeps the margins of 28, 759 gets 8.
    const int margin = narrow ? 8 : sideMargin;
    layout()->setContentsMargins(margin, 10, margin, 10);
    m_panel->layout()->setContentsMargins(narrow ? 10 : 20, 10, narrow ? 10 : 20, 10);
    for (QWidget* divider : std::as_const(m_dividers))
        static_cast<PanelDivider*>(divider)->setNarrow(narrow);
    m_clockIcon->setVisible(!narrow);
    m_clockGap->setVisible(!narrow);
    // Runs after every resize because refreshStatus applies the same width limit to decide whether
    // the clock takes one line or two.
    refreshStatus();
}

void CustomBottomNavigationBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The black top border, 0.2 wide.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 0.2));
    // Centred at 0.1, the 0.2 wide stroke covers 0 to 0.2 and lies wholly inside the widget;
    // antialiasing renders it as a faint line.
    painter.drawLine(QPointF(0, 0.1), QPointF(width(), 0.1));
}

void CustomBottomNavigationBar::openOwnerHome() {
    Navigator* navigator = Navigator::of(this);
    // The page is made before the navigator is checked, so until it is pushed this method has to
    // dispose of it.
    QWidget* home = SharedPages::make(SharedPages::Page::OwnerHome, false);
    if (!navigator || !home) {
        // Covers both failures: a page without a navigator is freed, and deleting a null page does
        // nothing.
        delete home;
        return;
    }
    navigator->pushAndRemoveUntil(home, removeAllRoutes);
}

} // namespace kv
