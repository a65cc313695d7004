// The gestures of the kit on the real window as main starts it, against the demo shop, every
// press and drag made at points of the window (through its hit-testing): phone sheets dragged
// down (closed past a third or by a fling, sprung back when let go early, left alone when the
// drag starts in a text field, a scrolling list scrolled instead, an undismissable sheet kept),
// the same drag with a finger, Escape over the popups inside dialogs, and the checkout banner
// swiped away.
#include "app_machine.h"

#include "catalogue/screens/manage_menu_m.h"
#include "foundation/screens/date_time_pickers.h"
#include "foundation/screens/floating_banner.h"
#include "foundation/screens/kit_fonts.h"
#include "local_backend/catalogue_endpoints.h"
#include "local_backend/demo_shop.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointingDevice>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using e2etest::t;
using Json = nlohmann::ordered_json;

namespace {

struct Owner : e2etest::Machine {
    bool startOnPhone() {
        if (!start(kvtest::phoneWindow)) return false;
        signInAsDemoOwner(t("AdminPanelM"), t("DashBoardPageM"), t("LoginScreenM"));
        return !QTest::currentTestFailed();
    }
    kv::ManageMenuM* catalogue() {
        tapAt("manageMenuTile");
        if (!QTest::qWaitFor([this] { return topName() == u"ManageMenuM"; })) return nullptr;
        auto* frame = qobject_cast<kv::ManageMenuM*>(top());
        if (!frame || !QTest::qWaitFor([this] { return shown("AllProducts") != nullptr; }))
            return nullptr;
        settle();
        return frame;
    }
    // The catalogue's tab, loaded and settled.
    kv::ManageMenuM* catalogueTab(int tab, const char* loaded) {
        kv::ManageMenuM* frame = catalogue();
        if (!frame) return nullptr;
        kvtest::clickOn(frame->tab(tab));
        if (!QTest::qWaitFor([this, loaded] { return shown(loaded) != nullptr; })) return nullptr;
        settle();
        return frame;
    }
    // The phone add-item sheet's category picker.
    void openCategoryPicker() {
        kv::ManageMenuM* frame = catalogueTab(1, "itemRow_101");
        QVERIFY(frame);
        tapAt(frame->addButton());
        QTRY_VERIFY(shown<QLineEdit>("phoneAddItemName"));
        tapAt("phoneAddItemCategory");
        QTRY_VERIFY(shown("selectCategorySheet") && shown("selectCategoryRow_0"));
    }
    kvtest::CatalogueService* service() const {
        return backend.findChild<kvtest::CatalogueService*>();
    }
};

// Press, the pointer moved in steps `stepMs` apart (the events' own times, as a hand gives
// them), release at the end.
void dragBy(const QWidget* window, QPoint from, QPoint travel, int steps, int stepMs) {
    kvtest::pressAt(window, from);
    for (int step = 1; step <= steps; ++step)
        QTest::mouseMove(window->windowHandle(), from + travel * step / steps, stepMs);
    kvtest::releaseAt(window, from + travel);
    QApplication::processEvents();
}

enum class Outcome { Closes, SpringsBack, Stays, Scrolls };

// How far down a sheet is dragged (in parts of its height; negative is up), in how many steps of
// the pointer, how far apart in time.
struct Drag {
    qreal travel;
    int steps;
    int stepMs;
};

// One row: how the sheet is opened, where it is grabbed (a widget of it, or its top edge), the
// drag, what the sheet does, and what must hold afterwards.
struct SheetCase {
    const char* name;
    const char* sheet;
    std::function<void(Owner&)> open;
    const char* grab; // null: the sheet's top edge
    Drag drag;
    Outcome outcome;
    std::function<void(Owner&)> after;
};

void openItemDelete(Owner& owner) {
    QVERIFY(owner.catalogueTab(1, "itemRow_101"));
    owner.tapAt(owner.shown("itemRow_101")->findChild<QWidget*>(t("itemRowDelete")));
}

void openAddCategory(Owner& owner) {
    QVERIFY(owner.catalogueTab(2, "allCategoriesAdd"));
    owner.tapAt("allCategoriesAdd");
    owner.typeInto("addCategorySheetName", t("Soups"));
}

void openAddItem(Owner& owner) {
    kv::ManageMenuM* frame = owner.catalogueTab(1, "itemRow_101");
    QVERIFY(frame);
    owner.tapAt(frame->addButton());
    owner.typeInto("phoneAddItemName", t("Gulab Jamun"));
}

// More categories than the picker's list shows at once, from the next listing on.
void manyCategories(Owner& owner) {
    Json categories = owner.service()->categoryListing();
    const Json first = categories.at(0);
    for (int n = 0; n < 16; ++n) {
        Json more = first;
        more["id"] = 900 + n;
        more["cate_name"] = "Special " + std::to_string(n);
        categories.push_back(more);
    }
    owner.service()->script(
        t("GetCategoryShopWise"),
        kvtest::Answer::json(kvtest::newApiEnvelope(categories, true, "Success", 200)),
        kvtest::CatalogueService::Times::Always);
}

void openManyCategoryPicker(Owner& owner) {
    manyCategories(owner);
    owner.openCategoryPicker();
}

void openTaxRegistration(Owner& owner) {
    owner.tapAt("taxSettingTile");
    owner.tapAt("addTaxNameButton");
    QTRY_COMPARE(owner.topName(), t("TaxRegistrationM"));
    owner.settle();
    owner.tapAt("taxCardEdit");
}

// Half the sheet's height, slowly; a fifth of it in three quick steps; a fifth slowly.
constexpr Drag pastAThird{0.5, 10, 20};
constexpr Drag fling{0.2, 3, 5};
constexpr Drag aLittle{0.2, 10, 40};

const QList<SheetCase>& sheetCases() {
    static const QList<SheetCase> cases = {
        {"item delete sheet, dragged from its title past a third", "deleteBottomSheet",
         openItemDelete, "deleteSheetTitle", pastAThird, Outcome::Closes,
         [](Owner& owner) { QVERIFY(owner.shown("itemRow_101")); }},
        {"item delete sheet, flung down from its picture",
         "deleteBottomSheet",
         openItemDelete,
         "deleteSheetPicture",
         fling,
         Outcome::Closes,
         {}},
        // The press on the button is no tap once it drags.
        {"item delete sheet, dragged down from its Cancel past a third",
         "deleteBottomSheet",
         openItemDelete,
         "deleteSheetCancel",
         pastAThird,
         Outcome::Closes,
         {}},
        {"item delete sheet, dragged a little from its top edge",
         "deleteBottomSheet",
         openItemDelete,
         nullptr,
         aLittle,
         Outcome::SpringsBack,
         {}},
        // The typed name stays for the next opening, as after a tap above the sheet.
        {"add-category sheet, dragged from its title past a third", "addCategorySheet",
         openAddCategory, "addCategorySheetTitle", pastAThird, Outcome::Closes,
         [](Owner& owner) {
             owner.tapAt("allCategoriesAdd");
             QTRY_VERIFY(owner.shown<QLineEdit>("addCategorySheetName"));
             QCOMPARE(owner.shown<QLineEdit>("addCategorySheetName")->text(), t("Soups"));
         }},
        {"add-category sheet, dragged from inside its text field", "addCategorySheet",
         openAddCategory, "addCategorySheetName", pastAThird, Outcome::Stays,
         [](Owner& owner) {
             QCOMPARE(owner.shown<QLineEdit>("addCategorySheetName")->text(), t("Soups"));
         }},
        // The usual dismissal clears nothing, unlike a tap on the sheet's title.
        {"add-item sheet, dragged from its title past a third", "phoneAddItemSheet", openAddItem,
         "phoneAddItemTitle", pastAThird, Outcome::Closes,
         [](Owner& owner) {
             kvtest::clickOn(qobject_cast<kv::ManageMenuM*>(owner.top())->addButton());
             QTRY_VERIFY(owner.shown<QLineEdit>("phoneAddItemName"));
             QCOMPARE(owner.shown<QLineEdit>("phoneAddItemName")->text(), t("Gulab Jamun"));
         }},
        // Closed without a pick: the add-item sheet keeps the name it had.
        {"category picker, dragged from its title past a third", "selectCategorySheet",
         [](Owner& owner) { owner.openCategoryPicker(); }, "selectCategoryTitle", pastAThird,
         Outcome::Closes,
         [](Owner& owner) { QCOMPARE(owner.top()->objectName(), t("phoneAddItemSheet")); }},
        {"category picker, dragged up and down in its list of many",
         "selectCategorySheet",
         openManyCategoryPicker,
         "selectCategoryName_3",
         Drag{-0.4, 10, 20},
         Outcome::Scrolls,
         {}},
        // At the top of its list there is nothing above to show: the drag takes the sheet.
        {"category picker, dragged down in its list of many",
         "selectCategorySheet",
         openManyCategoryPicker,
         "selectCategoryName_3",
         pastAThird,
         Outcome::Closes,
         {}},
        // Neither a tap outside nor a drag closes the tax registration.
        {"tax registration sheet, dragged from its top edge",
         "taxRegistrationSheet",
         openTaxRegistration,
         nullptr,
         Drag{0.6, 10, 20},
         Outcome::Stays,
         {}},
    };
    return cases;
}

// The key a person presses goes to the window that has the keyboard: a list popped up over the
// window has it while it is open.
void pressEscape(const QWidget& window) {
    QApplication::processEvents();
    QWindow* focused = QGuiApplication::focusWindow();
    QTest::keyClick(focused ? focused : window.windowHandle(), Qt::Key_Escape);
    QApplication::processEvents();
}

// The demo cashier on the desktop order screen.
struct GestureCounter : e2etest::DemoCounter {
    bool startOnDesktop() {
        return startSignedIn(kvtest::desktopWindow, t("HomePage"), [] {
            kv::AppRegistry::get<kv::MenuScreenProvider>().setUploadPause(0);
        });
    }
    int depth() const { return root->navigator()->depth(); }
    kv::MenuScreenProvider& hub() const { return kv::AppRegistry::get<kv::MenuScreenProvider>(); }
};

} // namespace

class GesturesE2eTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }
    void cleanup() { kv::DateTimePickers::clearPresetAnswers(); }

    void sheetsFollowADragDown_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < sheetCases().size(); ++row)
            QTest::newRow(sheetCases()[row].name) << row;
    }
    void sheetsFollowADragDown() {
        QFETCH(int, row);
        const SheetCase& sheetCase = sheetCases()[row];
        Owner owner;
        QVERIFY(owner.startOnPhone());
        sheetCase.open(owner);
        if (QTest::currentTestFailed()) return;
        QTRY_VERIFY(owner.shown(sheetCase.sheet));
        QWidget* sheet = owner.shown(sheetCase.sheet);
        owner.settle();
        QTest::qWait(100);
        const QRect rest = sheet->geometry();
        const int depth = owner.root->navigator()->depth();
        QWidget* grab = sheetCase.grab ? owner.shown(sheetCase.grab) : sheet;
        QVERIFY2(grab && sheet->isAncestorOf(grab), sheetCase.grab);
        const QPoint from = sheetCase.grab
                                ? kvtest::windowPointOf(grab)
                                : kvtest::windowPointOf(sheet, QPoint(sheet->width() / 2, 6));
        // A toast lies over the foot of the window for its second or two; a person waits for it.
        QTRY_VERIFY_WITH_TIMEOUT(!owner.underToast(from), 10000);
        // The press lands on the sheet as the window's hit-testing finds it.
        QVERIFY(kvtest::widgetAt(&owner.window, from) == sheet ||
                sheet->isAncestorOf(kvtest::widgetAt(&owner.window, from)));
        auto* list = owner.shown<QScrollArea>("selectCategoryList");
        if (sheetCase.outcome == Outcome::Scrolls) {
            QVERIFY(list && list->verticalScrollBar()->maximum() > 0);
            QCOMPARE(list->verticalScrollBar()->value(), 0);
        }
        owner.backend.clearRequests();

        const QPoint travel(0, int(rest.height() * sheetCase.drag.travel));
        dragBy(&owner.window, from, travel, sheetCase.drag.steps, sheetCase.drag.stepMs);

        switch (sheetCase.outcome) {
        case Outcome::Closes:
            QTRY_VERIFY(!owner.shown(sheetCase.sheet));
            QCOMPARE(owner.root->navigator()->depth(), depth - 1);
            break;
        case Outcome::SpringsBack:
            QVERIFY(owner.shown(sheetCase.sheet));
            QTRY_COMPARE(sheet->geometry(), rest);
            QCOMPARE(owner.root->navigator()->depth(), depth);
            break;
        case Outcome::Stays:
            QTest::qWait(300);
            QCOMPARE(sheet->geometry(), rest);
            QCOMPARE(owner.root->navigator()->depth(), depth);
            break;
        case Outcome::Scrolls: {
            QTest::qWait(300);
            QCOMPARE(sheet->geometry(), rest);
            // The list follows the pointer.
            const int scrolled = list->verticalScrollBar()->value();
            QCOMPARE(scrolled, qMin(list->verticalScrollBar()->maximum(), -travel.y()));
            // Down again: the list comes back; the sheet still does not move.
            dragBy(&owner.window, from, QPoint(0, 60), 10, 20);
            QTest::qWait(300);
            QVERIFY(list->verticalScrollBar()->value() < scrolled);
            QCOMPARE(sheet->geometry(), rest);
            QCOMPARE(owner.root->navigator()->depth(), depth);
            // Nothing was picked on the way.
            QCOMPARE(owner.top()->objectName(), t("selectCategorySheet"));
            break;
        }
        }
        owner.settle();
        QCOMPARE(e2etest::catalogueRequests(owner.backend), QStringList());
        if (sheetCase.after) sheetCase.after(owner);
    }

    // The same drag with a finger on a touch screen.
    void deleteSheetFollowsAFinger() {
        Owner owner;
        QVERIFY(owner.startOnPhone());
        openItemDelete(owner);
        if (QTest::currentTestFailed()) return;
        QTRY_VERIFY(owner.shown("deleteBottomSheet"));
        QWidget* sheet = owner.shown("deleteBottomSheet");
        owner.settle();
        QTest::qWait(100);
        const int depth = owner.root->navigator()->depth();
        owner.backend.clearRequests();
        const std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());
        const QPoint from = kvtest::windowPointOf(owner.shown("deleteSheetTitle"));
        QWindow* handle = owner.window.windowHandle();
        QTest::touchEvent(handle, screen.get()).press(0, from, handle);
        for (int step = 1; step <= 10; ++step) {
            QTest::qWait(15);
            QTest::touchEvent(handle, screen.get())
                .move(0, from + QPoint(0, sheet->height() * step / 20), handle);
        }
        QTest::touchEvent(handle, screen.get())
            .release(0, from + QPoint(0, sheet->height() / 2), handle);
        QTRY_VERIFY(!owner.shown("deleteBottomSheet"));
        QCOMPARE(owner.root->navigator()->depth(), depth - 1);
        owner.settle();
        QCOMPARE(e2etest::catalogueRequests(owner.backend), QStringList());
    }

    // "Add New Staff" with a first name typed and the role list open: Escape closes the list
    // alone, and a second one the dialog.
    void escapeOverTheRoleList() {
        e2etest::Machine owner;
        QVERIFY(owner.start(kvtest::desktopWindow));
        owner.signInAsDemoOwner(t("AdminDashboardPage"));
        if (QTest::currentTestFailed()) return;
        owner.tapAt("manageStaffTile");
        QTRY_COMPARE(owner.topName(), t("ManageStaff"));
        owner.settle();
        owner.tapAt("addStaffButton");
        QTRY_VERIFY(owner.shown<QComboBox>("addStaffRole") &&
                    owner.shown<QComboBox>("addStaffRole")->count() > 1);
        owner.settle();
        owner.typeInto("addStaffFirstName", t("Nita"));
        const int depth = owner.root->navigator()->depth();
        auto* role = owner.shown<QComboBox>("addStaffRole");
        const QString roleShown = role->currentText();
        owner.tapAt("addStaffRole");
        QTRY_VERIFY(QApplication::activePopupWidget());

        pressEscape(owner.window);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTest::qWait(200);
        QVERIFY(owner.shown("addStaffDialog"));
        QCOMPARE(owner.root->navigator()->depth(), depth);
        QCOMPARE(owner.shown<QLineEdit>("addStaffFirstName")->text(), t("Nita"));
        QCOMPARE(role->currentText(), roleShown);

        pressEscape(owner.window);
        QTRY_VERIFY(!owner.shown("addStaffDialog"));
        QCOMPARE(owner.root->navigator()->depth(), depth - 1);
    }

    // The reservation dialog with a customer's name typed and its date picker open: Escape
    // closes the picker alone.
    void escapeOverTheDatePicker() {
        GestureCounter counter;
        QVERIFY(counter.startOnDesktop());
        QTRY_VERIFY(counter.orderScreen());
        counter.click("orderTypeDineIn");
        QTRY_VERIFY(counter.shown("Tables"));
        counter.settle();
        counter.tapAt("tableReservationButton");
        QTRY_VERIFY(counter.shown("tableReservationAlertDialog"));
        counter.typeInto("reservationCustomerName", t("Asha"));
        const int depth = counter.depth();
        counter.tapAt("reservationDate");
        QTRY_VERIFY(counter.shown("datePicker"));
        QCOMPARE(counter.depth(), depth + 1);

        pressEscape(counter.window);
        QTRY_VERIFY(!counter.shown("datePicker"));
        QTest::qWait(200);
        QVERIFY(counter.shown("tableReservationAlertDialog"));
        QCOMPARE(counter.depth(), depth);
        QCOMPARE(counter.shown<QLineEdit>("reservationCustomerName")->text(), t("Asha"));
    }

    // The settle dialog's red banner ("Enter Lower Amount!") swiped sideways at points of the
    // window: it goes, and the dialog under it stays as it was.
    void checkoutBannerSwipedAway() {
        GestureCounter counter;
        QVERIFY(counter.startOnDesktop());
        const QString table = kvtest::demoTables().at(0);
        counter.openTable(table);
        QCOMPARE(counter.tapItems({t("Masala Tea")}), 1);
        counter.placeOrder();
        QTRY_COMPARE(counter.hub().cartItemCount(), 0);
        counter.openTable(table);
        counter.click("settleOrderButton");
        QTRY_VERIFY(counter.shown("discountHeader"));
        counter.settle();
        counter.tapAt("discountHeader");
        counter.tapAt("discountAmountRadio");
        counter.typeInto("discountAmountInput", t("9999"));
        // The toasts of the order go first; the banner then stays until it is swiped.
        counter.takeToasts();
        counter.tapAt("discountAmountApply");
        auto* messenger = counter.window.findChild<ToastOverlay*>();
        QVERIFY(messenger);
        QTRY_VERIFY(qobject_cast<FloatingBanner*>(messenger->currentView()));
        auto* banner = static_cast<FloatingBanner*>(messenger->currentView());
        QCOMPARE(banner->message(), t("Enter Lower Amount!"));
        const QString dialog = counter.top()->objectName();
        const int depth = counter.depth();
        const QPoint at = kvtest::windowPointOf(banner);
        // The banner itself takes the press, not the dialog under it.
        QCOMPARE(kvtest::widgetAt(&counter.window, at), banner);

        // It follows the pointer sideways, then leaves.
        const int restX = messenger->x();
        kvtest::pressAt(&counter.window, at);
        QTest::mouseMove(counter.window.windowHandle(), at + QPoint(20, 0), 20);
        QCOMPARE(messenger->x(), restX + 20);
        QVERIFY(messenger->currentView());
        for (int step = 1; step <= 7; ++step)
            QTest::mouseMove(counter.window.windowHandle(), at + QPoint(20 + 20 * step, 0), 20);
        kvtest::releaseAt(&counter.window, at + QPoint(160, 0));
        QTRY_VERIFY(!messenger->currentView());
        QCOMPARE(counter.top()->objectName(), dialog);
        QCOMPARE(counter.depth(), depth);
        QVERIFY(counter.shown("discountPanel"));
        QCOMPARE(counter.hub().discountAmountController().text(), QString());
    }
};

QTEST_MAIN(GesturesE2eTest)
#include "gestures_e2e_test.moc"
