// Builders of small controls that several areas' drawers share.
#pragma once

#include <QAbstractButton>
#include <QString>

#include <functional>

namespace kv {

// One drawer entry: picture first, caption after it, with hover and press feedback. The tap
// action runs on click; activating the entry from the keyboard runs it too.
class DrawerRow : public QAbstractButton {
    Q_OBJECT
public:
    DrawerRow(const QString& iconPath, const QString& label, QWidget* parent = nullptr);

    QString iconPath() const { return m_iconPath; }
    // The caption in red, as the phone drawer shows "Logout".
    void setCaptionColor(const QColor& color);
    // The light grey box behind the entry (the phone drawer's look).
    void setBoxed(bool boxed);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_iconPath;
    QColor m_captionColor;
    bool m_boxed = false;
    bool m_hovered = false;
};

class Helper {
public:
    // iconPath is a resource path such as ":/assets/frame_report.svg". The row is named
    // "drawerRow"; callers that need to tell rows apart rename it.
    static DrawerRow* drawerRow(const QString& iconPath, const QString& label,
                                std::function<void()> onTap);
};

} // namespace kv
