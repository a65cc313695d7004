// The owner and staff sign-in pages: fields bound to the sign-in state, the shared
// password-hidden flag, the digits-only PIN, the checks made before a sign-in starts, and the
// remembered-login sheet.
#include "sign_in_fixture.h"

#include "foundation/boxes.h"
#include "shell/screens/remembered_login_sheet.h"
#include "shell/screens/sign_in_form.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

using signintest::SignInRun;
using signintest::t;

namespace {

QSize windowFor(const QString& page) {
    return signintest::isPhonePage(page) ? kvtest::phoneWindow : kvtest::desktopWindow;
}

// Both owner page names begin with "Admin", and the tests treat any other name as a staff page.
bool isOwnerPage(const QString& page) {
    return page.startsWith(u"Admin");
}

const char* nameEditOf(const QString& page) {
    return isOwnerPage(page) ? "emailFieldEdit" : "userNameFieldEdit";
}

// The class name serves as row name and as data, so a failure names the page and makePage can
// build it from the same text.
void addPageRows() {
    QTest::addColumn<QString>("page");
    for (const char* page :
         {"AdminLoginPage", "AdminLoginScreenM", "CashierLoginPage", "CashierLoginScreen"})
        QTest::newRow(page) << t(page);
}

// Writes straight into the store, without a sign-in. Owner and staff logins live in separate boxes
// with different record types, so `kind` must fit the page under test. A SignInRun must be alive,
// since its constructor opens the boxes.
void remember(kv::SignInKind kind, const QString& name, const QString& password) {
    if (kind == kv::SignInKind::Owner) {
        auto record = std::make_shared<kv::SaveAdminLoginData>();
        record->loginEmail = name;
        record->loginPassword = password;
        QVERIFY(kv::Boxes::getAdminLoginData().value().add(record));
    } else {
        auto record = std::make_shared<kv::SaveCashierWaiterLoginData>();
        record->loginUserName = name;
        record->loginPassword = password;
        QVERIFY(kv::Boxes::getCashierWaiterLoginData().value().add(record));
    }
}

// The sheet's cards, top to bottom.
QList<QWidget*> cardsOf(QWidget* sheet) {
    QList<QWidget*> cards = sheet->findChildren<QWidget*>(t("rememberedLoginCard"));
    // findChildren follows the object tree, not the screen, so the cards are sorted by height.
    // Each position is mapped to the sheet because a card's own y counts only from its parent. The
    // sheet must have been laid out by then.
    std::sort(cards.begin(), cards.end(), [sheet](QWidget* a, QWidget* b) {
        return a->mapTo(sheet, QPoint()).y() < b->mapTo(sheet, QPoint()).y();
    });
    return cards;
}

// The button the line edit draws for its eye action.
QToolButton* eyeButtonOf(QLineEdit* edit) {
    // QLineEdit makes a tool button for an action placed inside it. The action's associated
    // objects include the line edit itself as well, so the cast picks out the button. Null if the
    // field has no eye or no button for it.
    QAction* eye = edit->findChild<QAction*>(t("passwordFieldEye"));
    if (!eye) return nullptr;
    for (QObject* object : eye->associatedObjects())
        if (auto* button = qobject_cast<QToolButton*>(object)) return button;
    return nullptr;
}

} // namespace

// Each test that shows a page builds its own SignInRun, so rows share no typed text, stored logins
// or requests and can run alone or in any order.
class SignInPagesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    void pageTexts_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("texts");
        // The two owner pages differ only in their heading, "Admin" on the desktop and "Login" on
        // the phone, so the heading is put in front of this list for each row. The staff pages
        // share one list entirely.
        const QStringList owner = {t("Enter your login credentials to access"),
                                   t("Kavrello POS Dashboard"), t("Email ID"), t("Password")};
        const QStringList staff = {t("Cashier | Waiter"),
                                   t("Enter your pin number to access Kavrello"),
                                   t("POS Dashboard"), t("User Name"), t("Password")};
        QTest::newRow("AdminLoginPage") << t("AdminLoginPage") << (QStringList{t("Admin")} + owner);
        QTest::newRow("AdminLoginScreenM")
            << t("AdminLoginScreenM") << (QStringList{t("Login")} + owner);
        QTest::newRow("CashierLoginPage") << t("CashierLoginPage") << staff;
        QTest::newRow("CashierLoginScreen") << t("CashierLoginScreen") << staff;
    }
    void pageTexts() {
        QFETCH(QString, page);
        QFETCH(QStringList, texts);
        SignInRun run;
        QWidget* shown = run.show(signintest::makePage(page), windowFor(page));
        // Each expected text must be the whole text of one visible label. That is why "POS
        // Dashboard" stands alone for staff, while the owner pages have "Kavrello POS Dashboard"
        // in a single label.
        const QStringList visible = SignInRun::visibleTexts(shown);
        for (const QString& text : texts)
            QVERIFY2(visible.contains(text), qPrintable(text));
        // Comparing the two truth values checks both ways: the slogan must be on the desktop pages
        // and must be missing from the phone pages.
        QCOMPARE(visible.contains(t("Manage your restaurant easily")),
                 !signintest::isPhonePage(page));
        const bool owner = isOwnerPage(page);
        QCOMPARE(run.find<QLineEdit>(nameEditOf(page))->placeholderText(),
                 owner ? t("Enter Email ID") : t("Enter User Name"));
        QCOMPARE(run.find<QLineEdit>("passwordFieldEdit")->placeholderText(), t("Enter Password"));
        QCOMPARE(run.find<QCheckBox>("rememberMe")->text(), t("Remember Me"));
        QCOMPARE(run.find<QCheckBox>("rememberMe")->isChecked(), false);
        // Only the owner pages offer this button; on a staff page the search must give null.
        QCOMPARE(run.find<QPushButton>("forgotPassword") != nullptr, owner);
    }

    // What was typed lives in the sign-in state: Back and a new page show it again, with
    // Remember Me off.
    void textsKeptBetweenShowings_data() { addPageRows(); }
    void textsKeptBetweenShowings() {
        QFETCH(QString, page);
        SignInRun run;
        run.show(signintest::makePage(page), windowFor(page));
        // Mixed case shows that the name is stored as typed, without being lowered. The same text
        // serves the staff pages, since nothing is checked before Login is pressed.
        QTest::keyClicks(run.find<QLineEdit>(nameEditOf(page)), t("Asha@Tea.in"));
        QTest::keyClicks(run.find<QLineEdit>("passwordFieldEdit"), t("2468"));
        QTest::mouseClick(run.find<QCheckBox>("rememberMe"), Qt::LeftButton);
        QVERIFY(run.find<QCheckBox>("rememberMe")->isChecked());
        const bool owner = isOwnerPage(page);
        const QString name = t("Asha@Tea.in");
        // The text must have reached the provider while the page is still open, not only on
        // leaving it. Owner and staff have separate controllers, so the one belonging to this page
        // is read.
        QCOMPARE(owner ? run.provider().adminEmailController().text()
                       : run.provider().cashierNameController().text(),
                 name);
        QCOMPARE(owner ? run.provider().adminPasswordController().text()
                       : run.provider().cashierPasswordController().text(),
                 t("2468"));
        // The page is the only route at this point, so Back has to bring in another page rather
        // than uncover one. The class check below makes sure the old page has really left the top.
        QTest::mouseClick(run.find<QPushButton>("backButton"), Qt::LeftButton);
        run.settle();
        QVERIFY(run.topClass() != page);
        // A newly built page is used on purpose: its fields start without the typed text and can
        // only get it from the sign-in state, not from a widget that survived.
        run.page.navigator()->replace(run.page.navigator()->topRoute(), signintest::makePage(page));
        run.settle();
        QCOMPARE(run.find<QLineEdit>(nameEditOf(page))->text(), name);
        QCOMPARE(run.find<QLineEdit>("passwordFieldEdit")->text(), t("2468"));
        // The box was ticked above, so finding it clear shows that the tick belongs to one showing
        // of the page and is not kept with the texts.
        QCOMPARE(run.find<QCheckBox>("rememberMe")->isChecked(), false);
    }

    // One password-hidden flag for every sign-in page of the run.
    void passwordHiddenShared() {
        SignInRun run;
        run.show(new kv::AdminLoginPage);
        auto* password = run.find<QLineEdit>("passwordFieldEdit");
        // A fresh run starts with the password hidden, which the click below relies on to turn it
        // visible.
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        // The real button is clicked instead of triggering its action, so the way from the mouse
        // to the flag is covered too.
        QToolButton* eyeButton = eyeButtonOf(password);
        QVERIFY(eyeButton);
        QTest::mouseClick(eyeButton, Qt::LeftButton);
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
        QVERIFY(!run.provider().isPasswordHidden());

        // The second page is for staff and for the phone, with its own password controller. If it
        // opens with the password readable although its eye was not touched, the flag must come
        // from the shared provider.
        run.page.navigator()->replace(run.page.navigator()->topRoute(), new kv::CashierLoginScreen);
        run.settle();
        auto* pin = run.find<QLineEdit>("passwordFieldEdit");
        QCOMPARE(pin->echoMode(), QLineEdit::Normal);
        // Hiding it again from this page shows that the flag can be changed from either side, not
        // only read.
        QTest::mouseClick(eyeButtonOf(pin), Qt::LeftButton);
        QCOMPARE(pin->echoMode(), QLineEdit::Password);
        QVERIFY(run.provider().isPasswordHidden());
    }

    // The PIN field drops every character that is not a digit, typed or pasted.
    void pinKeepsDigitsOnly_data() {
        // An empty `pasted` means the row only types. `kept` is what must remain in the field
        // after both steps.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::newRow("letters typed") << t("ab") << QString() << QString();
        QTest::newRow("mixed typed") << t("1a2b3") << QString() << t("123");
        // "9" is typed first, then "x4 5-y6" is pasted behind it. The letters, the blank and the
        // hyphen fall out, 4, 5 and 6 stay, and the field holds "9456".
        QTest::newRow("mixed pasted") << t("9") << t("x4 5-y6") << t("9456");
    }
    void pinKeepsDigitsOnly() {
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        SignInRun run;
        run.show(new kv::CashierLoginPage);
        auto* pin = run.find<QLineEdit>("passwordFieldEdit");
        QTest::keyClicks(pin, typed);
        if (!pasted.isEmpty()) {
            QGuiApplication::clipboard()->setText(pasted);
            // Some platforms have no working clipboard. The text is read back first, and the row
            // is skipped rather than failed if it did not arrive.
            if (QGuiApplication::clipboard()->text() != pasted) QSKIP("no clipboard here");
            QTest::keySequence(pin, QKeySequence::Paste);
        }
        QCOMPARE(pin->text(), kept);
        // The state must hold the filtered text too; otherwise a sign-in could send characters
        // that the field does not show.
        QCOMPARE(run.provider().cashierPasswordController().text(), kept);
    }

    // The owner e-mail check matches only the beginning of the text, in ASCII.
    void emailCheck_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ordinary") << t("owner@shop.com") << true;
        QTest::newRow("further labels") << t("owner.name@mail.shop.co.in") << true;
        QTest::newRow("text after a blank") << t("owner@shop.com and more") << true;
        QTest::newRow("special characters") << t("a.b!#$%&'*+,-/=?^_`{|}~@x1.io") << true;
        // Refused because a hyphen is not accepted between the @ and the dot: after "my" a dot
        // would have to follow. The loginChecks rows use this address as their bad e-mail.
        QTest::newRow("hyphen in the domain") << t("owner@my-shop.com") << false;
        QTest::newRow("no dot after @") << t("owner@shop") << false;
        QTest::newRow("non-ASCII letter") << t("ownér@shop.com") << false;
        // A digit may stand before the dot, as in "x1.io" above, but what follows the dot has to
        // begin with a letter.
        QTest::newRow("digits after the dot") << t("owner@shop.123") << false;
        // The match starts at the very first character and the text is not trimmed, so one blank
        // in front is enough to fail.
        QTest::newRow("leading blank") << t(" owner@shop.com") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void emailCheck() {
        QFETCH(QString, email);
        QFETCH(bool, valid);
        // A static check on plain text, so no run, window or page is needed.
        QCOMPARE(kv::SignInForm::isValidEmail(email), valid);
    }

    // What Login does before any sign-in: the owner pages refuse first when no connection is
    // reported; the staff pages check the fields first, and only the phone page then refuses
    // offline (the desktop leaves that to the offline staff fallback).
    void loginChecks_data() {
        // Empty error columns mean that the field shows no error, and an empty toast means that
        // none is expected. `starts` says both that a sign-in begins and that a request reaches
        // the back end.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("nameError");
        QTest::addColumn<QString>("passwordError");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("starts");
        const QString email = t("Enter Valid Email");
        const QString user = t("Enter user Name..!!");
        const QString pin = t("Enter a valid password!");
        const QString offline = t("Check Internet Connection!");
        for (const char* page : {"AdminLoginPage", "AdminLoginScreenM"}) {
            // Both fields are empty here, yet no field error is expected, only the toast. This is
            // what shows that the owner pages look at the connection before the fields.
            QTest::addRow("%s offline, empty", page) << t(page) << QString() << QString() << true
                                                     << QString() << QString() << offline << false;
            QTest::addRow("%s both empty", page)
                << t(page) << QString() << QString() << false << email << pin << QString() << false;
            QTest::addRow("%s password empty", page)
                << t(page) << t("owner@shop.com") << QString() << false << QString() << pin
                << QString() << false;
            QTest::addRow("%s bad e-mail", page)
                << t(page) << t("owner@my-shop.com") << t("pw") << false << email << QString()
                << QString() << false;
            // Three blanks count as a password: the check asks only whether the text is empty and
            // does not trim it.
            QTest::addRow("%s blank password passes", page)
                << t(page) << t("owner@shop.com") << t("   ") << false << QString() << QString()
                << QString() << true;
        }
        for (const char* page : {"CashierLoginPage", "CashierLoginScreen"}) {
            QTest::addRow("%s both empty", page)
                << t(page) << QString() << QString() << false << user << pin << QString() << false;
            QTest::addRow("%s password empty", page) << t(page) << t("asha") << QString() << false
                                                     << QString() << pin << QString() << false;
            // Two blanks pass as a user name, and "12" passes as a PIN, so neither blanks nor a
            // short PIN stop the sign-in at this stage.
            QTest::addRow("%s blank name passes", page)
                << t(page) << t("  ") << t("12") << false << QString() << QString() << QString()
                << true;
            // With the device offline and the name missing, the name error appears and no toast
            // does, on both staff pages. The fields are therefore checked before the connection.
            QTest::addRow("%s offline, name empty", page)
                << t(page) << QString() << t("1234") << true << user << QString() << QString()
                << false;
        }
        // The same input as in the next row, but the desktop page goes ahead. Offline is only what
        // the device reports; the local back end still runs, so a request is expected to arrive.
        QTest::newRow("CashierLoginPage offline starts")
            << t("CashierLoginPage") << t("asha") << t("1234") << true << QString() << QString()
            << QString() << true;
        QTest::newRow("CashierLoginScreen offline refused")
            << t("CashierLoginScreen") << t("asha") << t("1234") << true << QString() << QString()
            << offline << false;
    }
    void loginChecks() {
        QFETCH(QString, page);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, offline);
        QFETCH(QString, nameError);
        QFETCH(QString, passwordError);
        QFETCH(QString, toast);
        QFETCH(bool, starts);
        SignInRun run;
        // Both sign-in addresses answer with a refusal, so an owner or a staff sign-in that does
        // start gets its answer quickly and does not leave the test waiting.
        const QString refusal = t("{\"message\":\"Invalid\"}");
        run.backend.setAnswer(t("/api/UserMaster/AdminUserPOSLogin"),
                              kvtest::Answer::bytes(refusal.toUtf8(), "application/json"));
        run.backend.setAnswer(t("/api/UserMaster/LoginPOSUser"),
                              kvtest::Answer::bytes(refusal.toUtf8(), "application/json"));
        // The page is kept in `shown` because a started sign-in may put something on top of it,
        // and `find` would then search there instead of in the page.
        QWidget* shown = run.show(signintest::makePage(page), windowFor(page));
        // The connection report has to arrive before Login is pressed, as the check reads the
        // state of that moment. An empty name or password below simply types nothing.
        if (offline) run.goOffline();
        QTest::keyClicks(run.find<QLineEdit>(nameEditOf(page)), name);
        QTest::keyClicks(run.find<QLineEdit>("passwordFieldEdit"), password);
        QTest::mouseClick(run.find<QPushButton>("loginButton"), Qt::LeftButton);

        // Read directly after the click, before events are processed again: the sign-in must be
        // marked as running within the click itself. Any wait placed before this line could let it
        // finish and make `starts` look wrong.
        QCOMPARE(run.provider().isSignInRunning(), starts);
        const bool owner = isOwnerPage(page);
        auto* nameField =
            shown->findChild<kv::SignInField*>(owner ? t("emailField") : t("userNameField"));
        auto* passwordField = shown->findChild<kv::SignInField*>(t("passwordField"));
        QCOMPARE(nameField->error(), nameError);
        QCOMPARE(passwordField->error(), passwordError);
        // The sign-in must be over before toasts and requests are looked at, or a late one would
        // be missed.
        QTRY_VERIFY(!run.provider().isSignInRunning());
        QCOMPARE(run.takeToasts().contains(toast), !toast.isEmpty());
        // A sign-in refused by the checks must not send anything, so the count has to be zero in
        // just those rows where `starts` is false.
        const int sent = run.backend.requests().size();
        QCOMPARE(sent > 0, starts);
    }

    // The sheet of remembered logins: none opens for an empty box; it lists the logins oldest
    // first with the password masked; a card fills both fields without signing in; the delete
    // picture removes that login and closes the sheet.
    void rememberedLogins_data() { addPageRows(); }
    void rememberedLogins() {
        QFETCH(QString, page);
        SignInRun run;
        const bool owner = isOwnerPage(page);
        const kv::SignInKind kind = owner ? kv::SignInKind::Owner : kv::SignInKind::Staff;
        const bool phone = signintest::isPhonePage(page);
        run.show(signintest::makePage(page), windowFor(page));
        auto* nameEdit = run.find<QLineEdit>(nameEditOf(page));
        // The box is still empty, so the click on the name field must leave the page as the only
        // route.
        QTest::mouseClick(nameEdit, Qt::LeftButton);
        QCOMPARE(run.page.navigator()->depth(), 1);

        // Stored after the page was shown, so the sheet has to read the box when the field is
        // clicked, not when the page is built. The order of the two calls is the order expected in
        // the sheet.
        remember(kind, owner ? t("first@shop.com") : t("first"), t("1111"));
        remember(kind, owner ? t("second@shop.com") : t("second"), t("2222"));
        // Fetched now because `find` would search the sheet once it is open. It is ticked
        // beforehand to show later that choosing a login leaves the tick alone.
        QPointer<QCheckBox> rememberMe = run.find<QCheckBox>("rememberMe");
        QTest::mouseClick(rememberMe, Qt::LeftButton);
        QTest::mouseClick(nameEdit, Qt::LeftButton);
        run.settle();
        // Two routes: the page and the sheet above it.
        QCOMPARE(run.page.navigator()->depth(), 2);
        QWidget* sheet = run.top();
        QCOMPARE(sheet->objectName(), t("rememberedLoginSheet"));
        QCOMPARE(run.page.navigator()->topRoute()->kind(), kv::RouteKind::BottomSheet);
        auto* panel = sheet->findChild<QWidget*>(t("rememberedLoginPanel"));
        // The height has the same upper limit on both kinds of page. The width differs: on the
        // phone the panel fills the navigator, on the desktop it stays within its own limit.
        QVERIFY(panel->height() <= kv::RememberedLoginSheet::maxHeight);
        if (phone)
            QCOMPARE(panel->width(), run.page.navigator()->width());
        else
            QVERIFY(panel->width() <= kv::RememberedLoginSheet::desktopWidth);
        QList<QWidget*> cards = cardsOf(sheet);
        QCOMPARE(cards.size(), 2);
        // Both stored passwords have four characters, yet the owner's mask has eight stars, so it
        // does not give away the length. The staff mask has four.
        const QString mask = owner ? t("********") : t("****");
        // The full list is compared, so a card shows its name, then the mask, and no further
        // label; a password in plain text would fail here.
        QCOMPARE(SignInRun::visibleTexts(cards[0]),
                 (QStringList{owner ? t("first@shop.com") : t("first"), mask}));
        QCOMPARE(SignInRun::visibleTexts(cards[1]),
                 (QStringList{owner ? t("second@shop.com") : t("second"), mask}));

        // Choosing the second fills both fields and starts nothing.
        QTest::mouseClick(cards[1], Qt::LeftButton, {}, QPoint(20, 10));
        run.settle();
        QCOMPARE(run.page.navigator()->depth(), 1);
        QCOMPARE(nameEdit->text(), owner ? t("second@shop.com") : t("second"));
        QCOMPARE(run.find<QLineEdit>("passwordFieldEdit")->text(), t("2222"));
        // Filling in a stored password must not reveal it; the field stays masked.
        QCOMPARE(run.find<QLineEdit>("passwordFieldEdit")->echoMode(), QLineEdit::Password);
        QVERIFY(rememberMe->isChecked());
        QVERIFY(!run.provider().isSignInRunning());
        // No request since the run began, so neither opening the sheet nor choosing a card
        // contacts the server.
        QVERIFY(run.backend.requests().isEmpty());

        // Deleting the first leaves the second; deleting that one leaves none to offer.
        for (const QString& left : {owner ? t("second@shop.com") : t("second"), QString()}) {
            // Each pass opens the sheet anew, because a deletion closes it. The first pass removes
            // the upper card and leaves the second login; the next pass removes that one, so
            // `left` is empty and the store must hold none.
            QTest::mouseClick(nameEdit, Qt::LeftButton);
            run.settle();
            QCOMPARE(run.page.navigator()->depth(), 2);
            // The cards are looked up again in the sheet now open; those in `cards` belonged to
            // the sheet that closed earlier.
            QWidget* removeButton =
                cardsOf(run.top()).first()->findChild<QWidget*>(t("rememberedLoginDelete"));
            QTest::mouseClick(removeButton, Qt::LeftButton);
            run.settle();
            QCOMPARE(run.page.navigator()->depth(), 1);
            // Read from the store rather than from the screen, so the login must really be gone
            // and not just missing from the list.
            const QList<kv::RememberedLogin> stored = kv::RememberedLoginSheet::remembered(kind);
            QCOMPARE(stored.size(), left.isEmpty() ? 0 : 1);
            if (!left.isEmpty()) QCOMPARE(stored.first().name, left);
        }
        // With the last login deleted, the box behaves as at the start: the click opens no sheet.
        QTest::mouseClick(nameEdit, Qt::LeftButton);
        run.settle();
        QCOMPARE(run.page.navigator()->depth(), 1);
    }

    // A tap beside the desktop sheet's list closes it like the barrier does.
    void tapBesideTheSheet() {
        SignInRun run;
        // Stored before the page is shown this time, so the first click on the field already has a
        // login to offer.
        remember(kv::SignInKind::Owner, t("owner@shop.com"), t("pw"));
        run.show(new kv::AdminLoginPage);
        QTest::mouseClick(run.find<QLineEdit>("emailFieldEdit"), Qt::LeftButton);
        run.settle();
        QCOMPARE(run.page.navigator()->depth(), 2);
        QWidget* sheet = run.top();
        // At x = 10 and half the height the click lands on the sheet widget itself, left of its
        // panel, and not on the barrier behind. The sheet therefore has to handle this click
        // itself.
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(10, sheet->height() / 2));
        run.settle();
        QCOMPARE(run.page.navigator()->depth(), 1);
        // The field is still empty: closing this way chooses no login.
        QCOMPARE(run.find<QLineEdit>("emailFieldEdit")->text(), QString());
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(SignInPagesTest)
#include "sign_in_pages_test.moc"
