// Pictures of the kit as a cashier sees it, at desktop and phone width, left-to-right and Arabic.
#include "foundation/screens/common_loader.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/not_found.h"
#include "foundation/screens/phone_number_field.h"
#include "foundation/screens/toast_overlay.h"
#include "support/event_turns.h"
#include "support/manual_toast_scheduler.h"
#include "support/snapshot/snapshot.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

using kvtest::t;

// A plain white page standing in for the screen under a toast.
QWidget* page() {
    // The caller owns the returned window. The fixed white fill keeps the pictures independent of
    // the platform's own window colour.
    auto* window = new QWidget;
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
    return window;
}

} // namespace

// Saves one picture per row of kind, size and direction. The checks cover the typed phone error
// and the saved file; how a picture looks is left to whoever opens it.
class KitSnapshotTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this once before the first row, so the fonts are in place before any widget is
    // built or a title asks for Poppins.
    void initTestCase() { KitFonts::install(); }

    void snapshot_data() {
        const QStringList kinds{t("successToast"), t("failedToast"), t("banner"),
                                t("commonLoader"), t("notFound"),    t("phoneNumberField")};
        // Expands the six kinds into rows and must also add the size and direction columns,
        // because snapshot() fetches both.
        kvtest::addSnapshotRows(kinds);
    }
    void snapshot() {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(int, direction);
        // Direction is stored as an int in the row and turned back into the enum here; it selects
        // the Arabic texts as well as the layout.
        const auto dir = Qt::LayoutDirection(direction);
        const bool arabic = dir == Qt::RightToLeft;
        std::unique_ptr<QWidget> window(page());
        auto* layout = new QVBoxLayout(window.get());

        if (kind == t("commonLoader")) {
            layout->addWidget(CommonLoader::commonLoader());
        } else if (kind == t("notFound")) {
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(new NotFound(t("Extras")));
        } else if (kind == t("phoneNumberField")) {
            auto* field = new PhoneNumberField(arabic ? t("رقم الجوال") : t("Mobile No"), t("IN"));
            layout->addWidget(field);
            layout->addStretch(1);
            // Staged early in this branch alone, because focus and typing come before the common
            // staging below. Five digits are too few for India, so the picture includes the error
            // message.
            kvtest::stage(window.get(), size, dir);
            field->numberEdit()->setFocus();
            QTest::keyClicks(field->numberEdit(), t("98765"));
            QCOMPARE(field->errorText(), t("Invalid Mobile Number"));
        } else {
            // Reached by the two toasts and the banner, which need a page with some content
            // underneath.
            auto* title = new QLabel(arabic ? t("تسوية الطلب") : t("Settle Order"));
            title->setFont(KitFonts::poppins(22, 600));
            layout->addWidget(title);
            layout->addStretch(1);
        }
        kvtest::stage(window.get(), size, dir);

        // The ending matches successToast and failedToast; banner has to be named separately.
        if (kind.endsWith(t("Toast")) || kind == t("banner")) {
            // Installed before anything is shown on this window, and it takes ownership of the
            // scheduler. Nothing here drives that scheduler afterwards: the picture is taken
            // straight after the toast is shown.
            ToastOverlay::install(window.get(), std::make_unique<kvtest::ManualToastScheduler>());
            CustomToast toast;
            if (kind == t("successToast"))
                toast.showCustomToast(window.get(), arabic ? t("تم تحديث القائمة بنجاح")
                                                           : t("Menu Updated Successfully"));
            else if (kind == t("failedToast"))
                toast.showFailedCustomToast(
                    window.get(),
                    arabic ? t("تحقق من اتصال الإنترنت، ثم حاول إرسال الطلب مرة أخرى من فضلك")
                           : t("Check Internet Connection, then try to send the order "
                               "again from the order screen please"));
            else
                CustomToast::showBanner(window.get(), arabic ? t("الرجاء اختيار رقم الطاولة")
                                                             : t("Please Select Table Number"));
        }

        // The name is built from kind, size and direction, so that rows do not overwrite each
        // other's pictures.
        const auto saved =
            kvtest::saveSnapshot(window.get(), kvtest::snapshotName(kind, size, dir));
        // Must come before the result is dereferenced for its path, and it puts the reason for a
        // failed save into the test output.
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
        QVERIFY(QFileInfo(*saved).size() > 0);
    }
};

QTEST_MAIN(KitSnapshotTest)
#include "kit_snapshot_test.moc"
