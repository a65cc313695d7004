// The extra-option forms on screen: "Add Extras", "View Extras Detail", "Edit Extra Category" and
// "Add Extra Category", each one widget shown in a centred dialog (the desktop extras list) or in
// a bottom sheet (the assignment page and the phone).
#pragma once

#include "catalogue/extra_option_forms.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include <nlohmann/json.hpp>

class QLabel;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;
class LabelledLineEdit;
class CustomCheckBox;
class CustomSquareCheckBox;

namespace kv {

class ExtrasPageState;

// The option form's widget. It keeps no state beyond its ExtraOptionForm: the veg choice, the
// flags and the ticks are the page state's, and the form redraws on each of their changes.
class ExtraOptionFormView : public QWidget {
    Q_OBJECT
public:
    using Close = std::function<void()>;
    ExtraOptionFormView(ExtrasPageState& state, ExtraOptionForm::Mode mode, QString categoryId,
                        QString categoryName, nlohmann::ordered_json option,
                        QWidget* parent = nullptr);

    ExtraOptionForm& form() { return *m_form; }
    // How the form's dialog or sheet closes itself.
    void setClose(Close close) { m_close = std::move(close); }

    QSize sizeHint() const override;

signals:
    // What the form shows changed (rows, messages): its dialog or sheet fits it again.
    void refit();

private:
    void refresh();
    void submit();
    void switchSize(bool containsSize);
    QWidget* buildForm();

    ExtraOptionForm* m_form;
    Close m_close;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_formPage = nullptr;
    QPushButton* m_vegTile = nullptr;
    QPushButton* m_nonVegTile = nullptr;
    CustomSquareCheckBox* m_containsSize = nullptr;
    QWidget* m_rowsBox = nullptr;
    QWidget* m_singlePrice = nullptr;
    QLabel* m_nameError = nullptr;
    QLabel* m_priceError = nullptr;
    LabelledLineEdit* m_priceEdit = nullptr;
    LabelledLineEdit* m_nameEdit = nullptr;
    QList<CustomCheckBox*> m_rowTicks;
    QList<QLabel*> m_rowNames;
    QList<LabelledLineEdit*> m_rowPrices;
    QList<QLabel*> m_rowErrors;
};

// The category-name form's widget: rename, or (assignment page) a new category.
class ExtraCategoryNameView : public QWidget {
    Q_OBJECT
public:
    using Close = std::function<void()>;
    ExtraCategoryNameView(ExtrasPageState& state, ExtraCategoryNameForm::Mode mode,
                          QString categoryId, QString categoryName, QWidget* parent = nullptr);

    ExtraCategoryNameForm& form() { return *m_form; }
    void setClose(Close close) { m_close = std::move(close); }

signals:
    void refit();

private:
    void refresh();
    void submit();

    ExtraCategoryNameForm* m_form;
    Close m_close;
    QLabel* m_error = nullptr;
    LabelledLineEdit* m_edit = nullptr;
    QPushButton* m_button = nullptr;
};

class ExtraOptionDialogs {
public:
    enum class Shape { Dialog, Sheet };
    using Json = nlohmann::ordered_json;

    // Each opens its form over the context's page and returns at once.
    static void showAddExtraDialog(QWidget* context, ExtrasPageState& state, const QString& catid,
                                   const QString& extraCategory, Shape shape = Shape::Dialog);
    // The caller has run checkData for the option first.
    static void showEditExtraAlertDialog(QWidget* context, ExtrasPageState& state,
                                         const QString& cateId, const QString& cateName,
                                         const Json& itemdata, Shape shape = Shape::Dialog);
    // Rename: trimmed on the extras list and the phone, as typed on the assignment page
    // (ExtraCategoryNameForm::Mode::RenameAsTyped).
    static void showEditExtraCategoryDialog(
        QWidget* context, ExtrasPageState& state, const QString& cateName, const QString& catid,
        Shape shape = Shape::Dialog,
        ExtraCategoryNameForm::Mode mode = ExtraCategoryNameForm::Mode::Rename);
    // The assignment page's "Add Extra Category" sheet.
    static void showAddExtraCategoryBottomSheet(QWidget* context, ExtrasPageState& state);
};

} // namespace kv
