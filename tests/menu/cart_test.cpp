// The cart of the order hub: line texts, unit and cart taxes, totals, the tile actions, the
// keypad and the dial-code table.
#include "menu_fixture.h"

#include "foundation/number_text.h"

#include <QSignalSpy>

using Json = nlohmann::ordered_json;
using kvtest::menuCategory;
using kvtest::plainItem;
using kvtest::taxRate;
using kvtest::text;

// Drives a real MenuScreenProvider through its public calls: a menu is loaded from JSON, items are
// tapped by grid position, and the cart's lines, taxes, counts and totals are read back. Each test
// function and data row gets a new hub from init(), so a cart never carries over. The line texts,
// the unit tax and the dial codes are checked without a menu, on CartLine or on static functions.
class CartTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::HubFixture> m_fx;
    // The reference is valid only between init() and cleanup(), because m_fx owns the hub and is
    // replaced for every run.
    kv::MenuScreenProvider& hub() { return *m_fx->hub; }

    // Taps the item at that position of the grid, as the item tile does.
    void tap(int index) { QVERIFY(hub().addPlainItem(hub().shownItemList().at(index)).ok()); }

private slots:
    // Qt Test calls this before each test function and again for each data row. The shop id set
    // here appears in the cart lines as "item_shop_id".
    void init() {
        m_fx = std::make_unique<kvtest::HubFixture>();
        kv::AppPref::setShopId(QStringLiteral("42"));
        kv::AppPref::setShopCurrency(QStringLiteral("Rs."));
    }
    void cleanup() { m_fx.reset(); }

    // The line is the map itself: keys in their fixed order, the price's kind as received.
    void plainLineText_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("taxes");
        QTest::addColumn<QString>("expected");
        // The whole JSON text is compared, so the order of the keys and the kind of each number
        // count. The price 120 stays an integer in all its places, while the tax, 120 * 5 / 100,
        // is a real number and prints as 6.0.
        QTest::newRow("integer price")
            << "120"
            << R"([{"taxname":"VAT","taxpercentage":5}])"
            << R"({"order_itemCategory":3,"order_item_price":120,"order_item_cust_price":0,)"
               R"("subTotal":120,"itemCartSubTotal":120,"order_item_qty":1,"order_itemid":7,)"
               R"("order_itemname":"Tea","order_size":"","item_notes":"",)"
               R"("order_item_subtype_id":"0","item_shop_id":"42",)"
               R"("item_tax":[{"taxname":"VAT","taxamount":6.0}]})";
        // The same price received as 120.0 stays real in the price and in both subtotals. Without
        // rates the tax list is present but empty.
        QTest::newRow("real price, no rates")
            << "120.0"
            << "[]"
            << R"({"order_itemCategory":3,"order_item_price":120.0,"order_item_cust_price":0,)"
               R"("subTotal":120.0,"itemCartSubTotal":120.0,"order_item_qty":1,"order_itemid":7,)"
               R"("order_itemname":"Tea","order_size":"","item_notes":"",)"
               R"("order_item_subtype_id":"0","item_shop_id":"42","item_tax":[]})";
    }
    void plainLineText() {
        QFETCH(QString, price);
        QFETCH(QString, taxes);
        QFETCH(QString, expected);
        m_fx->loadMenu(Json::array(
            {menuCategory(3, "Tea",
                          Json::array({plainItem(7, "Tea", Json::parse(price.toStdString()),
                                                 Json::parse(taxes.toStdString()))}))}));
        tap(0);
        QCOMPARE(hub().cartItemList().size(), 1);
        QCOMPARE(QString::fromStdString(hub().cartItemList()[0].jsonText()), expected);
    }

    // Cart taxes: one line per exact name in order of first appearance, amounts times quantity.
    void cartTaxes_data() {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<QString>("expectedTaxes");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("grandTotal");
        // One Thali carries 100 * 2.5 / 100 = 2.5 of each tax, so three carry 7.5 of each. The
        // grand total is 300 + 7.5 + 7.5 = 315.
        QTest::newRow("two rates, quantity 3")
            << R"([{"ItemId":1,"ItemName":"Thali","Price":100,"SizeId":0,"item_tax_list":
                   [{"taxname":"A","taxpercentage":2.5},{"taxname":"B","taxpercentage":2.5}]}])"
            << QList<int>{0, 0, 0}
            << R"([{"tax_name":"A","tax_amount":7.5},{"tax_name":"B","tax_amount":7.5}])" << 300.0
            << 315.0;
        // The taps buy one X, two Y and one Z. "VAT" collects 5 from X and 2 * 3 from Y, making
        // 11, while "vat" stays a line of its own with 1. The total is 50 + 60 + 20 = 130, and
        // with 12 of tax 142.
        QTest::newRow("same name summed, other case apart")
            << R"([{"ItemId":1,"ItemName":"X","Price":50,"item_tax_list":[{"taxname":"VAT","taxpercentage":10}]},
                  {"ItemId":2,"ItemName":"Y","Price":30,"item_tax_list":[{"taxname":"VAT","taxpercentage":10}]},
                  {"ItemId":3,"ItemName":"Z","Price":20,"item_tax_list":[{"taxname":"vat","taxpercentage":5}]}])"
            << QList<int>{0, 1, 1, 2}
            << R"([{"tax_name":"VAT","tax_amount":11.0},{"tax_name":"vat","tax_amount":1.0}])"
            << 130.0 << 142.0;
        // An item without a tax list adds no tax line, so the grand total equals the total.
        QTest::newRow("no rates") << R"([{"ItemId":1,"ItemName":"Water","Price":40}])"
                                  << QList<int>{0} << "[]" << 40.0 << 40.0;
    }
    void cartTaxes() {
        QFETCH(QString, items);
        QFETCH(QList<int>, taps);
        QFETCH(QString, expectedTaxes);
        QFETCH(double, total);
        QFETCH(double, grandTotal);
        m_fx->loadMenu(Json::array({menuCategory(1, "Meals", Json::parse(items.toStdString()))}));
        // Tapping the same position again raises the quantity of its line, which is how a data row
        // expresses quantities.
        for (int index : taps)
            tap(index);
        QCOMPARE(text(kv::toJsonList(hub().cartTaxList())), expectedTaxes);
        QCOMPARE(hub().cartTotalAmount(), total);
        QCOMPARE(hub().cartGrandTotal(), grandTotal);
    }

    void unitTaxMultipliesBeforeDividing() {
        const auto rate = kv::MenuJsonView::own(taxRate("GST", 18));
        const auto lines = kv::MenuScreenProvider::getItemTaxList(19.99, {kv::ItemTaxRate(rate)});
        QVERIFY(lines.ok());
        QCOMPARE(lines->size(), 1);
        // QCOMPARE on doubles allows a tiny difference, so this line alone would accept either
        // order of the arithmetic.
        QCOMPARE(lines->at(0).taxamount, 19.99 * 18 / 100);
        // The plain != compares exactly. It shows that the amount comes from price * rate / 100
        // and not from price * (rate / 100), whose last bits differ for 19.99 and 18.
        QVERIFY(lines->at(0).taxamount != 19.99 * (18 / 100.0));
        QCOMPARE(text(lines->at(0).toJson()),
                 QStringLiteral(R"({"taxname":"GST","taxamount":3.5982})"));
        // A rate without a percentage cannot be computed: no line is made from it.
        const auto broken = kv::MenuJsonView::own({{"taxname", "GST"}});
        QVERIFY(!kv::MenuScreenProvider::getItemTaxList(10, {kv::ItemTaxRate(broken)}).ok());
    }

    void plainItemWithoutNumericPriceIsRefused() {
        m_fx->loadMenu(Json::array({menuCategory(
            1, "Meals",
            Json::array({plainItem(1, "Odd", "12a", Json::array({taxRate("VAT", 5)}))}))}));
        // The item is added directly and not through tap(), which would fail the test on a
        // refusal. A refused item must leave both the list and the count untouched.
        QVERIFY(!hub().addPlainItem(hub().shownItemList().at(0)).ok());
        QVERIFY(hub().cartItemList().isEmpty());
        QCOMPARE(hub().cartItemCount(), 0);
    }

    // Bookkeeping: totals and counts follow every tap and tile action.
    void tapsAndTileActions() {
        m_fx->loadMenu(Json::array({menuCategory(
            5, "Tea", Json::array({plainItem(7, "Tea", 20), plainItem(8, "Bun", 12.5)}))}));
        // Three taps on one item make a single line with quantity 3. The item count therefore adds
        // up quantities, not lines, and the total is 3 * 20 = 60.
        tap(0);
        tap(0);
        tap(0);
        QCOMPARE(hub().cartItemList().size(), 1);
        QCOMPARE(hub().cartItemList()[0].orderItemQty(), 3);
        QCOMPARE(hub().cartItemCount(), 3);
        QCOMPARE(hub().cartTotalAmount(), 60.0);

        // Bun becomes the second line, index 1. At quantity 2 it brings the count to 3 + 2 = 5 and
        // the total to 60 + 25 = 85.
        tap(1);
        hub().increaseCartLine(1); // Bun x2
        QCOMPARE(hub().cartItemCount(), 5);
        QCOMPARE(hub().cartTotalAmount(), 85.0);
        QVERIFY(hub().decreaseCartLine(1));  // Bun x1
        // At quantity 1 the call returns false and changes nothing, so the line can disappear only
        // through the separate removal below.
        QVERIFY(!hub().decreaseCartLine(1)); // at 1 the tile asks first
        QCOMPARE(hub().cartItemList()[1].orderItemQty(), 1);
        QCOMPARE(hub().cartTotalAmount(), 72.5);

        hub().removeCartLine(1); // confirmed "-" at quantity 1
        QCOMPARE(hub().cartItemList().size(), 1);
        QCOMPARE(hub().cartItemCount(), 3);
        QCOMPARE(hub().cartTotalAmount(), 60.0);

        // Bun comes back at index 1, and Tea at four brings the total to 80 + 12.5 = 92.5.
        // Deleting Tea takes off the whole line at once, leaving a count of 1 and a total of 12.5.
        tap(1);
        hub().increaseCartLine(0); // Tea x4
        hub().deleteCartLine(0);
        QCOMPARE(hub().cartItemList().size(), 1);
        QCOMPARE(hub().cartItemCount(), 1);
        QCOMPARE(hub().cartTotalAmount(), 12.5);

        hub().deleteCartLine(0); // the only line empties the cart
        QVERIFY(hub().cartItemList().isEmpty());
        QVERIFY(hub().cartTaxList().isEmpty());
        QCOMPARE(hub().cartItemCount(), 0);
        // A comparison with 0.0 has no room for rounding, so the total must be exactly zero once
        // the cart is empty.
        QCOMPARE(hub().cartTotalAmount(), 0.0);
        QCOMPARE(hub().cartGrandTotal(), 0.0);
    }

    void allItemsAndOwnCategoryMakeTwoLines() {
        // The "all items" category is built from the same menu, so Tea with id 7 is offered in two
        // categories.
        auto all = kv::MenuCategory::buildAllItems(
            Json::array({menuCategory(5, "Tea", Json::array({plainItem(7, "Tea", 20)}))}));
        m_fx->loadMenu(
            Json::array({all, menuCategory(5, "Tea", Json::array({plainItem(7, "Tea", 20)}))}));
        tap(0);
        // This switches the grid to the second category, so the next tap(0) picks the same item
        // from its own category. The lines stay apart because the category is part of what
        // identifies a line.
        hub().getCategoryItemsList(1);
        tap(0);
        QCOMPARE(hub().cartItemList().size(), 2);
        QCOMPARE(text(hub().cartItemList()[0].orderItemCategory()), QStringLiteral("11111"));
        QCOMPARE(text(hub().cartItemList()[1].orderItemCategory()), QStringLiteral("5"));
    }

    void clearCartEmptiesOldKots() {
        m_fx->loadMenu(
            Json::array({menuCategory(5, "Tea", Json::array({plainItem(7, "Tea", 20)}))}));
        tap(0);
        // oldKotList() gives access to the hub's own list, so the entry pushed here is the one
        // clearCartItems() has to drop.
        hub().oldKotList().push_back({QStringLiteral("AB-7"), {}});
        // The spy is attached after the cart has been filled, so it counts only what clearing
        // emits: one signal, although two lists are emptied.
        QSignalSpy changed(&hub(), &kv::MenuScreenProvider::changed);
        hub().clearCartItems();
        QVERIFY(hub().oldKotList().isEmpty());
        QVERIFY(hub().cartItemList().isEmpty());
        QCOMPARE(changed.count(), 1);
    }

    // What cart and KOT tiles show, composed from the line at each draw.
    void lineTexts_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("total");
        // The size row repeats the price in the form received, "150.0", while the line total has
        // two decimals. The comma at the start of the preferences produces the empty row before
        // "Spice:Hot".
        QTest::newRow("sized line with add-ons, preferences and note")
            << R"({"order_item_price":150.0,"order_item_qty":1,"order_itemname":"Pizza",
                  "order_size":"Large","item_notes":"less oil",
                  "custom_desc":[{"item_cust_category":"Toppings","item_cust_values":"2 x Cheese(+Rs. 20),"}],
                  "preference_names":",Spice:Hot,Sauce:Mint"})"
            << QStringList{QStringLiteral("Size: Large (+Rs. 150.0)"),
                           QStringLiteral("Toppings - 2 x Cheese(+Rs. 20),"),
                           QString(),
                           QStringLiteral("Spice:Hot"),
                           QStringLiteral("Sauce:Mint"),
                           QStringLiteral("Item Note: less oil")}
            << "Rs. 150.00";
        // Empty size and note texts and absent option keys produce no rows at all. The total is
        // 120.5 * 3 = 361.50.
        QTest::newRow("plain line")
            << R"({"order_item_price":120.5,"order_item_qty":3,"order_itemname":"Tea",
                  "order_size":"","item_notes":""})"
            << QStringList{} << "Rs. 361.50";
        // Splitting an empty text still yields one empty piece. A preference key that is present
        // but empty therefore differs from an absent one, which adds no row.
        QTest::newRow("empty preference text gives one empty row")
            << R"({"order_item_price":20,"order_item_qty":1,"order_itemname":"Tea",
                  "order_size":"","item_notes":"","preference_names":""})"
            << QStringList{QString()} << "Rs. 20.00";
    }
    void lineTexts() {
        QFETCH(QString, line);
        QFETCH(QStringList, rows);
        QFETCH(QString, total);
        const kv::CartLine cartLine(Json::parse(line.toStdString()));
        const QString currency = QStringLiteral("Rs.");
        QCOMPARE(cartLine.detailRows(currency), rows);
        QCOMPARE(cartLine.lineTotalText(currency), total);
        // The tooltip is the item name followed by each detail row on a new line, so a line
        // without details shows just its name.
        QString tooltip = cartLine.orderItemName();
        for (const auto& row : rows)
            tooltip += QLatin1Char('\n') + row;
        QCOMPARE(cartLine.tooltipText(currency), tooltip);
    }

    void keypad_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys"); // "<" is backspace, "C" clear
        QTest::addColumn<QString>("expected");
        QTest::newRow("backspace on empty") << ""
                                            << "<"
                                            << "";
        QTest::newRow("backspace on one digit") << "5"
                                                << "<"
                                                << "";
        QTest::newRow("backspace on 120") << "120"
                                          << "<"
                                          << "12";
        // The input is handled as text and not as a number, so leading zeros are kept.
        QTest::newRow("zero twice") << ""
                                    << "00"
                                    << "00";
        QTest::newRow("clear") << "987"
                               << "C"
                               << "";
    }
    void keypad() {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        hub().keypadController().setText(start);
        // Each character is sent as a separate key press, in order, and only the text left at the
        // end is compared.
        for (const QChar key : keys) {
            if (key == u'<')
                hub().backspaceKeypadinputString();
            else if (key == u'C')
                hub().clearKeypadInputString();
            else
                hub().updateKeypadInputString(QString(key));
        }
        QCOMPARE(hub().keypadController().text(), expected);
    }

    void dialCodes_data() {
        QTest::addColumn<QString>("dialCode");
        QTest::addColumn<QString>("country");
        // Each dial code gives a single country, even where several share it: "+64" gives PN. An
        // unknown code gives the text "null" and not an empty string.
        const char* rows[][2] = {{"+1", "US"},   {"+44", "GB"},  {"+91", "IN"},   {"+64", "PN"},
                                 {"+7", "RU"},   {"+47", "SJ"},  {"+262", "RE"},  {"+500", "GS"},
                                 {"+590", "MF"}, {"+599", "CW"}, {"+999", "null"}};
        for (const auto& row : rows)
            QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
    }
    void dialCodes() {
        QFETCH(QString, dialCode);
        QFETCH(QString, country);
        QCOMPARE(kv::MenuScreenProvider::getCountryCode(dialCode), country);
        // The size is fixed so that an entry lost from or added to the table is noticed. The check
        // after it agrees with the "+64" row: NZ does not occur among the values.
        QCOMPARE(kv::MenuScreenProvider::dialCodeCountryMap().size(), 224);
        QVERIFY(
            !kv::MenuScreenProvider::dialCodeCountryMap().values().contains(QStringLiteral("NZ")));
    }
};

// The hub works without a window here, so no GUI application is created.
QTEST_GUILESS_MAIN(CartTest)
#include "cart_test.moc"
