// The phone settle form: a full-screen page with a back arrow and a title over the customer
// fields, the discount section, the payment tiles and "Proceed". The three phone settle pages
// configure it and answer its back, payment and Proceed actions.
#pragma once

#include "ordering/screens/checkout_form_parts.h"
#include "ordering/screens/payment_type_tiles.h"
#include "ordering/settle_form_figures.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

namespace kv {

class SettleFormM : public QWidget {
    Q_OBJECT
public:
    struct Config {
        enum class Customer {
            // Mobile, name, e-mail on the hub's settle fields (an order stored earlier).
            StoredOrder,
            // The heading, then name, e-mail, mobile on the hub's cart customer fields.
            NewCart,
        };
        Customer customer = Customer::NewCart;
        bool withAddress = false; // the four delivery-address fields after the mobile
        QString initialCountry = QStringLiteral("IN");
        SettleFormFigures::MobileForm mobileForm =
            SettleFormFigures::MobileForm::DialCodeNumberCountry;
        std::function<double()> total; // the total a discount is taken from, read at each action
        PaymentTypeTiles::Mode tiles = PaymentTypeTiles::Mode::NewCart;
        DiscountSection::ClearKind clear = DiscountSection::ClearKind::DropsChoice;
        QString objectName;
    };

    explicit SettleFormM(Config config, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    DiscountSection* discountSection() const { return m_discount; }
    PaymentTypeTiles* paymentTiles() const { return m_tiles; }

    // "Please Fill All Address Fields!" unless one of the four address parts holds text.
    bool checkAddress();

    // The title follows "orderTotalAmount": "<dueWord>: Rs.180.00", redrawn after each discount
    // action and each change the hub announces.
    void showDueTitle(const QString& dueWord);
    // The back arrow: a new phone cart page takes this page's place.
    void backToCart();
    // Closes the page, then opens the amount-paid keypad over what lay beneath it.
    void closeAndOpenKeypad(const QString& due);

signals:
    void backClicked();
    void proceedClicked();
    void paymentChosen(int code);
    // After every discount action: the title may show another amount.
    void discountChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    void showBackArrow();

    Config m_config;
    QToolButton* m_back;
    QLabel* m_title;
    DiscountSection* m_discount;
    PaymentTypeTiles* m_tiles;
};

} // namespace kv
