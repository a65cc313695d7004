// Everything of the item editor but its widgets: the selection lists parallel to the shop's
// variants, choice groups and extra categories, the form's texts and rules, the food type, the
// category, the picture, and the save that turns it all into the item update. The desktop and the
// phone editor both drive it.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace kv {

class GeneralHelper;

class ItemEditorState : public QObject {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    enum class FoodType { Veg = 0, NonVeg = 1, Egg = 2 };

    // The shop's lists as the catalogue state holds them: the entries of the variant listing's
    // "data", the first choice entry's "choices_list", the first extra entry's
    // "extraCategoryList", and the item detail's "data". Missing or null parts are empty.
    struct ShopLists {
        Json variants = Json::array();
        Json choiceGroups = Json::array();
        Json extraCategories = Json::array();
        Json item = Json::object();
        static ShopLists from(const Json& variantListing, const Json& choiceListing,
                              const Json& extraListing, const Json& itemDetail);
        static ShopLists of(const GeneralHelper& helper);
    };

    struct VariantRow {
        bool ticked = false;
        QString id;
        QString price; // the row's price field
    };
    struct ChoiceRow {
        bool ticked = false;
        bool mandatory = false;
        bool limited = false; // "Multiple Selection Option"
        QString limit = QStringLiteral("0");
        QString id;
    };
    struct ExtraRow {
        bool ticked = false;
        bool mandatory = false;
        bool multiple = false;
        QString minimum; // edit mode's "Minimum" field
        QString maximum;
    };

    // The values the item update takes, in GeneralHelper::editStoreItem's order.
    struct ItemEdit {
        QString categoryId;
        QString description;
        Json choiceLinks = Json::array();
        Json extraLinks = Json::array();
        Json variantPrices = Json::array();
        bool extrasChanged = false;
        bool pictureChanged = false;
        bool hasVariants = false;
        QString itemId;
        QString name;
        QString foodType;
        std::optional<QString> picturePath;
        QString price;
        QString vegFlag;
    };

    // What one press of Save comes to before anything is sent.
    struct SavePlan {
        enum class Outcome {
            Send,
            Busy,        // still loading, or a save is running
            FieldsWrong, // fieldErrors says which
            NoCategory,  // the banner "Select Category"
            NoPrice,     // the toast "please enter price to proceed"
        };
        Outcome outcome = Outcome::Busy;
        QHash<QString, QString> fieldErrors; // by field name
        // Short toasts to show, in order (a ticked extra category without active options).
        QStringList toasts;
        ItemEdit edit;
    };

    enum class SaveOutcome {
        Refused, // the plan's outcome was not Send: nothing went out, the editor stays
        Failed,  // the update got no answer: the editor stays with the owner's entries
        Saved,   // the back end answered (whatever it said): the editor closes
    };
    struct SaveResult {
        SaveOutcome outcome = SaveOutcome::Refused;
        SavePlan plan;
    };

    ItemEditorState(QString itemId, QString categoryName, QString categoryId,
                    QObject* parent = nullptr);

    // ---- Texts of the editor ----
    static QString enterValidItemName() { return QStringLiteral("Enter Valid Item Name*"); }
    static QString enterValidPrice() { return QStringLiteral("Enter Valid Price*"); }
    static QString selectCategory() { return QStringLiteral("Select Category"); }
    static QString enterPriceToProceed() { return QStringLiteral("please enter price to proceed"); }
    static QString selectOneExtraOption() {
        return QStringLiteral(" Atleast select one extra category item to assign");
    }
    static QString pleaseWait() { return QStringLiteral("Please wait!!"); }

    // ---- Rules: the error text, or nothing when the value passes ----
    static std::optional<QString> itemNameError(const QString& name);
    static std::optional<QString> itemPriceError(const QString& price);
    // Price, "Minimum" and "Maximum" fields: digits with at most two decimals.
    static std::optional<QString> numberError(const QString& value);

    // ---- Loading ----
    bool loading() const { return m_loading; }
    // Runs the four loads, one after the other, then takes the food type and fills the lists.
    // An Error when a load gave nothing; the editor then stays loading.
    QCoro::Task<Status> fetchData(GeneralHelper& helper);
    // Takes the food type and the form's texts from the item and fills the selection lists, then
    // clears the loading flag (what fetchData does once its loads are in).
    void load(const ShopLists& lists);
    // A later catalogue change (an option switched, a reload): new lists, same selections.
    void refresh(const ShopLists& lists);
    const ShopLists& lists() const { return m_lists; }

    // One row per shop variant, choice group and extra category, in the shop's order. An
    // assignment whose variant or group is no longer in the shop's lists has no row and is
    // dropped.
    void addCheckList();
    const std::vector<VariantRow>& variants() const { return m_variants; }
    const std::vector<ChoiceRow>& choices() const { return m_choices; }
    const std::vector<ExtraRow>& extras() const { return m_extras; }

    // ---- Identity and category ----
    QString itemId() const { return m_itemId; }
    QString categoryName() const { return m_categoryName; }
    QString categoryId() const { return m_categoryId; }
    // Takes the picker's end: name and id change on a pick only, and only with an id.
    void takeCategoryPick(bool picked, const QString& name, const std::optional<QString>& id);

    // ---- Form texts ----
    QString name() const { return m_name; }
    QString price() const { return m_price; }
    QString description() const { return m_description; }
    void setName(const QString& name) { m_name = name; }
    void setPrice(const QString& price) { m_price = price; }
    void setDescription(const QString& description) { m_description = description; }

    // ---- Food type ----
    FoodType foodType() const { return m_foodType; }
    int foodTypeIndex() const { return int(m_foodType); }
    QString foodTypeLabel() const;
    // "veg.svg", "nonveg.svg", "egg.svg"
    QString foodTypeIcon() const;
    void setFoodType(FoodType type);
    // "1" Veg whatever the other holds; else "1" Non-Veg; else Egg.
    static FoodType foodTypeOf(const Json& isVeg, const Json& nonVegType);

    // ---- Tick handlers (positions outside the lists are ignored) ----
    void setVariantTicked(int at, bool ticked);
    void setVariantPrice(int at, const QString& price);
    void setChoiceTicked(int at, bool ticked);
    void setChoiceMandatory(int at, bool mandatory);
    void setChoiceLimited(int at, bool limited);
    // Taken only while the group's limit flag is set.
    void setChoiceLimit(int at, const QString& limit);
    // What the group's drop-down shows: its limit while the flag is set, else "0".
    QString shownChoiceLimit(int at) const;
    void setExtraTicked(int at, bool ticked);
    void setExtraMandatory(int at, bool mandatory);
    void setExtraMultiple(int at, bool multiple);
    void setExtraMinimum(int at, const QString& value);
    void setExtraMaximum(int at, const QString& value);
    bool extrasEditMode() const { return m_extrasEditMode; }
    void toggleExtrasEditMode() {
        m_extrasEditMode = !m_extrasEditMode;
        emit changed();
    }
    static QStringList limitValues();

    // ---- Picture ----
    enum class PictureArea { Stored, Upload, Chosen };
    // The stored picture's file name; empty when the item has none ("" or "null" or blanks).
    QString storedPicture() const;
    std::optional<QString> picturePath() const { return m_picturePath; }
    bool pictureChanged() const { return m_pictureChanged; }
    PictureArea pictureArea() const;
    // The delete icon over the stored or the chosen picture.
    void deletePicture();
    // The upload box's pick; nothing picked changes nothing.
    void pickPicture(const std::optional<QString>& path);

    // ---- Check and save ----
    // Every field's rule, by field name ("itemName", "itemPrice", "price<i>", "minimum<i>",
    // "maximum<i>"); empty when all pass.
    QHash<QString, QString> fieldErrors() const;
    SavePlan planSave() const;
    bool saving() const { return m_saving; }
    // Plans, sends the update through the catalogue state and tells the editor what to do with
    // the plan's messages. A press while a save runs is refused.
    QCoro::Task<SaveResult> save(GeneralHelper& helper);

signals:
    void changed();

private:
    QString m_itemId;
    QString m_categoryName;
    QString m_categoryId;
    bool m_loading = true;
    bool m_saving = false;
    ShopLists m_lists;
    QString m_name;
    QString m_price;
    QString m_description;
    FoodType m_foodType = FoodType::Veg;
    std::optional<QString> m_picturePath;
    bool m_pictureChanged = false;
    bool m_extrasEditMode = false;
    std::vector<VariantRow> m_variants;
    std::vector<ChoiceRow> m_choices;
    std::vector<ExtraRow> m_extras;
};

} // namespace kv
