// The stock service of the first back end on the local back end: the stock view and the stock
// insert over the owner's catalogue, so the view, the inserts and the catalogue's stock listing
// always tell the same figures.
#pragma once

#include "local_backend/local_backend.h"
#include "local_backend/scripted_answers.h"

#include <QList>
#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

namespace kvtest {

class CatalogueService;

// Serves the catalogue's shop under "/api/KavrelloWD/": "DisplayStock" answers the envelope
// whose "data" is the JSON text of the rows (one per item without variants, with "size_name"
// null, and one per variant of an item with variants, in the listing's order); another shop has
// no rows. "InsertItemStock" takes {"shopid", "itemid", "sizeid", "stock"} and sets that figure
// in the catalogue: a body that is no such record, a negative stock, another shop, an unknown
// item, or a size id that is not one of the item's variants (0 for an item without them)
// answers 400 or 404 with a message and changes nothing.
class StockService : public QObject {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    StockService(LocalBackend& backend, CatalogueService& catalogue, QObject* parent = nullptr);

    static QString pathOf(const QString& endpoint); // "/api/KavrelloWD/<endpoint>"
    static std::string insertedMessage();           // "Stock updated successfully"

    // The rows of the stock view now.
    Json stockRows() const;

    // Scripted answers, as the other services take them.
    using Times = ScriptedAnswers::Times;
    void script(const QString& endpoint, Answer answer, Times times = Times::Next);
    void delay(const QString& endpoint, int ms, Times times = Times::Next);
    void clearScripts();

private:
    Answer displayStock(const RecordedRequest& request);
    Answer insertItemStock(const RecordedRequest& request);

    CatalogueService& m_catalogue;
    ScriptedAnswers m_scripts;
};

} // namespace kvtest
