/*
 * Runs the "Add New Staff" dialog from loading the roles to sending the new member, and the short
 * success notice. The typed texts live in a StaffAddForm that can outlive the dialog, so closing
 * and reopening keeps them until an insert succeeds. Each change of the provider triggers a redraw
 * and a fresh role request, and a generation counter drops answers that a newer request has
 * overtaken. Add passes through the taken-name mark, the field rules and the role before it sends.
 * Both coroutines hold QPointers, because the dialog or form may be destroyed while they wait.
 */
#include "staff/screens/staff_add_dialog.h"

#include "foundation/api.h"
#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/phone_countries.h"
#include "foundation/screens/busy_spinner.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/phone_number_field.h"
#include "foundation/screens/svg_picture.h"
#include "staff/admin_provider.h"
#include "staff/screens/staff_user_name_text_form_field.h"
#include "staff/staff_helper.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace kv::staff {

using namespace Qt::StringLiterals;

namespace {

// Pixel limit for the open role list, applied together with a limit on the number of visible rows.
constexpr int addDialogRolePopupHeight = 350;
constexpr int addDialogMargin = 20;

QString addDialogPicture(StaffLayout layout) {
    return layout == StaffLayout::Desktop ? u":/assets/staff_add_person_dialog.svg"_s
                                          : u":/assets/staff_add_person2.svg"_s;
}

// The desktop card takes a share of the window; the phone card as much as the window leaves.
int addDialogCardWidth(StaffLayout layout, int windowWidth) {
    // Leaves 80 pixels of window beside the card, but does not go below 260: a 360 wide window
    // gives 280, a 320 wide one gives 260 rather than 240.
    if (layout == StaffLayout::Phone) return std::max(260, windowWidth - 80);
    // Two fifths of the window, held between 480 and 640: 1280 gives 512, 1000 would give 400 and
    // is raised to 480, 1920 would give 768 and is cut to 640.
    return std::clamp(windowWidth * 2 / 5, 480, 640);
}

// The desktop role box is a fixed share of the window width; the phone one fills the card.
int addDialogDesktopRoleWidth(int windowWidth, int cardWidth) {
    // The cap keeps the box within the card's side margins. At 1280 the share is 384 and the card
    // leaves 512 - 40 = 472, so 384 wins; at 2400 the share of 720 is cut to 640 - 40 = 600.
    return std::min(windowWidth * 3 / 10, cardWidth - 2 * addDialogMargin);
}

// Returns a function instead of a number, so the desktop width follows the window width passed in
// at the time of the call; the phone variant ignores its argument.
std::function<int(int)> addDialogPickerWidth(StaffLayout layout) {
    if (layout == StaffLayout::Phone) return [](int) { return 250; };
    return [](int windowWidth) { return windowWidth * 2 / 5; };
}

// Order counts as well as content: the same roles in another order compare as different and make
// showRoles() refill the box.
bool addDialogSameRoles(const QList<StaffRole>& a, const QList<StaffRole>& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].id != b[i].id || a[i].typeName != b[i].typeName) return false;
    return true;
}

} // namespace

// ---- StaffAddForm ----

StaffAddForm::StaffAddForm(AdminProvider& provider, QObject* parent)
    : QObject(parent), m_provider(provider), m_check(provider) {}

// The form is reused by the next dialog, so anything left here would reappear in it. The role is
// cleared too, because the role box restores its choice from selectedRole().
void StaffAddForm::clearAfterAdd() {
    userNameController.clear();
    firstNameController.clear();
    lastNameController.clear();
    selectedRole().clear();
    numberController.clear();
    emailController.clear();
    pinController.clear();
}

// ---- StaffAddDialog ----

StaffAddDialog::StaffAddDialog(StaffAddForm& form, StaffLayout layout, int windowWidth,
                               QWidget* parent)
    : AlertDialogPanel(parent), m_form(form), m_layout(layout),
      m_width(addDialogCardWidth(layout, windowWidth)) {
    setObjectName(u"addStaffDialog"_s);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The spinner, the error label and the form share one column, and showState() makes exactly
    // one of them visible at a time.
    m_loading = new BusySpinner(40, CustomColors().primaryColor);
    m_loading->setObjectName(u"addStaffLoading"_s);
    column->addWidget(m_loading, 0, Qt::AlignCenter);
    m_rolesErrorLabel = new QLabel;
    m_rolesErrorLabel->setObjectName(u"addStaffRolesError"_s);
    m_rolesErrorLabel->setWordWrap(true);
    m_rolesErrorLabel->setAlignment(Qt::AlignCenter);
    m_rolesErrorLabel->setFont(KitFonts::poppins(14, 500));
    m_rolesErrorLabel->setContentsMargins(addDialogMargin, addDialogMargin, addDialogMargin,
                                          addDialogMargin);
    column->addWidget(m_rolesErrorLabel);
    m_formView = buildForm(windowWidth);
    column->addWidget(m_formView);
    setContentLayout(column);

    // The whole dialog redraws on each announcement, including those that leave the flags as they
    // were. That also asks for the roles again.
    connect(&form.provider(), &AdminProvider::changed, this, &StaffAddDialog::redraw);
    // Shows the spinner before the first request goes out. The form view has to exist by now,
    // since showState() and the size calculation both use it.
    showState();
    redraw();
}

// Builds the fixed title and button rows with the scrolling fields between them. The fields are
// bound to the form's controllers, so their texts belong to the form and not to these widgets.
QWidget* StaffAddDialog::buildForm(int windowWidth) {
    const AppLocalizations* texts = AppLocalizations::of(this);
    const CustomColors colors;
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(addDialogMargin, 16, addDialogMargin, 16);
    column->setSpacing(10);

    auto* title = new QHBoxLayout;
    title->setSpacing(10);
    auto* picture = new SvgPicture(addDialogPicture(m_layout), {40, 40});
    picture->setObjectName(u"addStaffTitlePicture"_s);
    title->addWidget(picture);
    title->addWidget(FrameWidgets::text(u"addStaffTitle"_s, texts->text(u"Add New Staff"),
                                        m_layout == StaffLayout::Phone ? 17 : 19, 600));
    title->addStretch(1);
    column->addLayout(title);
    column->addWidget(FrameWidgets::horizontalDivider());

    m_body = new QWidget;
    m_body->setObjectName(u"addStaffBody"_s);
    auto* fields = new QVBoxLayout(m_body);
    fields->setContentsMargins(0, 4, 4, 4);
    fields->setSpacing(12);

    m_userName = new StaffUserNameTextFormField(m_form.userNameController, m_form.userNameCheck(),
                                                m_form.provider(), this);
    fields->addWidget(m_userName);
    // Its visibility follows the provider's custom error flag and is set in redraw().
    m_takenNote = FrameWidgets::text(u"addStaffTakenNote"_s, u"Username is already exist..!!"_s, 11,
                                     400, QColor(MaterialColors::red500));
    fields->addWidget(m_takenNote);

    auto* names = new QHBoxLayout;
    names->setSpacing(12);
    m_firstName = new StaffTextField(u"addStaffFirstName"_s, texts->text(u"First Name"),
                                     u"Enter First Name..!!"_s);
    m_firstName->bind(m_form.firstNameController);
    m_lastName = new StaffTextField(u"addStaffLastName"_s, texts->text(u"Last Name"),
                                    u"Enter Last Name..!!"_s);
    m_lastName->bind(m_form.lastNameController);
    // Side by side on a narrow card, a message wraps rather than widening the form.
    for (StaffTextField* field : {m_firstName, m_lastName})
        if (auto* error = field->findChild<QLabel*>(field->edit()->objectName() + u"Error"_s))
            error->setWordWrap(true);
    names->addWidget(m_firstName, 1, Qt::AlignTop);
    names->addWidget(m_lastName, 1, Qt::AlignTop);
    fields->addLayout(names);

    m_role = new QComboBox;
    m_role->setObjectName(u"addStaffRole"_s);
    m_role->setFont(KitFonts::poppins(14, 500));
    m_role->setMinimumHeight(44);
    // The desktop box has a fixed width. On the phone the Ignored policy discards the box's own
    // width hint, so a long role name cannot widen the card.
    if (m_layout == StaffLayout::Desktop)
        m_role->setFixedWidth(addDialogDesktopRoleWidth(windowWidth, m_width));
    else
        m_role->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_role->setAccessibleName(texts->text(u"Select Role"));
    // The open list stops at a fixed height and scrolls beyond it.
    m_role->setMaxVisibleItems(9);
    // The view's parent is the popup frame around the list; limiting it bounds the popup even
    // where nine rows would be taller.
    m_role->view()->parentWidget()->setMaximumHeight(addDialogRolePopupHeight);
    // activated fires for a choice by the user and not for setCurrentIndex(), so showRoles() can
    // move the selection without coming back here. Choosing "Select Role" stores its empty id,
    // which clears the role.
    connect(m_role, &QComboBox::activated, this, [this](int index) {
        selectedRole().setText(m_role->itemData(index).toString());
        redraw();
    });
    if (m_layout == StaffLayout::Desktop)
        fields->addWidget(m_role, 0, Qt::AlignLeading);
    else
        fields->addWidget(m_role);

    m_mobile = staffMobileField(texts->text(u"Mobile No"), m_form.numberController,
                                addDialogPickerWidth(m_layout));
    m_mobile->setObjectName(u"addStaffMobile"_s);
    auto* mobile = new QVBoxLayout;
    mobile->setSpacing(2);
    mobile->addWidget(m_mobile);
    // The field judges only what the user types; Add's own check of a number put in before
    // speaks here until the field takes over.
    m_mobileError = new QLabel;
    m_mobileError->setObjectName(u"addStaffMobileError"_s);
    styleFieldErrorLabel(m_mobileError);
    m_mobileError->hide();
    mobile->addWidget(m_mobileError);
    fields->addLayout(mobile);
    // While Add's message stands, each edit checks the number again, so the message disappears as
    // soon as the number passes or the field shows its own. isHidden() asks about the label
    // itself, whatever the visibility of its parents.
    connect(m_mobile, &PhoneNumberField::changed, this, [this] {
        if (!m_mobileError->isHidden()) validateMobile();
    });

    m_email = new StaffTextField(u"addStaffEmail"_s, texts->text(u"Email ID"), QString());
    m_email->bind(m_form.emailController);
    fields->addWidget(m_email);

    m_pin = new StaffPinField(texts->text(u"Enter Pin No"));
    m_pin->edit()->setObjectName(u"addStaffPin"_s);
    if (auto* error = m_pin->findChild<QLabel*>(u"pinError"_s))
        error->setObjectName(u"addStaffPinError"_s);
    m_pin->bind(m_form.pinController);
    fields->addWidget(m_pin);
    fields->addStretch(1);
    // Lets the dialog notice when the fields need another height, for instance when an error
    // message appears or wraps.
    m_body->installEventFilter(this);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(u"addStaffScroll"_s);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (QWidget* surface : {static_cast<QWidget*>(m_scroll->viewport()), m_body}) {
        QPalette palette = surface->palette();
        palette.setColor(QPalette::Window, Qt::white);
        surface->setPalette(palette);
        surface->setAutoFillBackground(true);
    }
    m_scroll->setWidget(m_body);
    // With the stretch, a shortage of height is taken from the scroll area, so the title and the
    // buttons stay in view.
    column->addWidget(m_scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(14);
    buttons->addStretch(1);
    auto* cancel = AlertDialogPanel::actionButton(texts->text(u"Cancel"), Qt::white, Qt::black, 8,
                                                  15, 500, colors.cardBorderColor);
    cancel->setObjectName(u"addStaffCancel"_s);
    cancel->setMinimumWidth(120);
    auto* submit = AlertDialogPanel::actionButton(texts->text(u"Add"), colors.primaryColor,
                                                  Qt::white, 8, 15, 600);
    submit->setObjectName(u"addStaffSubmit"_s);
    submit->setMinimumWidth(120);
    buttons->addWidget(cancel);
    buttons->addWidget(submit);
    buttons->addStretch(1);
    column->addLayout(buttons);
    // Closes without clearing the form, so the entries are there again when the dialog is reopened
    // on it.
    connect(cancel, &QPushButton::clicked, this, [this] { Navigator::closeOwnRoute(this); });
    // Dropping the task handle does not stop the coroutine; it runs on by itself, which is why
    // add() guards its own access after the wait.
    connect(submit, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto task = add(); });
    return view;
}

Route* StaffAddDialog::open(QWidget* context, StaffAddForm& form, StaffLayout layout) {
    // Without a context the sizes are worked out for a 1280 wide window, which makes a desktop
    // card 512 wide.
    const int windowWidth = context && context->window() ? context->window()->width() : 1280;
    return AlertDialogPanel::open(context, new StaffAddDialog(form, layout, windowWidth), true);
}

QSize StaffAddDialog::sizeHint() const {
    // While the spinner or the error shows, the card follows that content but stays at least 140
    // by 120.
    if (m_formView->isHidden()) {
        const QSize inner = layout()->sizeHint();
        return {std::max(inner.width(), 140), std::max(inner.height(), 120)};
    }
    // The whole form when the window has room for it; the body scrolls otherwise.
    const QMargins margins = m_formView->layout()->contentsMargins();
    // The height of all that does not scroll: title, divider, buttons, spacing and margins. The
    // scroll area's own hint is taken out because Qt bounds it, so it need not match the full
    // height of the fields.
    const int chrome = m_formView->layout()->sizeHint().height() - m_scroll->sizeHint().height();
    // Wrapped messages need their height at the width the body really gets.
    const int bodyWidth = std::min(m_width, maximumWidth()) - margins.left() - margins.right();
    // At a 512 wide card with margins of 20 the body is measured at 472. A body with wrapping
    // labels grows taller as it narrows, so its plain size hint could come out too short.
    const int bodyHeight = m_body->hasHeightForWidth() ? m_body->heightForWidth(bodyWidth)
                                                       : m_body->sizeHint().height();
    // Half the top margin, 8 pixels, is added as slack.
    const int height = chrome + bodyHeight + margins.top() / 2;
    return {std::min(m_width, maximumWidth()), std::min(height, maximumHeight())};
}

// Observes the request and passes it on, so the body still carries out its own layout.
bool StaffAddDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_body && event->type() == QEvent::LayoutRequest) refit();
    return AlertDialogPanel::eventFilter(watched, event);
}

// The navigator places a dialog once, when it is pushed; the card follows what it shows since.
void StaffAddDialog::refit() {
    // Before the dialog is placed in a parent there is nothing to centre in, as on the first
    // showState() from the constructor when no parent was given.
    QWidget* host = parentWidget();
    if (!host) return;
    // Held to the dialog's maximum and to the host, so the card cannot extend beyond it. A 512
    // wide card in a 1280 wide host starts at (1280 - 512) / 2 = 384.
    const QSize wanted = sizeHint().boundedTo(maximumSize()).boundedTo(host->size());
    setGeometry((host->width() - wanted.width()) / 2, (host->height() - wanted.height()) / 2,
                wanted.width(), wanted.height());
}

// Draws at once from the roles already known, then asks for them again. Raising the generation
// first makes the answers to all earlier requests stale.
void StaffAddDialog::redraw() {
    m_takenNote->setVisible(m_form.provider().isCustomErrorVisible());
    m_userName->refresh();
    showRoles();
    [[maybe_unused]] auto task = loadRoles(++m_rolesGeneration);
}

// The generation is taken by value and stays with this request. If requests 3 and 4 are both under
// way, the answer to 3 is dropped whenever it arrives, so a slow old answer cannot overwrite a
// newer one.
QCoro::Task<> StaffAddDialog::loadRoles(std::uint64_t generation) {
    QPointer<StaffAddDialog> self(this);
    Api api;
    const auto answer = co_await api.getUserType();
    // The dialog may have been destroyed during the wait, so it is reached through self from here
    // on and self is tested before its counter is read.
    if (!self || generation != self->m_rolesGeneration) co_return;
    if (answer) {
        self->m_roles = StaffRole::listOf(*answer);
        self->m_hasRoles = true;
        self->m_rolesError.clear();
    } else {
        // The roles loaded earlier are kept. The error text takes the form's place until a later
        // request succeeds, clears it and brings the form back.
        self->m_rolesError = answer.errorMessage();
    }
    self->showRoles();
    self->showState();
    emit self->rolesDrawn();
}

// An error takes precedence over loaded roles, and the spinner shows when there is neither. The
// three parts differ in size, so the card is fitted again afterwards.
void StaffAddDialog::showState() {
    const bool failed = !m_rolesError.isEmpty();
    m_loading->setVisible(!m_hasRoles && !failed);
    m_rolesErrorLabel->setText(m_rolesError);
    m_rolesErrorLabel->setVisible(failed);
    m_formView->setVisible(m_hasRoles && !failed);
    refit();
}

void StaffAddDialog::showRoles() {
    const AppLocalizations* texts = AppLocalizations::of(this);
    QList<StaffRole> shown;
    // Reads back what the box holds now, starting at 1 because entry 0 is "Select Role" and not a
    // role.
    for (int i = 1; i < m_role->count(); ++i)
        shown.append(
            {m_role->itemData(i).toString(), m_role->itemData(i, Qt::UserRole + 1).toString()});
    // Keeps the box's index signals quiet while it is refilled and its selection is put back.
    const QSignalBlocker blocker(m_role);
    // Refilling only on a difference spares the box a reset on each redraw. The empty box is
    // tested separately: with no roles yet, both lists are empty and equal, and "Select Role"
    // would not be added.
    if (m_role->count() == 0 || !addDialogSameRoles(shown, m_roles)) {
        m_role->clear();
        m_role->addItem(texts->text(u"Select Role"), QString());
        m_role->setItemData(0, CustomColors().mutedGreyColor, Qt::ForegroundRole);
        for (const StaffRole& role : std::as_const(m_roles)) {
            m_role->addItem(roleLabel(role, *texts), role.id);
            // The type name is stored beside the id so that the next comparison can also detect a
            // renamed role.
            m_role->setItemData(m_role->count() - 1, role.typeName, Qt::UserRole + 1);
        }
    }
    // A role name left by an edit dialog is no entry here: the box shows "Select Role".
    const int picked = selectedRoleId(m_roles) ? m_role->findData(selectedRole().text()) : 0;
    // findData() gives -1 for an id that is not listed; the lower bound turns that into entry 0,
    // "Select Role".
    m_role->setCurrentIndex(std::max(0, picked));
    // "Select Role" reads grey in the closed box as in the list.
    const CustomColors colors;
    const QColor ink = m_role->currentIndex() == 0 ? colors.mutedGreyColor : QColor(Qt::black);
    m_role->setStyleSheet(u"QComboBox { background: white; color: %1; border: 1px solid %2;"
                          " border-radius: 6px; padding: 4px 10px; }"
                          "QComboBox::drop-down { border: none; width: 24px; }"_s.arg(
                              ink.name(), colors.cardBorderColor.name()));
}

// The result depends on the number alone, whichever label reports it. The label here stays hidden
// while the phone field shows its own message, so the user does not read two at once.
bool StaffAddDialog::validateMobile() {
    const auto error = PhoneCountries::validate(m_mobile->country(), m_mobile->number(), QString(),
                                                PhoneCountries::invalidMobileNumber());
    const bool fieldSpeaks = !m_mobile->errorText().isEmpty();
    m_mobileError->setText(error.value_or(QString()));
    m_mobileError->setVisible(error.has_value() && !fieldSpeaks);
    return !error.has_value();
}

bool StaffAddDialog::validateAll() {
    // Every rule runs, so every message shows at once.
    bool passes = m_userName->validate();
    // validate() stands left of && on purpose: with the operands swapped, an earlier failure would
    // skip the call and that field's message would not appear.
    passes = m_firstName->validate() && passes;
    passes = m_lastName->validate() && passes;
    passes = validateMobile() && passes;
    passes = m_email->validate() && passes;
    passes = m_pin->validate() && passes;
    return passes;
}

QCoro::Task<> StaffAddDialog::add() {
    // The flag belongs to the form, so a second click is ignored, and so is Add in another dialog
    // opened on the same form while the request runs. This exit does not emit handled().
    if (m_form.m_inserting) co_return;
    QPointer<StaffAddDialog> self(this);
    QPointer<StaffAddForm> form(&m_form);
    // Comes before the field rules, so a taken name is answered by its toast alone. From here on,
    // each exit with the form still alive emits handled().
    if (m_form.provider().isCustomErrorVisible()) {
        CustomToast().showFailedCustomToast(this, u"UserName Already Existed!"_s);
        emit form->handled();
        co_return;
    }
    if (!validateAll()) {
        emit form->handled();
        co_return;
    }
    // Empty when nothing is picked or when the stored text matches none of the loaded roles; the
    // box is then drawn again to agree with that.
    const std::optional<std::int64_t> roleId = selectedRoleId(m_roles);
    if (!roleId) {
        CustomToast().showCustomToast(this, u"Please fill the roll"_s);
        showRoles();
        emit form->handled();
        co_return;
    }
    // Set before the wait and cleared right after it; a later exit that left it set would block
    // Add for as long as the form lives.
    m_form.m_inserting = true;
    Api api;
    const auto answer = co_await api.insertStaff(
        m_form.userNameController.text(), m_form.firstNameController.text(),
        m_form.lastNameController.text(), m_form.pinController.text(),
        m_form.emailController.text(), m_form.numberController.text(), *roleId);
    // The dialog and the form can go separately. Without the form there is no flag to reset and
    // nobody to notify; without the dialog the answer is still handled below.
    if (!form) co_return;
    form->m_inserting = false;
    // If the dialog was closed during the request, the toast falls back to the form's parent, or
    // to null when that parent is not a widget.
    QWidget* context =
        self ? static_cast<QWidget*>(self.data()) : qobject_cast<QWidget*>(form->parent());
    // An answer that arrives but is empty counts as a failure, just like a failed request.
    if (!answer || answer->isEmpty()) {
        // Refused or lost: the owner keeps the dialog and every entry to try again.
        CustomToast().showFailedCustomToast(context, u"Something Went Wrong"_s);
        emit form->handled();
        co_return;
    }
    // The entries are cleared and the dialog closed before added() goes out, so a listener that
    // opens another dialog finds an empty form and this one already closing.
    form->clearAfterAdd();
    if (self) Navigator::closeOwnRoute(self);
    emit form->added();
    // A listener of added() may destroy the form, so the guard is tested once more.
    if (form) emit form->handled();
}

// ---- StaffAddedDialog ----

StaffAddedDialog::StaffAddedDialog(QWidget* parent) : AlertDialogPanel(parent) {
    setObjectName(u"staffAddedDialog"_s);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(32, 24, 32, 24);
    column->setSpacing(14);
    auto* picture = new SvgPicture(u":/assets/staff_add_successfull.svg"_s, {120, 120});
    picture->setObjectName(u"staffAddedPicture"_s);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    auto* text =
        FrameWidgets::text(u"staffAddedText"_s, u"Staff added successfully..!!"_s, 17, 700);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    setContentLayout(column);
}

// Calls redraw once when the notice has opened and again when it closes, whether by the timer or
// otherwise. Returns null, without calling it, when the notice could not be opened.
Route* StaffAddedDialog::show(QWidget* context, std::function<void()> redraw) {
    Route* route = AlertDialogPanel::open(context, new StaffAddedDialog, true);
    if (!route) return nullptr;
    if (redraw) redraw();
    // The callback is captured by copy, since the notice outlasts this call.
    QObject::connect(route, &Route::closed, route, [redraw](const QVariant&) {
        if (redraw) redraw();
    });
    const QPointer<Route> guard(route);
    // With the route as context, the timer is dropped if the route is destroyed first. A route
    // that is no longer active when the time is up is left alone.
    QTimer::singleShot(shownMs, Qt::PreciseTimer, route, [guard] {
        if (guard && guard->isActive()) guard->close();
    });
    return route;
}

} // namespace kv::staff
