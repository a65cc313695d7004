// Start-up of Kavrello POS: platform services in a fixed order, then the registry and the root.

#include "app/app_objects.h"
#include "app/app_pages.h"
#include "app/background_order_printing.h"
#include "app/my_app.h"
#include "app/startup.h"
#include "foundation/app_folders.h"
#include "foundation/app_registry.h"
#include "foundation/error_reporting.h"
#include "foundation/memory_tuning.h"
#include "foundation/my_http_overrides.h"
#include "foundation/private_files.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/web_engine_setup.h"

#include <QApplication>
#include <QDebug>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

int main(int argc, char** argv) {
    // Before anything makes a file: the web engine's profile and every library's cache are as
    // private as the application's own files.
    kv::PrivateFiles::restrictNewFiles();
    kv::tuneMemoryAllocator();
    // The report windows' web engine reads its options before the application object exists.
    kv::prepareWebEngine();
    // 1. The platform binding.
    QApplication app(argc, argv);
    KitFonts::install();
    QCoreApplication::setOrganizationName(kv::AppFolders::companyName());
    QCoreApplication::setApplicationName(kv::AppFolders::productName());
    QCoreApplication::setApplicationVersion(kv::buildVersion());

    // 2. Every HTTP client comes from the one factory.
    kv::MyHttpOverrides::install();
    // 3. Portrait orientation: the desktop has no orientation to lock.

    // 4-7. Data folder, preferences, local notifications, box store. A failure stops here, before
    // any file is written, and says why.
    const QString dataFolder = kv::dataFolderPath();
    kv::Status ready = kv::createDataFolder(dataFolder);
    if (ready) ready = kv::openStores(dataFolder);
    if (!ready) {
        kv::reportStartupFailure(ready.errorMessage());
        return 1;
    }

    // Declared before the window so the state objects outlive every page that uses them.
    std::optional<kv::AppRegistry> registry;

    // 8. The window: on the counter at least 800 x 600 and full screen; in the phone form factor
    // a phone-sized portrait window.
    QWidget window;
    window.setObjectName(QStringLiteral("appWindow"));
    window.setWindowTitle(kv::MyApp::title());
    auto* windowLayout = new QVBoxLayout(&window);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    const kv::FormFactor formFactor = kv::formFactorFrom(QCoreApplication::arguments());
    kv::showMainWindow(window, formFactor);

    // 9. The factory again; installing is idempotent.
    kv::MyHttpOverrides::install();

    // 10. Error reporting, around the rest of the run.
    kv::ErrorReporting::start();

    // 11. The registry of the twenty state objects, with the root below it.
    registry.emplace();
    kv::registerApplicationObjects(*registry);
    kv::installAppPages();
    kv::installBackgroundOrderPrinting();
    auto* root = new kv::MyApp(&window);
    windowLayout->addWidget(root);
    qDebug().noquote() << "Kavrello POS is running in the"
                       << (formFactor == kv::FormFactor::Phone ? "phone" : "desktop")
                       << "form factor";

    // Lets tests and scripted runs end a run by themselves.
    bool quitAfterOk = false;
    const int quitAfterMs = qEnvironmentVariableIntValue("KAVRELLO_QUIT_AFTER_MS", &quitAfterOk);
    if (quitAfterOk && quitAfterMs >= 0)
        QTimer::singleShot(quitAfterMs, Qt::PreciseTimer, &app, &QApplication::quit);

    const int code = app.exec();
    // The pages go before the state objects they use.
    delete root;
    registry.reset();
    return code;
}
