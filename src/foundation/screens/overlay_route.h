// A route drawn inside its window: a dimming barrier over the page and a panel on it (sheets,
// dialogs).
#pragma once

#include <QColor>
#include <QWidget>

// open() shows it over the whole window and returns at once; close() (by the caller, a tap on
// the barrier when dismissible, or Escape) hides it and emits closed() once. It deletes itself
// after closing unless told otherwise, so a route stack can hold it by pointer until closed().
class OverlayRoute : public QWidget {
    Q_OBJECT
public:
    explicit OverlayRoute(QWidget* context);

    void setBarrierDismissible(bool dismissible) { m_barrierDismissible = dismissible; }
    bool isBarrierDismissible() const { return m_barrierDismissible; }
    void setBarrierColor(const QColor& color);
    void setDeleteOnClose(bool deleteOnClose);

    // The panel the content goes into; subclasses place it.
    QWidget* panel() const { return m_panel; }
    bool isOpen() const { return m_open; }

    // The back action (Escape): closes the route when a tap beside it would. Answers whether it
    // closed.
    bool back();

public slots:
    void open();

signals:
    void opened();
    void closed();

protected:
    // Places the panel inside the overlay's rectangle.
    virtual void placePanel() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Keeps keyboard focus inside the route, as a modal route does.
    bool focusNextPrevChild(bool next) override;

private:
    QWidget* m_panel;
    QColor m_barrierColor{0, 0, 0, 138}; // black at 54 %
    bool m_barrierDismissible = true;
    bool m_open = false;
};
