// The phone staff page, opened over the phone owner home: an app bar, the drawer and the staff
// list.
#pragma once

#include "staff/screens/staff_list_parts.h"

#include <QWidget>

class QVBoxLayout;

namespace kv {

class CashierDrawer;

// The phone staff list: the busy animation until a build's answer, then "Settings" with "Add
// Staff", today's date, the titles, the legend boxes and a phone card per member.
//
// Object names: "commonLoader" (while loading), "staffMSettings", "addStaffButton",
// "staffMDate", "staffManagementTitle", "staffManagementSubtitle", "staffLegend",
// "staffCards" or "staffNoStaffFound", "staffManagementMScroll".
class StaffManagementM : public staff::StaffListBody {
    Q_OBJECT
public:
    explicit StaffManagementM(QWidget* parent = nullptr);

protected:
    void drawLoading() override;
    void drawList(const nlohmann::ordered_json& list) override;

private:
    void clearContent();

    QVBoxLayout* m_host;
    QPointer<QWidget> m_content;
};

// Object names: "staffMAppBar", "drawerButton", "staffMAdmin"; the drawer's entries
// "staffDrawerHome", "staffDrawerSync", "staffDrawerLogout".
class ManageStaffM : public QWidget {
    Q_OBJECT
public:
    explicit ManageStaffM(QWidget* parent = nullptr);

    StaffManagementM* staffManagement() const { return m_list; }
    CashierDrawer* drawer() const { return m_drawer; }

private:
    void buildDrawer();

    StaffManagementM* m_list = nullptr;
    CashierDrawer* m_drawer = nullptr;
};

} // namespace kv
