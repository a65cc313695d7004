/*
 * Lays a child widget over the whole host page, paints the scrim on it and holds the white panel
 * at the leading edge. Opening places the drawer on the host's current size, shows it and raises
 * it; while it is visible, an event filter on the host repeats the placing at each resize. The
 * close icon and a press beside the panel both end in close, which hides the drawer and reports it
 * through openChanged. Icons are drawn from vector pictures and shared through a table that lives
 * as long as the application object.
 */
#include "foundation/screens/cashier_drawer.h"

#include "foundation/app_localizations.h"
#include "foundation/screens/app_lifetime_table.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/helper.h"
#include "foundation/screens/svg_picture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

QIcon drawerDrawnIcon(const QString& resourcePath, QSize size) {
    QIcon icon;
    for (const qreal scale : {1.0, 2.0}) {
        // A 22x22 icon gets bitmaps of 22x22 and 44x44 pixels. The device pixel ratio is set
        // before the painter opens, so both are drawn in the same 22x22 coordinates and the larger
        // one is simply sharper.
        QPixmap pixmap(size * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        SvgPicture::paint(painter, resourcePath, QRectF(QPointF(0, 0), QSizeF(size)));
        // The painter has to let go of the pixmap before the icon takes its copy, because a pixmap
        // should not be copied while it is being painted on.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon frameIcon(const QString& resourcePath, QSize size) {
    // Every new frame asks for the same few icons; each is drawn once while the application runs
    // and shared after (a QIcon copy shares its pixmaps). Emptied when the application object
    // goes, so no pixmap outlives it.
    QHash<QString, QIcon>& icons = kv::appLifetimeTable<struct FrameIcons, QString, QIcon>();
    // The size is part of the key, as in "path|22x22", so one picture asked for in two sizes gets
    // two entries instead of a scaled one.
    const QString key =
        resourcePath + QStringLiteral("|%1x%2").arg(size.width()).arg(size.height());
    auto found = icons.constFind(key);
    if (found != icons.constEnd()) return *found;
    return *icons.insert(key, drawerDrawnIcon(resourcePath, size));
}

CashierDrawer::CashierDrawer(QWidget* host, bool withHeader, int panelWidth)
    : QWidget(host), m_panel(new QWidget(this)), m_panelWidth(panelWidth) {
    setObjectName(QStringLiteral("cashierDrawer"));
    m_panel->setObjectName(QStringLiteral("cashierDrawerPanel"));
    m_panel->setAutoFillBackground(true);
    QPalette palette = m_panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_panel->setPalette(palette);
    auto* outer = new QVBoxLayout(m_panel);
    outer->setContentsMargins(14, 14, 14, 14);
    outer->setSpacing(6);
    if (withHeader) {
        auto* header = new QHBoxLayout;
        header->addWidget(new SvgPicture(QStringLiteral(":/assets/frame_pos_logo.svg"), {150, 40}));
        header->addStretch();
        auto* closer = new QToolButton;
        closer->setObjectName(QStringLiteral("drawerClose"));
        closer->setAccessibleName(AppLocalizations::of(this)->text(u"Close"));
        closer->setIcon(frameIcon(QStringLiteral(":/assets/frame_close.svg"), {22, 22}));
        closer->setIconSize({22, 22});
        closer->setAutoRaise(true);
        closer->setCursor(Qt::PointingHandCursor);
        connect(closer, &QToolButton::clicked, this, &CashierDrawer::close);
        header->addWidget(closer);
        outer->addLayout(header);
        auto* divider = new QFrame;
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(QStringLiteral("color: #E6E9ED;"));
        outer->addWidget(divider);
    }
    m_entries = new QVBoxLayout;
    m_entries->setSpacing(6);
    outer->addLayout(m_entries);
    outer->addStretch();
    // A child widget is not told when its parent is resized, so the drawer watches the host's
    // events to keep covering it.
    host->installEventFilter(this);
    hide();
}

void CashierDrawer::open() {
    // Placing comes first because resizes are ignored while the drawer is hidden, so its geometry
    // may be out of date. Raising puts it above sibling widgets that were added to the host after
    // it.
    place();
    show();
    raise();
    emit openChanged(true);
}

DrawerRow* CashierDrawer::addEntry(const QString& objectName, const QString& iconPath,
                                   const QString& label, std::function<void()> tap) {
    DrawerRow* row = Helper::drawerRow(iconPath, label, std::move(tap));
    row->setObjectName(objectName);
    m_entries->addWidget(row);
    return row;
}

QLabel* CashierDrawer::addVersionFooter(const QString& picturePath, QSize pictureSize,
                                        int gapAbove) {
    // The footer goes into the same layout as the entries, so an entry added after this call would
    // appear below the version line.
    m_entries->addSpacing(gapAbove);
    auto* footer = new QHBoxLayout;
    footer->setSpacing(8);
    footer->addWidget(new SvgPicture(picturePath, pictureSize));
    QLabel* version = FrameWidgets::text(QStringLiteral("drawerVersion"), QString(), 13, 500);
    footer->addWidget(version, 1);
    m_entries->addLayout(footer);
    return version;
}

void CashierDrawer::close() {
    // A drawer that is already hidden sends no second signal.
    if (!isVisible()) return;
    hide();
    emit openChanged(false);
}

void CashierDrawer::place() {
    QWidget* host = parentWidget();
    setGeometry(host->rect());
    // The panel leaves at least 15 percent of the page uncovered, so there is room to tap the
    // scrim: 320 asked for on a 400 wide host stays 320, but on a 300 wide host it becomes 255.
    const int width = std::min(m_panelWidth, int(host->width() * 0.85));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // In right-to-left layouts the leading edge is on the right: a 320 wide panel on a 1000 wide
    // host starts at x = 680.
    m_panel->setGeometry(rtl ? host->width() - width : 0, 0, width, host->height());
}

bool CashierDrawer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) place();
    return QWidget::eventFilter(watched, event);
}

void CashierDrawer::mousePressEvent(QMouseEvent* event) {
    // A press that the panel's children leave unhandled also arrives here, so the position is
    // checked; without that, touching an empty spot in the panel would close the drawer.
    if (!m_panel->geometry().contains(event->position().toPoint())) close();
}

void CashierDrawer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 96));
}

} // namespace kv
