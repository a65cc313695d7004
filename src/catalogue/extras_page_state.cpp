/*
 * Loads the shop's extra categories and variants through GeneralHelper, keeps lists that run
 * parallel to them by position, and carries out the card actions and SAVE. A load ends in
 * addCheckList, which sizes those lists; checkData builds on it for the edit form, and the deletes
 * run it again where positions may have shifted. Card actions write to a position and save reads
 * the same one, so the lists must be prepared before either is used. The object may be destroyed
 * while a request runs, so a QPointer to itself is tested after an await before a member is
 * touched.
 */
#include "catalogue/extras_page_state.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/extra_option_forms.h"
#include "catalogue/general_helper.h"
#include "catalogue/service.h"

#include <QPointer>

namespace kv {

namespace {

// Only a JSON number counts: 1 and 1.0 pass, while the text "1", null and a missing field read as
// null do not.
bool extrasStateIsNumberOne(const ExtrasPageState::Json& value) {
    return value.is_number() && value == 1;
}

bool extrasStateIsZero(const ExtrasPageState::Json& value) {
    return value.is_number() && value == 0;
}

bool extrasStateNoItem(const QString& itemId) {
    return itemId.trimmed().isEmpty() || itemId == u"null";
}

// A position outside the list is ignored, so a card drawn before the lists were rebuilt shorter
// can not write past their end.
template <typename T> void extrasStateSet(QList<T>& list, int position, const T& value) {
    if (position >= 0 && position < list.size()) list[position] = value;
}

} // namespace

ExtrasPageState::ExtrasPageState(Kind kind, GeneralHelper& helper, QObject* parent)
    : QObject(parent), m_kind(kind), m_helper(helper) {}

const ExtrasPageState::Json& ExtrasPageState::categories() const {
    return CatalogueRecords::firstEntryList(m_helper.extraListing(), "extraCategoryList");
}

const ExtrasPageState::Json& ExtrasPageState::variants() const {
    return CatalogueRecords::dataList(m_helper.variantListing());
}

int ExtrasPageState::variantCount() const {
    return static_cast<int>(variants().size());
}

// Both tests are needed: a new fetch empties the listing at once, while the count keeps its former
// value until an answer is stored.
bool ExtrasPageState::noCategories() const {
    return m_helper.extraCategoryCount() == 0 || categories().empty();
}

QCoro::Task<Status> ExtrasPageState::fetchExtrasData() {
    const QPointer<ExtrasPageState> alive(this);
    GeneralHelper& helper = m_helper;
    // Keeps the first error only. If the extras and the variants both fail, the extras' error is
    // returned, yet the later steps still run.
    Status failed;
    auto extras = helper.getExtrasData();
    const Status extrasFetched = co_await std::move(extras);
    if (!alive) co_return extrasFetched;
    if (!extrasFetched.ok()) failed = extrasFetched;
    auto variantFetch = helper.getVarientData();
    const Status variantsFetched = co_await std::move(variantFetch);
    if (!alive) co_return variantsFetched;
    if (failed.ok() && !variantsFetched.ok()) failed = variantsFetched;
    if (m_kind == Kind::Assignment) {
        // Without an item there are no stored links to read; the page refuses SAVE for it.
        // The cached details may be another item's (a failed fetch keeps the ones before): the
        // links are read only from this item's own answer.
        m_linksLoaded = false;
        // Copied before the wait, so the check and the request below use the same id. The links
        // flag is already false here, so a preparation that runs during the wait builds the cards
        // without links.
        const QString itemId = helper.addedItemId();
        if (!extrasStateNoItem(itemId)) {
            auto detail = helper.getItemDetails(itemId);
            const Status detailFetched = co_await std::move(detail);
            if (!alive) co_return detailFetched;
            if (failed.ok() && !detailFetched.ok()) failed = detailFetched;
            m_linksLoaded = detailFetched.ok();
        }
    }
    // Runs after failed fetches too: a listing that could not be fetched is empty, so its lists
    // come out empty and still match it in length.
    addCheckList();
    isLoading = false;
    emit changed();
    co_return failed;
}

void ExtrasPageState::clearAll() {
    categoryIds.clear();
    categoryChecks.clear();
    categorySelections.clear();
    mandatoryChecks.clear();
    multipleSelectionChecks.clear();
    minimumTexts.clear();
    maximumTexts.clear();
}

// Rebuilds the lists from what the helper has cached now. On the assignment page the cards go back
// to the item's stored links, so ticks and limits not yet sent are replaced. Both "Contains Size"
// flags and the limit errors are reset on either page.
void ExtrasPageState::addCheckList() {
    variantIds.clear();
    editSizePrices.clear();
    addContainsSize = false;
    editContainsSize = false;
    m_limitErrors.clear();

    if (m_kind == Kind::Assignment) {
        clearAll();
        for (const Json& category : categories()) {
            categoryChecks.append(false);
            mandatoryChecks.append(false);
            multipleSelectionChecks.append(false);
            // Starts false even for a linked category: categoryChecks is what the card shows,
            // categorySelections is what SAVE sends. A stored link below sets only the first, so a
            // category goes with SAVE only after tickCategory has run for it.
            categorySelections.append(false);
            categoryIds.append(CatalogueRecords::textOf(category, "custom_cat_id"));
            minimumTexts.append(QStringLiteral("0"));
            maximumTexts.append(QStringLiteral("0"));
        }
        // m_linksLoaded is set only after a fetch that accepted nothing but a JSON object, which
        // value() requires. The result is held in a local so that the links read from it stay
        // valid through the loop.
        const Json detail =
            m_linksLoaded ? m_helper.itemDetail().value("data", Json::object()) : Json::object();
        const Json& links = CatalogueRecords::listOf(detail, "foodItemExtraList");
        for (const Json& link : links) {
            // A link to a category the shop no longer lists has no card.
            const int p = categoryIds.indexOf(CatalogueRecords::textOf(link, "custom_cat_id"));
            // With categoryIds "4", "9", a link to "9" gives p = 1 and fills the second card,
            // while a link to "7" gives -1 and is passed over.
            if (p < 0) continue;
            categoryChecks[p] = true;
            mandatoryChecks[p] = extrasStateIsNumberOne(link.value("is_mandatory", Json()));
            // Any selection type other than "0" counts as multiple.
            multipleSelectionChecks[p] = CatalogueRecords::textOf(link, "selection_type") != u"0";
            minimumTexts[p] = CatalogueRecords::textOf(link, "min_value");
            maximumTexts[p] = CatalogueRecords::textOf(link, "max_value");
        }
    }

    // Ticks of the add form stay as the owner left them; a new variant's entry starts unticked.
    const int count = variantCount();
    // Tick lists only grow here: with two entries and three variants, i = 2 appends one false and
    // the first two stay. They may therefore be longer than variantIds, which is rebuilt to the
    // exact number of variants.
    for (int i = 0; i < count; ++i) {
        if (addSizeChecks.size() <= i) addSizeChecks.append(false);
        if (editSizeChecks.size() <= i) editSizeChecks.append(false);
        variantIds.append(CatalogueRecords::textOf(variants()[static_cast<std::size_t>(i)], "id"));
        editSizePrices.append(QString());
    }
    emit changed();
}

// The order matters. The edit ticks are emptied first so that addCheckList refills them with false
// instead of keeping those of the option opened before. The option's own values follow, because
// addCheckList resets editContainsSize and blanks the prices.
void ExtrasPageState::checkData(const Json& option) {
    editSizeIds.clear();
    editSizeChecks.clear();
    addCheckList();
    // "0" stays as the size id of a variant for which the option has no stored price.
    for (int i = 0; i < variantIds.size(); ++i)
        editSizeIds.append(QStringLiteral("0"));
    isVeg = extrasStateIsNumberOne(option.value("is_veg", Json()));
    editContainsSize = extrasStateIsNumberOne(option.value("is_size", Json()));
    if (CatalogueRecords::textOf(option, "is_size") == u"1") {
        for (const Json& entry : CatalogueRecords::listOf(option, "extraCategoryOptionSizeList")) {
            // A price stored for a variant the shop no longer has gets no row.
            const int p = variantIds.indexOf(CatalogueRecords::textOf(entry, "size_id"));
            if (p < 0) continue;
            editSizeChecks[p] = true;
            editSizePrices[p] = CatalogueRecords::textOf(entry, "price");
            editSizeIds[p] = CatalogueRecords::textOf(entry, "item_ingredient_size_id");
        }
    }
    emit changed();
}

bool ExtrasPageState::validPosition(int position) const {
    return position >= 0 && position < categoryChecks.size();
}

// Sets the shown tick and the one SAVE reads together; unticking a linked card only leaves it out
// of the next SAVE and sends nothing.
void ExtrasPageState::tickCategory(int position, bool ticked) {
    if (!validPosition(position)) return;
    categoryChecks[position] = ticked;
    extrasStateSet(categorySelections, position, ticked);
    emit changed();
}

void ExtrasPageState::setMandatory(int position, bool ticked) {
    extrasStateSet(mandatoryChecks, position, ticked);
    emit changed();
}

// Limits are checked only while multiple selection is on, so an error from the last SAVE is
// dropped when this setting changes.
void ExtrasPageState::setMultipleSelection(int position, bool ticked) {
    extrasStateSet(multipleSelectionChecks, position, ticked);
    m_limitErrors.remove(position);
    emit changed();
}

void ExtrasPageState::setMinimumText(int position, const QString& text) {
    extrasStateSet(minimumTexts, position, text);
}

void ExtrasPageState::setMaximumText(int position, const QString& text) {
    extrasStateSet(maximumTexts, position, text);
}

// The record is taken by value because the coroutine may still be running after the caller's
// listing has been replaced. A status that is the number 0 becomes "1"; any other value, or none,
// becomes "0".
QCoro::Task<void> ExtrasPageState::switchCategory(Json category) {
    const QPointer<ExtrasPageState> alive(this);
    const QString id = CatalogueRecords::textOf(category, "custom_cat_id");
    const QString status = extrasStateIsZero(category.value("status", Json()))
                               ? QStringLiteral("1")
                               : QStringLiteral("0");
    if (m_kind == Kind::ShopList) {
        // Started without waiting: the switch shows the stored status until the fetch after the
        // change announces it.
        [[maybe_unused]] auto run = m_helper.changeStatusOfExtraCategory(id, status);
        addCheckList();
        co_return;
    }
    isLoading = true;
    emit changed();
    auto change = m_helper.changeStatusOfExtraCategory(id, status);
    [[maybe_unused]] const Status outcome = co_await std::move(change);
    if (!alive) co_return;
    // Whatever the answer, the busy cover goes: the cards show what the last fetch gave.
    addCheckList();
    isLoading = false;
    emit changed();
}

// Unlike switchCategory this does not run addCheckList: an option's status moves no category or
// variant, and the ticks and limits on the cards are kept.
QCoro::Task<void> ExtrasPageState::switchOption(Json option) {
    const QPointer<ExtrasPageState> alive(this);
    const QString id = CatalogueRecords::textOf(option, "ingredient_id");
    const QString status = extrasStateIsZero(option.value("status", Json())) ? QStringLiteral("1")
                                                                             : QStringLiteral("0");
    if (m_kind == Kind::ShopList) {
        [[maybe_unused]] auto run = m_helper.changeStatusOfExtraCategoryItem(id, status);
        emit changed();
        co_return;
    }
    isLoading = true;
    emit changed();
    auto change = m_helper.changeStatusOfExtraCategoryItem(id, status);
    [[maybe_unused]] const Status outcome = co_await std::move(change);
    if (!alive) co_return;
    isLoading = false;
    emit changed();
}

// Shares m_deleting with deleteCategory, so one delete of either kind blocks the other. True means
// the delete was started and has ended, not that the service accepted it.
QCoro::Task<bool> ExtrasPageState::deleteOption(QString optionId) {
    if (m_deleting) co_return false;
    const QPointer<ExtrasPageState> alive(this);
    m_deleting = true;
    emit changed();
    auto deletion = m_helper.deleteExtraCategoryItem(optionId);
    [[maybe_unused]] const Status deleted = co_await std::move(deletion);
    if (!alive) co_return true;
    // Cleared before addCheckList, whose changed signal makes listeners read deleting() again.
    m_deleting = false;
    addCheckList();
    co_return true;
}

QCoro::Task<bool> ExtrasPageState::deleteCategory(QString categoryId) {
    if (m_deleting) co_return false;
    const QPointer<ExtrasPageState> alive(this);
    m_deleting = true;
    auto deletion = m_helper.deleteExtraCategory(categoryId);
    [[maybe_unused]] const Status deleted = co_await std::move(deletion);
    if (!alive) co_return true;
    m_deleting = false;
    // The assignment page has lists by category position, which must be rebuilt once a category
    // may have gone. The shop list has none, so the signal is enough.
    if (m_kind == Kind::Assignment)
        addCheckList();
    else
        emit changed();
    co_return true;
}

// For options 11, 12 and 13 with statuses 1, 0 and 1 the result is "11,13". It is empty when no
// option is on, and save then skips the category.
QString ExtrasPageState::activeOptionIds(const Json& category) {
    QStringList ids;
    for (const Json& option : CatalogueRecords::listOf(category, "extraCategoryOptionList"))
        if (extrasStateIsNumberOne(option.value("status", Json())))
            ids << CatalogueRecords::textOf(option, "ingredient_id");
    return ids.join(u',');
}

// Checks everything first, then sends one request at a time from copies of the lists. The item id
// is read once, so the assignments go to the same item even if another is added meanwhile.
QCoro::Task<ExtrasPageState::SaveOutcome> ExtrasPageState::save() {
    if (m_saving) co_return SaveOutcome::Ignored;
    const QString itemId = m_helper.addedItemId();
    if (extrasStateNoItem(itemId)) co_return SaveOutcome::NoItem;

    // The limits of every category that goes, before anything is sent.
    m_limitErrors.clear();
    for (int i = 0; i < categorySelections.size(); ++i) {
        // value(i) yields false past the end of a list, where operator[] would be out of bounds.
        if (!categorySelections[i] || !multipleSelectionChecks.value(i)) continue;
        const ExtraLimitErrors errors =
            ExtraOptionRules::limits(minimumTexts.value(i), maximumTexts.value(i));
        if (!errors.ok()) m_limitErrors.insert(i, errors);
    }
    if (!m_limitErrors.isEmpty()) {
        emit changed();
        co_return SaveOutcome::Invalid;
    }
    // Takes the previous attempt's messages off the cards before the sending starts.
    emit changed();

    const QPointer<ExtrasPageState> alive(this);
    m_saving = true;
    // The categories as they stand now: a fetch while SAVE runs does not move its positions.
    const Json shown = categories();
    const QList<bool> selections = categorySelections;
    const QList<bool> mandatory = mandatoryChecks;
    const QList<bool> multiple = multipleSelectionChecks;
    const QStringList minimums = minimumTexts;
    const QStringList maximums = maximumTexts;
    GeneralHelper& helper = m_helper;
    // Stops at the shorter of the two, since the selections and the category listing are separate
    // copies and need not be equally long.
    for (int i = 0; i < selections.size() && i < static_cast<int>(shown.size()); ++i) {
        if (!selections[i]) continue;
        const Json& category = shown[static_cast<std::size_t>(i)];
        const QString optionIds = activeOptionIds(category);
        if (optionIds.isEmpty()) {
            Service::showToast(noActiveOptionText());
            continue;
        }
        const bool several = multiple.value(i);
        const QString categoryId = CatalogueRecords::textOf(category, "custom_cat_id");
        const QString mandatoryFlag =
            mandatory.value(i) ? QStringLiteral("1") : QStringLiteral("0");
        // Typed limits count only with multiple selection on: a card with "2" and "5" but the
        // setting off sends "0", "0" and selection type "0".
        const QString maximum = several ? maximums.value(i) : QStringLiteral("0");
        const QString minimum = several ? minimums.value(i) : QStringLiteral("0");
        const QString selectionType = several ? QStringLiteral("1") : QStringLiteral("0");
        auto assignment = helper.assignExtraToItem(categoryId, optionIds, mandatoryFlag, itemId,
                                                   maximum, minimum, selectionType);
        // The status is not examined, so a refused assignment does not stop the categories after
        // it.
        [[maybe_unused]] const Status assigned = co_await std::move(assignment);
        if (!alive) co_return SaveOutcome::Done;
    }
    m_saving = false;
    co_return SaveOutcome::Done;
}

} // namespace kv
