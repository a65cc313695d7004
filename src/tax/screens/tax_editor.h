// The tax editor of the tax list pages: adds a tax or changes the name and percentage of one,
// in the desktop dialog or the phone sheet.
#pragma once

#include "foundation/async_task.h"

#include <nlohmann/json.hpp>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class CustomCheckBox;

namespace kv {

enum class TaxLayout { Desktop, Phone };

// What the list page keeps across openings of its editor while it stays open. The decimals
// choice is offered and kept, but no request carries it.
struct TaxChoices {
    bool isInclusive = true;
    bool isExclusive = false;
    QString decimalPoints = QStringLiteral("2");
    QStringList decimalPointOptions{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                    QStringLiteral("4"), QStringLiteral("5")};
};

// The messages under the two fields; an empty text for a field that passes. Checked on the text
// as typed, lengths in UTF-16 code units.
struct TaxFormCheck {
    QString nameError;
    QString percentageError;
    bool ok() const { return nameError.isEmpty() && percentageError.isEmpty(); }
};
TaxFormCheck checkTaxForm(const QString& name, const QString& percentage);

// A tax's "food_shop_tax_id"; 0 when the record has none.
std::int64_t taxIdOf(const nlohmann::ordered_json& tax);
// Whether a tax's "tax_type" says exclusive (0); anything else is inclusive.
bool isExclusiveTax(const nlohmann::ordered_json& tax);

// The back end's answer to a duplicate name.
inline const QString taxAlreadyExist = QStringLiteral("Tax already exist...");

// Object names: "taxEditorTitle", "taxEditorClose", "taxNameField", "taxNameError",
// "taxPercentageField", "taxPercentageError", "taxDecimalsText", "taxDecimalPoints",
// "taxInclusiveCheck"/"taxExclusiveCheck" (add form) or "taxTypeCheck" (update form) with their
// captions "...Caption", "taxSaveButton".
class TaxEditor : public QWidget {
    Q_OBJECT
public:
    TaxEditor(TaxLayout layout, bool isAdd, nlohmann::ordered_json tax, TaxChoices& choices,
              QWidget* parent = nullptr);

    bool isAdd() const { return m_isAdd; }
    bool isSaving() const { return m_saving; }

signals:
    // The owner closed the editor without saving.
    void closeRequested();
    // The back end took the save.
    void saved();
    // The back end answered that the name is taken; the editor keeps what was typed.
    void alreadyExists();

private:
    void submit();
    QCoro::Task<> save(QString name, QString percentage);
    QString text(QStringView english) const;
    void refreshTypeChecks();

    TaxLayout m_layout;
    bool m_isAdd;
    nlohmann::ordered_json m_tax;
    TaxChoices& m_choices;
    bool m_saving = false;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_percentage = nullptr;
    QLabel* m_nameError = nullptr;
    QLabel* m_percentageError = nullptr;
    QComboBox* m_decimals = nullptr;
    CustomCheckBox* m_inclusive = nullptr;
    CustomCheckBox* m_exclusive = nullptr;
};

} // namespace kv
