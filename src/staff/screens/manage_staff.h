// The desktop staff page: the owner header, "Settings" with today's date, the staff list and the
// owner footer.
#pragma once

#include "staff/screens/staff_list_parts.h"

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace kv {

// The staff list of the desktop page: title, "Add Staff", the role legend and a card per member.
// Until a build's answer is there it shows nothing.
//
// Object names: "staffManagementTitle", "staffManagementSubtitle", "addStaffButton",
// "staffLegend" (see staffLegend), "staffCards" (the flow of cards) or "staffNoStaffFound",
// "staffManagementScroll".
class StaffManagement : public staff::StaffListBody {
    Q_OBJECT
public:
    explicit StaffManagement(QWidget* parent = nullptr);

protected:
    void drawLoading() override;
    void drawList(const nlohmann::ordered_json& list) override;

private:
    QVBoxLayout* m_host;
    QPointer<QWidget> m_content;
};

// Object names: "staffHeaderBar", "staffLogo", "staffSyncMark" (with "staffSyncLabel"),
// "staffAdminMark" (with "staffAdminLabel"), "staffHeading", "staffDate".
class ManageStaff : public QWidget {
    Q_OBJECT
public:
    explicit ManageStaff(QWidget* parent = nullptr);

    StaffManagement* staffManagement() const { return m_list; }

private:
    StaffManagement* m_list = nullptr;
};

} // namespace kv
