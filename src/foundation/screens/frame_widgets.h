// Small controls the cashier frames, the staff dashboard and the owner home share: app-bar
// buttons, the signed-in user block, dividers and picture tiles.
#pragma once

#include <QColor>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QString>

class QScrollArea;
class QToolButton;

namespace kv {

// One line of text cut with an ellipsis to the width it is given; it asks for room for the whole
// text and shows all of it as its tool tip.
class ElidedLineLabel : public QLabel {
public:
    explicit ElidedLineLabel(const QString& text, int minimumWidth = 30);
    const QString& fullText() const { return m_full; }
    void setFullText(const QString& text);
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_full;
};

class FrameWidgets {
public:
    // A flat app-bar button: optional picture before the caption, primary-coloured text (or the
    // given colours when filled). An "&" in the caption is shown, not taken as a shortcut mark.
    static QPushButton* barButton(const QString& objectName, const QString& text,
                                  const QString& iconPath = QString(), const QColor& fill = {},
                                  const QColor& textColor = {});
    // The app bar's menu icon ("drawerButton") and the product logo ("frameLogo"); the caller
    // connects what a tap does.
    static QToolButton* drawerButton();
    static QToolButton* logoButton();
    // A thin vertical line between app-bar groups.
    static QFrame* verticalDivider(int height = 28, const QColor& color = QColor(0xD7, 0xE1, 0xE1));
    // A horizontal line.
    static QFrame* horizontalDivider();
    // Person picture, the name and the role below it; the labels are named "userNameLabel" and
    // "userRoleLabel".
    static QWidget* userBlock(QLabel** nameLabel, QLabel** roleLabel);
    // A rounded tile holding a round picture above its caption; the whole tile is the button.
    static QPushButton* pictureTile(const QString& objectName, const QString& caption,
                                    const QString& iconPath, int width, int height);
    // A white back arrow pointing to where the reading direction comes from (on coloured bars).
    static QIcon whiteBackArrow(Qt::LayoutDirection direction);
    // A round, borderless 48 × 48 "Back" button with that arrow, for a bar in the primary colour.
    static void styleWhiteBackButton(QAbstractButton* button, Qt::LayoutDirection direction);
    // A frameless area that scrolls the content up and down only, both painted in the colour.
    static QScrollArea* verticalScroll(const QString& objectName, QWidget* content,
                                       const QColor& color = Qt::white);
    // Fills the widget's background with the colour (the frames' white bars and pale bodies).
    static void paintBackground(QWidget* widget, const QColor& color = Qt::white);
    static QLabel* text(const QString& objectName, const QString& text, int pixelSize,
                        int weight = 400, const QColor& color = Qt::black);
    // The shop's name in a phone app bar: it takes the room its text needs up to its maximum
    // width, gives way to the user block beside it and then ends in an ellipsis, never mid-letter.
    static ElidedLineLabel* shopNameLabel(const QString& objectName, int pixelSize, int weight,
                                          const QColor& color = Qt::black);
};

} // namespace kv
