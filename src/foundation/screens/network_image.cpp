/*
 * Downloads a picture from a URL and paints it fitted into a rounded box, with a tinted
 * placeholder in any state but Loaded. setUrl drops the running request, then takes the picture
 * from the shared table or starts a request whose finished signal decodes the bytes. State changes
 * go through setState, which repaints and emits stateChanged. The access manager, the table and
 * its byte count are shared by all instances and used here without a lock, as widgets live on the
 * GUI thread.
 */
#include "foundation/screens/network_image.h"

#include "foundation/custom_colors.h"
#include "foundation/my_http_overrides.h"
#include "foundation/screens/app_lifetime_table.h"
#include "foundation/screens/svg_picture.h"
#include "foundation/settings.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>

namespace {

// The pointer turns null when the manager is destroyed, so the next networkAccessManager() call
// makes a new one.
QPointer<QNetworkAccessManager> g_manager;

// The pictures kept by address, and what they weigh. Emptied whole when they pass the limit:
// the artwork of one menu is far below it.
constexpr qsizetype kKeptPicturesLimit = 32 << 20;
struct KeptPictures {};
QHash<QString, QImage>& keptPictures() {
    return kv::appLifetimeTable<KeptPictures, QString, QImage>();
}
// The sum of sizeInBytes() over the table: decoded pixels, not downloaded bytes. A 1000 x 1000
// picture at 4 bytes per pixel counts 4,000,000, so eight of them fit under the limit.
qsizetype g_keptBytes = 0;

QString keptKey(const QUrl& url) {
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

// Table and count must be reset together. Widgets already showing a kept picture are not affected,
// since each QImage shares its pixels by reference count.
void NetworkImage::forgetKeptPictures() {
    keptPictures().clear();
    g_keptBytes = 0;
}

QNetworkAccessManager* NetworkImage::networkAccessManager() {
    if (!g_manager) g_manager = kv::MyHttpOverrides::newApplicationManager();
    return g_manager;
}

void NetworkImage::setNetworkAccessManager(QNetworkAccessManager* manager) {
    g_manager = manager;
}

NetworkImage::NetworkImage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("networkImage"));
}

NetworkImage::~NetworkImage() {
    dropReply();
}

void NetworkImage::dropReply() {
    if (!m_reply) return;
    // Connections are cut before the abort, so nothing of this widget runs for the old reply.
    m_reply->disconnect(this);
    m_reply->abort();
    m_reply->deleteLater();
    m_reply = nullptr;
}

void NetworkImage::setUrl(const QUrl& url) {
    // Goes before m_url changes, because finished() files the picture under m_url; an old reply
    // still connected would be stored under the new address.
    dropReply();
    m_url = url;
    m_image = QImage();
    if (url.isEmpty() || !url.isValid()) {
        setState(State::Failed);
        return;
    }
    if (m_keepsPictures) {
        const auto kept = keptPictures().constFind(keptKey(url));
        if (kept != keptPictures().constEnd()) {
            m_image = *kept;
            setState(State::Loaded);
            return;
        }
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(kv::Settings::intValue(kv::Settings::RequestTimeoutMs, 60000));
    QNetworkReply* reply = networkAccessManager()->get(request);
    m_reply = reply;
    // The reply's own signal, cut by dropReply or this widget's end: a picture can outlive
    // neither its address nor its widget.
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
    setState(State::Loading);
}

void NetworkImage::finished(QNetworkReply* reply) {
    m_reply = nullptr;
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Replies without an HTTP status, as for a local file, count as fine. A 204 passes here too,
    // but its empty body decodes to a null image and ends as Failed.
    const bool httpOk = !status.isValid() || (status.toInt() >= 200 && status.toInt() < 300);
    if (reply->error() != QNetworkReply::NoError || !httpOk) {
        setState(State::Failed);
        return;
    }
    m_image = QImage::fromData(reply->readAll());
    if (m_keepsPictures && !m_image.isNull()) {
        QHash<QString, QImage>& kept = keptPictures();
        if (kept.isEmpty()) g_keptBytes = 0; // emptied with an application object before
        const QString key = keptKey(m_url);
        // Two widgets can request the same address before either reply is in. The second insert
        // replaces the first picture, so the first one's weight comes off.
        if (const auto old = kept.constFind(key); old != kept.constEnd())
            g_keptBytes -= old->sizeInBytes();
        // With 30 MB kept and 4 MB arriving, the table is emptied and the count restarts at 4 MB.
        // The new picture is stored either way.
        if (g_keptBytes + m_image.sizeInBytes() > kKeptPicturesLimit) forgetKeptPictures();
        kept.insert(key, m_image);
        g_keptBytes += m_image.sizeInBytes();
    }
    // Comes last, because a slot on stateChanged may read image() or call setUrl again.
    setState(m_image.isNull() ? State::Failed : State::Loaded);
}

void NetworkImage::setState(State state) {
    m_state = state;
    update();
    emit stateChanged(state);
}

void NetworkImage::setFit(Fit fit) {
    m_fit = fit;
    update();
}

void NetworkImage::setCornerRadius(int radius) {
    m_cornerRadius = radius;
    update();
}

void NetworkImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(rect());
    QPainterPath clip;
    clip.addRoundedRect(box, m_cornerRadius, m_cornerRadius);
    painter.setClipPath(clip);
    if (m_state == State::Loaded) {
        // A 200 x 100 picture in a 96 x 96 box becomes 192 x 96 under Cover, starting at x = -48
        // with the overhang clipped, and 96 x 48 under Contain, with 24 free above and below.
        const QSizeF scaled =
            QSizeF(m_image.size())
                .scaled(box.size(),
                        m_fit == Fit::Cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
        const QRectF target(box.center().x() - scaled.width() / 2,
                            box.center().y() - scaled.height() / 2, scaled.width(),
                            scaled.height());
        painter.drawImage(target, m_image);
        return;
    }
    const CustomColors colors;
    painter.fillRect(box, colors.tileColor);
    const qreal side = qMin(box.width(), box.height()) / 2.5;
    SvgPicture::paint(painter, QStringLiteral(":/assets/imagePlaceholder.svg"),
                      QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side),
                      colors.mutedGreyColor);
}
