// The picture dialog over the test picker: a picked file is the answer, a cancelled chooser keeps
// the dialog open, the close icon and a tap outside answer nothing, "From Search" does nothing.
#include "category_screens_fixture.h"

#include "catalogue/screens/select_image_dialog.h"
#include "support/requests_answered.h"

#include <QFileDialog>
#include <QLineEdit>

using catdlgtest::CatalogueScreens;
using catdlgtest::t;
using kv::SelectImageDialog;

// Runs the picture dialog on a new fixture for every test row and reads its answer from the task
// it returns. The usual path is to queue the chooser's answers, open the dialog, tap widgets by
// object name and then compare the result, the number of times the chooser was asked and the
// navigator's depth. The system picker test leaves the queue out and calls the picker directly.
// The picks have to be queued before the tap that uses them.
class SelectImageDialogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<CatalogueScreens> run;

    // A plain function without co_await, so the dialog is already open when it returns. The task
    // is handed back unfinished because the test itself makes the taps that end it. A window shown
    // earlier is kept, which lets the snapshots choose their own size and direction.
    QCoro::Task<std::optional<QString>> open() {
        if (!run->window()) run->show();
        auto task = SelectImageDialog::showSelectImageDialog(run->page);
        run->settle();
        return task;
    }

private slots:
    void init() { run = std::make_unique<CatalogueScreens>(); }
    void cleanup() {
        QVERIFY(kvtest::noRequestInFlight());
        run.reset();
    }

    void pick() {
        const QString path = run->pictureFile("soup.png");
        run->presetPicks({path});
        auto task = open();
        QCOMPARE(run->textOf("selectImageTitle"), t("Select Image from"));
        run->tap("selectImageFromGallery");
        QVERIFY(task.isReady());
        QCOMPARE(kvtest::waitForTask(std::move(task)), std::optional<QString>(path));
        QCOMPARE(SelectImageDialog::lastPicked(), std::optional<QString>(path));
        // Depth 1 is the test page alone, so the dialog has left the navigator.
        QCOMPARE(run->navigator()->depth(), 1);
    }

    // The chooser cancelled: the dialog stays, the last picked file is none; the next pick ends
    // it.
    void cancelledChooserKeepsTheDialog() {
        const QString path = run->pictureFile("soup.png");
        // The answers are used in order: the first tap gets the cancel and the second gets the
        // path, hence two questions counted at the end.
        run->presetPicks({std::nullopt, path});
        auto task = open();
        run->tap("selectImageFromGallery");
        QVERIFY(!task.isReady());
        QVERIFY(run->shown("selectImageDialog"));
        QCOMPARE(SelectImageDialog::lastPicked(), std::optional<QString>());
        run->tap("selectImageFromGallery");
        QCOMPARE(kvtest::waitForTask(std::move(task)), std::optional<QString>(path));
        QCOMPARE(run->picker->askedCount(), 2);
    }

    void closedWithoutPicture_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("close icon") << t("close");
        QTest::newRow("tap outside") << t("outside");
        QTest::newRow("From Search then close") << t("search");
    }
    void closedWithoutPicture() {
        QFETCH(QString, how);
        // A pick is queued although no row should use it: a dialog that wrongly asked the chooser
        // would answer with a path and a count of 1.
        run->presetPicks({run->pictureFile("soup.png")});
        auto task = open();
        if (how == u"outside") {
            run->tapOutside();
        } else {
            // The search row also goes on to the close icon, since its own tap must leave the
            // dialog open.
            if (how == u"search") {
                run->tap("selectImageFromSearch");
                QVERIFY(run->shown("selectImageDialog"));
            }
            run->tap("selectImageClose");
        }
        QVERIFY(task.isReady());
        QCOMPARE(kvtest::waitForTask(std::move(task)), std::optional<QString>());
        QCOMPARE(run->picker->askedCount(), 0);
        QCOMPARE(run->navigator()->depth(), 1);
    }

    // Without a test picker the dialog asks the system's open-file dialog, opened without a
    // nested event loop: the pick ends when that dialog is accepted, cancelled or taken down.
    void systemPicker_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("gives");
        QTest::newRow("accepted") << t("accept") << true;
        QTest::newRow("cancelled") << t("reject") << false;
        QTest::newRow("window gone") << t("window") << false;
    }
    void systemPicker() {
        QFETCH(QString, how);
        QFETCH(bool, gives);
        run->show();
        const QString path = run->pictureFile("tea.webp.png");
        kv::ImageFilePicker& picker = SelectImageDialog::picker();
        // A dynamic_cast on a pointer gives null for another type, so this shows that the real
        // picker is in use and not one queued with test answers.
        QVERIFY(dynamic_cast<kv::PresetImageFilePicker*>(&picker) == nullptr);
        auto task = picker.pickImage(run->page);
        run->settle();
        QFileDialog* chooser = run->window()->findChild<QFileDialog*>();
        QVERIFY(chooser);
        QVERIFY(chooser->isVisible());
        QCOMPARE(chooser->fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(
            chooser->nameFilters(),
            QStringList{t("Images (*.jpg *.jpeg *.png *.bmp *.webp *.gif *.tif *.tiff *.apng)")});
        QVERIFY(!task.isReady());
        if (how == u"accept") {
            // As a person types the file's path into the chooser.
            auto* name = chooser->findChild<QLineEdit*>(t("fileNameEdit"));
            QVERIFY(name);
            name->setText(path);
            // QFileDialog makes accept protected, but it is a slot of QDialog and so can be called
            // by name. The call is virtual and still reaches QFileDialog's version, which reads
            // the typed path. reject stays public and needs no such step.
            QVERIFY(QMetaObject::invokeMethod(chooser, "accept"));
        } else if (how == u"reject") {
            chooser->reject();
        } else {
            run->pageWindow.close();
        }
        run->settle();
        QVERIFY(task.isReady());
        const std::optional<QString> picked = kvtest::waitForTask(std::move(task));
        QCOMPARE(picked.has_value(), gives);
        // Canonical paths are compared because the chooser may spell the same file differently,
        // for example through a symbolic link.
        if (gives)
            QCOMPARE(QFileInfo(*picked).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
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
        run->show(size, Qt::LayoutDirection(direction));
        run->presetPicks({});
        auto task = open();
        run->saveDialogSnapshot(t("select_image_dialog-") + t(QTest::currentDataTag()),
                                "selectImageDialog");
        run->tap("selectImageClose");
        QVERIFY(task.isReady());
    }
};

QTEST_MAIN(SelectImageDialogTest)
#include "select_image_dialog_test.moc"
