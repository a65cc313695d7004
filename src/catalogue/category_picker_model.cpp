/*
 * Turns a category listing into display rows and ticks those whose name equals the chosen one. The
 * constructor builds the rows once and then ticks them; a pick only changes the chosen name and
 * ticks again, so the rows and the chosen name agree whenever a caller reads them.
 */
#include "catalogue/category_picker_model.h"

#include "catalogue/catalogue_records.h"

namespace kv {

namespace {

// An absent key reads as empty here: a row without "cate_image" has no picture.
QString pickerField(const nlohmann::ordered_json& entry, const char* key) {
    return entry.contains(key) ? CatalogueRecords::textOf(entry, key) : QString();
}

} // namespace

CategoryPickerModel::CategoryPickerModel(const Json& listing, int count, QString chosenName)
    : m_count(count), m_chosenName(std::move(chosenName)) {
    for (const Json& entry : CatalogueRecords::dataList(listing)) {
        if (!entry.is_object()) continue;
        CategoryPickerRow row;
        row.id = pickerField(entry, "id");
        row.name = pickerField(entry, "cate_name");
        row.picture = pickerField(entry, "cate_image");
        const QString items = pickerField(entry, "item_count");
        // An item count of 12 reads "12 Product Listed"; a missing or empty one reads "0 Product
        // Listed".
        row.countText =
            (items.isEmpty() ? QStringLiteral("0") : items) + QStringLiteral(" Product Listed");
        m_rows << row;
    }
    tick();
}

std::optional<PickedCategory> CategoryPickerModel::pick(int row) {
    if (row < 0 || row >= m_rows.size()) return std::nullopt;
    const CategoryPickerRow& picked = m_rows.at(row);
    m_chosenName = picked.name;
    tick();
    return PickedCategory{picked.id, picked.name};
}

void CategoryPickerModel::tick() {
    // Rows match by name, not id: categories sharing a name are ticked together, and a name that
    // no row has leaves them all unticked.
    for (CategoryPickerRow& row : m_rows)
        row.ticked = row.name == m_chosenName;
}

} // namespace kv
