// The mobile-number input: a country button with the dial code, digits only, length checked per
// country.
#pragma once

#include "foundation/phone_countries.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class LabelledLineEdit;
class CountryPicker;

class PhoneNumberField : public QWidget {
    Q_OBJECT
public:
    // An unknown country code (as the text "null") starts on India.
    PhoneNumberField(const QString& label, const QString& initialCountryCode,
                     QWidget* parent = nullptr);

    void setCountry(const QString& countryCode);
    PhoneCountry country() const { return m_country; }
    QString number() const;
    // Fills the number without judging it: messages show only for the user's own typing.
    void setNumber(const QString& number);
    PhoneNumber phoneNumber() const;

    void setSearchHint(const QString& hint) { m_searchHint = hint; }
    // The picker's width from the window's width (250 unless set).
    void setPickerWidth(std::function<int(int windowWidth)> width) {
        m_pickerWidth = std::move(width);
    }
    // Empty texts silence that check.
    void setEmptyNumberMessage(const QString& message) { m_emptyMessage = message; }
    void setInvalidLengthMessage(const QString& message) { m_lengthMessage = message; }
    QString errorText() const;

    QPushButton* countryButton() const { return m_countryButton; }
    LabelledLineEdit* numberEdit() const { return m_edit; }
    CountryPicker* openCountryPicker();

signals:
    // The user typed or chose a country.
    void changed(const PhoneNumber& number);
    void countryChanged(const PhoneCountry& country);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyCountry(const PhoneCountry& country);
    void showCheck();
    void placeButton();

    PhoneCountry m_country;
    LabelledLineEdit* m_edit;
    QPushButton* m_countryButton;
    QLabel* m_error;
    QString m_searchHint = QStringLiteral("Search country");
    std::function<int(int)> m_pickerWidth;
    QString m_emptyMessage = PhoneCountries::enterValidNumber();
    QString m_lengthMessage = PhoneCountries::invalidMobileNumber();
    bool m_userTyped = false;
};
