/*
 * Caches the catalogue's listings as JSON and sends the shop's changes to the service. Getters go
 * through fetchInto, which stores an answer, derives counts from it and emits changed; a plain
 * change goes through changeThenFetch, which waits for the service and then runs the getter of the
 * listing it touched. Several getters empty their listing as they start, so readers must expect an
 * empty object until the answer is in. Requests can outlive this object, so coroutines that use
 * members after an await first test a QPointer and otherwise return a "closed" error.
 */
#include "catalogue/general_helper.h"

#include "catalogue/catalogue_records.h"
#include "foundation/app_pref.h"

#include <QDebug>

#include <algorithm>

namespace kv {
namespace {

const QString generalHelperSomethingWentWrong = QStringLiteral("Something Went Wrong");

// One sink shared by every helper. As a function-local static it is built on first use, so it can
// be set or read at any point of start-up.
GeneralHelper::BannerSink& generalHelperBannerSink() {
    static GeneralHelper::BannerSink sink;
    return sink;
}

// Without a sink the message goes to the debug log. The context is a QPointer, so it turns null if
// the widget is destroyed while a save is running.
void generalHelperBanner(QPointer<QWidget> context, const QString& message) {
    if (const auto& sink = generalHelperBannerSink()) {
        sink(std::move(context), message);
        return;
    }
    qDebug().noquote() << "Catalogue:" << message;
}

Error generalHelperGone() {
    return Error{QStringLiteral("The catalogue state was closed while a request ran")};
}

// A listing is usable when the fetch answered with an object.
Status generalHelperUsable(const std::optional<GeneralHelper::Json>& answer, const char* listing) {
    // An array, a text or a null is refused like no answer at all, because the code that reads
    // listings looks up keys in an object.
    if (answer && answer->is_object()) return Status::success();
    return Error{QStringLiteral("The %1 could not be fetched").arg(QString::fromLatin1(listing))};
}

// A JSON null has size 0 and an array its number of entries, so a listing without the wanted list
// counts as 0.
int generalHelperCount(const GeneralHelper::Json& list) {
    return static_cast<int>(list.size());
}

// The text "null" means no picture just as a missing path does. Callers rely on a false result to
// dereference the optional.
bool generalHelperNoPicture(const std::optional<QString>& path) {
    return !path || *path == u"null";
}

} // namespace

GeneralHelper::GeneralHelper(QObject* parent) : QObject(parent), m_shopId(AppPref::getShopId()) {}

void GeneralHelper::setBannerSink(BannerSink sink) {
    generalHelperBannerSink() = std::move(sink);
}

// The helper and its service each hold a shop id, so both are refreshed together after the stored
// one changes.
void GeneralHelper::setShopId() {
    m_shopId = AppPref::getShopId();
    m_service.setShopId();
}

// ---- The pattern of every change ----

QCoro::Task<Status> GeneralHelper::fetchAndAnnounce(Refetch refetch) {
    // Takes a callable, not a task: a QCoro task starts running when it is created, and the getter
    // empties its listing at once. Calling it here keeps both from happening until the change has
    // been answered.
    const QPointer<GeneralHelper> alive(this);
    auto fetch = refetch();
    const Status fetched = co_await std::move(fetch);
    if (!alive) co_return generalHelperGone();
    // fetchInto reports success without a signal when it drops an outdated answer, so this emit is
    // what announces the change in that case.
    if (fetched.ok()) emit changed();
    co_return fetched;
}

// A refused or failed change returns its own status and fetches nothing, so the cached listing
// stays as it was. The refetch callables capture this object, which is why the guard is tested
// before they are used.
QCoro::Task<Status> GeneralHelper::changeThenFetch(QCoro::Task<Status> request, Refetch refetch) {
    const QPointer<GeneralHelper> alive(this);
    const Status sent = co_await std::move(request);
    if (!alive) co_return generalHelperGone();
    if (!sent.ok()) co_return sent;
    co_return co_await fetchAndAnnounce(std::move(refetch));
}

// For requests that answer with JSON instead of a status. The answer is not looked at, so the
// fetch runs even when none came, and the returned status is that of the fetch alone.
QCoro::Task<Status> GeneralHelper::changeThenFetch(QCoro::Task<std::optional<Json>> request,
                                                   Refetch refetch) {
    const QPointer<GeneralHelper> alive(this);
    co_await std::move(request);
    if (!alive) co_return generalHelperGone();
    co_return co_await fetchAndAnnounce(std::move(refetch));
}

void GeneralHelper::startItemListing() {
    // Started without waiting; the fetch checks that this object still exists when it ends.
    [[maybe_unused]] auto listing = getItemData();
}

// ---- Fetches ----

QCoro::Task<Status> GeneralHelper::fetchInto(Json& listing,
                                             QCoro::Task<std::optional<Json>> request,
                                             const char* what, Stored stored) {
    // The listing is a reference to a member of this object, so it may be used after the wait only
    // once the guard has passed.
    const QPointer<GeneralHelper> alive(this);
    // Numbers the fetches of each listing by the member's address, so different listings do not
    // disturb each other. If fetch 2 is stored first, fetch 1 finds 1 < 2 and is dropped; if fetch
    // 2 fails, stored stays lower and the answer of fetch 1 is still taken.
    const quint64 turn = ++m_fetchTurns[&listing].started;
    const std::optional<Json> answer = co_await std::move(request);
    if (!alive) co_return generalHelperGone();
    const Status usable = generalHelperUsable(answer, what);
    if (!usable.ok()) co_return usable;
    // Looked up again instead of keeping a reference across the wait, during which other fetches
    // may have added entries.
    FetchTurns& turns = m_fetchTurns[&listing];
    // A later fetch's answer is in already: the listing holds newer data than this answer.
    if (turn < turns.stored) co_return Status::success();
    turns.stored = turn;
    listing = *answer;
    // Runs after the listing is stored and before the signal, so that listeners find counts that
    // fit the new data. If it returns an error the listing stays stored, but nothing is announced
    // here.
    const Status derived = stored ? stored(listing) : Status::success();
    if (!derived.ok()) co_return derived;
    emit changed();
    co_return Status::success();
}

// Not a coroutine itself: the listing is emptied and the request made before the call returns, and
// the caller gets fetchInto's task. The callback captures this object and runs only after
// fetchInto has found it alive.
QCoro::Task<Status> GeneralHelper::getCategoryData() {
    m_categoryListing = Json::object();
    auto request = m_service.getCategoryData();
    Stored stored = [this](const Json& listing) {
        m_categoryCount = generalHelperCount(CatalogueRecords::dataList(listing));
        return Status::success();
    };
    return fetchInto(m_categoryListing, std::move(request), "category listing", std::move(stored));
}

// ExtrasPageState takes its variants from this listing, so its variantCount is 0 from this call
// until the answer is stored.
QCoro::Task<Status> GeneralHelper::getVarientData() {
    m_variantListing = Json::object();
    auto request = m_service.getVarientData();
    Stored stored = [this](const Json& listing) {
        m_variantCount = generalHelperCount(CatalogueRecords::dataList(listing));
        return Status::success();
    };
    return fetchInto(m_variantListing, std::move(request), "variant listing", std::move(stored));
}

// Besides the groups, a flat copy of their items is kept in group order: two groups with 2 and 3
// items give a group count of 2 and five entries in m_allItems. Both keep their earlier values
// until a new answer is stored, although the listing is emptied at once.
QCoro::Task<Status> GeneralHelper::getItemData() {
    m_itemListing = Json::object();
    auto request = m_service.getItemData();
    Stored stored = [this](const Json& listing) {
        const Json& groups = CatalogueRecords::dataList(listing);
        m_itemGroupCount = generalHelperCount(groups);
        Json items = Json::array();
        for (const Json& group : groups)
            for (const Json& item : CatalogueRecords::listOf(group, "item_list"))
                items.push_back(item);
        // Filled in a local first and moved in one step, so m_allItems is never seen half built.
        m_allItems = std::move(items);
        return Status::success();
    };
    return fetchInto(m_itemListing, std::move(request), "item listing", std::move(stored));
}

// One listing serves whichever category was asked for last. If category "4" is requested, then
// "9", and the answer for "4" comes in after that for "9", the turn check in fetchInto drops it.
QCoro::Task<Status> GeneralHelper::getItemListByCate(QString categoryId) {
    m_categoryItemListing = Json::object();
    auto request = m_service.getCategoryWiseItemList(categoryId);
    Stored stored = [this](const Json& listing) {
        m_categoryItemCount =
            generalHelperCount(CatalogueRecords::firstEntryList(listing, "item_list"));
        return Status::success();
    };
    return fetchInto(m_categoryItemListing, std::move(request), "category's item listing",
                     std::move(stored));
}

// Because the earlier detail is kept, a caller must look at the status before taking the cached
// record for this item's.
QCoro::Task<Status> GeneralHelper::getItemDetails(QString itemId) {
    // The previous detail stays until the answer arrives (and after a failed fetch).
    auto request = m_service.getItemDetails(itemId);
    return fetchInto(m_itemDetail, std::move(request), "item detail", {});
}

QCoro::Task<Status> GeneralHelper::getChoicesData() {
    m_choiceListing = Json::object();
    auto request = m_service.getChoicesWithOptions();
    Stored stored = [this](const Json& listing) {
        m_choiceGroupCount =
            generalHelperCount(CatalogueRecords::firstEntryList(listing, "choices_list"));
        return Status::success();
    };
    return fetchInto(m_choiceListing, std::move(request), "choice listing", std::move(stored));
}

// On failure the listing stays empty while the count keeps its old value, so the count alone does
// not tell whether there is anything to show.
QCoro::Task<Status> GeneralHelper::getExtrasData() {
    m_extraListing = Json::object();
    auto request = m_service.getExtraWithOptions();
    Stored stored = [this](const Json& listing) {
        m_extraCategoryCount =
            generalHelperCount(CatalogueRecords::firstEntryList(listing, "extraCategoryList"));
        return Status::success();
    };
    return fetchInto(m_extraListing, std::move(request), "extra listing", std::move(stored));
}

// The listing is not emptied first, so the last stock figures remain readable during the fetch and
// after a failed one. There is no count to derive, hence the empty callback.
QCoro::Task<Status> GeneralHelper::getInventoryItemDetails() {
    auto request = m_service.getInventory();
    return fetchInto(m_stockListing, std::move(request), "stock listing", {});
}

QCoro::Task<Status> GeneralHelper::getInventoryItemsDetailsByCategory(QString categoryId) {
    // Reset before the request, so that a true value can only come from an answer that lacked the
    // category.
    m_stockCategoryMissing = false;
    auto request = m_service.getInventory();
    // The id is captured by value because the callback runs long after this function has returned.
    // The first category with that id wins and the search ends there.
    Stored stored = [this, categoryId](const Json& listing) -> Status {
        for (const Json& category : CatalogueRecords::dataList(listing)) {
            if (CatalogueRecords::textOf(category, "id") != categoryId) continue;
            m_stockItemList = CatalogueRecords::listOf(category, "item_list");
            m_stockCategoryMissing = false;
            return Status::success();
        }
        // The answer was usable but has no such category: the item list keeps its earlier content,
        // and this flag and the error tell the caller so.
        m_stockCategoryMissing = true;
        return Error{QStringLiteral("The stock listing has no category %1").arg(categoryId)};
    };
    return fetchInto(m_categoryStockListing, std::move(request), "stock listing",
                     std::move(stored));
}

// ---- Categories ----

QCoro::Task<Status> GeneralHelper::addCategoryData(QString name) {
    // Three endings are told apart: the request failed, it succeeded without an id (reported as
    // not added), or it gave an id. Only the last one goes on to fetch the listing.
    const QPointer<GeneralHelper> alive(this);
    auto request = m_service.addNewStoreCategory(name);
    const Result<std::optional<QString>> added = co_await std::move(request);
    if (!alive) co_return generalHelperGone();
    if (!added) co_return added.error();
    if (!added.value()) co_return Error{QStringLiteral("The category was not added")};
    // The first star opens the result, the second the optional inside it. The id is kept before
    // the fetch, so uploadCategoryImage can use it even if that fetch fails.
    m_lastCategoryId = **added;
    emit changed();
    Refetch refetch = [this] { return getCategoryData(); };
    co_return co_await fetchAndAnnounce(std::move(refetch));
}

// Works on the category added last, so addCategoryData must have succeeded first. The id is
// copied, and a category added during the upload does not change the target.
QCoro::Task<Status> GeneralHelper::uploadCategoryImage(QString picturePath) {
    QString categoryId = m_lastCategoryId;
    co_return co_await updateCategoryImage(std::move(categoryId), std::move(picturePath));
}

QCoro::Task<Status> GeneralHelper::updateCategoryImage(QString categoryId, QString picturePath) {
    // Stays "null" unless the upload returns a name. An accepted upload without a name also ends
    // in success, so callers that need the name must look at this field.
    m_categoryImageName = QStringLiteral("null");
    const QPointer<GeneralHelper> alive(this);
    auto request = m_service.uploadCategoryImage(categoryId, picturePath);
    const Result<std::optional<QString>> uploaded = co_await std::move(request);
    if (!alive) co_return generalHelperGone();
    if (!uploaded) co_return uploaded.error();
    if (uploaded.value()) m_categoryImageName = **uploaded;
    emit changed();
    co_return Status::success();
}

// The request is started here and handed over already running, while the getter is only wrapped in
// a callable for later. Changes of this form return the request's error if it fails, otherwise the
// status of the fetch.
QCoro::Task<Status> GeneralHelper::updateCategoryData(QString name, QString description,
                                                      QString categoryId, QString pictureName) {
    auto request = m_service.updateStoreCategory(name, description, categoryId, pictureName);
    Refetch refetch = [this] { return getCategoryData(); };
    return changeThenFetch(std::move(request), std::move(refetch));
}

QCoro::Task<Status> GeneralHelper::deleteCategoryData(QString categoryId) {
    auto request = m_service.deleteParticularCategory(categoryId);
    Refetch refetch = [this] { return getCategoryData(); };
    return changeThenFetch(std::move(request), std::move(refetch));
}

QCoro::Task<Status> GeneralHelper::changeStatusOfStoreCategory(QString categoryId, QString status) {
    auto request = m_service.changeStatusOfCategory(categoryId, status);
    Refetch refetch = [this] { return getCategoryData(); };
    return changeThenFetch(std::move(request), std::move(refetch));
}

// Moves an entry in the cached listing only; nothing is sent until getChangedCategory runs.
// newIndex is the gap the entry is dropped into, counted while the entry is still in its old
// place.
void GeneralHelper::onReorder(int oldIndex, int newIndex) {
    // Tested before operator[], which would otherwise add a null "data" entry to the listing.
    if (!m_categoryListing.is_object() || !m_categoryListing.contains("data")) return;
    Json& data = m_categoryListing["data"];
    const int size = data.is_array() ? generalHelperCount(data) : 0;
    // A drag from outside the list is no drag.
    if (oldIndex < 0 || oldIndex >= size || newIndex < 0) return;
    // Taking the entry out shifts the later ones down by one. In A B C D, moving 0 to gap 3 gives
    // target 2 and B C A D; moving 3 to gap 1 keeps target 1 and gives A D B C. A gap past the end
    // is cut to the last place.
    const int target = std::min(newIndex > oldIndex ? newIndex - 1 : newIndex, size - 1);
    m_reorderTargetIndex = target;
    Json entry = std::move(data[static_cast<std::size_t>(oldIndex)]);
    data.erase(data.begin() + oldIndex);
    // Dropping entry 1 into gap 2 gives target 1, its own place, and does not mark the order as
    // changed.
    if (target != oldIndex) m_categoryOrderChanged = 1;
    data.insert(data.begin() + target, std::move(entry));
    emit changed();
}

// Sends the positions one after another in listing order. No answer ends the run at once, while an
// answer other than 200 is counted and the remaining categories are still sent.
QCoro::Task<Status> GeneralHelper::getChangedCategory(QPointer<QWidget> context) {
    const QPointer<GeneralHelper> alive(this);
    const int total = generalHelperCount(CatalogueRecords::dataList(m_categoryListing));
    m_positionTotal = total;
    int refused = 0;
    // Counted again before each pass: a fetch may change the listing while the save runs.
    for (int i = 0; i < generalHelperCount(CatalogueRecords::dataList(m_categoryListing)); ++i) {
        // Id and position are taken into locals before the wait, because a fetch may replace the
        // listing. Positions start at 1, so the entry at index 0 is sent as "1".
        const QString categoryId = CatalogueRecords::textOf(
            CatalogueRecords::dataList(m_categoryListing)[static_cast<std::size_t>(i)], "id");
        const QString position = QString::number(i + 1);
        auto request = m_service.sendCategoryPosition(position, categoryId);
        const Result<int> answer = co_await std::move(request);
        if (!alive) co_return generalHelperGone();
        if (!answer) {
            // Sets the saved count to the total although the run broke off, so progress measured
            // by the two counts reads as ended.
            m_savedPositionCount = total;
            m_categoryOrderChanged = 1;
            Service::showToast(generalHelperSomethingWentWrong);
            emit changed();
            co_return answer.error();
        }
        if (*answer != 200) ++refused;
        m_savedPositionCount = i + 1;
        emit changed();
    }
    // An empty listing sends nothing and shows neither banner nor toast; it still ends in success.
    if (refused == 0 && m_savedPositionCount > 0 && total > 0) {
        generalHelperBanner(context, QStringLiteral("Changes Saved"));
    } else if (refused > 0) {
        m_categoryOrderChanged = 1;
        Service::showToast(generalHelperSomethingWentWrong);
    }
    emit changed();
    if (refused > 0)
        co_return Error{QStringLiteral("%1 of %2 positions were refused").arg(refused).arg(total)};
    co_return Status::success();
}

// ---- Items ----

QCoro::Task<Status> GeneralHelper::quickAddStoreItem(QString categoryId, QString description,
                                                     QString name, QString foodType,
                                                     std::optional<QString> picturePath,
                                                     QString price, QString vegFlag) {
    const QPointer<GeneralHelper> alive(this);
    // The picture decides which request is made, and the path is dereferenced only in the branch
    // where it is known to exist. The request without a picture is given the shop id as an
    // argument.
    QCoro::Task<Result<QString>> request =
        generalHelperNoPicture(picturePath)
            ? m_service.quicklyAddStoreItemWithoutImage(categoryId, description, name, foodType,
                                                        price, AppPref::textOrNull(m_shopId),
                                                        vegFlag)
            : m_service.quicklyAddStoreItemWithImage(categoryId, description, name, foodType,
                                                     *picturePath, price, vegFlag);
    const Result<QString> added = co_await std::move(request);
    if (!alive) co_return generalHelperGone();
    if (!added) co_return added.error();
    // Kept for the steps that follow, such as ExtrasPageState::save, which reads it as the item to
    // assign extras to and refuses an empty one.
    m_addedItemId = *added;
    emit changed();
    startItemListing();
    // Starting the fetch has just emptied the item listing, so listeners are told again.
    emit changed();
    // An accepted request without an id counts as not added. The listing has been requested all
    // the same, so it will show what the shop really holds.
    if (m_addedItemId.isEmpty()) co_return Error{QStringLiteral("The item was not added")};
    co_return Status::success();
}

QCoro::Task<Status> GeneralHelper::editStoreItem(
    QString categoryId, QString description, Json choiceLinks, Json extraLinks, Json variantPrices,
    bool extrasChanged, bool pictureChanged, bool hasVariants, QString itemId, QString name,
    QString foodType, std::optional<QString> picturePath, QString price, QString vegFlag) {
    const QPointer<GeneralHelper> alive(this);
    QString picture;
    // With no new file, pictureChanged means the picture was removed and an empty name is sent;
    // otherwise the current name is sent again. That name comes from the cached detail, so this
    // item's detail must have been loaded before.
    if (generalHelperNoPicture(picturePath)) {
        // Without a new picture the item keeps the one it has, unless it was removed.
        picture = pictureChanged ? QString()
                                 : CatalogueRecords::textOf(
                                       m_itemDetail.value("data", Json::object()), "item_Image");
    } else {
        picture = *picturePath;
    }
    // Both requests take the same picture argument with different content: a stored name or
    // nothing for the first, the path of the new file for the second.
    QCoro::Task<Result<QString>> request =
        generalHelperNoPicture(picturePath)
            ? m_service.editItemWithoutImage(categoryId, description, choiceLinks, extraLinks,
                                             variantPrices, extrasChanged, hasVariants, itemId,
                                             name, foodType, picture, price, vegFlag)
            : m_service.editItemWithImage(categoryId, description, choiceLinks, extraLinks,
                                          variantPrices, extrasChanged, hasVariants, itemId, name,
                                          foodType, picture, price, vegFlag);
    const Result<QString> edited = co_await std::move(request);
    if (!alive) co_return generalHelperGone();
    if (!edited) co_return edited.error();
    // Awaited, unlike the item listing below, so that the cached detail is up to date when the
    // caller goes on.
    auto detail = getItemDetails(itemId);
    const Status fetched = co_await std::move(detail);
    if (!alive) co_return generalHelperGone();
    emit changed();
    startItemListing();
    emit changed();
    // The edit was sent by now, so an error here concerns only the reading back of the detail. It
    // takes precedence over the empty answer tested next.
    if (!fetched.ok()) co_return fetched;
    if (edited->isEmpty()) co_return Error{QStringLiteral("The item was not updated")};
    co_return Status::success();
}

QCoro::Task<Status> GeneralHelper::deleteStoreItem(QString itemId) {
    auto request = m_service.deleteItemFromStore(itemId);
    Refetch refetch = [this] { return getItemData(); };
    return changeThenFetch(std::move(request), std::move(refetch));
}

QCoro::Task<Status> GeneralHelper::changeStatusOfStoreItem(QString itemId, QString status) {
    auto request = m_service.changeStatusOfStoreItem(itemId, status);
    Refetch refetch = [this] { return getItemData(); };
    return changeThenFetch(std::move(request), std::move(refetch));
}

// Sends the same request as deleteStoreItem but reloads the listing of one category, for a page
// that shows only that category's items.
QCoro::Task<Status> GeneralHelper::deleteStoreItemFromCategory(QString categoryId, QString itemId) {
    auto request = m_service.deleteItemFromStore(itemId);
    // The category id is copied into the callable, which runs after this function has returned and
    // its parameters are gone.
    Refetch refetch = [this, categoryId] { return getItemListByCate(categoryId); };
    return changeThenFetch(std::move(request), std::move(refetch));
}

QCoro::Task<Status> GeneralHelper::changeStatusOfStoreItemFromCategory(QString categoryId,
                                                                       QString itemId,
                                                                       QString status) {
    auto request = m_service.changeStatusOfStoreItem(itemId, status);
    Refetch refetch = [this, categoryId] { return getItemListByCate(categoryId); };
    return changeThenFetch(std::move(request), std::move(refetch));
}

// ---- Variants ----

QCoro::Task<Status> GeneralHelper::addVariantData(QString name) {
    // The per-variant lists of ExtrasPageState follow this listing by position, so they have to be
    // prepared again once the new variant is in.
    auto request = m_service.addVariant(name);
    Refetch refetch = [this] { return getVarientData(); };
    return changeThenFetch(std::move(request), std::move(refetch));
}

QCoro::Task<Status> GeneralHelper::updateVariantData(QString variantId, QString name) {
    auto request = m_service.updateVariant(variantId, name);
    Refetch refetch = [this] { return getVarientData(); };
    return changeThenFetch(std::move(request), std::move(refetch));
}

QCoro::Task<Status> GeneralHelper::deleteVarientData(QString variantId) {
    auto request = m_service.deleteParticularVariant(variantId);
    Refetch refetch = [this] { return getVarientData(); };
    return changeThenFetch(std::move(request), std::move(refetch));
}

// Fetches nothing afterwards, so cached listings do not show the new price until a getter is run.
QCoro::Task<Status> GeneralHelper::assignVariantToParticularItem(QString itemId, QString price,
                                                                 QString variantId) {
    const QPointer<GeneralHelper> alive(this);
    auto request = m_service.toAssignVariantToItem(itemId, price, variantId);
    const Status sent = co_await std::move(request);
    if (!alive) co_return generalHelperGone();
    if (sent.ok()) emit changed();
    co_return sent;
}

// ---- Choice groups ----

QCoro::Task<Status> GeneralHelper::addChoices(QStringList optionTexts, QString groupName) {
    // Texts "Red" and "Blue" become two objects with "option_name" set to each, in the order
    // given. toStdString yields UTF-8, the encoding the JSON library expects.
    Json options = Json::array();
    for (const QString& text : std::as_const(optionTexts)) {
        Json option = Json::object();
        option["option_name"] = text.toStdString();
        options.push_back(std::move(option));
    }
    // A copy is kept, because the next line moves the array into the request.
    m_newChoiceOptions = options;
    auto request = m_service.addNewChoice(std::move(options), groupName);
    Refetch refetch = [this] { return getChoicesData(); };
    return changeThenFetch(std::move(request), std::move(refetch));
}

QCoro::Task<Status> GeneralHelper::addChoiceOption(QString choiceGroupId, QString optionText) {
    auto request = m_service.addNewOption(choiceGroupId, optionText);
    Refetch refetch = [this] { return getChoicesData(); };
    return changeThenFetch(std::move(request), std::move(refetch));
}

QCoro::Task<Status> GeneralHelper::updateChoice(QString choiceGroupId, QString name) {
    auto request = m_service.editChoiceName(choiceGroupId, name);
    Refetch refetch = [this] { return getChoicesData(); };
    return changeThenFetch(std::move(request), std::move(refetch));
}

QCoro::Task<Status> GeneralHelper::changeStatusOfChoice(QString choiceGroupId, QString status) {
    auto request = m_service.changeStatusOfChoice(choiceGroupId, status);
    Refetch refetch = [this] { return getChoicesData(); };
    return changeThenFetch(std::move(request), std::move(refetch));
}

QCoro::Task<Status> GeneralHelper::deleteChoice(QString choiceGroupId) {
    auto request = m_service.deleteChoice(choiceGroupId);
    Refetch refetch = [this] { return getChoicesData(); };
    return changeThenFetch(std::move(request), std::move(refetch));
}

QCoro::Task<Status> GeneralHelper::deleteChoiceOption(QString optionId) {
    auto request = m_service.deleteChoiceOption(optionId);
    Refetch refetch = [this] { return getChoicesData(); };
    return changeThenFetch(std::move(request), std::move(refetch));
}

// The link belongs to the item, so the item listing is read again and the choice groups are left
// alone.
QCoro::Task<Status> GeneralHelper::assignChoicesToParticularItem(QString mandatory, QString itemId,
                                                                 QString selectionLimit,
                                                                 QString choiceGroupId) {
    auto request =
        m_service.toAssignChoicesToItem(mandatory, itemId, selectionLimit, choiceGroupId);
    Refetch refetch = [this] { return getItemData(); };
    return changeThenFetch(std::move(request), std::move(refetch));
}

// ---- Extras ----

QCoro::Task<Result<bool>> GeneralHelper::addExtraCategory(QString name) {
    // Written out instead of using changeThenFetch because the caller needs the service's yes or
    // no. A false answer is no error: the listing is still fetched and false returned.
    const QPointer<GeneralHelper> alive(this);
    auto request = m_service.addExtraCategory(name);
    const Result<bool> accepted = co_await std::move(request);
    if (!alive) co_return generalHelperGone();
    if (!accepted) co_return accepted.error();
    Refetch refetch = [this] { return getExtrasData(); };
    auto fetching = fetchAndAnnounce(std::move(refetch));
    const Status fetched = co_await std::move(fetching);
    // A failed fetch hides the answer, so an error from this method does not prove that the
    // category was not added. No member is used after this wait, so no further guard is needed.
    if (!fetched) co_return fetched.error();
    co_return accepted.value();
}

QCoro::Task<Status> GeneralHelper::updateExtraCategory(QString name, QString extraCategoryId) {
    auto request = m_service.updateExtraCategory(name, extraCategoryId);
    Refetch refetch = [this] { return getExtrasData(); };
    return changeThenFetch(std::move(request), std::move(refetch));
}

// The status given is the one to set, not the present one; ExtrasPageState::switchCategory works
// it out. The extras listing is empty from the service's answer until the fetch has stored its
// own.
QCoro::Task<Status> GeneralHelper::changeStatusOfExtraCategory(QString extraCategoryId,
                                                               QString status) {
    auto request = m_service.changeStatusOfExtraCategory(extraCategoryId, status);
    Refetch refetch = [this] { return getExtrasData(); };
    return changeThenFetch(std::move(request), std::move(refetch));
}

QCoro::Task<Status> GeneralHelper::deleteExtraCategory(QString extraCategoryId) {
    auto request = m_service.deleteExtraCategoryData(extraCategoryId);
    Refetch refetch = [this] { return getExtrasData(); };
    return changeThenFetch(std::move(request), std::move(refetch));
}

// Returns nothing, so the caller can not learn the outcome from the call. Dropping the task does
// not cancel it, as a QCoro coroutine runs on to its end without its task object.
void GeneralHelper::addExtraCategoryItem(QString extraCategoryId, QString optionName,
                                         QString perVariant, QString vegFlag, Json variantPrices,
                                         QString price) {
    auto request = m_service.addExtraCateItem(extraCategoryId, optionName, perVariant, vegFlag,
                                              std::move(variantPrices), price);
    Refetch refetch = [this] { return getExtrasData(); };
    // Started without waiting: the form has closed; the fetch announces the new option.
    [[maybe_unused]] auto run = changeThenFetch(std::move(request), std::move(refetch));
    emit changed();
}

// Status is sent along with the other fields, so a caller that changes only the name or price must
// pass the option's present status to keep it.
QCoro::Task<Status> GeneralHelper::updateExtraOption(QString optionId, QString perVariant,
                                                     QString vegFlag, QString optionName,
                                                     QString price, Json variantPrices,
                                                     QString status) {
    auto request = m_service.editExtraOption(optionId, perVariant, vegFlag, optionName, price,
                                             std::move(variantPrices), status);
    Refetch refetch = [this] { return getExtrasData(); };
    return changeThenFetch(std::move(request), std::move(refetch));
}

QCoro::Task<Status> GeneralHelper::changeStatusOfExtraCategoryItem(QString optionId,
                                                                   QString status) {
    auto request = m_service.changeExtraCategoryItemStatus(optionId, status);
    Refetch refetch = [this] { return getExtrasData(); };
    return changeThenFetch(std::move(request), std::move(refetch));
}

QCoro::Task<Status> GeneralHelper::deleteExtraCategoryItem(QString optionId) {
    auto request = m_service.deleteExtraCateItem(optionId);
    Refetch refetch = [this] { return getExtrasData(); };
    return changeThenFetch(std::move(request), std::move(refetch));
}

// Hands back the service's code unread, or nothing when there was no answer; the caller decides
// what it means. Nothing of this object is touched after the wait, so there is no guard.
QCoro::Task<std::optional<GeneralHelper::Json>>
GeneralHelper::checkExtraOptionIsAssignToItem(QString extraCategoryId, QString optionId) {
    auto request = m_service.checkExtraOptionIsAssignToItem(extraCategoryId, optionId);
    const std::optional<Json> code = co_await std::move(request);
    qDebug().noquote() << "Extra option assigned:"
                       << (code ? CatalogueRecords::text(*code) : QStringLiteral("null"));
    co_return code;
}

// Maximum comes before minimum, and the parameters are all strings, so a swap would compile
// unnoticed. No listing is fetched, since ExtrasPageState::save calls this once per category in a
// row.
QCoro::Task<Status> GeneralHelper::assignExtraToItem(QString extraCategoryId, QString optionIds,
                                                     QString mandatory, QString itemId,
                                                     QString maximum, QString minimum,
                                                     QString multipleSelection) {
    const QPointer<GeneralHelper> alive(this);
    auto request = m_service.toAssignExtraToItem(extraCategoryId, optionIds, mandatory, itemId,
                                                 maximum, minimum, multipleSelection);
    const Status sent = co_await std::move(request);
    if (!alive) co_return generalHelperGone();
    if (sent.ok()) emit changed();
    co_return sent;
}

} // namespace kv
