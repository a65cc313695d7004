// The state an extras page shares with its option forms: the per-variant ticks and prices of the
// add and edit option forms, and on the assignment page the per-category ticks and settings that
// SAVE assigns to the item just added. Every list runs parallel to GeneralHelper's cached list:
// entry i belongs to the i-th variant or the i-th extra category.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

#include <nlohmann/json.hpp>

namespace kv {

class GeneralHelper;

// The inline errors of one category's "Minimum" and "Maximum" fields.
struct ExtraLimitErrors {
    std::optional<QString> minimum;
    std::optional<QString> maximum;
    bool ok() const { return !minimum && !maximum; }
};

class ExtrasPageState : public QObject {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;
    // ShopList: the extras list of the catalogue page (its switches run on without waiting).
    // Assignment: the extras page of the item just added (switches wait behind the busy flag, and
    // the preparation also rebuilds the per-category lists from the item's stored links).
    enum class Kind { ShopList, Assignment };

    ExtrasPageState(Kind kind, GeneralHelper& helper, QObject* parent = nullptr);

    Kind kind() const { return m_kind; }
    GeneralHelper& helper() const { return m_helper; }

    // The cached records: the shop's extra categories, and its variants in the order of every
    // per-variant list.
    const Json& categories() const;
    const Json& variants() const;
    int variantCount() const;
    // No categories to show: the count is 0 or the listing holds none (a failed fetch empties it).
    bool noCategories() const;

    // ---- Per-variant state of the option forms ----
    bool isLoading = true;
    bool isVeg = true;
    bool addContainsSize = false;
    QList<bool> addSizeChecks;
    Json addSizeList = Json::array();
    Json editSizeList = Json::array();
    bool editContainsSize = false;
    QStringList variantIds;
    QStringList editSizePrices;
    QStringList editSizeIds;
    QList<bool> editSizeChecks;

    // ---- Per-category state of the assignment page ----
    QStringList categoryIds;
    QList<bool> categoryChecks;
    QList<bool> categorySelections;
    QList<bool> mandatoryChecks;
    QList<bool> multipleSelectionChecks;
    QStringList minimumTexts;
    QStringList maximumTexts;

    // The load: extras, variants (and on the assignment page the item's details), then the
    // preparation; the busy flag clears whatever the outcome. The error of the first step that
    // failed, for the page's failure toast.
    QCoro::Task<Status> fetchExtrasData();
    // The preparation from the cached lists (and the item's stored links). A stored link whose
    // category is not in the shop's list is skipped.
    void addCheckList();
    // Loads an option into the edit state. A stored price whose variant is not among the shop's
    // variants is skipped.
    void checkData(const Json& option);

    // Announces a change made to the public fields.
    void announce() { emit changed(); }

    // ---- Card actions ----
    void tickCategory(int position, bool ticked);
    void setMandatory(int position, bool ticked);
    void setMultipleSelection(int position, bool ticked);
    // Typing in a card's fields: kept without a redraw, so the field keeps its focus.
    void setMinimumText(int position, const QString& text);
    void setMaximumText(int position, const QString& text);

    // The category switch: "1" for a category whose status is 0, else "0".
    QCoro::Task<void> switchCategory(Json category);
    // The option tick: "1" for an option whose status is 0, else "0".
    QCoro::Task<void> switchOption(Json option);
    // The deletes, awaited; then the preparation (always for an option; for a category on the
    // assignment page). False when a delete of this page is still running (the press is ignored).
    QCoro::Task<bool> deleteOption(QString optionId);
    QCoro::Task<bool> deleteCategory(QString categoryId);
    bool deleting() const { return m_deleting; }

    // ---- SAVE of the assignment page ----
    enum class SaveOutcome {
        Ignored, // an earlier SAVE still runs
        NoItem,  // the item id is empty or "null": nothing sent
        Invalid, // a selected category's limits failed their rule: nothing sent, page stays
        Done,    // every selected category went (or was toasted); the page closes
    };
    // One assignment per selected category with options on, each awaited, in list order.
    QCoro::Task<SaveOutcome> save();
    bool saving() const { return m_saving; }
    // The inline errors SAVE found, by category position; cleared by the next SAVE and by the
    // preparation.
    ExtraLimitErrors limitErrors(int position) const { return m_limitErrors.value(position); }
    // The option ids SAVE sends for the category: those whose status is the number 1, joined by
    // "," in option order.
    static QString activeOptionIds(const Json& category);
    static QString noActiveOptionText() {
        return QStringLiteral(" Atleast select one extra category item to assign");
    }
    static QString noItemText() {
        return QStringLiteral("The item was not added, so nothing can be assigned to it");
    }

signals:
    void changed();

private:
    void clearAll();
    bool validPosition(int position) const;

    Kind m_kind;
    GeneralHelper& m_helper;
    bool m_saving = false;
    bool m_deleting = false;
    bool m_linksLoaded = false;
    QHash<int, ExtraLimitErrors> m_limitErrors;
};

} // namespace kv
