/*
 * Plays one looping video in a widget that paints the frames itself, or paints a still picture
 * when there is no usable address or the player fails. The constructor makes that choice once, and
 * a failure later moves the view to the still picture for good. Frames travel from the player
 * through a video sink into m_frame, and paintEvent draws the latest one. The controls are a child
 * widget laid over the whole view: touched() shows them and restarts the hide timer. Player
 * signals keep the button, slider and clocks current, while control signals command the player.
 */
#include "catalogue/screens/tutorial_video_view.h"

#include "foundation/precise_pause.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"
#include "foundation/settings.h"

#include <QAudioOutput>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>

namespace kv {

namespace {

// Built on first use, so a factory can be installed before any view exists. An empty function
// tests false, which is how make() knows to build the real view.
TutorialVideoView::Factory& tutorialVideoFactory() {
    static TutorialVideoView::Factory factory;
    return factory;
}

const QString kTutorialStill = QStringLiteral(":/assets/tutorial_video_still.svg");

// Whole seconds, rounded down: 65400 ms gives "1:05". Negative times give "0:00", and minutes run
// on past an hour, so 3600000 ms gives "60:00".
QString tutorialClock(qint64 ms) {
    const qint64 seconds = qMax<qint64>(0, ms / 1000);
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The button has no parent here; the layout it is added to gives it one, and with it an owner.
QToolButton* tutorialControlButton(const QString& name, const QString& text, int pixelSize) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(text);
    button->setFont(KitFonts::poppins(pixelSize, 600));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { color: white; border: none; }"));
    return button;
}

} // namespace

TutorialVideoView::TutorialVideoView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tutorialVideo"));
    setMinimumHeight(180);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // A setting of blanks counts as unset. fromUserInput also accepts an address typed without its
    // scheme, and buildPlayer parses it the same way.
    const QString address = Settings::value(Settings::TutorialVideoUrl).trimmed();
    if (!address.isEmpty() && QUrl::fromUserInput(address).isValid())
        buildPlayer(address);
    else
        showStill();
}

QWidget* TutorialVideoView::make(QWidget* parent) {
    if (tutorialVideoFactory()) return tutorialVideoFactory()(parent);
    return new TutorialVideoView(parent);
}

void TutorialVideoView::setFactory(Factory factory) {
    // Affects later calls of make() only; views already on a page stay as they are.
    tutorialVideoFactory() = std::move(factory);
}

// Runs from the constructor, before a player or controls exist, and from the player's error
// signal, hence the pointer checks. Setting m_still also keeps touched() from bringing the
// controls back and paintEvent from drawing the last frame.
void TutorialVideoView::showStill() {
    m_still = true;
    if (m_player) m_player->stop();
    if (m_controls) m_controls->hide();
    setToolTip(QString());
    update();
}

void TutorialVideoView::buildPlayer(const QString& address) {
    m_still = false;
    m_player = new QMediaPlayer(this);
    auto* sound = new QAudioOutput(this);
    sound->setMuted(false);
    m_player->setAudioOutput(sound);
    // The player draws into a sink, not a video widget, so paintEvent decides the picture's place
    // and the controls can lie on top.
    auto* sink = new QVideoSink(this);
    m_player->setVideoSink(sink);
    connect(sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        m_frame = frame.toImage();
        update();
    });
    // When it ends it starts again from the beginning.
    m_player->setLoops(QMediaPlayer::Infinite);
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error error, const QString&) {
                if (error != QMediaPlayer::NoError) showStill();
            });
    // The subtitle tracks are known only once the media has been read, so the choice waits for
    // this signal.
    connect(m_player, &QMediaPlayer::tracksChanged, this, [this] { chooseEnglishCaptions(); });

    m_controls = new QWidget(this);
    m_controls->setObjectName(QStringLiteral("tutorialVideoControls"));
    m_controls->setAttribute(Qt::WA_StyledBackground);
    // The selector names this one widget, so the labels and buttons inside do not each get a dark
    // box.
    m_controls->setStyleSheet(QStringLiteral(
        "QWidget#tutorialVideoControls { background: rgba(0, 0, 0, 90); border-radius: 10px; }"));
    auto* column = new QVBoxLayout(m_controls);
    column->setContentsMargins(8, 8, 8, 6);
    column->addStretch(1);
    m_playPause =
        tutorialControlButton(QStringLiteral("tutorialVideoPlay"), QStringLiteral("\u25B6"), 34);
    column->addWidget(m_playPause, 0, Qt::AlignCenter);
    column->addStretch(1);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(8);
    m_elapsed = new QLabel(tutorialClock(0));
    m_elapsed->setObjectName(QStringLiteral("tutorialVideoElapsed"));
    m_remaining = new QLabel(tutorialClock(0));
    m_remaining->setObjectName(QStringLiteral("tutorialVideoRemaining"));
    for (QLabel* clock : {m_elapsed, m_remaining}) {
        clock->setFont(KitFonts::poppins(12, 500));
        clock->setStyleSheet(QStringLiteral("color: white;"));
    }
    m_seek = new QSlider(Qt::Horizontal);
    m_seek->setObjectName(QStringLiteral("tutorialVideoSeek"));
    m_speed = new QComboBox;
    m_speed->setObjectName(QStringLiteral("tutorialVideoSpeed"));
    // Each entry carries its rate as a number beside its label: "0.75x" holds 0.75, and the
    // handler below reads the number.
    for (const char* rate : {"0.5", "0.75", "1", "1.25", "1.5", "2"})
        m_speed->addItem(QString::fromLatin1(rate) + QStringLiteral("x"),
                         QString::fromLatin1(rate).toDouble());
    // Index 2 is "1", the rate a new player starts with.
    m_speed->setCurrentIndex(2);
    m_fullScreenButton = tutorialControlButton(QStringLiteral("tutorialVideoFullScreen"),
                                               QStringLiteral("\u26F6"), 18);
    bar->addWidget(m_elapsed);
    bar->addWidget(m_seek, 1);
    bar->addWidget(m_remaining);
    bar->addWidget(m_speed);
    bar->addWidget(m_fullScreenButton);
    column->addLayout(bar);

    connect(m_playPause, &QToolButton::clicked, this, [this] {
        touched();
        if (m_player->playbackState() == QMediaPlayer::PlayingState)
            m_player->pause();
        else
            m_player->play();
    });
    // The sign follows the player's state, not the click, so it is also right when the owner
    // starts the video.
    connect(m_player, &QMediaPlayer::playbackStateChanged, this,
            [this](QMediaPlayer::PlaybackState state) {
                m_playPause->setText(state == QMediaPlayer::PlayingState
                                         ? QStringLiteral("\u275A\u275A")
                                         : QStringLiteral("\u25B6"));
            });
    connect(m_player, &QMediaPlayer::durationChanged, this,
            [this](qint64 duration) { m_seek->setRange(0, int(duration)); });
    // While the user holds the slider, playback must not pull it away, but the clocks go on. At
    // 45000 ms of 120000 they read "0:45" and "-1:15".
    connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 position) {
        if (!m_seek->isSliderDown()) m_seek->setValue(int(position));
        m_elapsed->setText(tutorialClock(position));
        m_remaining->setText(QStringLiteral("-") + tutorialClock(m_player->duration() - position));
    });
    // sliderMoved comes from the user's drag and not from setValue above, so following playback
    // does not cause seeks.
    connect(m_seek, &QSlider::sliderMoved, this, [this](int position) {
        touched();
        m_player->setPosition(position);
    });
    connect(m_speed, &QComboBox::activated, this, [this](int index) {
        touched();
        m_player->setPlaybackRate(m_speed->itemData(index).toDouble());
    });
    connect(m_fullScreenButton, &QToolButton::clicked, this, [this] {
        touched();
        setFullScreen(!m_fullScreen);
    });

    m_hideTimer = new QTimer(this);
    makePrecise(*m_hideTimer).setSingleShot(true);
    m_hideTimer->setInterval(kControlsHideMs);
    // A paused video keeps its controls, since the play button is among them.
    connect(m_hideTimer, &QTimer::timeout, this, [this] {
        if (m_player->playbackState() == QMediaPlayer::PlayingState) m_controls->hide();
    });
    // Loaded, not started: the owner starts it.
    m_player->setSource(QUrl::fromUserInput(address));
    placeControls();
}

// Takes the first English track; with none, the player's current choice is left alone.
void TutorialVideoView::chooseEnglishCaptions() {
    const QList<QMediaMetaData> tracks = m_player->subtitleTracks();
    for (int index = 0; index < tracks.size(); ++index)
        if (tracks[index].value(QMediaMetaData::Language).value<QLocale::Language>() ==
            QLocale::English) {
            m_player->setActiveSubtitleTrack(index);
            return;
        }
}

void TutorialVideoView::touched() {
    if (!m_controls || m_still) return;
    m_controls->show();
    m_controls->raise();
    // Starting a running timer restarts it: a touch 2000 ms after the first moves hiding to 5000
    // ms.
    m_hideTimer->start();
}

// Only records the state and tells the page, which does the actual resizing. The early return lets
// the page call this from its own handler without a second signal.
void TutorialVideoView::setFullScreen(bool fullScreen) {
    if (m_fullScreen == fullScreen) return;
    m_fullScreen = fullScreen;
    emit fullScreenChanged(fullScreen);
}

// No layout manages the overlay, so its size is set by hand here and after each resize.
void TutorialVideoView::placeControls() {
    if (m_controls) m_controls->setGeometry(rect());
}

void TutorialVideoView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeControls();
}

void TutorialVideoView::mousePressEvent(QMouseEvent* event) {
    touched();
    QWidget::mousePressEvent(event);
}

void TutorialVideoView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The picture keeps 16:9 inside whatever box the page gives.
    QSize box(width(), width() * 9 / 16);
    // In a box of 480 by 200 the width asks for 270 of height, too much, so the height rules: 355
    // by 200, starting 62 from the left.
    if (box.height() > height()) box = QSize(height() * 16 / 9, height());
    const QRect target(QPoint((width() - box.width()) / 2, (height() - box.height()) / 2), box);
    if (m_still || m_frame.isNull()) {
        SvgPicture::paint(painter, kTutorialStill, target);
        return;
    }
    // Black fills what a video of another shape leaves free: a 4:3 one in 480 by 270 is drawn 360
    // wide, with 60 on each side.
    painter.fillRect(target, Qt::black);
    const QImage scaled = m_frame.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(target.center() - QPoint(scaled.width() / 2, scaled.height() / 2), scaled);
}

} // namespace kv
