/*
 * Lays out the desktop catalogue page: a header over three columns holding the tabs, the list and
 * the add form. A tab click goes to selectTab, which stores the key, then refreshTabs updates the
 * marks and showPanes swaps the panes. The key is mapped separately to a list kind and a form
 * kind, and a pane is rebuilt only when its own kind changes. The constructor must create the tabs
 * and both hosts before the first showPanes and refreshTabs, which use them.
 */
#include "catalogue/screens/products_home_page.h"

#include "catalogue/general_helper.h"
#include "catalogue/screens/add_category.h"
#include "catalogue/screens/add_item.h"
#include "catalogue/screens/all_categories.h"
#include "catalogue/screens/all_choices.h"
#include "catalogue/screens/all_extras.h"
#include "catalogue/screens/all_items.h"
#include "catalogue/screens/all_products.h"
#include "catalogue/screens/all_variant.h"
#include "catalogue/screens/owner_bars.h"
#include "catalogue/screens/side_pane_forms.h"
#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kv {
namespace {

constexpr int productsGap = 10;
constexpr int productsTabIcon = 22;

// Extras leaves the switch and is built by the last return, so every path yields a widget. The
// result has no parent until showPanes adds it to the host's layout.
QWidget* productsListFor(ProductsTabs::List kind) {
    switch (kind) {
    case ProductsTabs::List::All:
        return new AllProducts;
    case ProductsTabs::List::Items:
        return new AllItems;
    case ProductsTabs::List::Categories:
        return new AllCategories;
    case ProductsTabs::List::Variant:
        return new AllVariant;
    case ProductsTabs::List::Choices:
        return new AllChoices;
    case ProductsTabs::List::Extras:
        break;
    }
    return new AllExtras;
}

// Follows the same pattern as productsListFor, with Extras as the fallthrough to the last return.
QWidget* productsFormFor(ProductsTabs::Form kind) {
    switch (kind) {
    case ProductsTabs::Form::Item:
        return new AddItem(false);
    case ProductsTabs::Form::Category:
        return new AddCategory;
    case ProductsTabs::Form::Variant:
        return new SidePaneAddVariant;
    case ProductsTabs::Form::Choices:
        return new SidePaneAddChoices;
    case ProductsTabs::Form::Extras:
        break;
    }
    return new SidePaneAddExtras;
}

// A white panel with rounded corners, as the tab column and the add form sit in.
QFrame* productsPanel(const QString& objectName) {
    auto* panel = new QFrame;
    panel->setObjectName(objectName);
    panel->setAttribute(Qt::WA_StyledBackground, true);
    // The rule is tied to the object name, so the border and white background stay on the panel
    // and do not spread to the widgets inside it. The name must therefore be set and usable as a
    // style sheet id.
    panel->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid %2;"
                                        " border-radius: 10px; }")
                             .arg(objectName, CustomColors().fieldBorderColor.name()));
    return panel;
}

// Empties the host but keeps its layout for the next pane. Removal waits for the event loop, so
// the old widget is hidden at once; otherwise it could still be seen beside its replacement. Items
// without a widget, such as the stretch under the form, are simply deleted.
void productsClear(QWidget* host) {
    while (QLayoutItem* item = host->layout()->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

} // namespace

ProductsTab::ProductsTab(const QString& key, const QString& label, const QString& icon,
                         QWidget* parent)
    : QAbstractButton(parent), m_key(key), m_icon(icon) {
    setObjectName(QStringLiteral("productsTab") + key);
    setText(label);
    setAccessibleName(label);
    // The selected state is held as the button's checked state, which paintEvent reads to choose
    // the fill, ink and weight.
    setCheckable(true);
    KitAccessible::setRole(this, QAccessible::PageTab);
    setCursor(Qt::PointingHandCursor);
    setFont(KitFonts::poppins(15, 500));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ProductsTab::setSelected(bool selected) {
    // Setting the check repaints the tab when it changes but does not emit clicked, so refreshTabs
    // cannot lead back into selectTab.
    setChecked(selected);
}

void ProductsTab::paintEvent(QPaintEvent*) {
    const CustomColors colors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isChecked()) {
        QPainterPath shape;
        // The half-pixel inset keeps the antialiased edge inside the widget.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        painter.fillPath(shape, colors.paleTealColor);
    }
    const QColor ink = isChecked() ? colors.primaryColor : colors.mutedGreyColor;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRect area = rect().adjusted(12, 0, -12, 0);
    // The icon sits at the reading start. In a tab 200 wide, area runs from 12 to 187, so the icon
    // starts at 12 left to right and at 165 right to left.
    const QRectF icon(rtl ? area.right() - productsTabIcon : area.left(),
                      area.center().y() - productsTabIcon / 2.0 + 0.5, productsTabIcon,
                      productsTabIcon);
    SvgPicture::paint(painter, m_icon, icon, ink);

    // Leaves out the icon and a gap of 10 on the icon's side. For the same 200-wide tab the text
    // gets 176 - 32 = 144 pixels, starting at 44 when left to right.
    const QRect textArea =
        area.adjusted(rtl ? 0 : productsTabIcon + 10, 0, rtl ? -(productsTabIcon + 10) : 0, 0);
    // A label too long for the line shrinks rather than being cut.
    QFont font = this->font();
    // The weight is set before measuring, since the heavier selected label is usually wider and
    // may need a smaller size.
    font.setWeight(isChecked() ? QFont::DemiBold : QFont::Medium);
    // A font sized in points reports a pixel size of -1, so 15 is used instead.
    int pixels = font.pixelSize() > 0 ? font.pixelSize() : 15;
    font.setPixelSize(pixels);
    // Stops at 8 pixels even if the label is still too wide, which also guarantees that the loop
    // ends.
    while (pixels > 8 && QFontMetrics(font).horizontalAdvance(text()) > textArea.width()) {
        font.setPixelSize(--pixels);
    }
    painter.setFont(font);
    painter.setPen(ink);
    // AlignAbsolute stops Qt from mirroring the alignment in right-to-left layouts; rtl has
    // already picked the side.
    painter.drawText(textArea,
                     Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft),
                     text());
}

ProductsHomePage::ProductsHomePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ProductsHomePage"));
    FrameWidgets::paintBackground(this, QColor(0xF4, 0xF6, 0xF8));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(topBar());

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("productsBody"));
    auto* columns = new QHBoxLayout(body);
    columns->setContentsMargins(productsGap, productsGap, productsGap, productsGap);
    columns->setSpacing(productsGap);
    // The stretches 2, 7 and 3 share the width in twelfths. With a body 1240 wide, margins and
    // gaps take 40, leaving 200, 700 and 300, unless the form's minimum width is larger.
    columns->addWidget(tabColumn(), 2);

    m_listHost = new QWidget;
    m_listHost->setObjectName(QStringLiteral("productsListPane"));
    // Ignoring the width hint lets the stretch factors decide, so a list with long content does
    // not widen its column.
    m_listHost->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* listLayout = new QVBoxLayout(m_listHost);
    listLayout->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(m_listHost, 7);

    // A white pane under every add form (some paint their own), scrolling a long one.
    auto* formPanel = productsPanel(QStringLiteral("productsFormPanel"));
    m_formPanel = formPanel;
    formPanel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* formLayout = new QVBoxLayout(formPanel);
    // Keeps the panel's 1-pixel border visible around the scroll area. showPanes counts both sides
    // again: a form needing 280 with a scroll bar of 14 gives a minimum width of 296.
    formLayout->setContentsMargins(1, 1, 1, 1);
    m_formColumn = new QScrollArea;
    m_formColumn->setObjectName(QStringLiteral("productsFormPane"));
    m_formColumn->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_formColumn->setFrameShape(QFrame::NoFrame);
    m_formColumn->setWidgetResizable(true);
    // There is no sideways scroll bar, so showPanes has to keep the panel wide enough for the
    // form.
    m_formColumn->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FrameWidgets::paintBackground(m_formColumn->viewport(), Qt::white);
    m_formHost = new QWidget;
    m_formHost->setObjectName(QStringLiteral("productsFormHost"));
    FrameWidgets::paintBackground(m_formHost, Qt::white);
    auto* hostLayout = new QVBoxLayout(m_formHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    m_formColumn->setWidget(m_formHost);
    formLayout->addWidget(m_formColumn);
    columns->addWidget(formPanel, 3);
    layout->addWidget(body, 1);

    showPanes();
    refreshTabs();
    // The body is drawn again at each announcement; the panes keep their state.
    connect(&AppRegistry::get<GeneralHelper>(), &GeneralHelper::changed, this,
            &ProductsHomePage::refreshTabs);
    // The add-item form's category choice lists what this fetch brings.
    [[maybe_unused]] auto categories = AppRegistry::get<GeneralHelper>().getCategoryData();
}

QWidget* ProductsHomePage::topBar() {
    return OwnerBars::desktopHeader(QStringLiteral("products"), QStringLiteral("productsTopBar"));
}

QWidget* ProductsHomePage::tabColumn() {
    const AppLocalizations* texts = AppLocalizations::of(this);
    auto* panel = productsPanel(QStringLiteral("productsTabColumn"));
    panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(10, 12, 10, 12);
    column->setSpacing(6);
    for (const ProductsTabs::Tab& entry : ProductsTabs::tabs()) {
        auto* tab = new ProductsTab(QString::fromLatin1(entry.key),
                                    texts->text(QString::fromLatin1(entry.label)),
                                    QString::fromLatin1(entry.icon));
        // The key is copied into the lambda, so the handler does not depend on the loop variable.
        connect(tab, &QAbstractButton::clicked, this, [this, key = tab->key()] { selectTab(key); });
        column->addWidget(tab);
        m_tabs << tab;
    }
    column->addStretch(1);
    return panel;
}

// Gives null for a key that no tab has, so callers must check the result.
ProductsTab* ProductsHomePage::tab(const QString& key) const {
    for (ProductsTab* entry : m_tabs)
        if (entry->key() == key) return entry;
    return nullptr;
}

void ProductsHomePage::selectTab(const QString& key) {
    if (key == m_selectedTab) return;
    m_selectedTab = key;
    refreshTabs();
    showPanes();
}

// Touches only the marks, never the panes, so a data announcement cannot discard what is being
// typed in the form.
void ProductsHomePage::refreshTabs() {
    for (ProductsTab* entry : m_tabs)
        entry->setSelected(entry->key() == m_selectedTab);
}

// Compares the wanted kinds with those on show and replaces only what differs. If two tabs map to
// the same form kind, moving between them keeps the form and its contents while the list changes.
void ProductsHomePage::showPanes() {
    const int listKind = int(ProductsTabs::listFor(m_selectedTab));
    if (listKind != m_listKind) {
        // The old pane must leave the layout before the new one is added, or both would share the
        // column.
        productsClear(m_listHost);
        m_list = productsListFor(ProductsTabs::List(listKind));
        m_listHost->layout()->addWidget(m_list);
        m_listKind = listKind;
    }
    const int formKind = int(ProductsTabs::formFor(m_selectedTab));
    if (formKind != m_formKind) {
        productsClear(m_formHost);
        m_form = productsFormFor(ProductsTabs::Form(formKind));
        static_cast<QVBoxLayout*>(m_formHost->layout())->addWidget(m_form);
        // addStretch belongs to the box layout, hence the cast. The stretch holds a short form at
        // the top of the column instead of spreading it over the full height.
        static_cast<QVBoxLayout*>(m_formHost->layout())->addStretch(1);
        m_formKind = formKind;
        // The column keeps its share of the width, but never less than the form needs.
        m_formPanel->setMinimumWidth(m_form->minimumSizeHint().width() +
                                     m_formColumn->verticalScrollBar()->sizeHint().width() + 2);
    }
}

} // namespace kv
