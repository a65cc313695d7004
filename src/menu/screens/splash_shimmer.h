// The placeholder of a menu picture while it loads: the splash artwork under a sweeping shine.
#pragma once

#include <QTimer>
#include <QWidget>

namespace kv {

class SplashShimmer : public QWidget {
    Q_OBJECT
public:
    explicit SplashShimmer(QWidget* parent = nullptr);

    static constexpr int sweepMs = 500;
    bool isSweeping() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    // Sweeps only while shown, so a grid of loaded pictures costs nothing.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer m_timer;
    qint64 m_startedAt = 0;
};

} // namespace kv
