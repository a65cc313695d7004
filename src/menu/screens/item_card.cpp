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
constexpr int kMarkSize = 16;
constexpr int kRadius = 10;

} // namespace

ItemCard::ItemCard(int position, QWidget* parent)
    : ItemCard(AppRegistry::get<MenuScreenProvider>(), AppRegistry::get<GeneralProvider>(),
               position, parent) {}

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
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picture->hide();
    m_shimmer->hide();
    connect(m_picture, &NetworkImage::stateChanged, this, [this](NetworkImage::State state) {
        m_shimmer->setVisible(state == NetworkImage::State::Loading);
    });
    m_general.checkNetwork();
    connect(&m_hub, &MenuScreenProvider::changed, this, &ItemCard::refresh);
    connect(&m_general, &GeneralProvider::changed, this, &ItemCard::refresh);
    connect(this, &QAbstractButton::clicked, this, &ItemCard::tap);
    refresh();
}

bool ItemCard::itemAt(MenuItem& item) const {
    const QList<MenuItem>& items = m_hub.shownItemList();
    if (m_position < 0 || m_position >= items.size()) return false;
    item = items.at(m_position);
    return true;
}

QUrl ItemCard::foodItemImageUrl(const QString& fileName) {
    return BackendUrls::fileAddress(Backend::First, QStringLiteral("FoodItemImages"), fileName);
}

void ItemCard::refresh() {
    MenuItem item;
    QUrl wanted;
    if (itemAt(item)) {
        setAccessibleName(item.itemName());
        const auto& image = item.value("ItemImage");
        // A picture only for a real file name: an absent or null name is no picture.
        if (m_general.isOnline() && !image.is_null()) {
            const QString name = item.itemImage();
            if (!name.isEmpty()) wanted = foodItemImageUrl(name);
        }
    }
    const bool hasItem = !item.isNull();
    m_vegMark->setVisible(hasItem && !item.isNonVeg());
    m_nonVegMark->setVisible(hasItem && item.isNonVeg());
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
    const int pictureHeight = qMax(40, int(height() * 0.45));
    m_picture->setGeometry(kPadding, kPadding, width() - 2 * kPadding, pictureHeight);
    m_shimmer->setGeometry(m_picture->rect());
    // The mark sits in the top right corner in both reading directions, like the printed menus.
    const QPoint mark(width() - kPadding - kMarkSize + 2, kPadding - 2);
    m_vegMark->move(mark);
    m_nonVegMark->move(mark);
    m_vegMark->raise();
    m_nonVegMark->raise();
}

QRectF ItemCard::textArea() const {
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
    return m_nonVegMark->isVisibleTo(this);
}

QStringList ItemCard::nameLines() const {
    const QRectF area = textArea();
    return MenuText::fit(nameText(), KitFonts::poppins(15, 500), 15, 11, area.width(),
                         showsPicture() ? 2 : 4, layoutDirection())
        .lines;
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
    if (!itemAt(item)) return;

    const QRectF area = textArea();
    const QFont priceFont = KitFonts::poppins(14, 600);
    const qreal priceHeight = QFontMetricsF(priceFont).lineSpacing();
    const FittedText name = MenuText::fit(item.itemName(), KitFonts::poppins(15, 500), 15, 11,
                                          area.width(), showsPicture() ? 2 : 4, layoutDirection());
    const qreal nameHeight = MenuText::linesHeight(name);
    // Name and price sit together in the middle of the room under the picture.
    const qreal blockTop =
        area.top() + qMax<qreal>(0, (area.height() - nameHeight - priceHeight - 4) / 2);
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
    if (!added) qWarning() << "ItemCard: item not added:" << added.errorMessage();
}

void ItemCard::showItemCustomizationPopUp() {
    MenuItem item;
    if (!itemAt(item)) return;
    m_hub.prepareItemCustomization(item);
    update();
    ItemCustomizationPopUp::open(this, m_hub, m_position);
}

} // namespace kv
