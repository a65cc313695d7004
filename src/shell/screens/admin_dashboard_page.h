// The desktop owner home: tiles into the catalogue, staff, taxes, reports, account deletion and
// log-out, with help and a postponed software update in its header.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace kv {

class Route;

// Runs the version check whenever it is made; listens to no state object and reads its
// preferences again at every redraw (show, resize, language change).
class AdminDashboardPage : public QWidget {
    Q_OBJECT
public:
    explicit AdminDashboardPage(QWidget* parent = nullptr);

    const QString& latestVersion() const { return m_latestVersion; }
    // "Confirm Deletion?" over the page; a tap outside closes it.
    Route* showDeleteAccountDialog();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void redraw();

    QString m_latestVersion;
    QWidget* m_header = nullptr;
    QPushButton* m_softwareUpdate = nullptr;
    QLabel* m_version = nullptr;
};

} // namespace kv
