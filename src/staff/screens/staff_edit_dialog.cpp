/*
 * Edits or removes one staff member through the shared StaffHelper controllers. The fields are
 * bound to those controllers, and the requests read the controllers, not the widgets, so they must
 * be filled before the dialog is built. A button handler makes its checks, sets the busy flag and
 * starts a coroutine; since the dialog or the card can vanish during the wait, the coroutine goes
 * on through guarded pointers. An update rebuilds the one card, while a removal rebuilds every
 * card of the page. The card's list is copied and refreshed here because an editable Id is checked
 * against it.
 */
#include "staff/screens/staff_edit_dialog.h"

#include "catalogue/screens/delete_alert_dialog_box.h"
#include "foundation/api.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/phone_number_field.h"
#include "foundation/screens/svg_picture.h"
#include "staff/admin_provider.h"
#include "staff/screens/staff_card.h"
#include "staff/screens/staff_form_fields.h"
#include "staff/screens/staff_screen_parts.h"
#include "staff/staff_helper.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv::staff {

namespace {

// Without a navigator, open assumes a window of 560 + 80 = 640, just wide enough for this width.
constexpr int preferredWidth = 560;
constexpr int idAndRoleWidth = 150;

QString somethingWentWrong() {
    return QStringLiteral("Something Went Wrong");
}

// Empty text, text such as "12a" and numbers beyond 64 bits give nothing, so callers need no
// separate check. Ids compared through this match by value: "007" equals "7".
std::optional<std::int64_t> wholeNumber(const QString& text) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

// Level with the Id box beside it, whose outline starts below its floating label.
void styleRoleSelector(QComboBox* selector, int besideHeight) {
    const CustomColors colors;
    selector->setFixedHeight(besideHeight);
    selector->setStyleSheet(QStringLiteral("QComboBox { background: white; border: 1px solid %1;"
                                           " border-radius: 4px; padding: 2px 10px;"
                                           " margin-top: 8px; }"
                                           "QComboBox::drop-down { border: none; width: 24px; }"
                                           "QComboBox::down-arrow {"
                                           " image: url(:/assets/add_item_arrow_down.svg);"
                                           " width: 14px; height: 14px; }")
                                .arg(colors.fieldBorderColor.name()));
}

} // namespace

// The card must not be null, as its kind and list are read at once. The kind is held by reference
// and has to outlive the dialog, whereas the member and the list are copies.
StaffEditDialog::StaffEditDialog(StaffCard* card, StaffMember member, int windowWidth,
                                 QWidget* parent)
    : AlertDialogPanel(parent), m_kind(card->kind()), m_card(card), m_member(std::move(member)),
      m_list(card->latestList()), m_body(new QWidget) {
    setObjectName(QStringLiteral("staffEditDialog"));
    const CustomColors colors;
    const bool localised = m_kind.localisedTexts;
    m_body->setObjectName(QStringLiteral("staffEditBody"));
    // A 1000 wide window gives 560, a 400 wide one 320, and a 300 wide one would give 220 and is
    // raised to 240.
    m_body->setFixedWidth(qMax(240, qMin(preferredWidth, windowWidth - 80)));

    auto* layout = new QVBoxLayout(m_body);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->setSpacing(12);

    auto* title = new QHBoxLayout;
    title->setSpacing(10);
    title->addStretch(1);
    auto* picture = new SvgPicture(m_kind.editPicture, QSize(40, 40));
    picture->setObjectName(QStringLiteral("staffEditPicture"));
    title->addWidget(picture);
    title->addWidget(staffLabel(QStringLiteral("staffEditTitle"),
                                staffText(localised, u"Edit Staff"), 20, 600, Qt::black));
    title->addStretch(1);
    layout->addLayout(title);
    layout->addWidget(staffDivider(colors.cardBorderColor));

    // Must come before the connections and the redraw below, which use the role selector made
    // here.
    buildFields(layout);

    // This one choice sets both the button and its handler. Both ways end in runRemoval, but
    // Delete first checks the Id and asks for confirmation.
    const bool disables = m_kind.removal == StaffCardKind::Removal::Disable;
    QPushButton* removal =
        disables
            ? staffButton(QStringLiteral("staffDisableButton"), staffText(localised, u"Disable"),
                          Qt::white, colors.primaryColor, colors.mutedGreyColor)
            : staffButton(QStringLiteral("staffDeleteButton"), QStringLiteral("Delete"), Qt::white,
                          colors.darkGreyColor, colors.mutedGreyColor);
    QPushButton* update =
        staffButton(QStringLiteral("staffUpdateButton"), staffText(localised, u"Update"),
                    colors.primaryColor, Qt::white);
    for (QPushButton* button : {removal, update})
        button->setMinimumWidth(120);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(15);
    buttons->addStretch(1);
    buttons->addWidget(removal);
    buttons->addWidget(update);
    buttons->addStretch(1);
    if (m_kind.hasIdAndRole) layout->addWidget(staffDivider(colors.cardBorderColor));
    layout->addLayout(buttons);
    if (m_kind.hasIdAndRole) layout->addWidget(staffDivider(colors.cardBorderColor));

    setScrollingContent(m_body, QStringLiteral("staffEditScroll"), 6);

    connect(update, &QPushButton::clicked, this, &StaffEditDialog::pressUpdate);
    connect(removal, &QPushButton::clicked, this,
            disables ? &StaffEditDialog::pressDisable : &StaffEditDialog::pressDelete);
    // The Id is checked against the card's newest list, which the edit button has just asked for.
    connect(card, &StaffCard::built, this, [this] {
        // A latest list that is not an array is ignored, so the Id check goes on with the last
        // usable one.
        if (m_card && m_card->latestList().is_array()) m_list = m_card->latestList();
    });
    if (m_kind.hasIdAndRole) {
        connect(&selectedRole(), &TextFieldModel::changed, this, &StaffEditDialog::redraw);
        // The provider is fetched only when there is a current registry to fetch it from.
        if (m_kind.rebuildsOnAdminChange && AppRegistry::current())
            connect(&AppRegistry::get<AdminProvider>(), &AdminProvider::changed, this,
                    &StaffEditDialog::redraw);
    }
    // Shows the role the shared model already holds, since no change signal has arrived yet.
    redraw();
}

// The layout is cast without a check, so the caller must pass a QVBoxLayout, as the constructor
// does.
void StaffEditDialog::buildFields(QLayout* into) {
    auto* layout = static_cast<QVBoxLayout*>(into);
    const bool localised = m_kind.localisedTexts;
    const auto label = [localised](QStringView english) { return staffText(localised, english); };

    // Without this field m_userName stays null and validateFields skips it, while the controller
    // still supplies the user name for the request.
    if (m_kind.hasUserNameField) {
        m_userName = new StaffTextField(QStringLiteral("staffUserNameInput"), label(u"User Name"),
                                        QStringLiteral("Enter User Name ..!!"));
        m_userName->bind(StaffHelper::userNameController());
        layout->addWidget(m_userName);
    }

    m_firstName = new StaffTextField(QStringLiteral("staffFirstNameInput"), label(u"First Name"),
                                     QStringLiteral("Enter First Name ..!!"));
    m_firstName->bind(StaffHelper::firstNameController());
    m_lastName = new StaffTextField(QStringLiteral("staffLastNameInput"), label(u"Last Name"),
                                    QStringLiteral("Enter Last Name ..!!"));
    m_lastName->bind(StaffHelper::lastNameController());
    if (m_kind.namesSideBySide) {
        auto* names = new QHBoxLayout;
        names->setSpacing(12);
        names->addWidget(m_firstName, 1, Qt::AlignTop);
        names->addWidget(m_lastName, 1, Qt::AlignTop);
        layout->addLayout(names);
    } else {
        layout->addWidget(m_firstName);
        layout->addWidget(m_lastName);
    }

    m_pin = new StaffPinField(label(u"Enter Pin No"));
    m_pin->bind(StaffHelper::pinController());
    m_mobile =
        staffMobileField(m_kind.hasIdAndRole ? QStringLiteral("Mobile No.") : label(u"Mobile No"),
                         StaffHelper::numberController(), m_kind.pickerWidth);
    // An empty required message means that the field has no rule, so an empty e-mail never stops
    // an update.
    m_email = new StaffTextField(
        QStringLiteral("staffEmailInput"),
        m_kind.hasIdAndRole ? QStringLiteral("Email Id") : label(u"Email ID"), QString());
    m_email->bind(StaffHelper::emailController());

    // Kinds without Id and role end here with m_id and m_role still null; redraw and
    // validateFields both test for that.
    if (!m_kind.hasIdAndRole) {
        layout->addWidget(m_pin);
        layout->addWidget(m_mobile);
        layout->addWidget(m_email);
        return;
    }

    m_id = new StaffTextField(QStringLiteral("staffIdInput"), QStringLiteral("Id"),
                              QStringLiteral("Enter First Id..!!"));
    m_id->bind(StaffHelper::idController());
    m_id->setFixedWidth(idAndRoleWidth);
    m_role = new QComboBox;
    m_role->setObjectName(QStringLiteral("staffRoleSelector"));
    m_role->setFixedWidth(idAndRoleWidth);
    // The selector copies the height of the Id box, so that box has to exist first.
    styleRoleSelector(m_role, m_id->edit()->sizeHint().height());
    m_role->addItem(QStringLiteral("Select Role"), QString());
    m_role->setItemData(0, CustomColors().mutedGreyColor, Qt::ForegroundRole);
    for (const StaffHelper::RoleEntry& entry : StaffHelper::roleList())
        m_role->addItem(entry.name, entry.value);
    // The activated signal comes from the user's choice alone, not from setCurrentIndex, so the
    // redraw does not lead back here.
    connect(m_role, &QComboBox::activated, this, [this](int index) {
        selectedRole().setText(m_role->itemData(index).toString());
        redraw();
    });
    auto* idAndRole = new QHBoxLayout;
    idAndRole->setSpacing(12);
    idAndRole->addWidget(m_id, 0, Qt::AlignTop);
    idAndRole->addWidget(m_role, 0, Qt::AlignTop);
    idAndRole->addStretch(1);
    layout->addLayout(idAndRole);
    layout->addWidget(m_mobile);
    layout->addWidget(m_email);
    layout->addWidget(m_pin);
}

// The body's fixed width is also its minimum width, and the height is measured at that width
// because wrapped text grows taller as it narrows.
QSize StaffEditDialog::sizeHint() const {
    const int width = m_body->minimumWidth();
    const int height =
        m_body->hasHeightForWidth() ? m_body->heightForWidth(width) : m_body->sizeHint().height();
    return QSize(width, height + 12).boundedTo(maximumSize());
}

void StaffEditDialog::redraw() {
    if (!m_role) return;
    // A text that is none of the entries (a role id left by an add form) shows no entry.
    m_role->setCurrentIndex(m_role->findData(selectedRole().text()));
}

bool StaffEditDialog::validateFields() {
    bool passes = true;
    // Each field is validated before the && with the earlier result, so every failing field shows
    // its message at once. With the operands swapped, an empty first name would keep an empty last
    // name from being reported.
    for (StaffTextField* field : {m_userName, m_firstName, m_lastName, m_id})
        if (field) passes = field->validate() && passes;
    passes = m_pin->validate() && passes;
    return passes;
}

// Kinds without an Id field send whatever whole number the controller holds. For the others the
// number must belong to a member of the list, and a missing list refuses every Id.
std::optional<std::int64_t> StaffEditDialog::requestId() const {
    const auto id = wholeNumber(StaffHelper::idController().text());
    if (!id || !m_kind.hasIdAndRole) return id;
    // An editable Id may only name a member the owner can see on the card's list.
    if (!m_list.is_array()) return std::nullopt;
    for (int position = 0; position < int(m_list.size()); ++position) {
        const auto member = StaffMember::at(m_list, position);
        // The wanted id has a value by now, so a member whose own id is not a number gives nothing
        // and cannot match.
        if (member && wholeNumber(member->id()) == id) return id;
    }
    return std::nullopt;
}

void StaffEditDialog::pressUpdate() {
    if (m_busy) return;
    if (!validateFields()) return;
    const auto id = requestId();
    if (!id) return;
    // Set before the coroutine starts, because it runs at once up to its first wait and a second
    // press could arrive during that wait.
    m_busy = true;
    // Dropping the task object does not stop the coroutine, which carries on by itself.
    [[maybe_unused]] auto task = runUpdate(*id);
}

// After the wait, "this" may be gone, so only self and card may be used from there on. The
// request's values are read from the controllers before it.
QCoro::Task<> StaffEditDialog::runUpdate(std::int64_t id) {
    QPointer<StaffEditDialog> self(this);
    QPointer<StaffCard> card = m_card;
    Api api;
    // The phone waiter dialog shows no user name: the member's own, filled in when it opened.
    auto request = api.updateStaff(
        StaffHelper::userNameController().text(), StaffHelper::firstNameController().text(),
        StaffHelper::lastNameController().text(), StaffHelper::pinController().text(),
        StaffHelper::emailController().text(), StaffHelper::numberController().text(), id,
        m_member.roleIdForUpdate());
    const auto answer = co_await std::move(request);
    // Success means an answer that is present and not empty; anything else falls through to the
    // failure toast.
    if (answer && !answer->isEmpty()) {
        if (card) card->build();
        if (self) Navigator::closeOwnRoute(self);
        // Runs even if the dialog has been closed meanwhile, since the controllers are shared and
        // outlast it. The busy flag stays set on this path, so a closing dialog takes no further
        // press.
        StaffHelper::clearAll();
        co_return;
    }
    // Refused or not sent: the dialog keeps what was typed, so the owner can try again.
    QWidget* context = self ? static_cast<QWidget*>(self) : card.data();
    if (context) CustomToast().showFailedCustomToast(context, somethingWentWrong());
    if (self) self->m_busy = false;
}

void StaffEditDialog::pressDisable() {
    if (m_busy) return;
    m_busy = true;
    // The empty function tells runRemoval that there is no confirmation to close.
    [[maybe_unused]] auto task = runRemoval(StaffHelper::idController().text(), {});
}

// Needs the Id field: a kind whose removal is not Disable must also have hasIdAndRole, or m_id
// would be null here. The busy flag is not set until the owner confirms, so turning the question
// down leaves the dialog usable.
void StaffEditDialog::pressDelete() {
    if (m_busy) return;
    if (!m_id->validate()) return;
    if (!requestId()) return;
    QPointer<StaffEditDialog> self(this);
    DeleteAlertDialogBox::showDeleteAlertDialog(
        this, QString(), [self](DeleteAlertDialogBox::Close close) {
            // Time passes while the question is open, so both conditions are tested again: the
            // dialog may have closed, or a request may have started.
            if (!self || self->m_busy) return;
            self->m_busy = true;
            [[maybe_unused]] auto task =
                self->runRemoval(StaffHelper::idController().text(), std::move(close));
        });
}

// The parameters are taken by value so that the coroutine keeps its own copies across the wait.
QCoro::Task<> StaffEditDialog::runRemoval(QString id, std::function<void()> closeConfirmation) {
    QPointer<StaffEditDialog> self(this);
    QPointer<StaffCard> card = m_card;
    // Copied before the wait, because m_kind can be reached only through a dialog that may no
    // longer exist.
    const QString successToast = m_kind.removalToast;
    Api api;
    auto request = api.deleteStaff(id);
    const auto answer = co_await std::move(request);
    QWidget* context = self ? static_cast<QWidget*>(self) : card.data();
    if (context) {
        // A removal that succeeds for a kind without a toast text says nothing.
        if (!answer || answer->isEmpty())
            CustomToast().showFailedCustomToast(context, somethingWentWrong());
        else if (!successToast.isEmpty())
            CustomToast().showCustomToast(context, successToast);
    }
    // The confirmation lies over the dialog, so it closes first. Unlike in runUpdate, both close
    // whatever the answer was, which is why the busy flag is not reset.
    if (closeConfirmation) closeConfirmation();
    if (self) Navigator::closeOwnRoute(self);
    if (!card) co_return;
    // Each card shows the member at its place in the list; with one gone the places after it
    // move up, so every card of the page reads the list again, not this one alone (else one
    // member would show twice).
    const Route* route = Navigator::routeOf(card);
    // The search starts at the route's widget, or at the card's parent if there is none; without
    // either, the card alone is rebuilt.
    QWidget* page = route && route->widget() ? route->widget() : card->parentWidget();
    const QList<StaffCard*> cards =
        page ? page->findChildren<StaffCard*>() : QList<StaffCard*>{card.data()};
    for (StaffCard* each : cards)
        each->build();
}

// The controllers must be filled before this call, because the constructor binds the fields to
// them.
Route* StaffEditDialog::open(StaffCard* card, const StaffMember& member) {
    const Navigator* navigator = Navigator::of(card);
    const int windowWidth = navigator ? navigator->width() : preferredWidth + 80;
    return AlertDialogPanel::open(card, new StaffEditDialog(card, member, windowWidth), true);
}

} // namespace kv::staff
