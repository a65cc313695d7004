// A big menu on both order screens as a cashier sees it: wherever the item grid is scrolled, the
// tiles in view show the menu's items in menu order (the first at the top, the last at the end),
// a tap on a tile takes the item drawn there, and a search after scrolling shows exactly its
// matches; all that from tiles for the rows in view only.
#include "checkout_fixture.h"

#include "foundation/my_http_overrides.h"
#include "foundation/settings.h"
#include "local_backend/local_backend.h"
#include "local_backend/menu_endpoints.h"
#include "menu/screens/item_card.h"
#include "menu/screens/item_customization_pop_up.h"
#include "online/orders_api_service.h"
#include "ordering/screens/menu_screen.h"
#include "ordering/screens/menu_screen_m.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <memory>

using checkouttest::Checkout;
using checkouttest::Json;
using menutest::t;

namespace {

constexpr int kItems = 2000;

// The big shop's menu with "All Items" in front, as a download leaves it.
Json bigMenu() {
    Json list = kvtest::bigShopMenu(kItems, 20);
    list.insert(list.begin(), kv::MenuCategory::buildAllItems(list));
    return list;
}

QStringList allNames() {
    QStringList names;
    for (const Json& category : kvtest::bigShopMenu(kItems, 20))
        for (const Json& item : category["ItemListWidget"])
            names << QString::fromStdString(item["ItemName"].get<std::string>());
    return names;
}

// The order screen of one layout, opened over the big menu; the phone page asks a local back
// end for new web orders as it does at the counter.
struct BigMenu : Checkout {
    std::unique_ptr<kvtest::LocalBackend> backend;
    QWidget* screen = nullptr;

    explicit BigMenu(bool phone) : Checkout(bigMenu()) {
        if (phone) {
            backend = std::make_unique<kvtest::LocalBackend>();
            QVERIFY(backend->start());
            backend->useAsBackends();
            registry->add<kv::OrdersApiService>(t("OrdersApiService"));
            show(kvtest::phoneWindow);
            pageLayout->setContentsMargins(0, 0, 0, 0);
            auto* page = new kv::MenuScreenM;
            pageLayout->addWidget(page);
            QVERIFY(QTest::qWaitFor([page] { return !page->isScreenLoading(); }));
            screen = page;
        } else {
            show();
            auto* page = new kv::MenuScreen;
            pageLayout->addWidget(page);
            QVERIFY(QTest::qWaitFor([page] { return !page->isScreenLoading(); }));
            screen = page;
        }
        settle();
    }
    ~BigMenu() {
        [[maybe_unused]] const bool ended =
            QTest::qWaitFor([] { return kv::httpRequestsInFlight() == 0; }, 15000);
        pageWindow.close();
        kv::Settings::clearOverrides();
    }

    QScrollArea* itemScroll() const { return screen->findChild<QScrollArea*>(t("itemGrid")); }

    // The tiles whose middle a person sees in the grid's view, row by row.
    QList<kv::ItemCard*> tilesInView() const {
        QScrollArea* area = itemScroll();
        QList<kv::ItemCard*> seen;
        if (!area) return seen;
        QWidget* view = area->viewport();
        for (auto* card : area->findChildren<kv::ItemCard*>()) {
            if (!card->isVisible()) continue;
            const QPoint middle = card->mapTo(view, card->rect().center());
            if (view->rect().contains(middle)) seen << card;
        }
        std::sort(seen.begin(), seen.end(), [view](kv::ItemCard* a, kv::ItemCard* b) {
            const QPoint pa = a->mapTo(view, QPoint(0, 0));
            const QPoint pb = b->mapTo(view, QPoint(0, 0));
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        return seen;
    }
    QStringList namesInView() const {
        QStringList names;
        for (kv::ItemCard* card : tilesInView())
            names << card->nameText();
        return names;
    }
};

} // namespace

class MenuScreenBigMenuTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { kv::Settings::clearOverrides(); }

    void theViewShowsTheMenuInOrderWhereverItIsScrolled_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<double>("scrolledTo"); // of the scroll range
        for (const bool phone : {false, true}) {
            const char* layout = phone ? "phone" : "desktop";
            QTest::newRow(qPrintable(QStringLiteral("%1, top").arg(t(layout)))) << phone << 0.0;
            QTest::newRow(qPrintable(QStringLiteral("%1, a third down").arg(t(layout))))
                << phone << 0.33;
            QTest::newRow(qPrintable(QStringLiteral("%1, end").arg(t(layout)))) << phone << 1.0;
        }
    }
    void theViewShowsTheMenuInOrderWhereverItIsScrolled() {
        QFETCH(bool, phone);
        QFETCH(double, scrolledTo);
        BigMenu run(phone);
        const QStringList names = allNames();
        QCOMPARE(run.hub().shownItemList().size(), kItems); // "All Items"
        QScrollBar* bar = run.itemScroll()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(int(bar->maximum() * scrolledTo));
        run.settle();

        // A run of the menu's names in menu order fills the view from edge to edge.
        const QStringList shown = run.namesInView();
        QVERIFY(shown.size() >= (phone ? 4 : 8));
        const qsizetype first = names.indexOf(shown.first());
        QCOMPARE(shown, names.mid(first, shown.size()));
        if (scrolledTo == 0.0) QCOMPARE(first, 0);
        if (scrolledTo == 1.0) QCOMPARE(shown.last(), names.last());
        if (scrolledTo > 0 && scrolledTo < 1) {
            QVERIFY(first > 0);
            QVERIFY(first + shown.size() < names.size());
        }
        // Tiles exist for the rows in view and little more.
        QVERIFY2(run.screen->findChildren<kv::ItemCard*>().size() <= 3 * shown.size() + 8,
                 qPrintable(QString::number(run.screen->findChildren<kv::ItemCard*>().size())));

        // A tap takes the item drawn under the finger: a plain one goes into the cart, one with
        // options opens its pop-up.
        kv::ItemCard* tapped = run.tilesInView().at(shown.size() / 2);
        const QString name = tapped->nameText();
        QTest::mouseClick(tapped, Qt::LeftButton);
        run.settle();
        if (auto* popUp = run.top<kv::ItemCustomizationPopUp>()) {
            QCOMPARE(popUp->headerName(), name);
        } else {
            QCOMPARE(run.hub().cartItemList().size(), 1);
            QCOMPARE(run.hub().cartItemList().first().orderItemName(), name);
        }
    }

    void aSearchAfterScrollingShowsExactlyItsMatches_data() {
        QTest::addColumn<bool>("phone");
        QTest::newRow("desktop") << false;
        QTest::newRow("phone") << true;
    }
    void aSearchAfterScrollingShowsExactlyItsMatches() {
        QFETCH(bool, phone);
        BigMenu run(phone);
        QScrollBar* bar = run.itemScroll()->verticalScrollBar();
        bar->setValue(bar->maximum());
        run.settle();

        // Item n carries the code n: "999" is in two codes, "99" in a few dozen.
        const auto matching = [](const QString& typed) {
            QStringList out;
            const QStringList names = allNames();
            for (int i = 0; i < names.size(); ++i)
                if (QString::number(i + 1).contains(typed)) out << names[i];
            return out;
        };
        auto* code = run.screen->findChild<QLineEdit*>(t("itemCodeField"));
        QTest::keyClicks(code, t("999"));
        run.settle();
        // The view comes back to the top once the area has taken in the grid's new height.
        QTRY_COMPARE(run.namesInView(), matching(t("999")));
        QCOMPARE(matching(t("999")).size(), 2);

        QTest::keyClick(code, Qt::Key_Backspace);
        QTRY_VERIFY(run.namesInView().size() >= 4);
        const QStringList shown = run.namesInView();
        QVERIFY(matching(t("99")).size() > shown.size());
        QCOMPARE(shown, matching(t("99")).mid(0, shown.size()));
    }
};

QTEST_MAIN(MenuScreenBigMenuTest)
#include "menu_screen_big_menu_test.moc"
