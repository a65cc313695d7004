// The phone add-item sheet over the demo shop: the completeness check of both buttons, the add
// request, "Quick Add" emptying and closing, "Add More Info" opening its page only for an item
// the back end took, presses while an add runs, the stray tap, and its look.
#include "manage_menu_m_fixture.h"

#include "catalogue/add_item_form.h"
#include "catalogue/screens/add_item_sheet_m.h"
#include "foundation/preferences_store.h"
#include "foundation/screens/custom_form_field.h"

#include <QImage>
#include <QLabel>

using mmtest::dump;
using mmtest::Json;
using mmtest::PhoneRun;
using mmtest::t;

namespace {

// Drives the phone sheet over a back end that records requests. A test starts a run, types and
// clicks by object name, waits with answered(), then compares the route stack, the recorded
// requests, the banners and the form's state. The typed values are read from the
// ManageMenuProvider in the registry and not from the sheet, so they can still be checked once the
// sheet has closed, and a reopened sheet shows them again. Preferences and gallery picks are set
// before start(), which opens the sheet as its last step.
struct SheetRun : PhoneRun {
    QWidget* base = nullptr;

    // The order matters: the direction is set before a widget exists, the base page gives the
    // sheet something to open over, and the categories are loaded before the sheet so that its
    // picker has rows.
    void start(Qt::LayoutDirection direction = Qt::LeftToRight) {
        useDirection(direction);
        base = new QWidget;
        base->setObjectName(t("basePage"));
        open(base, kvtest::phoneWindow, direction);
        // The handle is held but not read; answered() on the next line does the waiting.
        [[maybe_unused]] auto loading = helper().getCategoryData();
        answered();
        // Drops the category request from the record, so that what a test finds there comes from
        // the sheet.
        backend.clearRequests();
        openSheet();
    }
    // Kept apart from start() because a test can call it again on the same run, to see what a
    // second opening shows of the state left by the first.
    void openSheet() {
        kv::AddItemSheetM::showAddItemBottomSheet(base);
        settle();
    }
    kv::ManageMenuProvider& state() { return kv::AppRegistry::get<kv::ManageMenuProvider>(); }
    // Through the phone picker: Pizza, the demo shop's category 2.
    void pickPizza() {
        // Row names count from 0, so row 1 is the second category, whose id "2" request() expects
        // as Cate_Id.
        click("phoneAddItemCategory");
        click("selectCategoryRow_1");
        answered();
    }
    // Writes a plain one-coloured picture into the run's own folder and returns its path, for a
    // gallery pick.
    QString picture() {
        const QString path = folders.root() + t("/paneer.png");
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(QColor(0xE8, 0x9F, 0x3C));
        // QVERIFY leaves its function with a bare return, which does not compile in one that
        // returns a QString. The lambda gives it a void function to leave, so a failed save is
        // recorded as a failure while picture() still returns the path.
        [&] { QVERIFY(image.save(path)); }();
        return path;
    }
};

} // namespace

class AddItemSheetMTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each data row. The locale is set through a static call and outlives
    // the run, while the expected texts are English, so it is put back here.
    void cleanup() { kv::AppLocalizations::setCurrentLocale(u"en"); }

    // Both buttons check the name (not blank once trimmed), the price and the category; an
    // incomplete form sends nothing and empties nothing. A complete "Quick Add" adds, empties
    // and closes; a complete "Add More Info" opens its page over the sheet, which keeps all.
    void completeness_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("category");
        // The expected page names from the bottom of the stack to the top.
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<bool>("sent");
        // Separate from "sent" because the two differ for a complete "Add More Info": its item is
        // sent, yet the form keeps its values.
        QTest::addColumn<bool>("emptied");
        const QString quick = t("phoneAddItemQuickAdd");
        const QString more = t("phoneAddItemMoreInfo");
        const QStringList open{t("basePage"), t("phoneAddItemSheet")};
        const QStringList closed{t("basePage")};
        const QStringList info{t("basePage"), t("phoneAddItemSheet"), t("AddMoreInfoPage")};
        QTest::newRow("quick, complete")
            << quick << t("Paneer Tikka") << t("220") << true << closed << true << true;
        QTest::newRow("quick, no name")
            << quick << QString() << t("220") << true << open << false << false;
        QTest::newRow("quick, blank name")
            << quick << t("   ") << t("220") << true << open << false << false;
        QTest::newRow("quick, no price")
            << quick << t("Paneer Tikka") << QString() << true << open << false << false;
        QTest::newRow("quick, no category")
            << quick << t("Paneer Tikka") << t("220") << false << open << false << false;
        QTest::newRow("more, complete")
            << more << t("Paneer Tikka") << t("220") << true << info << true << false;
        QTest::newRow("more, blank name")
            << more << t("  ") << t("220") << true << open << false << false;
        QTest::newRow("more, no category")
            << more << t("Paneer Tikka") << t("220") << false << open << false << false;
    }
    // Fills the form from the row, presses the row's button once and checks the outcome in turn:
    // pages, requests, messages, then the four values held in the state. The rows that send
    // nothing stop there; the others go on to the new item's id, and the emptied one to a second
    // opening.
    void completeness() {
        QFETCH(QString, button);
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(bool, category);
        QFETCH(QStringList, routes);
        QFETCH(bool, sent);
        QFETCH(bool, emptied);
        SheetRun run;
        run.start();
        run.typeInto("phoneAddItemName", name);
        run.typeInto("phoneAddItemPrice", price);
        // No row leaves the description out, as it plays no part in the completeness check; it is
        // filled so that emptying or keeping it can be seen too.
        run.typeInto("phoneAddItemDescription", t("Smoky"));
        if (category) run.pickPizza();
        // Only what the button press sends is to be compared, so the record is emptied right
        // before it.
        run.backend.clearRequests();
        run.click(run.shown(button));
        run.answered();
        QCOMPARE(run.routes(), routes);
        // Both the requests and their order count: the add goes first, then the item listing is
        // read again.
        QCOMPARE(run.sent(), sent ? (QStringList{t("POST QuickAddStoreItem"),
                                                 t("GET GetItemDetailsByShopIdMaster")})
                                  : QStringList());
        // Two kinds of message are told apart: the form's own refusal arrives as a banner, while
        // the outcome of the request arrives among the service toasts.
        QCOMPARE(run.takeBanners(),
                 sent ? QStringList() : QStringList{t("Please Fill All Fields!!")});
        if (sent) QCOMPARE(run.serviceToasts.last(), t("Item Successfully Added"));
        // A refused name is expected exactly as typed: in the row "quick, blank name" the state
        // still holds the three spaces, since trimming serves the check and does not rewrite the
        // field.
        QCOMPARE(run.state().itemNameController().text(), emptied ? QString() : name);
        QCOMPARE(run.state().priceController().text(), emptied ? QString() : price);
        QCOMPARE(run.state().descriptionController().text(), emptied ? QString() : t("Smoky"));
        // The condition groups as (emptied || !category). In "quick, no category" nothing is
        // emptied, but nothing was picked either, so the expected name is empty; in "quick, no
        // name" it is Pizza.
        QCOMPARE(run.state().chosenCategoryName(), emptied || !category ? QString() : t("Pizza"));
        if (!sent) return;
        // A taken add leaves the new item's id in the helper; refusedOrNotSent() expects an empty
        // one after a refusal.
        QCOMPARE(run.helper().addedItemId().isEmpty(), false);
        // The next opening shows what the form holds now.
        if (emptied) {
            run.openSheet();
            QCOMPARE(run.fieldText("phoneAddItemName"), QString());
            QCOMPARE(run.buttonText("phoneAddItemCategory"), t("Select Category"));
            QVERIFY(run.shown("customUploadImageWidget"));
        }
    }

    // The request: the trimmed name, the picked category's id, the food type, the picture's
    // name and contents; the second-language name goes nowhere.
    void request_data() {
        QTest::addColumn<bool>("picture");
        QTest::newRow("without a picture") << false;
        QTest::newRow("with a picture") << true;
    }
    void request() {
        QFETCH(bool, picture);
        SheetRun run;
        // Has to come before start(): the second-name field takes the language in its label from
        // this preference.
        QVERIFY(kv::AppPref::store().setString(t("secondaryLan"), t("Hindi")));
        // The pick is prepared in both rows, but only the row with a picture opens the gallery.
        // The other one therefore also shows that an unused pick adds nothing to the request.
        run.presetPicks({run.picture()});
        run.start();
        auto* second = run.shown<LabelledLineEdit>("phoneAddItemSecondName");
        QVERIFY(second);
        QCOMPARE(second->label(), t("Item Name (Hindi)*"));
        run.typeInto("phoneAddItemName", t("  Paneer Tikka "));
        run.typeInto("phoneAddItemSecondName", t("Paneer Sookha"));
        run.typeInto("phoneAddItemPrice", t("220.50"));
        run.pickPizza();
        run.click("phoneAddItemFoodType");
        run.click("foodTypeRowEgg");
        QCOMPARE(run.buttonText("phoneAddItemFoodType"), t("Egg"));
        if (picture) {
            run.click("customUploadImageWidget");
            run.click("selectImageSheetGallery");
            // Accepts either sign that the pick arrived, the picture on view or the upload box
            // gone; it fails only when the box is still there and no picture is.
            QVERIFY(run.shown("cataloguePictureView") || !run.shown("customUploadImageWidget"));
        }
        run.backend.clearRequests();
        run.click("phoneAddItemQuickAdd");
        run.answered();
        const Json body = run.bodyOf("QuickAddStoreItem");
        QStringList keys;
        // Collects the keys in the order the body holds them. The expected list is not
        // alphabetical, so the comparison covers the order of the fields as well as their
        // presence: with a picture, Item_Image comes after Description and base64Image comes last.
        for (auto it = body.begin(); it != body.end(); ++it)
            keys << QString::fromStdString(it.key());
        QCOMPARE(keys,
                 picture ? (QStringList{t("Cate_Id"), t("Item_Name"), t("Description"),
                                        t("Item_Image"), t("Is_Veg"), t("price"), t("non_Veg_Type"),
                                        t("Shop_Id"), t("base64Image")})
                         : (QStringList{t("Cate_Id"), t("Item_Name"), t("Description"), t("Is_Veg"),
                                        t("price"), t("non_Veg_Type"), t("Shop_Id")}));
        // The quotes belong to the dumped value: the id and the price must travel as JSON strings,
        // not as numbers, and the price keeps its final zero, "220.50".
        QCOMPARE(dump(body["Cate_Id"]), t("\"2\""));
        QCOMPARE(dump(body["Item_Name"]), t("\"Paneer Tikka\""));
        QCOMPARE(dump(body["price"]), t("\"220.50\""));
        // Egg is sent as two fields, Is_Veg "0" and non_Veg_Type "2"; the second matches the
        // state's food type index, 2.
        QCOMPARE(dump(body["Is_Veg"]), t("\"0\""));
        QCOMPARE(dump(body["non_Veg_Type"]), t("\"2\""));
        // The picked file is called paneer.png, so a name that starts with "item" shows that the
        // file's own name is not the one sent.
        if (picture)
            QVERIFY(
                QString::fromStdString(body["Item_Image"].get<std::string>()).startsWith(u"item"));
        // Looks through the bodies and queries of all requests recorded since the press, the
        // listing read included, for a word that occurs in the second name alone.
        for (const kvtest::RecordedRequest& sent : run.backend.requests())
            QVERIFY(!sent.body.contains("Sookha") && !sent.rawQuery.contains("Sookha"));
        // The food type and the second name stay for the next item; the picture goes.
        QCOMPARE(run.state().foodTypeIndex(), 2);
        QCOMPARE(run.state().secondItemNameController().text(), t("Paneer Sookha"));
        QCOMPARE(run.state().picturePath(), std::nullopt);
    }

    // A refused add: "Quick Add" empties and closes all the same; "Add More Info" opens nothing
    // and keeps the sheet as it was. An add that never reached the back end changes nothing.
    void refusedOrNotSent_data() {
        QTest::addColumn<QString>("button");
        // True when the back end answers, with a 500; false when it drops the connection.
        QTest::addColumn<bool>("reached");
        QTest::addColumn<bool>("closed");
        QTest::newRow("quick, refused") << t("phoneAddItemQuickAdd") << true << true;
        QTest::newRow("more, refused") << t("phoneAddItemMoreInfo") << true << false;
        QTest::newRow("quick, not sent") << t("phoneAddItemQuickAdd") << false << false;
        QTest::newRow("more, not sent") << t("phoneAddItemMoreInfo") << false << false;
    }
    // Fills a complete form, so that the outcome depends on the scripted answer alone, and then
    // checks the pages and the form against "closed". The toast and the empty item id are checked
    // only in the rows where an answer came back.
    void refusedOrNotSent() {
        QFETCH(QString, button);
        QFETCH(bool, reached);
        QFETCH(bool, closed);
        SheetRun run;
        run.start();
        run.typeInto("phoneAddItemName", t("Paneer Tikka"));
        run.typeInto("phoneAddItemPrice", t("220"));
        run.pickPizza();
        // The client tries a closed connection twice.
        run.catalogue->script(t("QuickAddStoreItem"),
                              reached ? kvtest::Answer::withStatus(500, "{}")
                                      : kvtest::Answer::drop(),
                              reached ? prodlists::Times::Next : prodlists::Times::Always);
        run.click(run.shown(button));
        run.answered();
        run.catalogue->clearScripts();
        QCOMPARE(run.routes(), closed ? QStringList{t("basePage")}
                                      : (QStringList{t("basePage"), t("phoneAddItemSheet")}));
        QCOMPARE(run.state().itemNameController().text(), closed ? QString() : t("Paneer Tikka"));
        QCOMPARE(run.state().chosenCategoryName(), closed ? QString() : t("Pizza"));
        if (reached) {
            QCOMPARE(run.serviceToasts.last(), t("Something Went Wrong"));
            QCOMPARE(run.helper().addedItemId(), QString());
        }
    }

    // While an add runs, further presses of either button send nothing more.
    void pressesWhileAdding() {
        SheetRun run;
        run.start();
        run.typeInto("phoneAddItemName", t("Paneer Tikka"));
        run.typeInto("phoneAddItemPrice", t("220"));
        run.pickPizza();
        run.backend.clearRequests();
        // Holds the first add for 300 ms, so that the two presses after it arrive while it is
        // still running.
        run.catalogue->delay(t("QuickAddStoreItem"), 300);
        run.click("phoneAddItemMoreInfo");
        run.click("phoneAddItemMoreInfo");
        run.click("phoneAddItemQuickAdd");
        run.answered();
        // The page opens only after the delayed answer, so the stack is polled until it holds
        // three pages.
        QTRY_COMPARE(run.routes().size(), 3);
        run.answered();
        // Counts the add alone, because the record also holds other requests. The stack below
        // shows that the ignored "Quick Add" did not close the sheet either.
        QCOMPARE(run.sent().count(t("POST QuickAddStoreItem")), 1);
        QCOMPARE(run.routes(),
                 (QStringList{t("basePage"), t("phoneAddItemSheet"), t("AddMoreInfoPage")}));
    }

    // A tap between the controls empties the name, price, description and category and
    // closes the sheet; the food type, the picture and the second name stay.
    void strayTap() {
        SheetRun run;
        QVERIFY(kv::AppPref::store().setString(t("secondaryLan"), t("Hindi")));
        run.presetPicks({run.picture()});
        run.start();
        run.typeInto("phoneAddItemName", t("Paneer Tikka"));
        run.typeInto("phoneAddItemSecondName", t("Paneer Sookha"));
        run.typeInto("phoneAddItemPrice", t("220"));
        run.typeInto("phoneAddItemDescription", t("Smoky"));
        run.pickPizza();
        run.click("phoneAddItemFoodType");
        run.click("foodTypeRowNonVeg");
        run.click("customUploadImageWidget");
        run.click("selectImageSheetGallery");
        // The title is a label and not a control, so a click on it counts as a tap between the
        // controls.
        run.click("phoneAddItemTitle");
        QCOMPARE(run.routes(), QStringList{t("basePage")});
        QCOMPARE(run.state().itemNameController().text(), QString());
        QCOMPARE(run.state().priceController().text(), QString());
        QCOMPARE(run.state().descriptionController().text(), QString());
        QCOMPARE(run.state().chosenCategoryName(), QString());
        // Index 1 is the "Non veg" row picked above; Egg in request() is 2.
        QCOMPARE(run.state().foodTypeIndex(), 1);
        QVERIFY(run.state().picturePath().has_value());
        QCOMPARE(run.state().secondItemNameController().text(), t("Paneer Sookha"));
        // Waits before looking at the record, so that a request sent late would still be caught.
        // The record was last cleared in start(), so typing and picking are covered along with the
        // tap.
        run.answered();
        QVERIFY(run.sent().isEmpty());
    }

    void snapshots_data() {
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("picture");
        QTest::newRow("ltr") << int(Qt::LeftToRight) << false;
        QTest::newRow("rtl") << int(Qt::RightToLeft) << false;
        QTest::newRow("ltr picture") << int(Qt::LeftToRight) << true;
        QTest::newRow("rtl picture") << int(Qt::RightToLeft) << true;
    }
    void snapshots() {
        QFETCH(int, direction);
        QFETCH(bool, picture);
        const auto layout = Qt::LayoutDirection(direction);
        SheetRun run;
        // Gives the pictures a second-name field in a language written from right to left, in both
        // layouts.
        QVERIFY(kv::AppPref::store().setString(t("secondaryLan"), t("Arabic")));
        run.presetPicks({run.picture()});
        run.start(layout);
        run.typeInto("phoneAddItemName", t("Paneer Tikka"));
        run.typeInto("phoneAddItemPrice", t("220"));
        // The category goes with the picture, so the plain rows show both unfilled controls and
        // the other rows both filled.
        if (picture) {
            run.pickPizza();
            run.click("customUploadImageWidget");
            run.click("selectImageSheetGallery");
        }
        run.snapshot(t("phone_add_item_sheet") + (picture ? t("-picture") : t("")), layout);
        QWidget* sheet = run.shown("phoneAddItemSheet");
        // Maps the sheet's top left corner into window coordinates and requires its whole
        // rectangle to lie inside the window, which catches a sheet that grows past an edge once
        // filled.
        QVERIFY(run.window()->rect().contains(
            QRect(sheet->mapTo(run.window(), QPoint()), sheet->size())));
    }
};

// QTEST_MAIN supplies main() with the application object that widgets need. The .moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(AddItemSheetMTest)
#include "add_item_sheet_m_test.moc"
