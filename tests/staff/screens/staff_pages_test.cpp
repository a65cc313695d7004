// The desktop and phone staff pages: the header, date, titles and legend over the no-staff
// picture when there is no member to show, the card chosen for each entry with its list position,
// only the newest list drawn, the phone drawer, and their look in English and Arabic.
#include "staff_pages_fixture.h"

#include "foundation/screens/cashier_drawer.h"
#include "staff/screens/manage_staff.h"
#include "staff/screens/manage_staff_m.h"
#include "staff/screens/staff_card.h"

#include <QSignalSpy>

using stafftest::Json;
using stafftest::member;
using stafftest::StaffRun;
using stafftest::t;

namespace {

kv::staff::StaffListBody* openPage(StaffRun& run, bool phone,
                                   Qt::LayoutDirection direction = Qt::LeftToRight) {
    if (phone)
        return run.open<kv::ManageStaffM>(stafftest::phoneSize, direction)->staffManagement();
    return run.open<kv::ManageStaff>(stafftest::desktopSize, direction)->staffManagement();
}

// "WaiterDetail@0" for each card, in the order shown (rows top down, each in reading order).
QStringList cardsShown(kv::staff::StaffListBody* list) {
    QList<kv::staff::StaffCard*> cards = list->cards();
    std::sort(cards.begin(), cards.end(), [](QWidget* a, QWidget* b) {
        const QPoint pa = a->pos(), pb = b->pos();
        if (pa.y() != pb.y()) return pa.y() < pb.y();
        return a->layoutDirection() == Qt::RightToLeft ? pa.x() > pb.x() : pa.x() < pb.x();
    });
    QStringList out;
    for (kv::staff::StaffCard* card : cards)
        out << QString::fromLatin1(card->metaObject()->className()).section(u':', -1) + u'@' +
                   QString::number(card->position());
    return out;
}

QStringList legendNames(StaffRun& run) {
    QStringList names;
    for (const char* role : {"Owner", "Manager", "Cashier", "Waiter"}) {
        QWidget* entry = run.shown(t("staffLegend_") + t(role));
        names << (entry ? entry->accessibleName() : t("<hidden>"));
    }
    return names;
}

} // namespace

class StaffPagesTest : public QObject {
    Q_OBJECT

private slots:
    // An empty answer, the refused request's fallback list and a lost request all show the
    // page's frame, titles and legend above the no-staff picture, and no card.
    void noStaff_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QString>("answer");
        for (const bool phone : {false, true})
            for (const char* answer : {"empty", "refused", "lost"})
                QTest::newRow(qPrintable(t(phone ? "phone " : "desktop ") + t(answer)))
                    << phone << t(answer);
    }
    void noStaff() {
        QFETCH(bool, phone);
        QFETCH(QString, answer);
        StaffRun run;
        if (answer == u"refused")
            run.backend.setAnswer(stafftest::listPath, kvtest::Answer::withStatus(500));
        else if (answer == u"lost")
            run.backend.setAnswer(stafftest::listPath, kvtest::Answer::drop());
        kv::staff::StaffListBody* list = openPage(run, phone);
        QTRY_VERIFY_WITH_TIMEOUT(list->isDrawn(), 10000);
        run.answered();
        QVERIFY(list->isNoStaffShown());
        QVERIFY(list->cards().isEmpty());
        QWidget* picture = run.shown("staffNoStaffFound");
        QVERIFY(picture);
        QCOMPARE(picture->height(), 300);
        QCOMPARE(run.labelText(phone ? "staffMSettings" : "staffHeading"), t("Settings"));
        QCOMPARE(run.labelText(phone ? "staffMDate" : "staffDate"), t("Friday, March 14, 2025"));
        QCOMPARE(run.labelText("staffManagementTitle"), t("Staff Management"));
        QCOMPARE(run.labelText("staffManagementSubtitle"), t("Manage Restaurent's Staff"));
        QCOMPARE(run.shown<QAbstractButton>("addStaffButton")->text(), t("Add Staff"));
        QCOMPARE(legendNames(run),
                 (QStringList{t("Owner"), t("Manager"), t("Cashier"), t("Waiter")}));
        if (phone) {
            // Four boxes of one size side by side.
            const int width = run.shown("staffLegend_Owner")->width();
            for (const char* role :
                 {"staffLegend_Manager", "staffLegend_Cashier", "staffLegend_Waiter"})
                QVERIFY(std::abs(run.shown(role)->width() - width) <= 1);
            QCOMPARE(run.labelText("staffMAdmin"), t("Admin"));
        } else {
            QCOMPARE(run.labelText("staffSyncLabel"), t("Sync"));
            QCOMPARE(run.labelText("staffAdminLabel"), t("Admin"));
        }
        QCOMPARE(run.requestsTo(stafftest::listPath) > 0, true);
        QCOMPARE(run.backend.requestsTo(stafftest::listPath).first().queryValue(t("shop_id")),
                 t("101"));
    }

    // While the list is asked for, the desktop area is empty and the phone shows the busy
    // animation.
    void whileLoading_data() {
        QTest::addColumn<bool>("phone");
        QTest::newRow("desktop") << false;
        QTest::newRow("phone") << true;
    }
    void whileLoading() {
        QFETCH(bool, phone);
        StaffRun run;
        run.backend.setAnswer(
            stafftest::listPath,
            stafftest::staffList(Json::array({member(1, "asha", "Asha", "Rao", 1)})).delayed(1600));
        kv::staff::StaffListBody* list = openPage(run, phone);
        QTRY_COMPARE(run.requestsTo(stafftest::listPath), 1);
        QVERIFY(!list->isDrawn());
        QCOMPARE(run.shown("commonLoader") != nullptr, phone);
        QVERIFY(!run.shown("staffManagementTitle"));
        QVERIFY(!run.shown("addStaffButton"));
        QTRY_VERIFY_WITH_TIMEOUT(list->isDrawn(), 10000);
        QVERIFY(!run.shown("commonLoader"));
        QCOMPARE(list->cards().size(), 1);
    }

    // Each entry's card by its "user_type", in the order of the answer; an entry that is no
    // record or has no type takes no card but still counts for the positions after it.
    void cards_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("desktop") << false
                                 << QStringList{t("WaiterDetail@0"), t("CashierDetail@1"),
                                                t("ManagerDetail@3"), t("OwnerDetail@4"),
                                                t("ManagerDetail@5")};
        QTest::newRow("phone") << true
                               << QStringList{t("WaiterDetailM@0"), t("CashierDetailM@1"),
                                              t("WaiterDetailM@3"), t("WaiterDetailM@4"),
                                              t("WaiterDetailM@5")};
    }
    void cards() {
        QFETCH(bool, phone);
        QFETCH(QStringList, expected);
        StaffRun run;
        const Json list =
            Json::array({member(7, "wes", "Wes", "Ng", 2), member(8, "cara", "Cara", "Lim", 1),
                         member(9, "nobody", "No", "Type", nullptr),
                         member(10, "mia", "Mia", "Kay", 5), member(11, "omar", "Omar", "Ali", 3),
                         member(12, "tex", "Tex", "Tan", "1"), "not a record"});
        run.backend.setAnswer(stafftest::listPath, stafftest::staffList(list));
        kv::staff::StaffListBody* list_ = openPage(run, phone);
        QTRY_VERIFY_WITH_TIMEOUT(list_->isDrawn(), 10000);
        run.answered();
        QVERIFY(!list_->isNoStaffShown());
        QCOMPARE(cardsShown(list_), expected);
        for (kv::staff::StaffCard* card : list_->cards())
            QCOMPARE(card->layout(),
                     phone ? kv::staff::StaffLayout::Phone : kv::staff::StaffLayout::Desktop);
        // Ten pixels between cards of a row.
        const QList<kv::staff::StaffCard*> cards = list_->cards();
        // A phone card is 46 % of the screen wide: two share a row, not one with a blank beside.
        if (phone) QCOMPARE(cards[1]->y(), cards[0]->y());
        if (cards[1]->y() == cards[0]->y())
            QCOMPARE(cards[1]->x() - (cards[0]->x() + cards[0]->width()), 10);
        else
            QCOMPARE(cards[1]->y() - (cards[0]->y() + cards[0]->height()), 10);
    }

    // A build while an earlier one still waits: the earlier answer, arriving last, is dropped.
    void newestAnswerOnly_data() {
        QTest::addColumn<bool>("phone");
        QTest::newRow("desktop") << false;
        QTest::newRow("phone") << true;
    }
    void newestAnswerOnly() {
        QFETCH(bool, phone);
        StaffRun run;
        run.backend.queueAnswer(
            stafftest::listPath,
            stafftest::staffList(Json::array({member(1, "asha", "Asha", "Rao", 1)})).delayed(1600));
        run.backend.setAnswer(stafftest::listPath, stafftest::staffList(Json::array(
                                                       {member(2, "wes", "Wes", "Ng", 2),
                                                        member(3, "omar", "Omar", "Ali", 2)})));
        kv::staff::StaffListBody* list = openPage(run, phone);
        QTRY_COMPARE(run.requestsTo(stafftest::listPath), 1);
        QSignalSpy drawn(list, &kv::staff::StaffListBody::drawn);
        list->build();
        QTRY_COMPARE_WITH_TIMEOUT(drawn.size(), 1, 10000);
        const QStringList newest = cardsShown(list);
        QCOMPARE(newest.size(), 2);
        run.answered();
        QCOMPARE(drawn.size(), 1);
        QCOMPARE(cardsShown(list), newest);
    }

    // "Home" puts a new phone owner home in the staff page's place, over the home that opened
    // it; "Sync" only closes the drawer; "Logout" opens the log-out question over the page.
    void drawer_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("routes");
        QTest::newRow("Home") << t("staffDrawerHome") << QStringList{t("base"), t("AdminPanelM")};
        QTest::newRow("Sync") << t("staffDrawerSync") << QStringList{t("base"), t("ManageStaffM")};
        QTest::newRow("Logout") << t("staffDrawerLogout")
                                << QStringList{t("base"), t("ManageStaffM"),
                                               t("logOutAlertDialog")};
    }
    void drawer() {
        QFETCH(QString, entry);
        QFETCH(QStringList, routes);
        StaffRun run;
        auto* base = new QWidget;
        base->setObjectName(t("base"));
        auto* page = run.open<kv::ManageStaffM>(stafftest::phoneSize, Qt::LeftToRight, base);
        run.answered();
        run.backend.clearRequests();
        run.click("drawerButton");
        QVERIFY(page->drawer()->isOpen());
        QCOMPARE(run.shown<QAbstractButton>(entry)->text(), entry == u"staffDrawerHome" ? t("Home")
                                                            : entry == u"staffDrawerSync"
                                                                ? t("Sync")
                                                                : t("Logout"));
        run.click(run.shown(entry));
        QCOMPARE(run.routes(), routes);
        if (entry != u"staffDrawerHome") QVERIFY(!page->drawer()->isOpen());
        run.answered();
        if (entry == u"staffDrawerSync") QVERIFY(run.backend.requests().isEmpty());
    }

    void snapshots_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<int>("direction");
        for (const bool phone : {false, true})
            for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft})
                QTest::newRow(qPrintable(t(phone ? "phone " : "desktop ") +
                                         t(direction == Qt::RightToLeft ? "rtl" : "ltr")))
                    << phone << int(direction);
    }
    void snapshots() {
        QFETCH(bool, phone);
        QFETCH(int, direction);
        const auto layout = Qt::LayoutDirection(direction);
        StaffRun run;
        run.backend.setAnswer(
            stafftest::listPath,
            stafftest::staffList(Json::array(
                {member(1, "omar", "Omar", "Ali", 3), member(2, "mia", "Mia", "Kay", 4),
                 member(3, "cara", "Cara", "Lim", 1), member(4, "wes", "Wes", "Ng", 2)})));
        kv::staff::StaffListBody* list = openPage(run, phone, layout);
        QTRY_VERIFY_WITH_TIMEOUT(list->isDrawn(), 10000);
        run.answered();
        // Arabic reads from the right: the add button sits at the left end of its row.
        QWidget* add = run.shown("addStaffButton");
        const int addX = add->mapTo(run.window.widget(), QPoint()).x();
        QCOMPARE(addX < run.window.widget()->width() / 2, layout == Qt::RightToLeft);
        if (layout == Qt::RightToLeft) QVERIFY(legendNames(run).first() != t("Owner"));
        const QSize size = phone ? stafftest::phoneSize : stafftest::desktopSize;
        run.snapshot(t("staff_pages"), size, layout);
        run.backend.setAnswer(stafftest::listPath, stafftest::staffList(Json::array()));
        list->build();
        QTRY_VERIFY_WITH_TIMEOUT(list->isDrawn(), 10000);
        run.answered();
        run.snapshot(t("staff_pages-empty"), size, layout);
    }
};

QTEST_MAIN(StaffPagesTest)
#include "staff_pages_test.moc"
