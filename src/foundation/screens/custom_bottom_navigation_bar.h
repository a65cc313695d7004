// The footer of the desktop owner pages: the way back to the owner home, and whether printers
// are set up, whether the device is online and the date and time.
#pragma once

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace kv {

class GeneralProvider;

class CustomBottomNavigationBar : public QWidget {
    Q_OBJECT
public:
    explicit CustomBottomNavigationBar(QWidget* parent = nullptr);

    // What the status panel shows now, as a person reads it.
    QString printerStatusText() const;
    QString serverStatusText() const;
    QString clockText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setUpState();
    void refreshStatus();
    void openOwnerHome();

    QPointer<GeneralProvider> generalProvider;
    QTimer m_clock;
    bool m_setUp = false;
    QPushButton* m_home;
    QWidget* m_panel;
    QLabel* m_printerStatus;
    QLabel* m_serverDot;
    QLabel* m_serverStatus;
    QLabel* m_clockText;
    QList<QWidget*> m_dividers;
    QWidget* m_clockIcon;
    QWidget* m_clockGap;
};

} // namespace kv
