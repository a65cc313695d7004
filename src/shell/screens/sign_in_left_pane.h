// The primary-coloured pane the desktop welcome, role-choice and sign-in pages share on their left.
#pragma once

#include <QWidget>

namespace kv {

// Six tenths of the page: the sign-in illustration, the heading and the three-line pitch. The
// texts are fixed English on every language.
class SignInLeftPane : public QWidget {
    Q_OBJECT
public:
    explicit SignInLeftPane(QWidget* parent = nullptr);

    static QString heading() { return QStringLiteral("Manage your restaurant easily"); }
    static QString pitch();

    // Lays the page out as this pane beside the page's own content (four tenths of the width).
    static void splitPage(QWidget* page, QWidget* content);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_picture;
};

} // namespace kv
