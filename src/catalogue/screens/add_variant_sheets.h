// The bottom sheets of the variant assignment page: "Add Variant" (the shop's variants with their
// edit and delete pictures, a new name with "Add More" and "Save") and "Edit Variant" above it.
#pragma once

#include "foundation/async_task.h"

#include <QPointer>
#include <QWidget>

class LabelledLineEdit;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedLayout;

namespace kv {

class GeneralHelper;
class VariantAssignment;
class VariantForm;

// White with its top corners rounded by 20; the sheets' content goes inside.
class VariantSheetFrame : public QWidget {
    Q_OBJECT
public:
    explicit VariantSheetFrame(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class AddVariantSheet : public VariantSheetFrame {
    Q_OBJECT
public:
    // Opens the sheet over the context's route stack; the page's assignment state outlives it.
    static AddVariantSheet* open(QWidget* context, VariantAssignment& assignment);

    AddVariantSheet(VariantAssignment& assignment, int listHeight, QWidget* parent = nullptr);

    VariantForm& form() const { return *m_form; }
    // Set by typing into the name field; hides the variant list.
    bool typing() const { return m_typing; }
    // "Add More" keeps the sheet open for the next name; "Save" closes it.
    QCoro::Task<void> add(bool keepOpen);
    void deleteVariant(const QString& variantId);
    void editVariant(const QString& name, const QString& variantId);

private:
    void redraw();
    void rebuildList();

    VariantAssignment& m_assignment;
    GeneralHelper& m_helper;
    VariantForm* m_form;
    bool m_typing = false;
    bool m_deleting = false;
    QStackedLayout* m_stack;
    QWidget* m_loader;
    QWidget* m_content;
    QScrollArea* m_list;
    LabelledLineEdit* m_name;
    QLabel* m_error;
    QPushButton* m_addMore;
    QPushButton* m_save;
};

// The rename of one variant as a sheet: "Size Name*", trimmed, closes after "Update".
class EditVariantSheet : public VariantSheetFrame {
    Q_OBJECT
public:
    static EditVariantSheet* open(QWidget* context, const QString& name, const QString& variantId);
    EditVariantSheet(const QString& name, const QString& variantId, QWidget* parent = nullptr);

    VariantForm& form() const { return *m_form; }
    QCoro::Task<void> updateVariant();

private:
    VariantForm* m_form;
};

} // namespace kv
