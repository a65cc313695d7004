// What the owner page tests share: shop 101 on the local back end, a fixed clock, the general
// provider on a manual connection, the owner homes as named stand-ins, and a window with a route
// stack and a captured toast queue. An area's fixture derives from it, installs its services on
// `backend`, then calls startBackend().
#pragma once

#include "foundation/app_clock.h"
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/connectivity_source.h"
#include "foundation/general_provider.h"
#include "foundation/my_http_overrides.h"
#include "foundation/screens/placeholder_page.h"
#include "foundation/screens/shared_pages.h"
#include "harness/test_folders.h"
#include "local_backend/local_backend.h"
#include "support/event_turns.h"
#include "support/page_window.h"
#include "support/requests_answered.h"
#include "support/snapshot/snapshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <optional>

namespace kvtest {

struct OwnerPageRun {
    static QString text(const char* value) { return QString::fromUtf8(value); }
    static QDateTime fixedNow() { return QDateTime(QDate(2025, 3, 14), QTime(9, 30, 0)); }
    static constexpr QSize desktopSize{1280, 800};

    TestFolders folders;
    LocalBackend backend;
    std::optional<kv::AppRegistry> registry;
    PageWindow window;
    // "S:text" for the success style, "F:text" for failures, as they show: a test may wait on it
    // without letting the toast clock run.
    QStringList toasts;

    OwnerPageRun() {
        kv::AppPref::resetForTests();
        kv::AppLocalizations::setCurrentLocale(u"en");
        QVERIFY(kv::AppPref::init());
        kv::AppPref::setShopId(text("101"));
        kv::AppClock::setSource(fixedNow);
        registry.emplace();
        registry->add<kv::GeneralProvider>(text("GeneralProvider"), [] {
            return std::make_unique<kv::GeneralProvider>(
                std::make_unique<kv::ManualConnectivitySource>(), [] { return fixedNow(); });
        });
        using Page = kv::SharedPages::Page;
        for (auto [page, name] : {std::pair{Page::OwnerPanelPhone, "AdminPanelM"},
                                  std::pair{Page::OwnerHome, "AdminDashboardPage"}}) {
            kv::SharedPages::set(page, [name](bool) -> QWidget* {
                return new kv::PlaceholderPage(text(name), nullptr);
            });
        }
    }
    OwnerPageRun(const OwnerPageRun&) = delete;
    OwnerPageRun& operator=(const OwnerPageRun&) = delete;
    virtual ~OwnerPageRun() {
        closeDown();
        registry.reset();
        kv::SharedPages::reset();
        kv::AppClock::setSource({});
        kv::AppPref::resetForTests();
        QApplication::setLayoutDirection(Qt::LeftToRight);
        kv::AppLocalizations::setCurrentLocale(u"en");
    }

    void startBackend() {
        QVERIFY(backend.start());
        backend.useAsBackends();
    }
    // Lets the requests sent end and closes the window; a derived fixture calls it first, while
    // the services it installed still answer.
    void closeDown() {
        QTRY_COMPARE_WITH_TIMEOUT(kv::httpRequestsInFlight(), 0, 10000);
        window.close();
    }

    // Arabic, right to left, as the application sets it: before the pages are made.
    static void useDirection(Qt::LayoutDirection direction) {
        kv::AppLocalizations::setCurrentLocale(direction == Qt::RightToLeft ? u"ar" : u"en");
        QApplication::setLayoutDirection(direction);
    }
    // A window with a route stack in the language of the direction; the page is made after.
    template <typename W>
    W* open(QSize size = desktopSize, Qt::LayoutDirection direction = Qt::LeftToRight,
            QWidget* below = nullptr) {
        return openMade([] { return new W; }, size, direction, below);
    }
    // The same for the page that make() returns, for one made with arguments.
    template <typename Make>
    auto openMade(Make make, QSize size = desktopSize,
                  Qt::LayoutDirection direction = Qt::LeftToRight, QWidget* below = nullptr)
        -> decltype(make()) {
        useDirection(direction);
        kv::Navigator* navigator = window.build();
        if (below) navigator->push(below);
        m_openedFrom = int(window.tops().size());
        window.stage(size, direction);
        ToastOverlay* overlay = window.addToasts();
        QObject::connect(&overlay->queue(), &ToastQueue::shown, overlay,
                         [this](const ToastRequest& request) { toasts << toastText(request); });
        auto* page = make();
        navigator->push(page);
        settle();
        return page;
    }
    // The name of each route on top after a change of the stack, from the page open() made.
    QStringList opened() const { return window.tops().mid(m_openedFrom); }
    static QString toastText(const ToastRequest& request) {
        return PageWindow::textOf(request, PageWindow::Text::WithKind);
    }

    void settle() { kvtest::settle(3); }
    void answered() { kvtest::answered(); }
    QStringList takeToasts() {
        const QStringList out = window.takeMessages(PageWindow::Text::WithKind);
        toasts.clear();
        return out;
    }

    template <typename T = QWidget> T* shown(const QString& name) const {
        return window.shown<T>(name);
    }
    template <typename T = QWidget> T* shown(const char* name) const {
        return shown<T>(text(name));
    }
    QString labelText(const QString& name) const {
        auto* label = shown<QLabel>(name);
        return label ? label->text() : text("<hidden>");
    }
    QString labelText(const char* name) const { return labelText(text(name)); }
    void click(QWidget* target) {
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        settle();
    }
    void click(const QString& name) {
        QWidget* target = shown(name);
        QVERIFY2(target, qPrintable(name));
        click(target);
    }
    void click(const char* name) { click(text(name)); }
    void typeInto(const char* field, const QString& value) {
        auto* edit = shown<QLineEdit>(field);
        QVERIFY2(edit, field);
        edit->setFocus();
        edit->selectAll();
        if (value.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, value);
        settle();
    }
    QString fieldText(const QString& field) const {
        auto* edit = shown<QLineEdit>(field);
        return edit ? edit->text() : text("<hidden>");
    }
    QString fieldText(const char* field) const { return fieldText(text(field)); }
    int requestsTo(const QString& path) const { return int(backend.requestsTo(path).size()); }
    // The object name of each route's widget, bottom first.
    QStringList routes() const { return window.routeNames(); }
    void snapshot(const QString& name, QSize size, Qt::LayoutDirection direction) {
        settle();
        const auto saved = saveSnapshot(window.widget(), snapshotName(name, size, direction));
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
    }

private:
    int m_openedFrom = 0;
};

} // namespace kvtest
