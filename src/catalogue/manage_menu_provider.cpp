/*
 * Collects what the add-item form has gathered and turns it into the values of one quick-add
 * request. Pickers and fields write into this object, changed tells listeners to read it again,
 * and additemValues converts the current state at the moment of sending. The picker screens are
 * reached through two file-wide function pointers, so installFoodTypePickers has to run before a
 * show call can open anything.
 */
#include "catalogue/manage_menu_provider.h"

#include "catalogue/general_helper.h"
#include "foundation/app_registry.h"

#include <array>

namespace kv {

namespace {

constexpr std::array<ManageMenuProvider::FoodType, ManageMenuProvider::foodTypeCount>
    kManageMenuFoodTypes{{
        {0, "Veg", "veg.svg"},
        {1, "Non-Veg", "nonveg.svg"},
        {2, "Egg", "egg.svg"},
    }};

// Filled by the catalogue screens at start; without them the pickers open nothing.
ManageMenuProvider::PickerOpener manageMenuDialogOpener = nullptr;
ManageMenuProvider::PickerOpener manageMenuSheetOpener = nullptr;

} // namespace

ManageMenuProvider::ManageMenuProvider(QObject* parent) : QObject(parent) {}

ManageMenuProvider::FoodType ManageMenuProvider::foodTypeAt(int index) {
    if (index < 0 || index >= foodTypeCount) return kManageMenuFoodTypes[0];
    return kManageMenuFoodTypes[std::size_t(index)];
}

void ManageMenuProvider::setFoodType(int index) {
    // Checked here as well because foodTypeAt answers Veg for a bad index, which would overwrite
    // the present choice.
    if (index < 0 || index >= foodTypeCount) return;
    const FoodType row = foodTypeAt(index);
    m_foodTypeIndex = row.index;
    m_foodTypeLabel = QString::fromLatin1(row.label);
    m_foodTypeIcon = QString::fromLatin1(row.icon);
    emit changed();
}

void ManageMenuProvider::setPicturePath(std::optional<QString> path) {
    // Setting the same path again announces nothing, unlike setFoodType, which emits even for the
    // row already chosen.
    if (path == m_picturePath) return;
    m_picturePath = std::move(path);
    emit changed();
}

void ManageMenuProvider::setChosenCategoryName(const QString& name) {
    if (name == m_chosenCategoryName) return;
    m_chosenCategoryName = name;
    emit changed();
}

void ManageMenuProvider::setChosenCategoryId(std::optional<QString> id) {
    m_chosenCategoryId = std::move(id);
}

void ManageMenuProvider::takeCategoryPick(bool picked, const QString& name,
                                          std::optional<QString> id) {
    if (!picked) return;
    // The id goes first because it is stored silently; a listener woken by the name change then
    // reads the matching id.
    setChosenCategoryId(std::move(id));
    setChosenCategoryName(name);
}

ManageMenuProvider::AddItemValues ManageMenuProvider::additemValues() const {
    // The comparisons are exact: a label outside the table counts as Egg.
    const bool veg = m_foodTypeLabel == QStringLiteral("Veg");
    const bool nonVeg = m_foodTypeLabel == QStringLiteral("Non-Veg");
    AddItemValues values;
    values.categoryId = m_chosenCategoryId.value_or(QStringLiteral("null"));
    values.description = m_description.text();
    values.name = m_itemName.text().trimmed();
    // Veg gives nonVegType "0" with vegFlag "1", Non-Veg gives "1" with "0", and Egg gives "2"
    // with "0".
    values.nonVegType = veg      ? QStringLiteral("0")
                        : nonVeg ? QStringLiteral("1")
                                 : QStringLiteral("2");
    values.picturePath = m_picturePath;
    values.price = m_price.text();
    values.vegFlag = veg ? QStringLiteral("1") : QStringLiteral("0");
    return values;
}

QCoro::Task<> ManageMenuProvider::additem(QPointer<QWidget> context) {
    auto adding = additemStatus(context);
    // The outcome is dropped here; a caller that has to react to a failure awaits additemStatus
    // instead.
    const Status status = co_await std::move(adding);
    Q_UNUSED(status);
}

QCoro::Task<Status> ManageMenuProvider::additemStatus(QPointer<QWidget> context) {
    Q_UNUSED(context); // the catalogue state is the one registered for the run
    GeneralHelper& helper = AppRegistry::get<GeneralHelper>();
    // This local lives in the coroutine until the request ends, and typing in the form meanwhile
    // does not alter it.
    AddItemValues values = additemValues();
    auto adding = helper.quickAddStoreItem(values.categoryId, values.description, values.name,
                                           values.nonVegType, values.picturePath, values.price,
                                           values.vegFlag);
    const Status status = co_await std::move(adding);
    co_return status;
}

void ManageMenuProvider::installFoodTypePickers(PickerOpener dialog, PickerOpener sheet) {
    manageMenuDialogOpener = dialog;
    manageMenuSheetOpener = sheet;
}

void ManageMenuProvider::showVegNonVegDialog(QWidget* context) {
    if (manageMenuDialogOpener) manageMenuDialogOpener(context, *this);
    // Announces even when no dialog opener is installed; the bottom-sheet call emits nothing
    // itself.
    emit changed();
}

void ManageMenuProvider::showVegNonvegButtomSheet(QWidget* context) {
    if (manageMenuSheetOpener) manageMenuSheetOpener(context, *this);
}

} // namespace kv
