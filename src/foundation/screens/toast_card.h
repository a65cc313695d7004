// The picture of a success or failure toast: a rounded bar with bubbles and a two-line message.
#pragma once

#include "foundation/toast_queue.h"

#include <QWidget>

class ToastCard : public QWidget {
    Q_OBJECT
public:
    ToastCard(ToastKind kind, const QString& message, QWidget* parent = nullptr);

    ToastKind kind() const { return m_kind; }
    QString message() const { return m_message; }
    // What the reader sees, line by line (at most two, the second cut with "…" when needed).
    QStringList displayedLines() const { return m_lines; }
    QColor barColor() const;

    // Room around the card inside the toast strip, and the strip's height.
    static constexpr int barHeight = 60;
    static constexpr int stripHeight = barHeight + 2 * 18;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRect cardRect() const;
    QRect textRect() const;
    void layoutText();

    ToastKind m_kind;
    QString m_message;
    QStringList m_lines;
};
