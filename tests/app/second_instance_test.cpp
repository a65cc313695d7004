// Runs the real application twice over one set of folders.
#include "support/app_process.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every file under the folder with its bytes.
QMap<QString, QByteArray> snapshot(const QString& root) {
    // Keyed by path, so two snapshots list their files in the same order. Folders are not
    // recorded, and a file that can't be opened is left out without an error.
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) files.insert(path, file.readAll());
    }
    return files;
}

} // namespace

class SecondInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void secondInstanceRefusedAndTouchesNothing() {
        QTemporaryDir root;
        QVERIFY(root.isValid());

        // Declared after the temporary folder and so destroyed before it: when a check fails
        // early, the QProcess destructor kills the application before its files are deleted.
        QProcess first;
        first.setProcessEnvironment(kvtest::appEnvironment(root.path(), 120000));
        first.setProcessChannelMode(QProcess::MergedChannels);
        first.start(qEnvironmentVariable("KV_APP_BINARY"), QStringList());
        QVERIFY(first.waitForStarted());
        QByteArray firstOutput;
        // Output is gathered across reads because the message may arrive in pieces. An early exit
        // or 60 seconds of silence ends the loop, and the check below then shows what was printed.
        while (!firstOutput.contains("Kavrello POS is running")) {
            if (first.state() != QProcess::Running || !first.waitForReadyRead(60000)) break;
            firstOutput += first.readAll();
        }
        QVERIFY2(firstOutput.contains("Kavrello POS is running"), firstOutput.constData());

        // Taken only after the first instance reports that it runs, so its startup writes are not
        // mistaken for changes by the second.
        const QMap<QString, QByteArray> before = snapshot(root.path());
        QVERIFY(!before.isEmpty());

        QProcess second;
        second.setProcessEnvironment(kvtest::appEnvironment(root.path(), 5000));
        second.start(qEnvironmentVariable("KV_APP_BINARY"), QStringList());
        QVERIFY(second.waitForFinished(120000));
        const QByteArray errors = second.readAllStandardError();
        // A crash would also end the second process, so a normal exit is required along with the
        // nonzero code.
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QVERIFY2(second.exitCode() != 0, errors.constData());
        QVERIFY2(errors.contains("Kavrello POS cannot start"), errors.constData());
        QVERIFY2(errors.contains("in use by another process"), errors.constData());
        QVERIFY(!errors.contains("Kavrello POS is running"));

        const QMap<QString, QByteArray> after = snapshot(root.path());
        // Comparing the keys first catches added and removed files. The loop alone would miss a
        // removed empty file, since value() gives an empty array for an absent key.
        QCOMPARE(after.keys(), before.keys());
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));

        first.terminate();
        QVERIFY(first.waitForFinished(60000));
    }
};

QTEST_GUILESS_MAIN(SecondInstanceTest)
#include "second_instance_test.moc"
