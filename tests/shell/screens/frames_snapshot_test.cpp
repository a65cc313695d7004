// Pictures of the frames and homes as a cashier and an owner see them, at desktop and phone
// width, in English and in Arabic (right to left). The PNGs land under snapshots/.
#include "frames_fixture.h"

#include "shell/screens/admin_dashboard_page.h"
#include "shell/screens/home_page.h"
#include "shell/screens/home_page_m.h"
#include "shell/screens/user_dashboard_page.h"

#include <QFileInfo>
#include <QImage>

using framestest::Frames;
using framestest::t;

// Builds the page each row names at that row's size and direction, saves it as a picture, then
// does the same with the drawer open where the page is not the admin dashboard. The language,
// preferences and hub state are set before the page is shown, so it is built with them. A row
// passes when its files are written and the page's picture can be read back; how they look is left
// to whoever opens them.
class FramesSnapshotTest : public QObject {
    Q_OBJECT

private slots:
    void pages_data() {
        kvtest::addSnapshotRows(
            {t("HomePage"), t("UserDashboardPage"), t("HomePageM"), t("AdminDashboardPage")});
    }
    void pages() {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(int, direction);
        Frames f;
        const bool rtl = direction == Qt::RightToLeft;
        // This must follow the making of Frames, whose constructor switches to English; its
        // destructor switches back after the row.
        kv::AppLocalizations::setCurrentLocale(rtl ? u"ar" : u"en");
        kv::AppPref::setIsDemoMode();
        kv::AppPref::setSoftwareUpdate();
        kv::AppPref::setStoreVersion(t("1.13.0"));
        // A total above zero brings up the phone frame's cart bar, so it is in the picture.
        f.hub().updateCartTotalAmount(240.5);
        f.hub().getCartItemTaxList();
        f.general().getCurrentTime();
        const auto dir = Qt::LayoutDirection(direction);
        QWidget* page = nullptr;
        if (kind == u"HomePage")
            page = f.show<kv::HomePage>(size, dir);
        else if (kind == u"UserDashboardPage")
            page = f.show<kv::UserDashboardPage>(size, dir);
        else if (kind == u"HomePageM")
            page = f.show<kv::HomePageM>(size, dir);
        else
            page = f.show<kv::AdminDashboardPage>(size, dir);
        QVERIFY(page);
        f.settle();
        const auto file =
            kvtest::saveSnapshot(f.page->widget(), kvtest::snapshotName(kind, size, dir));
        QVERIFY2(file.ok(), qPrintable(file.errorMessage()));
        const QImage picture(file.value());
        // QImage is null when the file cannot be decoded, which a successful save alone would not
        // show.
        QVERIFY(!picture.isNull());

        // The drawer too, open over the page.
        if (kind != u"AdminDashboardPage") {
            f.click(t("drawerButton"));
            const auto drawer = kvtest::saveSnapshot(
                f.page->widget(), kvtest::snapshotName(kind + t("-drawer"), size, dir));
            QVERIFY2(drawer.ok(), qPrintable(drawer.errorMessage()));
        }
    }
};

QTEST_MAIN(FramesSnapshotTest)
#include "frames_snapshot_test.moc"
