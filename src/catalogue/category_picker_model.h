// The rows of a category picker, read from the category listing: which rows are ticked for the
// name being chosen, and what a pick hands back. The desktop dialog and the phone sheet share it.
#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <nlohmann/json.hpp>

namespace kv {

struct CategoryPickerRow {
    QString id;        // "id" in text form
    QString name;      // "cate_name"
    QString picture;   // "cate_image"; empty when absent
    QString countText; // "<item_count> Product Listed"
    bool ticked = false;
};

struct PickedCategory {
    QString id;
    QString name;
};

class CategoryPickerModel {
public:
    using Json = nlohmann::ordered_json;

    // count is the catalogue state's category count: 0 shows the empty message whatever the
    // listing holds.
    CategoryPickerModel(const Json& listing, int count, QString chosenName);

    bool isEmpty() const { return m_count == 0; }
    const QList<CategoryPickerRow>& rows() const { return m_rows; }
    QString chosenName() const { return m_chosenName; }

    // The row's id and name; the row's name becomes the one being chosen. Nullopt for a row that
    // does not exist.
    std::optional<PickedCategory> pick(int row);

    static QString emptyText() {
        return QStringLiteral("No categories added yet!! Please add categories for your items.");
    }

private:
    void tick();

    QList<CategoryPickerRow> m_rows;
    int m_count;
    QString m_chosenName;
};

} // namespace kv
