// What the category picker tests read and press, in the dialog and in the phone sheet alike:
// the rows as shown, a row's parts by position, and the picker's end.
#pragma once

#include "catalogue_dialogs_fixture.h"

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

} // namespace pickertest
