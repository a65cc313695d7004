// The add-form screen tests' run: the category dialogs' screen run with the add forms'
// endpoints, a form's pane at the right of the page as the products page has it, and helpers
// that type, tap and read what a person sees.
#pragma once

#include "catalogue/add_forms_fixture.h"
#include "category_screens_fixture.h"

#include "foundation/screens/custom_form_field.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace addforms {

struct ScreenRun : AddFormsRun<catdlgtest::CatalogueScreens> {
    QVBoxLayout* pageLayout = nullptr;

    // The page with the form's pane at its reading end, under the page's heading.
    void show(QWidget* pane, QSize size = kvtest::desktopWindow,
              Qt::LayoutDirection direction = Qt::LeftToRight) {
        CatalogueScreens::show(size, direction);
        pageLayout = static_cast<QVBoxLayout*>(page->layout());
        if (!pane) return;
        pane->setFixedWidth(440);
        pageLayout->insertWidget(1, pane, 1, Qt::AlignTrailing);
        settle();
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
        return kvtest::saveSnapshot(window(), name).ok();
    }

    QStringList takeServiceToasts() {
        const QStringList out = toasts;
        toasts.clear();
        return out;
    }
    void click(const QString& name) {
        auto* button = shown<QAbstractButton>(name);
        QVERIFY2(button, qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        // Closed routes go now, so only the routes left are seen.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
    // Until the requests are answered and their steps have run.
    bool done() {
        const bool finished = idle();
        settle();
        return finished;
    }
};

} // namespace addforms
