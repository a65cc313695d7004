// The phone category editor at phone width: the picture area's states through the phone picture
// sheet and the requests each save sends, a failed upload that writes no bad picture name, the
// name rule with the category's own message, presses ignored while a save runs, the back arrow,
// and how the page looks in English and Arabic.
#include "sheets_m_fixture.h"

#include "catalogue/screens/custom_upload_image_widget.h"
#include "catalogue/screens/edit_category_m.h"
#include "foundation/screens/network_image.h"
#include "support/requests_answered.h"

#include <QFile>
#include <QLineEdit>
#include <QStackedWidget>

using kv::EditCategoryM;
using sheetsmtest::Answer;
using sheetsmtest::Json;
using sheetsmtest::PhoneSheets;
using sheetsmtest::t;

class EditCategoryMTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PhoneSheets> run;

    // What the picture area shows: "upload", "file:<name>" or "stored:<address path>".
    QString pictureShown() const {
        auto* stack = run->shown<QStackedWidget>("editCategoryPicture");
        if (!stack) return t("<none>");
        if (qobject_cast<kv::CustomUploadImageWidget*>(stack->currentWidget())) return t("upload");
        auto* view = qobject_cast<kv::CataloguePictureView*>(stack->currentWidget());
        if (!view->shownFile().isEmpty())
            return t("file:") + QFileInfo(view->shownFile()).fileName();
        return t("stored:") + view->shownUrl().path(QUrl::FullyEncoded);
    }
    // Opens the editor for one of the three categories, as the categories tab opens it.
    void openFor(const QString& id) {
        const Json record = id == u"12" ? catdlgtest::storeCategory(12, "Pizza", 0, "pizza 1.jpg")
                                        : catdlgtest::storeCategory(13, "Drinks", 12);
        QVERIFY(EditCategoryM::open(run->page, id,
                                    t(record["cate_name"].get<std::string>().c_str()),
                                    t(record["cate_image"].get<std::string>().c_str())));
        run->settle();
        QCOMPARE(run->routes().last(), t("EditCategoryM"));
    }
    // One step on the picture area: "remove" its delete icon, "pick" the sheet's gallery (the
    // picker answers the next preset), "cancel" the sheet closed without a pick.
    void step(const QString& what) {
        if (what == u"remove") {
            run->tap("cataloguePictureDelete");
            return;
        }
        run->tap("customUploadImageWidget");
        QVERIFY(run->shown("selectImageSheet"));
        run->tap(what == u"pick" ? "selectImageSheetGallery" : "selectImageSheetClose");
        QVERIFY(!run->shown("selectImageSheet"));
    }

private slots:
    void init() {
        run = std::make_unique<PhoneSheets>();
        run->loadCategories();
        run->showPhone();
    }
    void cleanup() {
        QVERIFY(kvtest::noRequestInFlight());
        run.reset();
    }

    // Each way through the picture area, what it shows before the save, and what the save sends:
    // the stored name kept, emptied, or replaced by the name the upload answers. A refused upload
    // writes the name the category would have had without the new picture, never its blank.
    void pictureStatesAndRequests_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("uploadStatus");
        QTest::addColumn<QString>("shownBefore");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QStringList>("toasts");
        const QString stored = t("stored:/CategoryImages/pizza%201.jpg");
        const auto save = [](const char* id, const char* name, const char* image) {
            return t(R"(POST AddStoreCategory {"id":")") + t(id) +
                   t(R"(","shop_id":"42","cate_name":")") + t(name) + t(R"(","cate_image":")") +
                   t(image) + t(R"(","description":"null"})");
        };
        const auto upload = [](const char* id) {
            return t(R"(POST CategoryImageUpload {"base64Image":"<base64>","shop_id":"42","id":")") +
                   t(id) + t(R"("})");
        };
        const QString fetch = t("GET GetCategoryShopWise?ShopId=42");
        const QString updated = t("Updated Successfully");
        const QString uploaded = t("Image Successfully Uploaded");
        QTest::newRow("stored, untouched")
            << t("12") << QStringList() << 200 << stored
            << QStringList{save("12", "Pizza", "pizza 1.jpg"), fetch} << QStringList{updated};
        QTest::newRow("stored, removed")
            << t("12") << QStringList{t("remove")} << 200 << t("upload")
            << QStringList{save("12", "Pizza", ""), fetch} << QStringList{updated};
        QTest::newRow("stored, removed, new picked")
            << t("12") << QStringList{t("remove"), t("pick")} << 200 << t("file:new.png")
            << QStringList{upload("12"), save("12", "Pizza", "Category_12.jpg"), fetch}
            << QStringList{uploaded, updated};
        QTest::newRow("stored, removed, picked, removed again")
            << t("12") << QStringList{t("remove"), t("pick"), t("remove")} << 200 << stored
            << QStringList{save("12", "Pizza", "pizza 1.jpg"), fetch} << QStringList{updated};
        QTest::newRow("none, picked")
            << t("13") << QStringList{t("pick")} << 200 << t("file:new.png")
            << QStringList{upload("13"), save("13", "Drinks", "Category_13.jpg"), fetch}
            << QStringList{uploaded, updated};
        QTest::newRow("none, sheet closed without a pick")
            << t("13") << QStringList{t("cancel")} << 200 << t("upload")
            << QStringList{save("13", "Drinks", ""), fetch} << QStringList{updated};
        QTest::newRow("none, picked, upload refused")
            << t("13") << QStringList{t("pick")} << 500 << t("file:new.png")
            << QStringList{upload("13"), save("13", "Drinks", ""), fetch}
            << QStringList{t("Something Went Wrong"), updated};
        // The new picture never reached the server: the category keeps the one it had.
        QTest::newRow("stored, replaced, upload refused")
            << t("12") << QStringList{t("remove"), t("pick")} << 500 << t("file:new.png")
            << QStringList{upload("12"), save("12", "Pizza", "pizza 1.jpg"), fetch}
            << QStringList{t("Something Went Wrong"), updated};
    }
    void pictureStatesAndRequests() {
        QFETCH(QString, id);
        QFETCH(QStringList, steps);
        QFETCH(int, uploadStatus);
        QFETCH(QString, shownBefore);
        QFETCH(QStringList, sent);
        QFETCH(QStringList, toasts);
        const QString file = run->pictureFile("new.png");
        run->presetPicks({file});
        run->uploadStatus = uploadStatus;
        openFor(id);
        QCOMPARE(pictureShown(),
                 id == u"12" ? t("stored:/CategoryImages/pizza%201.jpg") : t("upload"));
        for (const QString& what : steps)
            step(what);
        QCOMPARE(pictureShown(), shownBefore);
        // Nothing goes out while the area changes.
        QVERIFY(run->requestLines().isEmpty());
        run->tap("updateCategoryButton");
        QVERIFY(kvtest::noRequestInFlight());
        QTRY_COMPARE(run->routes(), QStringList{t("testPage")});
        QCOMPARE(run->requestLines(), sent);
        QCOMPARE(run->toasts, toasts);
        if (sent.first().contains(u"CategoryImageUpload")) {
            QFile picked(file);
            QVERIFY(picked.open(QIODevice::ReadOnly));
            QCOMPARE(run->lastUploadedBytes(), picked.readAll());
        }
    }

    // The rule of the category name, with the category's own message; the name goes out exactly
    // as typed, blanks around it included.
    void nameRule_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("hyphen") << t("Pizza-Pasta") << false;
        QTest::newRow("accented letter") << t("Café") << false;
        QTest::newRow("blanks only") << t("   ") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("blanks around letters") << t("  Pizzas 2 ") << true;
    }
    void nameRule() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        openFor(t("12"));
        auto* name = run->shown<QLineEdit>("categoryName");
        QCOMPARE(name->text(), t("Pizza"));
        name->clear();
        // As an input method enters it: QTest types ASCII keys only.
        name->insert(typed);
        run->tap("updateCategoryButton");
        QVERIFY(kvtest::noRequestInFlight());
        run->settle();
        if (!accepted) {
            QCOMPARE(run->textOf("categoryNameError"), t("Enter Valid Category Name*"));
            QCOMPARE(run->routes().last(), t("EditCategoryM"));
            QVERIFY(run->requestLines().isEmpty());
            run->tap("editCategoryBarBack");
            return;
        }
        QTRY_COMPARE(run->routes(), QStringList{t("testPage")});
        QCOMPARE(
            QString::fromStdString(run->bodyOf("AddStoreCategory")["cate_name"].get<std::string>()),
            typed);
    }

    // While the upload and the save run, more presses of "Update Category" send nothing more.
    void pressesWhileSavingAreIgnored() {
        run->presetPicks({run->pictureFile("new.png")});
        run->backend.setHandler(catdlgtest::menuMaster("CategoryImageUpload"), [](const auto&) {
            return Answer::json(kvtest::newApiEnvelope("Category_13.jpg")).delayed(600);
        });
        openFor(t("13"));
        step(t("pick"));
        auto* update = run->shown<QAbstractButton>("updateCategoryButton");
        QTest::mouseClick(update, Qt::LeftButton);
        QTest::mouseClick(update, Qt::LeftButton);
        QTest::qWait(200);
        QTest::mouseClick(update, Qt::LeftButton);
        QVERIFY(kvtest::noRequestInFlight());
        QTRY_COMPARE(run->routes(), QStringList{t("testPage")});
        QVERIFY(kvtest::noRequestInFlight());
        QCOMPARE(run->endpoints(),
                 (QStringList{t("POST CategoryImageUpload"), t("POST AddStoreCategory"),
                              t("GET GetCategoryShopWise")}));
    }

    // An upload that gets no answer at all writes nothing and keeps the page, picture and name
    // as they were, so "Update Category" can be pressed again once the network is back.
    void noAnswerKeepsThePageForAnotherTry() {
        run->presetPicks({run->pictureFile("new.png")});
        // The upload goes out once; the connection closes before the answer.
        int drops = 1;
        run->backend.setHandler(catdlgtest::menuMaster("CategoryImageUpload"),
                                [&drops](const kvtest::RecordedRequest&) {
                                    if (drops > 0) {
                                        --drops;
                                        return Answer::drop();
                                    }
                                    return Answer::json(kvtest::newApiEnvelope("Category_13.jpg"));
                                });
        openFor(t("13"));
        step(t("pick"));
        run->tap("updateCategoryButton");
        QVERIFY(kvtest::noRequestInFlight());
        run->settle();
        QCOMPARE(run->routes().last(), t("EditCategoryM"));
        QCOMPARE(pictureShown(), t("file:new.png"));
        QVERIFY(run->requestLines().filter(t("AddStoreCategory")).isEmpty());

        run->tap("updateCategoryButton");
        QVERIFY(kvtest::noRequestInFlight());
        QTRY_COMPARE(run->routes(), QStringList{t("testPage")});
        QCOMPARE(
            run->requestLines().filter(t("AddStoreCategory")),
            QStringList{t(
                R"(POST AddStoreCategory {"id":"13","shop_id":"42","cate_name":"Drinks","cate_image":"Category_13.jpg","description":"null"})")});
    }

    // The back arrow leaves without a request, whatever the area shows.
    void backArrowSendsNothing() {
        run->presetPicks({run->pictureFile("new.png")});
        openFor(t("12"));
        step(t("remove"));
        step(t("pick"));
        run->tap("editCategoryBarBack");
        QCOMPARE(run->routes(), QStringList{t("testPage")});
        QVERIFY(run->requestLines().isEmpty());
    }

    void snapshots_data() {
        QTest::addColumn<int>("direction");
        QTest::newRow("ltr") << int(Qt::LeftToRight);
        QTest::newRow("rtl") << int(Qt::RightToLeft);
    }
    void snapshots() {
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        const QString side = dir == Qt::RightToLeft ? t("rtl") : t("ltr");
        run.reset();
        run = std::make_unique<PhoneSheets>();
        run->loadCategories();
        run->showPhone(dir);
        openFor(t("12"));
        auto* picture = run->shown<NetworkImage>("cataloguePictureStored");
        QVERIFY(picture);
        QVERIFY(QTest::qWaitFor(
            [picture] { return picture->state() == NetworkImage::State::Loaded; }, 5000));
        run->saveDialogSnapshot(t("edit_category_m-phone-") + side, "EditCategoryM");
        run->presetPicks({run->pictureFile("new.png", QColor(0x2F, 0x7D, 0xC6))});
        step(t("remove"));
        run->tap("customUploadImageWidget");
        run->saveDialogSnapshot(t("edit_category_m_sheet-phone-") + side, "selectImageSheet");
        run->tap("selectImageSheetGallery");
        auto* name = run->shown<QLineEdit>("categoryName");
        name->clear();
        QTest::keyClicks(name, t("Pizza-Pasta"));
        run->tap("updateCategoryButton");
        run->saveDialogSnapshot(t("edit_category_m_refused-phone-") + side, "EditCategoryM");
        run->tap("editCategoryBarBack");
    }
};

QTEST_MAIN(EditCategoryMTest)
#include "edit_category_m_test.moc"
