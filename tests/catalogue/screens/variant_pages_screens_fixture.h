// The category-order and variant pages on screen: the demo shop's catalogue run with the
// catalogue state registered as the application registers it, a window holding a route stack
// and a base page, a toast clock, and helpers that find what a person sees, tap it and drag a
// card by its handle with the mouse.
#pragma once

#include "catalogue/variant_pages_fixture.h"
#include "support/event_turns.h"

#include "catalogue/manage_menu_provider.h"
#include "catalogue/screens/reorderable_list.h"
#include "foundation/app_registry.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "support/page_window.h"
#include "support/requests_answered.h"
#include "support/snapshot/snapshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <optional>

namespace vpagetest {

struct PagesRun : DemoCatalogueRun {
    std::optional<kv::AppRegistry> registry;
    kvtest::PageWindow window;
    QWidget* base = nullptr;

    PagesRun() {
        registry.emplace();
        registry->add<kv::GeneralHelper>(t("GeneralHelper"));
        registry->add<kv::ManageMenuProvider>(t("ManageMenuProvider"));
        kv::GeneralHelper::setBannerSink([](QPointer<QWidget> context, const QString& message) {
            CustomToast().showCustomToast(context, message);
        });
    }
    ~PagesRun() {
        QTRY_COMPARE_WITH_TIMEOUT(kv::httpRequestsInFlight(), 0, 10000);
        window.close();
        registry.reset();
        kv::GeneralHelper::setBannerSink({});
        QApplication::setLayoutDirection(Qt::LeftToRight);
        kv::AppLocalizations::setCurrentLocale(u"en");
    }

    kv::GeneralHelper& helper() { return kv::AppRegistry::get<kv::GeneralHelper>(); }

    // The language and direction the application would have before any page is made.
    static void useDirection(Qt::LayoutDirection direction) {
        if (direction == Qt::RightToLeft) kv::AppLocalizations::setCurrentLocale(u"ar");
        QApplication::setLayoutDirection(direction);
    }
    // A window with a route stack and a plain base page; the page is pushed over it, as the
    // catalogue home hosts its lists or opens the assignment pages.
    void show(QWidget* page, QSize size = kvtest::desktopWindow,
              Qt::LayoutDirection direction = Qt::LeftToRight) {
        useDirection(direction);
        kv::Navigator* navigator = window.build();
        base = new QWidget;
        base->setObjectName(t("basePage"));
        navigator->push(base);
        if (page) navigator->push(page);
        window.stage(size, direction);
        window.addToasts();
    }
    // A list page hosted as the catalogue home hosts it: inside a page with a margin.
    template <typename Page>
    Page* showPane(QSize size = kvtest::desktopWindow,
                   Qt::LayoutDirection direction = Qt::LeftToRight) {
        if (direction == Qt::RightToLeft) kv::AppLocalizations::setCurrentLocale(u"ar");
        QApplication::setLayoutDirection(direction);
        auto* host = new QWidget;
        host->setObjectName(t("paneHost"));
        host->setAutoFillBackground(true);
        QPalette palette = host->palette();
        palette.setColor(QPalette::Window, QColor(0xF2, 0xF6, 0xF6));
        host->setPalette(palette);
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(24, 20, 24, 0);
        auto* pane = new Page;
        layout->addWidget(pane);
        show(host, size, direction);
        return pane;
    }

    void settle() { kvtest::settle(3); }
    // Every request answered and its outcome drawn.
    void answered() { kvtest::answered(); }
    QStringList takeBanners() { return window.takeMessages(); }

    template <typename T = QWidget> T* shown(const QString& name) const {
        return window.shown<T>(name);
    }
    template <typename T = QWidget> T* shown(const char* name) const { return shown<T>(t(name)); }
    // The visible widgets of that name, in the order they were made.
    QList<QWidget*> allShown(const char* name) const {
        QList<QWidget*> out;
        for (QWidget* widget : window.widget()->findChildren<QWidget*>(t(name)))
            if (widget->isVisible()) out << widget;
        return out;
    }
    QString textOf(const char* name) const {
        auto* label = shown<QLabel>(name);
        return label ? label->text() : t("<none>");
    }
    void click(QWidget* target) {
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        settle();
    }
    void tap(const char* name) {
        QWidget* target = shown(name);
        QVERIFY2(target, name);
        click(target);
    }
    // The named widget inside the named parent.
    QWidget* inside(const char* parent, const char* child) const {
        QWidget* holder = shown(parent);
        if (!holder) return nullptr;
        for (QWidget* widget : holder->findChildren<QWidget*>(t(child)))
            if (widget->isVisible()) return widget;
        return nullptr;
    }
    QAbstractButton* buttonLabelled(const QString& label) const {
        return window.buttonLabelled(label);
    }
    QStringList routeNames() const { return window.routeNames(); }
    void typeInto(const char* name, const QString& text) {
        auto* edit = shown<QLineEdit>(name);
        QVERIFY2(edit, name);
        edit->setFocus();
        // Typed over what the field holds, as a person selects it and types.
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
        settle();
    }

    // A drag as the owner's mouse does it: a press on the card's handle, the pointer moved onto
    // the gap in two steps, a release there. The events go to the handle, which holds the mouse.
    static void dragByMouse(kv::ReorderableList* list, int from, int gap) {
        QVERIFY(list);
        QWidget* handle = list->handle(from);
        QVERIFY(handle);
        const QPoint start = handle->rect().center();
        const QPoint target = handle->mapFrom(list, list->gapPoint(gap));
        QTest::mousePress(handle, Qt::LeftButton, {}, start);
        QTest::mouseMove(handle, (start + target) / 2);
        QTest::mouseMove(handle, target);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, target);
        QApplication::processEvents();
    }

    void saveSnapshot(const QString& name) {
        settle();
        const auto saved = kvtest::saveSnapshot(window.widget(), name);
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
        QVERIFY(QFileInfo(saved.value()).size() > 0);
    }
};

} // namespace vpagetest
