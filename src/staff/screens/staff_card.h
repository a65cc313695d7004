// A staff member's card on the staff pages: given only its member's position in the staff list,
// it fetches the list itself, draws the entry there and redraws only itself after its actions.
#pragma once

#include "foundation/async_task.h"
#include "staff/screens/staff_form_fields.h"

#include <nlohmann/json.hpp>

#include <QColor>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

class QPushButton;
class QStackedLayout;
class SvgPicture;

namespace kv {
namespace staff {

class CutLabel;

// Everything in which the six card kinds differ, one row per kind (see StaffCard::kindOf). The
// card, its details dialog and its edit dialog read their differences from here only.
struct StaffCardKind {
    enum class Details {
        RoleRows,     // title tab in the role colour, five label/value rows, a cross and "Done"
        ContentLines, // a picture beside the title, then one line per value and "Done"
    };
    enum class Removal { Disable, Delete };

    QColor colour;
    QString picture;     // the card's picture (a resource path)
    QString roleName;    // English; localised when localisedTexts
    bool localisedTexts; // cashier and waiter texts come from the catalogue, the others not
    QString errorPrefix; // before a failed list request's error text
    bool elideFirstName; // on the card
    bool phoneSized;     // 46 % of the window's width by 16 % of its height, else 200 x 140
    bool rebuildsOnAdminChange;

    // The details dialog.
    Details details;
    QString userNameSuffix; // after "User Name" (RoleRows)
    bool elideUserName;     // RoleRows: the user-name value on one line, cut
    bool elideName;         // RoleRows: the name value cut
    bool elideEmailAndPin;  // RoleRows: the e-mail and PIN values cut
    bool phoneDetails;      // RoleRows: at most the window's width less 50 wide
    QString detailsPicture; // ContentLines: the picture beside the title
    QString detailsTitle;   // ContentLines: the fixed title

    // The edit dialog.
    QString editPicture;
    bool hasUserNameField;
    bool namesSideBySide;
    bool hasIdAndRole; // the editable Id with the role selector beside it
    Removal removal;
    std::function<int(int windowWidth)> pickerWidth;
    QString removalToast; // after a refused-free Disable or Delete; empty for none
};

// Object names a person's tools and the tests find: "staffCard" (the card), "staffCardRole",
// "staffCardId", "staffCardFirstName", "staffCardLastName", "staffCardError",
// "staffViewButton", "staffEditButton". The dialogs name their own (staff_details_dialog.h,
// staff_edit_dialog.h).
class StaffCard : public QWidget {
    Q_OBJECT
public:
    enum class Role { Cashier, Waiter, Owner, Manager };

    // Starts the card's first build as soon as the event loop runs, so a page only makes its
    // cards (and a caller can connect to built() before any answer can come).
    StaffCard(Role role, StaffLayout layout, int position, QWidget* parent = nullptr);

    Role role() const { return m_role; }
    StaffLayout layout() const { return m_layout; }
    int position() const { return m_position; }
    const StaffCardKind& kind() const { return *m_kind; }
    static const StaffCardKind& kindOf(Role role, StaffLayout layout);

    // Fetches the list again; until the answer comes the card keeps what it shows. Only the
    // newest answer is drawn. The moments: the first build, the page's builds, the edit button,
    // a done Update, Disable or Delete and (manager card) each AdminProvider change.
    void build();

    // The staff list of the newest drawn answer (null before the first one or after a failure).
    const nlohmann::ordered_json& latestList() const { return m_list; }
    // The text shown in place of the card, or empty.
    QString errorText() const;

    // The card a page makes for a staff-list entry: by "user_type" (1 cashier, 2 waiter, 3
    // owner, else manager on the desktop; 1 cashier, else waiter on the phone); none for an entry
    // that is no record or has no "user_type".
    static StaffCard* forEntry(const nlohmann::ordered_json& entry, int position,
                               StaffLayout layout);

signals:
    // A build's answer has been drawn (tests wait on it).
    void built();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<> fetch(std::uint64_t generation);
    void draw();
    void applySize();
    void openDetails();
    void openEdit();

    Role m_role;
    StaffLayout m_layout;
    int m_position;
    const StaffCardKind* m_kind;
    std::uint64_t m_generation = 0;
    nlohmann::ordered_json m_list;
    bool m_boxShown = false;
    QWidget* m_watchedWindow = nullptr;

    QStackedLayout* m_pages = nullptr;
    QWidget* m_empty = nullptr;
    CutLabel* m_error = nullptr;
    QWidget* m_entry = nullptr;
    CutLabel* m_roleName = nullptr;
    CutLabel* m_id = nullptr;
    CutLabel* m_firstName = nullptr;
    CutLabel* m_lastName = nullptr;
    QPushButton* m_view = nullptr;
    QPushButton* m_edit = nullptr;
};

} // namespace staff

// The card kinds by the names the pages use.
class CashierDetail : public staff::StaffCard {
    Q_OBJECT
public:
    explicit CashierDetail(int position, QWidget* parent = nullptr)
        : StaffCard(Role::Cashier, staff::StaffLayout::Desktop, position, parent) {}
};
class WaiterDetail : public staff::StaffCard {
    Q_OBJECT
public:
    explicit WaiterDetail(int position, QWidget* parent = nullptr)
        : StaffCard(Role::Waiter, staff::StaffLayout::Desktop, position, parent) {}
};
class OwnerDetail : public staff::StaffCard {
    Q_OBJECT
public:
    explicit OwnerDetail(int position, QWidget* parent = nullptr)
        : StaffCard(Role::Owner, staff::StaffLayout::Desktop, position, parent) {}
};
class ManagerDetail : public staff::StaffCard {
    Q_OBJECT
public:
    explicit ManagerDetail(int position, QWidget* parent = nullptr)
        : StaffCard(Role::Manager, staff::StaffLayout::Desktop, position, parent) {}
};

} // namespace kv
