// The extras screens' run: the demo shop's catalogue run with a window holding a route stack, a
// toast clock whose failure toasts the test reads, a still picture standing in for the tutorial
// video, and helpers that find what a person sees, tap, type and save snapshots.
#pragma once

#include "catalogue/extras_state_fixture.h"
#include "support/event_turns.h"

#include "catalogue/manage_menu_provider.h"
#include "catalogue/screens/tutorial_video_view.h"
#include "foundation/screens/kit_fonts.h"
#include "support/page_window.h"
#include "support/requests_answered.h"
#include "support/snapshot/snapshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace extrastest {

struct ExtrasScreens : ExtrasRun {
    kvtest::PageWindow pageWindow;

    ExtrasScreens() {
        registry->add<kv::ManageMenuProvider>(t("ManageMenuProvider"));
        kv::TutorialVideoView::setFactory([](QWidget* parent) -> QWidget* {
            auto* still = new QLabel(t("Tutorial video"), parent);
            still->setObjectName(t("tutorialVideoStub"));
            still->setAlignment(Qt::AlignCenter);
            still->setStyleSheet(t("background: #20343A; color: white; font-size: 18px;"));
            return still;
        });
    }
    ~ExtrasScreens() {
        pageWindow.close();
        kv::TutorialVideoView::setFactory({});
        QApplication::setLayoutDirection(Qt::LeftToRight);
        kv::AppLocalizations::setCurrentLocale(u"en");
    }

    // A window with a route stack; page is pushed as its first route.
    void show(QWidget* page, QSize size = kvtest::desktopWindow,
              Qt::LayoutDirection direction = Qt::LeftToRight) {
        if (direction == Qt::RightToLeft) kv::AppLocalizations::setCurrentLocale(u"ar");
        QApplication::setLayoutDirection(direction);
        pageWindow.build();
        auto* base = new QWidget;
        base->setObjectName(t("basePage"));
        navigator()->push(base);
        if (page) navigator()->push(page);
        pageWindow.stage(size, direction);
        pageWindow.addToasts();
    }
    QWidget* window() const { return pageWindow.widget(); }
    kv::Navigator* navigator() const { return pageWindow.navigator(); }

    void settle() { kvtest::settle(4, kvtest::Deletes::AfterLast); }
    // Until every request sent so far is answered and its steps have run.
    bool idle() {
        const bool done = kvtest::noRequestInFlight();
        settle();
        return done;
    }
    QStringList takeBanners() { return pageWindow.takeMessages(); }

    template <typename T = QWidget> T* shown(const QString& name) const {
        return pageWindow.shown<T>(name);
    }
    template <typename T = QWidget> T* shown(const char* name) const { return shown<T>(t(name)); }
    QString textOf(const char* name) const {
        auto* label = shown<QLabel>(name);
        return label ? label->text() : t("<none>");
    }
    void tap(const char* name) {
        QWidget* target = shown(name);
        QVERIFY2(target, name);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        settle();
    }
    void type(const char* field, const QString& text) {
        auto* edit = shown<QLineEdit>(field);
        QVERIFY2(edit, field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    QString fieldText(const char* field) const {
        auto* edit = shown<QLineEdit>(field);
        return edit ? edit->text() : t("<hidden>");
    }
    // The object names of the routes on the stack, bottom first.
    QStringList routeNames() const { return pageWindow.routeNames(); }
    bool saveWindow(const QString& name) {
        settle();
        const auto saved = kvtest::saveSnapshot(window(), name);
        return saved.ok() && QFileInfo(saved.value()).size() > 0;
    }
};

} // namespace extrastest
