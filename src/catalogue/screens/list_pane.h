// The frame every catalogue list pane draws in: the busy loader, the whole-pane "NO … FOUND"
// page, or the search box over either the scrolling rows (with the empty tail under the last
// row) or the no-match text. The pane keeps its search box and scroll position across redraws.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

#include <nlohmann/json.hpp>

class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace kv {

class ListPane : public QWidget {
    Q_OBJECT
public:
    enum class Shown { Busy, NotFound, Rows, NoMatch };

    // name prefixes the object names of the pane's parts (name + "Search", "Rows", "NoMatch",
    // "Loader"); hint is the search box's placeholder.
    ListPane(const QString& name, const QString& hint, QWidget* parent = nullptr);

    QLineEdit* searchBox() const { return m_search; }
    Shown shown() const { return m_shown; }

    void showBusy();
    // The empty page for a kind ("Item" reads "NO ITEM FOUND"), without the search box.
    void showNotFound(const QString& kind);
    // The search box over these rows, one under the other, then the empty tail. The pane takes
    // the rows over and drops the ones it showed before.
    void showRows(const QList<QWidget*>& rows, int spacing = 10);
    // The search box over content of the caller's making (a reorderable list), in the scroll
    // area with the tail.
    void showContent(QWidget* content);
    // The search box over a text such as "No such Item Found!".
    void showNoMatch(const QString& text);

    // Puts the pane on the face a list's state calls for, with the texts of its empty faces.
    // Answers true when the caller must build the rows and hand them to showRows: the rows face
    // with rows other than those drawn last, so an announcement that changes nothing rebuilds
    // nothing.
    bool showFace(Shown face, const nlohmann::ordered_json& rows, const QString& notFoundKind,
                  const QString& noMatchText);

    // The widget that holds the rows now (null unless rows or content are shown).
    QWidget* content() const { return m_content; }

signals:
    void searchTextChanged(const QString& text);
    // The magnifier at the box's end: the lists only redraw for it.
    void searchIconTapped();

private:
    void showListPage(QWidget* body);

    QString m_name;
    Shown m_shown = Shown::Busy;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_loaderPage = nullptr;
    QWidget* m_notFoundHolder = nullptr;
    QWidget* m_listPage = nullptr;
    QLineEdit* m_search = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_noMatch = nullptr;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_notFound;
    QString m_notFoundKind;
    std::optional<Shown> m_face;
    nlohmann::ordered_json m_faceRows;
};

} // namespace kv
