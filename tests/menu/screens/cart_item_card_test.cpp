// The cart tile: "+", "-" and delete with their question, and each tile showing its own line.
#include "menu/screens/cart_item_card.h"
#include "menu/screens/line_detail_rows.h"
#include "menu/screens/remove_item_dialog.h"
#include "menu_screens_fixture.h"

#include <QPointer>
#include <QPushButton>
#include <QToolButton>

using namespace menutest;
using kv::CartItemCard;
using kv::CartLine;
using kv::RemoveItemDialog;

namespace {

// A pop-up line of a pizza: size, two add-ons, preferences and a note.
CartLine pizzaLine(const char* preferences, const char* note, double price = 150.0) {
    // Tax is 5% of the price, 7.5 for the default 150, which the grand totals below build on.
    // Preferences are one comma-separated text, and the callers pass it with a leading comma,
    // which later shows up as an empty row.
    Json line = {{"order_itemCategory", 2},
                 {"order_item_price", price},
                 {"order_item_cust_price", 0},
                 {"subTotal", price},
                 {"itemCartSubTotal", price},
                 {"order_item_qty", 1},
                 {"order_itemid", 201},
                 {"order_itemname", "Farmhouse Pizza"},
                 {"order_size", "Large"},
                 {"item_notes", note},
                 {"order_item_subtype_id", 701},
                 {"custom_ids", Json::array()},
                 {"custom_desc", Json::array({{{"item_cust_category", "Toppings"},
                                               {"item_cust_values", "2 x Cheese(+Rs. 20),"}}})},
                 {"preference_names", preferences},
                 {"item_tax", Json::array({{{"taxname", "GST"}, {"taxamount", price * 0.05}}})}};
    return CartLine(line);
}

// A cart as the screens build it: lines put in through the hub, one tile per line.
struct Cart {
    MenuScreens run;
    // QPointer turns null when a tile is destroyed, so a test cannot follow a dangling pointer
    // after the page changes.
    QList<QPointer<CartItemCard>> tiles;

    explicit Cart(const QList<CartLine>& lines) {
        run.show();
        // The count and the total are added up here next to each insert, as separate hub values
        // that have to agree with the lines. Two lines of 100 and 150 give a count of 2 and a
        // total of 250.
        for (const CartLine& line : lines) {
            run.hub().insertCartItems(line);
            run.hub().updateCartTotalAmount(run.hub().cartTotalAmount() + line.lineTotal());
            run.hub().updateCartItemTotal(run.hub().cartItemCount() + int(line.orderItemQty()));
        }
        run.hub().getCartItemTaxList();
        // A tile is given nothing but its position and looks the line up in the hub, so the lines
        // must be in the cart before the tiles are made.
        for (int i = 0; i < lines.size(); ++i) {
            auto* tile = new CartItemCard(i);
            run.pageLayout->addWidget(tile);
            tiles << tile;
        }
        run.pageLayout->addStretch(1);
        run.settle();
    }
    // Null when no question is open, which the tests also use to check that nothing was asked.
    RemoveItemDialog* question() { return run.top<RemoveItemDialog>(); }
    // A failing QVERIFY in here leaves just this helper; the calling test is marked as failed but
    // runs on. The last check waits for the dialog to go, so the next question() cannot find the
    // old one.
    void answer(bool yes) {
        RemoveItemDialog* dialog = question();
        QVERIFY(dialog);
        QTest::mouseClick(yes ? dialog->yesButton() : dialog->noButton(), Qt::LeftButton);
        run.settle();
        QTRY_VERIFY(!question());
    }
    QList<qint64> quantities() {
        QList<qint64> out;
        for (const CartLine& line : run.hub().cartItemList())
            out << line.orderItemQty();
        return out;
    }
};

} // namespace

// Clicks go to the real buttons, and the results are read both from the tile and from the hub, so
// a tile that updates its text but not the cart is caught.
class CartItemCardTest : public QObject {
    Q_OBJECT
private slots:
    // Run once by Qt Test before the first test, so the fonts are there when the first tile is
    // laid out.
    void initTestCase() { KitFonts::install(); }

    void showsTheLine() {
        Cart cart({pizzaLine(",Spice:Hot,Sauce:Mint", "no onion")});
        CartItemCard* tile = cart.tiles[0];
        QCOMPARE(tile->details()->nameText(), t("Farmhouse Pizza"));
        // Preferences are split at the commas, and the leading comma gives the empty third row.
        // The tooltip is the name and these rows joined by line breaks, so the empty row appears
        // there as a blank line.
        QCOMPARE(
            tile->details()->rowTexts(),
            (QStringList{t("Size: Large (+Rs. 150.0)"), t("Toppings - 2 x Cheese(+Rs. 20),"),
                         QString(), t("Spice:Hot"), t("Sauce:Mint"), t("Item Note: no onion")}));
        QCOMPARE(tile->details()->tooltipText(),
                 t("Farmhouse Pizza\nSize: Large (+Rs. 150.0)\nToppings - 2 x Cheese(+Rs. 20),\n"
                   "\nSpice:Hot\nSauce:Mint\nItem Note: no onion"));
        QCOMPARE(tile->quantityText(), t("1"));
        QCOMPARE(tile->totalText(), t("Rs. 150.00"));
        QVERIFY(!tile->drawsDivider()); // none after the last line
    }

    // "+" and "-" keep the line, the count, the subtotal and the taxes in step; "-" at 1 asks.
    void plusAndMinus() {
        Cart cart({pizzaLine("", "")});
        CartItemCard* tile = cart.tiles[0];
        QTest::mouseClick(tile->plusButton(), Qt::LeftButton);
        QTest::mouseClick(tile->plusButton(), Qt::LeftButton);
        QCOMPARE(tile->quantityText(), t("3"));
        QCOMPARE(tile->totalText(), t("Rs. 450.00"));
        QCOMPARE(cart.run.hub().cartItemCount(), 3);
        QCOMPARE(cart.run.hub().cartTotalAmount(), 450.0);
        // Three pizzas at 150 make 450, and 5% tax on that is 22.5, giving 472.5.
        QCOMPARE(cart.run.hub().cartGrandTotal(), 472.5);
        QTest::mouseClick(tile->minusButton(), Qt::LeftButton);
        QTest::mouseClick(tile->minusButton(), Qt::LeftButton);
        QCOMPARE(cart.quantities(), QList<qint64>{1});
        QVERIFY(!cart.question()); // lowering to 1 asks nothing
        QTest::mouseClick(tile->minusButton(), Qt::LeftButton);
        RemoveItemDialog* question = cart.question();
        QVERIFY(question);
        QCOMPARE(question->title(), t("Are you sure you want to remove this item?"));
        cart.answer(false);
        QCOMPARE(cart.quantities(), QList<qint64>{1});
        QTest::mouseClick(tile->minusButton(), Qt::LeftButton);
        cart.answer(true);
        QVERIFY(cart.run.hub().cartItemList().isEmpty());
        QCOMPARE(cart.run.hub().cartItemCount(), 0);
        QCOMPARE(cart.run.hub().cartTotalAmount(), 0.0);
        QCOMPARE(cart.run.hub().cartGrandTotal(), 0.0);
        QVERIFY(cart.run.hub().cartTaxList().isEmpty());
    }

    void deleteTakesTheWholeQuantity() {
        Cart cart({pizzaLine("", "", 100.0), pizzaLine(",Spice:Mild", "")});
        // Sets up four of the first line by hand. Count and total have to be set along with it: 4
        // + 1 = 5 and 4 x 100 + 150 = 550.
        cart.run.hub().updateItemQuantity(0, 4);
        cart.run.hub().updateCartItemTotal(5);
        cart.run.hub().updateCartTotalAmount(550.0);
        QVERIFY(cart.tiles[0]->drawsDivider());
        QTest::mouseClick(cart.tiles[0]->deleteButton(), Qt::LeftButton);
        cart.answer(false);
        QCOMPARE(cart.quantities(), (QList<qint64>{4, 1}));
        QTest::mouseClick(cart.tiles[0]->deleteButton(), Qt::LeftButton);
        cart.answer(true);
        // Delete takes off all four at once: the count falls from 5 to 1 and the total from 550 to
        // 150, with 7.5 tax left on the remaining line.
        QCOMPARE(cart.quantities(), QList<qint64>{1});
        QCOMPARE(cart.run.hub().cartItemCount(), 1);
        QCOMPARE(cart.run.hub().cartTotalAmount(), 150.0);
        QCOMPARE(cart.run.hub().cartGrandTotal(), 157.5);
    }

    // A tile kept at a position after a line above it went shows the line now there, with that
    // line's own preferences and tooltip, never those of the line that went.
    void tilesShowTheirOwnLineAfterADeletion() {
        // The three lines share name, size, price and toppings, so preferences and note are what
        // tells them apart.
        Cart cart({pizzaLine(",Spice:Hot", "first"), pizzaLine(",Sauce:Mint", "second"),
                   pizzaLine("", "third")});
        QTest::mouseClick(cart.tiles[0]->deleteButton(), Qt::LeftButton);
        cart.answer(true);
        // mid(2) skips the size and topping rows, which are the same for all three lines. Tile 0
        // now shows the second line and tile 1 the third, whose empty preferences still give one
        // empty row.
        QCOMPARE(cart.tiles[0]->details()->rowTexts().mid(2),
                 (QStringList{QString(), t("Sauce:Mint"), t("Item Note: second")}));
        QVERIFY(
            cart.tiles[0]->details()->tooltipText().endsWith(t("\nSauce:Mint\nItem Note: second")));
        QCOMPARE(cart.tiles[1]->details()->rowTexts().mid(2),
                 (QStringList{QString(), t("Item Note: third")}));
        // Tile 1 had a line below it before the deletion and now shows the last one, so its
        // divider has to go.
        QVERIFY(!cart.tiles[1]->drawsDivider());
    }
};

// The tiles and dialogs are widgets, so this needs the full application object that QTEST_MAIN
// creates.
QTEST_MAIN(CartItemCardTest)
#include "cart_item_card_test.moc"
