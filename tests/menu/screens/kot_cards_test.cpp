// The earlier KOTs above the cart: heading, one read-only tile per line, each drawn from its line.
#include "menu/screens/kot_item_widget.h"
#include "menu/screens/line_detail_rows.h"
#include "menu/screens/old_kot_card.h"
#include "menu_screens_fixture.h"

#include <QPointer>

// Lets a CartLine travel in a QVariant, which the data table's column and QFETCH use. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(kv::CartLine)

using namespace menutest;
using kv::CartLine;
using kv::KotItemWidget;
using kv::OldKot;
using kv::OldKotCard;

namespace {

// Builds a cart line as a map: price is for one unit and fills the subtotals too, without being
// multiplied by quantity. Entries in extra replace a default of the same key or are added, such as
// "preference_names", which is absent unless given.
CartLine line(const char* name, const Json& price, int quantity, const Json& extra = {}) {
    Json map = {
        {"order_itemCategory", 1}, {"order_item_price", price},     {"order_item_cust_price", 0},
        {"subTotal", price},       {"itemCartSubTotal", price},     {"order_item_qty", quantity},
        {"order_itemid", 101},     {"order_itemname", name},        {"order_size", ""},
        {"item_notes", ""},        {"order_item_subtype_id", "601"}};
    if (extra.is_object())
        for (auto it = extra.begin(); it != extra.end(); ++it)
            map[it.key()] = it.value();
    // Set after the merge, so it comes last among inserted keys and is an empty list whatever
    // extra holds.
    map["item_tax"] = Json::array();
    return CartLine(map);
}

} // namespace

// Both tests write straight into the hub's list of old KOTs and give each OldKotCard only a
// position in it; the card looks up its own data.
class KotCardsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    void showsItsLines_data() {
        QTest::addColumn<CartLine>("kotLine");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("total");
        QTest::newRow("plain") << line("Samosa", 20, 2) << QStringList{} << t("Samosa") << t("2")
                               << t("Rs. 40.00");
        // 120.5 x 3 = 361.5, padded to two decimals.
        QTest::newRow("two-decimal total") << line("Filter Coffee", 120.5, 3) << QStringList{}
                                           << t("Filter Coffee") << t("3") << t("Rs. 361.50");
        // The text is cut at its commas, so the leading one yields an empty first row. The tooltip
        // is the name and the rows joined by line breaks, which turns that empty row into a blank
        // line.
        QTest::newRow("preferences, a comma before each")
            << line("Veg Biryani", 180, 1, {{"preference_names", ",Spice:Hot,Sauce:Mint"}})
            << QStringList{QString(), t("Spice:Hot"), t("Sauce:Mint")}
            << t("Veg Biryani\n\nSpice:Hot\nSauce:Mint") << t("1") << t("Rs. 180.00");
        // An empty text that is present still gives one empty row and a line break at the end of
        // the tooltip, unlike the plain line, where the key is absent.
        QTest::newRow("empty preference text")
            << line("Veg Biryani", 180, 1, {{"preference_names", ""}}) << QStringList{QString()}
            << t("Veg Biryani\n") << t("1") << t("Rs. 180.00");
        // The size row shows the price with one decimal, the total with two.
        QTest::newRow("size and note")
            << line("Farmhouse Pizza", 150.0, 1,
                    {{"order_size", "Large"}, {"item_notes", "no onion"}})
            << QStringList{t("Size: Large (+Rs. 150.0)"), t("Item Note: no onion")}
            << t("Farmhouse Pizza\nSize: Large (+Rs. 150.0)\nItem Note: no onion") << t("1")
            << t("Rs. 150.00");
    }
    void showsItsLines() {
        QFETCH(CartLine, kotLine);
        QFETCH(QStringList, rows);
        QFETCH(QString, tooltip);
        QFETCH(QString, quantity);
        QFETCH(QString, total);
        MenuScreens run;
        run.show();
        // The list is filled before the card is built. The second line proves there is one tile
        // per line; the checks below read the first.
        run.hub().oldKotList() = {OldKot{t("AB-7"), {kotLine, line("Tea", 15, 1)}}};
        auto* card = new OldKotCard(0);
        run.pageLayout->addWidget(card);
        run.pageLayout->addStretch(1);
        run.settle();
        QCOMPARE(card->headingText(), t("KOT - #AB-7"));
        QCOMPARE(card->lineWidgets().size(), 2);
        KotItemWidget* tile = card->lineWidgets().first();
        QCOMPARE(tile->details()->rowTexts(), rows);
        QCOMPARE(tile->details()->tooltipText(), tooltip);
        QCOMPARE(tile->quantityText(), quantity);
        QCOMPARE(tile->totalText(), total);
    }

    // The card follows the hub: a changed KOT is drawn again, an emptied list leaves nothing.
    void followsTheHub() {
        MenuScreens run;
        run.show();
        run.hub().oldKotList() = {OldKot{t("RK-1"), {line("Tea", 15, 1)}},
                                  OldKot{t("RK-2"), {line("Samosa", 20, 2)}}};
        auto* first = new OldKotCard(0);
        auto* second = new OldKotCard(1);
        run.pageLayout->addWidget(first);
        run.pageLayout->addWidget(second);
        QCOMPARE(second->headingText(), t("KOT - #RK-2"));
        // A QPointer rather than a plain pointer: had the tile been rebuilt, this would be null
        // and could not match a new tile that happened to get the same address.
        QPointer<KotItemWidget> kept = first->lineWidgets().first();
        run.hub().notifyListeners();
        QCOMPARE(first->lineWidgets().first(), kept.data()); // unchanged KOT, same tiles
        // Editing the list directly tells nobody, so notifyListeners() must follow before the card
        // can catch up.
        run.hub().oldKotList()[1].kotItems << line("Tea", 15, 3);
        run.hub().notifyListeners();
        QCOMPARE(second->lineWidgets().size(), 2);
        QCOMPARE(second->lineWidgets().last()->totalText(), t("Rs. 45.00"));
        // Empties the old KOTs as well and redraws the cards without a separate notifyListeners().
        // Both cards now hold positions that no longer exist.
        run.hub().clearCartItems();
        QCOMPARE(first->headingText(), QString());
        QVERIFY(first->lineWidgets().isEmpty());
    }
};

QTEST_MAIN(KotCardsTest)
#include "kot_cards_test.moc"
