// The tax editor of the tax list pages: adds a tax or changes the name and percentage of one,
// in the desktop dialog or the phone sheet.
#pragma once

#include "foundation/async_task.h"
#include "tax/tax_list_state.h"

#include <nlohmann/json.hpp>

#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class CustomCheckBox;

namespace kv {

enum class TaxLayout { Desktop, Phone };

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

Q_DECLARE_METATYPE(kv::TaxLayout)
