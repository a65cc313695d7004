// What the phone sign-up pages are drawn on: the primary colour over the window's top half with
// a white card, its top corners rounded, overlapping it.
#pragma once

#include <QString>
#include <QWidget>

class QScrollArea;
class QToolButton;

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

// The scroll area the backdrop scrolls in, up and down only: no frame, no background of its own.
QScrollArea* phoneCardScroll(const QString& objectName);

// The white back arrow of the coloured header, pointing to the leading side; the caller connects
// what a tap does.
QToolButton* phoneBackArrow(const QString& objectName, Qt::LayoutDirection direction);

} // namespace kv
