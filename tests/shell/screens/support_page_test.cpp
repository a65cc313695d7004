// The help page: the exact links its buttons open, which buttons each layout shows, the offline
// refusal, unset contacts, the catalogue texts, and its look in English and Arabic.
#include "sign_in_fixture.h"

#include "foundation/app_pref.h"

#include <QPushButton>
#include <QToolButton>

using kv::Settings;
using signintest::SignInRun;
using signintest::t;

namespace {

// The tests override the support contacts, show the help page in a SignInRun, press its buttons by
// object name and then read what the run recorded: the links opened, the toasts and the page on
// top. Each test makes its run first, sets the contacts and, where it matters, the locale, and
// builds the page last, so the page starts with the row's values in place. Where the back arrow
// matters, a blank page is shown first and the help page is pushed over it.
void setContacts(const QString& phone, const QString& email, const QString& chat) {
    Settings::setOverride(QString::fromLatin1(Settings::SupportPhoneNumber), phone);
    Settings::setOverride(QString::fromLatin1(Settings::SupportEmailAddress), email);
    Settings::setOverride(QString::fromLatin1(Settings::ChatServiceAddress), chat);
}

// Looks inside one card, so a button that sits in the wrong card is not found. The result is null
// when either the card or the button is missing; layoutActions() relies on that to prove absence,
// while callers that press or dereference the result need the button to exist.
QPushButton* button(QWidget* page, const char* card, const char* name) {
    QWidget* holder = page->findChild<QWidget*>(QString::fromLatin1(card));
    return holder ? holder->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
}

} // namespace

// Qt Test runs a slot once for each row of the _data slot with the same name, so every row gets a
// fresh SignInRun.
class SupportPageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    // Each button's link, exactly as handed to the system.
    void links_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("chat");
        QTest::addColumn<QString>("shop");
        QTest::addColumn<QString>("telLink");
        QTest::addColumn<QString>("mailLink");
        QTest::addColumn<QString>("chatLink");
        // Both links drop the blanks of the number but keep its plus sign. In the chat text a
        // space is written as + and the comma as %2C.
        QTest::newRow("blanks in the number")
            << t("+91 98765 43210") << t("help@kavrello.example") << t("https://chat.example")
            << t("Chai Point") << t("tel:+919876543210") << t("mailto:help@kavrello.example")
            << t("https://chat.example/+919876543210?text=Hello%2C+I+am+from+Chai+Point.");
        // Blanks around the e-mail address are trimmed, and the slash that ends the chat address
        // is not doubled: "send/" and 98765 give send/98765. A bare & would end the text
        // parameter, so it must arrive as %26; the é becomes its two UTF-8 bytes, %C3%A9.
        QTest::newRow("comma, ampersand and non-ASCII in the shop name")
            << t("98765") << t(" help@kavrello.example ") << t("https://chat.example/send/")
            << t("Tea & Co, Café") << t("tel:98765") << t("mailto:help@kavrello.example")
            << t("https://chat.example/send/98765"
                 "?text=Hello%2C+I+am+from+Tea+%26+Co%2C+Caf%C3%A9.");
        // A plus in the shop name has to become %2B, since a bare + in this text stands for a
        // space, and a bare # would start the fragment and cut the message short.
        QTest::newRow("reserved characters") << t("1 2") << t("a@b.io") << t("http://127.0.0.1:8")
                                             << t("#1/2?=+") << t("tel:12") << t("mailto:a@b.io")
                                             << t("http://127.0.0.1:8/12"
                                                  "?text=Hello%2C+I+am+from+%231%2F2%3F%3D%2B.");
        // QString() is null, which tells links() to store no shop name at all; the message then
        // falls back to a general phrase.
        QTest::newRow("no shop name stored")
            << t("12") << t("a@b.io") << t("https://chat.example") << QString() << t("tel:12")
            << t("mailto:a@b.io")
            << t("https://chat.example/12?text=Hello%2C+I+am+from+a+Kavrello+POS+restaurant.");
    }
    void links() {
        QFETCH(QString, phone);
        QFETCH(QString, email);
        QFETCH(QString, chat);
        QFETCH(QString, shop);
        QFETCH(QString, telLink);
        QFETCH(QString, mailLink);
        QFETCH(QString, chatLink);
        SignInRun run;
        setContacts(phone, email, chat);
        if (!shop.isNull()) kv::AppPref::setShopName(shop);
        run.show(new QWidget, kvtest::phoneWindow);
        run.page.navigator()->push(new kv::SupportPage);
        run.settle();
        QWidget* page = run.top();
        // The order of the presses fixes the places in run.opened: telephone first, chat second,
        // mail last.
        for (const char* name : {"callButton", "chatButton"})
            QTest::mouseClick(button(page, "supportPhoneCard", name), Qt::LeftButton);
        QTest::mouseClick(button(page, "supportEmailCard", "writeUsButton"), Qt::LeftButton);
        QCOMPARE(run.opened.size(), 3);
        // FullyEncoded keeps the percent escapes in the text. The default form may decode some of
        // them and so hide a difference in the encoding.
        QCOMPARE(run.opened[0].toString(QUrl::FullyEncoded), telLink);
        QCOMPARE(run.opened[1].toString(QUrl::FullyEncoded), chatLink);
        QCOMPARE(run.opened[2].toString(QUrl::FullyEncoded), mailLink);
        // The card shows the number as configured.
        QVERIFY(SignInRun::visibleTexts(page).contains(phone));
        // This run never goes offline, so no press has a reason to raise a toast.
        QVERIFY(run.takeToasts().isEmpty());
    }

    // Which actions each layout shows; the card titles are never shown.
    void layoutActions_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("call");
        QTest::newRow("desktop") << kvtest::desktopWindow << false;
        QTest::newRow("phone") << kvtest::phoneWindow << true;
    }
    void layoutActions() {
        QFETCH(QSize, window);
        QFETCH(bool, call);
        SignInRun run;
        setContacts(t("98765 43210"), t("help@kavrello.example"), t("https://chat.example"));
        QWidget* page = run.show(new kv::SupportPage, window);
        // The call button must exist in both layouts and is merely hidden on the desktop, as a
        // null result would be dereferenced here.
        QCOMPARE(button(page, "supportPhoneCard", "callButton")->isVisible(), call);
        QVERIFY(button(page, "supportPhoneCard", "chatButton")->isVisible());
        // Here the button must be absent from the card, not just hidden, so the null result itself
        // is checked.
        QVERIFY(!button(page, "supportPhoneCard", "writeUsButton"));
        QVERIFY(button(page, "supportEmailCard", "writeUsButton")->isVisible());
        QVERIFY(!button(page, "supportEmailCard", "chatButton"));
        const QStringList texts = SignInRun::visibleTexts(page);
        QVERIFY(!texts.contains(t("Customer Support")));
        QVERIFY(!texts.contains(t("Email Address")));
        // Alone on the stack there is no back arrow.
        QVERIFY(!page->findChild<QToolButton*>(t("supportBack"))->isVisible());
    }

    // An unset contact offers no action, so nothing links to nowhere.
    void unsetContactsHideActions_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("chat");
        QTest::addColumn<bool>("call");
        QTest::addColumn<bool>("chatShown");
        QTest::addColumn<bool>("mail");
        QTest::newRow("nothing set")
            << QString() << QString() << QString() << false << false << false;
        // The chat address is valid in this row, yet the chat button is hidden too, because its
        // link also needs a number.
        QTest::newRow("blanks only")
            << t("  ") << t(" ") << t("https://chat.example") << false << false << false;
        QTest::newRow("no chat service")
            << t("123") << t("a@b.io") << QString() << true << false << true;
        QTest::newRow("chat service not a web address")
            << t("123") << t("a@b.io") << t("chat.example") << true << false << true;
    }
    void unsetContactsHideActions() {
        QFETCH(QString, phone);
        QFETCH(QString, email);
        QFETCH(QString, chat);
        QFETCH(bool, call);
        QFETCH(bool, chatShown);
        QFETCH(bool, mail);
        SignInRun run;
        setContacts(phone, email, chat);
        // The phone layout is the one that can show the call button; on the desktop it would be
        // hidden whatever the contacts are.
        QWidget* page = run.show(new kv::SupportPage, kvtest::phoneWindow);
        QCOMPARE(button(page, "supportPhoneCard", "callButton")->isVisible(), call);
        QCOMPARE(button(page, "supportPhoneCard", "chatButton")->isVisible(), chatShown);
        QCOMPARE(button(page, "supportEmailCard", "writeUsButton")->isVisible(), mail);
    }

    // Offline, every button only says so, in the catalogue's words.
    void offlineOpensNothing_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("name");
        QTest::newRow("telephone") << t("supportPhoneCard") << t("callButton");
        QTest::newRow("chat") << t("supportPhoneCard") << t("chatButton");
        QTest::newRow("mail") << t("supportEmailCard") << t("writeUsButton");
    }
    void offlineOpensNothing() {
        QFETCH(QString, card);
        QFETCH(QString, name);
        SignInRun run;
        // Hindi makes the expected message come from a catalogue other than the English of its
        // key.
        kv::AppLocalizations::setCurrentLocale(u"hi");
        setContacts(t("123"), t("a@b.io"), t("https://chat.example"));
        QWidget* page = run.show(new kv::SupportPage, kvtest::phoneWindow);
        // The connection drops after the page is up, so the page has to notice it at the press and
        // not only while it is being built.
        run.goOffline();
        // The temporary byte arrays live until the whole call ends, so the pointers taken from
        // them stay valid inside button().
        QTest::mouseClick(button(page, card.toLatin1().constData(), name.toLatin1().constData()),
                          Qt::LeftButton);
        QVERIFY(run.opened.isEmpty());
        QCOMPARE(run.takeToasts(),
                 QStringList{kv::AppLocalizations::of()->text(u"Check Internet Connection")});
        QCOMPARE(run.topClass(), t("SupportPage"));
    }

    // The bar and heading take the catalogue's texts; the back arrow closes the page.
    void catalogueTextsAndBack_data() {
        QTest::addColumn<QString>("code");
        // The rows come from the supported languages themselves, so a language added there is
        // tested without a change here.
        for (const QString& code : kv::AppLocalizations::supportedLanguageCodes())
            QTest::newRow(code.toLatin1().constData()) << code;
    }
    void catalogueTextsAndBack() {
        QFETCH(QString, code);
        SignInRun run;
        kv::AppLocalizations::setCurrentLocale(code);
        // Asked for after the locale is set, so the expected texts are in the row's language.
        const kv::AppLocalizations* texts = kv::AppLocalizations::of();
        setContacts(t("123"), t("a@b.io"), t("https://chat.example"));
        // The blank page gives the back arrow somewhere to return to; its pointer is kept for the
        // last check.
        QWidget* home = run.show(new QWidget);
        run.page.navigator()->push(new kv::SupportPage);
        run.settle();
        // The catalogue key has no question mark; the page adds the same one in every language.
        QCOMPARE(run.find<QLabel>("supportTitle")->text(), texts->text(u"Need Help") + u'?');
        QCOMPARE(run.find<QLabel>("contactUsHeading")->text(), texts->text(u"Contact Us"));
        QCOMPARE(button(run.top(), "supportEmailCard", "writeUsButton")->text(),
                 texts->text(u"Write Us"));
        auto* back = run.find<QToolButton>("supportBack");
        QVERIFY(back->isVisible());
        QTest::mouseClick(back, Qt::LeftButton);
        run.settle();
        // The same widget must be on top again, which shows that the help page was popped and not
        // covered by another page.
        QCOMPARE(run.top(), home);
    }

    void snapshots_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QSize>("window");
        // One left-to-right and one right-to-left language cover both directions of the layout.
        for (const char* code : {"en", "ar"}) {
            QTest::addRow("%s desktop", code) << t(code) << kvtest::desktopWindow;
            QTest::addRow("%s phone", code) << t(code) << kvtest::phoneWindow;
        }
    }
    void snapshots() {
        QFETCH(QString, code);
        QFETCH(QSize, window);
        SignInRun run;
        kv::AppLocalizations::setCurrentLocale(code);
        const Qt::LayoutDirection direction =
            kv::AppLocalizations::isRightToLeft(code) ? Qt::RightToLeft : Qt::LeftToRight;
        // The application's direction outlasts a row, so every row sets it, the left-to-right ones
        // included.
        QApplication::setLayoutDirection(direction);
        setContacts(t("+91 98765 43210"), t("support@kavrello.example"), t("https://chat.example"));
        // With a page beneath it, the help page shows its back arrow in the picture.
        run.show(new QWidget, window, direction);
        run.page.navigator()->push(new kv::SupportPage);
        run.settle();
        const auto saved = kvtest::saveSnapshot(
            run.page.widget(), kvtest::snapshotName(t("support_page-") + code, window, direction));
        QVERIFY2(saved, qPrintable(saved.errorMessage()));
    }
};

QTEST_MAIN(SupportPageTest)
#include "support_page_test.moc"
