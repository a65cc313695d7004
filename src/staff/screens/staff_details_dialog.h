// The read-only details of a staff member that a card's "View" opens over the page; one dialog
// for every card kind, drawn by the card kind's row.
#pragma once

#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/staff_records.h"

namespace kv {

class Route;

namespace staff {

struct StaffCardKind;

// Object names: "staffDetailsDialog", "staffDetailsTitle", "staffDoneButton"; the cashier and
// waiter dialogs add the cross "staffDetailsClose", the row captions "staffDetailsUserNameLabel",
// "staffDetailsNameLabel", "staffDetailsMobileLabel", "staffDetailsEmailLabel",
// "staffDetailsPinLabel" and their values "staffDetailsUserName", "staffDetailsName",
// "staffDetailsMobile", "staffDetailsEmail", "staffDetailsPin"; the owner and manager dialogs
// show one line each: "staffDetailsFirstName", "staffDetailsLastName", "staffDetailsId",
// "staffDetailsMobile", "staffDetailsEmail", "staffDetailsPin", and the picture
// "staffDetailsPicture".
class StaffDetailsDialog : public AlertDialogPanel {
    Q_OBJECT
public:
    // width: the width of the window the dialog opens in.
    StaffDetailsDialog(const StaffCardKind& kind, const StaffMember& member, int windowWidth,
                       QWidget* parent = nullptr);

    // Opens the dialog over the page of the context (a tap outside closes it too).
    static Route* open(QWidget* context, const StaffCardKind& kind, const StaffMember& member);

    QSize sizeHint() const override;

private:
    void buildRoleRows(const StaffCardKind& kind, const StaffMember& member);
    void buildContentLines(const StaffCardKind& kind, const StaffMember& member);

    QWidget* m_body;
};

} // namespace staff
} // namespace kv
