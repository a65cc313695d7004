// What the phone sign-up pages are drawn on: the primary colour over the window's top half with
// a white card, its top corners rounded, overlapping it.
#pragma once

#include <QWidget>

namespace kv {

// The white card with rounded top corners.
class RoundedTopCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The scrolled content behind the card: the primary colour over the window's top half, white
// beneath.
class PhoneBackdrop : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kv
