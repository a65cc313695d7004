// The phone extras tab's sheets: "Add Extras", "View Extras Detail" and "Edit Extra Category", the
// extras list's forms shown as bottom sheets over the tab.
#pragma once

#include <QString>

#include <nlohmann/json.hpp>

class QWidget;

namespace kv {

class ExtrasPageState;

class ExtrasSheetsM {
public:
    using Json = nlohmann::ordered_json;
    // "Add Extras" for the category ("custom_cat_id", "custom_cat_name"); "Save" closes the sheet
    // as soon as the add has been started.
    static void showAddExtraBottomSheet(QWidget* context, ExtrasPageState& state,
                                        const QString& catid, const QString& extraCategory);
    // "View Extras Detail" for the option; the tab has run checkData for it first. "Update"
    // closes the sheet once the update has been answered, whatever the answer.
    static void showEditExtraBottomSheet(QWidget* context, ExtrasPageState& state,
                                         const QString& cateId, const QString& cateName,
                                         const Json& itemdata);
    // "Edit Extra Category": the trimmed name is sent and the sheet closes at once.
    static void showEditExtraCategoryBottomSheet(QWidget* context, ExtrasPageState& state,
                                                 const QString& cateName, const QString& catid);
};

} // namespace kv
