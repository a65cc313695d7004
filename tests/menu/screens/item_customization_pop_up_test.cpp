// The customisation pop-up driven as a cashier drives it: sizes, add-on limits, preference limits,
// the required-choice check and the line "Add Item" puts into the cart.
#include "foundation/screens/custom_square_check_box.h"
#include "menu/screens/item_card.h"
#include "menu/screens/item_customization_pop_up.h"
#include "menu_screens_fixture.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace menutest;
using kv::ItemCard;
using kv::ItemCustomizationPopUp;

namespace {

// Add-on groups of the pizza, by position.
enum Group { Toppings = 0, Crust = 1, Dip = 2 };

// Opens the pop-up the way a tap does. The category is selected first because the card's position
// indexes the list the hub currently shows. The result is whatever pop-up lies on top, or null if
// none opened, so callers check it before use. The card stays on the page, so a second call in one
// test adds another card below the first.
ItemCustomizationPopUp* openItem(MenuScreens& run, int category, int position) {
    run.hub().getCategoryItemsList(category);
    auto* card = new ItemCard(position);
    run.pageLayout->addWidget(card);
    run.settle();
    QTest::mouseClick(card, Qt::LeftButton);
    run.settle();
    return run.top<ItemCustomizationPopUp>();
}

// One step of a script: "+ g i", "- g i", "tick p o", "untick p o", "size s".
void act(ItemCustomizationPopUp* popUp, const QString& step) {
    // value() yields an empty string past the end and toInt() turns that into 0, so short steps
    // are fine: "size 1" gives a = 1, b = 0. A word that matches no branch does nothing, so a
    // misspelt step shows up only in the checks that follow.
    const QStringList parts = step.split(u' ');
    const int a = parts.value(1).toInt();
    const int b = parts.value(2).toInt();
    if (parts[0] == t("+"))
        QTest::mouseClick(popUp->plusButton(a, b), Qt::LeftButton);
    else if (parts[0] == t("-"))
        QTest::mouseClick(popUp->minusButton(a, b), Qt::LeftButton);
    else if (parts[0] == t("tick") || parts[0] == t("untick"))
        QTest::mouseClick(popUp->preferenceBox(a, b), Qt::LeftButton);
    else if (parts[0] == t("size"))
        QTest::mouseClick(popUp->sizeRadios().at(a), Qt::LeftButton);
}

// Only presses the button. A press may be refused or may close the pop-up, so the caller checks
// which one happened.
void addItem(ItemCustomizationPopUp* popUp) {
    QTest::mouseClick(popUp->addItemButton(), Qt::LeftButton);
}

// "g:i=q" for every add-on shown with a quantity above 0, and "p:o" for every ticked option.
QStringList shownChoices(ItemCustomizationPopUp* popUp, MenuScreens& run) {
    // Add-ons come first, then ticks, each in screen order, so expected lists must be written in
    // that order. The "=" tells the two apart: "0:1=1" is one unit of add-on 1 in group 0, while
    // "0:1" is option 1 ticked in preference 0.
    QStringList out;
    const auto& groups = run.hub().itemCustomizationList();
    // The hub's list gives the number of groups and add-ons, while the quantities are read from
    // the pop-up's own text, so what is compared is what the cashier sees.
    for (int g = 0; g < groups.size(); ++g)
        for (int i = 0; i < groups[g].ingredientwidgetList().size(); ++i)
            if (popUp->quantityText(g, i) != t("0"))
                out << QStringLiteral("%1:%2=%3").arg(g).arg(i).arg(popUp->quantityText(g, i));
    // The preferences are not counted beforehand: each loop ends at the first position for which
    // the pop-up returns null.
    for (int p = 0; popUp->preferenceCard(p); ++p)
        for (int o = 0; popUp->preferenceBox(p, o); ++o)
            if (popUp->preferenceBox(p, o)->value()) out << QStringLiteral("%1:%2").arg(p).arg(o);
    return out;
}

// Keeps the map's own iteration order. The list expected in addedLine() is not alphabetical, so
// the order in which the keys were inserted is part of what is compared.
QStringList keysOf(const Json& map) {
    QStringList keys;
    for (auto it = map.begin(); it != map.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

} // namespace

// Each test builds its own MenuScreens, so cart, toasts and choices do not carry over between
// tests or data rows. The usual path is openItem() to tap a tile, act() to play steps,
// shownChoices() to read the result back, and addItem() where the line should go into the cart.
class ItemCustomizationPopUpTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test, so the fonts are in place before any widget is
    // built.
    void initTestCase() { KitFonts::install(); }

    void showsTheItemsChoices() {
        MenuScreens run;
        run.show();
        ItemCustomizationPopUp* popUp = openItem(run, Pizza, 0);
        QVERIFY(popUp);
        QCOMPARE(popUp->headerPrice(), t("Rs. 120"));
        QCOMPARE(popUp->sizeRadios().size(), 2);
        QCOMPARE(popUp->addOnCard(Toppings)->subtitle(), t("(Select at least 1 out of 3 options)"));
        QVERIFY(popUp->addOnCard(Toppings)->showsRequiredTag());
        QCOMPARE(popUp->addOnCard(Crust)->subtitle(), t("(Select any one)"));
        QVERIFY(popUp->addOnCard(Crust)->showsRequiredTag());
        QVERIFY(!popUp->addOnCard(Dip)->showsRequiredTag()); // not mandatory
        QCOMPARE(popUp->preferenceCard(0)->subtitle(), t("(Select up to 2 option)"));
        QVERIFY(popUp->preferenceCard(0)->showsRequiredTag());
        // The total always carries a decimal here, "120.0", while the header shows the same price
        // as "120".
        QCOMPARE(popUp->totalText(), t("Total: Rs. 120.0"));
        QCOMPARE(popUp->noteField()->placeholderText(),
                 t("Any suggestions for us ? We will keep in mind."));
        // On the desktop the panel is 1/2.8 of the window, at its foot.
        QCOMPARE(popUp->panel()->width(), int(kvtest::desktopWindow.width() / 2.8));
        // QRect::bottom() is top + height - 1 on both sides, so the missing pixel cancels out and
        // the two edges can be compared directly.
        QCOMPARE(popUp->panel()->geometry().bottom(), popUp->rect().bottom());

        // Another size: the header keeps the first price, the total follows, add-ons start over,
        // ticks and the note stay.
        act(popUp, t("+ 0 0"));
        act(popUp, t("tick 0 1"));
        popUp->noteField()->setFocus();
        QTest::keyClicks(popUp->noteField(), t("less oil"));
        act(popUp, t("size 1"));
        QCOMPARE(popUp->headerPrice(), t("Rs. 120"));
        // 160.0 is the second size's price alone; the topping added before the change no longer
        // counts.
        QCOMPARE(popUp->totalText(), t("Total: Rs. 160.0"));
        QVERIFY(popUp->sizeRadios().at(1)->isChecked());
        QVERIFY(!popUp->sizeRadios().at(0)->isChecked());
        // "0:1" is the tick. The topping would have appeared as "0:0=1" in front of it.
        QCOMPARE(shownChoices(popUp, run), QStringList{t("0:1")});
        QCOMPARE(popUp->noteField()->text(), t("less oil"));
        // The chosen size again changes nothing.
        act(popUp, t("+ 0 0"));
        // Size 1 is already chosen, so this tap must not run the reset that a real change of size
        // causes; the topping added just before is the witness.
        act(popUp, t("size 1"));
        QCOMPARE(shownChoices(popUp, run), (QStringList{t("0:0=1"), t("0:1")}));
    }

    // Each row plays its steps on a freshly opened pizza. Toppings take three units in all, Crust
    // one, and the preference two ticks; a refused step leaves the choices as they were and adds
    // one toast.
    void limits_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<int>("refusals"); // "You have reached maximum selection" toasts
        QTest::newRow("three units in a several-choice group")
            << QStringList{t("+ 0 0"), t("+ 0 0"), t("+ 0 1")}
            << QStringList{t("0:0=2"), t("0:1=1")} << 0;
        // The limit counts units over the whole group, not per add-on: three units of add-on 0 use
        // it up, so the first unit of add-on 2 is refused.
        QTest::newRow("the fourth unit is refused")
            << QStringList{t("+ 0 0"), t("+ 0 0"), t("+ 0 0"), t("+ 0 2")}
            << QStringList{t("0:0=3")} << 1;
        // The first plus is accepted. The second is refused for another add-on and the third for
        // the same one, hence two toasts and a quantity still at 1.
        QTest::newRow("one-choice group holds one add-on")
            << QStringList{t("+ 1 0"), t("+ 1 1"), t("+ 1 0")} << QStringList{t("1:0=1")} << 2;
        QTest::newRow("take one back, then the other")
            << QStringList{t("+ 1 0"), t("- 1 0"), t("+ 1 1")} << QStringList{t("1:1=1")} << 0;
        QTest::newRow("minus at zero does nothing")
            << QStringList{t("- 0 0"), t("- 2 0")} << QStringList{} << 0;
        // Ticks 0 and 1 fill the limit of two, so tick 2 is refused once. Unticking 0 frees a
        // place and the same tick then succeeds.
        QTest::newRow("third tick refused, untick accepted")
            << QStringList{t("tick 0 0"), t("tick 0 1"), t("tick 0 2"), t("untick 0 0"),
                           t("tick 0 2")}
            << QStringList{t("0:1"), t("0:2")} << 1;
    }
    void limits() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, choices);
        QFETCH(int, refusals);
        MenuScreens run;
        run.show();
        ItemCustomizationPopUp* popUp = openItem(run, Pizza, 0);
        QVERIFY(popUp);
        for (const QString& step : steps)
            act(popUp, step);
        QCOMPARE(shownChoices(popUp, run), choices);
        // Builds a list of the same text repeated; with 0 refusals it is empty, so the row also
        // fails on any unexpected toast.
        QCOMPARE(run.takeToasts(),
                 QStringList(qsizetype(refusals), t("You have reached maximum selection")));
    }

    // "Add Item" refuses while a required choice is missing and marks the first such group; once
    // pressed, every change re-checks, until the line goes in and the pop-up closes.
    void requiredChoices_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("English") << t("en") << t("Please select all required fields");
        QTest::newRow("Arabic") << t("ar") << t("يرجى تحديد جميع الحقول المطلوبة");
    }
    void requiredChoices() {
        QFETCH(QString, language);
        QFETCH(QString, message);
        MenuScreens run;
        kv::AppLocalizations::setCurrentLocale(language);
        run.show(kvtest::desktopWindow, language == t("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        // QPointer turns null when the pop-up is deleted, which is how the test notices that it
        // has closed.
        QPointer<ItemCustomizationPopUp> popUp = openItem(run, Pizza, 0);
        QVERIFY(popUp);
        // One character per card: the three add-on groups, then the preference, with x for a
        // marked card. "x..." means only Toppings is marked. It reads through popUp, so it may be
        // called only while the pop-up is open.
        auto marks = [&] {
            QString out;
            for (int g = 0; g < 3; ++g)
                out += popUp->addOnCard(g)->isMarked() ? u'x' : u'.';
            out += popUp->preferenceCard(0)->isMarked() ? u'x' : u'.';
            return out;
        };
        // Before the first press nothing is marked.
        act(popUp, t("+ 0 0"));
        // Adding a unit and taking it back leaves the required group empty again, yet without a
        // press of "Add Item" it stays unmarked.
        act(popUp, t("- 0 0"));
        QCOMPARE(marks(), t("...."));

        addItem(popUp);
        QCOMPARE(run.takeToasts(), QStringList{message});
        QVERIFY(popUp && popUp->isVisible());
        QVERIFY(run.hub().cartItemList().isEmpty());
        // Crust and the preference are missing too, but only the first gap is marked.
        QCOMPARE(marks(), t("x..."));
        QCOMPARE(popUp->addOnCard(Toppings)->markColor(), kv::PopUpCard::markedRed());

        // Each choice fills the marked gap and the mark moves on to the next one: Toppings, Crust,
        // preference, none. Dip is skipped because it is not mandatory.
        act(popUp, t("+ 0 1"));
        QCOMPARE(marks(), t(".x.."));
        act(popUp, t("+ 1 0"));
        QCOMPARE(marks(), t("...x"));
        act(popUp, t("tick 0 1"));
        QCOMPARE(marks(), t("...."));
        addItem(popUp);
        // Keeps processing events until the pop-up is gone, since it need not be deleted within
        // the click itself.
        QTRY_VERIFY(!popUp);
        QCOMPARE(run.hub().cartItemList().size(), 1);
        QCOMPARE(run.hub().cartItemCount(), 1);
        QVERIFY(run.takeToasts().isEmpty());
    }

    // The line "Add Item" puts into the cart, with the total the footer showed.
    void addedLine() {
        MenuScreens run;
        run.show();
        QPointer<ItemCustomizationPopUp> popUp = openItem(run, Pizza, 0);
        QVERIFY(popUp);
        for (const char* step : {"+ 0 0", "+ 0 0", "+ 0 1", "+ 1 0", "tick 0 1"})
            act(popUp, t(step));
        popUp->noteField()->setFocus();
        QTest::keyClicks(popUp->noteField(), t("no onion"));
        // 120 for the Regular size + 2 x 20 for Cheese + 15 for Olives + 0 for the Thin crust =
        // 175.
        QCOMPARE(popUp->totalText(), t("Total: Rs. 175.0"));
        addItem(popUp);
        QTRY_VERIFY(!popUp);
        const kv::CartLine& line = run.hub().cartItemList().at(0);
        QCOMPARE(
            keysOf(line.json()),
            (QStringList{t("order_itemCategory"), t("order_item_price"), t("order_item_cust_price"),
                         t("subTotal"), t("itemCartSubTotal"), t("order_item_qty"),
                         t("order_itemid"), t("order_itemname"), t("order_size"), t("item_notes"),
                         t("order_item_subtype_id"), t("custom_ids"), t("custom_desc"),
                         t("preference_names"), t("item_tax")}));
        // Comparing the dumped text also checks the number's type: an integer 175 would be written
        // without ".0".
        QCOMPARE(line.json()["order_item_price"].dump(), std::string("175.0"));
        QCOMPARE(line.orderSize(), t("Regular"));
        QCOMPARE(line.itemNotes(), t("no onion"));
        QCOMPARE(line.preferenceNames(), t(",Spice:Hot"));
        // The price in brackets is for one unit: two Cheese show +Rs. 20 although they add 40 to
        // the total.
        QCOMPARE(line.customDescRows(), (QStringList{t("Toppings - 2 x Cheese(+Rs. 20),"),
                                                     t("Toppings - 1 x Olives(+Rs. 15),"),
                                                     t("Crust - 1 x Thin(+Rs. 0),")}));
        QCOMPARE(run.hub().cartTotalAmount(), 175.0);

        // An item with no options to choose: header, note and footer; a line without size.
        popUp = openItem(run, Snacks, Dosa);
        QVERIFY(popUp);
        QVERIFY(popUp->sizeRadios().isEmpty());
        QVERIFY(!popUp->addOnCard(0) && !popUp->preferenceCard(0));
        addItem(popUp);
        QTRY_VERIFY(!popUp);
        const kv::CartLine& dosa = run.hub().cartItemList().at(1);
        // Three keys fewer than the 15 of the pizza line above.
        QCOMPARE(keysOf(dosa.json()).size(), 12);
        QCOMPARE(dosa.orderSize(), QString());
        QCOMPARE(run.hub().cartItemCount(), 2);
    }

    void closeLeavesTheCartAlone() {
        MenuScreens run;
        run.show();
        QPointer<ItemCustomizationPopUp> popUp = openItem(run, Pizza, 0);
        QVERIFY(popUp);
        act(popUp, t("+ 0 0"));
        act(popUp, t("tick 0 0"));
        QTest::keyClicks(popUp->noteField(), t("extra napkins"));
        QTest::mouseClick(popUp->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!popUp);
        QVERIFY(run.hub().cartItemList().isEmpty());
        // The same item is opened again to show that neither the choices nor the note outlive a
        // closed pop-up.
        popUp = openItem(run, Pizza, 0);
        QVERIFY(popUp);
        QCOMPARE(shownChoices(popUp, run), QStringList{});
        QCOMPARE(popUp->noteField()->text(), QString());
    }
};

// Supplies main() with a QApplication. The moc include after it is needed because the Q_OBJECT
// class is defined in this .cpp.
QTEST_MAIN(ItemCustomizationPopUpTest)
#include "item_customization_pop_up_test.moc"
