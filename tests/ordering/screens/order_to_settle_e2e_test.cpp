// One take-away order from the first tap to its upload: items tapped on the order screen, the KOT
// placed, the open order settled by card with a 10 % discount, and the settled order sent to the
// local back end.
#include "checkout_fixture.h"

#include "foundation/number_text.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/custom_square_check_box.h"
#include "foundation/screens/phone_number_field.h"
#include "foundation/settings.h"
#include "local_backend/local_backend.h"
#include "menu/screens/item_card.h"
#include "menu/screens/item_customization_pop_up.h"
#include "ordering/screens/menu_screen.h"
#include "ordering/screens/menu_screen_widgets.h"
#include "ordering/screens/place_order_panel.h"
#include "support/accessible_action.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>

using namespace checkouttest;
using kv::AppPref;
using kvtest::Answer;

namespace {

// Both the scripted answer and the upload check below use this path, so the test counts requests
// at the endpoint it has answered.
const QString placeOrderPath = QStringLiteral("/api/KavrelloWD/PlaceOrderPos");

// Adds to the checkout fixture what this flow needs: fixed order numbers and taps that find their
// widget by object name. The helpers assert with QVERIFY2, QVERIFY and QFAIL, which return only
// from the helper itself, so the test looks at currentTestFailed() after calling them.
struct Run : Checkout {
    int nextOrderNumber = 701;
    Run() {
        // The post-increment hands out 701 first and 702 next, which is why the placed order is
        // expected under "701". The lambda holds this, so the Run has to live as long as the hub
        // may ask for a number.
        hub().setOrderIdSource([this] { return nextOrderNumber++; });
    }

    // Several widgets can carry one name, for example in a hidden page, so the first visible one
    // wins. The result is null when none is visible, and callers check for that.
    template <typename T = QWidget> T* shown(const char* name) const {
        for (T* widget : window()->findChildren<T*>(QLatin1String(name)))
            if (widget->isVisible()) return widget;
        return nullptr;
    }
    void click(const char* name) {
        auto* button = shown<QAbstractButton>(name);
        QVERIFY2(button, name);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        // Closed dialogs go on a later turn of the loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Deleting a dialog can itself post events, so the loop is settled once more before the
        // next lookup by name.
        settle();
    }
    void tapItem(kv::MenuScreen* screen, const QString& name) {
        const auto* grid =
            screen->findChild<kv::MenuScreenItemGrid*>(QStringLiteral("itemGridTiles"));
        QVERIFY(grid);
        // The static_cast relies on the grid holding nothing but ItemCard tiles; a tile of another
        // type would make the read of its name undefined.
        for (QWidget* tile : grid->tiles())
            if (static_cast<kv::ItemCard*>(tile)->nameText() == name) {
                QTest::mouseClick(tile, Qt::LeftButton);
                settle();
                return;
            }
        QFAIL(qPrintable(QStringLiteral("no tile ") + name));
    }
};

} // namespace

class OrderToSettleE2eTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every data row, failed ones included, so setting overrides of one
    // row don't reach the next.
    void cleanup() { kv::Settings::clearOverrides(); }

    void takeAwayOrderFromTapToUpload_data() {
        // How the card tile is chosen: a tap, or a screen reader's action on the tile.
        QTest::addColumn<bool>("accessible");
        QTest::newRow("tap") << false;
        QTest::newRow("accessible action") << true;
    }
    void takeAwayOrderFromTapToUpload() {
        QFETCH(bool, accessible);
        // Declared before the Run, the back end is destroyed after it and can still be reached
        // while the Run is torn down.
        kvtest::LocalBackend backend;
        QVERIFY(backend.start());
        backend.useAsBackends();
        // The "S1" in this answer is the id that the settled order has to carry as serverOrderId
        // at the end.
        backend.setAnswer(placeOrderPath,
                          Answer::json(kvtest::apiEnvelope("[{\"OrderId\":\"S1\"}]",
                                                           "Your order is being placed!")));
        Run run;
        run.hub().setUploadPause(0);
        AppPref::setPrintingMode(2);
        run.general().checkNetwork();
        run.connectivity->deliver(t("wifi"));
        run.settle();
        // The upload at the end needs a connection, so the test stops here if the delivered "wifi"
        // did not put the app online.
        QVERIFY(run.general().isOnline());
        run.show();
        auto* screen = new kv::MenuScreen;
        run.pageLayout->addWidget(screen);
        run.settle();
        QVERIFY(!screen->isScreenLoading());

        // A plain item goes straight into the cart; the pizza asks for its choices first.
        run.tapItem(screen, t("Samosa"));
        // Without this return a missing tile would be followed by misleading failures further
        // down.
        if (QTest::currentTestFailed()) return;
        QCOMPARE(run.hub().cartItemCount(), 1);
        run.tapItem(screen, t("Farmhouse Pizza"));
        if (QTest::currentTestFailed()) return;
        // A QPointer turns null when its widget is deleted, which lets the test wait below for the
        // pop-up to be really gone.
        QPointer<kv::ItemCustomizationPopUp> popUp = run.top<kv::ItemCustomizationPopUp>();
        QVERIFY(popUp);
        // The first index picks the group and the second the choice in it: (0, 0) and (1, 0) are
        // the first choices of two groups.
        QTest::mouseClick(popUp->plusButton(0, 0), Qt::LeftButton);    // Cheese
        QTest::mouseClick(popUp->plusButton(1, 0), Qt::LeftButton);    // Thin crust
        QTest::mouseClick(popUp->preferenceBox(0, 0), Qt::LeftButton); // Mild
        QTest::mouseClick(popUp->addItemButton(), Qt::LeftButton);
        QTRY_VERIFY(!popUp);
        run.settle();
        QCOMPARE(run.hub().cartItemCount(), 2);
        // None of the taps above picks a size, so "Regular" is what the pop-up supplies by itself.
        QCOMPARE(run.hub().cartItemList().at(1).orderSize(), t("Regular"));

        // Placing the take-away KOT stores one open order and empties the cart.
        run.hub().updateSelectedOrderMethod(t("Take Away"));
        run.click("placeOrderButton");
        if (QTest::currentTestFailed()) return;
        auto* dialog = qobject_cast<kv::PlaceOrderPanel*>(run.navigator()->topRoute()->widget());
        QVERIFY(dialog);
        QTest::keyClicks(dialog->mobileField()->numberEdit(), t("9876543210"));
        QTest::mouseClick(dialog->placeButton(), Qt::LeftButton);
        run.settle();
        // The order may reach the box on a later turn of the loop, so this polls; the checks after
        // it rely on the order being stored.
        QTRY_COMPARE(run.hub().orderBox().length(), 1);
        QCOMPARE(run.takeToasts(), QStringList{t("Order Placed!")});
        QCOMPARE(run.hub().cartItemList().size(), 0);
        const QString number = run.hub().orderBox().keys().at(0).toString();
        QCOMPARE(number, t("701"));
        const auto open = run.hub().orderBox().get(kv::BoxKey(number));
        QVERIFY(open);
        QCOMPARE(open->kotList.size(), std::size_t(1));
        // Kept to prove that the order screen later loads this same KOT and not another one.
        const QString kotId = field(open->kotList.at(0), "kot_id");

        // The order screen selects the open order; settle it by card with 10 % off.
        AppPref::setSelectedOrderId(number);
        run.hub().initOldKotList();
        // The order screen's selection ends with the order's type, which redraws the cart column.
        run.hub().updateSelectedOrderMethod(t("Take Away"));
        run.settle();
        QCOMPARE(run.hub().oldKotList().size(), 1);
        QCOMPARE(run.hub().oldKotList().at(0).kotNo, kotId);
        run.click("settleOrderButton");
        if (QTest::currentTestFailed()) return;
        QVERIFY(run.shown("settleOrderAlertDialog"));
        // Header, radio button, preset and apply button go in this order, because click() finds
        // only widgets that are visible at that moment.
        run.click("discountHeader");
        if (QTest::currentTestFailed()) return;
        run.click("discountPercentageRadio");
        if (QTest::currentTestFailed()) return;
        run.click("discountPreset10");
        if (QTest::currentTestFailed()) return;
        run.click("discountPercentageApply");
        if (QTest::currentTestFailed()) return;
        // This branch bypasses click(), so it has to settle the loop itself before the amounts are
        // read.
        if (accessible) {
            QVERIFY(kvtest::doFirstAccessibleAction(run.shown("paymentTileCard")));
            run.settle();
        } else {
            run.click("paymentTileCard");
            if (QTest::currentTestFailed()) return;
        }
        const QString discounted = AppPref::getDiscountedAmount().value_or(QString());
        // The stored total already has the discount taken off, so adding it back gives the full
        // amount. With a stored total of 180 and a discount of 20 the full amount is 200, and 10 %
        // of that is the 20 expected below.
        const double total =
            AppPref::getOrderTotalAmount().value_or(QString()).toDouble() + discounted.toDouble();
        QCOMPARE(discounted, kv::numberQText(total * 10 / 100));
        run.click("settleOrderProceed");
        if (QTest::currentTestFailed()) return;
        QVERIFY(run.shown("billSettleAlertDialog"));

        auto* amount = run.shown<QLineEdit>("settleKeypadAmount");
        QVERIFY(amount);
        amount->setFocus();
        QTest::keyClicks(amount, t("1000"));
        run.click("settleKeypadSettle");
        if (QTest::currentTestFailed()) return;
        QVERIFY(run.shown("amountToPayAlertDialog"));
        run.click("amountToPaySettleOrder");
        if (QTest::currentTestFailed()) return;

        // Settled: stored under its number, gone from the open orders, and uploaded once.
        QTRY_VERIFY(run.hub().pastOrderBox().get(kv::BoxKey(number)));
        const auto settled = run.hub().pastOrderBox().get(kv::BoxKey(number));
        QCOMPARE(settled->orderNumber, number);
        QCOMPARE(field(settled->orderObject, "payment_method"), t("Card"));
        QCOMPARE(field(settled->orderObject, "payment_method_id"), t("222"));
        QCOMPARE(field(settled->orderObject, "discounted_amount"), discounted);
        // Settling moves the order: the same number must not stay among the open ones.
        QVERIFY(!run.hub().orderBox().get(kv::BoxKey(number)));
        QCOMPARE(run.hub().orderBox().length(), 0);

        QTRY_COMPARE(backend.requestsTo(placeOrderPath).size(), 1);
        // The last argument turns exceptions off, so a malformed body ends in a failed comparison
        // instead of an uncaught exception.
        const Json body = Json::parse(backend.requestsTo(placeOrderPath).at(0).body.toStdString(),
                                      nullptr, false);
        QCOMPARE(field(body, "pos_order_id"), number);
        // The order goes up as paid by card, however the tile was chosen.
        const Json sent =
            Json::parse(field(body, "pos_order_object").toStdString(), nullptr, false);
        QCOMPARE(field(sent, "payment_method"), t("Card"));
        // The request arrives at the back end before its answer is handled, so the synced mark
        // needs its own wait. The order is fetched from the box again, as settled was read before
        // the upload was checked.
        QTRY_VERIFY(run.hub().pastOrderBox().get(kv::BoxKey(number))->isSynced);
        QCOMPARE(run.hub().pastOrderBox().get(kv::BoxKey(number))->serverOrderId,
                 std::optional<QString>(t("S1")));
    }
};

QTEST_MAIN(OrderToSettleE2eTest)
#include "order_to_settle_e2e_test.moc"
