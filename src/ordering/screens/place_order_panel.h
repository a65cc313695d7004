// The card of the place-order dialog: the cart's customer (mobile, name, e-mail), the amount to be
// paid and the button that sends the cart to the kitchen.
#pragma once

#include "foundation/screens/alert_dialog_panel.h"

#include <QPointer>

class LabelledLineEdit;
class PhoneNumberField;
class QLabel;
class QPushButton;
class QScrollArea;

namespace kv {

class MenuScreenProvider;

// The inputs edit the hub's customer fields directly and follow them when the program changes
// them; the panel keeps nothing of its own.
class PlaceOrderPanel : public AlertDialogPanel {
    Q_OBJECT
public:
    // context: the page the dialog opens over; the outcome of placing is reported there.
    explicit PlaceOrderPanel(QWidget* context);

    PhoneNumberField* mobileField() const { return m_mobile; }
    LabelledLineEdit* nameField() const { return m_name; }
    LabelledLineEdit* emailField() const { return m_email; }
    QLabel* amountLabel() const { return m_amount; }
    QPushButton* placeButton() const { return m_place; }
    QPushButton* closeButton() const { return m_close; }

    // At most a 3.5th of the window's width and its height less 200 on the desktop; the width
    // less 50 and the height less 250 in the phone layout.
    QSize sizeHint() const override;

private:
    void showCustomer();
    void showAmount();
    void onMobileEdited();
    void place();
    void closeAndClear();

    MenuScreenProvider& m_hub;
    QPointer<QWidget> m_context;
    QScrollArea* m_scroll;
    QWidget* m_content;
    PhoneNumberField* m_mobile;
    LabelledLineEdit* m_name;
    LabelledLineEdit* m_email;
    QLabel* m_amount;
    QPushButton* m_place;
    QPushButton* m_close;
};

} // namespace kv
