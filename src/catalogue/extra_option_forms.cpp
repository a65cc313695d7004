/*
 * Holds the logic of the forms that add or edit an extra option and add or rename an extra
 * category. Veg, size and tick settings live in the shared page state, while typed texts and
 * errors belong to the form. A submit first validates, then builds the request from both. Adding
 * an option and renaming a category start the request and report Sent at once; editing an option
 * and adding a category wait for the answer. The waiting paths guard against the form being
 * destroyed meanwhile, and a running flag blocks a second submit.
 */
#include "catalogue/extra_option_forms.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/general_helper.h"
#include "foundation/form_validation.h"

namespace kv {

namespace {

QString extraFormsFlag(bool set) {
    return set ? QStringLiteral("1") : QStringLiteral("0");
}

// 1 and 1.0 count as one; the text "1" and a boolean true do not.
bool extraFormsIsNumberOne(const nlohmann::ordered_json& value) {
    return value.is_number() && value == 1;
}

} // namespace

// ---- Rules ----

std::optional<QString> ExtraOptionRules::name(const QString& text) {
    // A set result from the validator means failure; its own content is dropped in favour of the
    // form's wording.
    if (FormValidation::validate(text, false, true)) return invalidNameText();
    return std::nullopt;
}

std::optional<QString> ExtraOptionRules::categoryName(const QString& text, const QString& message) {
    if (FormValidation::validate(text, false, true)) return message;
    return std::nullopt;
}

std::optional<QString> ExtraOptionRules::price(const QString& text) {
    if (FormValidation::validate(text, true, true)) return invalidNumberText();
    return std::nullopt;
}

ExtraLimitErrors ExtraOptionRules::limits(const QString& minimum, const QString& maximum) {
    ExtraLimitErrors errors;
    errors.minimum = price(minimum);
    errors.maximum = price(maximum);
    // No order could satisfy a choice of at least more than at most.
    if (errors.ok() && minimum.toDouble() > maximum.toDouble())
        errors.maximum = minimumAboveMaximumText();
    return errors;
}

// ---- Option form ----

ExtraOptionForm::ExtraOptionForm(ExtrasPageState& state, Mode mode, QString categoryId,
                                 QString categoryName, Json option, QObject* parent)
    : QObject(parent), m_state(&state), m_mode(mode), m_categoryId(std::move(categoryId)),
      m_categoryName(std::move(categoryName)), m_option(std::move(option)) {
    const bool edit = m_mode == Mode::Edit;
    if (edit) {
        m_name.setText(CatalogueRecords::textOf(m_option, "ingredient_name"));
        m_price.setText(CatalogueRecords::textOf(m_option, "price"));
    }
    // The row count is fixed here. One index ties together a variant's price field, its error, its
    // tick and its ids in the page state, so these lists must keep the same order.
    const int rows = state.variantCount();
    for (int i = 0; i < rows; ++i) {
        auto field = std::make_unique<TextFieldModel>();
        // A ticked row of the edit form starts with its stored price; every other row empty.
        if (edit && state.editSizeChecks.value(i)) field->setText(state.editSizePrices.value(i));
        m_variantPrices.push_back(std::move(field));
        m_variantPriceErrors.append(std::nullopt);
    }
}

// The row must be one the constructor built; unlike the tick and error lookups, this one has no
// fallback value.
TextFieldModel& ExtraOptionForm::variantPrice(int row) {
    return *m_variantPrices.at(static_cast<std::size_t>(row));
}

bool ExtraOptionForm::isVeg() const {
    return m_state && m_state->isVeg;
}

void ExtraOptionForm::setVeg(bool veg) {
    if (!m_state) return;
    // Written to the page state, not the form, so the choice is shared with whatever else reads
    // that state.
    m_state->isVeg = veg;
    emit changed();
}

bool ExtraOptionForm::containsSize() const {
    if (!m_state) return false;
    // Adding and editing keep separate flags and ticks in the page state, so one form does not
    // disturb the other's settings.
    return m_mode == Mode::Add ? m_state->addContainsSize : m_state->editContainsSize;
}

bool ExtraOptionForm::variantTicked(int row) const {
    if (!m_state) return false;
    // value() answers false for a row outside the list.
    return (m_mode == Mode::Add ? m_state->addSizeChecks : m_state->editSizeChecks).value(row);
}

void ExtraOptionForm::setVariantTicked(int row, bool ticked) {
    if (!m_state) return;
    QList<bool>& checks = m_mode == Mode::Add ? m_state->addSizeChecks : m_state->editSizeChecks;
    if (row < 0 || row >= checks.size()) return;
    checks[row] = ticked;
    // An unticked row's price is neither checked nor sent, so its old error must not stay on show.
    if (!ticked && row < m_variantPriceErrors.size()) m_variantPriceErrors[row].reset();
    emit changed();
}

QCoro::Task<ExtraOptionForm::SizeChange> ExtraOptionForm::setContainsSize(bool containsSize) {
    if (!m_state || m_checking) co_return SizeChange::Ignored;
    // A new option cannot be assigned to an item yet, so the flag changes at once. For an existing
    // option the server is asked first.
    if (m_mode == Mode::Add) {
        m_state->addContainsSize = containsSize;
        emit changed();
        co_return SizeChange::Changed;
    }
    const QPointer<ExtraOptionForm> alive(this);
    m_checking = true;
    GeneralHelper& helper = m_state->helper();
    const QString optionId = CatalogueRecords::textOf(m_option, "ingredient_id");
    auto check = helper.checkExtraOptionIsAssignToItem(m_categoryId, optionId);
    const std::optional<Json> code = co_await std::move(check);
    // The form is tested before its members are touched, then the page state, since either may
    // have gone during the await.
    if (!alive) co_return SizeChange::Ignored;
    m_checking = false;
    if (!m_state) co_return SizeChange::Ignored;
    // Only an answer of the number 1 refuses the change. No answer, or any other value, lets it
    // through.
    if (code && extraFormsIsNumberOne(*code)) {
        // The flag has not changed, but the signal lets a view that already flipped its control
        // redraw the real value.
        emit changed();
        co_return SizeChange::Refused;
    }
    m_state->editContainsSize = containsSize;
    emit changed();
    co_return SizeChange::Changed;
}

std::optional<QString> ExtraOptionForm::variantPriceError(int row) const {
    return m_variantPriceErrors.value(row);
}

bool ExtraOptionForm::validate() {
    m_nameError = ExtraOptionRules::name(m_name.text());
    m_priceError.reset();
    bool ok = !m_nameError;
    const bool perVariant = containsSize();
    // Errors are reset on all rows, but only prices that will be sent are checked: those of ticked
    // variants, or the single price when there are no sizes. The loop does not stop at the first
    // error, so all of them show together.
    for (int i = 0; i < variantRows(); ++i) {
        m_variantPriceErrors[i].reset();
        if (perVariant && variantTicked(i)) {
            m_variantPriceErrors[i] = ExtraOptionRules::price(variantPrice(i).text());
            ok = ok && !m_variantPriceErrors[i];
        }
    }
    if (!perVariant) {
        m_priceError = ExtraOptionRules::price(m_price.text());
        ok = ok && !m_priceError;
    }
    emit changed();
    return ok;
}

QCoro::Task<ExtraOptionForm::Outcome> ExtraOptionForm::submit() {
    if (!m_state || m_running) co_return Outcome::Ignored;
    if (!validate()) co_return Outcome::Invalid;
    // Adding needs no await, so submitAdd() is a plain function and the running flag is not used
    // for it.
    if (m_mode == Mode::Add) co_return submitAdd();
    co_return co_await submitEdit();
}

ExtraOptionForm::Outcome ExtraOptionForm::submitAdd() {
    ExtrasPageState& state = *m_state;
    // Emptied on each submit, so entries from an earlier attempt are not sent twice.
    state.addSizeList = Json::array();
    const bool perVariant = state.addContainsSize;
    if (perVariant) {
        for (int i = 0; i < variantRows(); ++i) {
            // With rows 0 and 2 ticked and priced "10" and "15", the list gets two entries, each
            // pairing the variant id at that row with its own price.
            if (!variantTicked(i)) continue;
            Json entry = Json::object();
            entry["Size_ID"] = state.variantIds.value(i).toStdString();
            entry["price"] = variantPrice(i).text().toStdString();
            state.addSizeList.push_back(std::move(entry));
        }
        // An option sold by size needs at least one ticked variant; nothing is sent without one.
        if (state.addSizeList.empty()) return Outcome::NoVariant;
    }
    // Prices per variant replace the single price, which is then sent as "0". An empty single
    // price becomes "0" too.
    const QString price = perVariant
                              ? QStringLiteral("0")
                              : (m_price.text().isEmpty() ? QStringLiteral("0") : m_price.text());
    // The name goes as typed, blanks included; the request runs on after the form has closed.
    state.helper().addExtraCategoryItem(m_categoryId, m_name.text(), extraFormsFlag(perVariant),
                                        extraFormsFlag(state.isVeg), state.addSizeList, price);
    state.announce();
    return Outcome::Sent;
}

QCoro::Task<ExtraOptionForm::Outcome> ExtraOptionForm::submitEdit() {
    const QPointer<ExtraOptionForm> alive(this);
    ExtrasPageState& state = *m_state;
    state.editSizeList = Json::array();
    const bool perVariant = state.editContainsSize;
    const Json& variants = state.variants();
    if (perVariant) {
        for (int i = 0; i < variantRows(); ++i) {
            if (!variantTicked(i)) continue;
            // The form's row count dates from its construction, so the cached variants may be
            // fewer by now; an empty object is used for a row past their end.
            const Json& variant = i < static_cast<int>(variants.size())
                                      ? variants[static_cast<std::size_t>(i)]
                                      : Json::object();
            // The keys differ from those of an add: "size_id" instead of "Size_ID", plus the
            // size's name and the id of its stored link. A row with no stored link id sends "0".
            Json entry = Json::object();
            entry["item_ingredient_size_id"] =
                state.editSizeIds.value(i, QStringLiteral("0")).toStdString();
            entry["size_name"] = CatalogueRecords::textOf(variant, "size_name").toStdString();
            entry["size_id"] = state.variantIds.value(i).toStdString();
            entry["price"] = variantPrice(i).text().toStdString();
            state.editSizeList.push_back(std::move(entry));
        }
    }
    const QString optionId = CatalogueRecords::textOf(m_option, "ingredient_id");
    const QString price = perVariant ? QStringLiteral("0") : m_price.text();
    // The form does not edit the status, but the request carries it, so the stored one is passed
    // along: the number 1 as "1", anything else as "0".
    const QString status = extraFormsFlag(extraFormsIsNumberOne(m_option.value("status", Json())));
    const QString sizeFlag = extraFormsFlag(perVariant);
    const QString vegFlag = extraFormsFlag(state.isVeg);
    const QString name = m_name.text();
    // A copy in this coroutine's frame, so the page state may rebuild its list while the answer is
    // pending.
    const Json sizes = state.editSizeList;
    m_running = true;
    emit changed();
    auto update =
        state.helper().updateExtraOption(optionId, sizeFlag, vegFlag, name, price, sizes, status);
    const Status updated = co_await std::move(update);
    // The form was closed while waiting; its running flag no longer exists, so nothing may be
    // written.
    if (!alive) co_return Outcome::Ignored;
    m_running = false;
    emit changed();
    // A refusal was toasted and the extras fetched: the form closes. Without an answer it stays.
    co_return updated.ok() ? Outcome::Sent : Outcome::NotSent;
}

// ---- Category name forms ----

ExtraCategoryNameForm::ExtraCategoryNameForm(ExtrasPageState& state, Mode mode, QString categoryId,
                                             QString categoryName, QObject* parent)
    : QObject(parent), m_state(&state), m_mode(mode), m_categoryId(std::move(categoryId)) {
    m_name.setText(categoryName);
}

QString ExtraCategoryNameForm::ruleMessage() const {
    // The message depends on the mode because the as-typed rename words its error differently from
    // the other two modes.
    return m_mode == Mode::RenameAsTyped ? ExtraOptionRules::invalidExtraCategoryNameText()
                                         : ExtraOptionRules::invalidCategoryNameText();
}

bool ExtraCategoryNameForm::validate() {
    m_nameError = ExtraOptionRules::categoryName(m_name.text(), ruleMessage());
    emit changed();
    return !m_nameError;
}

QCoro::Task<ExtraCategoryNameForm::Outcome> ExtraCategoryNameForm::submit() {
    if (!m_state || m_running) co_return Outcome::Ignored;
    if (!validate()) co_return Outcome::Invalid;
    GeneralHelper& helper = m_state->helper();
    if (m_mode != Mode::Add) {
        // Typing " Sauces " sends "Sauces" in Rename mode, but keeps both blanks in the as-typed
        // mode.
        const QString name = m_mode == Mode::Rename ? m_name.text().trimmed() : m_name.text();
        // Started without waiting: the toast and the fetch follow the answer.
        [[maybe_unused]] auto rename = helper.updateExtraCategory(name, m_categoryId);
        m_state->announce();
        // Answered before the server has replied, so Sent here means only that the request was
        // started.
        co_return Outcome::Sent;
    }

    const QPointer<ExtraCategoryNameForm> alive(this);
    // A separate pointer to the page state, because m_state cannot be read once the form is gone,
    // yet the page's loading flag must still be cleared after a failure.
    const QPointer<ExtrasPageState> state(m_state);
    m_running = true;
    state->isLoading = true;
    state->announce();
    const QString name = m_name.text().trimmed();
    auto add = helper.addExtraCategory(name);
    const Result<bool> added = co_await std::move(add);
    // Without the page there is nothing left to update or load, whether or not the form still
    // exists.
    if (!state) co_return Outcome::Ignored;
    if (!added.ok()) {
        // No answer: nothing to load again; the form stays for another try.
        state->isLoading = false;
        state->announce();
        if (alive) {
            m_running = false;
            emit changed();
        }
        co_return Outcome::NotSent;
    }
    // Runs even if the form has closed, since the page still has to show the new listing.
    auto load = state->fetchExtrasData();
    // A failed load is not reported as NotSent: the add itself was answered, and another submit
    // would send it a second time.
    [[maybe_unused]] const Status loaded = co_await std::move(load);
    if (!alive) co_return Outcome::Sent;
    m_running = false;
    emit changed();
    co_return Outcome::Sent;
}

} // namespace kv
