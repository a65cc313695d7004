/*
 * Shows one table as a card and turns a tap on it into the choice of that table for a dine-in
 * order. The constructor cancels overdue reservations, reads the stored record and then builds the
 * widgets from what it read, so these steps must keep their order. A tap on an available or
 * cooking table updates MenuScreenProvider, and may first swap the page for the cart on a phone.
 * Other states ignore the tap; a reserved table's details open through its InfoButton.
 */
#include "tables/screens/table_card.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/number_text.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/responsive.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/screens/svg_picture.h"
#include "menu/menu_screen_provider.h"
#include "tables/screens/table_reservation_details.h"
#include "tables/tables_provider.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace kv {
namespace {

// The stored status is compared with these texts exactly, including case, so they must match what
// the table records hold.
const QString available = QStringLiteral("Available");
const QString cooking = QStringLiteral("Cooking");
const QString tablePicture = QStringLiteral(":/assets/tableAvailable.svg");
const QString infoPicture = QStringLiteral(":/assets/info.svg");

QString backgroundOf(const QString& status) {
    if (status == available) return QStringLiteral("#FFFFFF");
    if (status == cooking) return QStringLiteral("#FDF1ED");
    // Any other status ends here, including an empty one; stateColor falls through in the same
    // way.
    return QStringLiteral("#FFF5E0");
}

// The round badge: the table picture in the state colour on a faint disc.
class TableBadge : public QWidget {
public:
    TableBadge(const QString& status, int diameter, QWidget* parent)
        : QWidget(parent), m_tint(TableCard::stateColor(status)),
          m_disc(QColor::fromRgba(status == available ? 0xFF4CA67B : 0xFFF16B33)) {
        m_disc.setAlphaF(0.05);
        setFixedSize(diameter, diameter);
        // Lets a tap on the badge reach the card beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_disc);
        painter.drawEllipse(QRectF(rect()));
        // Leaves the picture 56% of the disc: at a diameter of 44 the inset is 9.68 a side and the
        // picture 24.64 wide.
        const qreal inset = width() * 0.22;
        SvgPicture::paint(painter, tablePicture,
                          QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_tint);
    }

private:
    QColor m_tint;
    QColor m_disc;
};

// The info picture next to a reserved table's state; a tap opens its reservations.
class InfoButton : public QAbstractButton {
public:
    // A QAbstractButton accepts the left-button press and release itself, so a tap on it does not
    // also run the card's tap.
    explicit InfoButton(QWidget* parent) : QAbstractButton(parent) {
        setObjectName(QStringLiteral("reservationInfo"));
        setAccessibleName(AppLocalizations::of(this)->text(u"Reservations"));
        setFixedSize(20, 20);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        SvgPicture::paint(painter, infoPicture, QRectF(rect()));
    }
};

QLabel* centredLabel(const QString& text, const QFont& font, const QString& objectName,
                     QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

QColor TableCard::stateColor(const QString& status) {
    if (status == available) return QColor::fromRgba(0xFF4CA67B);
    if (status == cooking) return QColor::fromRgba(0xFFF16B33);
    return QColor::fromRgba(0xFFE39C10);
}

TableCard::TableCard(const QString& tableNumber, bool phone, QWidget* parent)
    : QFrame(parent), m_hub(&AppRegistry::get<MenuScreenProvider>()),
      m_tables(&AppRegistry::get<TablesProvider>()), m_tableNumber(tableNumber), m_phone(phone) {
    setObjectName(QStringLiteral("tableCard_") + tableNumber);
    setCursor(Qt::PointingHandCursor);
    KitAccessible::setTappable(this);
    // Must come before readRecord, so that the card shows the table's state after overdue
    // reservations have been dropped.
    m_tables->cancelOverdueReservations(m_tableNumber);
    readRecord();
    build();
}

void TableCard::readRecord() {
    const auto record = m_tables->tableBox().get(BoxKey(m_tableNumber));
    // Without a record the status, reservation mark and total keep their initial values, and the
    // card is still built.
    if (!record) return;
    m_status = record->tableStatus;
    m_reservationMark = record->reservationMark;
    m_total = m_tables->getTableTotal(m_tableNumber);
}

QString TableCard::totalText() const {
    // Only a cooking table has a total to show; build relies on the same test before it adds the
    // label.
    if (m_status != cooking) return {};
    return QStringLiteral("Total: ") + AppPref::getShopCurrency().value_or(QString()) +
           QLatin1Char(' ') + twoDecimalsQ(m_total);
}

void TableCard::build() {
    // One fixed size per layout keeps the cards equal, whatever their state or number of lines.
    setFixedSize(m_phone ? QSize(118, 132) : QSize(172, 150));
    // The selector names this card because QLabel is a QFrame too: a bare QFrame rule would put
    // the border and background on each label inside. The object name must therefore be set before
    // build runs.
    setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid #D7E1E1;"
                                 " border-radius: 10px; }")
                      .arg(objectName(), backgroundOf(m_status)));
    const QColor colour = stateColor(m_status);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 8, 6, 8);
    layout->setSpacing(2);
    // This stretch and the one at the end share the spare height, which centres the content
    // whether or not there is a total line.
    layout->addStretch();
    layout->addWidget(new TableBadge(m_status, m_phone ? 34 : 44, this), 0, Qt::AlignHCenter);
    QFont numberFont = KitFonts::poppins(m_phone ? 26 : 32, 700);
    // The point size replaces the size passed to poppins, as a QFont keeps only the size set last.
    numberFont.setPointSize(m_phone ? 20 : 24);
    auto* number = centredLabel(m_tableNumber, numberFont, QStringLiteral("tableNumber"), this);
    number->setStyleSheet(QStringLiteral("color: #1E1E1E;"));
    layout->addWidget(number);

    auto* stateRow = new QHBoxLayout;
    stateRow->setSpacing(4);
    stateRow->addStretch();
    QFont stateFont = KitFonts::poppins(18, 500);
    stateFont.setPointSize(m_phone ? 10 : 14);
    auto* state = centredLabel(m_status, stateFont, QStringLiteral("tableState"), this);
    state->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    stateRow->addWidget(state);
    if (isReserved()) {
        auto* info = new InfoButton(this);
        connect(info, &QAbstractButton::clicked, this, &TableCard::openReservationDetails);
        stateRow->addWidget(info);
    }
    stateRow->addStretch();
    layout->addLayout(stateRow);

    if (m_status == cooking) {
        QFont totalFont = KitFonts::poppins(13, 500);
        if (m_phone) totalFont.setPixelSize(11);
        auto* total = centredLabel(totalText(), totalFont, QStringLiteral("tableTotal"), this);
        total->setStyleSheet(QStringLiteral("color: #545454;"));
        layout->addWidget(total);
    }
    layout->addStretch();
}

void TableCard::mouseReleaseEvent(QMouseEvent* event) {
    // Counts as a tap only if the button is released inside the card, so dragging off cancels it.
    // The base handler still runs on this card afterwards, so tap must not delete it directly.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
    QFrame::mouseReleaseEvent(event);
}

void TableCard::tap() {
    const bool phone = Responsive::isMobile(this);
    // The hub outlives the card, which the first change below may already have scheduled for
    // deletion with its page.
    MenuScreenProvider* hub = m_hub;
    // Copied for the same reason as the hub pointer: it is used after the page may have been
    // replaced.
    const QString number = m_tableNumber;
    if (m_status == available) {
        // A free table starts a new order, so the order selected earlier is forgotten. The cooking
        // branch leaves both settings as they are.
        AppPref::setSelectedOrderId(QString());
        AppPref::setSelectedOrderObj(QString());
        // On a phone with items already in the cart, the page gives way to the cart page and the
        // hub's option and tab stay as they were. An empty cart or a wider layout goes through the
        // hub instead.
        if (!hub->cartItemList().isEmpty() && phone) {
            Navigator* navigator = Navigator::of(this);
            Route* route = Navigator::routeOf(this);
            // If the navigator, the route or the cart page is missing, the page stays, but the
            // order method and table number below are still set.
            if (navigator && route) {
                if (QWidget* cart = SharedPages::make(SharedPages::Page::PhoneCart, true))
                    navigator->replace(route, cart);
            }
        } else {
            hub->updateSelectedOption(1);
            if (phone) hub->selectTab(0);
        }
    } else if (m_status == cooking) {
        hub->updateSelectedOption(1);
    } else {
        // Leaves before the hub is touched, so its order method and table number keep their
        // earlier values.
        return;
    }
    // Reached for available and cooking tables alike. From here on only the locals are used, not
    // the card's members.
    hub->updateSelectedOrderMethod(QStringLiteral("Dine In"));
    hub->updateSelectedTableNumber(number);
}

void TableCard::openReservationDetails() {
    TableReservationDetails::open(this, m_tableNumber);
}

} // namespace kv
