// The add-form screen tests' run: the catalogue run of the add-form tests plus a shown window
// with a route stack, one white page and a toast clock that moves only when told.
#pragma once

#include "catalogue/add_forms_fixture.h"

#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/toast_overlay.h"
#include "support/manual_toast_scheduler.h"
#include "support/snapshot/snapshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace addforms {

struct ScreenRun : CatalogueRun {
    std::unique_ptr<QWidget> window;
    kv::Navigator* navigator = nullptr;
    QWidget* page = nullptr;
    QHBoxLayout* pageLayout = nullptr;
    kvtest::ManualToastScheduler* toastClock = new kvtest::ManualToastScheduler;
    ToastOverlay* messenger = nullptr;
    QStringList banners; // the window's own banners, in order

    ScreenRun() { KitFonts::install(); }
    ~ScreenRun() {
        if (!messenger) delete toastClock;
        window.reset();
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // A page as the products page has it: the list on the left, the form's pane on the right.
    void show(QWidget* pane, QSize size = kvtest::desktopWindow,
              Qt::LayoutDirection direction = Qt::LeftToRight) {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        navigator = new kv::Navigator;
        layout->addWidget(navigator);
        page = new QWidget;
        page->setObjectName(t("testPage"));
        page->setAutoFillBackground(true);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, QColor(0xF2, 0xF6, 0xF6));
        page->setPalette(palette);
        pageLayout = new QHBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        pageLayout->addStretch(1);
        if (pane) {
            pane->setFixedWidth(440);
            pageLayout->addWidget(pane);
        }
        navigator->push(page);
        kvtest::stage(window.get(), size, direction);
        messenger =
            ToastOverlay::install(window.get(), std::unique_ptr<ToastScheduler>(toastClock));
        QObject::connect(&messenger->queue(), &ToastQueue::shown, messenger,
                         [this](const ToastRequest& request) { banners << request.message; });
    }

    // Snapshot rows at desktop width: English left to right, Arabic right to left, as column
    // "direction" (int).
    static void addLanguageRows() {
        QTest::addColumn<int>("direction");
        QTest::newRow("en") << int(Qt::LeftToRight);
        QTest::newRow("ar") << int(Qt::RightToLeft);
    }
    static const char* localeOf(Qt::LayoutDirection direction) {
        return direction == Qt::RightToLeft ? "ar" : "en";
    }
    // The whole window as it is now, under the kind's desktop name for that direction.
    bool saveWindow(const QString& kind, Qt::LayoutDirection direction) {
        const QString name = kvtest::snapshotName(kind, kvtest::desktopWindow, direction);
        return kvtest::saveSnapshot(window.get(), name).ok();
    }

    // Lets every banner asked for so far show, in order, and gives their messages.
    QStringList takeBanners() {
        toastClock->advance(60000);
        const QStringList out = banners;
        banners.clear();
        return out;
    }
    QStringList takeServiceToasts() {
        const QStringList out = serviceToasts;
        serviceToasts.clear();
        return out;
    }

    template <typename T = QWidget> T* shown(const QString& name) const {
        for (T* widget : window->findChildren<T*>(name))
            if (widget->isVisible()) return widget;
        return nullptr;
    }
    void click(const QString& name) {
        auto* button = shown<QAbstractButton>(name);
        QVERIFY2(button, qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    void type(const QString& field, const QString& text) {
        auto* edit = shown<QLineEdit>(field);
        QVERIFY2(edit, qPrintable(field));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    QString fieldText(const QString& field) const {
        auto* edit = shown<QLineEdit>(field);
        return edit ? edit->text() : t("<hidden>");
    }
    // The route kinds from the bottom, named by the widgets they hold.
    QStringList routeNames() const {
        QStringList names;
        for (kv::Route* route : navigator->routes())
            names << (route->widget() ? route->widget()->objectName() : t("<gone>"));
        return names;
    }
    void settle() {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // Until the requests are answered and their steps have run.
    bool done() {
        const bool finished = idle();
        settle();
        return finished;
    }
};

} // namespace addforms
