/*
 * Keeps three pages in a stacked layout: the loader, the holder of the not-found page, and the
 * list page with the search box above either the scroll area or the no-match label. The search box
 * is made once and stays through each redraw, so its text is not lost. An owner can call
 * showFace() first: it draws the faces without rows itself and, when it answers true, leaves the
 * rows to a following showRows() or showContent(). Both of those end in showListPage(), which
 * swaps the scrolled widget.
 */
#include "catalogue/screens/list_pane.h"

#include "catalogue/list_page_state.h"
#include "foundation/screens/common_loader.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/not_found.h"
#include "ordering/screens/menu_screen_shared_fields.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace kv {

ListPane::ListPane(const QString& name, const QString& hint, QWidget* parent)
    : QWidget(parent), m_name(name) {
    setObjectName(name);
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    m_loaderPage = CommonLoader::commonLoader();
    m_loaderPage->setObjectName(name + QStringLiteral("Loader"));
    m_stack->addWidget(m_loaderPage);

    m_notFoundHolder = new QWidget;
    auto* holderLayout = new QVBoxLayout(m_notFoundHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_notFoundHolder);

    m_listPage = new QWidget;
    auto* column = new QVBoxLayout(m_listPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    m_search = menuScreenSearchField(name + QStringLiteral("Search"), hint);
    auto* magnifier = m_search->addAction(QIcon(QStringLiteral(":/assets/catalogue_search.svg")),
                                          QLineEdit::TrailingPosition);
    magnifier->setObjectName(name + QStringLiteral("SearchIcon"));
    connect(magnifier, &QAction::triggered, this, &ListPane::searchIconTapped);
    connect(m_search, &QLineEdit::textChanged, this, &ListPane::searchTextChanged);
    column->addWidget(m_search);

    m_scroll = menuScreenScrollColumn(name + QStringLiteral("Rows"));
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    column->addWidget(m_scroll, 1);
    m_noMatch = new QLabel;
    m_noMatch->setObjectName(name + QStringLiteral("NoMatch"));
    m_noMatch->setFont(KitFonts::poppins(15, 500));
    m_noMatch->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_noMatch->setWordWrap(true);
    // The label and the scroll area have the same stretch because they share one place;
    // showListPage() shows just one of them at a time.
    column->addWidget(m_noMatch, 1);
    m_stack->addWidget(m_listPage);

    // m_face stays unset here, so the first showFace() call draws its face whichever it is, even
    // Busy.
    m_stack->setCurrentWidget(m_loaderPage);
}

void ListPane::showBusy() {
    m_shown = Shown::Busy;
    m_stack->setCurrentWidget(m_loaderPage);
}

void ListPane::showNotFound(const QString& kind) {
    m_shown = Shown::NotFound;
    // The page is kept while the kind stays the same. For another kind the old one is deleted
    // first, which also takes it out of the holder's layout, so the holder has one page at most.
    if (!m_notFound || m_notFoundKind != kind) {
        delete m_notFound;
        m_notFound = new NotFound(kind);
        m_notFound->setObjectName(m_name + QStringLiteral("NotFound"));
        m_notFoundKind = kind;
        m_notFoundHolder->layout()->addWidget(m_notFound);
    }
    m_stack->setCurrentWidget(m_notFoundHolder);
}

void ListPane::showRows(const QList<QWidget*>& rows, int spacing) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    // Adding a row to the layout makes it a child of column, so the rows are destroyed along with
    // it at the next redraw.
    for (QWidget* row : rows)
        layout->addWidget(row);
    showContent(column);
}

void ListPane::showContent(QWidget* content) {
    auto* body = new QWidget;
    body->setObjectName(m_name + QStringLiteral("Body"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(content);
    layout->addSpacing(ListPageState::kListTail);
    // The stretch takes the height left over, so a short list stays at the top instead of
    // spreading out.
    layout->addStretch(1);
    showListPage(body);
    m_content = content;
    m_shown = Shown::Rows;
}

void ListPane::showListPage(QWidget* body) {
    // A redraw replaces the rows but keeps where the owner had scrolled to.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    // takeWidget() hands ownership back, so the old body has to be deleted here. Deletion waits
    // for the event loop, since a redraw may be set off by a row inside that body whose handler is
    // still running.
    QWidget* old = m_scroll->takeWidget();
    if (old) old->deleteLater();
    if (body) {
        m_scroll->setWidget(body);
        m_scroll->verticalScrollBar()->setValue(scrolled);
    }
    m_scroll->setVisible(body != nullptr);
    m_noMatch->setVisible(body == nullptr);
    m_stack->setCurrentWidget(m_listPage);
}

// Compares with the face last asked for through this method. With rows [A, B] drawn, a second call
// with [A, B] answers false and [A, B, C] answers true. After a Busy in between, [A, B] answers
// true again, because the face has changed.
bool ListPane::showFace(Shown face, const nlohmann::ordered_json& rows, const QString& notFoundKind,
                        const QString& noMatchText) {
    if (m_face == face && (face != Shown::Rows || rows == m_faceRows)) return false;
    // The face and rows are noted before the caller has built anything. A true answer must
    // therefore be acted on: the next call with the same rows answers false.
    m_face = face;
    m_faceRows = face == Shown::Rows ? rows : nlohmann::ordered_json();
    switch (face) {
    case Shown::Busy:
        showBusy();
        return false;
    case Shown::NotFound:
        showNotFound(notFoundKind);
        return false;
    case Shown::NoMatch:
        showNoMatch(noMatchText);
        return false;
    case Shown::Rows:
        break;
    }
    return true;
}

void ListPane::showNoMatch(const QString& text) {
    m_noMatch->setText(text);
    showListPage(nullptr);
    m_content = nullptr;
    m_shown = Shown::NoMatch;
}

} // namespace kv
