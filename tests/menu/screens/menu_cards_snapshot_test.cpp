// Pictures of the order tiles as a cashier sees them on the desktop, in English and in Arabic:
// the item grid, the cart, the earlier KOTs and the customisation pop-up.
#include "local_backend/local_backend.h"
#include "local_backend/menu_endpoints.h"
#include "menu/screens/cart_item_card.h"
#include "menu/screens/item_card.h"
#include "menu/screens/item_customization_pop_up.h"
#include "menu/screens/old_kot_card.h"
#include "menu_screens_fixture.h"

#include "foundation/screens/network_image.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>

using namespace menutest;
using kv::CartLine;

namespace {

// The item names of one language. The sets below are filled by position, so a field added or moved
// here must be added or moved in both of them.
struct Names {
    const char* samosa;
    const char* coffee;
    const char* roll;
    const char* dosa;
    const char* paneer;
    const char* dhokla;
    const char* pizza;
    const char* biryani;
};

// Two of these names are in Devanagari and Gujarati script, so the English pictures show those
// scripts as well.
const Names english{"Samosa",     "Filter Coffee", "Chicken Roll",    "Plain Dosa",
                    "पनीर टिक्का", "ખમણ ઢોકળા",     "Farmhouse Pizza", "Veg Biryani"};
const Names arabic{"سمبوسة",    "قهوة مفلترة", "لفافة دجاج",    "دوسا سادة",
                   "بانير تكا", "خمان دوكلا",  "بيتزا المزرعة", "برياني خضار"};

// A shop menu whose names are those of the picture's language; some items carry pictures.
Json shopMenu(const Names& names) {
    // The order of the items matters: "All Items" lists the six snacks, then the pizza, then the
    // biryani, and snapshot() finds the pizza at position 6.
    Json samosa = item(101, names.samosa, 20);
    samosa["ItemImage"] = "samosa.png";
    Json coffee = item(102, names.coffee, 30.5);
    coffee["ItemImage"] = "coffee.png";
    Json roll = item(103, names.roll, 90);
    roll["NonVegType"] = 1;
    Json dosa = item(104, names.dosa, 60);
    dosa["IsCustom"] = 1;
    Json paneer = item(105, names.paneer, 240);
    paneer["ItemImage"] = "paneer.png";
    Json dhokla = item(106, names.dhokla, 45);
    // Taken from the shared pizza() item with only the name replaced, so its sizes, add-ons and
    // preferences stay as they are there.
    Json pizzaItem = pizza();
    pizzaItem["ItemName"] = names.pizza;
    Json biryani = item(301, names.biryani, 180);
    Json list = Json::array(
        {category(1, "Snacks", Json::array({samosa, coffee, roll, dosa, paneer, dhokla})),
         category(2, "Pizza", Json::array({pizzaItem})),
         category(3, "Rice", Json::array({biryani}))});
    // "All Items" is built from the three categories before it is put in front of them, so it does
    // not contain itself.
    list.insert(list.begin(), kv::MenuCategory::buildAllItems(list));
    return list;
}

// price is the price of one unit and is copied unmultiplied into the subtotals. Entries in extra
// replace defaults or add keys; item_tax is set last, as an empty list, whatever extra holds.
CartLine cartLine(const char* name, double price, int quantity, const Json& extra = {}) {
    Json map = {{"order_itemCategory", 11111},
                {"order_item_price", price},
                {"order_item_cust_price", 0},
                {"subTotal", price},
                {"itemCartSubTotal", price},
                {"order_item_qty", quantity},
                {"order_itemid", 101},
                {"order_itemname", name},
                {"order_size", ""},
                {"item_notes", ""},
                {"order_item_subtype_id", "601"}};
    if (extra.is_object())
        for (auto it = extra.begin(); it != extra.end(); ++it)
            map[it.key()] = it.value();
    map["item_tax"] = Json::array();
    return CartLine(map);
}

// The first line carries everything a cart tile can be given here: size, note, two add-ons and a
// preference. The others are plain, with different quantities, so both kinds appear in one
// picture. "custom_desc" has one entry per add-on, which is why "Toppings" is repeated.
QList<CartLine> cartLines(const Names& names) {
    return {
        cartLine(names.pizza, 175.0, 1,
                 {{"order_size", "Regular"},
                  {"item_notes", "less cheese on one half"},
                  {"custom_desc", Json::array({{{"item_cust_category", "Toppings"},
                                                {"item_cust_values", "2 x Cheese(+Rs. 20),"}},
                                               {{"item_cust_category", "Toppings"},
                                                {"item_cust_values", "1 x Olives(+Rs. 15),"}}})},
                  {"preference_names", ",Spice:Hot"}}),
        cartLine(names.samosa, 20, 3), cartLine(names.paneer, 240, 1),
        cartLine(names.coffee, 30.5, 2)};
}

// The order screen's two columns: the item grid and, beside it, the cart column.
struct Screen {
    // Plain pointers into the page's widget tree. The page owns the widgets, so a Screen must not
    // be used after its MenuScreens is gone.
    QWidget* grid;
    QGridLayout* gridLayout;
    QVBoxLayout* cart;
};

// Widgets are created without a parent and get one when they enter a layout that belongs to the
// page. The grid takes all the width left beside the fixed 430 pixels of the cart column.
Screen orderScreen(MenuScreens& run) {
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    run.pageLayout->setContentsMargins(0, 0, 0, 0);
    run.pageLayout->addLayout(row);
    auto* grid = new QWidget;
    auto* gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(16, 16, 16, 16);
    gridLayout->setSpacing(12);
    // Without this the rows would spread over the whole height of the window.
    gridLayout->setAlignment(Qt::AlignTop);
    row->addWidget(grid, 1);
    auto* column = new QWidget;
    column->setFixedWidth(430);
    // A plain QWidget does not paint a background of its own; both this flag and the white Window
    // colour are needed for the column to look white.
    column->setAutoFillBackground(true);
    QPalette palette = column->palette();
    palette.setColor(QPalette::Window, Qt::white);
    column->setPalette(palette);
    auto* border = new QFrame;
    border->setFixedWidth(1);
    border->setStyleSheet(QStringLiteral("background: #EEF2FF;"));
    row->addWidget(border);
    row->addWidget(column);
    auto* cart = new QVBoxLayout(column);
    cart->setContentsMargins(8, 12, 8, 12);
    cart->setSpacing(0);
    return {grid, gridLayout, cart};
}

// Needs the category to be selected already, as it makes one tile per item shown at this moment.
// Four tiles fill a row: item 6 lands in row 1, column 2.
void placeItems(MenuScreens& run, const Screen& screen) {
    for (int i = 0; i < run.hub().shownItemList().size(); ++i) {
        auto* card = new kv::ItemCard(i);
        card->setFixedSize(card->sizeHint());
        screen.gridLayout->addWidget(card, i / 4, i % 4);
    }
}

} // namespace

// One test function draws every scene. It sets up the shop, language and grid that all scenes
// share, then adds what the scene needs, and saves the window as a picture.
class MenuCardsSnapshotTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    void snapshot_data() {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<int>("direction");
        // Six scenes in two directions give twelve rows. Each row is named after its picture, so a
        // failing row points to its file.
        for (const char* scene :
             {"itemGrid", "cart", "kotCards", "popUp", "popUpSizes", "removeQuestion"})
            for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
                const QString name =
                    kvtest::snapshotName(t(scene), kvtest::desktopWindow, direction);
                QTest::newRow(name.toUtf8().constData()) << t(scene) << int(direction);
            }
    }
    void snapshot() {
        QFETCH(QString, scene);
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        const Names& names = dir == Qt::RightToLeft ? arabic : english;
        kvtest::LocalBackend backend;
        QVERIFY(backend.start());
        MenuScreens run(shopMenu(names));
        backend.useAsBackends();
        // The answers are in place before the first tile exists, so no tile can ask for a picture
        // that the backend does not have yet.
        for (const auto& [file, colour] :
             {std::pair{"samosa.png", 0xD9A441u}, std::pair{"coffee.png", 0x6F4E37u},
              std::pair{"paneer.png", 0xE07A3Fu}})
            backend.setAnswer(kvtest::foodItemImagePath(t(file)),
                              kvtest::Answer::bytes(kvtest::solidPng(96, colour),
                                                    QByteArrayLiteral("image/png")));
        // Language and category are set before any widget is built, so tiles are created with the
        // right texts and for the full list of eight items.
        kv::AppLocalizations::setCurrentLocale(dir == Qt::RightToLeft ? u"ar" : u"en");
        run.hub().getCategoryItemsList(AllItems);
        run.show(kvtest::desktopWindow, dir);
        const Screen screen = orderScreen(run);
        placeItems(run, screen);

        // The three scenes that need a filled cart share this part; the others leave the cart
        // column empty.
        if (scene == t("cart") || scene == t("kotCards") || scene == t("removeQuestion")) {
            if (scene == t("kotCards")) {
                run.hub().oldKotList() = {
                    kv::OldKot{
                        t("RK-12"),
                        {cartLine(names.biryani, 180, 2, {{"preference_names", ",Spice:Mild"}}),
                         cartLine(names.dhokla, 45, 1)}},
                    kv::OldKot{t("RK-13"), {cartLine(names.coffee, 120.5, 3)}}};
                for (int k = 0; k < run.hub().oldKotList().size(); ++k)
                    screen.cart->addWidget(new kv::OldKotCard(k));
            }
            const QList<CartLine> lines = cartLines(names);
            // All lines go into the hub first, because a CartItemCard is given only a position in
            // the cart.
            for (const CartLine& line : lines)
                run.hub().insertCartItems(line);
            for (int i = 0; i < lines.size(); ++i)
                screen.cart->addWidget(new kv::CartItemCard(i));
        }
        // Added last, so it takes the spare height and keeps the tiles at the top of the column.
        screen.cart->addStretch(1);
        run.settle();
        // A picture still loading would make the result depend on timing. Hidden ones are skipped,
        // as they may have nothing to load. The check waits only for loading to end, not for
        // success.
        for (auto* picture : run.window()->findChildren<NetworkImage*>())
            if (picture->isVisible()) QTRY_VERIFY(picture->state() != NetworkImage::State::Loading);

        if (scene == t("removeQuestion")) {
            auto* tile = run.window()->findChild<kv::CartItemCard*>();
            QTest::mouseClick(tile->deleteButton(), Qt::LeftButton);
            QVERIFY(run.top<kv::RemoveItemDialog>());
        }
        // Matches "popUp" and "popUpSizes" alike; the blocks below then tell them apart.
        if (scene.startsWith(t("popUp"))) {
            auto cards = run.window()->findChildren<kv::ItemCard*>();
            const int pizzaAt = 6; // All Items: six snacks, then the pizza
            kv::ItemCard* pizzaCard = nullptr;
            // Looks for the tile by its own position instead of relying on the order in which
            // findChildren() lists the widgets.
            for (auto* card : cards)
                if (card->position() == pizzaAt) pizzaCard = card;
            QVERIFY(pizzaCard);
            QTest::mouseClick(pizzaCard, Qt::LeftButton);
            auto* popUp = run.top<kv::ItemCustomizationPopUp>();
            QVERIFY(popUp);
            if (scene == t("popUpSizes")) {
                QTest::mouseClick(popUp->sizeRadios().at(1), Qt::LeftButton);
                QTest::keyClicks(popUp->noteField(), t("cut in 8 slices"));
            }
        }
        if (scene == t("popUp")) {
            auto* popUp = run.top<kv::ItemCustomizationPopUp>();
            // Three units satisfy Toppings, so the press below is refused because of the Crust and
            // it is card 1 that turns red.
            QTest::mouseClick(popUp->plusButton(0, 0), Qt::LeftButton);
            QTest::mouseClick(popUp->plusButton(0, 0), Qt::LeftButton);
            QTest::mouseClick(popUp->plusButton(0, 1), Qt::LeftButton);
            // Pressed once with the crust still missing: its card turns red.
            QTest::mouseClick(popUp->addItemButton(), Qt::LeftButton);
            QVERIFY(popUp->addOnCard(1)->isMarked());
            // Moves the toast's clock forward instead of waiting, so that the message from the
            // refused press does not stay over the picture.
            run.pageWindow.toastClock().advance(60000);
            popUp->scrollArea()->ensureWidgetVisible(popUp->addOnCard(1));
        }
        // Lets the layout and painting caused by the last clicks finish before the window is
        // saved.
        run.settle();
        const auto saved = kvtest::saveSnapshot(
            run.window(), kvtest::snapshotName(scene, kvtest::desktopWindow, dir));
        QVERIFY2(saved, qPrintable(saved.errorMessage()));
        // The picture is not compared with a reference: the test passes once a file with content
        // is written, and how it looks has to be judged by eye.
        QVERIFY(QFileInfo(saved.value()).size() > 0);
    }
};

// Supplies main() with a QApplication, which the widgets need; the moc include below belongs to
// the Q_OBJECT class in this .cpp.
QTEST_MAIN(MenuCardsSnapshotTest)
#include "menu_cards_snapshot_test.moc"
