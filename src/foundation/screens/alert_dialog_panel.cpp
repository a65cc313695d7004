/*
 * Turns content handed in by a caller into a dialog card and puts it on the navigator. The caller
 * fills the panel with a layout or a scrolling body, then passes it to the static open, which
 * limits it to the navigator's size and pushes it as a route. Those limits are stored as the
 * widget's maximum size and read back by sizeHint, so they have to be set before the route is
 * sized.
 */
#include "foundation/screens/alert_dialog_panel.h"

#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"

#include <QDebug>
#include <QLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv {
namespace {

constexpr int insetFromWindow = 40;
constexpr int cornerRadius = 4;

// A disabled action fades towards the white of the card.
QColor disabledFill(QColor fill) {
    // Scales the alpha the fill already has instead of replacing it: an opaque fill ends at 0.55,
    // a fill at 0.5 ends at about 0.275, and a fully transparent one stays transparent.
    fill.setAlphaF(fill.alphaF() * 0.55);
    return fill;
}

} // namespace

AlertDialogPanel::AlertDialogPanel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_StyledBackground, false);
}

void AlertDialogPanel::setContentLayout(QLayout* layout) {
    // Qt refuses a second layout while one is installed, so a panel gets its content once, either
    // here or through setScrollingContent.
    setLayout(layout);
}

QScrollArea* AlertDialogPanel::setScrollingContent(QWidget* body, const QString& scrollName,
                                                   int verticalMargin) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(scrollName);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The card is white; the scroll area would otherwise show the window's grey through it.
    for (QWidget* surface : {static_cast<QWidget*>(scroll->viewport()), body}) {
        QPalette palette = surface->palette();
        palette.setColor(QPalette::Window, Qt::white);
        surface->setPalette(palette);
        surface->setAutoFillBackground(true);
    }
    // From here the scroll area owns body, and the card owns the scroll area once the layout is
    // installed, so the returned pointer is for access only.
    scroll->setWidget(body);
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, verticalMargin, 0, verticalMargin);
    layout->setSpacing(0);
    layout->addWidget(scroll);
    setContentLayout(layout);
    return scroll;
}

void AlertDialogPanel::fitInto(QSize area) {
    // The floor of 120 wins over the margin in a very small window: 800 wide allows 720, but 150
    // wide would allow only 70 and gets 120.
    setMaximumWidth(qMax(120, area.width() - 2 * insetFromWindow));
    setMaximumHeight(qMax(120, area.height() - 2 * 24));
}

QSize AlertDialogPanel::sizeHint() const {
    if (!layout()) return {200, 100};
    // The navigator sizes a dialog by its hint alone, so wrapped texts need their height for the
    // width the card will really get.
    const int width = qMin(layout()->sizeHint().width(), maximumWidth());
    // The height is measured at the width already cut to the maximum. A layout that would like 900
    // under a limit of 720 is measured at 720, where its texts wrap into more lines; asking at 900
    // would cut off the last ones.
    const int height = layout()->hasHeightForWidth() ? layout()->heightForWidth(width)
                                                     : layout()->sizeHint().height();
    return {width, qMin(height, maximumHeight())};
}

Route* AlertDialogPanel::open(QWidget* context, AlertDialogPanel* panel, bool dismissible) {
    Navigator* navigator = Navigator::of(context);
    if (!navigator) {
        qDebug() << "A dialog was asked for outside the application's pages:"
                 << panel->objectName();
        // The panel has no route to own it here, so it is deleted together with its children. A
        // caller that kept pointers to its buttons or labels must check for null before using
        // them.
        delete panel;
        return nullptr;
    }
    panel->fitInto(navigator->size());
    return navigator->push(panel, RouteKind::Dialog, dismissible);
}

QPushButton* AlertDialogPanel::actionButton(const QString& label, const QColor& fill,
                                            const QColor& labelColor, int radius, int pixelSize,
                                            int weight, const QColor& outline) {
    auto* button = new QPushButton(KitAccessible::literal(label));
    button->setFont(KitFonts::poppins(pixelSize, weight));
    button->setCursor(Qt::PointingHandCursor);
    const QString border = outline.isValid() ? QStringLiteral("1px solid %1").arg(outline.name())
                                             : QStringLiteral("none");
    // The order of the arg calls matters, because each fills the lowest numbers still open: three
    // strings take %1 to %3, the radius takes %4, and the last three take %5 to %7. Fills are
    // written with their alpha (HexArgb), while the label and outline colours are written without
    // it.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: %3; border-radius: %4px;"
                       " padding: 8px 16px; }"
                       "QPushButton:pressed { background: %5; }"
                       "QPushButton:disabled { background: %6; color: %7; }")
            .arg(fill.name(QColor::HexArgb), labelColor.name(), border)
            .arg(radius)
            .arg(fill.darker(115).name(QColor::HexArgb), disabledFill(fill).name(QColor::HexArgb),
                 labelColor.name()));
    return button;
}

void AlertDialogPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
}

} // namespace kv
