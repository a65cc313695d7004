// The variant name form on screen: a title with its close picture, the name field with its
// message under it, and the form's button. The list's edit dialog and the assignment page's
// sheets place it in their own frames.
#pragma once

#include <QWidget>

class LabelledLineEdit;
class QLabel;
class QPushButton;
class QToolButton;

namespace kv {

class VariantForm;

class VariantFormView : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString title;  // "Edit Variant"
        QString label;  // the field's label
        QString action; // "Update"
    };
    // name prefixes the object names: name + "Title", "Close", "Name", "Error", "Action".
    VariantFormView(VariantForm& form, const Texts& texts, const QString& name,
                    QWidget* parent = nullptr);

    VariantForm& form() const { return m_form; }
    LabelledLineEdit* field() const { return m_field; }
    QLabel* errorLabel() const { return m_error; }
    QPushButton* actionButton() const { return m_action; }
    QToolButton* closeButton() const { return m_close; }

signals:
    void actionPressed();
    void closePressed();

private:
    void refresh();

    VariantForm& m_form;
    LabelledLineEdit* m_field;
    QLabel* m_error;
    QPushButton* m_action;
    QToolButton* m_close;
};

// The title row of the catalogue's variant dialogs and sheets: the title at the start and the
// close picture at the end.
QWidget* variantTitleRow(const QString& title, const QString& name, QToolButton** close);

} // namespace kv
