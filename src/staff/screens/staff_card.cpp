/*
 * Draws one staff member's card from nothing but a position in the staff list, and opens the
 * details and edit dialogs for that member. build() raises a generation number and starts fetch(),
 * which awaits the list, stores it in m_list and lets draw() pick one of three stacked pages:
 * empty, error text or entry. The button handlers look the member up again in m_list, so they act
 * on the last accepted answer without a request of their own. The differences between card kinds
 * sit in a table made once by kindOf(), and forEntry() picks the class to create from a list
 * entry.
 */
#include "staff/screens/staff_card.h"

#include "foundation/api.h"
#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/responsive.h"
#include "foundation/screens/svg_picture.h"
#include "foundation/staff_records.h"
#include "staff/admin_provider.h"
#include "staff/screens/cashier_detail_m.h"
#include "staff/screens/staff_details_dialog.h"
#include "staff/screens/staff_edit_dialog.h"
#include "staff/screens/staff_screen_parts.h"
#include "staff/screens/waiter_detail_m.h"
#include "staff/staff_helper.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace kv::staff {

namespace {

constexpr QSize desktopCardSize{200, 140};

// Two fifths of the window in whole pixels, rounded down: 1366 gives 2732 / 5 = 546. The
// multiplication has to come first, since 2 / 5 alone is 0 in integer arithmetic.
int desktopPickerWidth(int windowWidth) {
    return windowWidth * 2 / 5;
}

// Makes four of the six rows from two flags. The plain bool members of StaffCardKind have no
// initial values, so each one must be assigned here; detailsPicture and detailsTitle may be left
// out because a QString starts empty and the RoleRows details do not use them.
StaffCardKind cashierOrWaiter(bool cashier, StaffLayout layout) {
    const CustomColors colors;
    const bool phone = layout == StaffLayout::Phone;
    StaffCardKind kind;
    kind.colour = cashier ? colors.cashierCardColor : colors.waiterCardColor;
    if (cashier)
        kind.picture = QStringLiteral(":/assets/staff_CashierLogo.svg");
    else
        kind.picture = phone ? QStringLiteral(":/assets/staff_WaiterLogo.svg")
                             : QStringLiteral(":/assets/staff_staffPerson.svg");
    kind.roleName = cashier ? QStringLiteral("Cashier") : QStringLiteral("Waiter");
    kind.localisedTexts = true;
    kind.errorPrefix = QStringLiteral("Error :- ");
    kind.elideFirstName = cashier;
    kind.phoneSized = phone;
    kind.rebuildsOnAdminChange = false;
    kind.details = StaffCardKind::Details::RoleRows;
    kind.userNameSuffix = (cashier && !phone) ? QStringLiteral(": ") : QStringLiteral(" : ");
    kind.elideUserName = cashier && !phone;
    kind.elideName = cashier;
    kind.elideEmailAndPin = phone;
    kind.phoneDetails = phone;
    kind.editPicture = phone ? QStringLiteral(":/assets/staff_editPerson.svg")
                             : QStringLiteral(":/assets/staff_addPerson.svg");
    // False for the phone waiter alone; the cashier in both layouts and the desktop waiter get
    // true. The same condition decides namesSideBySide.
    kind.hasUserNameField = !(phone && !cashier);
    kind.namesSideBySide = !(phone && !cashier);
    kind.hasIdAndRole = false;
    kind.removal = StaffCardKind::Removal::Disable;
    if (!phone)
        kind.pickerWidth = desktopPickerWidth;
    else if (cashier)
        kind.pickerWidth = [](int windowWidth) { return windowWidth - 50; };
    else
        kind.pickerWidth = [](int) { return 250; };
    kind.removalToast = cashier ? QStringLiteral("Staff Disable Successfully..!!") : QString();
    return kind;
}

// Makes the two desktop-only rows. The elide flags, phoneDetails and userNameSuffix belong to the
// RoleRows details, which these rows do not choose, but the flags are still set so that no bool is
// left indeterminate.
StaffCardKind ownerOrManager(bool owner) {
    const CustomColors colors;
    StaffCardKind kind;
    kind.colour = owner ? colors.ownerCardColor : colors.managerCardColor;
    kind.picture = QStringLiteral(":/assets/staff_staffPerson.svg");
    kind.roleName = owner ? QStringLiteral("Owner") : QStringLiteral("Manager");
    kind.localisedTexts = false;
    kind.errorPrefix = owner ? QStringLiteral("Error : ") : QStringLiteral("Error = ");
    kind.elideFirstName = false;
    kind.phoneSized = false;
    kind.rebuildsOnAdminChange = !owner;
    kind.details = StaffCardKind::Details::ContentLines;
    kind.userNameSuffix = QStringLiteral(" : ");
    kind.elideUserName = false;
    kind.elideName = false;
    kind.elideEmailAndPin = false;
    kind.phoneDetails = false;
    kind.detailsPicture = owner ? QStringLiteral(":/assets/staff_staffPerson.svg")
                                : QStringLiteral(":/assets/staff_managerLogo.svg");
    kind.detailsTitle = owner ? QStringLiteral("Owner Details") : QStringLiteral("Manager Details");
    kind.editPicture = QStringLiteral(":/assets/staff_addPerson.svg");
    kind.hasUserNameField = false;
    kind.namesSideBySide = true;
    kind.hasIdAndRole = true;
    kind.removal = StaffCardKind::Removal::Delete;
    kind.pickerWidth = desktopPickerWidth;
    kind.removalToast = QStringLiteral("Staff Disable Successfully..!!");
    return kind;
}

} // namespace

// The table is built on the first call and lives until the program ends, which is why a card can
// keep a plain pointer to its row. The order of the entries is tied to the index numbers below:
// inserting or moving a row means changing those too.
const StaffCardKind& StaffCard::kindOf(Role role, StaffLayout layout) {
    static const std::array<StaffCardKind, 6> kinds = {
        cashierOrWaiter(true, StaffLayout::Desktop),
        cashierOrWaiter(false, StaffLayout::Desktop),
        ownerOrManager(true),
        ownerOrManager(false),
        cashierOrWaiter(true, StaffLayout::Phone),
        cashierOrWaiter(false, StaffLayout::Phone),
    };
    // The phone layout has two rows, so a role other than Cashier gets the waiter's: Manager on
    // the phone yields kinds[5].
    if (layout == StaffLayout::Phone) return kinds[role == Role::Cashier ? 4 : 5];
    switch (role) {
    case Role::Cashier:
        return kinds[0];
    case Role::Waiter:
        return kinds[1];
    case Role::Owner:
        return kinds[2];
    case Role::Manager:
        break;
    }
    return kinds[3];
}

// Builds all three pages up front with empty labels and shows the empty one until draw() has an
// answer to fill in. The widgets made without a parent here become children of the card through
// the layouts, so they are deleted with it.
StaffCard::StaffCard(Role role, StaffLayout layout, int position, QWidget* parent)
    : QWidget(parent), m_role(role), m_layout(layout), m_position(position),
      m_kind(&kindOf(role, layout)) {
    setObjectName(QStringLiteral("staffCard"));
    const bool phone = m_kind->phoneSized;
    const CustomColors colors;

    m_pages = new QStackedLayout(this);
    m_empty = new QWidget;
    m_pages->addWidget(m_empty);

    m_error = staffLabel(QStringLiteral("staffCardError"), QString(), 13, 400, Qt::black);
    m_error->setWordWrap(true);
    m_error->setLogicalAlignment(Qt::AlignLeading | Qt::AlignTop);
    m_pages->addWidget(m_error);

    m_entry = new QWidget;
    auto* rows = new QVBoxLayout(m_entry);
    rows->setContentsMargins(phone ? 8 : 12, phone ? 6 : 10, phone ? 8 : 12, phone ? 6 : 10);
    rows->setSpacing(phone ? 2 : 4);

    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    const int pictureSide = phone ? 32 : 40;
    auto* picture = new SvgPicture(m_kind->picture, QSize(pictureSide, pictureSide));
    picture->setObjectName(QStringLiteral("staffCardPicture"));
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addStretch(1);
    auto* heading = new QVBoxLayout;
    heading->setSpacing(0);
    m_roleName =
        staffLabel(QStringLiteral("staffCardRole"), QString(), phone ? 13 : 15, 600, Qt::black);
    m_roleName->setLogicalAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    m_id = staffLabel(QStringLiteral("staffCardId"), QString(), 12, 400, colors.mutedGreyColor);
    m_id->setLogicalAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    heading->addWidget(m_roleName);
    heading->addWidget(m_id);
    top->addLayout(heading);
    rows->addLayout(top);

    auto* names = new QHBoxLayout;
    names->setSpacing(5);
    m_firstName = staffLabel(QStringLiteral("staffCardFirstName"), QString(), phone ? 13 : 14, 500,
                             Qt::black, m_kind->elideFirstName);
    m_lastName =
        staffLabel(QStringLiteral("staffCardLastName"), QString(), phone ? 13 : 14, 500, Qt::black);
    names->addWidget(m_firstName);
    names->addWidget(m_lastName);
    names->addStretch(1);
    rows->addLayout(names);
    rows->addStretch(1);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(6);
    m_view =
        staffButton(QStringLiteral("staffViewButton"), staffText(m_kind->localisedTexts, u"View"),
                    colors.primaryColor, Qt::white);
    m_view->setFixedHeight(phone ? 28 : 32);
    if (!phone) m_view->setFixedWidth(100);
    m_edit = staffButton(QStringLiteral("staffEditButton"), QString(),
                         QColor::fromRgba(staffEditOrange), Qt::white);
    m_edit->setIcon(QIcon(QStringLiteral(":/assets/staff_edit_white.svg")));
    m_edit->setIconSize(QSize(16, 16));
    m_edit->setFixedSize(phone ? 40 : 44, phone ? 28 : 32);
    // The button shows only a picture, so this name is what a screen reader can announce.
    m_edit->setAccessibleName(AppLocalizations::of(this)->text(u"Edit"));
    actions->addWidget(m_view);
    actions->addStretch(1);
    actions->addWidget(m_edit);
    rows->addLayout(actions);
    m_pages->addWidget(m_entry);
    m_pages->setCurrentWidget(m_empty);

    connect(m_view, &QPushButton::clicked, this, &StaffCard::openDetails);
    connect(m_edit, &QPushButton::clicked, this, &StaffCard::openEdit);

    // Of all the kinds only the manager's sets this flag. Without a current registry there is no
    // provider to look up, so the connection is left out and the card still works.
    if (m_kind->rebuildsOnAdminChange && AppRegistry::current())
        connect(&AppRegistry::get<AdminProvider>(), &AdminProvider::changed, this,
                &StaffCard::build);

    applySize();
    // With the card as receiver, the call is dropped if the card is deleted before the event loop
    // gets to it.
    QTimer::singleShot(0, this, &StaffCard::build);
}

QString StaffCard::errorText() const {
    return m_pages->currentWidget() == m_error ? m_error->text() : QString();
}

// Each call makes earlier ones stale: if builds 1 and 2 are both waiting, answer 1 finds
// m_generation at 2 and is dropped, whichever arrives first. Letting the task object go does not
// stop the coroutine, which runs on by itself.
void StaffCard::build() {
    const std::uint64_t generation = ++m_generation;
    [[maybe_unused]] auto task = fetch(generation);
}

// The card may be deleted during the wait, so after co_await members are reached through `self`,
// and only once it has been checked. The Api and the request are locals of the coroutine and
// therefore stay alive across the wait. A stale answer changes nothing and does not emit built().
QCoro::Task<> StaffCard::fetch(std::uint64_t generation) {
    QPointer<StaffCard> self(this);
    Api api;
    auto request = api.getAllPOSUser();
    auto answer = co_await std::move(request);
    // A newer build has its own answer coming, and a card gone from its page draws nothing.
    if (!self || generation != self->m_generation) co_return;
    if (answer) {
        self->m_list = std::move(*answer);
        self->m_error->clear();
    } else {
        self->m_list = nullptr;
        // The prefix is non-empty for every kind, so even a failure with an empty message leaves
        // text here, and draw() relies on that text to recognise a failure.
        self->m_error->setText(self->m_kind->errorPrefix + answer.error().message);
    }
    self->draw();
    emit self->built();
}

// The error text is tested first, so a failure shows its message and not the empty page.
// m_boxShown is set together with the page because paintEvent() fills the coloured box only behind
// an entry.
void StaffCard::draw() {
    const auto member = StaffMember::at(m_list, m_position);
    if (!m_error->text().isEmpty()) {
        m_pages->setCurrentWidget(m_error);
        m_boxShown = false;
    } else if (!member) {
        // An entry removed since the page's list, or a refused request's fallback text.
        m_pages->setCurrentWidget(m_empty);
        m_boxShown = false;
    } else {
        m_roleName->setText(staffText(m_kind->localisedTexts, m_kind->roleName));
        m_id->setText(member->id());
        m_firstName->setText(member->firstName());
        m_lastName->setText(member->lastName());
        m_pages->setCurrentWidget(m_entry);
        m_boxShown = true;
    }
    applySize();
    // The box is painted by the card itself, so a change of m_boxShown needs this repaint request
    // to become visible.
    update();
}

void StaffCard::applySize() {
    if (!m_kind->phoneSized) {
        setFixedSize(desktopCardSize);
        return;
    }
    // A card not yet on a page measures the screen, not itself.
    const QSizeF area = Responsive::screenSize(window() == this ? nullptr : this);
    // A 400 x 800 area gives 184 x 128. The lower bounds take over in small windows: 240 x 500
    // would give 110 x 80 and becomes 120 x 90.
    setFixedSize(qMax(120, qRound(area.width() * 0.46)), qMax(90, qRound(area.height() * 0.16)));
}

void StaffCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The phone card follows its window's size.
    if (m_kind->phoneSized && window() != this && window() != m_watchedWindow) {
        // A card shown again in a different window stops listening to the previous one, so resizes
        // there no longer reach it.
        if (m_watchedWindow) m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
    applySize();
}

// Only observes: the base class result is passed on, so the window still handles its own resize.
bool StaffCard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_watchedWindow && event->type() == QEvent::Resize) applySize();
    return QWidget::eventFilter(watched, event);
}

void StaffCard::paintEvent(QPaintEvent*) {
    if (!m_boxShown) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_kind->colour);
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
}

void StaffCard::openDetails() {
    const auto member = StaffMember::at(m_list, m_position);
    if (!member) return;
    StaffDetailsDialog::open(this, *m_kind, *member);
}

// With no member at this position, the press neither fills the helper, opens a dialog nor starts a
// build.
void StaffCard::openEdit() {
    const auto member = StaffMember::at(m_list, m_position);
    if (!member) return;
    StaffHelper::fill(*member);
    StaffEditDialog::open(this, *member);
    build();
}

// Returns a new card without a parent, so the caller has to place or own it. Callers must also
// expect null, which means that the entry gets no card.
StaffCard* StaffCard::forEntry(const nlohmann::ordered_json& entry, int position,
                               StaffLayout layout) {
    if (!entry.is_object()) return nullptr;
    const auto type = entry.find("user_type");
    if (type == entry.end() || type->is_null()) return nullptr;
    const bool isInteger = type->is_number_integer() || type->is_number_unsigned();
    // Asking for an integer from a JSON string would throw, so other types become -1. A
    // "user_type" of "1" as text, or 1.0, therefore ends in the fallback: manager on the desktop,
    // waiter on the phone.
    const auto value = isInteger ? type->get<std::int64_t>() : -1;
    if (layout == StaffLayout::Phone) {
        if (value == 1) return new CashierDetailM(position);
        return new WaiterDetailM(position);
    }
    switch (value) {
    case 1:
        return new CashierDetail(position);
    case 2:
        return new WaiterDetail(position);
    case 3:
        return new OwnerDetail(position);
    default:
        return new ManagerDetail(position);
    }
}

} // namespace kv::staff
