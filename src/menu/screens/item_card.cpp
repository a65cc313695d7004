/*
 * Draws one menu item as a button and turns a tap into either a plain addition to the cart or a
 * customisation pop-up. The tile stores a position, not an item, and each draw, refresh or tap
 * looks the entry up again through itemAt, so a changed list or a reused tile needs no other
 * bookkeeping. Hub changes, connectivity changes and setPosition all lead to refresh, which
 * settles the picture address and the marks and then asks for a repaint. The picture address also
 * drives the layout: textArea and the line limit of the name depend on whether there is one.
 */
#include "menu/screens/item_card.h"

#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/backend_urls.h"
#include "foundation/custom_colors.h"
#include "foundation/general_provider.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/network_image.h"
#include "foundation/screens/svg_picture.h"
#include "menu/menu_screen_provider.h"
#include "menu/screens/item_customization_pop_up.h"
#include "menu/screens/menu_text.h"
#include "menu/screens/splash_shimmer.h"

#include <QDebug>
#include <QPainter>
#include <QPainterPath>

namespace kv {
namespace {

constexpr int kPadding = 8;
// Besides sizing the marks, this reserves the strip at the top of a tile without a picture: its
// text starts at 8 + 16 = 24, below the mark.
constexpr int kMarkSize = 16;
constexpr int kRadius = 10;

} // namespace

ItemCard::ItemCard(int position, QWidget* parent)
    : ItemCard(AppRegistry::get<MenuScreenProvider>(), AppRegistry::get<GeneralProvider>(),
               position, parent) {}

// The shimmer is created as a child of the picture, so m_picture must stay declared before
// m_shimmer: members are initialised in the order of declaration.
ItemCard::ItemCard(MenuScreenProvider& hub, GeneralProvider& general, int position, QWidget* parent)
    : QAbstractButton(parent), m_hub(hub), m_general(general), m_position(position),
      m_picture(new NetworkImage(this)), m_shimmer(new SplashShimmer(m_picture)),
      m_vegMark(
          new SvgPicture(QStringLiteral(":/assets/vegIcon.svg"), {kMarkSize, kMarkSize}, this)),
      m_nonVegMark(
          new SvgPicture(QStringLiteral(":/assets/non_veg.svg"), {kMarkSize, kMarkSize}, this)) {
    m_vegMark->setObjectName(QStringLiteral("vegMark"));
    m_nonVegMark->setObjectName(QStringLiteral("nonVegMark"));
    setObjectName(QStringLiteral("itemCard"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_picture->setCornerRadius(6);
    // The grid hands its tiles from item to item, and a menu's pictures repeat.
    m_picture->setKeepsPictures(true);
    // Without this the picture would take the mouse presses itself, and taps on the upper part of
    // the tile would not reach the button.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picture->hide();
    m_shimmer->hide();
    connect(m_picture, &NetworkImage::stateChanged, this, [this](NetworkImage::State state) {
        m_shimmer->setVisible(state == NetworkImage::State::Loading);
    });
    // The online flag is settled before the first refresh, which needs it to decide whether a
    // picture is wanted at all.
    m_general.checkNetwork();
    m_online = m_general.isOnline();
    connect(&m_hub, &MenuScreenProvider::changed, this, &ItemCard::refresh);
    connect(&m_general, &GeneralProvider::changed, this, &ItemCard::followConnectivity);
    connect(this, &QAbstractButton::clicked, this, &ItemCard::tap);
    refresh();
}

// Returns false and leaves item untouched when the position lies outside the list. That is an
// ordinary case, for instance when a filter has shortened the list, and callers then show or do
// nothing.
bool ItemCard::itemAt(MenuItem& item) const {
    const QList<MenuItem>& items = m_hub.shownItemList();
    if (m_position < 0 || m_position >= items.size()) return false;
    item = items.at(m_position);
    return true;
}

QUrl ItemCard::foodItemImageUrl(const QString& fileName) {
    return BackendUrls::fileAddress(Backend::First, QStringLiteral("FoodItemImages"), fileName);
}

// Any position is accepted, even one outside the list; the tile then simply has no item.
void ItemCard::setPosition(int position) {
    m_position = position;
    refresh();
}

void ItemCard::followConnectivity() {
    // m_online holds the flag as the last refresh saw it and refresh writes it again, so each
    // switch between online and offline is handled once.
    if (m_general.isOnline() == m_online) return;
    refresh();
}

// Works out the wanted state from scratch and then applies the differences. Offline, or with no
// item, the wanted address stays empty, which removes the picture and gives its room to the text.
void ItemCard::refresh() {
    m_online = m_general.isOnline();
    MenuItem item;
    QUrl wanted;
    if (itemAt(item)) {
        const QString name = item.itemName();
        if (accessibleName() != name) setAccessibleName(name);
        const auto& image = item.value("ItemImage");
        // A picture only for a real file name: an absent or null name is no picture.
        if (m_online && !image.is_null()) {
            const QString file = item.itemImage();
            if (!file.isEmpty()) wanted = foodItemImageUrl(file);
        }
    }
    // When the lookup failed, the item is still the default one, so both marks are hidden;
    // otherwise exactly one of them is shown.
    const bool hasItem = !item.isNull();
    m_vegMark->setVisible(hasItem && !item.isNonVeg());
    m_nonVegMark->setVisible(hasItem && item.isNonVeg());
    // The hub announces many changes that do not concern this picture. Comparing addresses first
    // keeps those from setting the same address again and restarting the load.
    if (wanted != m_pictureUrl) {
        m_pictureUrl = wanted;
        m_picture->setVisible(!wanted.isEmpty());
        m_picture->setUrl(wanted);
        placePicture();
    }
    update();
}

void ItemCard::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    placePicture();
}

void ItemCard::placePicture() {
    // A tile 176 high gets a picture of int(79.2) = 79. The lower limit of 40 takes over for tiles
    // of 88 or less.
    const int pictureHeight = qMax(40, int(height() * 0.45));
    m_picture->setGeometry(kPadding, kPadding, width() - 2 * kPadding, pictureHeight);
    // The shimmer is a child of the picture, so it takes the picture's own rectangle starting at
    // 0,0, not its place in the tile.
    m_shimmer->setGeometry(m_picture->rect());
    // The mark sits in the top right corner in both reading directions, like the printed menus.
    const QPoint mark(width() - kPadding - kMarkSize + 2, kPadding - 2);
    // Both marks share one spot because refresh never shows the two together. On a tile 160 wide
    // it is 138,6, which overlaps the picture's corner and stands out 2 pixels beyond it.
    m_vegMark->move(mark);
    m_nonVegMark->move(mark);
    m_vegMark->raise();
    m_nonVegMark->raise();
}

QRectF ItemCard::textArea() const {
    // QRect::bottom is top + height - 1, so a picture 79 high placed at 8 ends at 86 and the text
    // starts at 92.
    const qreal top = showsPicture() ? m_picture->geometry().bottom() + 6 : kPadding + kMarkSize;
    return QRectF(kPadding, top, width() - 2 * kPadding, height() - top - kPadding);
}

QString ItemCard::nameText() const {
    MenuItem item;
    return itemAt(item) ? item.itemName() : QString();
}

QString ItemCard::priceText() const {
    MenuItem item;
    if (!itemAt(item)) return {};
    return MenuText::currency() + u' ' + jsonTextForm(item.displayPrice());
}

bool ItemCard::showsNonVegMark() const {
    // isVisibleTo answers for the mark within the tile, so the result is right even while the tile
    // itself is not on screen.
    return m_nonVegMark->isVisibleTo(this);
}

// Returns a reference into the one-entry cache m_nameFit. It holds only until a call with another
// name or layout overwrites the entry, so do not keep it beyond the current drawing.
const FittedText& ItemCard::fittedName(const QString& name) const {
    const qreal width = textArea().width();
    // Without a picture the text has more room, so the name may run to four lines instead of two.
    const int maxLines = showsPicture() ? 2 : 4;
    const Qt::LayoutDirection direction = layoutDirection();
    const QFont font = KitFonts::poppins(15, 500);
    NameFit& fit = m_nameFit;
    if (fit.text != name || fit.width != width || fit.maxLines != maxLines ||
        fit.direction != direction || fit.font != font) {
        fit.text = name;
        fit.width = width;
        fit.maxLines = maxLines;
        fit.direction = direction;
        fit.font = font;
        fit.fitted = MenuText::fit(name, font, 15, 11, width, maxLines, direction);
    }
    return fit.fitted;
}

QStringList ItemCard::nameLines() const {
    return fittedName(nameText()).lines;
}

void ItemCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CustomColors colors;
    QPainterPath tile;
    tile.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter.fillPath(tile, colors.tileColor);
    if (isDown()) {
        QColor tint = colors.primaryColor;
        tint.setAlphaF(0.25);
        painter.fillPath(tile, tint);
    }
    if (hasFocus()) painter.strokePath(tile, QPen(colors.primaryColor, 1.5));

    MenuItem item;
    // A tile without an entry still draws its background, and its focus frame if it has one, but
    // no text.
    if (!itemAt(item)) return;

    const QRectF area = textArea();
    const QFont priceFont = KitFonts::poppins(14, 600);
    const qreal priceHeight = QFontMetricsF(priceFont).lineSpacing();
    const FittedText& name = fittedName(item.itemName());
    const qreal nameHeight = MenuText::linesHeight(name);
    // Name and price sit together in the middle of the room under the picture.
    const qreal blockTop =
        area.top() + qMax<qreal>(0, (area.height() - nameHeight - priceHeight - 4) / 2);
    // In a room 76 high, a name of 40 and a price line of 20 leave 12 after the gap of 4, so the
    // block starts 6 below the top. When the text needs more than the room, the block starts at
    // the top and overflows downwards.
    MenuText::paintLines(painter, name, QRectF(area.left(), blockTop, area.width(), nameHeight),
                         Qt::AlignHCenter, colors.slateColor, layoutDirection());
    painter.setFont(priceFont);
    painter.setPen(colors.primaryColor);
    painter.drawText(QRectF(area.left(), blockTop + nameHeight + 4, area.width(), priceHeight),
                     Qt::AlignCenter, priceText());
}

void ItemCard::tap() {
    MenuItem item;
    if (!itemAt(item)) return;
    if (item.hasOptions()) {
        showItemCustomizationPopUp();
        return;
    }
    const Status added = m_hub.addPlainItem(item);
    // A refused addition is only logged here; the tile itself shows the cashier no message.
    if (!added) qWarning() << "ItemCard: item not added:" << added.errorMessage();
}

void ItemCard::showItemCustomizationPopUp() {
    MenuItem item;
    if (!itemAt(item)) return;
    // The hub's announcements may hand this tile on; the pop-up is for the item tapped.
    const int position = m_position;
    // The hub's customisation state must be prepared before the pop-up opens, since the pop-up is
    // given only the hub and a position, not the item.
    m_hub.prepareItemCustomization(item);
    update();
    ItemCustomizationPopUp::open(this, m_hub, position);
}

} // namespace kv
