// Opens the order screens' dialogs (customisation pop-up, removal question) as routes of the
// window, and lets a dialog close exactly itself.
#pragma once

#include <QPointer>
#include <QWidget>

namespace kv {

class Route;

class MenuDialog {
public:
    enum class Placement {
        FillWindow, // the dialog lays out the whole window itself (the pop-up)
        Centred,    // the dialog's own size, centred (alerts)
    };

    // Takes ownership of the content. It becomes a dialog route of the context's navigator, or,
    // where the window has no navigator, an overlay over the context's window. A tap outside
    // never closes it.
    static MenuDialog open(QWidget* context, QWidget* content, Placement placement);
    // Closes the dialog the widget lies in, never another one.
    static bool closeOwn(const QWidget* inside);

    MenuDialog() = default;
    bool isOpen() const { return !m_content.isNull() && m_content->isVisible(); }
    QWidget* content() const { return m_content; }
    bool close();

private:
    QPointer<QWidget> m_content;
};

} // namespace kv
