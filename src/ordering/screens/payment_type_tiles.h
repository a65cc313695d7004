// The three payment-type tiles of the checkout dialogs: "Cash" (111), "Card/Online" (222) and
// "Other" (444), the chosen one filled with the primary colour.
#pragma once

#include <QList>
#include <QPushButton>
#include <QWidget>

namespace kv {

class PaymentTypeTiles : public QWidget {
    Q_OBJECT
public:
    enum class Mode {
        // A cart not stored yet: three tiles in a row, lit by the hub's highlighted code; a tap
        // stores the code and highlights it.
        NewCart,
        // An order placed earlier: "Cash" and "Card/Online" side by side, "Other" below; lit by
        // the stored code ("Cash" when none); a tap stores the code and writes it into the order
        // being settled.
        StoredOrder,
    };

    explicit PaymentTypeTiles(Mode mode, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    // The code of the lit tile.
    int litCode() const;
    QPushButton* tile(int code) const;
    void refresh();

    // What a tap on a tile of a stored order does, without the tiles: stores the code in
    // "paymentMethod" and, when "selectedOrderObj" holds an order map, its "payment_method_id"
    // and "payment_method". Text there that is not an order map is left untouched.
    static void storeForStoredOrder(int code);

    static const QList<int>& codes();
    // "Cash", "Card/Online", "Other".
    static QString label(int code);

signals:
    // After a tap has stored the code (and lit the tile in NewCart mode).
    void chosen(int code);

private:
    void choose(int code);

    Mode m_mode;
    QList<QPushButton*> m_tiles;
    bool m_painting = false; // refresh() is setting the check states
};

} // namespace kv
