// The cover of a category list while its new order is being saved: a white veil over the whole
// pane with a red spinner and "Please wait...", which takes the taps meant for the list.
#pragma once

#include <QWidget>

#include <optional>

class BusySpinner;
class QLabel;

namespace kv {

class ProgressCover : public QWidget {
    Q_OBJECT
public:
    // Covers the pane (its parent) and follows its size; hidden until refresh() says otherwise.
    explicit ProgressCover(QWidget* pane);

    // Shown from the first answer of a save until its last: saved in [1, total - 1].
    static bool shownFor(int savedPositionCount, std::optional<int> positionTotal);
    // Shows or hides the cover by GeneralHelper's save counters.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    BusySpinner* m_spinner;
    QLabel* m_text;
};

} // namespace kv
