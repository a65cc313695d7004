// The owner's catalogue on the local back end: categories, items, variants, choice groups,
// extras and stock that the catalogue requests change and the listings and the counter's menu read.
#pragma once

#include "local_backend/local_backend.h"
#include "local_backend/scripted_answers.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <vector>

namespace kvtest {

// Serves one shop. Every catalogue endpoint of the second back end answers in its envelope with
// status 200 when the request is sound; a malformed body or an unknown record answers 400 or 404
// with "success" false and changes nothing. Listings asked for another shop answer as for a shop
// with an empty catalogue. Ids are numbers on the wire, as the real back end sends them.
class CatalogueService : public QObject {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    CatalogueService(LocalBackend& backend, Json shopId, QObject* parent = nullptr);

    // The address of an endpoint: "/api/BulkEdit/<name>" for the two option listings, else
    // "/api/MenuMaster/<name>". A name starting with "/" is already an address.
    static QString pathOf(const QString& endpoint);
    // Every endpoint this service answers, by name.
    static QList<QString> endpoints();

    // Fills the catalogue from a counter menu (categories with "ItemListWidget"): sizes become
    // shop variants (by name), add-on groups extra categories (by "CustomItemId"), preference
    // groups choice groups (by name), each with its item's links. The item codes and taxes are
    // kept for the counter's menu.
    void loadMenu(const Json& menuCategories);
    // The counter's menu built from the catalogue now, the shape loadMenu reads: switched-off
    // categories, items, variants, groups and options are left out.
    Json counterMenu() const;
    // Answers the counter's menu request (the first back end) from the catalogue at each request.
    void serveCounterMenu();

    // Scripted answers. The next request (Times::Next) or every request (Times::Always) to the
    // endpoint gets `answer` instead, and the catalogue stays as it was. Scripts are used in the
    // order they were given; an Always script stays first until clearScripts.
    using Times = ScriptedAnswers::Times;
    void script(const QString& endpoint, Answer answer, Times times = Times::Next);
    // The real answer (the change made at once), sent `ms` later.
    void delay(const QString& endpoint, int ms, Times times = Times::Next);
    // The real answer (the change made at once), sent when the hold is released.
    void hold(const QString& endpoint, AnswerHold* hold, Times times = Times::Next);
    void clearScripts();

    // The state, as the listings give it ("data" of each answer for this shop).
    Json categoryListing() const;                              // GetCategoryShopWise
    Json itemListing(std::optional<qint64> cateId = {}) const; // GetItemDetailsByShopIdMaster
    Json itemDetail(qint64 itemId) const; // GetItemDetailsByItemId; null if none
    Json variantListing() const;          // GetVariantList
    Json choiceListing() const;           // GetChoicesWithOption
    Json extraListing() const;            // GetExtraWithOption
    Json stockListing() const;            // GetItemDetailsByShopIdMasterStock
    // A picture an upload stored; folder "CategoryImages" or "FoodItemImages". Empty if none.
    QByteArray picture(const QString& folder, const QString& name) const;
    // Sets a stock figure: of the item, or of the item in one variant.
    void setStock(qint64 itemId, std::optional<qint64> sizeId, Json figure);

    const Json& shopId() const { return m_shopId; }

private:
    struct Category {
        qint64 id = 0;
        std::string name, image, description;
        qint64 position = 0;
        int status = 1;
    };
    struct ItemSize {
        qint64 sizeId = 0;
        Json price;
        Json taxes = Json::array();
        Json stock = 0;
    };
    struct ChoiceLink {
        qint64 groupId = 0;
        Json mandatory = 0, maxList = 0;
    };
    struct ExtraLink {
        qint64 catId = 0;
        Json mandatory = 0, selectionType = 0, minValue = 0, maxValue = 0;
        std::vector<qint64> optionIds;
    };
    struct Item {
        qint64 id = 0, cateId = 0;
        std::string name, image, description, code;
        Json price = 0;
        int status = 1;
        Json isVeg = 1, nonVegType = 0;
        Json taxes = Json::array();
        Json stock = 0;
        std::vector<ItemSize> sizes;
        std::vector<ChoiceLink> choices;
        std::vector<ExtraLink> extras;
    };
    struct Variant {
        qint64 id = 0;
        std::string name;
        int status = 1;
    };
    struct ChoiceOption {
        qint64 id = 0;
        std::string name;
    };
    struct ChoiceGroup {
        qint64 id = 0;
        std::string name;
        int active = 1;
        std::vector<ChoiceOption> options;
    };
    struct OptionPrice {
        qint64 entryId = 0, sizeId = 0;
        Json price;
    };
    struct ExtraOption {
        qint64 id = 0;
        std::string name;
        int status = 1, isVeg = 1, isSize = 0;
        Json price = 0;
        std::vector<OptionPrice> prices;
    };
    struct ExtraCategory {
        qint64 id = 0;
        std::string name;
        int status = 1;
        std::vector<ExtraOption> options;
    };
    using Handler = Answer (CatalogueService::*)(const RecordedRequest&);
    struct Route {
        const char* endpoint;
        Handler handler;
    };
    static const std::vector<Route>& routes();

    void install(const QString& endpoint, Handler handler);
    bool ownShop(const QString& shopId) const;
    bool ownShop(const Json& shopId) const;
    void storePicture(const QString& folder, const QString& name, QByteArray bytes);

    Category* category(qint64 id);
    Item* item(qint64 id);
    Variant* variant(qint64 id);
    ChoiceGroup* choiceGroup(qint64 id);
    ExtraCategory* extraCategory(qint64 id);
    ExtraOption* extraOption(qint64 id, ExtraCategory** owner = nullptr);
    const Variant* variant(qint64 id) const;
    const ChoiceGroup* choiceGroup(qint64 id) const;
    const ExtraCategory* extraCategory(qint64 id) const;
    std::vector<const Category*> orderedCategories() const;
    void noteId(qint64 id) { m_nextId = std::max(m_nextId, id + 1); }
    Answer counterMenuAnswer(const RecordedRequest& request);
    Json sizeEntries(const Item& item, bool withStock) const;
    // The fields the quick add and the item edit share, and the picture sent with them.
    std::optional<Answer> readItemFields(const Json& body, Item& item,
                                         std::optional<QByteArray>& picture);
    // A link as a request sends it; a refusal when it is malformed or names an unknown record.
    std::optional<Answer> readChoiceLink(const Json& source, const char* maxKey, ChoiceLink& link);
    std::optional<Answer> readExtraLink(const Json& source, const char* catKey, ExtraLink& link);

    // Categories, items, stock.
    Answer getCategories(const RecordedRequest& request);
    Answer addStoreCategory(const RecordedRequest& request);
    Answer uploadCategoryImage(const RecordedRequest& request);
    Answer deleteCategory(const RecordedRequest& request);
    Answer changeCategoryStatus(const RecordedRequest& request);
    Answer updateCategoryPosition(const RecordedRequest& request);
    Answer getItems(const RecordedRequest& request);
    Answer getItemDetail(const RecordedRequest& request);
    Answer quickAddItem(const RecordedRequest& request);
    Answer editItem(const RecordedRequest& request);
    Answer changeItemStatus(const RecordedRequest& request);
    Answer deleteItem(const RecordedRequest& request);
    Answer getStock(const RecordedRequest& request);
    // Variants, choices, extras.
    Answer getVariants(const RecordedRequest& request);
    Answer addUpdateVariant(const RecordedRequest& request);
    Answer deleteVariant(const RecordedRequest& request);
    Answer assignVariant(const RecordedRequest& request);
    Answer getChoices(const RecordedRequest& request);
    Answer addChoices(const RecordedRequest& request);
    Answer addChoiceOption(const RecordedRequest& request);
    Answer updateChoiceName(const RecordedRequest& request);
    Answer changeChoiceStatus(const RecordedRequest& request);
    Answer deleteChoice(const RecordedRequest& request);
    Answer deleteChoiceOption(const RecordedRequest& request);
    Answer assignChoice(const RecordedRequest& request);
    Answer getExtras(const RecordedRequest& request);
    Answer addExtraCategory(const RecordedRequest& request);
    Answer changeExtraCategoryStatus(const RecordedRequest& request);
    Answer deleteExtraCategory(const RecordedRequest& request);
    Answer addExtraOption(const RecordedRequest& request);
    Answer updateExtraOption(const RecordedRequest& request);
    Answer changeExtraOptionStatus(const RecordedRequest& request);
    Answer deleteExtraOption(const RecordedRequest& request);
    Answer checkExtraOptionAssigned(const RecordedRequest& request);
    Answer assignExtra(const RecordedRequest& request);

    LocalBackend& m_backend;
    Json m_shopId;
    std::vector<Category> m_categories; // in the order they were made
    std::vector<Item> m_items;
    std::vector<Variant> m_variants;
    std::vector<ChoiceGroup> m_choiceGroups;
    std::vector<ExtraCategory> m_extraCategories;
    QHash<QString, QByteArray> m_pictures; // "<folder>/<name>"
    ScriptedAnswers m_scripts;
    qint64 m_nextId = 1; // one counter for every kind of record
    int m_uploads = 0;
};

} // namespace kvtest
