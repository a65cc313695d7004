// The busy animation of the kit: a turning arc that stands in for the looping animated pictures.
#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

class BusySpinner : public QWidget {
    Q_OBJECT
public:
    explicit BusySpinner(int diameter = 36, const QColor& color = QColor(),
                         QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    bool isSpinning() const { return m_timer.isActive(); }
    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // Turns only while visible, so hidden loaders cost nothing.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_diameter;
    QColor m_color;
    QTimer m_timer;
    int m_angle = 0;
};
