// The list panes' shared rules: busy until a load ends, the redraw rule, the three-character
// search and the icon's search over the shown rows.
#include "catalogue/list_page_state.h"

#include <QTest>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;
using kv::ListPageState;

namespace {

QStringList names(const Json& rows) {
    QStringList out;
    if (!rows.is_array()) return {QStringLiteral("absent")};
    for (const Json& row : rows)
        out << QString::fromStdString(row.value("name", std::string()));
    return out;
}

Json rowsOf(const QStringList& names) {
    Json rows = Json::array();
    for (const QString& name : names)
        rows.push_back({{"name", name.toStdString()}});
    return rows;
}

} // namespace

class ListPageStateTest : public QObject {
    Q_OBJECT
private slots:
    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        const QStringList all{QStringLiteral("Pizza"), QStringLiteral("PIZZA Slice"),
                              QStringLiteral("Pasta")};
        QTest::newRow("empty") << QString() << all;
        QTest::newRow("two characters show everything") << QStringLiteral("zz") << all;
        QTest::newRow("lower case finds upper case")
            << QStringLiteral("pizz")
            << QStringList{QStringLiteral("Pizza"), QStringLiteral("PIZZA Slice")};
        QTest::newRow("inside the name")
            << QStringLiteral("sli") << QStringList{QStringLiteral("PIZZA Slice")};
        QTest::newRow("no match") << QStringLiteral("xyz") << QStringList{};
    }
    void search() {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        Json cache = rowsOf(
            {QStringLiteral("Pizza"), QStringLiteral("PIZZA Slice"), QStringLiteral("Pasta")});
        ListPageState state([&] { return cache; },
                            [](const Json& row) {
                                return QString::fromStdString(row.value("name", std::string()));
                            });
        state.setSearchText(text);
        QCOMPARE(names(state.rows()), shown);
        QCOMPARE(state.filtering(), text.size() >= 3);
    }

    // An empty box follows the cache at each redraw; a search keeps its rows until the text
    // changes; clearing it follows the cache again.
    void redrawRule() {
        Json cache = rowsOf({QStringLiteral("Tea"), QStringLiteral("Teacake")});
        ListPageState state([&] { return cache; },
                            [](const Json& row) {
                                return QString::fromStdString(row.value("name", std::string()));
                            });
        QVERIFY(state.busy());
        QVERIFY(!state.finishLoad(kv::Status()));
        QVERIFY(!state.busy());
        cache.push_back({{"name", "Teapot"}});
        state.redraw();
        QCOMPARE(state.rows().size(), 3u);
        state.setSearchText(QStringLiteral("teac"));
        cache = Json(nullptr);
        state.redraw();
        QCOMPARE(names(state.rows()), QStringList{QStringLiteral("Teacake")});
        state.setSearchText(QString());
        QVERIFY(state.absent());
    }

    // A failed load never leaves the pane busy: it asks for the failure toast and shows what the
    // cache holds (its empty state); the next good load clears the failure.
    void failedLoad() {
        Json cache = Json(nullptr);
        ListPageState state([&] { return cache; }, [](const Json&) { return QString(); });
        QVERIFY(state.finishLoad(kv::Status(kv::Error{QStringLiteral("offline")})));
        QVERIFY(!state.busy());
        QVERIFY(state.loadFailed());
        cache = rowsOf({QStringLiteral("A")});
        QVERIFY(!state.finishLoad(kv::Status()));
        QVERIFY(!state.loadFailed());
        QCOMPARE(state.rows().size(), 1u);
    }

    // The magnifier filters the rows shown now, not the whole cache.
    void iconSearchNarrowsTheShownRows() {
        Json cache = rowsOf({QStringLiteral("Burger"), QStringLiteral("Burrito")});
        ListPageState state([&] { return cache; },
                            [](const Json& row) {
                                return QString::fromStdString(row.value("name", std::string()));
                            });
        state.setSearchText(QStringLiteral("bur"));
        cache =
            rowsOf({QStringLiteral("Burger"), QStringLiteral("Burrito"), QStringLiteral("Bursa")});
        state.searchShown();
        QCOMPARE(names(state.rows()),
                 (QStringList{QStringLiteral("Burger"), QStringLiteral("Burrito")}));
    }
};

QTEST_GUILESS_MAIN(ListPageStateTest)
#include "list_page_state_test.moc"
