/*
 * Checks the two forms in which SecretProtection keeps a secret: sealed text that can be opened
 * again with a key file, and digests that can only be compared with a candidate. The sealing tests
 * first make a TestFolders, which gives them an app data folder without a key, so the first
 * protect call writes one there. Several then alter the sealed text or the key file and expect an
 * error result instead of a wrong secret. The digest tests need no folder, because all that
 * verifyDigest needs is in the digest itself.
 */
#include "foundation/app_folders.h"
#include "foundation/secret_protection.h"
#include "harness/test_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

using kv::SecretProtection;

namespace {

// Spells out where the key file is expected, so it has to change together with the path
// SecretProtection uses.
QString keyPath(const kvtest::TestFolders& folders) {
    return folders.appData() + QStringLiteral("/Kavrello/KavrelloPOS/secret.key");
}

// Flips one bit of the decoded payload at `index` (counted from the end when negative).
QString flipPayloadBit(const QString& protectedText, int index) {
    // Decodes before flipping and encodes again, so the result is still valid Base64 and only one
    // payload bit differs. For a 40-byte payload, index -1 becomes 39, the last byte. The index
    // must lie inside the payload.
    const QString prefix = QStringLiteral("aesgcm1$");
    QByteArray raw = QByteArray::fromBase64(protectedText.mid(prefix.size()).toLatin1());
    const qsizetype at = index < 0 ? raw.size() + index : index;
    raw[at] = char(raw[at] ^ 0x01);
    return prefix + QString::fromLatin1(raw.toBase64());
}

} // namespace

class SecretProtectionTest : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data() {
        QTest::addColumn<QString>("secret");
        QTest::newRow("password") << QStringLiteral("s3cret-Pass");
        QTest::newRow("empty") << QString();
        QTest::newRow("non-latin") << QStringLiteral("पासवर्ड كلمة");
        QTest::newRow("long") << QString(5000, QChar(u'x'));
    }
    void roundTrip() {
        QFETCH(QString, secret);
        kvtest::TestFolders folders;
        auto sealed = SecretProtection::protect(secret);
        QVERIFY2(sealed.ok(), qPrintable(sealed.errorMessage()));
        QVERIFY(SecretProtection::looksProtected(*sealed));
        // Any string contains the empty string, so this check would fail for the empty secret.
        if (!secret.isEmpty()) QVERIFY(!sealed->contains(secret));
        auto opened = SecretProtection::unprotect(*sealed);
        QVERIFY2(opened.ok(), qPrintable(opened.errorMessage()));
        QCOMPARE(*opened, secret);
    }

    // Equal texts under one key must still give different results, since AES-GCM is broken by
    // using a nonce twice with the same key.
    void freshNoncePerCall() {
        kvtest::TestFolders folders;
        auto a = SecretProtection::protect(QStringLiteral("same"));
        auto b = SecretProtection::protect(QStringLiteral("same"));
        QVERIFY(a.ok() && b.ok());
        QVERIFY(*a != *b);
    }

    void keyFileIsPrivateAndReused() {
        kvtest::TestFolders folders;
        auto sealed = SecretProtection::protect(QStringLiteral("pin 1234"));
        QVERIFY(sealed.ok());
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(keyPath(folders)).constData(), &st), 0);
        // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
        QCOMPARE(QFileInfo(keyPath(folders)).size(), qint64(32));
        // A second call uses the same key, so earlier secrets still open.
        QVERIFY(SecretProtection::protect(QStringLiteral("other")).ok());
        QCOMPARE(*SecretProtection::unprotect(*sealed), QStringLiteral("pin 1234"));
        // No temporary files are left next to the key.
        QCOMPARE(QDir(QFileInfo(keyPath(folders)).path()).entryList(QDir::Files).size(), 1);
    }

    void tamperedOrForeignTextFails_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("nonce changed") << 0;
        QTest::newRow("ciphertext changed") << 1;
        QTest::newRow("tag changed") << 2;
        QTest::newRow("truncated") << 3;
        QTest::newRow("not protected") << 4;
        QTest::newRow("bad base64") << 5;
        QTest::newRow("other key") << 6;
    }
    void tamperedOrForeignTextFails() {
        QFETCH(int, kind);
        kvtest::TestFolders folders;
        auto sealed = SecretProtection::protect(QStringLiteral("open sesame"));
        QVERIFY(sealed.ok());
        QString text = *sealed;
        switch (kind) {
        case 0:
            text = flipPayloadBit(text, 0);
            break;
        case 1:
            // Byte 12 is the first one after the 12-byte nonce, so it belongs to the ciphertext.
            text = flipPayloadBit(text, 12);
            break;
        case 2:
            text = flipPayloadBit(text, -1);
            break;
        case 3:
            // Eight characters are two whole Base64 groups, so the rest still decodes but is some
            // bytes short.
            text.chop(8);
            break;
        case 4:
            text = QStringLiteral("open sesame");
            break;
        case 5:
            text = QStringLiteral("aesgcm1$***not base64***");
            break;
        case 6: {
            // With the key gone, the next protect call makes a new one, so the old text meets a
            // valid key that did not seal it, not a missing key.
            QVERIFY(QFile::remove(keyPath(folders)));
            QVERIFY(SecretProtection::protect(QStringLiteral("makes a new key")).ok());
            break;
        }
        }
        auto opened = SecretProtection::unprotect(text);
        QVERIFY(!opened.ok());
        QVERIFY(!opened.errorMessage().contains(QStringLiteral("sesame")));
    }

    void damagedKeyFileIsAnError() {
        kvtest::TestFolders folders;
        auto sealed = SecretProtection::protect(QStringLiteral("x"));
        QVERIFY(sealed.ok());
        QFile key(keyPath(folders));
        // Cut from 32 bytes to 10. protect must refuse as well, because writing a new key would
        // leave earlier secrets unreadable.
        QVERIFY(key.resize(10));
        QVERIFY(!SecretProtection::unprotect(*sealed).ok());
        QVERIFY(!SecretProtection::protect(QStringLiteral("y")).ok());
        QCOMPARE(key.size(), qint64(10)); // a damaged key is never silently replaced
    }

    void unprotectWithoutKeyFails() {
        kvtest::TestFolders folders;
        // Well-formed Base64 behind the right prefix, with no key on disk. Reading must not create
        // a key, which the last check confirms.
        QVERIFY(!SecretProtection::unprotect(QStringLiteral("aesgcm1$") +
                                             QString::fromLatin1(QByteArray(40, 'a').toBase64()))
                     .ok());
        QVERIFY(!QFile::exists(keyPath(folders)));
    }

    void digestVerifies_data() {
        QTest::addColumn<QString>("secret");
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<bool>("matches");
        QTest::newRow("right") << QStringLiteral("hunter2") << QStringLiteral("hunter2") << true;
        QTest::newRow("wrong") << QStringLiteral("hunter2") << QStringLiteral("hunter3") << false;
        QTest::newRow("prefix") << QStringLiteral("hunter2") << QStringLiteral("hunter") << false;
        QTest::newRow("case") << QStringLiteral("Code") << QStringLiteral("code") << false;
        QTest::newRow("empty right") << QString() << QString() << true;
        QTest::newRow("empty wrong") << QString() << QStringLiteral("a") << false;
        QTest::newRow("non-latin") << QStringLiteral("ключ") << QStringLiteral("ключ") << true;
    }
    void digestVerifies() {
        QFETCH(QString, secret);
        QFETCH(QString, candidate);
        QFETCH(bool, matches);
        const QString digest = SecretProtection::makeDigest(secret);
        QVERIFY(SecretProtection::looksLikeDigest(digest));
        QVERIFY(digest.startsWith(QStringLiteral("pbkdf2-sha256$")));
        if (!secret.isEmpty()) QVERIFY(!digest.contains(secret));
        QCOMPARE(SecretProtection::verifyDigest(digest, candidate), matches);
    }

    void digestsOfOneSecretDiffer() {
        const QString a = SecretProtection::makeDigest(QStringLiteral("4321"));
        const QString b = SecretProtection::makeDigest(QStringLiteral("4321"));
        // The two differ, yet both accept the secret, so each digest has to carry what
        // verifyDigest needs to repeat its computation.
        QVERIFY(a != b);
        QVERIFY(SecretProtection::verifyDigest(a, QStringLiteral("4321")));
        QVERIFY(SecretProtection::verifyDigest(b, QStringLiteral("4321")));
    }

    // A digest has four parts joined by dollar signs: scheme, rounds, salt and hash. The later
    // rows spoil these or add a fifth.
    void malformedDigestNeverMatches_data() {
        QTest::addColumn<QString>("digest");
        QTest::newRow("empty") << QString();
        QTest::newRow("clear text") << QStringLiteral("4321");
        QTest::newRow("other scheme")
            << QStringLiteral("md5$1$AAAAAAAAAAA=$AAAAAAAAAAAAAAAAAAAAAA==");
        QTest::newRow("zero rounds")
            << QStringLiteral("pbkdf2-sha256$0$AAAAAAAAAAA=$AAAAAAAAAAAAAAAAAAAAAA==");
        // Two billion rounds must be refused up front, as running them would tie up the check for
        // a very long time.
        QTest::newRow("absurd rounds")
            << QStringLiteral("pbkdf2-sha256$2000000000$AAAAAAAAAAA=$AAAAAAAAAAAAAAAAAAAAAA==");
        QTest::newRow("bad base64") << QStringLiteral("pbkdf2-sha256$1000$!!$??");
        QTest::newRow("short hash") << QStringLiteral("pbkdf2-sha256$1000$AAAAAAAAAAA=$AAAA");
        QTest::newRow("extra part")
            << QStringLiteral("pbkdf2-sha256$1000$AAAAAAAAAAA=$AAAAAAAAAAAAAAAAAAAAAA==$x");
    }
    void malformedDigestNeverMatches() {
        QFETCH(QString, digest);
        QVERIFY(!SecretProtection::looksLikeDigest(digest));
        QVERIFY(!SecretProtection::verifyDigest(digest, QStringLiteral("4321")));
        // An empty candidate is tried too, so that a malformed digest cannot pass for an empty
        // secret.
        QVERIFY(!SecretProtection::verifyDigest(digest, QString()));
    }
};

QTEST_GUILESS_MAIN(SecretProtectionTest)
#include "secret_protection_test.moc"
