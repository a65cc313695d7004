/*
 * Reads the tax list from the back end and turns its raw answers into typed outcomes for the
 * pages. load() starts a read under a new generation number; when the answer comes, read() stores
 * the list and emits loaded, unless a later load() has overtaken it. Fields go through checkForm
 * before save, since an update relies on a readable percentage. save and deleteTax touch no
 * member, so the kept list changes through load() alone.
 */
#include "tax/tax_list_state.h"

#include <QPointer>

namespace kv {

using namespace Qt::StringLiterals;

namespace {

// The back end's answer to a duplicate name.
const QString taxAlreadyExist = u"Tax already exist..."_s;
// DeleteTax's answer to a refused deletion.
const QString deleteRefused = u"the Url is not valid"_s;

} // namespace

std::int64_t taxIdOf(const nlohmann::ordered_json& tax) {
    if (!tax.is_object()) return 0;
    const auto found = tax.find("food_shop_tax_id");
    if (found == tax.end() || !found->is_number()) return 0;
    return found->get<std::int64_t>();
}

bool isExclusiveTax(const nlohmann::ordered_json& tax) {
    if (!tax.is_object()) return false;
    const auto found = tax.find("tax_type");
    return found != tax.end() && found->is_number() && found->get<double>() == 0;
}

TaxListState::TaxListState(QObject* parent) : QObject(parent) {}

void TaxListState::load() {
    read(++m_generation);
}

// With two quick loads the first read holds 1 and the second 2; the first answer then finds
// m_generation at 2 and is dropped without a signal.
QCoro::Task<> TaxListState::read(std::uint64_t generation) {
    const QPointer<TaxListState> self(this);
    Api api;
    Result<Api::TaxAnswer> answer = co_await api.GetAllStoreTax();
    // The object may be destroyed during the wait, so self is tested before m_generation is read.
    if (!self || generation != m_generation) co_return;
    std::optional<Json> taxes = taxesOf(answer);
    m_taxes = taxes ? std::move(*taxes) : Json::array();
    emit loaded(taxes.has_value());
}

TaxFormCheck TaxListState::checkForm(bool isAdd, const QString& name, const QString& percentage) {
    TaxFormCheck check;
    if (name.isEmpty())
        check.name = TaxFieldRefusal::Empty;
    else if (name.size() > 7)
        check.name = TaxFieldRefusal::TooLong;
    // Length is checked before the number: "100" and "7.5" fit in three units, while "-5" passes
    // the length and is refused for an update as not a number. An add skips that last check
    // because it sends the text itself.
    if (percentage.isEmpty())
        check.percentage = TaxFieldRefusal::Empty;
    else if (percentage.size() > 3)
        check.percentage = TaxFieldRefusal::TooLong;
    else if (!isAdd && !percentageNumber(percentage))
        check.percentage = TaxFieldRefusal::NotANumber;
    return check;
}

std::optional<double> TaxListState::percentageNumber(const QString& text) {
    bool sawDigit = false, sawPoint = false;
    for (QChar c : text) {
        // isDigit also accepts digits of other scripts, so the range is held to ASCII.
        if (c.isDigit() && c.unicode() < 128)
            sawDigit = true;
        else if (c == u'.' && !sawPoint)
            sawPoint = true;
        else
            return std::nullopt;
    }
    if (!sawDigit) return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<TaxListState::Json> TaxListState::taxesOf(const Result<Api::TaxAnswer>& answer) {
    if (!answer.ok() || answer->isFallback || !answer->data.is_array()) return std::nullopt;
    Json taxes = Json::array();
    for (const auto& entry : answer->data)
        if (entry.is_object()) taxes.push_back(entry);
    return taxes;
}

TaxSaveOutcome TaxListState::saveOutcomeOf(const Result<QString>& answer) {
    if (!answer.ok() || answer.value().isEmpty()) return TaxSaveOutcome::Failed;
    if (answer.value() == taxAlreadyExist) return TaxSaveOutcome::AlreadyExists;
    return TaxSaveOutcome::Saved;
}

bool TaxListState::deletedBy(const Result<QString>& answer) {
    // A refusal arrives as an ok answer with a fixed text, so ok() alone does not prove the
    // deletion.
    return answer.ok() && answer.value() != deleteRefused;
}

QCoro::Task<TaxSaveOutcome> TaxListState::save(bool isAdd, Json tax, QString name,
                                               QString percentage, bool inclusive) {
    Api api;
    Result<QString> answer = u""_s;
    if (isAdd) {
        const std::int64_t type = inclusive ? 1 : 0;
        answer = co_await api.AddNewTax(name, type, percentage);
    } else {
        const std::int64_t type = isExclusiveTax(tax) ? 0 : 1;
        // Dereferenced without a test: the caller must have passed the text through checkForm with
        // isAdd false.
        const double number = *percentageNumber(percentage);
        const std::int64_t id = taxIdOf(tax);
        answer = co_await api.UpdateTax(name, type, number, id);
    }
    co_return saveOutcomeOf(answer);
}

QCoro::Task<bool> TaxListState::deleteTax(std::int64_t taxId) {
    Api api;
    Result<QString> answer = co_await api.DeleteTax(taxId);
    co_return deletedBy(answer);
}

} // namespace kv
