// The phone printer settings page: the same settings under an app bar, and "Add Printer".
#pragma once

#include <QWidget>

namespace kv {

class PrinterSettingsColumn;

class PrinterHomePageM : public QWidget {
    Q_OBJECT
public:
    explicit PrinterHomePageM(QWidget* parent = nullptr);
    PrinterSettingsColumn* settings() const { return m_settings; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void addPrinter();
    PrinterSettingsColumn* m_settings;
    QWidget* m_addPrinter;
};

} // namespace kv
