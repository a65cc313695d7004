// The details of one settled order of the history's table: its lines with their sizes, choices
// and notes, and the reprint of its bill.
#pragma once

#include "foundation/screens/alert_dialog_panel.h"

#include <nlohmann/json.hpp>

class QPushButton;

namespace kv {

class Route;

class OrderDetailsDialog : public AlertDialogPanel {
    Q_OBJECT
public:
    // position: where the order stands in the displayed past list when the dialog opens. The
    // dialog shows that order and keeps its settled-order number, so a print asked for later
    // prints that order even when a search or a rebuild has moved the list meanwhile.
    OrderDetailsDialog(int position, QWidget* parent = nullptr);

    // Opens the dialog over the context's page; a tap outside closes it too.
    static Route* open(QWidget* context, int position);

    int position() const { return m_position; }
    // What "Print" sends: the order of that number as the lists hold it now (its payment may
    // have changed), else as it was when the dialog opened.
    nlohmann::ordered_json orderToPrint() const;

    QSize sizeHint() const override;

private:
    nlohmann::ordered_json entryAt(int position) const;
    QWidget* headerBand(const nlohmann::ordered_json& order);
    QWidget* lineRow(const nlohmann::ordered_json& line, const QString& currency);
    void print();

    int m_position;
    nlohmann::ordered_json m_opened;
    QString m_orderKey;
};

} // namespace kv
