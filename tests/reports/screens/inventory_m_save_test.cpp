// Saving stock on the phone item page against the local back end: the totals each entry gives,
// the exact inserts, the form's entries across redraws and tiles, and one save at a time.
#include "inventory_m_fixture.h"

#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>

using inventoryphonetest::InventoryPhoneRun;
using inventoryphonetest::Json;
using inventoryphonetest::t;

namespace {

// The letter and colon at the front are part of the text that takeToasts() is compared with, so a
// success and a refusal cannot be mistaken for each other.
const QString added = t("S:Stock Added Successfully..!!");
const QString enterValue = t("F:Please enter value..!!");
const QString invalid = t("F:Enter valid characters..!!");

} // namespace

// Each test walks the same path: openItem() goes from the Configure Stock frame through a category
// to one item's open tile, enter() and save() drive the form, and takeToasts(), sentTotals() or
// the raw requests tell what came of it. The expected totals rest on the back end's starting
// stock: 12 for Masala Tea, 4 for the Regular pizza, and none yet for Filter Coffee and the Large
// pizza.
class InventoryMSaveTest : public QObject {
    Q_OBJECT
    std::unique_ptr<InventoryPhoneRun> f;

    // The item page of the category with the item's tile open.
    kv::ConfigureItemPage* openItem(const char* category, const char* item) {
        f->openFrame(2);
        kv::ConfigureItemPage* page = f->openCategory(category);
        // A missing category comes back as null for the caller to QVERIFY. The macro cannot stand
        // in here, because on failure it returns without a value and this function returns a
        // pointer.
        if (!page) return nullptr;
        f->openTile(item);
        return page;
    }

private slots:
    // Runs before every data row as well as every plain test, so stock saved by one row does not
    // shift the totals of the next.
    void init() { f = std::make_unique<InventoryPhoneRun>(); }
    // Assigning in init() would build the new run before destroying the old one. Emptying the
    // pointer here means two runs never exist side by side, and it happens after a failed test
    // too.
    void cleanup() { f.reset(); }

    // Entries are listed in the order of the form's fields. A sent total reads item/size=stock,
    // with size 0 for an item without variants. An empty sent list marks a refused form, and
    // totals() relies on that when it checks the fields afterwards.
    void totals_data() {
        QTest::addColumn<QString>("preset"); // "item/size=stock" set on the back end first
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QStringList>("sent");
        // The return type is spelled out because a plain lambda would return QTestData by value,
        // and that class cannot be copied. The reference lets each row go on with its << chain.
        const auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
        const QString bev = t("Beverages"), tea = t("Masala Tea"), coffee = t("Filter Coffee");
        const QString pizzas = t("Pizza"), pizza = t("Farmhouse Pizza");
        // The preset replaces the starting 12, so the total is 10 + 7 = 17; without it the same
        // entry would send 19.
        row("leading zeros: 007 on 10 sends 17")
            << t("101/0=10") << bev << tea << QStringList{t("007")} << added
            << QStringList{t("101/0=17")};
        // An item without stock counts from 0. Counting from the -1 that the View Stock tab shows
        // for it would send 4.
        row("never stocked item: 5 sends 5")
            << t("") << bev << coffee << QStringList{t("5")} << added << QStringList{t("102/0=5")};
        // Twenty digits pass the check for valid characters but do not fit a 64-bit number, so the
        // entry counts as 0. The form is still saved, and the unchanged 12 is sent with the
        // success toast.
        row("digits past 64 bits add nothing")
            << t("") << bev << tea << QStringList{t("99999999999999999999")} << added
            << QStringList{t("101/0=12")};
        row("item: empty field") << t("") << bev << tea << QStringList{t("")} << enterValue
                                 << QStringList();
        // The entry is refused as a whole; the leading 12 is not taken as an amount.
        row("item: 12a") << t("") << bev << tea << QStringList{t("12a")} << invalid
                         << QStringList();
        row("item: 1.5") << t("") << bev << tea << QStringList{t("1.5")} << invalid
                         << QStringList();
        // The sign itself is refused here, since 12 - 3 = 9 would be a valid total. Variant fields
        // do accept a minus, as the next row shows.
        row("item: -3") << t("") << bev << tea << QStringList{t("-3")} << invalid << QStringList();
        // One filled field is enough to save the whole form, and every variant is then sent. The
        // empty Large field adds nothing to a stock that counts as 0, hence 201/12=0.
        row("variant: -2 on 5 sends 3, the empty one its stock")
            << t("201/11=5") << pizzas << pizza << QStringList{t("-2"), t("")} << added
            << QStringList{t("201/11=3"), t("201/12=0")};
        row("variant: 3 on a never stocked variant sends 3")
            << t("") << pizzas << pizza << QStringList{t(""), t("3")} << added
            << QStringList{t("201/11=4"), t("201/12=3")};
        // Unlike the single item field, a variant field with letters does not stop the save:
        // Regular adds 0 to its 4 and both variants go out.
        row("variant: letters count as nothing")
            << t("") << pizzas << pizza << QStringList{t("abc"), t("")} << added
            << QStringList{t("201/11=4"), t("201/12=0")};
        row("variant: all fields empty")
            << t("") << pizzas << pizza << QStringList{t(""), t("")} << enterValue << QStringList();
        // Regular would fall to 4 - 5 = -1. That refuses the whole form, so the valid 2 for Large
        // is not sent either.
        row("variant: a total below 0 is refused")
            << t("") << pizzas << pizza << QStringList{t("-5"), t("2")} << invalid << QStringList();
    }
    void totals() {
        QFETCH(QString, preset);
        QFETCH(QString, category);
        QFETCH(QString, item);
        QFETCH(QStringList, entries);
        QFETCH(QString, toast);
        QFETCH(QStringList, sent);
        if (!preset.isEmpty()) {
            // Splitting at either sign turns "201/11=5" into 201, 11 and 5: item, size and stock.
            const QStringList parts = preset.split(QRegularExpression(t("[/=]")));
            const qint64 size = parts.at(1).toLongLong();
            // The stock must be set before the page opens, because the totals are counted from
            // what the page has loaded. Size 0 becomes an empty optional, the form for an item
            // without variants.
            f->catalogue().setStock(parts.at(0).toLongLong(),
                                    size ? std::optional<qint64>(size) : std::nullopt,
                                    Json(parts.at(2).toLongLong()));
        }
        QVERIFY(openItem(qPrintable(category), qPrintable(item)));
        f->enter(entries);
        f->save();
        QCOMPARE(f->takeToasts(), QStringList{toast});
        QCOMPARE(f->sentTotals(), sent);
        // A saved form starts empty again; a refused one keeps what was typed.
        for (int k = 0; k < entries.size(); ++k) {
            // An item without variants has one field with no number in its name, while variant
            // fields are numbered from 1. Both conditions are needed to choose the plain name: a
            // single entry and that field on screen.
            const QString field = entries.size() == 1 && f->shown("configureItemAdd")
                                      ? t("configureItemAdd")
                                      : t("configureItemAdd%1").arg(k + 1);
            QCOMPARE(f->fieldText(qPrintable(field)), sent.isEmpty() ? entries.at(k) : QString());
        }
    }

    void insertBodies() {
        const QByteArray header("application/json; charset=utf-8");
        QVERIFY(openItem("Beverages", "Masala Tea"));
        f->enter({t("5")});
        f->save();
        const auto teaInserts = f->backend.requestsTo(inventoryphonetest::insertPath);
        QCOMPARE(teaInserts.size(), 1);
        // The body is compared byte for byte, so key order and types count: the shop id is a
        // string, the other values are numbers. The stock is the new total, 12 + 5, and not the 5
        // typed.
        QCOMPARE(teaInserts.first().body,
                 QByteArray(R"({"shopid":"101","itemid":101,"sizeid":0,"stock":17})"));
        QCOMPARE(teaInserts.first().header("Content-type"), header);

        // Drops the tea insert, so that the count further down sees just the two pizza inserts.
        // Toasts are not dropped with it.
        f->backend.clearRequests();
        f->click("configureItemBack");
        f->answered();
        QVERIFY(f->openCategory("Pizza"));
        f->openTile("Farmhouse Pizza");
        f->enter({t("1"), t("2")});
        f->save();
        // One toast per save, not per insert: the first belongs to the tea save, whose toast was
        // not taken above, and the second covers both pizza variants.
        QCOMPARE(f->takeToasts(), (QStringList{added, added}));
        // The two inserts run side by side; each carries its variant's new total.
        auto pizzaInserts = f->backend.requestsTo(inventoryphonetest::insertPath);
        QCOMPARE(pizzaInserts.size(), 2);
        // Arrival order is not fixed for parallel requests. The bodies first differ at the size
        // id, so sorting puts 11 before 12.
        std::sort(pizzaInserts.begin(), pizzaInserts.end(),
                  [](const auto& a, const auto& b) { return a.body < b.body; });
        QCOMPARE(pizzaInserts.at(0).body,
                 QByteArray(R"({"shopid":"101","itemid":201,"sizeid":11,"stock":5})"));
        QCOMPARE(pizzaInserts.at(1).body,
                 QByteArray(R"({"shopid":"101","itemid":201,"sizeid":12,"stock":2})"));
        for (const auto& request : pizzaInserts) {
            QCOMPARE(request.method, QByteArray("POST"));
            QCOMPARE(request.header("Content-type"), header);
        }
        // The tea still holds its 17 after the pizza save, so the later inserts touched their own
        // item alone.
        QCOMPARE(f->backendStock("Masala Tea"), t("17"));
        QCOMPARE(f->backendStock("Farmhouse Pizza", "Regular"), t("5"));
        QCOMPARE(f->backendStock("Farmhouse Pizza", "Large"), t("2"));
    }

    void aSecondSaveAddsToTheFirst() {
        QVERIFY(openItem("Pizza", "Farmhouse Pizza"));
        f->enter({t("6"), t("")});
        f->save();
        f->enter({t("1"), t("1")});
        f->save();
        // The list is grouped by item and size, not by save. Regular goes 4 + 6 = 10 and then 10 +
        // 1 = 11; Large goes 0 + 0 = 0 and then 0 + 1 = 1. A second save that still counted from
        // the loaded 4 would send 5.
        QCOMPARE(f->sentTotals(),
                 (QStringList{t("201/11=10"), t("201/11=11"), t("201/12=0"), t("201/12=1")}));
        QCOMPARE(f->backendStock("Farmhouse Pizza", "Regular"), t("11"));
        // The saved totals reached the shared state, which the next visit starts from.
        const Json& items = f->catalogueState().stockItemList();
        QCOMPARE(inventoryphonetest::dumped(items[0]["foodItemSizeList"][0]["curr_stock"]),
                 t("11"));
    }

    void entriesSurviveRedraws() {
        kv::ConfigureItemPage* page = openItem("Pizza", "Farmhouse Pizza");
        QVERIFY(page);
        f->typeInto("configureItemAdd1", t("3"));
        f->typeInto("configureItemAdd2", t("2"));
        // A QPointer turns null when its widget is deleted. The check below thus proves that the
        // tiles really were rebuilt; without it the test would pass on a field that was never
        // replaced.
        QPointer<QLineEdit> before = f->shown<QLineEdit>("configureItemAdd1");
        // Change notices of the shared state draw the tiles anew.
        emit f->catalogueState().changed();
        emit f->reports().changed();
        f->answered();
        QVERIFY(!before);
        QCOMPARE(f->fieldText("configureItemAdd1"), t("3"));
        QCOMPARE(f->fieldText("configureItemAdd2"), t("2"));
        // So does a search that leaves the item where it was.
        f->typeInto("configureItemSearch", t("farm"));
        QCOMPARE(page->selectedIndex(), 0);
        QCOMPARE(f->fieldText("configureItemAdd1"), t("3"));
        f->save();
        // The restored texts also count in the save: 4 + 3 = 7 and 0 + 2 = 2.
        QCOMPARE(f->sentTotals(), (QStringList{t("201/11=7"), t("201/12=2")}));
    }

    void aRedrawKeepsThePlaceInTheList() {
        // A short window, so the open tile scrolls.
        f->reports().updateSelectedTab(2);
        f->open<kv::InventoryHomePageM>(QSize(400, 330));
        f->answered();
        QVERIFY(f->openCategory("Beverages"));
        f->openTile("Filter Coffee");
        QPointer<QScrollArea> list = f->shown<QScrollArea>("configureItemList");
        QVERIFY(list);
        QScrollBar* bar = list->verticalScrollBar();
        // With nothing to scroll, the old and new positions would both be 0 and the last
        // comparison would prove nothing.
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        const int scrolled = bar->value();
        emit f->catalogueState().changed();
        f->answered();
        QVERIFY(!list); // drawn anew
        auto* drawnAgain = f->shown<QScrollArea>("configureItemList");
        QVERIFY(drawnAgain);
        QCOMPARE(drawnAgain->verticalScrollBar()->value(), scrolled);
    }

    void tilesOpenOneAtATime() {
        kv::ConfigureItemPage* page = openItem("Beverages", "Masala Tea");
        QVERIFY(page);
        // Fields of different items share one object name, so a lookup by name could hide a second
        // open tile. Only visible ones count, since a closed tile may still own its field.
        const auto openFields = [this] {
            int count = 0;
            for (auto* field : f->window.widget()->findChildren<QLineEdit*>(t("configureItemAdd")))
                count += field->isVisible() ? 1 : 0;
            return count;
        };
        f->typeInto("configureItemAdd", t("4"));
        // Another tile opens empty and closes the first.
        f->openTile("Filter Coffee");
        QCOMPARE(page->selectedIndex(), 1);
        QCOMPARE(openFields(), 1);
        QCOMPARE(f->fieldText("configureItemAdd"), QString());
        f->typeInto("configureItemAdd", t("2"));
        // Closing the open tile leaves all closed; opened again, it starts empty.
        f->openTile("Filter Coffee");
        QCOMPARE(page->selectedIndex(), -1);
        QCOMPARE(openFields(), 0);
        f->openTile("Filter Coffee");
        QCOMPARE(f->fieldText("configureItemAdd"), QString());
        // A search that puts another item at the open position does not hand it the amount.
        f->openTile("Masala Tea");
        f->typeInto("configureItemAdd", t("4"));
        f->typeInto("configureItemSearch", t("coffee"));
        QCOMPARE(f->namesShown("configureItemTile", "configureItemName"),
                 QStringList{t("Filter Coffee")});
        // Masala Tea was open at index 0 and Filter Coffee now stands there. The index alone looks
        // unchanged, so a typed amount has to be tied to the item, not to the position.
        QCOMPARE(page->selectedIndex(), 0);
        QCOMPARE(f->fieldText("configureItemAdd"), QString());
    }

    void aSecondPressWhileSavingSendsNothing() {
        QVERIFY(openItem("Beverages", "Masala Tea"));
        // Holds the answer back for 150 ms, so the second press falls while the first save is
        // still under way. It has to be set before the first press.
        f->stock().delay(t("InsertItemStock"), 150);
        f->enter({t("5")});
        f->click("configureItemSave");
        // Confirms that the save is still running; otherwise the second press would be an ordinary
        // new save.
        QVERIFY(f->reports().isSavingStock());
        f->click("configureItemSave");
        f->answered();
        QTRY_VERIFY(!f->reports().isSavingStock());
        // A second save let through would show here as another total and below as another toast.
        QCOMPARE(f->sentTotals(), QStringList{t("101/0=17")});
        QCOMPARE(f->takeToasts(), QStringList{added});
    }
};

QTEST_MAIN(InventoryMSaveTest)
#include "inventory_m_save_test.moc"
