// The phone page that quick-settles a new "Take Away" or "Dine In" cart through the phone settle
// form, then hands over to the amount-paid keypad.
#pragma once

#include <QWidget>

namespace kv {

class SettleFormM;

class QuickSettleOrderM : public QWidget {
    Q_OBJECT
public:
    explicit QuickSettleOrderM(QWidget* parent = nullptr);

    SettleFormM* form() const { return m_form; }

private:
    void proceed();

    SettleFormM* m_form;
};

} // namespace kv
