// Small controls the cashier frames, the staff dashboard and the owner home share: app-bar
// buttons, the signed-in user block, dividers and picture tiles.
#pragma once

#include <QColor>
#include <QFrame>
#include <QPushButton>
#include <QString>

class QLabel;
class QToolButton;

namespace kv {

class FrameWidgets {
public:
    // A flat app-bar button: optional picture before the caption, primary-coloured text (or the
    // given colours when filled).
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
    // Fills the widget's background with the colour (the frames' white bars and pale bodies).
    static void paintBackground(QWidget* widget, const QColor& color = Qt::white);
    static QLabel* text(const QString& objectName, const QString& text, int pixelSize,
                        int weight = 400, const QColor& color = Qt::black);
};

} // namespace kv
