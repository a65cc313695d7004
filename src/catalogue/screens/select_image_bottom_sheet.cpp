#include "catalogue/screens/select_image_bottom_sheet.h"

#include "catalogue/image_file_picker.h"
#include "catalogue/screens/add_variant_sheets.h"
#include "catalogue/screens/custom_upload_image_widget.h"
#include "catalogue/screens/select_image_dialog.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/route_result.h"
#include "foundation/screens/svg_picture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace kv {

namespace {

std::optional<QString>& imageSheetLastPicked() {
    static std::optional<QString> last;
    return last;
}

// One source card: a picture over a caption, and a badge under it for a source not offered yet.
class ImageSheetCard : public QWidget {
public:
    ImageSheetCard(const QString& objectName, const QString& picture, const QString& caption,
                   const QString& badge, std::function<void()> tapped)
        : m_picture(picture), m_caption(caption), m_badge(badge), m_tapped(std::move(tapped)) {
        setObjectName(objectName);
        setAccessibleName(caption);
        setFixedHeight(150);
        setMinimumWidth(120);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        if (m_tapped) setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const CustomColors colors;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(colors.cardBorderColor, 1));
        painter.setBrush(m_tapped ? colors.mintBackgroundColor : colors.offWhiteColor);
        painter.drawRoundedRect(card, 10, 10);
        SvgPicture::paint(painter, m_picture, QRectF(card.center().x() - 24, 30, 48, 48));
        painter.setPen(m_tapped ? colors.darkGreyColor : colors.mutedGreyColor);
        painter.setFont(KitFonts::poppins(15, 500));
        painter.drawText(QRectF(card.left(), 90, card.width(), 24), Qt::AlignCenter, m_caption);
        if (m_badge.isEmpty()) return;
        painter.setFont(KitFonts::poppins(10, 600));
        const int textWidth = painter.fontMetrics().horizontalAdvance(m_badge);
        const QRectF badge(card.center().x() - textWidth / 2.0 - 8, 118, textWidth + 16, 20);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.redOrangeColor);
        painter.drawRoundedRect(badge, 10, 10);
        painter.setPen(Qt::white);
        painter.drawText(badge, Qt::AlignCenter, m_badge);
    }
    // Kept by the card: passed on, a press would reach the barrier and close the sheet.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (m_tapped && event->button() == Qt::LeftButton && rect().contains(event->pos()))
            m_tapped();
        QWidget::mouseReleaseEvent(event);
    }

private:
    QString m_picture;
    QString m_caption;
    QString m_badge;
    std::function<void()> m_tapped;
};

// "From Gallery": the chooser, then the path as the sheet's result; a cancel leaves the sheet
// open. Taps while the chooser is open are ignored.
QCoro::Task<void> imageSheetFromGallery(QPointer<QWidget> sheet, std::shared_ptr<bool> busy) {
    if (*busy) co_return;
    *busy = true;
    QWidget* parent = sheet;
    auto pick = SelectImageBottomSheet::picker().pickImage(parent);
    const std::optional<QString> path = co_await std::move(pick);
    *busy = false;
    imageSheetLastPicked() = path;
    if (!sheet || !path || path->isEmpty()) co_return;
    Navigator::closeOwnRoute(sheet, *path);
}

} // namespace

ImageFilePicker& SelectImageBottomSheet::picker() {
    // The dialog's picker is the same one: asking it makes the system chooser known.
    return SelectImageDialog::picker();
}

std::optional<QString> SelectImageBottomSheet::lastPicked() {
    return imageSheetLastPicked();
}

QCoro::Task<std::optional<QString>>
SelectImageBottomSheet::showSelectImageBottomSheet(QWidget* context) {
    Navigator* navigator = Navigator::of(context);
    if (!navigator) co_return std::nullopt;
    auto* sheet = new VariantSheetFrame;
    sheet->setObjectName(QStringLiteral("selectImageSheet"));
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(24, 16, 16, 28);
    layout->setSpacing(18);

    auto* title = new QLabel(QStringLiteral("Select Image from"));
    title->setObjectName(QStringLiteral("selectImageSheetTitle"));
    title->setFont(KitFonts::poppins(18, 600));
    title->setAlignment(catalogueStartAlignment());
    auto* close = new QToolButton;
    close->setObjectName(QStringLiteral("selectImageSheetClose"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setIcon(QIcon(QStringLiteral(":/assets/catalogue_close.svg")));
    close->setIconSize(QSize(24, 24));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    auto* top = new QHBoxLayout;
    top->addWidget(title, 1);
    top->addWidget(close);
    layout->addLayout(top);

    QPointer<QWidget> guarded(sheet);
    auto busy = std::make_shared<bool>(false);
    std::function<void()> fromGallery = [guarded, busy] {
        [[maybe_unused]] auto task = imageSheetFromGallery(guarded, busy);
    };
    auto* gallery = new ImageSheetCard(QStringLiteral("selectImageSheetGallery"),
                                       QStringLiteral(":/assets/catalogue_picture.svg"),
                                       QStringLiteral("From Gallery"), QString(), fromGallery);
    auto* search = new ImageSheetCard(
        QStringLiteral("selectImageSheetSearch"), QStringLiteral(":/assets/catalogue_search.svg"),
        QStringLiteral("From Search"), QStringLiteral("Coming Soon"), {});
    auto* cards = new QHBoxLayout;
    cards->setContentsMargins(0, 0, 8, 0);
    cards->setSpacing(16);
    cards->addWidget(gallery, 1);
    cards->addWidget(search, 1);
    layout->addLayout(cards);

    Route* route = navigator->push(sheet, RouteKind::BottomSheet, true);
    QObject::connect(close, &QToolButton::clicked, sheet, [guarded] {
        if (guarded) Navigator::closeOwnRoute(guarded);
    });
    auto wait = awaitRouteResult(route);
    const QVariant result = co_await std::move(wait);
    if (result.typeId() != QMetaType::QString || result.toString().isEmpty())
        co_return std::nullopt;
    const QString path = result.toString();
    co_return path;
}

} // namespace kv
