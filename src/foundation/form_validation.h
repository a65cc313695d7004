// The validation rules of the form text field, kept apart from the widget so any form logic can run
// them.
#pragma once

#include <QString>

#include <optional>

class FormValidation {
public:
    // Error texts shown under a failing field, exactly as the screens show them.
    static QString enterValidName() { return QStringLiteral("Enter Valid Name*"); }
    static QString enterValidNumber() { return QStringLiteral("Enter Valid Number*"); }

    // A name field accepts Latin letters, digits and blanks, and not blanks alone. A number field
    // accepts digits with at most two decimals; a disabled number field accepts anything (its value
    // is not the user's to fix). A null value is "no value". Returns the error text, or nothing.
    static std::optional<QString> validate(const QString& value, bool isNumber, bool enabled);
};
