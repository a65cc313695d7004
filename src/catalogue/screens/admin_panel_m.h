// The phone owner home: four tiles into the catalogue, the staff accounts, the taxes and the
// log-out confirmation; its back gesture asks whether to close the application.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QLabel;

namespace kv {

class Route;

// Sends no request and keeps no catalogue data, so the tiles show from the first frame; the
// title reads the stored shop name again at every redraw.
class AdminPanelM : public QWidget {
    Q_OBJECT
public:
    explicit AdminPanelM(QWidget* parent = nullptr);

    QList<QAbstractButton*> tiles() const { return m_tiles; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void redraw();

    QLabel* m_title = nullptr;
    QList<QAbstractButton*> m_tiles;
    QPointer<Route> m_exitDialog;
};

} // namespace kv
