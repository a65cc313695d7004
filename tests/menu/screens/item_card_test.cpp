// The item tile as a cashier uses it: taps fill the cart or open the pop-up, pictures only online.
#include "foundation/screens/network_image.h"
#include "local_backend/local_backend.h"
#include "local_backend/menu_endpoints.h"
#include "menu/screens/item_card.h"
#include "menu/screens/item_customization_pop_up.h"
#include "menu_screens_fixture.h"

#include <QGridLayout>

using namespace menutest;
using kv::ItemCard;
using kv::ItemCustomizationPopUp;

namespace {

// One tile per shown item, as the item grid places them.
QList<ItemCard*> placeGrid(MenuScreens& run) {
    QList<ItemCard*> cards;
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    for (int i = 0; i < run.hub().shownItemList().size(); ++i) {
        auto* card = new ItemCard(i);
        card->setFixedSize(card->sizeHint());
        layout->addWidget(card, i / 5, i % 5);
        cards << card;
    }
    run.pageLayout->addWidget(grid);
    run.settle();
    return cards;
}

} // namespace

class ItemCardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    // Taps on plain items: one line per item and category, its quantity raised by later taps.
    void plainTapsFillTheCart_data() {
        QTest::addColumn<QList<int>>("categories"); // the category selected before each tap
        QTest::addColumn<QList<int>>("items");      // the tile tapped, by position
        QTest::addColumn<QList<qint64>>("quantities");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("grandTotal"); // 2.5 % twice on each samosa, coffee untaxed
        QTest::newRow("same item three times")
            << QList<int>{Snacks, Snacks, Snacks} << QList<int>{Samosa, Samosa, Samosa}
            << QList<qint64>{3} << 3 << 60.0 << 63.0;
        QTest::newRow("two items")
            << QList<int>{Snacks, Snacks, Snacks} << QList<int>{Samosa, Coffee, Coffee}
            << QList<qint64>{1, 2} << 3 << 81.0 << 82.0;
        // "All Items" lists the Snacks first, so position 0 is the same samosa there.
        QTest::newRow("all items, then own category")
            << QList<int>{AllItems, Snacks, AllItems} << QList<int>{Samosa, Samosa, Samosa}
            << QList<qint64>{2, 1} << 3 << 60.0 << 63.0;
    }
    void plainTapsFillTheCart() {
        QFETCH(QList<int>, categories);
        QFETCH(QList<int>, items);
        QFETCH(QList<qint64>, quantities);
        QFETCH(int, count);
        QFETCH(double, total);
        QFETCH(double, grandTotal);
        MenuScreens run;
        run.show();
        for (int tap = 0; tap < items.size(); ++tap) {
            run.hub().getCategoryItemsList(categories[tap]);
            const QList<ItemCard*> cards = placeGrid(run);
            QTest::mouseClick(cards[items[tap]], Qt::LeftButton);
            delete cards.first()->parentWidget();
        }
        QVERIFY(!run.top<ItemCustomizationPopUp>());
        QList<qint64> shown;
        for (const kv::CartLine& line : run.hub().cartItemList())
            shown << line.orderItemQty();
        QCOMPARE(shown, quantities);
        QCOMPARE(run.hub().cartItemCount(), count);
        QCOMPARE(run.hub().cartTotalAmount(), total);
        QCOMPARE(run.hub().cartGrandTotal(), grandTotal);
        QVERIFY(run.takeToasts().isEmpty()); // a tap reports nothing
    }

    // Items with sizes, add-ons or preferences open the pop-up and leave the cart alone.
    void optionsOpenThePopUp_data() {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tilePrice");
        QTest::newRow("sizes, add-ons, preferences")
            << int(Pizza) << 0 << t("Farmhouse Pizza") << t("Rs. 120");
        QTest::newRow("custom only") << int(Snacks) << int(Dosa) << t("Plain Dosa") << t("Rs. 60");
        QTest::newRow("preferences") << int(Rice) << 0 << t("Veg Biryani") << t("Rs. 180");
    }
    void optionsOpenThePopUp() {
        QFETCH(int, category);
        QFETCH(int, item);
        QFETCH(QString, name);
        QFETCH(QString, tilePrice);
        MenuScreens run;
        run.show();
        run.hub().getCategoryItemsList(category);
        const QList<ItemCard*> cards = placeGrid(run);
        QCOMPARE(cards[item]->nameText(), name);
        QCOMPARE(cards[item]->priceText(), tilePrice); // the first size's price for a pizza
        QTest::mouseClick(cards[item], Qt::LeftButton);
        auto* popUp = run.top<ItemCustomizationPopUp>();
        QVERIFY(popUp);
        QCOMPARE(popUp->headerName(), name);
        QVERIFY(run.hub().cartItemList().isEmpty());
        // A tap outside the panel does not close it.
        QTest::mouseClick(popUp, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(popUp->isVisible());
        if (category == Pizza) {
            QCOMPARE(run.hub().itemSizeRadioValue(), std::optional<QString>(t("Regular")));
            QVERIFY(popUp->sizeRadios().at(0)->isChecked());
        }
    }

    // Pictures: asked for only online, at one path segment under "/FoodItemImages/".
    void pictureOnlyOnline() {
        kvtest::LocalBackend backend;
        QVERIFY(backend.start());
        MenuScreens run;
        backend.useAsBackends();
        const QString file = t("roll 1/a?.png");
        backend.setAnswer(
            kvtest::foodItemImagePath(file),
            kvtest::Answer::bytes(kvtest::solidPng(32, 0xAA3311), QByteArrayLiteral("image/png")));
        run.show();
        const QList<ItemCard*> cards = placeGrid(run);
        ItemCard* roll = cards[Roll];
        QVERIFY(roll->showsNonVegMark());
        QVERIFY(!cards[Samosa]->showsNonVegMark());
        QVERIFY(!cards[Samosa]->showsPicture()); // no file name, no picture
        QCOMPARE(roll->pictureUrl().toEncoded(),
                 backend.baseUrl().toUtf8() + "/FoodItemImages/roll%201%2Fa%3F.png");
        QTRY_COMPARE(roll->picture()->state(), NetworkImage::State::Loaded);
        QCOMPARE(backend.requestsTo(kvtest::foodItemImagePath(file)).size(), 1);
        QVERIFY(roll->nameLines().size() <= 2);

        run.connectivity->deliver(t("none"));
        QVERIFY(!roll->showsPicture());
        QVERIFY(!roll->picture()->isVisible());
        // Without a picture a long name may take four lines.
        run.hub().shownItemList()[Roll] = kv::MenuItem(kv::MenuJsonView::own(
            {{"ItemName", "Tandoori chicken roll with extra mint chutney, pickled onions, "
                          "green chillies, lemon wedges and a side of masala fries"},
             {"Price", 90},
             {"ItemImage", "roll.png"}}));
        run.hub().notifyListeners();
        QVERIFY(!roll->showsPicture());
        QCOMPARE(roll->nameLines().size(), 4);
        backend.clearRequests();
        run.connectivity->deliver(t("wifi"));
        QVERIFY(roll->showsPicture());
        // The picture loaded before shows again at once: tiles keep their pictures for each other.
        run.hub().shownItemList()[Roll] = kv::MenuItem(kv::MenuJsonView::own(
            {{"ItemName", "Roll"}, {"Price", 90}, {"ItemImage", file.toStdString()}}));
        run.hub().notifyListeners();
        QCOMPARE(roll->picture()->state(), NetworkImage::State::Loaded);
        QVERIFY(backend.requestsTo(kvtest::foodItemImagePath(file)).isEmpty());
    }
};

QTEST_MAIN(ItemCardTest)
#include "item_card_test.moc"
