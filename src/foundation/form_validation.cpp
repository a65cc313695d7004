/*
 * Checks one form field as a name or a number and returns the error text, or an empty optional
 * when the value passes.
 */
#include "foundation/form_validation.h"

#include <QRegularExpression>

namespace {

// anchoredPattern: the whole text must match; a plain "$" would also accept a trailing newline.
bool wholeMatch(const QRegularExpression& pattern, const QString& text) {
    return pattern.match(text).hasMatch();
}

} // namespace

std::optional<QString> FormValidation::validate(const QString& value, bool isNumber, bool enabled) {
    if (!isNumber) {
        static const QRegularExpression name(
            QRegularExpression::anchoredPattern(QStringLiteral("[a-zA-Z0-9 ]+")));
        // The pattern admits spaces, so blanks alone match it and only the trim rejects them.
        if (value.isNull() || !wholeMatch(name, value) || value.trimmed().isEmpty())
            return enterValidName();
        return std::nullopt;
    }
    // Only number fields heed this flag.
    if (!enabled) return std::nullopt;
    static const QRegularExpression number(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+(\\.[0-9]{1,2})?")));
    // "12" and "12.50" pass; "12.", ".5" and "1.234" fail.
    if (value.isNull() || !wholeMatch(number, value)) return enterValidNumber();
    return std::nullopt;
}
