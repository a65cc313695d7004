// The variant assignment of the item just added, without its page: one row per shop variant with
// its tick and price text, prepared from the item's stored sizes, and SAVE, which assigns each
// ticked row with a valid price, one request after the other.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace kv {

class GeneralHelper;

class VariantAssignment : public QObject {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    static QString invalidPriceText() { return QStringLiteral("Enter Valid Price"); }
    static QString assignedText() { return QStringLiteral("Variant Assigned Successfully"); }
    static QString noItemText() { return QStringLiteral("Something Went Wrong"); }

    explicit VariantAssignment(GeneralHelper& helper, QObject* parent = nullptr);

    // Set at creation; cleared when the first load ends (also when it fails: the page then shows
    // its rows or its tutorial from what the cache holds). Set again while the add sheet adds.
    bool isLoading() const { return m_loading; }
    void setLoading(bool loading);

    // The item the page assigns to: GeneralHelper's last added item; none while that is "" or
    // "null".
    static bool hasItem(const QString& addedItemId);

    // The load: the shop's variants, the item's stored links, then the rows. An item id that
    // names no item is not asked for; its rows start unticked.
    QCoro::Task<Status> fetchData();

    // The rows again from the variant list now cached: all unticked at "0", then each stored
    // size of the item whose id is a shop variant ticks that row with its stored price. A stored
    // size of a variant the shop no longer has is passed over.
    void addCheckList();

    // Counts the rebuilds of the rows, so a page makes its row widgets again only then.
    int listGeneration() const { return m_generation; }
    int rowCount() const { return int(m_checks.size()); }
    const QList<bool>& variantChecks() const { return m_checks; }
    const QStringList& variantIds() const { return m_ids; }
    const QStringList& variantPrices() const { return m_prices; }
    // The row's variant name, as the variant list has it now.
    QString sizeName(int row) const;
    void setTicked(int row, bool ticked);
    // The text of the row's price field; the page writes it back as the owner types.
    void setPrice(int row, const QString& price);

    // Digits, optionally a point and one or two more; no sign, no blanks.
    static bool validPrice(const QString& price);

    // A SAVE is under way: presses are ignored until it ends.
    bool isSaving() const { return m_saving; }

    struct SaveReport {
        enum class Outcome {
            Ignored, // a SAVE was already running
            NoItem,  // no item to assign to: nothing sent, the failure toast
            Nothing, // no row ticked: nothing sent, nothing shown
            Closed,  // every ticked row valid and taken: the success toast, and the page closes
            Stays,   // a row was invalid or not taken: the page stays open
        };
        Outcome outcome = Outcome::Nothing;
        // One "Enter Valid Price" per ticked row with an invalid price, in row order.
        QStringList failures;
        int sent = 0;
        int taken = 0;
    };
    QCoro::Task<SaveReport> save();
    // {"Item_Id", "Size_ID", "price"} of each assignment the last SAVE sent.
    const Json& assignedVariants() const { return m_assigned; }

signals:
    void changed();

private:
    GeneralHelper& m_helper;
    bool m_loading = true;
    bool m_detailLoaded = false;
    bool m_saving = false;
    int m_generation = 0;
    QList<bool> m_checks;
    QStringList m_ids;
    QStringList m_prices;
    QStringList m_names;
    Json m_assigned = Json::array();
};

} // namespace kv
