/*
 * Shows the reservations stored for one table in a dialog and cancels one of them on request.
 * open() sizes the dialog and pushes it; the constructor copies the list from the table box once
 * and builds a card for each entry. The position in that copy is what a card's button hands to
 * cancelReservation(). The copy is not refreshed, so a cancel ends by closing the dialog and
 * putting a new cashier home page in place of the page below.
 */
#include "tables/screens/table_reservation_details.h"

#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/responsive.h"
#include "foundation/screens/shared_pages.h"
#include "tables/tables_provider.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {
namespace {

using Json = nlohmann::ordered_json;

// The height is an upper limit that open() lowers to the navigator's own height; the width is used
// as it stands on anything but a phone.
constexpr int dialogHeight = 300;
constexpr int desktopWidth = 350;

// A missing key and a value that is not a string both come back as an empty text, so a card then
// shows the bare caption. The reservation itself must be a JSON object, as value() throws on other
// types.
QString textOf(const Json& reservation, const char* key) {
    const Json value = reservation.value(key, Json());
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

QLabel* detailLine(const QString& caption, const QString& value) {
    auto* line = new QLabel(caption + value);
    line->setFont(KitFonts::poppins(13, 500));
    line->setStyleSheet(QStringLiteral("color: #545454;"));
    // Wrapping lets a long name grow downwards; the list has no horizontal scroll bar to reach
    // text beyond the edge.
    line->setWordWrap(true);
    return line;
}

} // namespace

TableReservationDetails::TableReservationDetails(const QString& tableNumber, QSize size,
                                                 Route* page)
    : m_tableNumber(tableNumber), m_size(size), m_page(page) {
    setObjectName(QStringLiteral("reservationDetailsDialog"));
    const auto record = AppRegistry::get<TablesProvider>().tableBox().get(BoxKey(tableNumber));
    // A table without a record, or whose list is not an array, gives an empty array: the title
    // then counts 0 and no card is built.
    m_reservations =
        record && record->reservationList.is_array() ? record->reservationList : Json::array();
    setFixedSize(size);

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(14, 10, 14, 12);
    layout->setSpacing(8);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Reservation Details (%1)").arg(m_reservations.size()));
    title->setObjectName(QStringLiteral("reservationDetailsTitle"));
    title->setFont(KitFonts::poppins(16, 600));
    header->addWidget(title, 1);
    auto* close = new QToolButton;
    close->setObjectName(QStringLiteral("reservationDetailsClose"));
    close->setText(QStringLiteral("\u2715"));
    close->setFont(KitFonts::poppins(16, 500));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, this, [this] { Navigator::closeOwnRoute(this); });
    header->addWidget(close);
    layout->addLayout(header);
    auto* divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #D7E1E1;"));
    layout->addWidget(divider);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("reservationDetailsList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("reservationRows"));
    // The selector names this one widget, so the white background does not cascade into the cards
    // and their labels.
    list->setStyleSheet(QStringLiteral("QWidget#reservationRows { background: white; }"));
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
    // The loop index doubles as the button's argument later, so the cards must follow the order of
    // m_reservations.
    for (int index = 0; index < int(m_reservations.size()); ++index)
        rows->addWidget(reservationCard(m_reservations[index], index));
    rows->addStretch();
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);
    setContentLayout(layout);
}

QWidget* TableReservationDetails::reservationCard(const Json& reservation, int index) {
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("reservationCard_%1").arg(index));
    // QLabel derives from QFrame, so a plain QFrame selector would also give each text line the
    // fill and rounded corners; the object name limits it to the card.
    card->setStyleSheet(QStringLiteral("QFrame#%1 { background: #FFF5E0; border-radius: 8px; }")
                            .arg(card->objectName()));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(3);
    layout->addWidget(detailLine(QStringLiteral("Name : "), textOf(reservation, "customer_name")));
    layout->addWidget(
        detailLine(QStringLiteral("Contact No : "), textOf(reservation, "customer_phone")));
    layout->addWidget(detailLine(QStringLiteral("Date : "), textOf(reservation, "booking_date")));
    layout->addWidget(detailLine(QStringLiteral("Time : "), textOf(reservation, "booking_time")));
    auto* cancel = AlertDialogPanel::actionButton(QStringLiteral("Cancel Reservation"),
                                                  QColor::fromRgba(0xFFF44336), Qt::white, 6, 13);
    cancel->setObjectName(QStringLiteral("cancelReservationButton"));
    // The index is captured by value: the third card's button calls cancelReservation(2).
    connect(cancel, &QPushButton::clicked, this, [this, index] { cancelReservation(index); });
    layout->addSpacing(4);
    layout->addWidget(cancel, 0, Qt::AlignLeading);
    return card;
}

Route* TableReservationDetails::open(QWidget* context, const QString& tableNumber) {
    Navigator* navigator = Navigator::of(context);
    if (!navigator) return nullptr;
    const bool phone = Responsive::isMobile(context);
    // A navigator 260 pixels high gives a dialog of 260, one 800 high gives 300.
    const QSize size(phone ? navigator->width() : desktopWidth,
                     std::min(dialogHeight, navigator->height()));
    // The context's route is remembered as the page under the dialog, which cancelReservation()
    // replaces afterwards.
    auto* dialog = new TableReservationDetails(tableNumber, size, Navigator::routeOf(context));
    return navigator->push(dialog, RouteKind::Dialog, true);
}

void TableReservationDetails::cancelReservation(int index) {
    if (index < 0 || index >= int(m_reservations.size())) return;
    // The number kept in the reservation goes first; the dialog's own table number stands in when
    // that entry is missing or empty.
    const QString tableNumber = textOf(m_reservations[index], "reservation_table_number");
    // The provider is given the position counted from one: the first card, index 0, passes 1.
    const Status cancelled = AppRegistry::get<TablesProvider>().cancleReservation(
        tableNumber.isEmpty() ? m_tableNumber : tableNumber, index + 1, true);
    // Navigator, page and layout kind are copied into locals before the dialog closes, so that
    // nothing after closeOwnRoute() reads this object. The QPointer turns null if the page is
    // destroyed meanwhile.
    Navigator* navigator = Navigator::of(this);
    const QPointer<Route> page = m_page;
    const bool phone = Responsive::isMobile(this);
    if (cancelled && navigator)
        CustomToast().showFailedCustomToast(navigator, l10n(u"Reservation Cancel of Table Number") +
                                                           u' ' + m_tableNumber);
    // A failed cancel shows no message, but it closes the dialog and rebuilds the page all the
    // same.
    Navigator::closeOwnRoute(this);
    // A fresh frame builds the tables page, and so every card, afresh.
    if (!navigator || !page) return;
    if (QWidget* home = SharedPages::make(SharedPages::Page::CashierHome, phone))
        navigator->replace(page, home);
}

} // namespace kv
