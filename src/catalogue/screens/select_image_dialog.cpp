/*
 * Lets the user choose one local picture file and returns its path through two nested waits.
 * showSelectImageDialog opens a panel filled by addChooser and awaits the panel's route. A tap on
 * the gallery card starts selectImageFromGallery, which awaits the current picker and closes the
 * holder's route with the path, and that ends the outer wait. addChooser can fill other holders
 * too, so the caller supplies the object names, the place for the last answer and the handling of
 * the close button. The application runs on during both waits, so the holder may vanish before a
 * pick is answered.
 */
#include "catalogue/screens/select_image_dialog.h"

#include "catalogue/image_file_picker.h"
#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/route_result.h"
#include "foundation/screens/svg_picture.h"

#include <QCoro/QCoroSignal>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

// Hears the file dialog finish, or go with its parent window, so the pick always ends; keeps the
// chosen files, since the dialog deletes itself as it closes.
class SelectImageChooserWait : public QObject {
    Q_OBJECT
public:
    explicit SelectImageChooserWait(QFileDialog* dialog) {
        // The list is copied here because pickImage reads it after the wait, when the dialog may
        // already be deleted.
        connect(dialog, &QFileDialog::filesSelected, this,
                [this](const QStringList& files) { m_files = files; });
        connect(dialog, &QFileDialog::finished, this, &SelectImageChooserWait::finished);
        // If the parent window is destroyed, the dialog goes with it and may never report a
        // finish, which would leave the awaiting coroutine suspended for good. Its destruction
        // therefore counts as a rejection. Once the coroutine has ended, this object is gone and
        // the connection with it.
        connect(dialog, &QObject::destroyed, this, [this] { emit finished(QDialog::Rejected); });
    }
    QStringList files() const { return m_files; }

signals:
    void finished(int result);

private:
    QStringList m_files;
};

namespace {

// The operating system's open-file dialog for one picture file, opened without a nested event
// loop: the pick is awaited while the application runs on.
class SystemImageFilePicker : public ImageFilePicker {
public:
    QCoro::Task<std::optional<QString>> pickImage(QWidget* parent) override {
        // The parent is the whole window, not the passed widget, so a dialog asked for by a panel
        // inside that window stays open if the panel is deleted.
        QPointer<QFileDialog> dialog =
            new QFileDialog(parent ? parent->window() : nullptr, QString(), QString(),
                            ImageFilePicker::imagesFilter());
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // A phone-sized window may stand on a screen hardly wider than itself: at its usual size
        // the dialog would put its buttons past the screen's edge.
        QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
        // boundedTo takes the smaller value for each side: a hint of 640 by 480 on a screen of 400
        // by 800 gives 400 by 480. Without a screen the dialog keeps its own size.
        if (screen)
            dialog->resize(dialog->sizeHint().boundedTo(screen->availableGeometry().size()));
        SelectImageChooserWait wait(dialog);
        SelectImageChooserWait* waiting = &wait;
        // Set up before open(), so the wait is already listening when the dialog can first finish.
        auto finished = qCoro(waiting, &SelectImageChooserWait::finished);
        dialog->open();
        const int result = co_await std::move(finished);
        const QStringList files = wait.files();
        // Acceptance alone is not enough: an empty list or an empty first name also ends as no
        // pick.
        if (result != QDialog::Accepted || files.isEmpty() || files.first().isEmpty())
            co_return std::nullopt;
        const QString file = files.first();
        co_return file;
    }
};

// Lives for the whole run, so the pointer that the gallery coroutine holds across its wait stays
// valid.
std::optional<QString>& selectImageLastPicked() {
    static std::optional<QString> last;
    return last;
}

// One card of the dialog: a picture over a caption, optionally with a badge; only an enabled
// card reacts.
class SelectImageCard : public QWidget {
public:
    // An empty tapped makes the card inert: it keeps the normal cursor, is painted in muted
    // colours and is announced as plain text with its badge, such as "From Search Coming Soon".
    // With fill the 180 limit is dropped, so the layout can stretch the card.
    SelectImageCard(const QString& objectName, const QString& picture, const QString& caption,
                    const QString& badge, std::function<void()> tapped, bool fill)
        : m_picture(picture), m_caption(caption), m_badge(badge), m_tapped(std::move(tapped)) {
        setObjectName(objectName);
        setAccessibleName(caption);
        // Two cards share the row: on a narrow window they give up width, down to 120 each.
        setFixedHeight(150);
        setMinimumWidth(120);
        if (!fill) setMaximumWidth(180);
        setSizePolicy(fill ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Fixed);
        if (m_tapped) {
            setCursor(Qt::PointingHandCursor);
            KitAccessible::setTappable(this);
        } else {
            KitAccessible::setText(this, m_badge.isEmpty() ? caption : caption + u' ' + badge);
        }
    }
    QString caption() const { return m_caption; }
    QSize sizeHint() const override { return {180, 150}; }

protected:
    void paintEvent(QPaintEvent*) override {
        const CustomColors colors;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Inset by half a pixel, because the 1 wide border is drawn centred on its path and would
        // otherwise be cut off at the widget's edge.
        const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(colors.cardBorderColor, 1));
        painter.setBrush(m_tapped ? colors.mintBackgroundColor : colors.offWhiteColor);
        painter.drawRoundedRect(card, 10, 10);
        // The rows are fixed offsets within the height of 150: picture 30 to 78, caption 90 to
        // 114, badge 118 to 138. Only the horizontal centre follows the width; on a card 180 wide
        // it is 90, so the picture spans 66 to 114.
        SvgPicture::paint(painter, m_picture, QRectF(card.center().x() - 24, 30, 48, 48));
        painter.setPen(m_tapped ? colors.darkGreyColor : colors.mutedGreyColor);
        painter.setFont(KitFonts::poppins(15, 500));
        painter.drawText(QRectF(card.left(), 90, card.width(), 24), Qt::AlignCenter, m_caption);
        if (!m_badge.isEmpty()) {
            painter.setFont(KitFonts::poppins(10, 600));
            const int textWidth = painter.fontMetrics().horizontalAdvance(m_badge);
            // The badge is as wide as its text plus 8 on either side: a text 60 wide on a card 180
            // wide gives a badge from 52 to 128.
            const QRectF badge(card.center().x() - textWidth / 2.0 - 8, 118, textWidth + 16, 20);
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors.redOrangeColor);
            painter.drawRoundedRect(badge, 10, 10);
            painter.setPen(Qt::white);
            painter.drawText(badge, Qt::AlignCenter, m_badge);
        }
    }
    // The press stays with the card: passed on, it would reach the barrier and close the dialog.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    // A tap counts when the left button is let go inside the card, so sliding off before the
    // release cancels it.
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

// A tap on "From Gallery": the chooser, then the path as the holder's result; a cancelled
// chooser leaves the holder open. Taps while the chooser is open are ignored.
QCoro::Task<void> selectImageFromGallery(QPointer<QWidget> holder, std::shared_ptr<bool> busy,
                                         std::optional<QString>* last) {
    // The flag is shared by all taps on one chooser, so a second tap sees what the first one set.
    // The shared_ptr keeps it alive if the holder is deleted during the wait.
    if (*busy) co_return;
    *busy = true;
    ImageFilePicker& picker = SelectImageDialog::picker();
    QWidget* parent = holder;
    auto pick = picker.pickImage(parent);
    const std::optional<QString> path = co_await std::move(pick);
    *busy = false;
    *last = path;
    // The answer has been stored by now even if the holder is gone; only closing the route needs
    // the holder, and the QPointer turns null when it is deleted.
    if (!holder || !path || path->isEmpty()) co_return;
    Navigator::closeOwnRoute(holder, *path);
}

} // namespace

ImageFilePicker& SelectImageDialog::picker() {
    // The initialiser of a static runs once, so the factory is registered a single time and before
    // the first current(). The picker itself is not cached here: current() is asked on each call.
    static const bool systemKnown = [] {
        ImageFilePicker::setSystemPickerFactory(
            [] { return std::make_unique<SystemImageFilePicker>(); });
        return true;
    }();
    Q_UNUSED(systemKnown);
    return ImageFilePicker::current();
}

std::optional<QString> SelectImageDialog::lastPicked() {
    return selectImageLastPicked();
}

QToolButton* SelectImageDialog::addChooser(QWidget* holder, QVBoxLayout* layout,
                                           const ChooserNames& names, std::optional<QString>* last,
                                           bool cardsFill) {
    layout->setContentsMargins(24, 16, 16, 28);
    layout->setSpacing(18);

    auto* title = new QLabel(QStringLiteral("Select Image from"));
    title->setObjectName(names.title);
    title->setFont(KitFonts::poppins(18, 600));
    title->setAlignment(catalogueStartAlignment());
    auto* close = new QToolButton;
    close->setObjectName(names.close);
    close->setAccessibleName(AppLocalizations::of(holder)->text(u"Close"));
    close->setIcon(QIcon(QStringLiteral(":/assets/catalogue_close.svg")));
    close->setIconSize(QSize(24, 24));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    auto* top = new QHBoxLayout;
    top->addWidget(title, 1);
    top->addWidget(close);
    layout->addLayout(top);

    QPointer<QWidget> guarded(holder);
    auto busy = std::make_shared<bool>(false);
    // Dropping the task does not stop the coroutine, which goes on by itself after its first wait.
    // It takes its parameters by value, so they outlast this lambda and the card that owns it.
    std::function<void()> fromGallery = [guarded, busy, last] {
        [[maybe_unused]] auto task = selectImageFromGallery(guarded, busy, last);
    };
    auto* gallery =
        new SelectImageCard(names.gallery, QStringLiteral(":/assets/catalogue_picture.svg"),
                            QStringLiteral("From Gallery"), QString(), fromGallery, cardsFill);
    auto* search = new SelectImageCard(
        names.search, QStringLiteral(":/assets/catalogue_search.svg"),
        QStringLiteral("From Search"), QStringLiteral("Coming Soon"), {}, cardsFill);
    auto* cards = new QHBoxLayout;
    // The 8 here and the layout's 16 on the right add up to the 24 on the left. In a holder 360
    // wide, cards that fill share 360 - 24 - 16 - 8 - 16 = 296, which is 148 each.
    cards->setContentsMargins(0, 0, 8, 0);
    cards->setSpacing(16);
    if (cardsFill) {
        cards->addWidget(gallery, 1);
        cards->addWidget(search, 1);
    } else {
        // Equal stretches on both sides keep the pair centred when the panel is wider than the
        // cards need.
        cards->addStretch(1);
        cards->addWidget(gallery);
        cards->addWidget(search);
        cards->addStretch(1);
    }
    layout->addLayout(cards);
    return close;
}

QCoro::Task<std::optional<QString>> SelectImageDialog::showSelectImageDialog(QWidget* context) {
    const CustomColors colors;
    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("selectImageDialog"));
    auto* layout = new QVBoxLayout;
    QToolButton* close = addChooser(
        panel, layout,
        {QStringLiteral("selectImageTitle"), QStringLiteral("selectImageClose"),
         QStringLiteral("selectImageFromGallery"), QStringLiteral("selectImageFromSearch")},
        &selectImageLastPicked(), false);
    panel->setContentLayout(layout);

    Route* route = AlertDialogPanel::open(context, panel, true);
    if (!route) co_return std::nullopt;
    // The button's handler watches the route through a QPointer, so a click after the route has
    // gone does nothing.
    QPointer<Route> own(route);
    QObject::connect(close, &QToolButton::clicked, panel, [own] {
        if (own) own->close();
    });
    auto wait = awaitRouteResult(route);
    const QVariant result = co_await std::move(wait);
    // Only a non-empty QString is a pick, which also covers a close that carries no path.
    if (result.typeId() != QMetaType::QString || result.toString().isEmpty())
        co_return std::nullopt;
    const QString path = result.toString();
    co_return path;
}

} // namespace kv

#include "select_image_dialog.moc"
