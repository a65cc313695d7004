// The outlined text field of the kit's forms, with its name and number validation.
#pragma once

#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QLabel;
class QColor;

// The line edit draws its label inside the outline, floating onto the border once it holds text.
// Colour of a field's error line and outline.
QColor fieldErrorColor();
// Styles the small error line shown under a text field; shared by every kit field.
void styleFieldErrorLabel(QLabel* label);

class LabelledLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit LabelledLineEdit(const QString& label, QWidget* parent = nullptr);
    QString label() const { return m_label; }
    void setErrorShown(bool shown);
    // Room at the start of the field taken by a widget inside it (a country button).
    void setLabelIndent(int indent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void restyle();
    QString m_label;
    bool m_error = false;
    int m_labelIndent = 0;
};

class CustomFormField : public QWidget {
    Q_OBJECT
public:
    CustomFormField(const QString& fieldName, const QString& label, bool enabled,
                    const QString& initialValue, bool isNumber, QWidget* parent = nullptr);

    QString fieldName() const { return m_fieldName; }
    bool isNumber() const { return m_isNumber; }
    QString text() const;
    void setText(const QString& text);
    LabelledLineEdit* lineEdit() const { return m_edit; }

    // Runs the field's rule, shows its error under the field (or clears it) and tells whether the
    // value passes.
    bool validate();
    QString errorText() const;

signals:
    void changed(const QString& text);

private:
    QString m_fieldName;
    bool m_isNumber;
    LabelledLineEdit* m_edit;
    QLabel* m_error;
};

// The form the fields register in: validating it validates every field and shows every error.
class KitForm : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void addField(CustomFormField* field);
    CustomFormField* field(const QString& fieldName) const;
    // Null when the form has no such field.
    QString value(const QString& fieldName) const;
    bool validate();

private:
    QList<QPointer<CustomFormField>> m_fields;
};
