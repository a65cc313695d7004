// The desktop add-item form by hand: what it shows, a quick add with the food type chosen in its
// dialog, "Add More Info" opening the next page only for an item the back end took, and its
// look in English and Arabic.
#include "add_forms_screen_fixture.h"

#include "catalogue/add_item_form.h"
#include "catalogue/screens/add_item.h"
#include "catalogue/screens/add_more_info_page.h"

#include <QAccessible>
#include <QFile>
#include <QImage>
#include <QPushButton>

using addforms::Answer;
using addforms::Json;
using addforms::t;

class AddItemTest : public QObject {
    Q_OBJECT
    std::unique_ptr<addforms::ScreenRun> run;
    kv::AddItem* form = nullptr;

    void start(QSize size = kvtest::desktopWindow, Qt::LayoutDirection direction = Qt::LeftToRight,
               const char* locale = "en") {
        run = std::make_unique<addforms::ScreenRun>();
        QApplication::setLayoutDirection(direction);
        kv::AppLocalizations::setCurrentLocale(QString::fromLatin1(locale));
        form = new kv::AddItem(false);
        run->show(form, size, direction);
    }
    QString boxText(const char* name) const {
        auto* box = run->shown<QPushButton>(t(name));
        return box ? box->text() : t("<hidden>");
    }
    QString picture(const QString& name) {
        const QString path = run->folders.root() + t("/") + name;
        QImage image(600, 400, QImage::Format_RGB32);
        image.fill(QColor(0xE8, 0x9F, 0x3C));
        [&] { QVERIFY(image.save(path)); }();
        return path;
    }
    void fillByHand() {
        run->type(t("addItemName"), t("Masala Dosa"));
        run->type(t("addItemPrice"), t("80"));
        run->type(t("addItemDescription"), t("Crisp, with chutney"));
        // The picker is another form's: its pick is set as it leaves it.
        run->state().setChosenCategoryId(t("7"));
        run->state().setChosenCategoryName(t("South Indian"));
        run->settle();
    }

private slots:
    void cleanup() {
        if (run) QVERIFY(run->done());
        form = nullptr;
        run.reset();
        kv::AppLocalizations::setCurrentLocale(u"en");
    }

    void showsTheFormsValues() {
        start();
        QCOMPARE(run->shown<QLabel>(t("addItemTitle"))->text(), t("Add Item"));
        QCOMPARE(run->shown<LabelledLineEdit>(t("addItemName"))->label(), t("Item Name*"));
        QCOMPARE(run->shown<LabelledLineEdit>(t("addItemPrice"))->label(), t("Price*"));
        QCOMPARE(run->shown<LabelledLineEdit>(t("addItemDescription"))->label(),
                 t("Description (Optional)"));
        QCOMPARE(boxText("addItemCategory"), t("Select Category"));
        QCOMPARE(boxText("addItemFoodType"), t("Veg"));
        QCOMPARE(boxText("addItemMoreInfo"), t("Add More Info"));
        QCOMPARE(boxText("addItemQuickAdd"), t("Quick Add"));
        QVERIFY(run->shown(t("addItemUpload")));
        QVERIFY(!run->shown(t("addItemPicture")));

        // The values are the state's: another form's typing shows here, and a picture replaces
        // the upload box until its delete icon is tapped.
        run->state().itemNameController().setText(t("Tea"));
        run->state().setFoodType(1);
        run->state().setChosenCategoryName(t("Drinks"));
        run->state().setPicturePath(picture(t("tea.png")));
        run->settle();
        QCOMPARE(run->fieldText(t("addItemName")), t("Tea"));
        QCOMPARE(boxText("addItemFoodType"), t("Non veg"));
        QCOMPARE(boxText("addItemCategory"), t("Drinks"));
        QVERIFY(!run->shown(t("addItemUpload")));
        run->click(t("addItemPictureDelete"));
        QCOMPARE(run->state().picturePath(), std::nullopt);
        QVERIFY(run->shown(t("addItemUpload")));
        // A label outside the table is shown as it stands.
        QCOMPARE(kv::AddItem::foodTypeText(t("Jain")), t("Jain"));
        QCOMPARE(kv::AddItem::foodTypeText(t("NON-VEG")), t("Non veg"));
    }

    // Typed by hand, Egg chosen in the dialog: one quick add with these values, the item
    // listing read again, the fields emptied; the food type stays Egg.
    void quickAddByHand() {
        start();
        fillByHand();
        run->click(t("addItemFoodType"));
        run->click(t("foodTypeRowEgg"));
        QCOMPARE(boxText("addItemFoodType"), t("Egg"));
        run->click(t("addItemQuickAdd"));
        QVERIFY(run->done());
        QTRY_VERIFY(!form->form().isRunning());
        QCOMPARE(run->paths(),
                 (QStringList{t("QuickAddStoreItem"), t("GetItemDetailsByShopIdMaster")}));
        QCOMPARE(addforms::text(run->body(t("QuickAddStoreItem"))),
                 addforms::text(Json::parse(R"({"Cate_Id":"7","Item_Name":"Masala Dosa",)"
                                            R"("Description":"Crisp, with chutney","Is_Veg":"0",)"
                                            R"("price":"80","non_Veg_Type":"2","Shop_Id":"42"})")));
        QCOMPARE(run->takeServiceToasts(), QStringList{t("Item Successfully Added")});
        QCOMPARE(run->fieldText(t("addItemName")), t(""));
        QCOMPARE(run->fieldText(t("addItemPrice")), t(""));
        QCOMPARE(run->fieldText(t("addItemDescription")), t(""));
        QCOMPARE(boxText("addItemCategory"), t("Select Category"));
        QCOMPARE(boxText("addItemFoodType"), t("Egg"));
        QCOMPARE(run->routeNames(), QStringList{t("testPage")});
    }

    // Through the real picker: a pick gives the form its name and id; a close keeps both, and
    // so does a pick in another form's picker.
    void categoryFromThePicker() {
        start();
        run->categories = Json::array({catdlgtest::storeCategory(7, "South Indian", 3),
                                       catdlgtest::storeCategory(8, "Drinks", 0)});
        run->loadCategories();
        run->click(t("addItemCategory"));
        run->click(t("selectCategoryRow_1"));
        QVERIFY(run->done());
        QCOMPARE(boxText("addItemCategory"), t("Drinks"));
        QCOMPARE(run->state().chosenCategoryId(), std::optional<QString>(t("8")));
        run->click(t("addItemCategory"));
        run->click(t("selectCategoryClose"));
        QVERIFY(run->done());
        QCOMPARE(boxText("addItemCategory"), t("Drinks"));
        // The item editor's picker leaves its id in the catalogue state; the form keeps its own.
        run->helper().setPickedCategoryId(t("7"));
        run->type(t("addItemName"), t("Lassi"));
        run->type(t("addItemPrice"), t("50"));
        run->click(t("addItemQuickAdd"));
        QVERIFY(run->done());
        QTRY_VERIFY(!form->form().isRunning());
        QCOMPARE(run->body(t("QuickAddStoreItem")).value("Cate_Id", ""), "8");
        QVERIFY(run->done());
    }

    void addMoreInfo_data() {
        QTest::addColumn<bool>("category");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<QStringList>("banners");
        QTest::addColumn<QStringList>("serviceToasts");
        QTest::newRow("taken") << true << Answer::json(kvtest::newApiEnvelope(901))
                               << QStringList{t("testPage"), t("AddMoreInfoPage")} << QStringList{}
                               << QStringList{t("Item Successfully Added")};
        // The back end refused it: no item to go on with.
        QTest::newRow("refused") << true << Answer::withStatus(500, "{}")
                                 << QStringList{t("testPage")} << QStringList{}
                                 << QStringList{t("Something Went Wrong")};
        QTest::newRow("no category")
            << false << Answer::json(kvtest::newApiEnvelope(901)) << QStringList{t("testPage")}
            << QStringList{t("Please Fill All Fields!!")} << QStringList{};
    }
    void addMoreInfo() {
        QFETCH(bool, category);
        QFETCH(Answer, answer);
        QFETCH(QStringList, routes);
        QFETCH(QStringList, banners);
        QFETCH(QStringList, serviceToasts);
        start();
        run->backend.setAnswer(addforms::kMenuMaster + t("QuickAddStoreItem"), answer);
        kv::AppPref::setIsAdminLogin(true);
        fillByHand();
        if (!category) run->state().setChosenCategoryName(QString());
        run->click(t("addItemMoreInfo"));
        QVERIFY(run->done());
        QTRY_VERIFY(!form->form().isRunning());
        run->settle();
        QCOMPARE(run->routeNames(), routes);
        QCOMPARE(run->takeBanners(), banners);
        QCOMPARE(run->takeServiceToasts(), serviceToasts);
        // Nothing is emptied, whatever happened.
        QCOMPARE(run->state().itemNameController().text(), t("Masala Dosa"));
        QCOMPARE(run->state().priceController().text(), t("80"));
        if (routes.size() < 2) return;
        QCOMPARE(run->shown<QLabel>(t("addMoreInfoTitle"))->text(), t("Additional Information"));
        QCOMPARE(run->shown<QLabel>(t("addMoreInfoItemName"))->text(), t("Masala Dosa"));
        // Its ampersand is text: escaped for the button's mnemonic reading, read whole.
        QCOMPARE(run->shown<QPushButton>(t("addMoreInfoBottom"))->text(), t("Save && Continue"));
        QCOMPARE(
            QAccessible::queryAccessibleInterface(run->shown<QPushButton>(t("addMoreInfoBottom")))
                ->text(QAccessible::Name),
            t("Save & Continue"));
        // The owner's button closes the page: the form is there again with its values.
        run->click(t("addMoreInfoBottom"));
        QCOMPARE(run->routeNames(), QStringList{t("testPage")});
        QCOMPARE(run->fieldText(t("addItemName")), t("Masala Dosa"));
    }

    void snapshots_data() { addforms::ScreenRun::addLanguageRows(); }
    void snapshots() {
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        start(kvtest::desktopWindow, dir, addforms::ScreenRun::localeOf(dir));
        QVERIFY(run->saveWindow(t("add-item-empty"), dir));
        fillByHand();
        run->state().setFoodType(2);
        run->state().setPicturePath(picture(t("dosa.png")));
        run->settle();
        QVERIFY(run->saveWindow(t("add-item-filled"), dir));
        // Each button shows its whole label.
        for (const char* name : {"addItemMoreInfo", "addItemQuickAdd"}) {
            auto* button = run->shown<QPushButton>(t(name));
            QVERIFY(button->fontMetrics().horizontalAdvance(button->text()) + 40 <=
                    button->width());
        }
    }
};

QTEST_MAIN(AddItemTest)
#include "add_item_test.moc"
