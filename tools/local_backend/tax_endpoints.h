// The owner's tax settings on the local back end: the shop's tax registration, its taxes, and
// which item sizes of its menu carry which tax.
#pragma once

#include "local_backend/local_backend.h"
#include "local_backend/scripted_answers.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace kvtest {

class CatalogueService;

// Serves every shop's registration and taxes under "/api/TaxMaster/", in the second back end's
// envelope. The item sizes come from one shop's menu (the catalogue's item listing, read at each
// request, so the rows follow the owner's edits); any other shop has no items. A missing or
// malformed query value or body answers 400, an unknown tax or item size 404, both with
// "success" false, and nothing changes.
//
// Choices the real back end leaves open, made here:
// - A shop that registered nothing reads an empty registration list.
// - The rows of the item list are the menu's sizes, one row with size id 0 for an item without
//   sizes; a sized row is named "<item> (<size>)". An exclusive tax adds its percentage of the
//   net price to "final_amount"; an inclusive one is already in the price, its "tax_amount" being
//   the share of the price it makes up (net × p / (100 + p)). Each tax amount rounds to two
//   decimals and "final_amount" is the net price plus the rounded exclusive amounts, so the
//   figures on a row add up; a size carrying no exclusive tax keeps its net price as
//   "final_amount", as sent. "tax_list" is null for a size that carries no tax.
// - A size carrying a tax of one type takes no tax of the other type: the per-size add refuses
//   it (status 200, "success" false) and the apply-to-all leaves it out.
// - A change keeps the tax's type, as the owner's editor cannot change it, and a name another
//   tax of the shop holds (in any case) is refused like a duplicate addition.
class TaxService : public QObject {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;
    // The item listing, as CatalogueService::itemListing gives it: categories with "item_list",
    // items with "item_Id", "item_Name", "price" and "foodItemSizeList".
    using ItemListing = std::function<Json()>;

    struct Tax {
        qint64 id = 0;
        std::string name;
        Json percentage; // as it arrived: 5 stays 5, 5.0 stays 5.0
        int type = 0;    // 0 exclusive, any other value inclusive
    };
    struct Registration {
        std::string label, number;
    };
    // One row of the item list: an item size of the menu (size id 0: the item has no sizes).
    struct ItemSize {
        qint64 itemId = 0, sizeId = 0;
        std::string name;
        Json netPrice;
    };

    // The sizes follow the catalogue's menu for the catalogue's shop.
    TaxService(LocalBackend& backend, const CatalogueService& catalogue, QObject* parent = nullptr);
    TaxService(LocalBackend& backend, Json shopId, ItemListing items, QObject* parent = nullptr);

    // "/api/TaxMaster/<name>"; a name starting with "/" is already an address.
    static QString pathOf(const QString& endpoint);
    // Every endpoint this service answers, by name.
    static QList<QString> endpoints();

    // The texts the service answers with.
    static std::string registrationSavedMessage(); // "Tax registration saved"
    static std::string savedMessage();             // "Tax saved successfully"
    static std::string duplicateMessage();         // "Tax already exist..."
    static std::string deletedMessage();           // "Tax deleted successfully"
    static std::string appliedMessage();           // "Tax applied successfully"
    static std::string removedMessage();           // "Tax removed successfully"
    static std::string appliedToAllMessage();      // "Tax applied on all items"
    static std::string removedFromAllMessage();    // "Tax removed from all items"
    static std::string otherTypeMessage();         // "Other Type of Tax Applied"
    static std::string notFoundMessage();          // "Tax not found"

    // Scripted answers, as the other services take them: the next request (Times::Next) or every
    // request (Times::Always) to the endpoint gets `answer` instead and nothing changes. Scripts
    // are used in the order given; an Always script stays until clearScripts.
    using Times = ScriptedAnswers::Times;
    void script(const QString& endpoint, Answer answer, Times times = Times::Next);
    // The real answer (the change made at once), sent `ms` later.
    void delay(const QString& endpoint, int ms, Times times = Times::Next);
    void clearScripts();

    // The shop whose menu gives the item sizes; shop ids are compared as text ("101" is 101).
    const Json& shopId() const { return m_shopId; }

    std::optional<Registration> registration(const QString& shopId) const;
    void setRegistration(const QString& shopId, std::string label, std::string number);
    // The shop's taxes in the order they were made.
    std::vector<Tax> taxes(const QString& shopId) const;
    const Tax* tax(qint64 taxId) const;
    // Adds a tax to a shop and returns its id (ids are unique over all shops).
    qint64 addTax(const QString& shopId, std::string name, Json percentage, int type);
    // Links and unlinks a tax and an item size, with no checks.
    void applyTax(qint64 taxId, qint64 itemId, qint64 sizeId);
    void removeTax(qint64 taxId, qint64 itemId, qint64 sizeId);
    bool isApplied(qint64 taxId, qint64 itemId, qint64 sizeId) const;
    // The item sizes of a shop's menu now.
    std::vector<ItemSize> items(const QString& shopId) const;

    // The "data" of the answers, as the service sends them now.
    Json registrationListing(const QString& shopId) const;                 // GetTaxRegistrationNo
    Json taxListing(const QString& shopId) const;                          // GetAllStoreTax
    Json itemList(const QString& shopId, qint64 taxId, int taxType) const; // GetItemListForTax

private:
    struct ShopTaxes {
        std::optional<Registration> registration;
        std::vector<Tax> taxes;
    };
    using Link = std::tuple<qint64, qint64, qint64>; // tax, item, size
    using Handler = Answer (TaxService::*)(const RecordedRequest&);
    struct Route {
        const char* endpoint;
        Handler handler;
    };
    static const std::vector<Route>& routes();

    void install(const QString& endpoint, Handler handler);
    Tax* findTax(qint64 taxId, QString* shopId = nullptr);
    const Tax* findTax(qint64 taxId, QString* shopId = nullptr) const;
    // The taxes linked to a size, in the order the shop made them.
    std::vector<const Tax*> taxesOn(const QString& shopId, qint64 itemId, qint64 sizeId) const;
    bool carriesOtherType(const QString& shopId, qint64 itemId, qint64 sizeId, int type) const;
    Answer setAll(const RecordedRequest& request, bool apply);

    Answer getRegistration(const RecordedRequest& request);
    Answer saveRegistration(const RecordedRequest& request);
    Answer getTaxes(const RecordedRequest& request);
    Answer saveTax(const RecordedRequest& request);
    Answer deleteTax(const RecordedRequest& request);
    Answer getItemList(const RecordedRequest& request);
    Answer addTaxToSize(const RecordedRequest& request);
    Answer removeTaxFromSize(const RecordedRequest& request);
    Answer applyOnAll(const RecordedRequest& request);
    Answer removeOnAll(const RecordedRequest& request);

    LocalBackend& m_backend;
    Json m_shopId;
    ItemListing m_items;
    QHash<QString, ShopTaxes> m_shops; // by shop id text
    std::set<Link> m_links;
    ScriptedAnswers m_scripts;
    qint64 m_nextId = 1;
};

} // namespace kvtest
