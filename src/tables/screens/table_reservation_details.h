// The reservations of one table in a dialog over the tables page, each with its cancel action.
#pragma once

#include "foundation/screens/alert_dialog_panel.h"

#include <QPointer>
#include <QString>

#include <nlohmann/json.hpp>

namespace kv {

class Route;

class TableReservationDetails : public AlertDialogPanel {
    Q_OBJECT
public:
    // Opens the dialog of the table's reservations as they are stored now, over the context's
    // page; null when the context lies in no navigator.
    static Route* open(QWidget* context, const QString& tableNumber);

    QSize sizeHint() const override { return m_size; }

    // "Cancel Reservation" of the listed reservation at index (from zero): cancels it, says so,
    // closes the dialog and gives the page under it to a fresh cashier frame.
    void cancelReservation(int index);

private:
    TableReservationDetails(const QString& tableNumber, QSize size, Route* page);
    QWidget* reservationCard(const nlohmann::ordered_json& reservation, int index);

    QString m_tableNumber;
    QSize m_size;
    nlohmann::ordered_json m_reservations;
    QPointer<Route> m_page;
};

} // namespace kv
