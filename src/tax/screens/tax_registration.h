// The shop's tax registration: its tax name and number, shown as a table on the desktop and as a
// card on the phone, entered through a dialog (desktop) or a bottom sheet (phone) that opens by
// itself while the shop has none.
#pragma once

#include "foundation/screens/navigator.h"
#include "foundation/tax_records.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kv {

// Both layouts of the registration page. Each page-level drawing (the opening, a save) that
// shows the registration view sends one registration read; its answer fills the view without
// drawing the page again.
//
// Object names: "taxRegistrationLoader" (while loading), "taxRegistrationEmpty" (no
// registration), "taxRegistrationView" with "taxRegistrationTitle", "taxRegistrationViewLoader"
// until the read answers, then on the desktop "taxRegistrationDate", one "taxRegistrationRow"
// per entry with "taxRowNumber", "taxRowLabel", "taxRowRegNo", "taxRowEdit"; on the phone
// "taxRegistrationCard" with "taxCardLabel", "taxCardRegNo", "taxCardEdit".
// The form ("taxRegistrationDialog" or "taxRegistrationSheet"): "taxFormTitle", "taxFormClose",
// "taxFormText", "taxNameField", "taxNameError", "taxNumberField", "taxNumberError",
// "taxFormSubmit".
class TaxRegistrationView : public QWidget {
    Q_OBJECT
public:
    bool isLoading() const { return m_loading; }
    // The list the page last received: the registered holder's, then each answer of its reads.
    const nlohmann::ordered_json& registrationList() const { return m_list; }
    // The open dialog or sheet, if any.
    Route* formRoute() const { return m_formRoute; }

    // Takes the registered holder's list and draws the page.
    void fetchData();

signals:
    // After each answer of the view's read has been shown (for tests and tools).
    void viewFilled();

protected:
    TaxRegistrationView(bool phone, QWidget* parent);
    QWidget* body() const { return m_body; }
    // Opens the form; edit only changes the phone's button and toast. byItself: the form was
    // opened because the shop has no registration, and its close icon leaves the page too.
    Route* openForm(bool edit, const std::optional<TaxRegistrationEntry>& entry, bool byItself);

private:
    void redraw();
    QWidget* registrationView();
    QCoro::Task<> readRegistration(std::uint64_t generation);
    void fillView(const nlohmann::ordered_json& list);
    void submit(bool edit);
    QCoro::Task<> save(bool edit, QString label, QString number);
    void leavePage();

    bool m_phone;
    bool m_loading = true;
    bool m_saving = false;
    nlohmann::ordered_json m_list = nlohmann::ordered_json::array();
    std::uint64_t m_readGeneration = 0;
    QWidget* m_body;
    QVBoxLayout* m_host;
    QPointer<QWidget> m_content;
    QPointer<QVBoxLayout> m_viewRows;
    QPointer<QWidget> m_viewLoader;
    QPointer<Route> m_formRoute;
    QPointer<QLineEdit> m_nameField;
    QPointer<QLineEdit> m_numberField;
    QPointer<QLabel> m_nameError;
    QPointer<QLabel> m_numberError;
};

// Object names as TaxRegistrationView's.
class TaxRegistration : public TaxRegistrationView {
    Q_OBJECT
public:
    explicit TaxRegistration(QWidget* parent = nullptr);

    // entry: the table row's registration, or nullopt when the dialog opens by itself.
    Route* showAlertDialog(const std::optional<TaxRegistrationEntry>& entry);
};

} // namespace kv
