/*
 * Turns the shop's lists and one item's detail into editable rows and form texts, and turns those
 * back into one item update. Data comes in through fetchData(), which runs the helper's loads and
 * hands a snapshot to load(); the setters then change rows and texts, and changed() tells
 * listeners to redraw. On save, planSave() checks the form and builds the values without changing
 * any state, and save() sends them if the plan allows it. The loading and saving flags block
 * planning, so nothing is sent before load() has run or while another save is under way.
 */
#include "catalogue/item_editor_state.h"

#include "catalogue/manage_menu_provider.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/general_helper.h"
#include "foundation/app_pref.h"
#include "foundation/form_validation.h"

#include <QPointer>
#include <QRegularExpression>

#include <memory>

namespace kv {
namespace {

using Json = nlohmann::ordered_json;

// Accepts numbers alone: 1 and 1.0 pass, while the text "1", true and null do not. The type test
// comes first because get() throws on a value of the wrong type.
bool itemEditorIsOne(const Json& value) {
    return value.is_number() && value.get<double>() == 1.0;
}

QString itemEditorFlag(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

ItemEditorState::ShopLists ItemEditorState::ShopLists::from(const Json& variantListing,
                                                            const Json& choiceListing,
                                                            const Json& extraListing,
                                                            const Json& itemDetail) {
    ShopLists lists;
    lists.variants = CatalogueRecords::dataList(variantListing);
    lists.choiceGroups = CatalogueRecords::firstEntryList(choiceListing, "choices_list");
    lists.extraCategories = CatalogueRecords::firstEntryList(extraListing, "extraCategoryList");
    if (itemDetail.is_object()) {
        const auto data = itemDetail.find("data");
        // A detail whose "data" is absent, null or a list leaves the default empty object in
        // place, so readers of the item find an object either way.
        if (data != itemDetail.end() && data->is_object()) lists.item = *data;
    }
    return lists;
}

ItemEditorState::ShopLists ItemEditorState::ShopLists::of(const GeneralHelper& helper) {
    return from(helper.variantListing(), helper.choiceListing(), helper.extraListing(),
                helper.itemDetail());
}

ItemEditorState::ItemEditorState(QString itemId, QString categoryName, QString categoryId,
                                 QObject* parent)
    : QObject(parent), m_itemId(std::move(itemId)), m_categoryName(std::move(categoryName)),
      m_categoryId(std::move(categoryId)) {}

std::optional<QString> ItemEditorState::itemNameError(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z0-9 ]+$"));
    // The pattern allows ASCII letters, digits and spaces, so "Tea 2" passes and "Café" does not.
    // A name of spaces alone would match it, which is why the trimmed text is tested first.
    if (name.trimmed().isEmpty() || !pattern.match(name).hasMatch()) return enterValidItemName();
    return std::nullopt;
}

std::optional<QString> ItemEditorState::itemPriceError(const QString& price) {
    if (FormValidation::validate(price, true, true)) return enterValidPrice();
    return std::nullopt;
}

std::optional<QString> ItemEditorState::numberError(const QString& value) {
    return FormValidation::validate(value, true, true);
}

QCoro::Task<Status> ItemEditorState::fetchData(GeneralHelper& helper) {
    // The editor can be destroyed while a load is suspended. The pointer turns null then, and each
    // await is followed by a test of it before a member is touched; in that case the status of the
    // last load is returned and nothing is filled in.
    QPointer<ItemEditorState> self(this);
    const QString itemId = m_itemId;
    auto variants = helper.getVarientData();
    Status status = co_await std::move(variants);
    if (!status || !self) co_return status;
    auto choices = helper.getChoicesData();
    status = co_await std::move(choices);
    if (!status || !self) co_return status;
    auto extras = helper.getExtrasData();
    status = co_await std::move(extras);
    if (!status || !self) co_return status;
    auto detail = helper.getItemDetails(itemId);
    status = co_await std::move(detail);
    if (!status || !self) co_return status;
    // The snapshot reads all four listings from the helper, so it has to come after the last load.
    // An early return above skips it and leaves the loading flag set, which makes planSave()
    // answer Busy.
    load(ShopLists::of(helper));
    co_return Status::success();
}

void ItemEditorState::load(const ShopLists& lists) {
    // Has to come first: the texts below and addCheckList() read the stored copy, not the
    // argument.
    m_lists = lists;
    const Json& item = m_lists.item;
    m_name = CatalogueRecords::textOf(item, "item_Name");
    m_price = CatalogueRecords::textOf(item, "price");
    m_description = CatalogueRecords::textOf(item, "description");
    if (m_description == QStringLiteral("null")) m_description.clear();
    // Null is the fallback for a missing key. The object tests below are needed because value()
    // throws on anything that is not an object.
    const Json none;
    m_foodType = foodTypeOf(item.is_object() ? item.value("is_Veg", none) : none,
                            item.is_object() ? item.value("non_Veg_Type", none) : none);
    addCheckList();
    // Cleared once the rows are in place and before the signal, so a listener that sees loading()
    // false finds the filled form.
    m_loading = false;
    emit changed();
}

// The rows are not rebuilt, so ticks and typed prices survive. Variant and choice rows carry their
// own ids, but extra rows belong to a category by position alone, so this relies on the categories
// keeping their order.
void ItemEditorState::refresh(const ShopLists& lists) {
    m_lists = lists;
    emit changed();
}

// Works in two passes: first one unticked row per shop entry, then the item's assignments tick the
// row with the same id. With shop variants 3, 5 and 8 and an item size 5 at "120", the middle row
// is ticked with price "120" and the others stay blank. Calling it again discards the owner's
// changes to the rows.
void ItemEditorState::addCheckList() {
    m_variants.clear();
    m_choices.clear();
    m_extras.clear();
    const Json& item = m_lists.item;

    for (const Json& variant : m_lists.variants)
        m_variants.push_back({false, CatalogueRecords::textOf(variant, "id"), QString()});
    for (const Json& size : CatalogueRecords::listOf(item, "foodItemSizeList")) {
        const QString id = CatalogueRecords::textOf(size, "size_id");
        for (VariantRow& row : m_variants)
            if (row.id == id) {
                row.ticked = true;
                row.price = CatalogueRecords::textOf(size, "net_Price");
                break;
            }
    }

    for (const Json& group : m_lists.choiceGroups) {
        ChoiceRow row;
        row.id = CatalogueRecords::textOf(group, "preference_id");
        m_choices.push_back(row);
    }
    for (const Json& link : CatalogueRecords::listOf(item, "foodItemChoicesList")) {
        const QString id = CatalogueRecords::textOf(link, "preference_id");
        for (ChoiceRow& row : m_choices)
            if (row.id == id) {
                row.ticked = true;
                row.limit = CatalogueRecords::textOf(link, "preference_max_list");
                row.mandatory =
                    link.is_object() && itemEditorIsOne(link.value("is_mandatory", Json()));
                // A stored "0" means no limit: it leaves the flag off, while "3" sets it and shows
                // 3 in the drop-down.
                row.limited = row.limit != QStringLiteral("0");
                break;
            }
    }

    // The editable extras always start unticked: what the item has shows in view mode.
    m_extras.assign(m_lists.extraCategories.size(), ExtraRow{});
}

void ItemEditorState::takeCategoryPick(bool picked, const QString& name,
                                       const std::optional<QString>& id) {
    if (!picked || !id) return;
    m_categoryName = name;
    m_categoryId = *id;
    emit changed();
}

// The enum's number is the position in the provider's food type table, and planSave() sends the
// same number, so renumbering the enum would change both.
QString ItemEditorState::foodTypeLabel() const {
    return QString::fromLatin1(ManageMenuProvider::foodTypeAt(int(m_foodType)).label);
}

QString ItemEditorState::foodTypeIcon() const {
    return QString::fromLatin1(ManageMenuProvider::foodTypeAt(int(m_foodType)).icon);
}

void ItemEditorState::setFoodType(FoodType type) {
    m_foodType = type;
    emit changed();
}

ItemEditorState::FoodType ItemEditorState::foodTypeOf(const Json& isVeg, const Json& nonVegType) {
    if (CatalogueRecords::text(isVeg) == QStringLiteral("1")) return FoodType::Veg;
    if (CatalogueRecords::text(nonVegType) == QStringLiteral("1")) return FoodType::NonVeg;
    return FoodType::Egg;
}

void ItemEditorState::setVariantTicked(int at, bool ticked) {
    if (at < 0 || at >= int(m_variants.size())) return;
    m_variants[at].ticked = ticked;
    emit changed();
}

// Sends no changed(), unlike the tick handlers, so typing a price triggers no refresh. The extras'
// minimum and maximum setters do the same.
void ItemEditorState::setVariantPrice(int at, const QString& price) {
    if (at < 0 || at >= int(m_variants.size())) return;
    m_variants[at].price = price;
}

void ItemEditorState::setChoiceTicked(int at, bool ticked) {
    if (at < 0 || at >= int(m_choices.size())) return;
    m_choices[at].ticked = ticked;
    emit changed();
}

void ItemEditorState::setChoiceMandatory(int at, bool mandatory) {
    if (at < 0 || at >= int(m_choices.size())) return;
    m_choices[at].mandatory = mandatory;
    emit changed();
}

// The limit text is kept when the flag goes off. A group at "3" shows and saves "0" while
// unlimited, and returns to "3" when the flag is set again.
void ItemEditorState::setChoiceLimited(int at, bool limited) {
    if (at < 0 || at >= int(m_choices.size())) return;
    m_choices[at].limited = limited;
    emit changed();
}

void ItemEditorState::setChoiceLimit(int at, const QString& limit) {
    // The position tests must stay in front of the flag test, which already indexes the row.
    if (at < 0 || at >= int(m_choices.size()) || !m_choices[at].limited) return;
    m_choices[at].limit = limit;
    emit changed();
}

QString ItemEditorState::shownChoiceLimit(int at) const {
    if (at < 0 || at >= int(m_choices.size()) || !m_choices[at].limited) return QStringLiteral("0");
    return m_choices[at].limit;
}

void ItemEditorState::setExtraTicked(int at, bool ticked) {
    if (at < 0 || at >= int(m_extras.size())) return;
    m_extras[at].ticked = ticked;
    emit changed();
}

void ItemEditorState::setExtraMandatory(int at, bool mandatory) {
    if (at < 0 || at >= int(m_extras.size())) return;
    m_extras[at].mandatory = mandatory;
    emit changed();
}

// Switching this off keeps the typed minimum and maximum, but fieldErrors() then skips them and
// planSave() sends "0" for both.
void ItemEditorState::setExtraMultiple(int at, bool multiple) {
    if (at < 0 || at >= int(m_extras.size())) return;
    m_extras[at].multiple = multiple;
    emit changed();
}

void ItemEditorState::setExtraMinimum(int at, const QString& value) {
    if (at < 0 || at >= int(m_extras.size())) return;
    m_extras[at].minimum = value;
}

void ItemEditorState::setExtraMaximum(int at, const QString& value) {
    if (at < 0 || at >= int(m_extras.size())) return;
    m_extras[at].maximum = value;
}

QStringList ItemEditorState::limitValues() {
    QStringList values;
    for (int value = 0; value <= 9; ++value)
        values << QString::number(value);
    return values;
}

QString ItemEditorState::storedPicture() const {
    const QString name = CatalogueRecords::textOf(m_lists.item, "item_Image");
    // A failed upload leaves a blank where a name should be; it names no picture.
    if (name.trimmed().isEmpty() || name == QStringLiteral("null")) return QString();
    return name;
}

// A chosen file wins over the stored picture, and the changed flag hides the stored one. For an
// item with a stored picture, deleting leads from Stored to Upload, a pick leads to Chosen, and
// deleting that pick leads back to Stored.
ItemEditorState::PictureArea ItemEditorState::pictureArea() const {
    if (m_picturePath) return PictureArea::Chosen;
    if (!m_pictureChanged && !storedPicture().isEmpty()) return PictureArea::Stored;
    return PictureArea::Upload;
}

void ItemEditorState::deletePicture() {
    switch (pictureArea()) {
    case PictureArea::Chosen:
        // The stored picture shows again, even after it had been removed.
        m_picturePath.reset();
        m_pictureChanged = false;
        break;
    case PictureArea::Stored:
        m_pictureChanged = true;
        break;
    case PictureArea::Upload:
        return;
    }
    emit changed();
}

void ItemEditorState::pickPicture(const std::optional<QString>& path) {
    if (!path) return;
    m_picturePath = path;
    m_pictureChanged = true;
    emit changed();
}

QHash<QString, QString> ItemEditorState::fieldErrors() const {
    QHash<QString, QString> errors;
    if (const auto error = itemNameError(m_name)) errors.insert(QStringLiteral("itemName"), *error);
    if (const auto error = itemPriceError(m_price))
        errors.insert(QStringLiteral("itemPrice"), *error);
    // The number in the key is the row's position, not the variant's id: "price2" is the third
    // row. Unticked rows are skipped because they are not sent.
    for (int at = 0; at < int(m_variants.size()); ++at)
        if (m_variants[at].ticked)
            if (const auto error = numberError(m_variants[at].price))
                errors.insert(QStringLiteral("price%1").arg(at), *error);
    if (m_extrasEditMode)
        for (int at = 0; at < int(m_extras.size()); ++at) {
            if (!m_extras[at].multiple) continue;
            if (const auto error = numberError(m_extras[at].minimum))
                errors.insert(QStringLiteral("minimum%1").arg(at), *error);
            if (const auto error = numberError(m_extras[at].maximum))
                errors.insert(QStringLiteral("maximum%1").arg(at), *error);
        }
    return errors;
}

// The checks run in a fixed order and the first failure decides the outcome: busy, wrong fields,
// no category, no price. The price comes last because it depends on whether a ticked variant was
// collected.
ItemEditorState::SavePlan ItemEditorState::planSave() const {
    SavePlan plan;
    // The untouched plan already carries the outcome Busy.
    if (m_loading || m_saving) return plan;
    plan.fieldErrors = fieldErrors();
    if (!plan.fieldErrors.isEmpty()) {
        plan.outcome = SavePlan::Outcome::FieldsWrong;
        return plan;
    }
    if (m_categoryName.isEmpty()) {
        plan.outcome = SavePlan::Outcome::NoCategory;
        return plan;
    }

    ItemEdit& edit = plan.edit;
    const std::string itemId = m_itemId.toStdString();
    for (const VariantRow& row : m_variants) {
        if (!row.ticked) continue;
        edit.variantPrices.push_back({{"Item_Id", itemId},
                                      {"Size_ID", row.id.toStdString()},
                                      {"Net_Price", row.price.toStdString()}});
    }
    const std::string shopId = AppPref::textOrNull(AppPref::getShopId()).toStdString();
    for (const ChoiceRow& row : m_choices) {
        if (!row.ticked) continue;
        const QString limit = row.limited ? row.limit : QStringLiteral("0");
        edit.choiceLinks.push_back({{"item_id", itemId},
                                    {"preference_id", row.id.toStdString()},
                                    {"is_mandatory", itemEditorFlag(row.mandatory).toStdString()},
                                    {"preference_max_list", limit.toStdString()},
                                    {"shop_id", shopId}});
    }
    if (m_extrasEditMode) {
        const Json& categories = m_lists.extraCategories;
        for (std::size_t at = 0; at < m_extras.size(); ++at) {
            const ExtraRow& row = m_extras[at];
            // The position test matters because refresh() can bring in fewer categories than there
            // are rows.
            if (!row.ticked || at >= categories.size()) continue;
            QStringList active;
            for (const Json& option :
                 CatalogueRecords::listOf(categories[at], "extraCategoryOptionList"))
                if (option.is_object() && itemEditorIsOne(option.value("status", Json())))
                    active << CatalogueRecords::textOf(option, "ingredient_id");
            // A category without active options is left out with a toast, but the save goes on, so
            // a plan to send can still carry toasts. With options 4 and 9 active and 7 switched
            // off, the ids sent would be "4,9".
            if (active.isEmpty()) {
                plan.toasts << selectOneExtraOption();
                continue;
            }
            const QString zero = QStringLiteral("0");
            edit.extraLinks.push_back(
                {{"item_id", itemId},
                 {"custom_cat_id",
                  CatalogueRecords::textOf(categories[at], "custom_cat_id").toStdString()},
                 {"ingredient_ids_assign", active.join(QLatin1Char(',')).toStdString()},
                 {"is_mandatory", itemEditorFlag(row.mandatory).toStdString()},
                 {"selection_type", itemEditorFlag(row.multiple).toStdString()},
                 {"min_value", (row.multiple ? row.minimum : zero).toStdString()},
                 {"max_value", (row.multiple ? row.maximum : zero).toStdString()}});
        }
    }

    edit.categoryId = m_categoryId;
    edit.description = m_description;
    // Outside edit mode the extra links stay empty, and this flag is what tells that apart from an
    // edit that ticked nothing.
    edit.extrasChanged = m_extrasEditMode;
    edit.picturePath = m_picturePath;
    // Without a new file the update sends the stored name, or none once it was removed; a
    // stored name that names no picture is not sent back either.
    edit.pictureChanged = m_pictureChanged || (!m_picturePath && storedPicture().isEmpty());
    edit.hasVariants = !edit.variantPrices.empty();
    edit.itemId = m_itemId;
    edit.name = m_name;
    edit.foodType = QString::number(int(m_foodType));
    edit.price = m_price;
    // Non-Veg and Egg both give "0" here and differ in the food type alone: Veg sends "0" with
    // flag "1", Egg sends "2" with flag "0".
    edit.vegFlag = itemEditorFlag(m_foodType == FoodType::Veg);

    // Text that does not parse as a number counts as 0. An item price of 0 is accepted when at
    // least one variant is ticked, since the variants then carry the prices.
    if (!edit.hasVariants && !(m_price.toDouble() > 0)) {
        plan.outcome = SavePlan::Outcome::NoPrice;
        return plan;
    }
    plan.outcome = SavePlan::Outcome::Send;
    return plan;
}

QCoro::Task<ItemEditorState::SaveResult> ItemEditorState::save(GeneralHelper& helper) {
    SaveResult result;
    result.plan = planSave();
    if (result.plan.outcome != SavePlan::Outcome::Send) co_return result;
    // Set before the first suspension, so a second press during the update gets Busy from
    // planSave().
    m_saving = true;
    QPointer<ItemEditorState> self(this);
    const ItemEdit edit = result.plan.edit;
    // The update ends in an error also when the back end answered but refused it; only an
    // update without an answer is followed by no reload, so the catalogue state's announcement
    // tells the two apart.
    auto answered = std::make_shared<bool>(false);
    // Connected before the update starts, so that an announcement made early in the call is not
    // missed. The lambda shares ownership of the flag, and the connection ends by itself if the
    // editor is destroyed.
    const QMetaObject::Connection reload =
        connect(&helper, &GeneralHelper::changed, this, [answered] { *answered = true; });
    auto update = helper.editStoreItem(
        edit.categoryId, edit.description, edit.choiceLinks, edit.extraLinks, edit.variantPrices,
        edit.extrasChanged, edit.pictureChanged, edit.hasVariants, edit.itemId, edit.name,
        edit.foodType, edit.picturePath, edit.price, edit.vegFlag);
    const Status status = co_await std::move(update);
    disconnect(reload);
    // The result and the flag live in the coroutine, so after the await this member is the one
    // thing that needs the editor to be alive.
    if (self) m_saving = false;
    // The condition groups as (status or answered). An error with an announcement counts as Saved;
    // an error without one is Failed.
    result.outcome = status || *answered ? SaveOutcome::Saved : SaveOutcome::Failed;
    co_return result;
}

} // namespace kv
