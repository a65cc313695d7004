// The card of the application's dialogs: white with rounded corners, sized to its content and to
// the window, opened as a dialog route.
#pragma once

#include <QColor>
#include <QPushButton>
#include <QWidget>

class QScrollArea;

namespace kv {

class Route;

class AlertDialogPanel : public QWidget {
    Q_OBJECT
public:
    explicit AlertDialogPanel(QWidget* parent = nullptr);

    // The layout of the card's content; its margins are the card's inner margins.
    QLayout* contentLayout() const { return layout(); }
    void setContentLayout(QLayout* layout);

    // Keeps the card 40 clear of each side of the window, as the kit's dialogs do.
    void fitInto(QSize area);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Pushes the panel as a dialog route of the navigator that holds the context. Null, and the
    // panel deleted, when the context lies in no navigator.
    static Route* open(QWidget* context, AlertDialogPanel* panel, bool dismissible);

    // A dialog action: filled, optionally outlined, with a label of the given size and weight.
    // The label is plain text: an "&" in it is shown, never taken as a shortcut mark.
    static QPushButton* actionButton(const QString& label, const QColor& fill,
                                     const QColor& labelColor, int radius, int pixelSize,
                                     int weight = 500, const QColor& outline = QColor());

protected:
    void paintEvent(QPaintEvent* event) override;
    // Makes a white scroll area holding body the card's only content, verticalMargin clear of
    // the card's top and bottom, and gives it back.
    QScrollArea* setScrollingContent(QWidget* body, const QString& scrollName, int verticalMargin);
};

} // namespace kv
