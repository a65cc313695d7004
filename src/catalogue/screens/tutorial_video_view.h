// The tutorial video at the top of the assignment pages: 16:9, started by the owner, captions on,
// replayed from the start when it ends. Its address is a setting; while it is unset or cannot be
// reached the view shows a still picture. Tests put a view of their own in its place.
#pragma once

#include <QWidget>

#include <functional>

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

signals:
    // The page follows the player into and out of full screen.
    void fullScreenChanged(bool fullScreen);

protected:
    bool m_fullScreen = false;
};

} // namespace kv
