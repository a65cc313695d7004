// The red banner with which forms report what the user must fix; floats at the foot of the window.
#pragma once

#include <QLabel>

class FloatingBanner : public QWidget {
    Q_OBJECT
public:
    FloatingBanner(const QString& message, Qt::Alignment textAlignment, QWidget* parent = nullptr);

    QString message() const;
    QColor color() const;
    // The banner's height for a given width (the message wraps).
    int heightFor(int width) const;

    static constexpr int windowInset = 50; // the banner is the window's width less this
    static constexpr int bottomMargin = 10;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_label;
};
