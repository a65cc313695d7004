// Pictures of the order screen as a cashier sees it at desktop size, in English and in Arabic: a
// new take-away cart with plain and customised lines and taxes, and a table's earlier KOT above
// a new cart.
#include "checkout_fixture.h"

#include "ordering/screens/menu_screen.h"

#include <QFileInfo>
#include <QMap>

using checkouttest::Checkout;
using checkouttest::Json;

namespace {

// The menu's own texts in the picture's language (menus are typed by the shop in any language).
const QMap<std::string, std::string> arabicNames = {{"All Items", "كل الأصناف"},
                                                    {"Snacks", "وجبات خفيفة"},
                                                    {"Pizza", "بيتزا"},
                                                    {"Rice", "أرز"},
                                                    {"Samosa", "سمبوسة"},
                                                    {"Filter Coffee", "قهوة مفلترة"},
                                                    {"Chicken Roll", "لفافة دجاج"},
                                                    {"Plain Dosa", "دوسا سادة"},
                                                    {"Farmhouse Pizza", "بيتزا المزرعة"},
                                                    {"Veg Biryani", "برياني خضار"},
                                                    {"Toppings", "الإضافات"},
                                                    {"Cheese", "جبن"},
                                                    {"Olives", "زيتون"},
                                                    {"Crust", "العجينة"},
                                                    {"Cheese Burst", "محشوة بالجبن"},
                                                    {"Spice", "الحرارة"},
                                                    {"Hot", "حار"},
                                                    {"Regular", "عادي"}};

// Rewrites the tree in place and recurses through objects and arrays. Under one of the six name
// keys, a string found in arabicNames is replaced: "ItemName": "Samosa" becomes "سمبوسة". Anything
// else is walked further, and a plain number or string matches neither branch and stays as it is,
// so a menu text without an entry in the map remains English in the Arabic picture.
void translate(Json& node) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            const bool named = it.key() == "ItemName" || it.key() == "CategryName" ||
                               it.key() == "CustomCatName" || it.key() == "IngredientName" ||
                               it.key() == "Name" || it.key() == "SizeName";
            // The is_string test has to come before get<std::string>(), which throws on any other
            // JSON type. A name key that holds an object or a list goes to the else branch and is
            // searched in turn.
            if (named && it->is_string() && arabicNames.contains(it->get<std::string>()))
                *it = arabicNames.value(it->get<std::string>());
            else
                translate(*it);
        }
    } else if (node.is_array()) {
        for (auto& entry : node)
            translate(entry);
    }
}

// The names are swapped in the JSON before Checkout receives it, so the cart lines made from this
// menu carry the same language as the tiles.
Json menuIn(bool arabic) {
    Json menu = menutest::menuCategories();
    if (arabic) translate(menu);
    return menu;
}

// Two samosas, a filter coffee and a customised pizza: sizes, add-ons, a preference and a note.
void fillCart(Checkout& run, bool arabic) {
    run.addPlainItems({menutest::Samosa, menutest::Samosa, menutest::Coffee});
    // The item to customise is taken from the chosen category's list, so Pizza must be chosen
    // before at(0) is read.
    run.hub().getCategoryItemsList(menutest::Pizza);
    run.hub().prepareItemCustomization(run.hub().categoryItemList().at(0));
    // The arguments are group and entry: two entries of the first add-on group, then the second
    // entry of the next one. Anything but Changed means the cart would lack a line the picture is
    // meant to show.
    QCOMPARE(run.hub().addOnPlus(0, 0), kv::MenuScreenProvider::ChoiceResult::Changed);
    QCOMPARE(run.hub().addOnPlus(0, 1), kv::MenuScreenProvider::ChoiceResult::Changed);
    QCOMPARE(run.hub().addOnPlus(1, 1), kv::MenuScreenProvider::ChoiceResult::Changed);
    QCOMPARE(run.hub().changePreferenceTick(0, 1, true),
             kv::MenuScreenProvider::ChoiceResult::Changed);
    // The note is typed by the cashier and is not part of the menu, so translate never sees it and
    // both languages are written here. It has to be set before the item is added to the cart.
    run.hub().itemNoteController().setText(arabic ? QStringLiteral("جبن أقل من فضلك")
                                                  : QStringLiteral("less cheese please"));
    QVERIFY(run.hub().addCustomizedItemToCart());
    run.hub().getCategoryItemsList(menutest::Snacks);
}

} // namespace

class MenuScreenSnapshotTest : public QObject {
    Q_OBJECT
private slots:
    // Two kinds times two directions give four rows. The row's tag is the snapshot name itself,
    // and orderScreen reads it back for saving, so changing how the tag is built also changes what
    // the pictures are called.
    void orderScreen_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("arabic");
        for (const char* kind : {"new-order", "table-with-kot"}) {
            for (bool arabic : {false, true}) {
                const QString name = kvtest::snapshotName(
                    QStringLiteral("order-screen-") + QLatin1String(kind), kvtest::desktopWindow,
                    arabic ? Qt::RightToLeft : Qt::LeftToRight);
                QTest::newRow(qPrintable(name)) << QString::fromLatin1(kind) << arabic;
            }
        }
    }
    void orderScreen() {
        QFETCH(QString, kind);
        QFETCH(bool, arabic);
        Checkout run(menuIn(arabic));
        if (kind == u"table-with-kot") {
            run.addTable(QStringLiteral("05"));
            run.addPlainItems({menutest::Roll, menutest::Roll});
            // The KOT is made from whatever the hub's cart holds at this moment, lines and taxes
            // alike, so the two rolls must already be in the cart and may be cleared only
            // afterwards.
            auto kot = run.tables().updateOrderListIntoOfflineTableList(
                QStringLiteral("05"),
                QString::fromStdString(kv::toJsonList(run.hub().cartItemList()).dump()),
                QStringLiteral("180.0"),
                QString::fromStdString(kv::toJsonList(run.hub().cartTaxList()).dump()),
                QStringLiteral("Guest"), QStringLiteral("5001"), QString(), QString(), false);
            QVERIFY(kot.ok());
            // Without this the rolls would appear twice, once in the earlier KOT and once among
            // the new lines that fillCart adds.
            run.hub().clearCartItems();
            run.hub().updateSelectedOrderMethod(QStringLiteral("Dine In"));
            run.hub().updateSelectedTableNumber(QStringLiteral("05"));
        }
        fillCart(run, arabic);
        // The locale is set before the screen is built, so its labels are made in Arabic from the
        // start.
        if (arabic) kv::AppLocalizations::setCurrentLocale(u"ar");
        run.show(kvtest::desktopWindow, arabic ? Qt::RightToLeft : Qt::LeftToRight);
        run.pageLayout->setContentsMargins(0, 0, 0, 0);
        auto* screen = new kv::MenuScreen;
        run.pageLayout->addWidget(screen);
        // Waits with the event loop running until loading has ended; a picture taken earlier could
        // show the loader in place of the menu.
        QTRY_VERIFY(!screen->isScreenLoading());
        run.settle();
        // The direction is given to run.show, not to the screen, so this proves that it reached
        // the screen.
        QCOMPARE(screen->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);

        const auto saved =
            kvtest::saveSnapshot(run.window(), QString::fromUtf8(QTest::currentDataTag()));
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
        // QFileInfo reports size 0 for a missing file too, so this catches both an empty picture
        // and one that was never written.
        QVERIFY(QFileInfo(saved.value()).size() > 0);
    }
};

QTEST_MAIN(MenuScreenSnapshotTest)
#include "menu_screen_snapshot_test.moc"
