/*
 * Builds the small parts of app bars and pages: buttons, dividers, labels, picture tiles, a scroll
 * area and a back arrow. The builders keep no state and return their widgets without a parent, so
 * the caller must put each one into a layout or under a parent, which then owns it. Button
 * captions go in through KitAccessible::literal, which doubles "&" so that Qt takes no shortcut
 * from it, and the tile that paints its own caption turns it back with textAsDrawn.
 * ElidedLineLabel holds the whole text beside the cut one it shows and cuts again from the whole
 * text at each resize.
 */
#include "foundation/screens/frame_widgets.h"

#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/cashier_drawer.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {
namespace {

// A tile that paints its own badge and picture, so the caption and picture stay centred at any
// width and in either direction.
class FramePictureTile : public QPushButton {
public:
    // The button's text is the escaped caption, while the accessible name gets the caption as
    // given, since a screen reader would otherwise meet the doubled "&".
    FramePictureTile(const QString& caption, const QString& iconPath, QSize size)
        : QPushButton(KitAccessible::literal(caption)), m_iconPath(iconPath) {
        setFixedSize(size);
        setCursor(Qt::PointingHandCursor);
        setFont(KitFonts::poppins(16, 600));
        setAccessibleName(caption);
    }

protected:
    // The whole look is painted here and the base class is not called, so nothing of the style's
    // own button shows. Places follow from the tile's size: at 200 × 160 the badge is 160 * 0.42 =
    // 67.2 wide, starts at x 66.4 and y 25.6 and ends at y 92.8.
    void paintEvent(QPaintEvent*) override {
        const CustomColors colors;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // One pixel of inset leaves room for the outer half of the 1.5 wide pen, 0.75, which the
        // widget's edge would otherwise cut off.
        const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.setPen(QPen(isDown() ? colors.primaryColor : colors.cardBorderColor, 1.5));
        painter.setBrush(isDown() || underMouse() ? colors.mintBackgroundColor : QColor(Qt::white));
        painter.drawRoundedRect(area, 14, 14);
        const qreal badge = std::min(width(), height()) * 0.42;
        const QRectF circle((width() - badge) / 2, height() * 0.16, badge, badge);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.paleTealColor);
        painter.drawEllipse(circle);
        // The picture takes 55% of the badge and is centred on the badge's centre, so it follows
        // any change to the badge's size or place.
        const qreal picture = badge * 0.55;
        SvgPicture::paint(
            painter, m_iconPath,
            QRectF(circle.center() - QPointF(picture / 2, picture / 2), QSizeF(picture, picture)));
        painter.setPen(Qt::black);
        painter.setFont(font());
        // The caption starts 10 below the badge and ends 8 above the tile's foot: the 18 taken
        // from the height is 10 + 8. At a height of 160 it runs from 102.8 to 152.
        const QRectF textArea(8, circle.bottom() + 10, width() - 16,
                              height() - circle.bottom() - 18);
        painter.drawText(textArea, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                         KitAccessible::textAsDrawn(text()));
    }

private:
    QString m_iconPath;
};

} // namespace

namespace {

// The size goes both to the picture and to the button, because a tool button otherwise shows its
// icon at the style's default size.
QToolButton* frameIconButton(const QString& objectName, const QString& iconPath, QSize size) {
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    button->setIcon(frameIcon(iconPath, size));
    button->setIconSize(size);
    button->setAutoRaise(true);
    return button;
}

} // namespace

QToolButton* FrameWidgets::drawerButton() {
    QToolButton* button = frameIconButton(QStringLiteral("drawerButton"),
                                          QStringLiteral(":/assets/frame_menu.svg"), {26, 26});
    // The translated name is looked up once, when the button is made; a button that outlives a
    // change of language keeps the old one.
    button->setAccessibleName(AppLocalizations::of()->text(u"Menu"));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QToolButton* FrameWidgets::logoButton() {
    QToolButton* logo = frameIconButton(QStringLiteral("frameLogo"),
                                        QStringLiteral(":/assets/frame_pos_logo.svg"), {150, 40});
    logo->setAccessibleName(QStringLiteral("Kavrello POS"));
    return logo;
}

// An invalid colour, which is what a default QColor is, means "not given". Without a fill the
// button is transparent and turns pale teal under the pointer or a press; with one it turns to a
// darker shade of that fill.
QPushButton* FrameWidgets::barButton(const QString& objectName, const QString& text,
                                     const QString& iconPath, const QColor& fill,
                                     const QColor& textColor) {
    const CustomColors colors;
    auto* button = new QPushButton(KitAccessible::literal(text));
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(KitFonts::poppins(14, 500));
    if (!iconPath.isEmpty()) {
        button->setIcon(frameIcon(iconPath, {20, 20}));
        button->setIconSize({20, 20});
    }
    const QColor label = textColor.isValid() ? textColor : colors.primaryColor;
    // HexArgb keeps the alpha of a translucent fill. The text colour below goes through plain
    // name(), which drops alpha.
    const QString background =
        fill.isValid() ? fill.name(QColor::HexArgb) : QStringLiteral("transparent");
    // darker(115) divides the colour's brightness by 1.15, so a value of 230 becomes about 200.
    const QString pressed = fill.isValid() ? fill.darker(115).name(QColor::HexArgb)
                                           : colors.paleTealColor.name(QColor::HexArgb);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none;"
                       " border-radius: 8px; padding: 6px 10px; }"
                       "QPushButton:hover, QPushButton:pressed { background: %3; }")
            .arg(background, label.name(), pressed));
    return button;
}

// Both sides are fixed, so a layout can't stretch the line. The colour is written without its
// alpha.
QFrame* FrameWidgets::verticalDivider(int height, const QColor& color) {
    auto* line = new QFrame;
    line->setFixedSize(1, height);
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(color.name()));
    return line;
}

// Only the height is fixed; the width is left to the layout that holds the line.
QFrame* FrameWidgets::horizontalDivider() {
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #E6E9ED; border: none;"));
    return line;
}

// Both pointers are written without a check, so the caller must pass two valid addresses. The
// labels start empty for the caller to fill, and belong to the block: the pointers are good only
// while it lives.
QWidget* FrameWidgets::userBlock(QLabel** nameLabel, QLabel** roleLabel) {
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("userBlock"));
    auto* row = new QHBoxLayout(block);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(8);
    row->addWidget(new SvgPicture(QStringLiteral(":/assets/frame_person.svg"), {30, 30}));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    *nameLabel = text(QStringLiteral("userNameLabel"), QString(), 14, 600);
    *roleLabel =
        text(QStringLiteral("userRoleLabel"), QString(), 12, 400, CustomColors().mutedGreyColor);
    texts->addWidget(*nameLabel);
    texts->addWidget(*roleLabel);
    // The inner layout has no widget until this call; joining the row is what makes the two labels
    // children of the block.
    row->addLayout(texts);
    return block;
}

QPushButton* FrameWidgets::pictureTile(const QString& objectName, const QString& caption,
                                       const QString& iconPath, int width, int height) {
    auto* tile = new FramePictureTile(caption, iconPath, {width, height});
    tile->setObjectName(objectName);
    return tile;
}

// The colour is set through the palette's WindowText role, which a label uses for its text, so no
// style sheet is needed.
QLabel* FrameWidgets::text(const QString& objectName, const QString& text, int pixelSize,
                           int weight, const QColor& color) {
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setFont(KitFonts::poppins(pixelSize, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// The label starts empty; the caller gives the shop's name with setFullText. The font is set
// first, as the cut is measured with the label's current font.
ElidedLineLabel* FrameWidgets::shopNameLabel(const QString& objectName, int pixelSize, int weight,
                                             const QColor& color) {
    auto* label = new ElidedLineLabel(QString());
    label->setObjectName(objectName);
    label->setFont(KitFonts::poppins(pixelSize, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    // Replaces the Ignored width policy of the constructor, under which a layout disregards
    // sizeHint. With Preferred the label asks for the width of its whole text and can still shrink
    // to its minimum width.
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return label;
}

// The text is set uncut, as the final width isn't known yet; resizeEvent cuts it. Plain text
// format keeps a name with "<" in it from being read as markup.
ElidedLineLabel::ElidedLineLabel(const QString& text, int minimumWidth) : m_full(text) {
    setTextFormat(Qt::PlainText);
    setToolTip(text);
    setAccessibleName(text);
    setMinimumWidth(minimumWidth);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setText(text);
}

// Compares with the whole text, since text() may hold the cut one. The cut is made here at once
// because a new text need not bring a resize.
void ElidedLineLabel::setFullText(const QString& text) {
    if (text == m_full) return;
    m_full = text;
    setToolTip(text);
    setAccessibleName(text);
    setText(fontMetrics().elidedText(m_full, Qt::ElideRight, width()));
    // The size hint depends on the whole text, so the layout has to ask for it again.
    updateGeometry();
}

// Measures the whole text and not the shown one: a hint taken from the cut text would shrink with
// the label, which could then not ask for its room back.
QSize ElidedLineLabel::sizeHint() const {
    return {fontMetrics().horizontalAdvance(m_full) + 2, QLabel::sizeHint().height()};
}

// Cuts from the whole text each time, so letters lost in a narrow width come back in a wider one.
void ElidedLineLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    setText(fontMetrics().elidedText(m_full, Qt::ElideRight, event->size().width()));
}

QIcon FrameWidgets::whiteBackArrow(Qt::LayoutDirection direction) {
    QPixmap pixmap(48, 48);
    // A new pixmap's content is undefined, so it must be cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::white, 4);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    if (direction == Qt::RightToLeft) {
        // Maps x to 48 - x, so the tip moves from 10 to 38 and the arrow points right. The shift
        // has to come before the flip; in the other order the arrow would land outside the pixmap.
        painter.translate(48, 0);
        painter.scale(-1, 1);
    }
    painter.drawLine(QPointF(10, 24), QPointF(38, 24));
    painter.drawLine(QPointF(10, 24), QPointF(22, 12));
    painter.drawLine(QPointF(10, 24), QPointF(22, 36));
    return QIcon(pixmap);
}

// The arrow is drawn for the direction given now, so a later change of direction needs another
// call. The 48 pixel arrow is shown at 24, and the corner radius of 24, half the button's side,
// makes the pressed background a circle.
void FrameWidgets::styleWhiteBackButton(QAbstractButton* button, Qt::LayoutDirection direction) {
    button->setAccessibleName(AppLocalizations::of(button)->text(u"Back"));
    button->setIcon(whiteBackArrow(direction));
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(48, 48);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QAbstractButton { border: none; background: transparent;"
                       " border-radius: 24px; }"
                       "QAbstractButton:pressed { background: rgba(255,255,255,60); }"));
}

QScrollArea* FrameWidgets::verticalScroll(const QString& objectName, QWidget* content,
                                          const QColor& color) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(objectName);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, which is why the horizontal bar can be off.
    // Content whose minimum width exceeds the viewport has its overhang out of reach of any bar.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    paintBackground(scroll->viewport(), color);
    paintBackground(content, color);
    // From here the scroll area owns the content and deletes it with itself.
    scroll->setWidget(content);
    return scroll;
}

// A plain child widget leaves its background unpainted unless auto-fill is on, so the palette
// colour alone would not show. The palette is copied, changed and set back to keep its other
// roles.
void FrameWidgets::paintBackground(QWidget* widget, const QColor& color) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

} // namespace kv
