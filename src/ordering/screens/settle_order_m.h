// The phone page that settles an open order (a stored take-away order or a table) through the phone
// settle form.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class SettleOrderM : public PlaceholderPage {
    Q_OBJECT
public:
    // total: the order's total as double text ("orderTotalAmount").
    explicit SettleOrderM(QString total, QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("SettleOrderM"), parent), m_total(std::move(total)) {}
    const QString& total() const { return m_total; }

private:
    QString m_total;
};

} // namespace kv
