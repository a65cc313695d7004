// The name search of the order screens: which items of a category a typed text keeps, and in
// what order.
#include "ordering/item_name_search.h"
#include "support/event_turns.h"

#include <QTest>

namespace {

using kvtest::t;

// PAPAD is the one name without a space and Crème Brûlée the one with accents; the rows below
// depend on both.
const QStringList kMenu{t("Paneer Tikka"), t("PAPAD"), t("Masala Papad"), t("Crème Brûlée"),
                        t("Cold Coffee")};

} // namespace

// A single table-driven test: each row searches the whole menu and compares the names left, order
// included.
class ItemNameSearchTest : public QObject {
    Q_OBJECT

private slots:
    void keepsTheNamedItemsInOrder_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("empty text keeps all") << QString() << kMenu;
        QTest::newRow("any case, either side")
            << t("pAp") << QStringList{t("PAPAD"), t("Masala Papad")};
        QTest::newRow("inside a word") << t("ikk") << QStringList{t("Paneer Tikka")};
        QTest::newRow("across a space") << t("a p") << QStringList{t("Masala Papad")};
        // Lowering must reach beyond ASCII for Û to match û.
        QTest::newRow("accented letters") << t("BRÛ") << QStringList{t("Crème Brûlée")};
        QTest::newRow("no match") << t("pizza") << QStringList{};
        // The text is not trimmed: a lone space searches for a space, which drops only PAPAD.
        QTest::newRow("a space alone") << t(" ")
                                       << QStringList{t("Paneer Tikka"), t("Masala Papad"),
                                                      t("Crème Brûlée"), t("Cold Coffee")};
    }
    void keepsTheNamedItemsInOrder() {
        QFETCH(QString, text);
        QList<kv::MenuItem> items;
        QStringList lowered;
        for (const QString& name : kMenu) {
            // The size is read before the item is added, so the ids run from 1.
            items.push_back(kv::MenuItem(kv::MenuJsonView::own(nlohmann::ordered_json{
                {"ItemId", items.size() + 1}, {"ItemName", name.toStdString()}})));
            // Stays in step with items: the same index must mean the same dish.
            lowered.push_back(name.toLower());
        }
        QStringList shown;
        // The typed text goes in unlowered, so the search itself has to handle its case.
        for (const kv::MenuItem& item : kv::itemsNamed(items, lowered, text))
            shown.push_back(item.itemName());
        QTEST(shown, "shown");
    }
};

QTEST_GUILESS_MAIN(ItemNameSearchTest)
#include "item_name_search_test.moc"
