/*
 * Shows the user-name input with its message line and a progress mark laid over the edit. Typing
 * goes to the text model and to the availability check; the provider's changed signal comes back
 * through refresh, which sets the visible state from the provider's flags and the last validation
 * message. The mark lies outside any layout, so placeProgress positions it again on each resize or
 * direction change.
 */
#include "staff/screens/staff_user_name_text_form_field.h"

#include "foundation/app_localizations.h"
#include "foundation/screens/busy_spinner.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/text_field_binding.h"
#include "foundation/text_field_model.h"
#include "staff/admin_provider.h"
#include "staff/staff_user_name_check.h"

#include <QEvent>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace kv {

namespace {

constexpr int userNameProgressSize = 18;

} // namespace

StaffUserNameTextFormField::StaffUserNameTextFormField(TextFieldModel& userName,
                                                       StaffUserNameCheck& check,
                                                       AdminProvider& provider, QWidget* parent)
    : QWidget(parent), m_provider(provider),
      m_edit(new LabelledLineEdit(AppLocalizations::of(parent)->text(u"User Name"))),
      m_error(new QLabel), m_progress(new BusySpinner(userNameProgressSize, QColor(), m_edit)) {
    setObjectName(QStringLiteral("addStaffUserNameField"));
    m_edit->setObjectName(QStringLiteral("addStaffUserName"));
    m_error->setObjectName(QStringLiteral("addStaffUserNameError"));
    m_progress->setObjectName(QStringLiteral("addStaffUserNameChecking"));
    // The mark is a child lying over the edit, so clicks on it must pass through to the text.
    m_progress->setAttribute(Qt::WA_TransparentForMouseEvents);
    styleFieldErrorLabel(m_error);
    m_error->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit);
    layout->addWidget(m_error);

    bindTextField(m_edit, userName);
    // Only the user's own changes are checked: a form emptied after an add asks nothing.
    connect(m_edit, &QLineEdit::textEdited, &check,
            [&check](const QString& text) { check.textChanged(text); });
    connect(&provider, &AdminProvider::changed, this, &StaffUserNameTextFormField::refresh);
    // Takes over a check or a taken mark that is already set when the field is created.
    refresh();
}

// Stores the message and leaves its display to refresh. The result depends on the message alone,
// even while the line is folded away, and the message stays until the next call.
bool StaffUserNameTextFormField::validate() {
    m_message = StaffUserNameCheck::validate(m_edit->text());
    refresh();
    return m_message.isEmpty();
}

QString StaffUserNameTextFormField::errorText() const {
    // isVisibleTo ignores whether the window is shown, so the message can be read from a form not
    // yet on screen.
    return m_error->isVisibleTo(this) ? m_error->text() : QString();
}

void StaffUserNameTextFormField::refresh() {
    // While the name is marked taken the note under the field speaks for it.
    const bool folded = m_provider.isCustomErrorVisible();
    m_error->setText(m_message);
    m_error->setVisible(!m_message.isEmpty() && !folded);
    // Follows the message and not the fold, so the edit keeps its error look when the line below
    // is hidden.
    m_edit->setErrorShown(!m_message.isEmpty());
    m_progress->setVisible(m_provider.isCheckingUserName());
    placeProgress();
}

void StaffUserNameTextFormField::placeProgress() {
    // Centred, then 3 pixels lower: an edit 56 high gives (56 - 18) / 2 + 3 = 22. With a width of
    // 300 the mark starts at 300 - 18 - 12 = 270, before mirroring.
    const int y = (m_edit->height() - userNameProgressSize) / 2 + 3;
    const QRect logical(m_edit->width() - userNameProgressSize - 12, y, userNameProgressSize,
                        userNameProgressSize);
    m_progress->setGeometry(QStyle::visualRect(layoutDirection(), m_edit->rect(), logical));
    // The 28 pixels are reserved even while the mark is hidden, so the text does not shift when a
    // check starts. Text margins are physical left and right, so the side is chosen by hand.
    const int room = userNameProgressSize + 10;
    if (layoutDirection() == Qt::RightToLeft)
        m_edit->setTextMargins(room, 0, 0, 0);
    else
        m_edit->setTextMargins(0, 0, room, 0);
}

void StaffUserNameTextFormField::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeProgress();
}

void StaffUserNameTextFormField::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) placeProgress();
}

} // namespace kv
