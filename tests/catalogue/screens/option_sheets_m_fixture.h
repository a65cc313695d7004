// The phone option sheets' run: the extras screens' run at phone width, with a page on the real
// route stack for the sheets to open over and the snapshot names of each layout.
#pragma once

#include "extras_screen_fixture.h"

#include "foundation/screens/navigator.h"

#include <QKeyEvent>

namespace optionsheetstest {

using extrastest::Answer;
using extrastest::Json;
using extrastest::t;

struct PhoneSheets : extrastest::ExtrasScreens {
    QWidget* page = nullptr;

    // The phone window with a page of the catalogue on top, English or Arabic.
    void open(Qt::LayoutDirection direction = Qt::LeftToRight) {
        page = new QWidget;
        page->setObjectName(t("phoneCataloguePage"));
        show(page, kvtest::phoneWindow, direction);
        QVERIFY(idle());
        forget();
    }
    bool isOpen(const char* sheet) const { return shown(sheet) != nullptr; }
    // The lines sent to one endpoint, in order.
    QStringList linesTo(const QString& endpoint) const {
        QStringList out;
        for (const QString& line : requestLines())
            if (line.section(u' ', 1, 1).section(u'?', 0, 0) == endpoint) out << line;
        return out;
    }
    // Types any text, letters outside ASCII included, as a keyboard would send it.
    void typeText(const char* field, const QString& text) {
        auto* edit = shown<QLineEdit>(field);
        QVERIFY2(edit, field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar letter : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
            QApplication::sendEvent(edit, &press);
        }
    }
    void tapOutside() {
        for (auto* barrier : navigator()->findChildren<QWidget*>(t("routeBarrier")))
            if (barrier->isVisible()) {
                QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(4, 4));
                settle();
                return;
            }
        QFAIL("no barrier shown");
    }
    bool savePhone(const QString& name, Qt::LayoutDirection direction) {
        return saveWindow(kvtest::snapshotName(name, kvtest::phoneWindow, direction));
    }
};

} // namespace optionsheetstest
