/*
 * Keeps the editable rows that link choice groups to one item, and runs the requests that load,
 * switch, delete and save them. The rows are a working copy: prepare() merges the cached group
 * listing with the item's stored links, the setters edit the copy, and save() sends it group by
 * group. Any rebuild through addCheckList() starts again from the cache and drops unsaved edits.
 * The sequences are coroutines that can outlive the object, so each checks a QPointer after an
 * await before it touches a member.
 */
#include "catalogue/choice_assignment.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/general_helper.h"

#include <QPointer>

namespace kv {

namespace {

const nlohmann::ordered_json& choiceAssignmentGroups(const nlohmann::ordered_json& listing) {
    return CatalogueRecords::firstEntryList(listing, "choices_list");
}

} // namespace

const QStringList& ChoiceAssignment::maxSelectionChoices() {
    static const QStringList choices{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                     QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                     QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                                     QStringLiteral("9")};
    return choices;
}

bool ChoiceAssignment::isItemId(const QString& itemId) {
    return !itemId.isEmpty() && itemId != QStringLiteral("null");
}

QList<ChoiceAssignment::Row> ChoiceAssignment::prepare(const Json& choiceListing,
                                                       const Json& itemDetail) {
    QList<Row> rows;
    for (const Json& group : choiceAssignmentGroups(choiceListing)) {
        Row row;
        row.choiceId = CatalogueRecords::textOf(group, "preference_id");
        rows << row;
    }
    const Json detail = itemDetail.is_object() ? itemDetail.value("data", Json()) : Json();
    for (const Json& link : CatalogueRecords::listOf(detail, "foodItemChoicesList")) {
        const QString id = CatalogueRecords::textOf(link, "preference_id");
        // Rows keep the listing's order, and a link finds its row by id, not by position. If two
        // links name the same group, the later one overwrites the earlier.
        auto found = std::find_if(rows.begin(), rows.end(),
                                  [&id](const Row& row) { return row.choiceId == id; });
        if (found == rows.end()) continue; // a group the shop no longer has
        found->checked = true;
        const Json limit = link.is_object() ? link.value("preference_max_list", Json()) : Json();
        // A link whose limit reads "3" gives multiple selection on with limit "3". A null or
        // absent limit becomes "0", which turns multiple selection off below.
        found->maxSelection = limit.is_null() ? QStringLiteral("0") : CatalogueRecords::text(limit);
        const Json mandatory = link.is_object() ? link.value("is_mandatory", Json()) : Json();
        // Only a JSON number equal to 1 counts; the text "1" or a boolean true leaves the group
        // optional.
        found->mandatory = mandatory.is_number() && mandatory.get<double>() == 1.0;
        found->multipleSelection = found->maxSelection != QStringLiteral("0");
    }
    return rows;
}

ChoiceAssignment::ChoiceAssignment(GeneralHelper& helper, QObject* parent)
    : QObject(parent), m_helper(helper) {}

void ChoiceAssignment::setBusy(bool busy) {
    // Listeners hear only real changes, so a sequence may clear busy without knowing whether it
    // was set.
    if (m_busy == busy) return;
    m_busy = busy;
    emit changed();
}

const ChoiceAssignment::Json& ChoiceAssignment::groups() const {
    return choiceAssignmentGroups(m_helper.choiceListing());
}

ChoiceAssignment::Row ChoiceAssignment::row(int place) const {
    if (place < 0 || place >= m_rows.size()) return {};
    return m_rows[place];
}

QString ChoiceAssignment::shownMaxSelection(int place) const {
    const Row shown = row(place);
    return shown.multipleSelection ? shown.maxSelection : QStringLiteral("0");
}

void ChoiceAssignment::setChecked(int place, bool checked) {
    if (place < 0 || place >= m_rows.size()) return;
    m_rows[place].checked = checked;
    emit changed();
}

void ChoiceAssignment::setMandatory(int place, bool mandatory) {
    if (place < 0 || place >= m_rows.size()) return;
    m_rows[place].mandatory = mandatory;
    emit changed();
}

void ChoiceAssignment::setMultipleSelection(int place, bool multiple) {
    if (place < 0 || place >= m_rows.size()) return;
    m_rows[place].multipleSelection = multiple;
    emit changed();
}

void ChoiceAssignment::setMaxSelection(int place, const QString& limit) {
    if (place < 0 || place >= m_rows.size() || !m_rows[place].multipleSelection) return;
    m_rows[place].maxSelection = limit;
    emit changed();
}

void ChoiceAssignment::addCheckList() {
    // An empty object has no "data", so without current details the rows come out unticked instead
    // of showing another item's links.
    const Json noDetails = Json::object();
    m_rows =
        prepare(m_helper.choiceListing(), m_detailsCurrent ? m_helper.itemDetail() : noDetails);
    emit changed();
}

QCoro::Task<Status> ChoiceAssignment::fetchData() {
    QPointer<ChoiceAssignment> self(this);
    auto choices = m_helper.getChoicesData();
    Status status = co_await std::move(choices);
    if (!self) co_return status;
    const QString itemId = m_helper.addedItemId();
    // Cleared before the details are requested, so a failed or skipped request leaves it false and
    // addCheckList() ignores whatever details are still cached.
    m_detailsCurrent = false;
    if (status && isItemId(itemId)) {
        auto details = m_helper.getItemDetails(itemId);
        status = co_await std::move(details);
        // The object may be destroyed during the await; from here only locals such as status may
        // be used until this check has passed.
        if (!self) co_return status;
        m_detailsCurrent = status.ok();
    }
    addCheckList();
    setBusy(false);
    co_return status;
}

QCoro::Task<Status> ChoiceAssignment::switchGroup(int place) {
    const Json& list = groups();
    if (place < 0 || place >= int(list.size())) co_return Status::success();
    // The id and the active flag are read out before the await, so nothing after it depends on the
    // cached list, which the request may refresh.
    const QString id = CatalogueRecords::textOf(list[place], "preference_id");
    const Json active = list[place].value("is_active", Json());
    // Only the number 0 counts as off and is switched to "1"; a 1, a missing flag or a flag in
    // text form is sent as "0".
    const bool off = active.is_number() && active.get<double>() == 0.0;
    QPointer<ChoiceAssignment> self(this);
    setBusy(true);
    auto change =
        m_helper.changeStatusOfChoice(id, off ? QStringLiteral("1") : QStringLiteral("0"));
    const Status status = co_await std::move(change);
    if (!self) co_return status;
    // Runs after a failure too, so the rows follow the cache either way and unsaved ticks are
    // lost.
    addCheckList();
    setBusy(false);
    co_return status;
}

QCoro::Task<Status> ChoiceAssignment::deleteGroup(QString choiceId) {
    if (m_deleting) co_return Status::success();
    QPointer<ChoiceAssignment> self(this);
    m_deleting = true;
    auto removal = m_helper.deleteChoice(choiceId);
    const Status status = co_await std::move(removal);
    if (!self) co_return status;
    // Reset whatever the status, so a failed delete can be tried again.
    m_deleting = false;
    addCheckList();
    co_return status;
}

QCoro::Task<ChoiceAssignment::SaveOutcome> ChoiceAssignment::save() {
    // Checked before the item id, so a second press during a save answers Ignored, not Refused.
    if (m_saving) co_return SaveOutcome::Ignored;
    // Read once, so all assignments of this save go to the same item even if another is added
    // meanwhile.
    const QString itemId = m_helper.addedItemId();
    if (!isItemId(itemId)) co_return SaveOutcome::Refused;
    QPointer<ChoiceAssignment> self(this);
    m_saving = true;
    // The rows as they stand when SAVE is pressed; a redraw meanwhile changes nothing sent.
    const QList<Row> rows = m_rows;
    for (const Row& row : rows) {
        // An unticked group sends nothing at all, not even a removal. With no ticked group the
        // save still ends as Saved.
        if (!row.checked) continue;
        const QString mandatory = row.mandatory ? QStringLiteral("1") : QStringLiteral("0");
        // The same rule as shownMaxSelection(): a row that keeps limit "4" while multiple
        // selection is off sends "0".
        const QString limit = row.multipleSelection ? row.maxSelection : QStringLiteral("0");
        auto assigning =
            m_helper.assignChoicesToParticularItem(mandatory, itemId, limit, row.choiceId);
        const Status status = co_await std::move(assigning);
        if (!self) co_return SaveOutcome::Stopped;
        // The first failure ends the save. With three ticked groups and the second failing, the
        // first has already been sent and the third is not tried.
        if (!status) {
            m_saving = false;
            co_return SaveOutcome::Stopped;
        }
    }
    m_saving = false;
    co_return SaveOutcome::Saved;
}

} // namespace kv
