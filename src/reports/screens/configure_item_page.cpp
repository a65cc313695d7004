/*
 * Shows one category's items as expandable tiles and lets the user add stock to the item whose
 * tile is open. The items are fetched once into `m_items`; the search filters them into `m_shown`,
 * and `redraw` rebuilds the tiles from that list. Because the widgets are thrown away at each
 * redraw, the typed amounts live in `m_itemEntry` and `m_variantEntries`, and the open tile is
 * remembered by its position and item id. `save` turns the amounts into totals, sends them through
 * `ReportsProvider` and writes the accepted ones into the page's own lists.
 */
#include "reports/screens/configure_item_page.h"

#include "catalogue/general_helper.h"
#include "catalogue/item_rows.h"
#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/record_text.h"
#include "foundation/screens/cashier_drawer.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/navigator.h"
#include "reports/reports_provider.h"
#include "reports/screens/inventory_parts_m.h"
#include "reports/stock_figures.h"
#include "reports/stock_save.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <variant>

namespace kv {

using namespace Qt::StringLiterals;
using Json = nlohmann::ordered_json;
namespace parts = inventorypartsm;
namespace figures = stockfigures;

namespace {

// Used for the form's side margins and again in `tileBody` to work out how much width a table has.
constexpr int kPageMargin = 16;
constexpr int kTableMinimumWidth = 300;

// Makes object names such as "configureItemAdd2". `redraw` finds the field to focus again by this
// name, so an item's fields must get the same names at each rebuild.
QString configureItemNumbered(const char* name, int number) {
    return QString::fromLatin1(name) + QString::number(number);
}

// Returns the widget it was given, so the call can sit inside `addWidget`.
QWidget* tableCell(QWidget* content) {
    content->setMinimumHeight(38);
    return content;
}

} // namespace

ConfigureItemPage::ConfigureItemPage(QString id, QWidget* parent)
    : QWidget(parent), m_id(std::move(id)) {
    setObjectName(u"ConfigureItemPage"_s);
    FrameWidgets::paintBackground(this, Qt::white);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto* bar = new QWidget;
    bar->setObjectName(u"configureItemAppBar"_s);
    bar->setFixedHeight(60);
    FrameWidgets::paintBackground(bar, Qt::white);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 0, 12, 0);
    row->setSpacing(0);
    auto* back = new QToolButton;
    back->setObjectName(u"configureItemBack"_s);
    back->setAccessibleName(AppLocalizations::of(this)->text(u"Back"));
    back->setAutoRaise(true);
    back->setCursor(Qt::PointingHandCursor);
    // Rendered at twice the shown size of 24, which leaves pixels to spare on dense screens, and
    // mirrored for right-to-left layouts so that the arrow still points back.
    QPixmap arrow = frameIcon(u":/assets/inventory_phone_back.svg"_s, {24, 24}).pixmap(48, 48);
    if (layoutDirection() == Qt::RightToLeft) arrow = arrow.transformed(QTransform().scale(-1, 1));
    back->setIcon(QIcon(arrow));
    back->setIconSize({24, 24});
    connect(back, &QToolButton::clicked, this, [this] { Navigator::closeOwnRoute(this); });
    row->addWidget(back);
    row->addStretch(1);
    row->addWidget(parts::userBox(), 0, Qt::AlignVCenter);
    page->addWidget(bar);
    page->addWidget(FrameWidgets::horizontalDivider());

    m_loader = parts::busy(u"configureItemLoading"_s);
    page->addWidget(m_loader, 1);

    m_form = new QWidget;
    m_form->setObjectName(u"configureItemForm"_s);
    auto* form = new QVBoxLayout(m_form);
    form->setContentsMargins(kPageMargin, 14, kPageMargin, 0);
    form->setSpacing(12);
    form->addWidget(parts::text(u"configureItemHeading"_s, u"Configure Stock"_s, 18, 700));
    m_search = parts::searchField(u"configureItemSearch"_s, u"Search item here.."_s);
    connect(m_search, &QLineEdit::textChanged, this, &ConfigureItemPage::search);
    form->addWidget(m_search);
    m_host = new QVBoxLayout;
    m_host->setContentsMargins(0, 0, 0, 0);
    form->addLayout(m_host, 1);
    page->addWidget(m_form, 1);

    // The tiles are drawn again whenever the catalogue state tells of a change; what is typed
    // into the open tile lives here, so it is shown again.
    connect(&AppRegistry::get<GeneralHelper>(), &GeneralHelper::changed, this,
            &ConfigureItemPage::redraw);
    // Comes after the loader, the form and `m_host` have been made, since `redraw` uses all three.
    redraw();
    fetchData();
}

QCoro::Task<> ConfigureItemPage::fetchData() {
    const QPointer<ConfigureItemPage> alive(this);
    auto& catalogue = AppRegistry::get<GeneralHelper>();
    auto fetch = catalogue.getInventoryItemsDetailsByCategory(m_id);
    const Status fetched = co_await std::move(fetch);
    // The page may have been closed during the fetch; no member may be touched before this check.
    if (!alive) co_return;
    if (fetched) {
        // A copy, so later changes to the catalogue's list do not reach the page by themselves.
        m_items = catalogue.stockItemList();
    } else {
        m_items = Json::array();
        // A category gone from the listing simply has no items; any other failure is told.
        if (!catalogue.stockCategoryMissing())
            CustomToast().showFailedCustomToast(this, StockSave::failedMessage());
    }
    // Cleared before the search, because `redraw` stops early while loading. The search then
    // applies whatever the field holds, fills `m_shown` and draws the tiles, also for an empty
    // list.
    m_loading = false;
    search(m_search->text());
    emit drawn();
}

// Filters from `m_items` each time. `m_selected` is a position in the filtered list, so the item
// under it may have changed, and `followOpenItem` must run before the tiles are drawn.
void ConfigureItemPage::search(const QString& text) {
    m_shown = figures::matching(m_items, "item_Name", text);
    followOpenItem();
    redraw();
}

// Keeps typed amounts from passing to another item. With items 10, 11 and 12 and position 1 open,
// a search leaving 10 and 12 puts 12 at position 1: the amounts are cleared and 12 is the open
// item. A search leaving only 10 puts position 1 outside the list; amounts and id are kept, so
// clearing the search shows 11 again with what was typed.
void ConfigureItemPage::followOpenItem() {
    if (m_selected < 0 || m_selected >= int(m_shown.size())) return;
    const auto id = figures::wholeNumber(m_shown[std::size_t(m_selected)], "item_Id");
    if (id == m_openItemId) return;
    resetForm();
    m_openItemId = id;
}

// A tap on the open tile closes it, and a tap on another moves the opening there, so at most one
// is open. Opening always starts with blank amounts, even for the tile that was just closed.
void ConfigureItemPage::tapTile(int position) {
    if (position == m_selected) {
        m_selected = -1;
    } else {
        m_selected = position;
        resetForm();
        m_openItemId = figures::wholeNumber(m_shown[std::size_t(position)], "item_Id");
    }
    redraw();
}

void ConfigureItemPage::resetForm() {
    m_itemEntry.clear();
    m_variantEntries.clear();
}

// Replaces the whole content widget instead of updating it. Focus, cursor and scroll position are
// read from the old content first and given to the new one at the end.
void ConfigureItemPage::redraw() {
    m_loader->setVisible(m_loading);
    m_form->setVisible(!m_loading);
    if (m_loading) return;

    // A redraw keeps the field being typed into and the place in the list.
    QString focusedField;
    int cursor = 0;
    // Only fields inside the content are noted; the search field lies outside it, survives the
    // redraw and keeps its own focus.
    if (auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        focused && m_content && m_content->isAncestorOf(focused)) {
        focusedField = focused->objectName();
        cursor = focused->cursorPosition();
    }
    const int scrolled = m_list ? m_list->verticalScrollBar()->value() : 0;

    if (m_content) {
        // A redraw can start from a signal of a tile inside this widget, so it is deleted later,
        // not while that signal is still being handled. Hidden at once, it takes no room in the
        // layout beside its replacement.
        m_content->hide();
        m_content->deleteLater();
    }
    QWidget* content =
        m_shown.empty() ? parts::noItemFound(u"configureItemNotFound"_s) : itemsView();
    m_content = content;
    m_list = qobject_cast<QScrollArea*>(content);
    m_host->addWidget(content, 1);

    // Shown and laid out now, so the list knows its height before it is scrolled back.
    if (isVisible()) {
        content->show();
        layout()->activate();
    }
    // The scroll bar limits the value to its range, so a list that became shorter stops at its
    // end.
    if (m_list) m_list->verticalScrollBar()->setValue(scrolled);
    if (!focusedField.isEmpty())
        if (auto* field = content->findChild<QLineEdit*>(focusedField)) {
            field->setFocus();
            field->setCursorPosition(cursor);
        }
}

QWidget* ConfigureItemPage::itemsView() {
    QVBoxLayout* tiles = nullptr;
    QScrollArea* scroll = parts::lineList(u"configureItemList"_s, &tiles);
    int position = 0;
    for (const Json& item : m_shown) {
        const int number = position + 1;
        QLabel* name = parts::text(configureItemNumbered("configureItemName", number),
                                   recordValueText(item, "item_Name"), 15, 600);
        name->setWordWrap(true);
        auto* tile =
            new parts::ExpandTile(configureItemNumbered("configureItemTile", number), name);
        // Only the open tile gets a body, so the entry fields exist for one item at a time and
        // their names are not repeated across tiles.
        if (position == m_selected) {
            tile->setBody(tileBody(item));
            tile->setOpen(true);
        }
        // `position` is captured by value, as the loop goes on to change it. Each redraw makes new
        // tiles, so the captured position matches the `m_shown` they were drawn from.
        connect(tile, &parts::ExpandTile::tapped, this, [this, position] { tapTile(position); });
        tiles->addWidget(tile);
        ++position;
    }
    // Takes up the spare height, so a few tiles stay together at the top.
    tiles->addStretch(1);
    return scroll;
}

// A negative `variant` means the single amount of an item without variants; from 0 on it is the
// index in `m_variantEntries`.
QLineEdit* ConfigureItemPage::entryField(const QString& objectName, int variant) {
    QString* kept = &m_itemEntry;
    // Grows the list until the index exists: variant 2 on an empty list adds three blank entries.
    if (variant >= 0) {
        while (m_variantEntries.size() <= variant)
            m_variantEntries.append(QString());
        kept = &m_variantEntries[variant];
    }
    QLineEdit* field = parts::amountField(objectName, *kept);
    // Connected after the kept text has been put in, so filling the field does not write back. The
    // index is captured, not `kept`, because growing or clearing the list would leave that pointer
    // dangling; the size check drops text for an entry that has since been cleared.
    connect(field, &QLineEdit::textChanged, this, [this, variant](const QString& text) {
        if (variant < 0)
            m_itemEntry = text;
        else if (variant < m_variantEntries.size())
            m_variantEntries[variant] = text;
    });
    return field;
}

// Builds a table with the headings in row 0 and either one row for the item or one for each
// variant, with the save button below. Amounts typed earlier reappear, because `entryField` fills
// each field from the page's kept texts.
QWidget* ConfigureItemPage::tileBody(const Json& item) {
    const CustomColors colors;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(14, 0, 14, 14);
    column->setSpacing(10);
    column->addWidget(FrameWidgets::horizontalDivider());

    auto* table = new QWidget;
    table->setObjectName(u"configureItemTableRows"_s);
    table->setMinimumWidth(kTableMinimumWidth);
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    const char* headings[] = {"Variants", "Price", "Add Stock"};
    for (int at = 0; at < 3; ++at)
        grid->addWidget(parts::text(configureItemNumbered("configureItemHeading", at + 1),
                                    QString::fromLatin1(headings[at]), 13, 600,
                                    colors.mutedGreyColor),
                        0, at);
    if (!figures::hasVariants(item)) {
        grid->addWidget(tableCell(parts::text(u"configureItemVariant"_s, u"-"_s, 14, 500)), 1, 0);
        grid->addWidget(tableCell(parts::text(u"configureItemPrice"_s,
                                              recordValueText(item, "price"), 14, 500)),
                        1, 1);
        grid->addWidget(entryField(u"configureItemAdd"_s, -1), 1, 2);
    } else {
        // `variant` counts from 0 and picks the kept amount; `number` is one more and serves as
        // both grid row and name suffix, which leaves row 0 to the headings.
        int variant = 0;
        for (const Json& size : ItemRows::variantsOf(item)) {
            const int number = variant + 1;
            grid->addWidget(
                tableCell(parts::elidedText(configureItemNumbered("configureItemVariant", number),
                                            recordValueText(size, "size_name"), 14, 500)),
                number, 0);
            grid->addWidget(
                tableCell(parts::text(configureItemNumbered("configureItemPrice", number),
                                      recordValueText(size, "net_Price"), 14, 500)),
                number, 1);
            grid->addWidget(entryField(configureItemNumbered("configureItemAdd", number), variant),
                            number, 2);
            ++variant;
        }
    }
    // Spare width is shared 3 to 2 between the first two columns; the entry column does not grow.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 0);

    // The table moves sideways where the page is narrower than its columns.
    auto* sideways = new QScrollArea;
    sideways->setObjectName(u"configureItemTable"_s);
    sideways->setWidgetResizable(true);
    sideways->setFrameShape(QFrame::NoFrame);
    sideways->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sideways->setWidget(table);
    // The 28 is the body's left and right margin of 14 each. A page 360 wide leaves 298, below the
    // minimum of 300, so height is added for the scroll bar; at 362 exactly 300 is left and none
    // is added.
    const int room = width() - 2 * kPageMargin - 2 - 28;
    const int bar =
        room < kTableMinimumWidth ? sideways->horizontalScrollBar()->sizeHint().height() : 0;
    // The height is fixed and vertical scrolling has no bar, so without the extra height the
    // horizontal bar would cover part of the last row.
    sideways->setFixedHeight(table->sizeHint().height() + bar);
    column->addWidget(sideways);

    QPushButton* saveButton = parts::primaryButton(u"configureItemSave"_s, u"Save"_s, 42);
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    column->addWidget(saveButton, 0, Qt::AlignLeading);
    return body;
}

QCoro::Task<> ConfigureItemPage::save() {
    auto& reports = AppRegistry::get<ReportsProvider>();
    // One save at a time: a press while the inserts run changes nothing.
    if (reports.isSavingStock()) co_return;
    // The selected position can lie outside the list after a search, so it is checked before it is
    // used as an index.
    if (m_selected < 0 || m_selected >= int(m_shown.size())) co_return;
    const Json item = m_shown[std::size_t(m_selected)];
    if (auto* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();

    // A plan holds either a refusal text, which is shown and ends the save with the typed amounts
    // kept, or the totals to send.
    const StockSave::Plan plan = StockSave::forEntries(item, m_itemEntry, m_variantEntries);
    if (const auto* refusal = std::get_if<QString>(&plan)) {
        CustomToast().showFailedCustomToast(this, *refusal);
        co_return;
    }

    // Both pointers are taken before the wait, while the page surely exists; each turns null if
    // its widget is destroyed in the meantime.
    const QPointer<ConfigureItemPage> alive(this);
    const QPointer<Navigator> navigator(Navigator::of(this));
    QList<StockTotal> totals = std::get<QList<StockTotal>>(plan);
    auto saving = reports.saveStock(std::move(totals));
    const std::optional<StockSave::Outcome> outcome = co_await std::move(saving);
    // Nullopt means another save was already running, so this call sent nothing and has nothing to
    // tell.
    if (!outcome) co_return;
    // The outcome is told where the page stood, even when the page has been left meanwhile.
    QWidget* context = alive ? static_cast<QWidget*>(alive.data()) : navigator.data();
    if (context) {
        if (outcome->allSaved)
            CustomToast().showCustomToast(context, outcome->message());
        else
            CustomToast().showFailedCustomToast(context, outcome->message());
    }
    if (!alive) co_return;
    // The provider updates its own items and the catalogue, but these two lists are copies.
    // Without this, the next save here would be planned from the old stock.
    for (const StockTotal& saved : outcome->saved) {
        figures::writeItemStock(m_items, saved.itemId, saved.sizeId, saved.total);
        figures::writeItemStock(m_shown, saved.itemId, saved.sizeId, saved.total);
    }
    // Cleared after the save has ended, so a second press does not send the same amounts again.
    // The redraw must follow, as the fields still show the old text until they are rebuilt.
    resetForm();
    redraw();
    emit saveEnded();
}

// A press that reaches the page itself ends typing in whichever of its fields has the focus.
void ConfigureItemPage::mousePressEvent(QMouseEvent* event) {
    if (auto* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

} // namespace kv
