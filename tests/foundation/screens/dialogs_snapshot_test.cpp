// Pictures of the shared dialogs, the owner footer and the language page as a cashier sees them:
// desktop and phone width, English and Arabic.
#include "app_run.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/custom_bottom_navigation_bar.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/languages_page.h"
#include "foundation/settings.h"
#include "harness/task_wait.h"
#include "support/event_turns.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>

using kv::AppPref;
using kv::CustomAlertDialog;

namespace {

using kvtest::t;

// A white page with a heading, standing in for the screen under a dialog.
QWidget* page(bool arabic) {
    auto* widget = new QWidget;
    widget->setAutoFillBackground(true);
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, Qt::white);
    widget->setPalette(colours);
    auto* layout = new QVBoxLayout(widget);
    auto* title = new QLabel(arabic ? t("تسوية الطلب") : t("Settle Order"));
    title->setFont(KitFonts::poppins(22, 600));
    layout->addWidget(title);
    layout->addStretch(1);
    return widget;
}

} // namespace

class DialogsSnapshotTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        KitFonts::install();
        QCoreApplication::setApplicationVersion(kv::buildVersion());
    }

    void snapshot_data() {
        const QStringList kinds{t("messageAlert"), t("forceUpdate"),        t("softUpdate"),
                                t("updateBusy"),   t("updateSuccessfully"), t("logOut"),
                                t("footer"),       t("languagesPage")};
        kvtest::addSnapshotRows(kinds);
    }
    void snapshot() {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        const bool arabic = dir == Qt::RightToLeft;
        kvtest::AppRun run;
        QVERIFY(run.open());
        // The catalogue and the direction follow the root's language, as in the application.
        kv::AppLocalizations::setCurrentLocale(arabic ? u"ar" : u"en");
        QApplication::setLayoutDirection(dir);
        AppPref::setLanguage(arabic ? t("Arabic - عربي") : t("English"));
        AppPref::setPrinterList({t("{}")});

        CustomAlertDialog dialog;
        QTcpServer silent;
        if (kind == t("footer")) {
            auto* owner = page(arabic);
            owner->layout()->addWidget(new kv::CustomBottomNavigationBar);
            owner->layout()->setContentsMargins(0, 0, 0, 0);
            run.show(size, owner, dir);
        } else if (kind == t("languagesPage")) {
            run.show(size, nullptr, dir);
            run.navigator->push(new kv::LanguagesPage);
        } else {
            run.show(size, page(arabic), dir);
        }
        if (kind == t("messageAlert"))
            dialog.showCustomAlertDialog(run.page,
                                         arabic ? t("فشل تسجيل الدخول") : t("Login failed"),
                                         arabic ? t("اسم المستخدم أو كلمة المرور غير صحيحة")
                                                : t("Invalid user name or password. Please check "
                                                    "them and try again."));
        else if (kind == t("forceUpdate"))
            dialog.showForceUpdateAlertdialog(run.page, t("1.14"));
        else if (kind == t("softUpdate"))
            dialog.showSoftUpdateAlertDialog(run.page, t("1.14"));
        else if (kind == t("updateBusy")) {
            // The prompt while the download runs: a server that takes the connection and says
            // nothing until the picture is taken.
            QVERIFY(silent.listen(QHostAddress::LocalHost));
            kv::Settings::setOverride(
                QString::fromLatin1(kv::Settings::FirstBackendUrl),
                QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()));
            dialog.showSoftUpdateAlertDialog(run.page, t("1.14"));
            auto* updateNow = run.find<QPushButton>("updatePromptUpdateNow");
            QTest::mouseClick(updateNow, Qt::LeftButton);
            QVERIFY(run.find<QWidget>("updatePromptBusy")->isVisible());
        } else if (kind == t("updateSuccessfully")) {
            // As the download leaves it: the installer's path known.
            (void)kvtest::waitForTask(dialog.update());
            dialog.updateSuccessfully(run.page);
        } else if (kind == t("logOut"))
            dialog.showLogOutAlertDialog(run.page);
        QTest::qWait(50);

        const auto saved = kvtest::saveSnapshot(&run.window, kvtest::snapshotName(kind, size, dir));
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
        QVERIFY(QFileInfo(saved.value()).size() > 0);
        // Nothing of a dialog lies outside the window.
        QWidget* top = run.top();
        QVERIFY(run.navigator->rect().contains(top->geometry()));
        if (silent.isListening()) {
            // Ends the download, so nothing is left running.
            while (QTcpSocket* socket = silent.nextPendingConnection())
                socket->abort();
            silent.close();
            QTRY_VERIFY(!run.find<QWidget>("updatePromptBusy")->isVisible());
        }
    }
};

QTEST_MAIN(DialogsSnapshotTest)
#include "dialogs_snapshot_test.moc"
