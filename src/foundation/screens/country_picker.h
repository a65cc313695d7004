// The searchable country list a phone-number field opens: code, English name and dial code per row.
#pragma once

#include "foundation/phone_countries.h"
#include "foundation/screens/overlay_route.h"

class QLineEdit;
class QListWidget;

class CountryPicker : public OverlayRoute {
    Q_OBJECT
public:
    CountryPicker(QWidget* context, const QString& searchHint, int width);

    QLineEdit* searchField() const { return m_search; }
    QListWidget* list() const { return m_list; }
    // The two-letter codes now listed, in order.
    QStringList listedCodes() const;

signals:
    void countryChosen(const PhoneCountry& country);

protected:
    void placePanel() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fill(const QString& text);
    void choose(int row);

    QLineEdit* m_search;
    QListWidget* m_list;
    QList<PhoneCountry> m_listed;
    int m_width;
};
