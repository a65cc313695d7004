// The item code search: narrowing the grid while typing, adding exact matches on submit.
#include "menu_fixture.h"

#include "harness/task_wait.h"

#include <QSignalSpy>

using Json = nlohmann::ordered_json;
using kvtest::menuCategory;
using kvtest::plainItem;
using kvtest::waitForTask;

namespace {

// The item comes in by value, so the caller's object stays unchanged. The code is a Json value,
// not a string, so a test can store a text, an integer or a null.
Json coded(Json item, Json code) {
    item["item_code"] = std::move(code);
    return item;
}

Json snacks() {
    // Both this item and PlainS1 carry the code S1. This one has a size list, so a submit has to
    // ask for the size before anything goes into the cart.
    Json sized = coded(plainItem(8, "SizedS1", 0), "S1");
    sized["IsSizeAvailable"] = 1;
    sized["SizeListWidget"] =
        Json::array({{{"SizeName", "Regular"}, {"SizeId", 81}, {"Price", 90}}});
    // Not passed through coded(), so no code is set here, unlike NullCode, whose code is set to
    // null.
    Json nameless = plainItem(6, "Nameless", 60);
    // Order and count matter: the tests compare names in this order, expect nine of them, and
    // expect SizedS1 at position 7 counted from zero. The codes 12, 123 and 512 hold "12" as the
    // whole code, at its start and at its end.
    return Json::array(
        {coded(plainItem(1, "Twelve", 10), "12"), coded(plainItem(2, "OneTwoThree", 20), "123"),
         coded(plainItem(3, "FiveTwelve", 30), "512"), coded(plainItem(4, "Seven", 40), 7),
         coded(plainItem(5, "Alpha", 50), "AB1"), nameless,
         coded(plainItem(7, "NullCode", 70), nullptr), sized,
         coded(plainItem(9, "PlainS1", 15), "S1")});
}

} // namespace

// Runs each search against a hub loaded with snacks() and then reads back what a user would see:
// the grid, the cart, the input and any pop-up request. The helpers go through hub(), so they work
// only between init() and cleanup().
class CodeSearchTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::HubFixture> m_fx;
    kv::MenuScreenProvider& hub() { return *m_fx->hub; }

    // Keeps the grid's order, so comparing the result checks the order as well as the content.
    QStringList shownNames() {
        QStringList names;
        for (const auto& item : hub().shownItemList())
            names.push_back(item.itemName());
        return names;
    }
    QStringList cartText() {
        QStringList lines;
        for (const auto& line : hub().cartItemList())
            lines.push_back(line.orderItemName() + QStringLiteral(" x") +
                            QString::number(line.orderItemQty()));
        return lines;
    }
    // The screens keep the input in itemCodeController and search with its text.
    kv::Status search(const QString& code, bool add) {
        hub().itemCodeController().setText(code);
        // The search hands back a task. Waiting for it here means that the checks after search()
        // see its finished result.
        return waitForTask(hub().itemCodeSearchFilter(code, add));
    }

private slots:
    // Qt Test calls this before every test function and every data row, so no cart line or filter
    // carries over from one row to the next.
    void init() {
        m_fx = std::make_unique<kvtest::HubFixture>();
        m_fx->loadMenu(Json::array({menuCategory(4, "Snacks", snacks())}));
    }
    void cleanup() { m_fx.reset(); }

    void search_data() {
        // The whole category in snacks() order, expected for empty input and after a submit that
        // found its code.
        const QStringList all = {
            QStringLiteral("Twelve"),   QStringLiteral("OneTwoThree"), QStringLiteral("FiveTwelve"),
            QStringLiteral("Seven"),    QStringLiteral("Alpha"),       QStringLiteral("Nameless"),
            QStringLiteral("NullCode"), QStringLiteral("SizedS1"),     QStringLiteral("PlainS1")};
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("add");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("cart");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QList<int>>("popUps");
        // Typing matches any part of a code, so 12, 123 and 512 all stay. The cart and the input
        // are left alone.
        QTest::newRow("typing 12")
            << "12" << false
            << QStringList{QStringLiteral("Twelve"), QStringLiteral("OneTwoThree"),
                           QStringLiteral("FiveTwelve")}
            << QStringList{} << "12" << QList<int>{};
        // Submitting needs the whole code, so only Twelve is added, not 123 or 512. After a hit
        // the input is emptied and the full grid returns.
        QTest::newRow("submit 12")
            << "12" << true << all << QStringList{QStringLiteral("Twelve x1")} << ""
            << QList<int>{};
        QTest::newRow("typing ab") << "ab" << false << QStringList{QStringLiteral("Alpha")}
                                   << QStringList{} << "ab" << QList<int>{};
        // The filter ignores case and still shows Alpha, but the exact match does not, so "ab"
        // adds nothing. Without a hit the grid stays narrowed and the input stays.
        QTest::newRow("submit ab: case matters")
            << "ab" << true << QStringList{QStringLiteral("Alpha")} << QStringList{} << "ab"
            << QList<int>{};
        QTest::newRow("submit AB1")
            << "AB1" << true << all << QStringList{QStringLiteral("Alpha x1")} << ""
            << QList<int>{};
        // The code is stored as the number 7, yet the typed text "7" has to match it.
        QTest::newRow("integer code")
            << "7" << true << all << QStringList{QStringLiteral("Seven x1")} << "" << QList<int>{};
        // "nul" is part of the name NullCode and of the word null, yet the grid is empty: the
        // filter looks at neither names nor null codes.
        QTest::newRow("no code never matches")
            << "nul" << false << QStringList{} << QStringList{} << "nul" << QList<int>{};
        QTest::newRow("empty input") << "" << false << all << QStringList{} << "" << QList<int>{};
        // Both holders of S1 are handled in one submit: PlainS1 goes into the cart, SizedS1 asks
        // for its pop-up. The 7 is its position in the grid, not its id 8.
        QTest::newRow("pop-up and plain line share a code")
            << "S1" << true << all << QStringList{QStringLiteral("PlainS1 x1")} << ""
            << QList<int>{7};
    }
    void search() {
        QFETCH(QString, code);
        QFETCH(bool, add);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, cart);
        QFETCH(QString, input);
        QFETCH(QList<int>, popUps);
        // Has to exist before the search, since a spy records only signals emitted after it was
        // created.
        QSignalSpy popUpSpy(&hub(), &kv::MenuScreenProvider::itemCustomizationPopUpRequested);
        // The status is ok for every row, also when nothing matches.
        QVERIFY(search(code, add).ok());
        QCOMPARE(shownNames(), shown);
        QCOMPARE(cartText(), cart);
        QCOMPARE(hub().itemCodeController().text(), input);
        QList<int> requested;
        for (const auto& call : popUpSpy)
            requested.push_back(call.at(0).toInt());
        QCOMPARE(requested, popUps);
        if (!popUps.isEmpty()) // the pop-up opens prepared for that item
            QCOMPARE(hub().customizationItem().itemName(), QStringLiteral("SizedS1"));
    }

    void sameCodeTwiceRaisesTheLine() {
        QVERIFY(search(QStringLiteral("12"), true).ok());
        QVERIFY(search(QStringLiteral("12"), true).ok());
        QCOMPARE(cartText(), QStringList{QStringLiteral("Twelve x2")});
        QCOMPARE(hub().cartItemCount(), 2);
        // Two units at 10 on a single line.
        QCOMPARE(hub().cartTotalAmount(), 20.0);
        QCOMPARE(QString::fromStdString(hub().cartItemList()[0].itemTax().dump()),
                 QStringLiteral("[]"));
    }

    // Each category is searched in its own items, by code and by lower-cased name, also when
    // another category was searched before it.
    void eachCategorySearchesItsOwnItems() {
        // 120 contains "12" and 9 does not, so the filter leaves one drink. The capitals in the
        // first name show that the stored names are lowered.
        const Json drinks = Json::array({coded(plainItem(11, "Mango LASSI", 40), "120"),
                                         coded(plainItem(12, "Chai", 15), "9")});
        m_fx->loadMenu(
            Json::array({menuCategory(4, "Snacks", snacks()), menuCategory(5, "Drinks", drinks)}));
        // The second round enters each category after the other one was searched, so leftovers
        // from the previous category would show up.
        for (int round = 0; round < 2; ++round) {
            hub().getCategoryItemsList(0);
            QVERIFY(search(QStringLiteral("12"), false).ok());
            QCOMPARE(shownNames(),
                     (QStringList{QStringLiteral("Twelve"), QStringLiteral("OneTwoThree"),
                                  QStringLiteral("FiveTwelve")}));
            // All nine names are held although the filter shows three items.
            QCOMPARE(hub().categoryItemNamesLowered().size(), 9);
            QCOMPARE(hub().categoryItemNamesLowered().first(), QStringLiteral("twelve"));

            hub().getCategoryItemsList(1);
            QVERIFY(search(QStringLiteral("12"), false).ok());
            QCOMPARE(shownNames(), QStringList{QStringLiteral("Mango LASSI")});
            QCOMPARE(hub().categoryItemNamesLowered(),
                     (QStringList{QStringLiteral("mango lassi"), QStringLiteral("chai")}));
        }
    }

    void itemWithUnusablePriceEndsTheSearch() {
        Json broken =
            coded(plainItem(10, "Broken", "abc", Json::array({kvtest::taxRate("VAT", 5)})), "X9");
        m_fx->loadMenu(Json::array({menuCategory(4, "Snacks", Json::array({broken}))}));
        // Narrowing the grid needs no price, so the unusable "abc" does no harm until the submit.
        QVERIFY(search(QStringLiteral("X"), false).ok());
        // The exact hit has to build a cart line from that price, and the search reports the
        // failure. The cart stays empty and the grid stays narrowed.
        QVERIFY(!search(QStringLiteral("X9"), true).ok());
        QVERIFY(hub().cartItemList().isEmpty());
        QCOMPARE(shownNames(), QStringList{QStringLiteral("Broken")});
    }
};

// Runs the tests with a QCoreApplication, without a GUI. The moc include after it is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(CodeSearchTest)
#include "code_search_test.moc"
