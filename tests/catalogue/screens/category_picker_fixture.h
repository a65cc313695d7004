// What the category picker tests read and press, in the dialog and in the phone sheet alike:
// the rows as shown, a row's parts by position, and the picker's end.
#pragma once

#include "category_screens_fixture.h"

#include "catalogue/screens/select_category_dialog.h"
#include "foundation/screens/custom_check_box.h"

namespace pickertest {

using catdlgtest::t;

// "name|count|ticked" per row shown.
inline QStringList pickerRows(const catdlgtest::CatalogueScreens& run) {
    QStringList lines;
    for (int at = 0;; ++at) {
        const QString n = QString::number(at);
        auto* name = run.shown<QLabel>(t("selectCategoryName_") + n);
        if (!name) break;
        auto* check = run.shown<CustomCheckBox>(t("selectCategoryCheck_") + n);
        lines << name->text() + u'|' + run.shown<QLabel>(t("selectCategoryCount_") + n)->text() +
                     u'|' + (check && check->value() ? t("ticked") : t("-"));
    }
    return lines;
}

inline void tapPickerRow(catdlgtest::CatalogueScreens& run, const char* part, int at) {
    run.tap((QByteArray(part) + '_' + QByteArray::number(at)).constData());
}

// The picker's result, or "<still open>" while it waits.
inline kv::CategoryPick pickerEnd(QCoro::Task<kv::CategoryPick>& task) {
    if (!task.isReady()) return {t("<still open>"), false};
    return kvtest::waitForTask(std::move(task));
}

// The table of ends of a picker opened with a name no category has: a tap on a row or on its
// tick box picks it, name and id together; the close icon (and a tap outside a sheet) gives back
// the name it opened with and leaves the chosen id alone.
inline void pickOrCloseRows(bool outside) {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QString>("chosenId");
    QTest::newRow("tap on a row") << t("row") << t("Drinks") << true << t("13");
    QTest::newRow("tap on its tick box") << t("check") << t("Drinks") << true << t("13");
    QTest::newRow("close icon") << t("close") << t("Soups") << false << t("99");
    if (outside) QTest::newRow("tap outside") << t("outside") << t("Soups") << false << t("99");
}
// Ends the picker, opened with "Soups" while the chosen id was "99", as the row says.
inline void checkPickOrClose(catdlgtest::CatalogueScreens& run,
                             QCoro::Task<kv::CategoryPick>& task) {
    QFETCH(QString, how);
    QFETCH(QString, name);
    QFETCH(bool, picked);
    QFETCH(QString, chosenId);
    QCOMPARE(pickerRows(run).filter(t("ticked")), QStringList{});
    if (how == u"row")
        tapPickerRow(run, "selectCategoryRow", 2);
    else if (how == u"check")
        tapPickerRow(run, "selectCategoryCheck", 2);
    else if (how == u"close")
        run.tap("selectCategoryClose");
    else
        run.tapOutside();
    const kv::CategoryPick result = pickerEnd(task);
    QCOMPARE(result.name, name);
    QCOMPARE(result.picked, picked);
    QCOMPARE(run.helper().pickedCategoryId(), std::optional<QString>(chosenId));
    QCOMPARE(run.navigator()->depth(), 1);
    QVERIFY(run.requestLines().isEmpty());
}

} // namespace pickertest
