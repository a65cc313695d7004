// The table-reservation dialog's form and its table picker: the table, the guests, the date and
// time from the kit's pickers, the customer's name and mobile number, and Reserve.
#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <optional>

class LabelledLineEdit;
class PhoneNumberField;

namespace kv {

// The form's table box: "Select Table" until a table is chosen, then the number behind two tabs.
class TableBoxButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TableBoxButton(QWidget* parent = nullptr);
    // Placeholder look (grey) while nothing is chosen.
    void setPlaceholder(bool placeholder);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_placeholder = true;
};

class TableReservationForm : public QWidget {
    Q_OBJECT
public:
    // screenWidth: taken when the dialog opens; the fields' widths are fractions of it.
    TableReservationForm(int screenWidth, bool phone, QWidget* parent = nullptr);

    // Redraws from the table state: the chosen table as Reserve will take it.
    void refresh();
    void reserve();
    void cancel();
    // The picker of the stored tables, over this dialog.
    QWidget* openTablePicker();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restoreCountry();

    bool m_phone;
    std::optional<QString> m_drawnTable;
    TableBoxButton* m_tableBox;
    LabelledLineEdit* m_pax;
    LabelledLineEdit* m_date;
    LabelledLineEdit* m_time;
    LabelledLineEdit* m_name;
    PhoneNumberField* m_mobile;
};

} // namespace kv
