// The phone device tabs page, reached through "Add Printer" on the phone settings page.
#pragma once

#include <QWidget>

namespace kv {

class DeviceTabsFrame;

class PrinterConnectionM : public QWidget {
    Q_OBJECT
public:
    explicit PrinterConnectionM(QWidget* parent = nullptr);
    DeviceTabsFrame* tabs() const { return m_tabs; }

private:
    DeviceTabsFrame* m_tabs;
};

} // namespace kv
