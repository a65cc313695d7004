/*
 * Shows the catalogue's categories as folding boxes, with a line for each item, its switch and its
 * price or sizes. The state takes the groups from the helper's listing through groupsOf() and
 * narrows them by the search; draw() then builds the boxes anew, so which groups are open is kept
 * in m_expanded and not in the widgets. A switch does not wait for the server: toggle() starts the
 * request, patches both cached lists and draws at once. Items without sizes also fetch the listing
 * again, and sendStatus() passes the outcome to loaded() when the page still has to settle.
 */
#include "catalogue/screens/all_products.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/general_helper.h"
#include "catalogue/item_rows.h"
#include "catalogue/screens/custom_upload_image_widget.h"
#include "catalogue/screens/list_pane.h"
#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/page_guard.h"
#include "foundation/screens/custom_switch.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {
namespace {

const QString allProductsFailed = QStringLiteral("Something Went Wrong");

QLabel* allProductsLabel(const QString& objectName, const QString& text, int pixelSize, int weight,
                         const QColor& colour) {
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setFont(KitFonts::poppins(pixelSize, weight));
    // The palette is copied, changed and set back, so only the text colour differs from the
    // label's defaults.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAlignment(catalogueStartAlignment() | Qt::AlignVCenter);
    return label;
}

QFrame* allProductsDivider() {
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1; border: none;")
                            .arg(CustomColors().fieldBorderColor.name()));
    return line;
}

// An item name in the primary colour, cut with an ellipsis when the line is too short.
class AllProductsName : public QLabel {
public:
    explicit AllProductsName(const QString& name) : m_name(name) {
        setObjectName(QStringLiteral("productsItemName"));
        setFont(KitFonts::poppins(14, 600));
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, CustomColors().primaryColor);
        setPalette(palette);
        // The width hint is ignored so that the layout may make the label narrower than its text;
        // otherwise a long name would widen the whole line and never be cut. It also means that
        // the setText() in resizeEvent can't ask for a new width and set off another resize.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setAccessibleName(name);
        setToolTip(name);
        setAlignment(catalogueStartAlignment() | Qt::AlignVCenter);
        setText(name);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        // Cut from m_name and not from text(), which may already be shortened; this way the full
        // name returns when the line grows.
        setText(fontMetrics().elidedText(m_name, Qt::ElideRight, width()));
    }

private:
    QString m_name;
};

// The title line of a group: the category name and the arrow; a tap opens or closes it.
class AllProductsGroupHeader : public QToolButton {
public:
    AllProductsGroupHeader(const QString& title, bool open) {
        setObjectName(QStringLiteral("productsGroupHeader"));
        setText(title);
        setAccessibleName(title);
        setCursor(Qt::PointingHandCursor);
        // The checked state is the open state: a click flips it, the arrow is painted from it, and
        // groupBox() listens to toggled to show or hide the body.
        setCheckable(true);
        setChecked(open);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(52);
        setFont(KitFonts::poppins(15, 600));
    }

protected:
    // The base class is not called, so no button frame is drawn, just the arrow and the title.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QRect area = rect().adjusted(16, 0, -16, 0);
        // The arrow sits at the end of the line, which is the left side in a right-to-left layout.
        // In a header 300 wide, area runs from 16 to 283, so the arrow starts at 263 and the text,
        // shortened by 28, stops at 255. Mirrored, the arrow starts at 16 and the text at 44.
        const QRectF arrow(rtl ? area.left() : area.right() - 20, area.center().y() - 10, 20, 20);
        painter.save();
        // The origin moves to the arrow's centre so that the half turn leaves it in place; around
        // the widget's corner it would swing out of view. restore() undoes both before the text is
        // drawn.
        painter.translate(arrow.center());
        if (isChecked()) painter.rotate(180);
        SvgPicture::paint(painter, QStringLiteral(":/assets/products_group_arrow.svg"),
                          QRectF(-10, -10, 20, 20));
        painter.restore();
        painter.setFont(font());
        painter.setPen(Qt::black);
        const QRect textArea = area.adjusted(rtl ? 28 : 0, 0, rtl ? 0 : -28, 0);
        // The side is already chosen from the layout direction, and AlignAbsolute keeps Qt from
        // mirroring it a second time.
        painter.drawText(
            textArea, Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft),
            painter.fontMetrics().elidedText(text(), Qt::ElideRight, textArea.width()));
    }
};

} // namespace

// The state is given the source of the groups and the text a search matches, so the search looks
// at category names and not at the items inside them.
AllProducts::AllProducts(QWidget* parent)
    : QWidget(parent),
      m_state([this] { return groupsOf(helper().itemListing()); },
              [](const Json& group) { return CatalogueRecords::textOf(group, "cate_name"); }) {
    setObjectName(QStringLiteral("AllProducts"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pane = new ListPane(QStringLiteral("allProducts"),
                          AppLocalizations::of(this)->text(u"Search Category"));
    layout->addWidget(m_pane);
    connect(m_pane, &ListPane::searchTextChanged, this, [this](const QString& text) {
        m_state.setSearchText(text);
        draw();
    });
    connect(m_pane, &ListPane::searchIconTapped, this, &AllProducts::draw);
    connect(&helper(), &GeneralHelper::changed, this, &AllProducts::draw);
    draw();
    [[maybe_unused]] auto loading = load();
}

GeneralHelper& AllProducts::helper() const {
    return AppRegistry::get<GeneralHelper>();
}

// Two kinds of nothing are kept apart: {} or a value that is not an object gives null, for no
// listing at all, while an object without a "data" array gives an empty array, for a listing
// without groups. Otherwise the groups are returned as a copy, so later patches to the helper's
// listing don't reach rows taken earlier.
AllProducts::Json AllProducts::groupsOf(const Json& listing) {
    if (!listing.is_object() || listing.empty()) return Json();
    const auto data = listing.find("data");
    if (data == listing.end() || !data->is_array()) return Json::array();
    return *data;
}

QCoro::Task<> AllProducts::load() {
    const PageGuard page(this);
    auto fetch = helper().getItemData();
    const Status fetched = co_await std::move(fetch);
    if (!page) co_return;
    loaded(fetched);
}

// Kept apart from load() because sendStatus() also ends here, with the status of a change in place
// of that of a fetch.
void AllProducts::loaded(const Status& status) {
    if (m_state.finishLoad(status)) CustomToast().showFailedCustomToast(this, allProductsFailed);
    draw();
}

void AllProducts::draw() {
    m_state.redraw();
    // A listing being fetched again shows the busy indicator; one whose fetch failed shows the
    // empty list instead, so the pane never stays busy after a failure.
    const bool busy = m_state.busy() || (m_state.absent() && !m_state.loadFailed());
    const Json rows = m_state.absent() ? Json::array() : m_state.rows();
    using Shown = ListPane::Shown;
    // NotFound is not used here: a shop without groups and a search without a match both get
    // NoMatch. With no listing held, the face is Busy until a load has failed, and NoMatch after
    // that.
    const Shown face = busy ? Shown::Busy : rows.empty() ? Shown::NoMatch : Shown::Rows;
    const QString none =
        AppLocalizations::of(this)->text(u"No such Category Found") + QStringLiteral("!");
    if (!m_pane->showFace(face, rows, QString(), none)) return;
    QList<QWidget*> boxes;
    for (std::size_t at = 0; at < rows.size(); ++at)
        boxes << groupBox(rows[at], int(at));
    m_pane->showRows(boxes, 10);
}

QWidget* AllProducts::groupBox(const Json& group, int index) {
    const QString title = CatalogueRecords::textOf(group, "cate_name");
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("productsGroup_%1").arg(index));
    box->setAttribute(Qt::WA_StyledBackground, true);
    // The rule names the box by its object name; without that selector the border and background
    // would pass on to the widgets inside. The name carries the index to give each box of a
    // drawing its own rule.
    box->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid %2;"
                                      " border-radius: 10px; }")
                           .arg(box->objectName(), CustomColors().fieldBorderColor.name()));
    auto* column = new QVBoxLayout(box);
    // One pixel on each side keeps the header and the body from covering the border.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    // Open groups are remembered by title and not by position, so a group drawn fourth stays open
    // when a search moves it to first place. Groups with the same title share one entry.
    auto* header = new AllProductsGroupHeader(title, m_expanded.contains(title));
    column->addWidget(header);

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("productsGroupBody"));
    auto* lines = new QVBoxLayout(body);
    lines->setContentsMargins(16, 0, 10, 8);
    lines->setSpacing(0);
    lines->addWidget(allProductsDivider());
    for (const Json& item : CatalogueRecords::listOf(group, "item_list"))
        lines->addWidget(itemLine(item));
    // Set by hand because the header was checked in its constructor, before toggled was connected
    // below.
    body->setVisible(header->isChecked());
    column->addWidget(body);

    // Folding changes the body and the remembered titles without a draw(), so the boxes and the
    // scroll position are left alone. The body is the connection's context, so the connection ends
    // with the box.
    connect(header, &QToolButton::toggled, body, [this, body, title](bool open) {
        body->setVisible(open);
        if (open)
            m_expanded.insert(title);
        else
            m_expanded.remove(title);
    });
    return box;
}

QWidget* AllProducts::itemLine(const Json& item) {
    const CustomColors colors;
    const QString itemId = CatalogueRecords::textOf(item, "item_Id");
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("productsItem_") + itemId);
    auto* column = new QVBoxLayout(line);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(4);

    auto* top = new QHBoxLayout;
    // The size rows below add this same 10 to the switch's width to line up their prices, so the
    // two numbers must change together.
    top->setSpacing(10);
    top->addWidget(new AllProductsName(CatalogueRecords::textOf(item, "item_Name")), 1);
    const Json& variants = ItemRows::variantsOf(item);
    // An item with variants shows no price of its own; each size row carries one instead.
    if (variants.empty())
        top->addWidget(allProductsLabel(QStringLiteral("productsItemPrice"),
                                        CatalogueRecords::textOf(item, "price"), 14, 600,
                                        Qt::black));
    // toggle() uses this same rule to choose the status it sends, which keeps the position drawn
    // and the value sent in agreement.
    const bool on = ItemSwitchRule::allProducts().isOn(ItemRows::statusOf(item));
    auto* toggler = new CustomSwitch(on, {}, 0.7);
    toggler->setObjectName(QStringLiteral("productsItemSwitch"));
    toggler->setAccessibleName(CatalogueRecords::textOf(item, "item_Name"));
    // A copy, because item refers to the rows held locally by draw(), which are gone before the
    // switch can be tapped.
    const Json copy = item;
    connect(toggler, &CustomSwitch::changed, this, [this, copy] { toggle(copy); });
    top->addWidget(toggler, 0, Qt::AlignVCenter);
    column->addLayout(top);

    if (!variants.empty()) {
        column->addWidget(allProductsDivider());
        int at = 0;
        for (const Json& size : variants) {
            auto* row = new QHBoxLayout;
            auto* name = allProductsLabel(QStringLiteral("productsSizeName_%1").arg(at),
                                          CatalogueRecords::textOf(size, "size_name"), 13, 400,
                                          colors.mutedGreyColor);
            row->addWidget(name, 1);
            row->addWidget(allProductsLabel(QStringLiteral("productsSizePrice_%1").arg(at),
                                            CatalogueRecords::textOf(size, "net_Price"), 13, 700,
                                            Qt::black));
            // Level with the item's price, which stands before the switch.
            row->addSpacing(toggler->sizeHint().width() + 10);
            column->addLayout(row);
            ++at;
        }
    }
    return line;
}

void AllProducts::toggle(const Json& item) {
    const QString itemId = CatalogueRecords::textOf(item, "item_Id");
    const QString status = ItemSwitchRule::allProducts().statusToSend(ItemRows::statusOf(item));
    // An item without variants has its listing fetched again after the tap; one with variants
    // relies on the patched cache for its new position.
    const bool reloads = ItemRows::variantsOf(item).empty();
    // Started without waiting; the page goes on at once.
    [[maybe_unused]] auto sending = sendStatus(itemId, status, reloads);
    // The cached item takes the new position, so the drawings until the next listing keep it.
    const int local = status == u"1" ? 1 : 0;
    // Both cached lists are patched: this page draws from itemListing(), AllItems from allItems().
    // The server gets the status as text, the cache as a number, so "1" is stored as 1 and any
    // other text as 0. The patch must come before the draw, or the switch would be drawn back in
    // its old position.
    ItemRows::patchListingStatus(helper().itemListing(), itemId, local);
    ItemRows::patchStatus(helper().allItems(), itemId, local);
    // A search keeps its rows: take them again from the patched cache.
    if (m_state.searching()) m_state.setSearchText(m_state.searchText());
    draw();
    // This fetch starts while the change may still be on its way, so the two answers can arrive in
    // either order; sendStatus() deals with that.
    if (reloads) {
        [[maybe_unused]] auto reloading = load();
    }
}

// The strings are taken by value because toggle() returns while the request is still running. The
// change's outcome goes on to loaded() in two cases: it succeeded for an item without variants, or
// it failed while no listing is held. A success for an item with variants, or a failure with a
// listing in hand, ends here without another draw.
QCoro::Task<> AllProducts::sendStatus(QString itemId, QString status, bool reloads) {
    const PageGuard page(this);
    auto change = helper().changeStatusOfStoreItem(itemId, status);
    const Status changed = co_await std::move(change);
    if (!page) co_return;
    // The listing fetched after the change holds it, whichever of the page's reload and the
    // change the server took first; when that fetch failed, no busy indicator for ever.
    if ((changed.ok() && reloads) || (!changed.ok() && m_state.absent())) loaded(changed);
}

} // namespace kv
