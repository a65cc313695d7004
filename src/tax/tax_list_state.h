// The shop's tax list without a screen: reading the list, checking the editor's fields, and
// saving or deleting a tax, each answered with a typed outcome the pages draw.
#pragma once

#include "foundation/api.h"
#include "foundation/async_task.h"
#include "foundation/result.h"

#include <nlohmann/json.hpp>

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace kv {

// What the list page keeps across openings of its editor while it stays open. The decimals
// choice is offered and kept, but no request carries it.
struct TaxChoices {
    bool isInclusive = true;
    bool isExclusive = false;
    QString decimalPoints = QStringLiteral("2");
    QStringList decimalPointOptions{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                    QStringLiteral("4"), QStringLiteral("5")};
};

// Why a field of the editor is refused. Checked on the text as typed, lengths in UTF-16 code
// units.
enum class TaxFieldRefusal {
    None,
    Empty,
    TooLong,
    // An update sends the percentage as a number, so a text that reads as none is refused.
    NotANumber,
};

struct TaxFormCheck {
    TaxFieldRefusal name = TaxFieldRefusal::None;
    TaxFieldRefusal percentage = TaxFieldRefusal::None;
    bool ok() const { return name == TaxFieldRefusal::None && percentage == TaxFieldRefusal::None; }
};

// How a save of the editor ended.
enum class TaxSaveOutcome {
    Saved,
    // The back end holds a tax of that name; the editor keeps what was typed.
    AlreadyExists,
    Failed,
};

// A tax's "food_shop_tax_id"; 0 when the record has none.
std::int64_t taxIdOf(const nlohmann::ordered_json& tax);
// Whether a tax's "tax_type" says exclusive (0); anything else is inclusive.
bool isExclusiveTax(const nlohmann::ordered_json& tax);

// The list of the page and the requests of its editor and deletions. Only the newest read of
// the list is kept: an answer overtaken by a later read is dropped.
class TaxListState : public QObject {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    explicit TaxListState(QObject* parent = nullptr);

    TaxChoices& choices() { return m_choices; }
    // The taxes of the newest answer (an empty list after a failed read).
    const Json& taxes() const { return m_taxes; }

    // Reads the list again; loaded tells the newest answer.
    void load();

    // The fields of an add, or of an update of an existing tax.
    static TaxFormCheck checkForm(bool isAdd, const QString& name, const QString& percentage);
    // The percentage of an update as a decimal number: digits with at most one point, nothing
    // else.
    static std::optional<double> percentageNumber(const QString& text);
    // The records of a list answer; nullopt when the read failed, was refused or held no list.
    static std::optional<Json> taxesOf(const Result<Api::TaxAnswer>& answer);
    static TaxSaveOutcome saveOutcomeOf(const Result<QString>& answer);
    static bool deletedBy(const Result<QString>& answer);

    // Saves fields that passed checkForm: an add takes its type from choices, an update keeps
    // the tax's own. Nothing of the state is read after the answer, so the editor may outlive
    // the page.
    static QCoro::Task<TaxSaveOutcome> save(bool isAdd, Json tax, QString name, QString percentage,
                                            bool inclusive);
    // True when the back end carried out the deletion.
    static QCoro::Task<bool> deleteTax(std::int64_t taxId);

signals:
    // The newest read has been answered; ok is false when it failed.
    void loaded(bool ok);

private:
    QCoro::Task<> read(std::uint64_t generation);

    TaxChoices m_choices;
    Json m_taxes = Json::array();
    std::uint64_t m_generation = 0;
};

} // namespace kv
