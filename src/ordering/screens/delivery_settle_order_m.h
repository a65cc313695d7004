// The phone page that settles a home-delivery cart, with its address, through the phone settle
// form, then hands over to the amount-paid keypad.
#pragma once

#include <QWidget>

namespace kv {

class SettleFormM;

class DeliverySettleOrderM : public QWidget {
    Q_OBJECT
public:
    explicit DeliverySettleOrderM(QWidget* parent = nullptr);

    SettleFormM* form() const { return m_form; }

private:
    void proceed();

    SettleFormM* m_form;
};

} // namespace kv
