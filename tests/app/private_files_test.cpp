// The real application's files are its account's alone: after a start on a fresh home, and on a
// home an earlier version left readable by every account.
#include "support/app_process.h"
#include "support/event_turns.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

using kvtest::t;

// Uses lstat, so a symbolic link reports its own mode and not its target's. On failure the result
// is mode_t(-1), which has bits outside 07777 and so can't equal a real mode; a missing file fails
// every comparison made with it.
mode_t modeOf(const QString& path) {
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return mode_t(-1);
    return st.st_mode & 07777;
}

// The umask shapes the mode a new file gets, so the exact mode is set with chmod after writing.
// Missing parent folders appear with default modes, which the caller has to set itself. A failed
// check returns only from this helper: the test is marked as failed, but the caller runs on.
void makeWithMode(const QString& path, const QByteArray& bytes, mode_t mode) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

void folderWithMode(const QString& path, mode_t mode) {
    QVERIFY(QDir().mkpath(path));
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// "path mode" for the folder and everything below it, paths from `root`.
QStringList modesUnder(const QString& root, const QString& folder) {
    QStringList lines{QStringLiteral("%1 %2").arg(folder).arg(modeOf(root + folder), 0, 8)};
    // Hidden is needed for dot files to be listed at all. Links to folders are listed but not
    // entered, as FollowSymlinks is not given.
    QDirIterator it(root + folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Cutting off the root leaves "/Documents/..." whatever the temporary folder is called.
        // Base 8 without padding turns 0600 into "600", the form the checks compare with.
        lines << QStringLiteral("%1 %2").arg(path.mid(root.size())).arg(modeOf(path), 0, 8);
    }
    lines.sort();
    return lines;
}

} // namespace

// Prepares a home folder, runs the application in it as a separate process until it ends, then
// reads the modes from disk. Both rows share the same checks; the older home only adds files with
// wide modes beforehand.
class PrivateFilesTest : public QObject {
    Q_OBJECT
private slots:
    void filesAreTheOwnersAlone_data() {
        QTest::addColumn<bool>("earlierVersion");
        QTest::newRow("fresh home") << false;
        QTest::newRow("home of an earlier version") << true;
    }
    void filesAreTheOwnersAlone() {
        QFETCH(bool, earlierVersion);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString root = home.path();
        const QString data = t("/Documents/KavrelloPOS");
        const QString prefs = t("/AppData/Kavrello/KavrelloPOS");
        QStringList left; // what the earlier version made
        if (earlierVersion) {
            folderWithMode(root + t("/Documents"), 0755);
            folderWithMode(root + data, 0755);
            folderWithMode(root + t("/AppData/Kavrello"), 0755);
            folderWithMode(root + prefs, 0755);
            left = QStringList{
                data + t("/offlinehivedatabase.kvbox"),
                data + t("/offlinehivedatabase.lock"),
                data + t("/offlinepastorderlistdatabase.kvbox.damaged-20261201T101500000Z"),
                data + t("/exports/old-report.txt"),
                prefs + t("/preferences.json"),
                prefs + t("/preferences.json.corrupt-20261201T101500Z"),
                t("/Documents/kavrello_pos.exe"),
            };
            // Only the live preferences file gets "{}", so that it parses as JSON. The damaged
            // copy has a suffix after that name, fails endsWith and stays empty like the rest.
            for (const QString& file : left)
                makeWithMode(root + file, file.endsWith(u"preferences.json") ? "{}" : "", 0644);
            // This folder came into being through mkpath in makeWithMode, so its mode depended on
            // the umask until now.
            QCOMPARE(::chmod(QFile::encodeName(root + data + t("/exports")).constData(), 0755), 0);
        }

        QProcess app;
        app.setProcessEnvironment(kvtest::appEnvironment(root, 3000));
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(qEnvironmentVariable("KV_APP_BINARY"), QStringList());
        QVERIFY(app.waitForStarted());
        QVERIFY(app.waitForFinished(120000));
        const QByteArray output = app.readAll();
        QVERIFY2(output.contains("Kavrello POS is running"), output.constData());
        QCOMPARE(app.exitCode(), 0);

        // The second tree starts one level above the preferences folder, so the mode of that
        // parent is checked too.
        const QStringList modes = modesUnder(root, data) + modesUnder(root, t("/AppData/Kavrello"));
        QStringList wrong;
        for (const QString& line : modes) {
            // Everything before the last blank is the path, so blanks inside it do no harm: "/a b
            // 600" gives "/a b" and "600".
            const QString path = line.section(u' ', 0, -2);
            const bool folder = QFileInfo(root + path).isDir();
            if (line.section(u' ', -1) != (folder ? u"700" : u"600")) wrong << line;
        }
        QVERIFY2(wrong.isEmpty(),
                 qPrintable(wrong.join(u'\n') + t("\n\nall:\n") + modes.join(u'\n')));
        // The kinds the run makes are all there: boxes, their locks, the preferences.
        const QString listed = modes.join(u'\n');
        // The loop above can't notice a file that was never made, so these lines ask for each by
        // name and mode.
        QVERIFY(listed.contains(data + t("/offlinehivedatabase.kvbox 600")));
        QVERIFY(listed.contains(data + t("/offlinehivedatabase.lock 600")));
        QVERIFY(listed.contains(prefs + t("/preferences.json 600")));
        // Also proves that no earlier file was removed or renamed, and covers the one directly in
        // Documents, which lies outside both listed trees. On a fresh home the list is empty and
        // nothing is checked here.
        for (const QString& file : left)
            QVERIFY2(modeOf(root + file) == 0600, qPrintable(file));
        // Folders that are the person's own, not the application's, keep their modes.
        if (earlierVersion) QCOMPARE(modeOf(root + t("/Documents")), mode_t(0755));
    }
};

QTEST_GUILESS_MAIN(PrivateFilesTest)
#include "private_files_test.moc"
