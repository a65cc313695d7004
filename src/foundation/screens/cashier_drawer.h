// The side drawer of the cashier frames and the staff dashboard: a panel sliding over the page
// from its leading edge, above a scrim that closes it when tapped.
#pragma once

#include <QIcon>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace kv {

class DrawerRow;

// A vector picture of the frames' artwork as an icon of that size, drawn here so no icon-engine
// plug-in is needed.
QIcon frameIcon(const QString& resourcePath, QSize size);

class CashierDrawer : public QWidget {
    Q_OBJECT
public:
    // Covers the host page and follows its size; hidden until opened. With a header the panel
    // starts with the logo, a close icon and a divider (the desktop drawers).
    CashierDrawer(QWidget* host, bool withHeader, int panelWidth);

    // Entries and the footer go here, top to bottom.
    QVBoxLayout* entries() const { return m_entries; }
    QWidget* panel() const { return m_panel; }
    // The next entry: the picture and label of Helper::drawerRow under that object name; a tap
    // runs the action.
    DrawerRow* addEntry(const QString& objectName, const QString& iconPath, const QString& label,
                        std::function<void()> tap);
    // After the entries: a gap, then a line of that picture and the version label
    // ("drawerVersion"), which the page fills in.
    QLabel* addVersionFooter(const QString& picturePath, QSize pictureSize, int gapAbove);

    bool isOpen() const { return isVisible(); }
    void open();
    void close();

signals:
    void openChanged(bool open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    QWidget* m_panel;
    QVBoxLayout* m_entries;
    int m_panelWidth;
};

} // namespace kv
