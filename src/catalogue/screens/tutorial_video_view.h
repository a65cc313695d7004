// The tutorial video at the top of the assignment pages: 16:9, started by the owner, captions on,
// replayed from the start when it ends. Its address is a setting; while it is unset or cannot be
// reached the view shows a still picture. Tests put a view of their own in its place.
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QMediaPlayer;
class QSlider;
class QStackedLayout;
class QTimer;
class QToolButton;

namespace kv {

class TutorialVideoView : public QWidget {
    Q_OBJECT
public:
    explicit TutorialVideoView(QWidget* parent = nullptr);

    // A new view for the assignment pages (the player, or what a test installs).
    static QWidget* make(QWidget* parent = nullptr);
    using Factory = std::function<QWidget*(QWidget* parent)>;
    // An empty factory restores the player.
    static void setFactory(Factory factory);

    bool fullScreen() const { return m_fullScreen; }
    // Whether the still picture stands in for the player (no address, or the player failed).
    bool showsStill() const { return m_still; }
    // How long the controls stay after the last touch.
    static constexpr int kControlsHideMs = 3000;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width * 9 / 16; }
    QSize sizeHint() const override { return {480, 270}; }

public slots:
    void setFullScreen(bool fullScreen);

signals:
    // The page follows the player into and out of full screen.
    void fullScreenChanged(bool fullScreen);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    bool m_fullScreen = false;

private:
    void buildPlayer(const QString& address);
    void showStill();
    void touched();
    void placeControls();
    void chooseEnglishCaptions();

    bool m_still = true;
    QMediaPlayer* m_player = nullptr;
    QImage m_frame;
    QWidget* m_controls = nullptr;
    QToolButton* m_playPause = nullptr;
    QToolButton* m_fullScreenButton = nullptr;
    QLabel* m_elapsed = nullptr;
    QLabel* m_remaining = nullptr;
    QSlider* m_seek = nullptr;
    QComboBox* m_speed = nullptr;
    QTimer* m_hideTimer = nullptr;
};

} // namespace kv
