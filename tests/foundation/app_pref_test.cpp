/*
 * Runs the preferences API against a real JSON file in throwaway folders and checks what getters
 * return, which bytes reach the disk and what a failed write leaves behind. Tests often seed the
 * file first, then call init, change values through setters and compare the file text or read the
 * values back after a reset. The store is shared by the whole process, so it is reset before and
 * after each test. Helper objects make the folder read-only, collect log lines or watch the
 * flushes of a write, and those that alter process state undo it in their destructors.
 */
#include "foundation/app_pref.h"
#include "foundation/secret_protection.h"
#include "harness/test_folders.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using kv::AppPref;

using kvtest::readFile;
using kvtest::writeFile;

namespace {

// Tests put their seed files here before the store opens, so this path has to match the one the
// store itself uses; otherwise a seeded file would go unread.
QString prefsFolder(const kvtest::TestFolders& folders) {
    return folders.appData() + QStringLiteral("/Kavrello/KavrelloPOS");
}
QString prefsFile(const kvtest::TestFolders& folders) {
    return prefsFolder(folders) + QStringLiteral("/preferences.json");
}

// Makes a folder read-only for as long as it lives. Root ignores folder permissions, so when the
// test runs as root it also takes the identity of "nobody" until it ends.
class ReadOnlyFolder {
public:
    // The loop opens each folder from the target up to `from` and stops at the first path outside
    // it. With folder /x/a/b and from /x it changes /x/a/b, /x/a and /x, and leaves / alone. All
    // chmod calls come before the identity switch, because "nobody" may not change folders owned
    // by root.
    ReadOnlyFolder(const QString& folder, const QString& from) : m_folder(folder) {
        if (::geteuid() == 0) {
            // "nobody" must be able to walk down to the folder.
            for (QString path = folder; path.startsWith(from); path = QFileInfo(path).path())
                ::chmod(QFile::encodeName(path).constData(), 0755);
            // Remembered because geteuid no longer answers 0 once the identity has been switched,
            // and the destructor has to know whether to switch back.
            m_wasRoot = true;
        }
        ::chmod(QFile::encodeName(folder).constData(), 0555);
        // Only the effective user changes; the real one stays root, which is what lets the
        // destructor return. The program aborts on failure because root would write through the
        // read-only mode and the test would prove nothing.
        if (m_wasRoot && ::seteuid(65534) != 0) qFatal("cannot drop to nobody");
    }
    // Takes the identity back first, since "nobody" could not chmod the folder. The mode becomes
    // 0755 whatever it was before.
    ~ReadOnlyFolder() {
        if (m_wasRoot && ::seteuid(0) != 0) qFatal("cannot return to root");
        ::chmod(QFile::encodeName(m_folder).constData(), 0755);
    }

private:
    QString m_folder;
    bool m_wasRoot = false;
};

// Collects diagnostic lines while it lives.
class CapturedMessages {
public:
    // Clears lines kept from an earlier capture, then installs its handler. While it is in place,
    // messages go into the list and not to the previous handler, so expected warnings stay out of
    // the test output.
    CapturedMessages() {
        s_lines.clear();
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&,
                                               const QString& text) { s_lines.append(text); });
    }
    ~CapturedMessages() { qInstallMessageHandler(m_previous); }
    QString all() const { return s_lines.join(QChar(u'\n')); }

private:
    // Static because a Qt message handler is a plain function pointer, so the lambda cannot
    // capture an object. Two captures alive at once would therefore share this list.
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

// Logs each flush of a preferences write, with what the preferences file holds at that moment,
// and fails the one it is told to.
class RecordingSyncer : public kv::BoxFileSyncer {
public:
    explicit RecordingSyncer(QString file) : m_file(std::move(file)) {}
    kv::Status syncData(int fd) override {
        // The real flush is passed as a callable, so that step can log first and leave the flush
        // out when it has to fail.
        return step(QStringLiteral("data"), [&] { return BoxFileSyncer::syncData(fd); });
    }
    kv::Status syncFolder(const QString& folder) override {
        // The canonical path resolves symbolic links, so the logged text equals the path the test
        // builds the same way.
        return step(QStringLiteral("folder ") + QDir(folder).canonicalPath(),
                    [&] { return BoxFileSyncer::syncFolder(folder); });
    }

    QStringList log;
    // Left empty, it matches no step and both flushes run for real.
    QString failing; // "data" or "folder"

private:
    // Reads the preferences file before the flush runs, so each entry shows what a reader would
    // find at that point of the write. A step told to fail returns its error without touching the
    // disk, yet it is still logged.
    template <typename F> kv::Status step(const QString& what, F real) {
        log << what + QStringLiteral(" | ") + QString::fromUtf8(readFile(m_file));
        // Compares only the first word: "folder /x/y" gives "folder", and "data" gives itself.
        if (what.section(u' ', 0, 0) == failing)
            return kv::Error{QStringLiteral("Input/output error")};
        return real();
    }
    QString m_file;
};

} // namespace

// Qt Test calls init and cleanup around each test function and around each data row, so every row
// starts with new folders and a reset store.
class AppPrefTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<kvtest::TestFolders> m_folders;

    // Drops what the store holds in memory and loads it again, so the checks that follow prove
    // what the file holds and not what a setter left in memory.
    void reopen() {
        AppPref::resetForTests();
        QVERIFY(AppPref::init().ok());
    }

private slots:
    void init() {
        m_folders = std::make_unique<kvtest::TestFolders>();
        AppPref::resetForTests();
    }
    // The store is reset while its folders still exist; only then is the folder object destroyed.
    void cleanup() {
        AppPref::resetForTests();
        m_folders.reset();
    }

    // Walks a table of getters, each paired with a test for its own absent value. Most return an
    // empty optional, the two selected-order getters an empty string, and several list getters an
    // empty list. A new getter needs a row with the form that fits its return type.
    void absentValuesOnFreshStore() {
        QVERIFY(AppPref::init().ok());
        // Generic, so one lambda serves optionals of text, numbers, flags and lists.
        const auto none = [](const auto& v) { return !v.has_value(); };
        const std::vector<std::pair<const char*, std::function<bool()>>> getters = {
            {"getShopId", [&] { return none(AppPref::getShopId()); }},
            {"getShopName", [&] { return none(AppPref::getShopName()); }},
            {"getShopCurrency", [&] { return none(AppPref::getShopCurrency()); }},
            {"getShopPhoneNo", [&] { return none(AppPref::getShopPhoneNo()); }},
            {"getShopAddress", [&] { return none(AppPref::getShopAddress()); }},
            {"getShopWebsite", [&] { return none(AppPref::getShopWebsite()); }},
            {"getShopCountryCode", [&] { return none(AppPref::getShopCountryCode()); }},
            {"getShortCodeSearchType", [&] { return none(AppPref::getShortCodeSearchType()); }},
            {"getSecShopName", [&] { return none(AppPref::getSecShopName()); }},
            {"getSecondaryLan", [&] { return none(AppPref::getSecondaryLan()); }},
            {"getDisplayLanMenu", [&] { return none(AppPref::getDisplayLanMenu()); }},
            {"getIsSignUpDone", [&] { return none(AppPref::getIsSignUpDone()); }},
            {"getIsAdminLogin", [&] { return none(AppPref::getIsAdminLogin()); }},
            {"getIsUserLogin", [&] { return none(AppPref::getIsUserLogin()); }},
            {"getIsDemoMode", [&] { return none(AppPref::getIsDemoMode()); }},
            {"getUserName", [&] { return none(AppPref::getUserName()); }},
            {"getUserType", [&] { return none(AppPref::getUserType()); }},
            {"getUserCode", [&] { return none(AppPref::getUserCode()); }},
            {"getUserLoginOnce", [&] { return none(AppPref::getUserLoginOnce()); }},
            {"getUserNameData", [&] { return none(AppPref::getUserNameData()); }},
            {"getUserPasswordData", [&] { return none(AppPref::getUserPasswordData()); }},
            {"getWindowsVersion", [&] { return none(AppPref::getWindowsVersion()); }},
            {"getStoreVersion", [&] { return none(AppPref::getStoreVersion()); }},
            {"getSoftwareUpdate", [&] { return none(AppPref::getSoftwareUpdate()); }},
            {"getLanguage", [&] { return none(AppPref::getLanguage()); }},
            {"getLanguageCode", [&] { return none(AppPref::getLanguageCode()); }},
            {"getMenuType", [&] { return none(AppPref::getMenuType()); }},
            {"getKotCount", [&] { return none(AppPref::getKotCount()); }},
            {"getSelectedOrderId", [] { return AppPref::getSelectedOrderId() == QString(); }},
            {"getSelectedOrderObj", [] { return AppPref::getSelectedOrderObj() == QString(); }},
            {"getOrderTotalAmount", [&] { return none(AppPref::getOrderTotalAmount()); }},
            {"getDiscountedAmount", [&] { return none(AppPref::getDiscountedAmount()); }},
            {"getDiscountPercentage", [&] { return none(AppPref::getDiscountPercentage()); }},
            {"getDiscountAmount", [&] { return none(AppPref::getDiscountAmount()); }},
            {"getPaymentMethod", [&] { return none(AppPref::getPaymentMethod()); }},
            {"getCustomerName", [&] { return none(AppPref::getCustomerName()); }},
            {"getCartItems", [&] { return none(AppPref::getCartItems()); }},
            {"getOfflineOrderIdList", [] { return AppPref::getOfflineOrderIdList().isEmpty(); }},
            {"getOfflineTableList", [] { return AppPref::getOfflineTableList().isEmpty(); }},
            {"getPrintingMode", [&] { return none(AppPref::getPrintingMode()); }},
            {"getOrderTypeForPrinting", [&] { return none(AppPref::getOrderTypeForPrinting()); }},
            {"getCashDrawerSetting", [&] { return none(AppPref::getCashDrawerSetting()); }},
            {"getPrinterList", [] { return AppPref::getPrinterList().isEmpty(); }},
            {"getPrinterIPList", [&] { return none(AppPref::getPrinterIPList()); }},
            {"getBluetoothPrinterList", [&] { return none(AppPref::getBluetoothPrinterList()); }},
            {"getPrinterIP", [&] { return none(AppPref::getPrinterIP()); }},
            {"getUsbPrinter", [&] { return none(AppPref::getUsbPrinter()); }},
            {"getPairedBluetoothPrinterId",
             [&] { return none(AppPref::getPairedBluetoothPrinterId()); }},
            {"getPairedBluetoothPrinterName",
             [&] { return none(AppPref::getPairedBluetoothPrinterName()); }},
            {"getEmailOTP", [&] { return none(AppPref::getEmailOTP()); }},
            {"getShopLastID", [&] { return none(AppPref::getShopLastID()); }},
            {"getIsSetupDone", [&] { return none(AppPref::getIsSetupDone()); }},
        };
        // The name is passed as the failure text; without it a failure would not tell which getter
        // returned a value.
        for (const auto& [name, isAbsent] : getters)
            QVERIFY2(isAbsent(), name);
        // An absent secret must not match an empty input, or a blank password would pass on a
        // fresh store.
        QVERIFY(!AppPref::checkUserPasswordData(QString()));
        QVERIFY(!AppPref::checkEmailOTP(QString()));
        QVERIFY(!QFile::exists(prefsFile(*m_folders))); // reading alone writes nothing
    }

    // Pins the exact bytes, member order included. A changed member keeps its place, so shopId
    // stays first and kotCount goes from 3 to 12 where it stood. A new member goes to the end.
    // menuType is removed and set again, so it moves behind shopName.
    void fileTextAfterScriptedChanges() {
        // The seed holds a member without the "kvprefs." prefix, to show that rewriting the file
        // leaves other members alone.
        writeFile(prefsFile(*m_folders),
                  R"({"kvprefs.shopId":"S1","other.theme":"dark","kvprefs.menuType":"h",)"
                  R"("kvprefs.kotCount":3})");
        QVERIFY(AppPref::init().ok());
        QVERIFY(AppPref::setShopName(QStringLiteral("Café \"Blue\"")));
        QVERIFY(AppPref::setShopId(QStringLiteral("shop-two")));
        // The store takes keys without the prefix; in the file this member is "kvprefs.menuType".
        QVERIFY(AppPref::store().remove(QStringLiteral("menuType")));
        QVERIFY(AppPref::setMenuType(QStringLiteral("v")));
        QVERIFY(AppPref::setKotCount(12));
        // The order is kept as text and not parsed, so 120.0 does not turn into 120 and the two
        // characters \n stay as written. In the file the quotes and the backslash are escaped once
        // more.
        QVERIFY(AppPref::setSelectedOrderObj(
            QStringLiteral(R"({"order_id":"T-7","total":120.0,"note":"a\nb"})")));
        QVERIFY(AppPref::setPrinterIPList(
            {QStringLiteral("192.168.1.20"), QStringLiteral("10.0.0.5")}));
        QVERIFY(AppPref::setCashDrawerSetting(false));
        // Set and then removed, so the expected text below has no member for it.
        QVERIFY(AppPref::setSoftwareUpdate());
        AppPref::removeUpdate();
        QVERIFY(!AppPref::getSoftwareUpdate());

        // Ordinary literals where the file text holds backslashes: moc misreads them in raw ones.
        const QByteArray expected =
            R"({"kvprefs.shopId":"shop-two","other.theme":"dark","kvprefs.kotCount":12,)"
            "\"kvprefs.shopName\":\"Café \\\"Blue\\\"\",\"kvprefs.menuType\":\"v\","
            "\"kvprefs.selectedOrderObj\":"
            "\"{\\\"order_id\\\":\\\"T-7\\\",\\\"total\\\":120.0,\\\"note\\\":\\\"a\\\\nb\\\"}\","
            R"("kvprefs.printerIpList":["192.168.1.20","10.0.0.5"],)"
            R"("kvprefs.isCashDrawerOpen":false})";
        // A byte comparison: it also fails on added white space, on another member order or on é
        // written as an escape.
        QCOMPARE(readFile(prefsFile(*m_folders)), expected);

        // Read back, the same values and kinds; the foreign member stays invisible.
        reopen();
        QCOMPARE(AppPref::getShopName(), QStringLiteral("Café \"Blue\""));
        QCOMPARE(AppPref::getKotCount(), qint64(12));
        QCOMPARE(AppPref::getSelectedOrderObj(),
                 QStringLiteral(R"({"order_id":"T-7","total":120.0,"note":"a\nb"})"));
        QCOMPARE(AppPref::getCashDrawerSetting(), false);
        // Keys come back without their prefix and in file order, and the foreign member is not
        // among them.
        QCOMPARE(AppPref::store().keys(),
                 (QStringList{QStringLiteral("shopId"), QStringLiteral("kotCount"),
                              QStringLiteral("shopName"), QStringLiteral("menuType"),
                              QStringLiteral("selectedOrderObj"), QStringLiteral("printerIpList"),
                              QStringLiteral("isCashDrawerOpen")}));
        QVERIFY(!AppPref::store().contains(QStringLiteral("other.theme")));
        // A write after a reload must still carry the foreign member, in its old place before
        // kotCount.
        QVERIFY(AppPref::setUserCode(QStringLiteral("JD")));
        QVERIFY(
            readFile(prefsFile(*m_folders)).contains(R"("other.theme":"dark","kvprefs.kotCount")"));
    }

    // Covers values seen at once by the getter, setters called without an argument, and lists that
    // are independent of the caller's in both directions.
    void getterSeesSetterAndListsAreCopies() {
        // The text "null" is stored and returned unchanged, while isAbsent counts it as no value.
        // Callers that only look at has_value would take it for a real printer.
        QVERIFY(AppPref::setUsbprinter(QStringLiteral("null")));
        QCOMPARE(AppPref::getUsbPrinter(), QStringLiteral("null"));
        QVERIFY(AppPref::isAbsent(AppPref::getUsbPrinter()));
        // Without an argument these setters store fixed values: true for sign-up, false for demo
        // mode and "1.13" for the version.
        QVERIFY(AppPref::setIsSignUpDone());
        QCOMPARE(AppPref::getIsSignUpDone(), true);
        QVERIFY(AppPref::setIsDemoMode());
        QCOMPARE(AppPref::getIsDemoMode(), false);
        QVERIFY(AppPref::setWindowsVersion());
        QCOMPARE(AppPref::getWindowsVersion(), QStringLiteral("1.13"));

        QStringList printers{QStringLiteral(R"({"name":"Kitchen"})")};
        QVERIFY(AppPref::setPrinterList(printers));
        // Neither this append nor the one to the list read back reaches the store: after both it
        // still holds only the Kitchen entry.
        printers.append(QStringLiteral("changed after the set"));
        QCOMPARE(AppPref::getPrinterList().size(), 1);
        QStringList read = AppPref::getPrinterList();
        read.append(QStringLiteral(R"({"name":"Bar"})"));
        QCOMPARE(AppPref::getPrinterList(), QStringList{QStringLiteral(R"({"name":"Kitchen"})")});
        // An empty list is written as [] and does not remove the member. Only rawValue shows this,
        // because getPrinterList returns an empty list in both cases.
        QVERIFY(AppPref::setPrinterList({}));
        QVERIFY(AppPref::store().rawValue(QStringLiteral("savedPrinterList")) ==
                nlohmann::ordered_json::array());
    }

    // Uses the store directly, without calling init first, for keys that have no named accessor
    // here.
    void directStoreKeys() {
        auto& store = AppPref::store();
        QVERIFY(store.setBool(QStringLiteral("PlaySound"), true));
        QVERIFY(store.setString(QStringLiteral("OrderMessage"), QStringLiteral("{}")));
        // Reads the file again, so the two values above must already have been written by their
        // setters.
        store.reload();
        QCOMPARE(store.getBool(QStringLiteral("PlaySound")), true);
        QVERIFY(!store.getBool(QStringLiteral("PrintCalled")));
        QVERIFY(store.rawValue(QStringLiteral("PlaySound")) == nlohmann::ordered_json(true));
        // For a key that was never set, rawValue gives JSON null.
        QVERIFY(store.rawValue(QStringLiteral("key")).is_null());
        QVERIFY(AppPref::init().ok());
        QCOMPARE(&AppPref::store(), &store); // init after use hands back the same store
    }

    // Another kind than the key's reads as the key's absent value.
    void storedValueOfAnotherKind_data() {
        QTest::addColumn<QByteArray>("member");
        // The value as text. A null QString means the getter gave nothing, while "[]" and "''"
        // stand for an empty list and an empty string, so the three kinds of absence stay apart.
        QTest::addColumn<QString>("read");
        QTest::newRow("integer") << QByteArray(R"("kvprefs.kotCount":7)") << QStringLiteral("7");
        QTest::newRow("negative integer")
            << QByteArray(R"("kvprefs.kotCount":-2)") << QStringLiteral("-2");
        QTest::newRow("integer as text") << QByteArray(R"("kvprefs.kotCount":"7")") << QString();
        // A whole number written with a decimal point still counts as a real and is not converted.
        QTest::newRow("real") << QByteArray(R"("kvprefs.kotCount":7.0)") << QString();
        // This is 2^64 - 1, above the largest qint64 of 9223372036854775807. It has to read as
        // absent and not wrap round to -1.
        QTest::newRow("beyond 64 bits")
            << QByteArray(R"("kvprefs.kotCount":18446744073709551615)") << QString();
        QTest::newRow("text as number") << QByteArray(R"("kvprefs.shopId":5)") << QString();
        QTest::newRow("flag as text")
            << QByteArray(R"("kvprefs.isAdminLogin":"true")") << QString();
        // One element that is no text empties the whole list; "a" is not kept on its own.
        QTest::newRow("mixed list")
            << QByteArray(R"("kvprefs.savedPrinterList":["a",1])") << QStringLiteral("[]");
        QTest::newRow("null order id")
            << QByteArray(R"("kvprefs.selectedOrderId":null)") << QStringLiteral("''");
    }
    // Picks the getter from the key inside the member text and turns its result into the form of
    // the "read" column. A row for a new key needs its own branch, because the last one takes
    // whatever is left as the selected order id.
    void storedValueOfAnotherKind() {
        QFETCH(QByteArray, member);
        QFETCH(QString, read);
        writeFile(prefsFile(*m_folders), "{" + member + "}");
        QVERIFY(AppPref::init().ok());
        QString got;
        if (member.contains("kotCount")) {
            if (auto v = AppPref::getKotCount()) got = QString::number(*v);
        } else if (member.contains("shopId")) {
            got = AppPref::getShopId().value_or(QString());
        } else if (member.contains("isAdminLogin")) {
            // Any stored flag, true or false, would give "set", so an empty result proves the text
            // "true" was not taken as a flag.
            if (AppPref::getIsAdminLogin()) got = QStringLiteral("set");
        } else if (member.contains("savedPrinterList")) {
            got = QStringLiteral("[") + AppPref::getPrinterList().join(u',') + QStringLiteral("]");
        } else {
            got = QStringLiteral("'") + AppPref::getSelectedOrderId() + QStringLiteral("'");
        }
        QCOMPARE(got, read);
    }

    // A setter whose write fails returns false but keeps the new value in memory. The test checks
    // that state, the untouched file, the log text, and then that the next good write brings the
    // kept values to disk.
    void failedWriteKeepsMemoryAndOldFile() {
        QVERIFY(AppPref::setShopId(QStringLiteral("S1")));
        const QByteArray before = readFile(prefsFile(*m_folders));
        {
            // Declared before the message capture, so it is destroyed after it: the message
            // handler is restored first, then the folder becomes writable again.
            ReadOnlyFolder readOnly(prefsFolder(*m_folders), m_folders->root());
            CapturedMessages messages;
            QVERIFY(!AppPref::setShopId(QStringLiteral("shop-two")));
            QVERIFY(!AppPref::setUserPasswordData(QStringLiteral("Hunter2!pw")));
            QCOMPARE(AppPref::getShopId(), QStringLiteral("shop-two"));
            QVERIFY(AppPref::checkUserPasswordData(QStringLiteral("Hunter2!pw")));
            // The warning has to report the failed write without quoting the value, be it a shop
            // id or a password.
            QVERIFY(messages.all().contains(QStringLiteral("not written")));
            QVERIFY(!messages.all().contains(QStringLiteral("shop-two")));
            QVERIFY(!messages.all().contains(QStringLiteral("Hunter2")));
        }
        QCOMPARE(readFile(prefsFile(*m_folders)), before);
        // Hidden files are counted too, so a temporary file left by the failed writes would make
        // this 2.
        QCOMPARE(QDir(prefsFolder(*m_folders)).entryList(QDir::Files | QDir::Hidden).size(), 1);

        // A write saves the whole store and not just one key, so setting the user name also puts
        // the shop id and password from the failed calls into the file.
        QVERIFY(AppPref::setUserName(QStringLiteral("anna")));
        reopen();
        QCOMPARE(AppPref::getShopId(), QStringLiteral("shop-two"));
        QCOMPARE(AppPref::getUserName(), QStringLiteral("anna"));
        QVERIFY(AppPref::checkUserPasswordData(QStringLiteral("Hunter2!pw")));
    }

    // A write is done once the new file's bytes and then its name are on the disk; a flush that
    // fails is a failed write, and a failed data flush leaves the old file in place.
    void writeFlushesFileThenFolder_data() {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QByteArray>("fileAfter");
        const QByteArray before = R"({"kvprefs.kotCount":4})";
        const QByteArray after = R"({"kvprefs.kotCount":5})";
        QTest::newRow("both flushes hold") << QString() << true << after;
        QTest::newRow("data flush fails") << QStringLiteral("data") << false << before;
        // By the time the folder is flushed the new file already has its final name. The setter
        // reports failure although the file holds 5.
        QTest::newRow("folder flush fails") << QStringLiteral("folder") << false << after;
    }
    void writeFlushesFileThenFolder() {
        QFETCH(QString, failing);
        QFETCH(bool, written);
        QFETCH(QByteArray, fileAfter);
        // Runs before the recording syncer is installed, so it gives the file its old content of 4
        // and leaves no log entry.
        QVERIFY(AppPref::setKotCount(4));
        // Shared ownership lets the test read the log after handing the syncer to the store.
        auto syncer = std::make_shared<RecordingSyncer>(prefsFile(*m_folders));
        syncer->failing = failing;
        AppPref::store().setFileSyncer(syncer);
        {
            CapturedMessages messages;
            QCOMPARE(AppPref::setKotCount(5), written);
        }
        // Memory holds the new value in all three rows, whether or not the write succeeded.
        QCOMPARE(AppPref::getKotCount(), 5);
        const QString folder = QDir(prefsFolder(*m_folders)).canonicalPath();
        // During the data flush the preferences file still shows 4, because the new bytes are not
        // yet under that name.
        QStringList expected{QStringLiteral("data | {\"kvprefs.kotCount\":4}")};
        // The folder flush follows only a data flush that held, and by then the file reads 5.
        if (failing != u"data")
            expected << QStringLiteral("folder %1 | {\"kvprefs.kotCount\":5}").arg(folder);
        QCOMPARE(syncer->log, expected);
        QCOMPARE(readFile(prefsFile(*m_folders)), fileAfter);
        QCOMPARE(QDir(prefsFolder(*m_folders)).entryList(QDir::Files | QDir::Hidden).size(), 1);
        AppPref::store().setFileSyncer(nullptr);
    }

    // The rows are an object cut short, two valid JSON values that are not objects, and an object
    // holding the byte 0xff, which cannot occur in UTF-8.
    void damagedFile_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("{\"kvprefs.shopId\":\"S1\"");
        QTest::newRow("array") << QByteArray(R"(["kvprefs.shopId"])");
        QTest::newRow("bare text") << QByteArray(R"("kvprefs.shopId")");
        QTest::newRow("invalid UTF-8") << QByteArray("{\"kvprefs.shopId\":\"S\xff\"}");
    }
    // Damage does not make init fail: the store opens empty, and the bad file is kept under a new
    // name with the same bytes. That frees the old name, so the next write creates a file holding
    // only the new member.
    void damagedFile() {
        QFETCH(QByteArray, content);
        writeFile(prefsFile(*m_folders), content);
        QVERIFY(AppPref::init().ok());
        QVERIFY(!AppPref::getShopId());
        QVERIFY(AppPref::store().keys().isEmpty());

        const QStringList aside =
            QDir(prefsFolder(*m_folders)).entryList({QStringLiteral("preferences.json.corrupt-*")});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(readFile(prefsFolder(*m_folders) + QChar(u'/') + aside.first()), content);
        QVERIFY(!QFile::exists(prefsFile(*m_folders)));
        QVERIFY(AppPref::setShopId(QStringLiteral("S9")));
        QCOMPARE(readFile(prefsFile(*m_folders)), QByteArray(R"({"kvprefs.shopId":"S9"})"));
    }

    // The read-only folder blocks the rename that would set the damaged file aside, so init
    // reports failure.
    void damagedFileThatCannotBeMovedIsNeverOverwritten() {
        const QByteArray content = "not json at all";
        writeFile(prefsFile(*m_folders), content);
        {
            ReadOnlyFolder readOnly(prefsFolder(*m_folders), m_folders->root());
            QVERIFY(!AppPref::init().ok());
        }
        // Checked after the folder is writable again: the store decided at init not to write and
        // stays that way. Setters then return false and only memory changes, which protects the
        // content that could not be set aside.
        QVERIFY(!AppPref::store().writesFile());
        QVERIFY(!AppPref::setShopId(QStringLiteral("S1")));
        QCOMPARE(AppPref::getShopId(), QStringLiteral("S1"));
        QCOMPARE(readFile(prefsFile(*m_folders)), content);
    }

    // A file of zero bytes is no valid JSON, yet it counts as empty and not as damaged. The single
    // folder entry shows that no copy was set aside.
    void emptyFileIsAnEmptyStore() {
        writeFile(prefsFile(*m_folders), QByteArray());
        QVERIFY(AppPref::init().ok());
        QVERIFY(AppPref::store().keys().isEmpty());
        QCOMPARE(QDir(prefsFolder(*m_folders)).entryList(QDir::Files).size(), 1);
    }

    // Checks that neither secret appears as plain text in the file and that both can still be
    // verified after a reload.
    void secretsAreStoredAsDigests() {
        const QString password = QStringLiteral("Tr0ub4dor&3");
        const QString code = QStringLiteral("482913");
        QVERIFY(AppPref::setUserPasswordData(password));
        QVERIFY(AppPref::setEmailOTP(code));

        const QByteArray file = readFile(prefsFile(*m_folders));
        QVERIFY(!file.contains(password.toUtf8()));
        QVERIFY(!file.contains(code.toUtf8()));
        // The getters hand out the digest, so comparing their result with typed input would never
        // match; the check functions are the way to test a secret.
        QVERIFY(kv::SecretProtection::looksLikeDigest(AppPref::getUserPasswordData().value()));
        QVERIFY(kv::SecretProtection::looksLikeDigest(AppPref::getEmailOTP().value()));

        reopen();
        QVERIFY(AppPref::checkUserPasswordData(password));
        // Differs from the password only in the case of its first letter.
        QVERIFY(!AppPref::checkUserPasswordData(QStringLiteral("tr0ub4dor&3")));
        QVERIFY(!AppPref::checkUserPasswordData(code));
        QVERIFY(AppPref::checkEmailOTP(code));
        QVERIFY(!AppPref::checkEmailOTP(QStringLiteral("482914")));
        // Empty input must be refused with a code stored, as it is on a fresh store.
        QVERIFY(!AppPref::checkEmailOTP(QString()));
    }
};

// Supplies main with a core application and no GUI. The .moc include after it is needed because a
// class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(AppPrefTest)
#include "app_pref_test.moc"
