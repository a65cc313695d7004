// The catalogue add forms' state for the whole run: the add-item form's food type, picture and
// chosen category name, and the text fields of every add form (desktop forms and phone sheets
// share them); `additem` hands a new item to the catalogue state.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"
#include "foundation/text_field_model.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QWidget;

namespace kv {

class ManageMenuProvider : public QObject {
    Q_OBJECT
public:
    explicit ManageMenuProvider(QObject* parent = nullptr);

    // One food type: index 0 Veg, 1 Non-Veg, 2 Egg.
    struct FoodType {
        int index;
        const char* label; // "Veg", "Non-Veg", "Egg"
        const char* icon;  // "veg.svg", "nonveg.svg", "egg.svg"
    };
    // The row of that index; Veg for an index outside the table.
    static FoodType foodTypeAt(int index);
    static constexpr int foodTypeCount = 3;

    int foodTypeIndex() const { return m_foodTypeIndex; }
    QString foodTypeLabel() const { return m_foodTypeLabel; }
    QString foodTypeIcon() const { return m_foodTypeIcon; }
    // Stores the row's index, label and icon and announces; an index outside the table changes
    // nothing.
    void setFoodType(int index);

    std::optional<QString> picturePath() const { return m_picturePath; }
    void setPicturePath(std::optional<QString> path);
    QString chosenCategoryName() const { return m_chosenCategoryName; }
    void setChosenCategoryName(const QString& name);
    // The id of the category the add-item form picked, kept beside its name so another form's
    // pick (the item editor's) never changes the category a new item goes to; nullopt until the
    // form's first pick.
    std::optional<QString> chosenCategoryId() const { return m_chosenCategoryId; }
    void setChosenCategoryId(std::optional<QString> id);
    // A category picker's end: name and id change on a pick only (the id the picker left as the
    // catalogue state's picked id).
    void takeCategoryPick(bool picked, const QString& name, std::optional<QString> id);

    TextFieldModel& itemNameController() { return m_itemName; }
    TextFieldModel& secondItemNameController() { return m_secondItemName; }
    TextFieldModel& priceController() { return m_price; }
    TextFieldModel& descriptionController() { return m_description; }
    TextFieldModel& categoryNameController() { return m_categoryName; }
    TextFieldModel& secondCategoryNameController() { return m_secondCategoryName; }
    TextFieldModel& variantNameController() { return m_variantName; }
    TextFieldModel& choiceGroupNameController() { return m_choiceGroupName; }
    TextFieldModel& choiceOptionController() { return m_choiceOption; }
    TextFieldModel& extraCategoryNameController() { return m_extraCategoryName; }

    // What additem hands to GeneralHelper::quickAddStoreItem, in that order.
    struct AddItemValues {
        QString categoryId; // the kept id, "null" when none was ever picked
        QString description;
        QString name; // trimmed
        QString nonVegType;
        std::optional<QString> picturePath;
        QString price;
        QString vegFlag;
    };
    AddItemValues additemValues() const;

    // Builds the seven values and awaits GeneralHelper::quickAddStoreItem.
    QCoro::Task<> additem(QPointer<QWidget> context);
    // The same with GeneralHelper's outcome: an Error when the request could not be sent or the
    // back end refused the item (then GeneralHelper::addedItemId() is "").
    QCoro::Task<Status> additemStatus(QPointer<QWidget> context);

    // The food-type pickers are screens: the catalogue screens install them here.
    using PickerOpener = void (*)(QWidget* context, ManageMenuProvider& state);
    static void installFoodTypePickers(PickerOpener dialog, PickerOpener sheet);
    // Opens the desktop dialog and returns at once; announces.
    void showVegNonVegDialog(QWidget* context);
    // Opens the phone bottom sheet and returns at once.
    void showVegNonvegButtomSheet(QWidget* context);

signals:
    void changed();

private:
    int m_foodTypeIndex = 0;
    QString m_foodTypeLabel = QStringLiteral("Veg");
    QString m_foodTypeIcon = QStringLiteral("veg.svg");
    std::optional<QString> m_picturePath;
    QString m_chosenCategoryName;
    std::optional<QString> m_chosenCategoryId;
    TextFieldModel m_itemName;
    TextFieldModel m_secondItemName;
    TextFieldModel m_price;
    TextFieldModel m_description;
    TextFieldModel m_categoryName;
    TextFieldModel m_secondCategoryName;
    TextFieldModel m_variantName;
    TextFieldModel m_choiceGroupName;
    TextFieldModel m_choiceOption;
    TextFieldModel m_extraCategoryName;
};

} // namespace kv
