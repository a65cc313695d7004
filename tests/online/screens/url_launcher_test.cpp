// The telephone and e-mail links: built as links, so no text of an order can add a host, a
// query or a fragment to them; and a launcher a test puts in place of the system's.
#include "online/screens/url_launcher.h"

#include <QTest>

// The link cases are tables of input and expected encoded link; the last case swaps the
// process-wide launcher and puts it back.
class UrlLauncherTest : public QObject {
    Q_OBJECT

private slots:
    void telephone_data() {
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("link");
        QTest::newRow("plain") << QStringLiteral("9811111111") << QStringLiteral("tel:+9811111111");
        QTest::newRow("blanks and dashes")
            << QStringLiteral("44 123-45") << QStringLiteral("tel:+4412345");
        // The leading plus is added without looking for one, so "+44 20" loses its blank and ends
        // up with two.
        QTest::newRow("a plus already") << QStringLiteral("+44 20") << QStringLiteral("tel:++4420");
        QTest::newRow("star and hash kept, as a dialler reads them")
            << QStringLiteral("*21#") << QStringLiteral("tel:+*21%23");
        // The question mark, letters and equals sign are dropped but the hash stays: "1?x=y#z"
        // becomes "1#", written 1%23 after the plus.
        QTest::newRow("query and fragment text")
            << QStringLiteral("1?x=y#z") << QStringLiteral("tel:+1%23");
        QTest::newRow("another scheme's text")
            << QStringLiteral("//evil.example/9") << QStringLiteral("tel:+9");
        // Digits outside 0 to 9 are dropped like letters, which leaves the bare plus.
        QTest::newRow("other digits") << QStringLiteral("٩٨١") << QStringLiteral("tel:+");
        QTest::newRow("empty") << QString() << QStringLiteral("tel:+");
    }
    void telephone() {
        QFETCH(QString, mobile);
        const QUrl link = kv::telephoneLink(mobile);
        QVERIFY(link.isValid());
        // The fully encoded form shows a hash that belongs to the number as %23, distinct from one
        // that starts a fragment.
        QTEST(link.toString(QUrl::FullyEncoded), "link");
        QVERIFY(!link.hasQuery() && !link.hasFragment() && link.host().isEmpty());
    }

    void email_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("link");
        QTest::newRow("plain") << QStringLiteral("meera@example.com")
                               << QStringLiteral("mailto:meera@example.com");
        QTest::newRow("query and fragment text stay in the address")
            << QStringLiteral("a@b.c?cc=x@y.z#top")
            << QStringLiteral("mailto:a@b.c%3Fcc=x@y.z%23top");
    }
    void email() {
        QFETCH(QString, email);
        const QUrl link = kv::emailLink(email);
        QTEST(link.toString(QUrl::FullyEncoded), "link");
        // path() decodes, so %3F and %23 turn back into the characters typed and the address must
        // match its input exactly.
        QCOMPARE(link.path(), email);
        QVERIFY(!link.hasQuery() && !link.hasFragment());
    }

    void installedLauncherIsUsed() {
        struct Refusing : kv::UrlLauncher {
            bool canOpen(const QUrl&) const override { return false; }
            bool open(const QUrl&) override { return false; }
        } refusing;
        kv::UrlLauncher* system = &kv::UrlLauncher::current();
        // The launcher is held by address, not copied, so this local object has to be uninstalled
        // before the function returns.
        kv::UrlLauncher::install(&refusing);
        QCOMPARE(&kv::UrlLauncher::current(), static_cast<kv::UrlLauncher*>(&refusing));
        // Null brings back the very object that was current before.
        kv::UrlLauncher::install(nullptr);
        QCOMPARE(&kv::UrlLauncher::current(), system);
        // Only canOpen is asked of the system's launcher, so the test starts no mail program.
        QVERIFY(system->canOpen(kv::emailLink(QStringLiteral("meera@example.com"))));
        QVERIFY(!system->canOpen(QUrl()));
    }
};

QTEST_MAIN(UrlLauncherTest)
#include "url_launcher_test.moc"
