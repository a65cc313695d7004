/*
 * Holds the assignment rows as four parallel lists and sends the ticked ones through
 * GeneralHelper. fetchData awaits the variant list, then the item's detail, and addCheckList
 * rebuilds the rows from what the helper has cached, not from the request results. setTicked and
 * setPrice then edit single rows, and save works through a copy of them with one request at a
 * time.
 */
#include "catalogue/variant_assignment.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/general_helper.h"

#include <QDebug>
#include <QPointer>
#include <QRegularExpression>

namespace kv {

VariantAssignment::VariantAssignment(GeneralHelper& helper, QObject* parent)
    : QObject(parent), m_helper(helper) {}

void VariantAssignment::setLoading(bool loading) {
    if (loading == m_loading) return;
    m_loading = loading;
    emit changed();
}

bool VariantAssignment::hasItem(const QString& addedItemId) {
    const QString id = addedItemId.trimmed();
    return !id.isEmpty() && id != u"null";
}

QCoro::Task<Status> VariantAssignment::fetchData() {
    // The object may be destroyed while a request is awaited, so this pointer is tested after
    // every co_await before a member is touched.
    const QPointer<VariantAssignment> self(this);
    GeneralHelper& helper = m_helper;
    auto variants = helper.getVarientData();
    Status status = co_await std::move(variants);
    if (!self) co_return status;
    const QString itemId = helper.addedItemId();
    // Cleared before the branch, so a skipped or failed detail request leaves the rows unticked
    // instead of using an older cached detail.
    m_detailLoaded = false;
    if (status.ok() && hasItem(itemId)) {
        auto detail = helper.getItemDetails(itemId);
        status = co_await std::move(detail);
        if (!self) co_return status;
        m_detailLoaded = status.ok();
    }
    // Runs after a failure too, and its own changed() goes out while isLoading() is still true;
    // the second emit below reports the end of the load.
    addCheckList();
    m_loading = false;
    emit changed();
    co_return status;
}

void VariantAssignment::addCheckList() {
    m_checks.clear();
    m_ids.clear();
    m_prices.clear();
    m_names.clear();
    ++m_generation;
    // Each variant appends to all four lists, which keeps one index valid as the row number in
    // each of them.
    for (const Json& variant : CatalogueRecords::dataList(m_helper.variantListing())) {
        m_checks.append(false);
        m_ids.append(CatalogueRecords::textOf(variant, "id"));
        m_prices.append(QStringLiteral("0"));
        m_names.append(CatalogueRecords::textOf(variant, "size_name"));
    }
    // The cached detail may be another item's when this item's could not be fetched.
    if (m_detailLoaded) {
        const Json& detail = m_helper.itemDetail();
        const Json empty = Json::object();
        const Json& data = detail.is_object() && detail.contains("data") ? detail["data"] : empty;
        for (const Json& stored : CatalogueRecords::listOf(data, "foodItemSizeList")) {
            // With ids "3", "5", "8" and a stored size_id "5" at net_Price "40", row 1 becomes
            // ticked at "40". If two stored sizes name the same variant, the later price wins.
            const qsizetype row = m_ids.indexOf(CatalogueRecords::textOf(stored, "size_id"));
            if (row < 0) continue;
            m_checks[row] = true;
            m_prices[row] = CatalogueRecords::textOf(stored, "net_Price");
        }
    }
    emit changed();
}

QString VariantAssignment::sizeName(int row) const {
    if (row < 0 || row >= m_names.size()) return QString();
    // A rename keeps the variant at its place, so the row shows the name the list has now.
    const Json& variants = CatalogueRecords::dataList(m_helper.variantListing());
    // The list may have been fetched again since the rows were built, so the place counts only if
    // the id there still matches; otherwise the name kept at the last rebuild is returned.
    if (std::size_t(row) < variants.size() &&
        CatalogueRecords::textOf(variants[std::size_t(row)], "id") == m_ids[row])
        return CatalogueRecords::textOf(variants[std::size_t(row)], "size_name");
    return m_names[row];
}

void VariantAssignment::setTicked(int row, bool ticked) {
    if (row < 0 || row >= m_checks.size() || m_checks[row] == ticked) return;
    m_checks[row] = ticked;
    emit changed();
}

// Stores the text unchecked and, unlike setTicked, emits no changed(); the price is judged only in
// save.
void VariantAssignment::setPrice(int row, const QString& price) {
    if (row < 0 || row >= m_prices.size()) return;
    m_prices[row] = price;
}

bool VariantAssignment::validPrice(const QString& price) {
    // "12", "12.5" and "12.50" pass; "", "12.", ".5" and "12.345" do not.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+(\\.[0-9]{1,2})?$"));
    return pattern.match(price).hasMatch();
}

QCoro::Task<VariantAssignment::SaveReport> VariantAssignment::save() {
    SaveReport report;
    if (m_saving) {
        report.outcome = SaveReport::Outcome::Ignored;
        co_return report;
    }
    const QString itemId = m_helper.addedItemId();
    if (!hasItem(itemId)) {
        report.outcome = SaveReport::Outcome::NoItem;
        co_return report;
    }
    const QPointer<VariantAssignment> self(this);
    GeneralHelper& helper = m_helper;
    // The rows as they stand when SAVE is pressed; the page takes no other change meanwhile.
    const QList<bool> checks = m_checks;
    const QStringList ids = m_ids;
    const QStringList prices = m_prices;
    m_saving = true;
    // Emptied only past the early returns, so an ignored press or a missing item keeps the record
    // of the previous SAVE.
    m_assigned = Json::array();
    emit changed();

    bool ticked = false;
    bool allTaken = true;
    for (qsizetype row = 0; row < checks.size(); ++row) {
        if (!checks[row]) continue;
        ticked = true;
        const QString price = prices[row];
        if (!validPrice(price)) {
            // An invalid price skips its own row only; later ticked rows are still sent.
            report.failures << invalidPriceText();
            allTaken = false;
            continue;
        }
        const QString variantId = ids[row];
        Json entry = Json::object();
        entry["Item_Id"] = itemId.toStdString();
        entry["Size_ID"] = variantId.toStdString();
        entry["price"] = price.toStdString();
        // Recorded before the request is answered, so refused assignments are in the list as well.
        m_assigned.push_back(std::move(entry));
        ++report.sent;
        auto request = helper.assignVariantToParticularItem(itemId, price, variantId);
        const Status status = co_await std::move(request);
        if (!self) co_return report;
        if (status.ok()) {
            ++report.taken;
        } else {
            allTaken = false;
            qDebug().noquote() << QStringLiteral("Variant not assigned: ") + status.errorMessage();
        }
    }
    m_saving = false;
    // Three ticked rows, one priced "abc" and two accepted, give sent 2, taken 2, one failure text
    // and the outcome Stays.
    if (!ticked) {
        report.outcome = SaveReport::Outcome::Nothing;
    } else if (allTaken) {
        qDebug().noquote() << "Assigned variants:" << m_assigned.size();
        report.outcome = SaveReport::Outcome::Closed;
    } else {
        report.outcome = SaveReport::Outcome::Stays;
    }
    emit changed();
    co_return report;
}

} // namespace kv
