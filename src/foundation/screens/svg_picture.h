// A vector picture of the kit's artwork, optionally tinted one colour, animated when its file is.
#pragma once

#include <QColor>
#include <QWidget>

class QSvgRenderer;

class SvgPicture : public QWidget {
    Q_OBJECT
public:
    // resourcePath as ":/assets/bubbles.svg"; size is the drawn size in logical pixels.
    SvgPicture(const QString& resourcePath, QSize size, QWidget* parent = nullptr);

    void setTint(const QColor& tint);
    bool isValid() const;
    QSize sizeHint() const override { return m_size; }

    // Draws a picture into a painted widget; the renderer of each path is kept for reuse.
    static void paint(QPainter& painter, const QString& resourcePath, const QRectF& target,
                      const QColor& tint = QColor());

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_path;
    QSvgRenderer* m_renderer;
    QSize m_size;
    QColor m_tint;
};
