// The catalogue's delete confirmation: its texts for each kind (the empty one too), "Cancel"
// runs nothing, "Delete" runs the deletion and leaves the closing to it.
#include "category_screens_fixture.h"

#include "catalogue/screens/delete_alert_dialog_box.h"
#include "support/requests_answered.h"

using catdlgtest::CatalogueScreens;
using catdlgtest::t;
using kv::DeleteAlertDialogBox;

// Each test gets its own run, opens the confirmation over a test page and judges it from outside,
// by the texts shown, the taps it takes and the depth of the route stack. The deletion passed in
// by open() counts its calls and closes the dialog only when told to, which keeps "the deletion
// ran" apart from "the dialog closed". A test has to call show() before open(), because the page
// the dialog opens from is null until then.
class DeleteAlertDialogBoxTest : public QObject {
    Q_OBJECT
    std::unique_ptr<CatalogueScreens> run;
    int deletions = 0;

    void open(const QString& kind, bool closes) {
        // The callback runs at a later tap, after open() has returned, so it holds its own copy of
        // closes.
        DeleteAlertDialogBox::showDeleteAlertDialog(
            run->page, kind, [this, closes](DeleteAlertDialogBox::Close close) {
                ++deletions;
                if (closes) {
                    close();
                    close(); // a second close is a no-op
                }
            });
        run->settle();
    }

private slots:
    void init() {
        // One test object serves every data row, so the count would carry over without this.
        deletions = 0;
        run = std::make_unique<CatalogueScreens>();
    }
    void cleanup() {
        QVERIFY(kvtest::noRequestInFlight());
        // The run's destructor also restores the left-to-right layout and the English locale, so a
        // right-to-left row does not affect the next one.
        run.reset();
    }

    void texts_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        QTest::newRow("Category") << t("Category") << t("Delete Category")
                                  << t("Are you sure you want to Delete\nthis Category?");
        QTest::newRow("Extras Item") << t("Extras Item") << t("Delete Extras Item")
                                     << t("Are you sure you want to Delete\nthis Extras Item?");
        // With no kind the title keeps the blank after "Delete", while the body loses the one
        // before its question mark.
        QTest::newRow("empty kind")
            << t("") << t("Delete ") << t("Are you sure you want to Delete\nthis?");
    }
    void texts() {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, body);
        run->show();
        open(kind, true);
        QCOMPARE(run->textOf("deleteAlertTitle"), title);
        QCOMPARE(run->textOf("deleteAlertText"), body);
        QVERIFY(run->shown("deleteAlertPicture"));
        QVERIFY(run->buttonLabelled(t("   Cancel   ")));
        QVERIFY(run->buttonLabelled(t("   Delete   ")));
    }

    void buttons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("deletionCloses");
        QTest::addColumn<int>("deletionsRun");
        QTest::addColumn<bool>("stillOpen");
        // The deletion would close here, but it runs 0 times, so the closing comes from the button
        // itself.
        QTest::newRow("cancel runs nothing") << t("deleteAlertCancel") << true << 0 << false;
        QTest::newRow("delete, the deletion closes")
            << t("deleteAlertDelete") << true << 1 << false;
        QTest::newRow("delete, a deletion that does not close")
            << t("deleteAlertDelete") << false << 1 << true;
    }
    void buttons() {
        QFETCH(QString, button);
        QFETCH(bool, deletionCloses);
        QFETCH(int, deletionsRun);
        QFETCH(bool, stillOpen);
        run->show();
        open(t("Variant"), deletionCloses);
        run->tap(button.toUtf8().constData());
        QCOMPARE(deletions, deletionsRun);
        QCOMPARE(run->shown("deleteAlertDialog") != nullptr, stillOpen);
        // The test page is one route and the open dialog a second, hence 2 while open and 1 once
        // closed.
        QCOMPARE(run->navigator()->depth(), stillOpen ? 2 : 1);
    }

    // No deletion given: "Delete" does nothing at all.
    void withoutDeletion() {
        run->show();
        DeleteAlertDialogBox::showDeleteAlertDialog(run->page, QString(), {});
        run->settle();
        run->tap("deleteAlertDelete");
        QVERIFY(run->shown("deleteAlertDialog"));
    }

    void snapshots_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("direction");
        QTest::newRow("desktop-ltr") << kvtest::desktopWindow << int(Qt::LeftToRight);
        QTest::newRow("desktop-rtl") << kvtest::desktopWindow << int(Qt::RightToLeft);
        QTest::newRow("phone-ltr") << kvtest::phoneWindow << int(Qt::LeftToRight);
        QTest::newRow("phone-rtl") << kvtest::phoneWindow << int(Qt::RightToLeft);
    }
    void snapshots() {
        QFETCH(QSize, size);
        QFETCH(int, direction);
        // For right to left, show() also switches the locale to Arabic before the dialog is built.
        run->show(size, Qt::LayoutDirection(direction));
        open(t("Category"), true);
        // The row's tag ends the file name, as in "delete_alert_dialog_box-phone-rtl", so renaming
        // a row renames its snapshot.
        run->saveDialogSnapshot(t("delete_alert_dialog_box-") + t(QTest::currentDataTag()),
                                "deleteAlertDialog");
    }
};

QTEST_MAIN(DeleteAlertDialogBoxTest)
#include "delete_alert_dialog_box_test.moc"
