/*
 * Draws the picture field of the catalogue forms, empty or filled, and supplies their start
 * alignment, add button and app bar. CustomUploadImageWidget paints the empty frame and reports a
 * click or key press through clicked(); choosing the file is left to its owner.
 * CataloguePictureView paints a local file itself and leaves a stored picture to a child
 * NetworkImage, with one of the two sources set at a time. What is painted by hand does not follow
 * the layout direction by itself, so the code works out the mirrored places for right-to-left
 * languages.
 */
#include "catalogue/screens/custom_upload_image_widget.h"

#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/network_image.h"
#include "foundation/screens/svg_picture.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>

namespace kv {

namespace {

// Shared by the upload widget and the picture view: the two must agree in height, as a form swaps
// one for the other in the same place.
constexpr int kUploadFrameHeight = 140;
constexpr int kUploadHintGap = 10;
constexpr int kUploadRadius = 10;

// The add icon and the label drawn as one centred group, the icon first in reading order.
class CatalogueFormButton : public QPushButton {
public:
    explicit CatalogueFormButton(const QString& label) : QPushButton(label) {}
    // Of the extra 80, icon and gap use 28 and 26 remain at either side. A text 100 wide gives a
    // hint of 180.
    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(text()) + 80, 48}; }

protected:
    // Replaces the style's drawing altogether, so the pressed colour and the focus ring have to be
    // drawn here as well.
    void paintEvent(QPaintEvent*) override {
        const CustomColors colors;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(isDown() ? colors.primaryColor.darker(115) : colors.primaryColor);
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
        constexpr int icon = 20;
        constexpr int gap = 8;
        painter.setFont(font());
        const int textWidth = painter.fontMetrics().horizontalAdvance(text());
        const int group = icon + gap + textWidth;
        const int left = (width() - group) / 2;
        const bool rtl = QApplication::isRightToLeft();
        // With a text 100 wide in a button of 180, the group is 128 and starts at 26. Left to
        // right, the icon stands at 26 and the text at 54; right to left, the text stands at 26
        // and the icon at 134.
        const QRectF iconBox(rtl ? left + textWidth + gap : left, (height() - icon) / 2.0, icon,
                             icon);
        SvgPicture::paint(painter, QStringLiteral(":/assets/catalogue_add.svg"), iconBox);
        painter.setPen(Qt::white);
        // The extra pixel leaves room for rounding in the measured text width.
        const QRectF textBox(rtl ? left : left + icon + gap, 0, textWidth + 1, height());
        painter.drawText(textBox, Qt::AlignCenter, text());
        if (hasFocus()) {
            painter.setPen(QPen(QColor(255, 255, 255, 160), 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 6, 6);
        }
    }
};

} // namespace

CustomUploadImageWidget::CustomUploadImageWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("customUploadImageWidget"));
    setAccessibleName(AppLocalizations::of(this)->text(u"Upload Image"));
    setCursor(Qt::PointingHandCursor);
    KitAccessible::setTappable(this);
    // Lets the widget take focus by Tab as well as by click, which keyPressEvent() depends on.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(kUploadFrameHeight + kUploadHintGap + 22);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Used for painting and for hit testing alike, so a click on the hint line below the frame does
// not count.
QRect CustomUploadImageWidget::frameRect() const {
    return QRect(1, 1, width() - 2, kUploadFrameHeight);
}

void CustomUploadImageWidget::paintEvent(QPaintEvent*) {
    const CustomColors colors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(frameRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(colors.mintBackgroundColor);
    QPen dotted(colors.primaryColor, 1.4, Qt::DashLine);
    // Dash lengths count in pen widths: 4 x 1.4 = 5.6 points drawn, then 3 x 1.4 = 4.2 left open.
    dotted.setDashPattern({4, 3});
    painter.setPen(dotted);
    painter.drawRoundedRect(frame, kUploadRadius, kUploadRadius);

    // The rows follow from the frame's top at 1.5: icon from 21.5 to 65.5, caption from 73.5, size
    // line from 95.5 to 117.5, all above the frame's foot at 140.5.
    const QRectF icon(frame.center().x() - 22, frame.top() + 20, 44, 44);
    SvgPicture::paint(painter, QStringLiteral(":/assets/catalogue_upload_image.svg"), icon);
    painter.setPen(colors.darkGreyColor);
    painter.setFont(KitFonts::poppins(15, 500));
    const QRectF caption(frame.left(), icon.bottom() + 8, frame.width(), 22);
    painter.drawText(caption, Qt::AlignCenter, QStringLiteral("Upload Image"));
    painter.setPen(colors.mutedGreyColor);
    painter.setFont(KitFonts::poppins(12));
    painter.drawText(caption.translated(0, 22), Qt::AlignCenter, QStringLiteral("600X400"));

    painter.setFont(KitFonts::poppins(12));
    // Starts at 140 + 10 = 150 and ends at 170, inside the minimum height of 172.
    const QRectF hint(0, kUploadFrameHeight + kUploadHintGap, width(), 20);
    painter.drawText(hint, catalogueStartAlignment(),
                     QStringLiteral("Upload image (.png, .jpg, .jpeg) upto 3MB"));
    if (hasFocus()) {
        painter.setPen(QPen(colors.primaryColor, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(frame.adjusted(2, 2, -2, -2), kUploadRadius - 2, kUploadRadius - 2);
    }
}

// QWidget ignores a press by default, which would pass it to the parent and leave this widget
// without the release that makes the click.
void CustomUploadImageWidget::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

// The release decides: sliding off the frame before letting go cancels the click, and other
// buttons do nothing.
void CustomUploadImageWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && frameRect().contains(event->position().toPoint()))
        emit clicked();
    // Still runs on this widget after the signal, so a slot must not delete it directly;
    // deleteLater() is the way.
    QWidget::mouseReleaseEvent(event);
}

void CustomUploadImageWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        emit clicked();
        return;
    }
    // Other keys go on to the base class, so that a parent can still act on Escape, for example.
    QWidget::keyPressEvent(event);
}

CataloguePictureView::CataloguePictureView(QWidget* parent)
    : QWidget(parent), m_remote(new NetworkImage(this)), m_delete(new QToolButton(this)) {
    setObjectName(QStringLiteral("cataloguePictureView"));
    setMinimumHeight(kUploadFrameHeight + kUploadHintGap + 22);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_remote->setObjectName(QStringLiteral("cataloguePictureStored"));
    m_remote->setFit(NetworkImage::Fit::Cover);
    m_remote->setCornerRadius(kUploadRadius);
    // Stays hidden until showUrl(), as it would lie over a file painted by this widget.
    m_remote->hide();
    m_delete->setObjectName(QStringLiteral("cataloguePictureDelete"));
    m_delete->setAccessibleName(AppLocalizations::of(this)->text(u"Delete"));
    m_delete->setIcon(QIcon(QStringLiteral(":/assets/catalogue_delete.svg")));
    m_delete->setIconSize(QSize(28, 28));
    m_delete->setAutoRaise(true);
    m_delete->setCursor(Qt::PointingHandCursor);
    m_delete->setStyleSheet(QStringLiteral("QToolButton { border: none; background: white;"
                                           " border-radius: 6px; padding: 2px; }"));
    // Passed straight on: the view does not clear itself, its owner decides what to show next.
    connect(m_delete, &QToolButton::clicked, this, &CataloguePictureView::removeClicked);
}

// Drops the stored picture first, because the child would otherwise cover the painted file. The
// file is decoded once here and not at each paint.
void CataloguePictureView::showFile(const QString& path) {
    m_file = path;
    m_url = QUrl();
    m_remote->setUrl(QUrl());
    m_remote->hide();
    // The file is shown as it is on disk; only the preview is scaled.
    QImageReader reader(path);
    // Applies the orientation stored in the file, so a photo taken sideways stands upright.
    reader.setAutoTransform(true);
    // A failed read gives a null image, for which paintEvent() writes the file name.
    m_image = reader.read();
    place();
    update();
}

void CataloguePictureView::showUrl(const QUrl& url) {
    m_url = url;
    // An empty file path is what tells paintEvent() to leave the drawing to the child.
    m_file.clear();
    m_image = QImage();
    m_remote->setUrl(url);
    m_remote->show();
    place();
    update();
}

void CataloguePictureView::paintEvent(QPaintEvent*) {
    if (m_file.isEmpty()) return;
    const CustomColors colors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The frame ends at 140; the remaining 32 of the minimum height stay empty, where the upload
    // widget has its hint.
    const QRectF area(0, 0, width(), kUploadFrameHeight);
    QPainterPath clip;
    clip.addRoundedRect(area, kUploadRadius, kUploadRadius);
    painter.setClipPath(clip);
    // Shows through transparent pictures and lies behind the file name.
    painter.fillRect(area, colors.lightGreyColor);
    if (m_image.isNull()) {
        // A file Qt cannot draw is still the picked file: its name stands in for the preview.
        painter.setPen(colors.darkGreyColor);
        painter.setFont(KitFonts::poppins(13));
        painter.drawText(area, Qt::AlignCenter, QFileInfo(m_file).fileName());
        return;
    }
    // Cover: the picture fills the frame, cut at its longer sides.
    const QSizeF scaled =
        QSizeF(m_image.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
    // A picture of 600 by 400 in a frame of 300 by 140 is scaled to 300 by 200 and starts at y =
    // 70 - 100 = -30, so the clip cuts 30 off the top and the foot.
    const QRectF target(area.center().x() - scaled.width() / 2,
                        area.center().y() - scaled.height() / 2, scaled.width(), scaled.height());
    painter.drawImage(target, m_image);
}

void CataloguePictureView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

// Both children are placed by hand, as there is no layout; it runs on each resize and after a
// change of picture.
void CataloguePictureView::place() {
    m_remote->setGeometry(QRect(0, 0, width(), kUploadFrameHeight));
    const QSize button = m_delete->sizeHint();
    const int x = layoutDirection() == Qt::RightToLeft ? 8 : width() - button.width() - 8;
    m_delete->setGeometry(QRect(QPoint(x, 8), button));
    // Keeps the button above the stored picture, which covers the same corner.
    m_delete->raise();
}

// Left or right is chosen here, so AlignAbsolute is needed: without it Qt would mirror the side
// again for right-to-left and undo the choice.
Qt::Alignment catalogueStartAlignment() {
    return Qt::AlignAbsolute | Qt::AlignVCenter |
           (QApplication::isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft);
}

// The button has no parent yet; the layout it is added to takes it over.
QPushButton* catalogueFormButton(const QString& objectName, const QString& label) {
    auto* button = new CatalogueFormButton(label);
    button->setObjectName(objectName);
    button->setFont(KitFonts::poppins(16, 500));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(48);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

QWidget* catalogueAppBar(const QString& objectName, const QString& title,
                         std::function<void()> back) {
    const CustomColors colors;
    // An empty title selects the plain look, a white bar with a dark arrow; with a title the bar
    // takes the primary colour and the ink is white.
    const bool plain = title.isEmpty();
    const QColor ink = plain ? colors.darkGreyColor : QColor(Qt::white);
    auto* bar = new QWidget;
    bar->setObjectName(objectName);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, plain ? QColor(Qt::white) : colors.primaryColor);
    bar->setPalette(palette);
    bar->setFixedHeight(56);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 0, 16, 0);
    auto* arrow = new QToolButton;
    arrow->setObjectName(objectName + QStringLiteral("Back"));
    arrow->setAccessibleName(l10n(u"Back"));
    // The arrow points to where reading starts: left in English, right in Arabic.
    arrow->setText(QApplication::isRightToLeft() ? QStringLiteral("\u2192")
                                                 : QStringLiteral("\u2190"));
    arrow->setFont(KitFonts::poppins(22, 600));
    arrow->setAutoRaise(true);
    arrow->setCursor(Qt::PointingHandCursor);
    arrow->setStyleSheet(
        QStringLiteral("QToolButton { color: %1; border: none; padding: 0 6px; }").arg(ink.name()));
    // An empty back function is allowed and makes the arrow do nothing.
    QObject::connect(arrow, &QToolButton::clicked, bar, [back = std::move(back)] {
        if (back) back();
    });
    layout->addWidget(arrow);
    auto* label = new QLabel(title);
    label->setObjectName(objectName + QStringLiteral("Title"));
    label->setFont(KitFonts::poppins(18, 600));
    label->setAlignment(catalogueStartAlignment());
    QPalette labelPalette = label->palette();
    labelPalette.setColor(QPalette::WindowText, ink);
    label->setPalette(labelPalette);
    // Added for an empty title too: its stretch takes the spare width and keeps the arrow at the
    // start.
    layout->addWidget(label, 1);
    return bar;
}

} // namespace kv
