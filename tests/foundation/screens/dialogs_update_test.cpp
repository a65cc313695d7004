// The update prompts and the installer download against the local back end: what the prompts say,
// and that a download either replaces the installer whole or leaves everything as it was.
#include "foundation/app_folders.h"
#include "foundation/app_pref.h"
#include "foundation/custom_colors.h"
#include "foundation/error_reporting.h"
#include "foundation/installer_download.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/rich_paragraph.h"
#include "foundation/screens/toast_card.h"
#include "foundation/screens/toast_overlay.h"
#include "foundation/settings.h"
#include "harness/test_folders.h"
#include "local_backend/local_backend.h"
#include "support/event_turns.h"
#include "support/page_window.h"
#include "support/snapshot/snapshot.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

using kv::AppPref;
using kv::CustomAlertDialog;
using kv::ErrorReporting;
using kvtest::Answer;

using kvtest::writeFile;

namespace {

using kvtest::t;

// Path the installer is requested under. The tests set the local back end's answers for it and
// count the requests it received.
const QString installerPath = t("/windows-pos/kavrello-pos.exe");

// A window holding a navigator with one page, as the application's homes are.
struct Screen {
    // Must stay declared before navigator, whose initialiser calls build() on it; members are
    // initialised in the order of their declaration.
    kvtest::PageWindow window;
    kv::Navigator* navigator = window.build();
    QWidget* page = new QWidget;
    Screen() {
        navigator->push(page);
        window.stage(kvtest::desktopWindow);
        window.addToasts();
    }
    QWidget* top() const { return navigator->topRoute()->widget(); }
    // Searches the route on top only, and gives null when nothing there has that name and type.
    // The prompt tests rely on the null to show that a button is absent.
    template <typename T> T* find(const char* name) const {
        return top()->findChild<T*>(QString::fromLatin1(name));
    }
    // A tap on the dimmed page beside the dialog.
    void tapOutside() const {
        // A point near the top left corner, away from the dialog. mouseClick expects a position
        // relative to the widget it clicks, hence the mapping from the navigator. A failed QVERIFY
        // leaves just this helper; the calling test is marked as failed but runs on.
        QWidget* barrier = navigator->childAt(QPoint(5, 5));
        QVERIFY(barrier);
        QTest::mouseClick(barrier, Qt::LeftButton, {}, barrier->mapFrom(navigator, QPoint(5, 5)));
    }
    // Gives the card's object name and message as "name:message", so one comparison checks both
    // the kind of toast and its text. It is empty when no toast card is showing.
    QString toast() const {
        auto* card = qobject_cast<ToastCard*>(window.overlay()->currentView());
        return card ? card->objectName() + u':' + card->message() : QString();
    }
};

// The marker for a file that cannot be opened keeps a missing installer apart from an empty one in
// a comparison.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// Runs the prompts against a back end and folders created anew for each row. A click on "Update
// Now" starts a download that finishes in the event loop, so the tests wait for a visible change
// and then check the installer file, the stored update flag, the open routes, the toast and the
// error reports together.
class DialogsUpdateTest : public QObject {
    Q_OBJECT

    std::unique_ptr<kvtest::TestFolders> m_folders;
    std::unique_ptr<kvtest::LocalBackend> m_backend;

private slots:
    void initTestCase() { KitFonts::install(); }
    // Qt Test calls this before each row. The folders come first, so the preferences start in a
    // fresh place; the reporting override is set before start(); and the back end must be running
    // before its address is handed out by useAsBackends().
    void init() {
        m_folders = std::make_unique<kvtest::TestFolders>();
        AppPref::resetForTests();
        QVERIFY(AppPref::init().ok());
        // Clears the reports of the previous row, because the tests compare exact counts.
        ErrorReporting::resetForTests();
        // Reporting on, so the test sees what reaches it; nothing leaves the machine.
        kv::Settings::setOverride(QString::fromLatin1(kv::Settings::ErrorReportingEndpoint),
                                  t("https://0123456789abcdef0123456789abcdef@errors.invalid/1"));
        ErrorReporting::start();
        m_backend = std::make_unique<kvtest::LocalBackend>();
        QVERIFY(m_backend->start());
        m_backend->useAsBackends();
    }
    void cleanup() {
        // cleanup() also runs after a failed row, so the writer that imitates a full disk cannot
        // leak into the next download.
        kv::InstallerDownload::resetChunkWriter();
        m_backend.reset();
        AppPref::resetForTests();
        m_folders.reset();
    }

    void promptTexts_data() {
        QTest::addColumn<bool>("forced");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("paragraph");
        QTest::addColumn<QString>("lastLine");
        QTest::newRow("forced") << true << t("1.14") << t("Update Required:")
                                << t("We Have Launched a new and Improved Version: 1.14 Please")
                                << t("Update the app For later Experience.");
        QTest::newRow("optional")
            << false << t("1.14") << t("New Update Available!")
            << t("We've Released a new Version: 1.14 for Kavrello POS! Tap to")
            << t("update and enjoy the latest features and improvements.");
        // The online-orders screen's button passes no version: one blank stays after the colon.
        QTest::newRow("optional, no version")
            << false << QString() << t("New Update Available!")
            << t("We've Released a new Version:  for Kavrello POS! Tap to")
            << t("update and enjoy the latest features and improvements.");
        // A version text is shown as it came, never read as markup.
        QTest::newRow("forced, markup in the version")
            << true << t("<b>2</b>") << t("Update Required:")
            << t("We Have Launched a new and Improved Version: <b>2</b> Please")
            << t("Update the app For later Experience.");
    }
    // The same checks serve both prompts; only the "Later" button separates them, since a required
    // update offers no way to put it off.
    void promptTexts() {
        QFETCH(bool, forced);
        QFETCH(QString, version);
        QFETCH(QString, heading);
        QFETCH(QString, paragraph);
        QFETCH(QString, lastLine);
        Screen screen;
        CustomAlertDialog dialog;
        kv::Route* route = forced ? dialog.showForceUpdateAlertdialog(screen.page, version)
                                  : dialog.showSoftUpdateAlertDialog(screen.page, version);
        QVERIFY(route);
        QCOMPARE(route->kind(), kv::RouteKind::Dialog);
        QCOMPARE(screen.find<QLabel>("updatePromptHeading")->text(), heading);
        auto* runs = screen.find<kv::RichParagraph>("updatePromptParagraph");
        QCOMPARE(runs->plainText(), paragraph);
        // The search finds the blank before "Version:", and two further on is the "e" of that
        // word. For the forced prompt with 1.14 the blank is at 35 and the colour is read at 37.
        // That stretch must have the primary colour, while the start of the paragraph stays black.
        const int versionAt = int(paragraph.indexOf(t(" Version: ")));
        QCOMPARE(runs->colorAt(versionAt + 2), CustomColors().primaryColor);
        QCOMPARE(runs->colorAt(0), QColor(Qt::black));
        QCOMPARE(screen.find<QLabel>("updatePromptLastLine")->text(), lastLine);
        QCOMPARE(screen.find<QPushButton>("updatePromptUpdateNow")->text(), t("Update Now"));
        auto* later = screen.find<QPushButton>("updatePromptLater");
        QCOMPARE(later != nullptr, !forced);
        if (later) QCOMPARE(later->text(), t("Later"));

        // Neither prompt goes away with a tap beside it.
        screen.tapOutside();
        QVERIFY(route->isActive());
    }

    // "Later" stores the update flag as the text "true", closes the prompt and must not send a
    // request for the installer.
    void laterRemembersTheUpdate() {
        Screen screen;
        QPointer<kv::Route> route =
            CustomAlertDialog().showSoftUpdateAlertDialog(screen.page, t("1.14"));
        QTest::mouseClick(screen.find<QPushButton>("updatePromptLater"), Qt::LeftButton);
        QCOMPARE(AppPref::textOrNull(AppPref::getSoftwareUpdate()), t("true"));
        QVERIFY(!route || !route->isActive());
        QCOMPARE(screen.navigator->depth(), 1);
        QVERIFY(m_backend->requestsTo(installerPath).isEmpty());
    }

    // Ten rows: five causes, each without and with an installer from an earlier update in place.
    void failedDownloadChangesNothing_data() {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<bool>("oldInstaller"); // an installer of an earlier update is there
        for (const bool old : {false, true}) {
            const char* suffix = old ? ", older installer kept" : "";
            for (const char* cause :
                 {"redirect", "status 500", "dropped", "disk full", "no folder"})
                QTest::newRow((QByteArray(cause) + suffix).constData()) << t(cause) << old;
        }
    }
    // Sets up one cause of failure, clicks "Update Now" and waits for the prompt to become usable
    // again. Whatever the cause, the user sees the same toast, exactly one error is reported, the
    // update flag stays, and the target file is as it was before the click.
    void failedDownloadChangesNothing() {
        QFETCH(QString, cause);
        QFETCH(bool, oldInstaller);
        const QByteArray served("MZ new installer bytes that must not land");
        // Followed, the redirect would deliver a complete installer.
        m_backend->setAnswer(t("/elsewhere/kavrello-pos.exe"),
                             Answer::bytes(served, "application/octet-stream"));
        if (cause == t("redirect"))
            m_backend->setAnswer(installerPath, Answer::redirect("/elsewhere/kavrello-pos.exe"));
        else if (cause == t("status 500"))
            m_backend->setAnswer(installerPath, Answer::withStatus(500, "boom"));
        else if (cause == t("dropped"))
            // Qt sends a request once more when the connection closes before any answer.
            for (int i = 0; i < 2; ++i)
                m_backend->queueAnswer(installerPath, Answer::drop());
        else
            m_backend->setAnswer(installerPath, Answer::bytes(served, "application/octet-stream"));
        if (cause == t("disk full"))
            // The disk fills up after 10 bytes.
            kv::InstallerDownload::setChunkWriter([](QIODevice& file, QByteArrayView chunk) {
                // Room left on the imitated disk. If the 41 served bytes come as one chunk at
                // position 0, 10 are written and -1 is returned, so the download meets a failure
                // with part of the file already written.
                const qint64 room = qMax<qint64>(0, 10 - file.pos());
                const qint64 written = file.write(chunk.data(), qMin<qint64>(room, chunk.size()));
                return written == chunk.size() ? written : qint64(-1);
            });
        if (cause == t("no folder")) {
            // The documents folder cannot exist: its parent is a plain file.
            writeFile(m_folders->root() + t("/blocker"), "x");
            kv::AppFolders::setDocuments(m_folders->root() + t("/blocker/Documents"));
        }
        // Read after the documents folder may have been changed above, because the installer's
        // path lies inside that folder.
        const QString target = kv::InstallerDownload::installerPath();
        const QByteArray oldBytes("MZ the installer of the last update, complete");
        // With no folder there is nowhere to put an older installer, so that row is treated below
        // like one without it: the target must not exist.
        if (oldInstaller && cause != t("no folder")) writeFile(target, oldBytes);
        // Set beforehand so that a failed download can be seen to keep the flag; a finished one
        // removes it.
        AppPref::setSoftwareUpdate();

        Screen screen;
        // The CustomAlertDialog is a temporary that is gone after this statement, so the prompt
        // and the download started from it must work without that object.
        QPointer<kv::Route> prompt =
            CustomAlertDialog().showSoftUpdateAlertDialog(screen.page, t("1.14"));
        auto* updateNow = screen.find<QPushButton>("updatePromptUpdateNow");
        QTest::mouseClick(updateNow, Qt::LeftButton);
        // The button is disabled within the click itself, before the event loop runs, so a second
        // click cannot start another download.
        QVERIFY(!updateNow->isEnabled());
        QVERIFY(screen.find<QWidget>("updatePromptBusy")->isVisible());
        // The button coming back marks the end of the attempt; the checks below would be too early
        // before it.
        QTRY_VERIFY(updateNow->isEnabled());

        QCOMPARE(screen.toast(),
                 t("failedCustomToast:") + CustomAlertDialog::downloadFailedMessage());
        QVERIFY(prompt && prompt->isActive()); // the user may try again or choose "Later"
        QVERIFY(!screen.find<QWidget>("updatePromptBusy")->isVisible());
        // The base page and the prompt: the failure opened no further dialog.
        QCOMPARE(screen.navigator->depth(), 2);
        QCOMPARE(AppPref::textOrNull(AppPref::getSoftwareUpdate()), t("true"));
        QCOMPARE(ErrorReporting::reported().size(), 1);
        // The other address would have served a complete installer, so an empty request list
        // proves that the redirect was not followed.
        if (cause == t("redirect"))
            QVERIFY(m_backend->requestsTo(t("/elsewhere/kavrello-pos.exe")).isEmpty());
        if (oldInstaller && cause != t("no folder"))
            QCOMPARE(readAll(target), oldBytes);
        else
            QVERIFY(!QFile::exists(target));
        // No half-written temporary file is left beside it either.
        if (cause != t("no folder"))
            QCOMPARE(QDir(kv::AppFolders::documents()).entryList(QDir::Files | QDir::Hidden),
                     oldInstaller ? QStringList{t("kavrello_pos.exe")} : QStringList{});
    }

    // The served file has 2 + 3145728 + 17 = 3145747 bytes against 4194304 in the old one, so
    // writing over it in place would leave 1048557 old bytes at the end. Several megabytes also
    // make it likely that the data arrives in more than one chunk.
    void finishedDownloadReplacesTheInstallerWhole() {
        // Shorter than the old file: a write over it without truncation would leave its tail.
        const QByteArray served = QByteArray("MZ") + QByteArray(3 * 1024 * 1024 + 17, 'n');
        m_backend->setAnswer(installerPath, Answer::bytes(served, "application/octet-stream"));
        const QString target = kv::InstallerDownload::installerPath();
        // The installer must lie directly in the documents folder. cleanPath brings the folder to
        // the same spelling before the texts are compared.
        QCOMPARE(QFileInfo(target).path(), QDir::cleanPath(m_folders->documents()));
        writeFile(target, QByteArray(4 * 1024 * 1024, 'o'));
        AppPref::setSoftwareUpdate();

        Screen screen;
        // Kept in a variable, unlike in the failure test, because the path of the finished
        // download is read from this object afterwards.
        CustomAlertDialog dialog;
        QVERIFY(!dialog.installerFile());
        dialog.showForceUpdateAlertdialog(screen.page, t("1.14"));
        QTest::mouseClick(screen.find<QPushButton>("updatePromptUpdateNow"), Qt::LeftButton);
        // top() is evaluated anew on each try, so the wait notices when the success dialog takes
        // over from the prompt.
        QTRY_COMPARE(screen.top()->objectName(), t("updateSuccessfullyDialog"));

        QCOMPARE(readAll(target), served);
        QCOMPARE(dialog.installerFile().value_or(QString()), target);
        // The flag must be gone, not stored with another value, so the check is for an empty
        // optional.
        QVERIFY(!AppPref::getSoftwareUpdate().has_value());
        QCOMPARE(screen.navigator->depth(), 2); // the prompt gave way to the success dialog
        const QList<kvtest::RecordedRequest> requests = m_backend->requestsTo(installerPath);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, QByteArray("GET"));
        QCOMPARE(screen.find<QLabel>("updateSuccessfullyTitle")->text(), t("Update Successfully"));
        // The path is shown with the platform's own separators, which are backslashes on Windows,
        // while installerPath() uses Qt's forward slashes.
        QCOMPARE(screen.find<kv::RichParagraph>("updateSuccessfullyPath")->plainText(),
                 t("Selected Path : ") + QDir::toNativeSeparators(target));
        QCOMPARE(ErrorReporting::reported().size(), 0);
        QVERIFY(screen.toast().isEmpty());

        // It stays: no action, and a tap beside it does nothing.
        screen.tapOutside();
        QCOMPARE(screen.top()->objectName(), t("updateSuccessfullyDialog"));
    }
};

QTEST_MAIN(DialogsUpdateTest)
#include "dialogs_update_test.moc"
