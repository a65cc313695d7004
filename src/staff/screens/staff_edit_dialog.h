// The "Edit Staff" dialog of every staff card: the member's fields on the shared StaffHelper
// controllers, "Update", and "Disable" (cashier and waiter) or "Delete" (owner and manager). The
// card kind's row says which fields it shows and how.
#pragma once

#include "foundation/async_task.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/staff_records.h"

#include <nlohmann/json.hpp>

#include <QPointer>

#include <cstdint>
#include <functional>
#include <optional>

class PhoneNumberField;
class QComboBox;

namespace kv {

class Route;

namespace staff {

class StaffCard;
struct StaffCardKind;
class StaffPinField;
class StaffTextField;

// Object names: "staffEditDialog", "staffEditTitle", the inputs "staffUserNameInput" (where the
// kind has the field), "staffFirstNameInput", "staffLastNameInput", "staffEmailInput",
// "pinInput", "mobileField", "staffIdInput" and "staffRoleSelector" (owner and manager), each text
// input's message "<input>Error" ("pinError" for the PIN), and the buttons "staffUpdateButton"
// and "staffDisableButton" or "staffDeleteButton".
//
// Each request waits for its answer, and a press while one runs does nothing. Update checks the
// fields' messages first, and the owner and manager Id must be the id of a member in the card's
// newest list (anything else sends nothing and says nothing). A refused or failed Update keeps
// the dialog with its values and says "Something Went Wrong".
class StaffEditDialog : public AlertDialogPanel {
    Q_OBJECT
public:
    // The StaffHelper controllers must hold the member's values already (StaffHelper::fill).
    StaffEditDialog(StaffCard* card, StaffMember member, int windowWidth,
                    QWidget* parent = nullptr);

    // Opens the dialog over the card's page; a tap outside closes it without a request.
    static Route* open(StaffCard* card, const StaffMember& member);

    bool isBusy() const { return m_busy; }
    QSize sizeHint() const override;

private:
    void buildFields(QLayout* into);
    void redraw();
    bool validateFields();
    // The id Update and Delete send, or nothing when the Id text is refused.
    std::optional<std::int64_t> requestId() const;
    void pressUpdate();
    void pressDisable();
    void pressDelete();
    QCoro::Task<> runUpdate(std::int64_t id);
    QCoro::Task<> runRemoval(QString id, std::function<void()> closeConfirmation);

    const StaffCardKind& m_kind;
    QPointer<StaffCard> m_card;
    StaffMember m_member;
    nlohmann::ordered_json m_list; // the card's newest list
    QWidget* m_body;
    StaffTextField* m_userName = nullptr;
    StaffTextField* m_firstName = nullptr;
    StaffTextField* m_lastName = nullptr;
    StaffTextField* m_id = nullptr;
    StaffTextField* m_email = nullptr;
    StaffPinField* m_pin = nullptr;
    PhoneNumberField* m_mobile = nullptr;
    QComboBox* m_role = nullptr;
    bool m_busy = false;
};

} // namespace staff
} // namespace kv
