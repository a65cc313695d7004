// The new-cart checkout, the settle dialog of an order with KOTs and the payment-method dialog,
// driven as a cashier drives them: what they show, what they store, where Proceed leads.
#include "checkout_fixture.h"
#include "foundation/custom_colors.h"
#include "foundation/number_text.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/phone_number_field.h"
#include "harness/task_wait.h"
#include "ordering/checkout_discount.h"
#include "ordering/settle_form_prefill.h"
#include "support/accessible_action.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

using checkouttest::field;
using checkouttest::Json;
using kv::AppPref;
using menutest::t;

namespace {

// Drives the checkout dialogs through their widgets, found by object name, and checks the result
// in three places: the text on screen, the values in AppPref and the state of the hub. A fresh
// Checkout is made for each data row; the test shows its window, fills a cart or places order 512,
// opens a dialog through CustomAlertDialog, then clicks and types with helpers that let the window
// settle after each step. A dialog that closes has to be flushed with flushDeletes before a test
// may ask whether it is gone. Payment codes are 111 for Cash, 222 for Card and 444 for Other.
enum class Dialog { NewCart, Settle, PaymentMethod };
// How a payment tile is chosen: a tap, or the action an assistive tool offers for the tile.
enum class Via { Tap, AccessibleAction };

// Parsing runs with exceptions off, so empty or broken text gives a discarded value instead of a
// throw. The payment rows with no order or with a cut-off one pass through here and depend on
// that.
Json orderOf(const QString& text) {
    return Json::parse(text.toStdString(), nullptr, false);
}

} // namespace

// Lets the enum travel through QVariant, which addColumn and QFETCH use. The macro has to stand at
// global scope, so it comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Dialog)
Q_DECLARE_METATYPE(Via)

class CheckoutDialogsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<checkouttest::Checkout> run;

    kv::MenuScreenProvider& hub() { return run->hub(); }

    // Gives null when no such widget is on screen, so tests can use the result as a yes or no for
    // "is this dialog open".
    template <typename T = QWidget> T* shown(const QString& name) const {
        return run->pageWindow.shown<T>(name);
    }
    // The same lookup for widgets that a step depends on: a miss is named in the log, but null is
    // still returned and the caller has to check it.
    template <typename T = QWidget> T* need(const QString& name) const {
        T* widget = shown<T>(name);
        if (!widget) qWarning() << "not shown:" << name;
        return widget;
    }
    void click(const QString& name) {
        auto* button = need<QAbstractButton>(name);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        run->settle();
    }
    // Chooses a payment tile as a person would, or as a screen reader does: through the tile's
    // accessibility interface and the first action it offers ("Toggle" for a checkable tile).
    void chooseTile(const QString& name, Via via) {
        // A tap is the ordinary click; the accessible way below sends no mouse event, so it shows
        // that the choice hangs on the button's own action and not on a mouse handler.
        if (via == Via::Tap) {
            click(name);
            return;
        }
        auto* tile = need<QAbstractButton>(name);
        QVERIFY(tile);
        QVERIFY(kvtest::doFirstAccessibleAction(tile));
        run->settle();
        // The tool reads the choice back from the same interface.
        QVERIFY(kvtest::accessibleChecked(tile));
    }
    // Keys go in at the cursor and add to what the field holds. To replace a prefilled text, a
    // test calls selectAll first; giving the field focus here does not undo that selection.
    void type(const QString& name, const QString& text) {
        auto* edit = need<QLineEdit>(name);
        QVERIFY(edit);
        edit->setFocus();
        QTest::keyClicks(edit, text);
        run->settle();
    }
    // Tries a label, then an input. The marker for a missing widget keeps "not there" apart from
    // "there but empty", which an empty string would blur.
    QString textOf(const QString& name) {
        if (auto* label = shown<QLabel>(name)) return label->text();
        if (auto* edit = shown<QLineEdit>(name)) return edit->text();
        return t("<not shown>");
    }
    // Returns a list and not a single name, so two tiles lit at once, or none, fail the
    // comparison. The texts are the captions: the card tile reads "Card/Online", while the order
    // stores "Card".
    QStringList litTiles() {
        QStringList lit;
        for (const char* name : {"paymentTileCash", "paymentTileCard", "paymentTileOther"})
            if (auto* tile = shown<QAbstractButton>(t(name)); tile && tile->isChecked())
                lit << tile->text();
        return lit;
    }
    // A tap on the dimmed barrier beside the dialog.
    void tapOutside(const QString& dialogName) {
        auto* dialog = need(dialogName);
        QVERIFY(dialog);
        // The dialog's parent is the barrier, and (5, 5) is near its top left corner, away from
        // the centred card.
        QTest::mouseClick(dialog->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
        run->settle();
    }
    void flushDeletes() {
        // Qt holds back deferred deletes until control returns to the right event loop level,
        // which does not happen inside a test function. Sending them by hand, for every object,
        // removes a closed dialog before the test looks for it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        run->settle();
    }

    // Samosa (20 with 5 % tax) and filter coffee (30.5, no tax): a grand total of 51.5.
    void fillCart() { run->addPlainItems({menutest::Samosa, menutest::Coffee}); }

    // What "Settle Order" on a new take-away cart does before the dialog opens.
    void openNewCart(const QString& method = t("Take Away")) {
        // The method decides which fields the card gets: "Home Delivery" adds the address. The
        // cart must be filled before this helper runs, since the next line takes the total from
        // it.
        hub().updateSelectedOrderMethod(method);
        // The preference holds the short number text, "51.5", while the rows on screen show two
        // decimals, "51.50". Expected values below follow the same split.
        AppPref::setOrderTotalAmount(kv::numberQText(hub().cartGrandTotal()));
        AppPref::setDiscountedAmount(t("0.00"));
        AppPref::setDiscountAmount(t("0.00"));
        AppPref::setDiscountPercentage(t("0.00"));
        // Cash is put into both the preference and the hub. The new-cart tiles work with both, so
        // a card left over from an earlier order in one of them would show up in the next check.
        AppPref::setPaymentMethod(111);
        hub().updatePaymentMethodSelected(111);
        QVERIFY(kv::CustomAlertDialog().showCustomerDetailsAlertDialog(run->page));
        run->settle();
    }

    // Places the cart as open take-away order 512 with this customer and selects it.
    void placeOrder(const QString& name, const QString& mobile, const QString& email) {
        // The customer is set before the order object is built, so that the order carries it. Name
        // and e-mail are cleared afterwards; what the settle dialog then shows of them must come
        // from the stored order.
        fillCart();
        hub().customerNameController().setText(name);
        hub().customerEmailController().setText(email);
        hub().setCustomerMobileWithCode(mobile);
        QVERIFY(kvtest::waitForTask(
                    hub().insertIntoOfflineOrderList(t("512"), hub().getOrderObj(), false))
                    .ok());
        hub().clearCartItems();
        hub().customerNameController().clear();
        hub().customerEmailController().clear();
        // Selecting 512 and reloading the old KOTs puts the hub where it stands when a cashier has
        // opened that order.
        AppPref::setSelectedOrderId(t("512"));
        hub().updateSelectedOrderMethod(t("Take Away"));
        hub().initOldKotList();
    }
    // What "Settle Order" on an open take-away order does before the settle dialog opens.
    QString openSettle() {
        // Returns the order's total as number text, "51.5" for the standard cart, or an empty
        // string when the order cannot be built or the dialog does not open. Callers test for
        // empty before they go on.
        const auto order = hub().getFinalTakeAwayOrderObj(t("512"), false);
        if (!order) return {};
        const QString total = kv::numberQText(
            kv::CheckoutDiscount::readNumber(field(order.value(), "total_amount")).value());
        // The order has to be in this preference before the dialog opens: payment tiles and
        // Proceed rewrite this copy, while the record in the order box stays as it is.
        AppPref::setSelectedOrderObj(QString::fromStdString(order.value().dump()));
        // Opening through this helper starts from an undiscounted total. A test that wants to see
        // a discount survive must reopen the dialog directly instead. The payment method is left
        // alone here.
        AppPref::setOrderTotalAmount(total);
        AppPref::setDiscountedAmount(t("0.00"));
        AppPref::setDiscountAmount(t("0.00"));
        AppPref::setDiscountPercentage(t("0.00"));
        if (!kv::CustomAlertDialog().showCustomerDetailsSettleOrderAlertDialog(run->page, total,
                                                                               t("512"), QString()))
            return {};
        run->settle();
        return total;
    }

private slots:
    // Each test shows the window once, at the size it needs (a second show would hand the
    // toast clock to a second window).
    void init() { run = std::make_unique<checkouttest::Checkout>(); }
    // Runs after every data row as well as after every test, so no window, cart or dialog passes
    // from one row to the next.
    void cleanup() { run.reset(); }

    // The same discount rules in both dialogs; only their banners differ (the settle dialog's
    // are fixed texts ending in "!").
    void discountThroughTheDialog_data() {
        QTest::addColumn<Dialog>("dialog");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("rows"); // Sub Total / Discount / To Be Paid
        QTest::addColumn<QStringList>("banners");
        QTest::addColumn<QString>("discounted");
        QTest::addColumn<QString>("toBePaid");
        // The cart and the order both come to 51.5; expected texts are worked out the way the
        // rules say, so the double arithmetic is the product's own.
        const double total = 51.5;
        const QString none = t("51.50 / 0.00 / 51.50");
        // Gives three texts: [0] the discount, [1] what remains, [2] the three rows on screen. For
        // 10 % that is 5.15 and 46.35. For 99 % the discount is 50.985, where rounding to two
        // decimals hangs on the double, so the text is computed and not written out.
        auto byPercent = [total](double percent) {
            const double discount = total * percent / 100;
            return QStringList{kv::numberQText(discount), kv::numberQText(total - discount),
                               t("51.50 / ") + kv::twoDecimalsQ(discount) + t(" / ") +
                                   kv::twoDecimalsQ(total - discount)};
        };
        for (Dialog dialog : {Dialog::NewCart, Dialog::Settle}) {
            const bool cart = dialog == Dialog::NewCart;
            const char* kind = cart ? "new cart: " : "settle: ";
            // Adds the dialog's prefix to the row name and fills the first column; the caller
            // streams the other five in the order of the columns above.
            auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow((QByteArray(kind) + name).constData()) << dialog;
            };
            const QStringList tenth = byPercent(10);
            const QStringList most = byPercent(99);
            // 51.5 - 50 leaves 1.5. The discount is stored as it was typed, "50", while the
            // remainder is formatted as a number.
            row("amount") << QStringList{t("amount"), t("type 50"), t("apply")}
                          << t("51.50 / 50.00 / 1.50") << QStringList{} << t("50") << t("1.5");
            // The leading zero counts for nothing in the sum, 51.5 - 51 = 0.5, yet it stays in the
            // stored text "051".
            row("largest whole amount below the total")
                << QStringList{t("amount"), t("type 051"), t("apply")} << t("51.50 / 51.00 / 0.50")
                << QStringList{} << t("051") << t("0.5");
            // 52 is more than 51.5, so Apply refuses it: a banner appears and both preferences
            // keep the values from the opening.
            row("amount above the total")
                << QStringList{t("amount"), t("type 52"), t("apply")} << none
                << QStringList{cart ? t("Enter Lower Amount") : t("Enter Lower Amount!")}
                << t("0.00") << t("51.5");
            // The second Apply starts again from 51.5 and not from the 46.35 that was left, so the
            // discount stays 5.15 and does not grow to 9.785.
            row("applied twice") << QStringList{t("percentage"), t("chip 10"), t("apply"),
                                                t("chip 10"), t("apply")}
                                 << tenth.at(2) << QStringList{} << tenth.at(0) << tenth.at(1);
            row("custom 99") << QStringList{t("percentage"), t("custom 99"), t("apply")}
                             << most.at(2) << QStringList{} << most.at(0) << most.at(1);
            // One step above the row before: 99 is accepted and 100 is refused, so a discount
            // cannot bring the total down to nothing.
            row("custom 100") << QStringList{t("percentage"), t("custom 100"), t("apply")} << none
                              << QStringList{cart ? t("Enter Lower Discount")
                                                  : t("Enter Lower Discount!")}
                              << t("0.00") << t("51.5");
            // With no tile or number chosen the percentage counts as 0. It is accepted without a
            // banner, and "0.0" in place of the opening's "0.00" shows that Apply did write.
            row("percentage before any choice") << QStringList{t("percentage"), t("apply")} << none
                                                << QStringList{} << t("0.0") << t("51.5");
            // Clear takes the discount off the total, but the last amount is remembered: an Apply
            // on the empty input brings back 20 and leaves 31.5.
            row("apply after clear reuses the amount")
                << QStringList{t("amount"), t("type 20"), t("apply"), t("clear"), t("apply")}
                << t("51.50 / 20.00 / 31.50") << QStringList{} << t("20") << t("31.5");
            // Going from percentage to amount drops the 10 % at once, without an Apply, and puts
            // "0.00" and the full 51.5 back.
            row("switching type removes it")
                << QStringList{t("percentage"), t("chip 10"), t("apply"), t("amount")} << none
                << QStringList{} << t("0.00") << t("51.5");
            // The first Apply empties the input, so the second works with the remembered 5. It
            // counts from the full total again: 46.5, not 41.5.
            row("nothing typed since")
                << QStringList{t("amount"), t("type 5"), t("apply"), t("apply")}
                << t("51.50 / 5.00 / 46.50") << QStringList{} << t("5") << t("46.5");
        }
    }
    void discountThroughTheDialog() {
        // The window must be up before a dialog is opened on its page and its widgets are looked
        // for.
        run->show();
        QFETCH(Dialog, dialog);
        QFETCH(QStringList, steps);
        QFETCH(QString, rows);
        QFETCH(QStringList, banners);
        QFETCH(QString, discounted);
        QFETCH(QString, toBePaid);
        if (dialog == Dialog::NewCart) {
            fillCart();
            openNewCart();
        } else {
            placeOrder(t("Asha"), t("91-9876543210-IN"), QString());
            // Both ways must start from the same 51.5, or the shared expected values would not
            // hold for the settle dialog.
            QCOMPARE(openSettle(), t("51.5"));
        }
        // The section is closed at first; the header opens it.
        QVERIFY(!shown(t("discountPanel")));
        click(t("discountHeader"));
        QVERIFY(shown(t("discountPanel")));

        // A step is a word with an optional argument after the first space: "type 051" gives
        // "051", "chip 10" clicks discountPreset10. Apply exists once for each discount type, so
        // the hub's current type picks the button; an unknown word fails the row.
        for (const QString& step : steps) {
            const QString arg = step.section(QLatin1Char(' '), 1);
            if (step == t("amount"))
                click(t("discountAmountRadio"));
            else if (step == t("percentage"))
                click(t("discountPercentageRadio"));
            else if (step == t("clear"))
                click(t("discountClear"));
            else if (step.startsWith(t("chip")))
                click(t("discountPreset") + arg);
            else if (step.startsWith(t("type")))
                type(t("discountAmountInput"), arg);
            else if (step.startsWith(t("custom")))
                type(t("discountCustomInput"), arg);
            else if (step == t("apply"))
                click(hub().discountType() == t("Amount") ? t("discountAmountApply")
                                                          : t("discountPercentageApply"));
            else
                QFAIL(qPrintable(step));
        }
        // The three labels are joined into one text, so a failure prints the whole calculation and
        // not just the first wrong number.
        QCOMPARE(QStringList({textOf(t("discountSubTotal")), textOf(t("discountDiscount")),
                              textOf(t("discountToBePaid"))})
                     .join(t(" / ")),
                 rows);
        QCOMPARE(run->takeToasts(), banners);
        QCOMPARE(AppPref::getDiscountedAmount(), discounted);
        QCOMPARE(AppPref::getOrderTotalAmount(), toBePaid);
        // Every Apply, accepted or refused, leaves both inputs empty.
        QCOMPARE(hub().discountAmountController().text(), QString());
        // Checked for both inputs because a number left in one of them would be taken for a new
        // entry by the next Apply.
        QCOMPARE(hub().discountPercentController().text(), QString());
    }

    void presetTiles() {
        run->show();
        fillCart();
        // Type and open state live in the hub, so setting them beforehand opens the dialog with
        // the percentage panel already visible.
        hub().setDiscountType(t("Percentage"));
        hub().setDiscountExpanded(true);
        openNewCart();
        // Walks over the product's own list of presets, so a tile that is added there is checked
        // here too, as long as it follows the discountPreset name pattern.
        auto lit = [this] {
            QStringList chips;
            for (int percent : kv::CheckoutDiscount::presets())
                if (need<QAbstractButton>(t("discountPreset%1").arg(percent))->isChecked())
                    chips << QString::number(percent);
            return chips;
        };
        QCOMPARE(lit(), QStringList());
        // Typing the number lights the tile before Apply; the rows wait for Apply.
        type(t("discountCustomInput"), t("10"));
        QCOMPARE(lit(), QStringList{t("10")});
        QCOMPARE(textOf(t("discountDiscount")), t("0.00"));
        // A tile replaces the typed 10, and just one may be lit. To Be Paid remains 51.50 further
        // down because a choice does not count until Apply.
        click(t("discountPreset25"));
        QCOMPARE(lit(), QStringList{t("25")});
        QCOMPARE(hub().discountPercentController().text(), QString()); // the tile empties it
        QCOMPARE(textOf(t("discountToBePaid")), t("51.50"));
        // The panel stays open, with its type, for the next opening of either dialog.
        tapOutside(t("customerDetailsAlertDialog"));
        QVERIFY(hub().isDiscountExpanded());
        QCOMPARE(hub().discountType(), t("Percentage"));
    }

    void dueTexts_data() {
        QTest::addColumn<Dialog>("dialog");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("amount"); // orderTotalAmount, or the amount due given
        QTest::addColumn<QString>("due");
        // Two decimals are shown whatever the stored text has: "250.0" becomes 250.00 and
        // 28.330499999999997 becomes 28.33. This dialog puts no space between currency and number.
        QTest::newRow("new cart") << Dialog::NewCart << t("Rs.") << t("250.0")
                                  << t("Due: Rs.250.00");
        QTest::newRow("new cart discounted")
            << Dialog::NewCart << t("Rs.") << t("28.330499999999997") << t("Due: Rs.28.33");
        // The preference is not written at all in this row, and the dialog must then show zero and
        // not an empty amount.
        QTest::newRow("new cart, no total")
            << Dialog::NewCart << t("$") << t("<unset>") << t("Due: $0.00");
        // The payment dialog gets its amount as an argument, not from the preference, and writes a
        // space after the currency.
        QTest::newRow("payment, rounded up")
            << Dialog::PaymentMethod << t("Rs.") << t("105") << t("Due: Rs. 105.00");
        QTest::newRow("payment, rounded down")
            << Dialog::PaymentMethod << t("Rs.") << t("104") << t("Due: Rs. 104.00");
        QTest::newRow("payment, other currency")
            << Dialog::PaymentMethod << t("AED") << t("12") << t("Due: AED 12.00");
        QTest::newRow("settle shows none")
            << Dialog::Settle << t("Rs.") << t("51.5") << t("<none>");
    }
    void dueTexts() {
        run->show();
        QFETCH(Dialog, dialog);
        QFETCH(QString, currency);
        QFETCH(QString, amount);
        QFETCH(QString, due);
        // The currency is set before the dialog opens, which is when the due text is put together.
        AppPref::setShopCurrency(currency);
        QString shownDue = t("<none>");
        if (dialog == Dialog::NewCart) {
            fillCart();
            hub().updatePaymentMethodSelected(111);
            if (amount != t("<unset>")) AppPref::setOrderTotalAmount(amount);
            // Opened directly and not through openNewCart, which would overwrite the row's amount
            // with the cart's own 51.5.
            QVERIFY(kv::CustomAlertDialog().showCustomerDetailsAlertDialog(run->page));
            run->settle();
            shownDue = textOf(t("customerDetailsDue"));
        } else if (dialog == Dialog::PaymentMethod) {
            QVERIFY(kv::CustomAlertDialog().showChoosePaymentMethodAlertDialog(run->page, amount));
            run->settle();
            shownDue = textOf(t("paymentMethodDue"));
        } else {
            placeOrder(t("Asha"), QString(), QString());
            QCOMPARE(openSettle(), amount);
            for (QLabel* label : need(t("settleOrderAlertDialog"))->findChildren<QLabel*>())
                if (label->text().startsWith(t("Due"))) shownDue = label->text();
        }
        QCOMPARE(shownDue, due);
    }

    void newCartPaymentTiles_data() {
        QTest::addColumn<Via>("via");
        QTest::newRow("tap") << Via::Tap;
        QTest::newRow("accessible action") << Via::AccessibleAction;
    }
    void newCartPaymentTiles() {
        QFETCH(Via, via);
        run->show();
        fillCart();
        // A recognisable order is put here to show at the end that tiles on a new cart leave it
        // untouched.
        AppPref::setSelectedOrderObj(t("{\"payment_method_id\":111}"));
        hub().updatePaymentMethodSelected(222); // the previous order was paid by card
        openNewCart();
        // Cash is lit although card was selected just before, because opening a new cart goes back
        // to 111.
        QCOMPARE(litTiles(), QStringList{t("Cash")});
        chooseTile(t("paymentTileOther"), via);
        // The choice has to reach both the preference and the hub; the dialogs for stored orders
        // below write just the preference.
        QCOMPARE(AppPref::getPaymentMethod(), 444);
        QCOMPARE(hub().selectedPaymentMethod(), 444);
        QCOMPARE(litTiles(), QStringList{t("Other")});
        chooseTile(t("paymentTileCard"), via);
        QCOMPARE(litTiles(), QStringList{t("Card/Online")});
        QCOMPARE(AppPref::getPaymentMethod(), 222);
        // A cart has no order being settled yet: nothing else is written.
        QCOMPARE(AppPref::getSelectedOrderObj(), t("{\"payment_method_id\":111}"));
    }

    void storedOrderPaymentTiles_data() {
        QTest::addColumn<Dialog>("dialog");
        QTest::addColumn<QString>("storedCode"); // "" for never stored
        QTest::addColumn<QString>("selectedOrderObj");
        QTest::addColumn<QString>("tap");
        QTest::addColumn<QStringList>("litBefore");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("orderAfter");
        QTest::addColumn<Via>("via");
        // The comparison is on the text, so the order of the keys, the total "104.60" and the
        // customer name must come back unchanged around the two payment keys.
        const QString order = t("{\"total_amount\":\"104.60\",\"payment_method_id\":111,"
                                "\"payment_method\":\"Cash\",\"user_name\":\"Asha\"}");
        // No code was ever stored, and Cash is lit as the default. The order gets the name "Card",
        // not the caption "Card/Online".
        QTest::newRow("card") << Dialog::PaymentMethod << QString() << order << t("paymentTileCard")
                              << QStringList{t("Cash")} << 222
                              << t("{\"total_amount\":\"104.60\",\"payment_method_id\":222,"
                                   "\"payment_method\":\"Card\",\"user_name\":\"Asha\"}")
                              << Via::Tap;
        // The order says Cash but the stored code is 222, and the card tile is lit: the preference
        // decides, not the order.
        QTest::newRow("other") << Dialog::PaymentMethod << t("222") << order
                               << t("paymentTileOther") << QStringList{t("Card/Online")} << 444
                               << t("{\"total_amount\":\"104.60\",\"payment_method_id\":444,"
                                    "\"payment_method\":\"Other\",\"user_name\":\"Asha\"}")
                               << Via::Tap;
        // Tapping Cash writes 111 and "Cash", which the order already had, so its text comes out
        // the same as before.
        QTest::newRow("back to cash")
            << Dialog::PaymentMethod << t("444") << order << t("paymentTileCash")
            << QStringList{t("Other")} << 111 << order << Via::Tap;
        // With no order held the tap still stores 222, and the empty text stays empty: no object
        // is made up just to hold the payment.
        QTest::newRow("no order held")
            << Dialog::PaymentMethod << QString() << QString() << t("paymentTileCard")
            << QStringList{t("Cash")} << 222 << QString() << Via::Tap;
        QTest::newRow("unreadable order kept")
            << Dialog::PaymentMethod << QString() << t("{\"total_amount\":") << t("paymentTileCard")
            << QStringList{t("Cash")} << 222 << t("{\"total_amount\":") << Via::Tap;
        // The last text is a label for the reader and is not compared. For the settle dialog the
        // test works out the expected order itself from the copy taken before the tap.
        QTest::newRow("settle dialog")
            << Dialog::Settle << t("444") << QString() << t("paymentTileCard")
            << QStringList{t("Other")} << 222 << t("<settled order with Card>") << Via::Tap;
        // A screen reader pays by card the same way.
        QTest::newRow("card, accessible action")
            << Dialog::PaymentMethod << QString() << order << t("paymentTileCard")
            << QStringList{t("Cash")} << 222
            << t("{\"total_amount\":\"104.60\",\"payment_method_id\":222,"
                 "\"payment_method\":\"Card\",\"user_name\":\"Asha\"}")
            << Via::AccessibleAction;
        QTest::newRow("settle dialog, accessible action")
            << Dialog::Settle << QString() << QString() << t("paymentTileCard")
            << QStringList{t("Cash")} << 222 << t("<settled order with Card>")
            << Via::AccessibleAction;
    }

    void storedOrderPaymentTiles() {
        run->show();
        QFETCH(Dialog, dialog);
        QFETCH(QString, storedCode);
        QFETCH(QString, selectedOrderObj);
        QFETCH(QString, tap);
        QFETCH(QStringList, litBefore);
        QFETCH(int, code);
        QFETCH(QString, orderAfter);
        QFETCH(Via, via);
        // An empty code skips the setter, which leaves the preference as a shop has it before the
        // first payment.
        if (!storedCode.isEmpty()) AppPref::setPaymentMethod(storedCode.toInt());
        if (dialog == Dialog::Settle) {
            placeOrder(t("Asha"), QString(), QString());
            // openSettle writes the order of 512 into the preference, so the row's own order text
            // is not used on this path. It does not write a payment method, and the code stored
            // above still decides which tile is lit.
            QVERIFY(!openSettle().isEmpty());
        } else {
            AppPref::setSelectedOrderObj(selectedOrderObj);
            QVERIFY(
                kv::CustomAlertDialog().showChoosePaymentMethodAlertDialog(run->page, t("105")));
            run->settle();
        }
        // The KOTs of order 512 as text, or an empty string for the payment-dialog rows, which
        // place no order. Both cases can then be compared in the same way after the tap.
        const QStringList kotsBefore = {
            hub().orderBox().get(kv::BoxKey(t("512")))
                ? QString::fromStdString(hub().orderBox().get(kv::BoxKey(t("512")))->kotList.dump())
                : QString()};
        // Taken after the dialog is open and before the tap, so that the difference is what the
        // tap did and nothing that opening wrote.
        const Json orderBefore = orderOf(AppPref::getSelectedOrderObj());
        QCOMPARE(litTiles(), litBefore);
        chooseTile(tap, via);
        QCOMPARE(AppPref::getPaymentMethod(), code);
        QCOMPARE(litTiles().size(), 1);
        QCOMPARE(hub().selectedPaymentMethod(), 111); // only the new-cart tiles highlight there
        if (dialog == Dialog::Settle) {
            // Only the payment keys of the order being settled change.
            Json expected = orderBefore;
            // Fixed values are enough here because both settle rows tap the card tile; a row with
            // another tile would need its own code and name.
            expected["payment_method_id"] = 222;
            expected["payment_method"] = "Card";
            QCOMPARE(AppPref::getSelectedOrderObj(), QString::fromStdString(expected.dump()));
        } else {
            QCOMPARE(AppPref::getSelectedOrderObj(), orderAfter);
        }
        // The open order itself is not touched by a tap.
        const auto after = hub().orderBox().get(kv::BoxKey(t("512")));
        QCOMPARE(QStringList{after ? QString::fromStdString(after->kotList.dump()) : QString()},
                 kotsBefore);
        // A tap outside keeps the choice.
        tapOutside(dialog == Dialog::Settle ? t("settleOrderAlertDialog")
                                            : t("paymentMethodAlertDialog"));
        QCOMPARE(AppPref::getPaymentMethod(), code);
    }

    void paymentMethodProceedOpensKeypad() {
        run->show();
        // The exact total stays in the preference while the dialog is given 105 as the amount due.
        AppPref::setOrderTotalAmount(t("104.5"));
        QVERIFY(kv::CustomAlertDialog().showChoosePaymentMethodAlertDialog(run->page, t("105")));
        run->settle();
        click(t("paymentMethodProceed"));
        // Without this the closed payment dialog would still exist beside the keypad that takes
        // its place, and the next check could find it.
        flushDeletes();
        QVERIFY(!shown(t("paymentMethodAlertDialog")));
        QVERIFY(shown(t("billSettleAlertDialog")));
    }

    void newCartCloseAndTapOutside() {
        run->show();
        fillCart();
        openNewCart();
        type(t("customerDetailsName"), t("Asha"));
        type(t("customerDetailsEmail"), t("asha@x.com"));
        click(t("paymentTileCard"));
        click(t("discountHeader"));
        click(t("discountAmountRadio"));
        type(t("discountAmountInput"), t("10"));
        click(t("discountAmountApply"));
        // 51.5 - 10 = 41.50: the due line follows the discount as soon as it is applied.
        QCOMPARE(textOf(t("customerDetailsDue")), t("Due: Rs.41.50"));

        // A tap outside resets nothing.
        tapOutside(t("customerDetailsAlertDialog"));
        flushDeletes();
        QVERIFY(!shown(t("customerDetailsAlertDialog")));
        QCOMPARE(AppPref::getDiscountedAmount(), t("10"));
        QCOMPARE(AppPref::getOrderTotalAmount(), t("41.5"));
        QCOMPARE(hub().customerNameController().text(), t("Asha"));
        QCOMPARE(hub().selectedPaymentMethod(), 222);

        // The cross removes the discount, the customer and the card.
        QVERIFY(kv::CustomAlertDialog().showCustomerDetailsAlertDialog(run->page));
        run->settle();
        QCOMPARE(textOf(t("customerDetailsName")), t("Asha"));
        // The amount input is there without opening the section, as the hub remembers panel and
        // type. The 7 is typed but not applied: the cross has to empty the input as well as undo
        // the applied 10.
        type(t("discountAmountInput"), t("7"));
        click(t("customerDetailsClose"));
        flushDeletes();
        QVERIFY(!shown(t("customerDetailsAlertDialog")));
        QCOMPARE(AppPref::getDiscountedAmount(), t("0.00"));
        QCOMPARE(AppPref::getDiscountPercentage(), t("0.00"));
        // The full total is back: 41.5 with the 10 added again. Restoring it matters because this
        // preference is what the due text is made from.
        QCOMPARE(AppPref::getOrderTotalAmount(), t("51.5"));
        QCOMPARE(hub().discountAmountController().text(), QString());
        QCOMPARE(hub().customerNameController().text(), QString());
        QCOMPARE(hub().customerEmailController().text(), QString());
        QCOMPARE(hub().selectedPaymentMethod(), 111);
    }

    void newCartProceed_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("street");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QStringList>("banners");
        QTest::addColumn<QString>("mobileWithCode");
        // A counter order keeps the mobile as dialling code, number and country, "91-98765-IN"; a
        // delivery order keeps the bare digits, "9198765". The prefill of the settle dialog tells
        // the two forms apart by their hyphens.
        QTest::newRow("take away")
            << t("Take Away") << QString() << t("98765") << QStringList{} << t("91-98765-IN");
        // No number typed means an empty mobile, not a lone dialling code, and a customer may go
        // on without one.
        QTest::newRow("dine in, no mobile")
            << t("Dine In") << QString() << QString() << QStringList{} << QString();
        QTest::newRow("delivery with street")
            << t("Home Delivery") << t("MG Road") << t("98765") << QStringList{} << t("9198765");
        // The refusal comes after the mobile was taken over, so the hub already holds "9198765"
        // while the dialog stays open.
        QTest::newRow("delivery without street")
            << t("Home Delivery") << QString() << t("98765")
            << QStringList{t("Please Fill All Address Fields")} << t("9198765");
    }
    void newCartProceed() {
        run->show();
        QFETCH(QString, method);
        QFETCH(QString, street);
        QFETCH(QString, mobile);
        QFETCH(QStringList, banners);
        QFETCH(QString, mobileWithCode);
        fillCart();
        // Must be set before the dialog opens: opening has to wipe it, or a customer who gives no
        // number would get the previous one's.
        hub().setCustomerMobileWithCode(t("44-7700900123-GB")); // the previous customer's
        openNewCart(method);
        const bool delivery = method == t("Home Delivery");
        QCOMPARE(bool(shown(t("customerDetailsStreet"))), delivery);
        QCOMPARE(hub().customerMobileWithCode(), QString());
        if (delivery) {
            // City, state and country are filled in for both delivery rows, so the street alone
            // decides between going on and the banner.
            type(t("customerDetailsCity"), t("Pune"));
            type(t("customerDetailsState"), t("MH"));
            type(t("customerDetailsCountry"), t("India"));
            if (!street.isEmpty()) type(t("customerDetailsStreet"), street);
        }
        if (!mobile.isEmpty()) type(t("customerDetailsMobileInput"), mobile);
        click(t("customerDetailsProceed"));
        flushDeletes();
        QCOMPARE(run->takeToasts(), banners);
        QCOMPARE(hub().customerMobileWithCode(), mobileWithCode);
        const bool onward = banners.isEmpty();
        // The two dialogs exclude each other: a refusal keeps the form and does not open the
        // keypad, an acceptance does the opposite.
        QCOMPARE(bool(shown(t("customerDetailsAlertDialog"))), !onward);
        QCOMPARE(bool(shown(t("billSettleAlertDialog"))), onward);
        // Proceed stores nothing itself: Cash stays the method when no tile was tapped.
        QCOMPARE(AppPref::getPaymentMethod(), 111);
        if (delivery) QCOMPARE(hub().cityController().text(), t("Pune"));
    }

    void settlePrefill_data() {
        QTest::addColumn<QString>("shopCountry");
        QTest::addColumn<QString>("storedMobile");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("orderMobile");
        // The country comes from the stored number, AE, and wins over the shop's IN. On Proceed
        // the parts are joined without hyphens: 971 and 501234567 give "971501234567".
        QTest::newRow("counter form")
            << t("IN") << t("971-501234567-AE") << t("501234567") << t("AE") << t("971501234567");
        // With nothing to read a country from, the field falls back on the shop's, and the order's
        // mobile stays empty instead of becoming a bare dialling code.
        QTest::newRow("no mobile") << t("GB") << QString() << QString() << t("GB") << QString();
        // Not the counter's form: the digits in the field, the shop's country, and the order
        // keeps the digits it had.
        QTest::newRow("bare number")
            << t("AE") << t("0501234567") << t("0501234567") << t("AE") << t("0501234567");
        // There are no hyphens to split at, so the 91 stays in the field with the rest. Proceed
        // must not put a second 91 in front of it.
        QTest::newRow("delivery form")
            << t("IN") << t("919876543210") << t("919876543210") << t("IN") << t("919876543210");
        // One hyphen is not the three-part form: the text is reduced to its digits, "9198765", and
        // the country is the shop's.
        QTest::newRow("one hyphen")
            << t("IN") << t("91-98765") << t("9198765") << t("IN") << t("9198765");
    }
    void settlePrefill() {
        run->show();
        QFETCH(QString, shopCountry);
        QFETCH(QString, storedMobile);
        QFETCH(QString, number);
        QFETCH(QString, country);
        QFETCH(QString, orderMobile);
        // The shop's country has to be known before the dialog opens, as the phone field takes its
        // fallback from it.
        AppPref::setShopCountryCode(shopCountry);
        // An earlier settle left another customer in the form.
        kv::SettleFormPrefill::fillFrom(hub(), t("Earlier"), t("44-7700900123-GB"), t("e@x.com"));
        placeOrder(t("Asha"), storedMobile, t("asha@x.com"));
        QVERIFY(!openSettle().isEmpty());
        QCOMPARE(textOf(t("settleOrderMobileInput")), number);
        QCOMPARE(need<PhoneNumberField>(t("settleOrderMobile"))->country().code, country);
        QCOMPARE(textOf(t("settleOrderName")), t("Asha"));
        QCOMPARE(textOf(t("settleOrderEmail")), t("asha@x.com"));

        // Proceed is clicked without an edit, so what reaches the order is the prefilled number
        // after one trip through the field. "0501234567" must come out without AE's dialling code.
        click(t("settleOrderProceed"));
        flushDeletes();
        QVERIFY(shown(t("billSettleAlertDialog")));
        const Json order = orderOf(AppPref::getSelectedOrderObj());
        QCOMPARE(field(order, "user_mobile"), orderMobile);
        QCOMPARE(field(order, "user_name"), t("Asha"));
    }

    void settleEditsReachTheOrder() {
        run->show();
        placeOrder(t("Asha"), t("91-9876543210-IN"), QString());
        // The total is kept for the second opening, which has to be given the undiscounted amount
        // again.
        const QString total = openSettle();
        click(t("paymentTileCard"));
        click(t("discountHeader"));
        click(t("discountPercentageRadio"));
        click(t("discountPreset10"));
        click(t("discountPercentageApply"));
        // A tap outside and a new opening keep the payment and the discount.
        tapOutside(t("settleOrderAlertDialog"));
        flushDeletes();
        // Called directly because openSettle would set the discount back to "0.00". Payment and
        // discount are then read from what the first opening left behind.
        QVERIFY(kv::CustomAlertDialog().showCustomerDetailsSettleOrderAlertDialog(
            run->page, total, t("512"), QString()));
        run->settle();
        QCOMPARE(litTiles(), QStringList{t("Card/Online")});
        // 10 % of 51.5 is 5.15, worked out with the same double steps as in the product so that
        // the texts agree to the last digit.
        const QString discounted = kv::numberQText(51.5 * 10 / 100);
        QCOMPARE(textOf(t("discountToBePaid")), kv::twoDecimalsQ(51.5 - 51.5 * 10 / 100));

        auto* mobile = need<QLineEdit>(t("settleOrderMobileInput"));
        QVERIFY(mobile);
        // Typed keys would otherwise be added to the prefilled 9876543210; with the text selected
        // they replace it. The name below needs the same, while the e-mail is empty and does not.
        mobile->selectAll();
        type(t("settleOrderMobileInput"), t("9123456789"));
        need<QLineEdit>(t("settleOrderName"))->selectAll();
        type(t("settleOrderName"), t("Asha K"));
        type(t("settleOrderEmail"), t("k@x.com"));
        click(t("settleOrderProceed"));
        flushDeletes();
        QVERIFY(shown(t("billSettleAlertDialog")));
        const Json order = orderOf(AppPref::getSelectedOrderObj());
        QCOMPARE(field(order, "user_name"), t("Asha K"));
        // The field still stands on the country of the stored number, so the new number gets 91 in
        // front and has no hyphens.
        QCOMPARE(field(order, "user_mobile"), t("919123456789"));
        QCOMPARE(field(order, "user_email"), t("k@x.com"));
        QCOMPARE(field(order, "payment_method_id"), t("222"));
        QCOMPARE(field(order, "payment_method"), t("Card"));
        QCOMPARE(field(order, "discounted_amount"), discounted);
        // The order keeps the full 51.50 with the discount beside it, while the preference holds
        // the 46.35 still to be paid. Writing the reduced sum into the order would take the
        // discount off twice for a reader who subtracts it.
        QCOMPARE(field(order, "total_amount"), t("51.50"));
        QCOMPARE(AppPref::getOrderTotalAmount(), kv::numberQText(51.5 - 51.5 * 10 / 100));
        // The open order keeps its own customer until it is settled.
        const auto stored = hub().orderBox().get(kv::BoxKey(t("512")));
        QVERIFY(stored);
        // Proceed edits the copy in the preference. The record in the box still says "Asha", not
        // "Asha K".
        QCOMPARE(field(stored->customerDetails, "user_name"), t("Asha"));
    }

    void settleTable() {
        run->show();
        run->addTable(t("05"));
        fillCart();
        // Items and taxes are turned into JSON text here, before the cart is cleared, because the
        // table store takes them as strings.
        const QString lines = QString::fromStdString(kv::toJsonList(hub().cartItemList()).dump());
        const QString taxes = QString::fromStdString(kv::toJsonList(hub().cartTaxList()).dump());
        QVERIFY(run->tables()
                    .updateOrderListIntoOfflineTableList(
                        t("05"), lines, kv::numberQText(hub().cartTotalAmount()), taxes, t("Ravi"),
                        t("300"), t("91-9988776655-IN"), t("r@x.com"), false)
                    .ok());
        hub().clearCartItems();
        hub().updateSelectedOrderMethod(t("Dine In"));
        hub().updateSelectedTableNumber(t("05"));
        // No open order may be selected, since the order being settled is the one on the table.
        AppPref::setSelectedOrderId(QString());
        const auto built = run->tables().getFinalOrderObj(t("05"), true, false);
        QVERIFY(built.ok());
        const QString total = kv::numberQText(
            kv::CheckoutDiscount::readNumber(field(built.value(), "total_amount")).value());
        AppPref::setOrderTotalAmount(total);
        // A table is passed with an empty order number, the reverse of the take-away call, which
        // passes 512 and an empty table. Which of the two is filled tells the dialog where to
        // look.
        QVERIFY(kv::CustomAlertDialog().showCustomerDetailsSettleOrderAlertDialog(
            run->page, total, QString(), t("05")));
        run->settle();
        // Name and mobile come from the table's record; the stored "91-9988776655-IN" is split,
        // and the field shows the middle part.
        QCOMPARE(textOf(t("settleOrderName")), t("Ravi"));
        QCOMPARE(textOf(t("settleOrderMobileInput")), t("9988776655"));
        type(t("settleOrderEmail"), t("x@x.com"));
        // Made just before Proceed, so reloads caused by storing or building the table order are
        // not counted.
        QSignalSpy reloads(&run->history(), &kv::OrderDetailsProvider::changed);
        click(t("settleOrderProceed"));
        flushDeletes();
        QVERIFY(shown(t("billSettleAlertDialog")));
        QVERIFY(reloads.count() >= 1);
        const Json order = orderOf(AppPref::getSelectedOrderObj());
        QCOMPARE(field(order, "delivery_method"), t("Dine In"));
        // The table number is text: "05" must keep its zero, or it would no longer name the same
        // table.
        QCOMPARE(field(order, "table_no"), t("05"));
        QCOMPARE(field(order, "user_name"), t("Ravi"));
        QCOMPARE(field(order, "user_mobile"), t("919988776655"));
        QCOMPARE(field(order, "user_email"), QString()); // a table order carries no e-mail
    }

    void settleWithoutRecord() {
        run->show();
        // Neither the history nor the store knows the order: a toast, no dialog.
        AppPref::setSelectedOrderObj(t("{\"kept\":true}"));
        // The result is false and nothing opens, which is what openSettle relies on to return its
        // empty string.
        QVERIFY(!kv::CustomAlertDialog().showCustomerDetailsSettleOrderAlertDialog(
            run->page, t("51.5"), t("404"), QString()));
        run->settle();
        QVERIFY(!shown(t("settleOrderAlertDialog")));
        QCOMPARE(run->takeToasts(), QStringList{t("No Order Found!")});

        // The order goes while the dialog is open: Proceed changes nothing and says so.
        placeOrder(t("Asha"), QString(), QString());
        QVERIFY(!openSettle().isEmpty());
        // Set after openSettle, which writes the real order into the same preference. If Proceed
        // wrote anything there, the marker would be gone.
        AppPref::setSelectedOrderObj(t("{\"kept\":true}"));
        // Removes the record behind the open dialog, so Proceed has to look the order up again and
        // cannot trust what it read on opening.
        QVERIFY(hub().orderBox().deleteKey(kv::BoxKey(t("512"))).ok());
        click(t("settleOrderProceed"));
        flushDeletes();
        // One toast and not two: the one from the first half was taken out when it was read.
        QCOMPARE(run->takeToasts(), QStringList{t("No Order Found!")});
        QCOMPARE(AppPref::getSelectedOrderObj(), t("{\"kept\":true}"));
        // After the failed Proceed the form stays open and the keypad stays away; the cashier
        // leaves through the cross.
        QVERIFY(shown(t("settleOrderAlertDialog")));
        QVERIFY(!shown(t("billSettleAlertDialog")));
        click(t("settleOrderClose"));
        flushDeletes();
        QVERIFY(!shown(t("settleOrderAlertDialog")));
    }

    void sizes_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("width");
        // A third of the desktop width, 426 after integer division; on the phone the card takes
        // the 400 of the window less 10, which is 390.
        QTest::newRow("desktop") << kvtest::desktopWindow << 1280 / 3;
        QTest::newRow("phone") << kvtest::phoneWindow << 400 - 10;
    }
    void sizes() {
        QFETCH(QSize, window);
        QFETCH(int, width);
        run->show(window);
        fillCart();
        // Delivery adds the address fields, which makes the card taller and puts the height limit
        // to a harder test than a take-away cart.
        openNewCart(t("Home Delivery"));
        auto* dialog = need(t("customerDetailsAlertDialog"));
        QVERIFY(dialog);
        QCOMPARE(dialog->width(), width);
        // The card may be as high as the window less 200, with 8 pixels of tolerance. What does
        // not fit has to scroll inside it.
        QVERIFY(dialog->height() <= window.height() - 200 + 8);
        // Opening the discount section grows the card, still centred and within the limit.
        click(t("discountHeader"));
        // Lets the pending layout events run, so the card is measured after it has grown and not
        // at its old size.
        QTest::qWait(0);
        run->settle();
        QVERIFY(dialog->height() <= window.height() - 200 + 8);
        // Compared in the parent's coordinates, in which the dialog's geometry is given; a card
        // that grew without being placed again would be off centre.
        QCOMPARE(dialog->geometry().center().x(), dialog->parentWidget()->rect().center().x());
    }

    // What a cashier sees, at desktop width, in English and in Arabic.
    void snapshots_data() {
        QTest::addColumn<Dialog>("dialog");
        QTest::addColumn<int>("direction");
        for (int direction : {int(Qt::LeftToRight), int(Qt::RightToLeft)}) {
            const char* dir = direction == Qt::LeftToRight ? "-desktop-ltr" : "-desktop-rtl";
            // The row name is also the name of the saved picture, so renaming a row renames its
            // snapshot.
            QTest::newRow((QByteArray("checkout_dialogs_new_cart") + dir).constData())
                << Dialog::NewCart << direction;
            QTest::newRow((QByteArray("checkout_dialogs_settle") + dir).constData())
                << Dialog::Settle << direction;
            QTest::newRow((QByteArray("checkout_dialogs_payment_method") + dir).constData())
                << Dialog::PaymentMethod << direction;
        }
    }
    void snapshots() {
        QFETCH(Dialog, dialog);
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        // Language and direction are set before the window and the dialog are made, so their texts
        // and layouts are built with them from the start.
        kv::AppLocalizations::setCurrentLocale(dir == Qt::RightToLeft ? u"ar" : u"en");
        QApplication::setLayoutDirection(dir);
        run->show(kvtest::desktopWindow, dir);
        if (dialog == Dialog::NewCart) {
            fillCart();
            // With type and panel set beforehand the discount section is open in the picture
            // without further clicks.
            hub().setDiscountType(t("Percentage"));
            hub().setDiscountExpanded(true);
            openNewCart(t("Home Delivery"));
            type(t("customerDetailsName"), t("Asha"));
            type(t("customerDetailsMobileInput"), t("9876543210"));
            type(t("customerDetailsStreet"), t("MG Road"));
            click(t("discountPreset10"));
            click(t("discountPercentageApply"));
        } else if (dialog == Dialog::Settle) {
            placeOrder(t("Asha"), t("91-9876543210-IN"), t("asha@x.com"));
            hub().setDiscountType(t("Amount"));
            hub().setDiscountExpanded(true);
            QVERIFY(!openSettle().isEmpty());
            // A fixed 5 here and 10 % in the new cart, so the pictures show both kinds of discount
            // applied, each with its rows.
            type(t("discountAmountInput"), t("5"));
            click(t("discountAmountApply"));
            click(t("paymentTileCard"));
        } else {
            // Stored before the dialog opens, so that the picture has the "Other" tile lit and not
            // the default Cash.
            AppPref::setPaymentMethod(444);
            QVERIFY(
                kv::CustomAlertDialog().showChoosePaymentMethodAlertDialog(run->page, t("105")));
        }
        run->settle();
        const auto saved = kvtest::saveSnapshot(run->window(), t(QTest::currentDataTag()));
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
        // The tall dialogs scroll: their lower half as the cashier scrolls to Proceed.
        if (auto* scroll = shown<QScrollArea>(t("checkoutDialogScroll"))) {
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            run->settle();
            const auto lower =
                kvtest::saveSnapshot(run->window(), t(QTest::currentDataTag()) + t("-scrolled"));
            QVERIFY2(lower.ok(), qPrintable(lower.errorMessage()));
        }
        // The direction belongs to the application and outlives the Checkout, so it is set back
        // for the rows and tests that follow.
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }
};

// Widgets need a full QApplication, which this main creates. The .moc include below is required
// because the class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(CheckoutDialogsTest)
#include "checkout_dialogs_test.moc"
