// The name search of the order screens: which items of a category a typed text keeps, and in
// what order.
#include "ordering/item_name_search.h"

#include <QTest>

namespace {

QString q(const char* text) {
    return QString::fromUtf8(text);
}

const QStringList kMenu{q("Paneer Tikka"), q("PAPAD"), q("Masala Papad"), q("Crème Brûlée"),
                        q("Cold Coffee")};

} // namespace

class ItemNameSearchTest : public QObject {
    Q_OBJECT

private slots:
    void keepsTheNamedItemsInOrder_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("empty text keeps all") << QString() << kMenu;
        QTest::newRow("any case, either side")
            << q("pAp") << QStringList{q("PAPAD"), q("Masala Papad")};
        QTest::newRow("inside a word") << q("ikk") << QStringList{q("Paneer Tikka")};
        QTest::newRow("across a space") << q("a p") << QStringList{q("Masala Papad")};
        QTest::newRow("accented letters") << q("BRÛ") << QStringList{q("Crème Brûlée")};
        QTest::newRow("no match") << q("pizza") << QStringList{};
        QTest::newRow("a space alone") << q(" ")
                                       << QStringList{q("Paneer Tikka"), q("Masala Papad"),
                                                      q("Crème Brûlée"), q("Cold Coffee")};
    }
    void keepsTheNamedItemsInOrder() {
        QFETCH(QString, text);
        QList<kv::MenuItem> items;
        QStringList lowered;
        for (const QString& name : kMenu) {
            items.push_back(kv::MenuItem(kv::MenuJsonView::own(nlohmann::ordered_json{
                {"ItemId", items.size() + 1}, {"ItemName", name.toStdString()}})));
            lowered.push_back(name.toLower());
        }
        QStringList shown;
        for (const kv::MenuItem& item : kv::itemsNamed(items, lowered, text))
            shown.push_back(item.itemName());
        QTEST(shown, "shown");
    }
};

QTEST_GUILESS_MAIN(ItemNameSearchTest)
#include "item_name_search_test.moc"
