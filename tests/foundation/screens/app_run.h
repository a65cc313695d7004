// A run of the application without main, for screen tests that open real pages: fresh folders,
// the preferences and the box store, the registry of state objects, the shared pages, and a
// window whose navigator holds one page.
#pragma once

#include "app/app_objects.h"
#include "app/app_pages.h"
#include "app/startup.h"
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/shared_pages.h"
#include "harness/test_folders.h"
#include "support/page_window.h"
#include "support/snapshot/snapshot.h"

#include <QApplication>
#include <QTest>

#include <optional>

namespace kvtest {

struct AppRun {
    TestFolders folders;
    std::optional<kv::AppRegistry> registry;
    PageWindow pageWindow;
    kv::Navigator* navigator = pageWindow.build();
    QWidget& window = *pageWindow.widget(); // what a snapshot of the run is taken of
    QWidget* page = nullptr;

    AppRun() {
        kv::AppPref::resetForTests();
        kv::SharedPages::reset();
    }
    ~AppRun() {
        pageWindow.close(); // pages go before the state objects they use
        registry.reset();
        kv::BoxStore::instance().reset();
        kv::AppPref::resetForTests();
        kv::SharedPages::reset();
        kv::AppLocalizations::setCurrentLocale(u"en");
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }
    bool open() {
        if (!kv::AppPref::init()) return false;
        if (!kv::Boxes::openAll(kv::dataFolderPath())) return false;
        registry.emplace();
        kv::registerApplicationObjects(*registry);
        kv::installAppPages();
        return true;
    }
    // A window of that size with one page under the navigator; the page is what dialogs open over.
    void show(QSize size, QWidget* firstPage = nullptr,
              Qt::LayoutDirection direction = Qt::LeftToRight) {
        page = firstPage ? firstPage : new QWidget;
        page->setObjectName(page->objectName().isEmpty() ? QStringLiteral("basePage")
                                                         : page->objectName());
        navigator->push(page);
        pageWindow.stage(size, direction);
    }
    QWidget* top() const { return navigator->topRoute()->widget(); }
    // The class of the widget on top, without its namespace.
    QString topClass() const {
        return QString::fromLatin1(top()->metaObject()->className()).section(u':', -1);
    }
    template <typename T> T* find(const char* name) const {
        return top()->findChild<T*>(QString::fromLatin1(name));
    }
    void tapOutside() const {
        QWidget* barrier = navigator->childAt(QPoint(5, 5));
        QVERIFY(barrier);
        QTest::mouseClick(barrier, Qt::LeftButton, {}, barrier->mapFrom(navigator, QPoint(5, 5)));
    }
};

} // namespace kvtest
