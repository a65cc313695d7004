// The phone item editor on the real window at phone width, as the application starts it and
// signed in as the demo shop's owner: the items of the shop in rows wired as the phone items tab
// wires them; a row's edit opens the phone editor; its category row opens the phone picker, where
// "Add New Category" adds a category with a picture and the picker, shown again, picks it; the
// picture is replaced through the picture sheet; a variant is ticked with a price; Save sends the
// item and the list shows it refreshed. Then an item is deleted through its row and the delete
// sheet. Every catalogue request is checked in order, with the bodies of the changes.
#include "app_machine.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/general_helper.h"
#include "catalogue/image_file_picker.h"
#include "catalogue/screens/item_row.h"
#include "catalogue/screens/item_row_actions_m.h"
#include "foundation/screens/custom_check_box.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/kit_fonts.h"
#include "harness/task_wait.h"
#include "local_backend/catalogue_endpoints.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRandomGenerator>
#include <QVBoxLayout>

using e2etest::t;
using e2etest::text;
using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;

namespace {

// The shop's items as the phone items tab lists them: one row each, reloaded after every change
// made from a row.
class ItemsTab : public QWidget {
public:
    ItemsTab() {
        setObjectName(QStringLiteral("phoneItemsTab"));
        m_rows = new QVBoxLayout(this);
        m_rows->setContentsMargins(12, 12, 12, 12);
        reload();
    }
    void reload() {
        auto& helper = kv::AppRegistry::get<kv::GeneralHelper>();
        [[maybe_unused]] auto loading = load(QPointer<ItemsTab>(this), helper);
    }
    int loads = 0;

private:
    static QCoro::Task<void> load(QPointer<ItemsTab> tab, kv::GeneralHelper& helper) {
        auto fetch = helper.getItemData();
        co_await std::move(fetch);
        if (!tab) co_return;
        ++tab->loads;
        while (QLayoutItem* entry = tab->m_rows->takeAt(0)) {
            delete entry->widget();
            delete entry;
        }
        for (const Json& item : helper.allItems()) {
            auto* row = new kv::ItemRow(item, {});
            kv::ItemRowActionsM::connectRow(row, tab, [tab] {
                if (tab) tab->reload();
            });
            tab->m_rows->addWidget(row);
        }
        tab->m_rows->addStretch(1);
    }
    QVBoxLayout* m_rows;
};

// A WebP container; nothing here decodes it, and nothing needs to: the picture goes up as sent.
QString webpFile(const QString& folder) {
    QByteArray bytes = "RIFF";
    const QByteArray payload = QByteArray("WEBPVP8L") + QByteArray(4, '\x0a') +
                               QByteArray::fromHex("2f00000010071011118888fe0700");
    const quint32 size = quint32(payload.size());
    bytes.append(char(size & 0xFF))
        .append(char((size >> 8) & 0xFF))
        .append(char(0))
        .append(char(0));
    bytes.append(payload);
    const QString path = folder + u"/desserts.webp"_s;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    return path;
}

// A photograph-sized picture of noise, over 3 MB as a PNG.
QString largePicture(const QString& folder) {
    QImage image(1100, 1000, QImage::Format_RGB32);
    QRandomGenerator noise(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = noise.generate() | 0xFF000000u;
    }
    const QString path = folder + u"/masala tea.png"_s;
    return image.save(path) ? path : QString();
}

} // namespace

class PhoneItemEditorE2eTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    void ownerEditsAnItemOnThePhone() {
        e2etest::Machine owner;
        QVERIFY(owner.start(kvtest::phoneWindow));
        owner.signInAsDemoOwner(t("AdminPanelM"), t("DashBoardPageM"), t("LoginScreenM"));
        if (QTest::currentTestFailed()) return;
        auto& helper = kv::AppRegistry::get<kv::GeneralHelper>();
        auto* catalogue = owner.backend.findChild<kvtest::CatalogueService*>();
        QVERIFY(catalogue);
        const QString categoryPicture = webpFile(owner.folders.root());
        const QString itemPicture = largePicture(owner.folders.root());
        QVERIFY(!categoryPicture.isEmpty() && !itemPicture.isEmpty());
        QVERIFY(QFileInfo(itemPicture).size() > 3 * 1024 * 1024);
        kv::ImageFilePicker::install(std::make_unique<kv::PresetImageFilePicker>(
            QList<std::optional<QString>>{categoryPicture, itemPicture}));

        // The categories are loaded as the phone catalogue loads them, then the items tab.
        auto categories = helper.getCategoryData();
        QVERIFY(kvtest::waitForTask(std::move(categories)));
        owner.backend.clearRequests();
        auto* tab = new ItemsTab;
        owner.root->navigator()->push(tab);
        QTRY_VERIFY(owner.shown("itemRow_101"));
        owner.settle();

        // Masala Tea's edit: the phone editor, never the desktop one.
        QTest::mouseClick(owner.shown("itemRow_101")->findChild<QWidget*>(t("itemRowEdit")),
                          Qt::LeftButton);
        QTRY_COMPARE(owner.topName(), t("EditItemM"));
        QTRY_VERIFY(owner.shown("itemName"));
        owner.settle();

        // Category row → picker → "Add New Category" → Desserts with its picture.
        owner.click("editItemCategory");
        QTRY_VERIFY(owner.shown("selectCategorySheet") && owner.shown("selectCategoryRow_2"));
        QTest::qWait(100);
        owner.click("selectCategoryAdd");
        owner.fillAddCategorySheet(t(" Desserts "));
        if (QTest::currentTestFailed()) return;
        owner.click("addCategorySheetButton");
        // The picker shows again, drawn anew with the new category; a pick takes it.
        QTRY_VERIFY(owner.shown("selectCategorySheet") && owner.shown("selectCategoryRow_3"));
        owner.settle();
        const Json listed = kv::CatalogueRecords::dataList(helper.categoryListing());
        QCOMPARE(kv::CatalogueRecords::textOf(listed[3], "cate_name"), t("Desserts"));
        const QString categoryId = kv::CatalogueRecords::textOf(listed[3], "id");
        QTest::qWait(100);
        owner.click("selectCategoryRow_3");
        QTRY_VERIFY(!owner.shown("selectCategorySheet"));
        QTRY_COMPARE(owner.shown<QLabel>("editItemCategoryName")->text(), t("Desserts"));

        // The stored picture removed, a new one picked through the picture sheet.
        owner.click("cataloguePictureDelete");
        owner.press("editItemUpload");
        owner.press("selectImageSheetGallery");
        QTRY_VERIFY(!owner.shown("selectImageSheet"));

        // Regular at 35.
        owner.click("variantTick0");
        // The tick redraws the form: the field is found again once it is enabled.
        const auto enabledPrice = [&owner] {
            auto* field = owner.shown<CustomFormField>("price0");
            return field && field->lineEdit()->isEnabled() ? field : nullptr;
        };
        QTRY_VERIFY(enabledPrice());
        owner.settle();
        CustomFormField* price = enabledPrice();
        QVERIFY(price);
        price->lineEdit()->setFocus();
        QTest::keyClicks(price->lineEdit(), t("35"));
        const int loadsBefore = tab->loads;
        owner.click("editItemSave");
        QTRY_VERIFY(owner.top() == tab);
        QTRY_VERIFY(tab->loads > loadsBefore);
        owner.settle();

        const QStringList expected{
            // the tab's first load, then the editor's
            t("GET GetItemDetailsByShopIdMaster"), t("GET GetVariantList"),
            t("GET GetChoicesWithOption"), t("GET GetExtraWithOption"),
            t("GET GetItemDetailsByItemId"),
            // the new category with its picture, and the list read again after each write
            t("POST AddStoreCategory"), t("GET GetCategoryShopWise"), t("POST CategoryImageUpload"),
            t("POST AddStoreCategory"), t("GET GetCategoryShopWise"),
            // the save, the item read again, the shop's items, and the tab's reload
            t("POST EditStoreItem"), t("GET GetItemDetailsByItemId"),
            t("GET GetItemDetailsByShopIdMaster"), t("GET GetItemDetailsByShopIdMaster")};
        QCOMPARE(e2etest::catalogueRequests(owner.backend), expected);

        const Json category = e2etest::catalogueBodies(owner.backend, "AddStoreCategory").last();
        QCOMPARE(text(category["cate_name"]), t("\"Desserts\""));
        QCOMPARE(text(category["id"]), text(Json(categoryId.toStdString())));
        QFile webp(categoryPicture);
        QVERIFY(webp.open(QIODevice::ReadOnly));
        const Json upload = e2etest::catalogueBodies(owner.backend, "CategoryImageUpload").last();
        QCOMPARE(text(upload["base64Image"]), text(Json(webp.readAll().toBase64().toStdString())));

        const Json saved = e2etest::catalogueBodies(owner.backend, "EditStoreItem").last();
        QCOMPARE(text(saved["item_Id"]), t("\"101\""));
        QCOMPARE(text(saved["Cate_Id"]), text(Json(categoryId.toStdString())));
        QCOMPARE(text(saved["Item_Name"]), t("\"Masala Tea\""));
        QVERIFY(QString::fromStdString(saved["Item_Image"].get<std::string>())
                    .contains(QRegularExpression(t("^item[0-9]{14}\\.jpg$"))));
        QFile large(itemPicture);
        QVERIFY(large.open(QIODevice::ReadOnly));
        QVERIFY(saved["base64Image"] == large.readAll().toBase64().toStdString());
        QCOMPARE(text(saved["is_size_available"]), t("1"));
        QCOMPARE(text(saved["Is_Custom"]), t("1"));
        QCOMPARE(text(saved["foodItemSizeList"]),
                 t("[{\"Item_Id\":\"101\",\"Size_ID\":\"11\",\"Net_Price\":\"35\"}]"));
        QCOMPARE(text(saved["foodItemExtraList"]), t("[]"));

        // The tab's row shows the item as the back end now lists it.
        QTRY_VERIFY(owner.shown("itemRow_101"));
        auto* row = owner.shown("itemRow_101");
        QCOMPARE(row->findChild<QLabel*>(t("itemRowCategory"))->text(), t("Desserts"));

        // Filter Coffee deleted through its row: the sheet stays until the back end answered.
        owner.backend.clearRequests();
        catalogue->delay(t("DeleteStoreItem"), 1500);
        QTest::mouseClick(owner.shown("itemRow_102")->findChild<QWidget*>(t("itemRowDelete")),
                          Qt::LeftButton);
        QTRY_VERIFY(owner.shown("deleteBottomSheet"));
        QCOMPARE(owner.shown<QLabel>("deleteSheetTitle")->text(), t("Delete Item"));
        QTest::qWait(100);
        owner.click("deleteSheetDelete");
        QCoreApplication::processEvents();
        QVERIFY(owner.shown("deleteBottomSheet"));
        QTRY_VERIFY(!owner.shown("deleteBottomSheet"));
        QTRY_VERIFY(!owner.shown("itemRow_102"));
        owner.settle();
        QCOMPARE(e2etest::catalogueRequests(owner.backend),
                 (QStringList{t("GET DeleteStoreItem"), t("GET GetItemDetailsByShopIdMaster"),
                              t("GET GetItemDetailsByShopIdMaster")}));
        QVERIFY(owner.shown("itemRow_101"));
    }
};

QTEST_MAIN(PhoneItemEditorE2eTest)
#include "phone_item_editor_e2e_test.moc"
