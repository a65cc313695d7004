/*
 * Runs the restaurant name field of the sign-up form: the edit, its error line, a note about the
 * position and a box of suggested places. Each edit by the user stores the name in the provider,
 * subject to the location permission, and starts a place search whose answer fills the box.
 * Picking a row hands the place to the provider and closes the box. A running number, m_search,
 * decides whether a late answer may still touch the box, and the provider's changed signal keeps
 * the note up to date.
 */
#include "signup/screens/sign_up_restaurant_field.h"

#include "foundation/screens/busy_spinner.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"
#include "foundation/screens/text_field_binding.h"
#include "signup/screens/sign_up_form_style.h"
#include "signup/signup_provider.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

namespace kv {

namespace {

// One line that ends in "…" when the box is too narrow for it.
class ElidedPlaceText : public QLabel {
public:
    using QLabel::QLabel;
    // A minimum width of zero lets the layout make the label narrower than its text; with QLabel's
    // own minimum, a long address would push the row wider instead of being cut.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        // The place texts are the search's own, read left to right whatever the page's side:
        // only their alignment follows the page.
        painter.setLayoutDirection(Qt::LeftToRight);
        const QRect box = contentsRect();
        painter.drawText(box, int(alignment()),
                         fontMetrics().elidedText(text(), Qt::ElideRight, box.width()));
    }
};

// A button as tall as its two lines.
class SuggestionRow : public QAbstractButton {
public:
    // Hover tracking repaints the row when the mouse enters or leaves, which the colour choice in
    // paintEvent depends on.
    SuggestionRow() { setAttribute(Qt::WA_Hover); }
    // Both hints come from the layout and use it unchecked, so a row needs its layout before
    // anything asks for its size.
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), underMouse() ? QColor(0xEE, 0xF7, 0xF6) : QColor(Qt::white));
    }
};

// One place of the box: the pin, the name and the address beneath.
QAbstractButton* suggestionRow(const PlaceSuggestion& place) {
    auto* row = new SuggestionRow;
    row->setObjectName(QStringLiteral("placeSuggestion"));
    row->setCursor(Qt::PointingHandCursor);
    row->setAccessibleName(place.name());
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(10, 6, 10, 6);
    line->setSpacing(10);
    auto* pin = new SvgPicture(QStringLiteral(":/assets/signupform_pin.svg"), QSize(22, 22));
    // The pin and both labels let the mouse through, so a click anywhere on the row reaches the
    // button itself.
    pin->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(pin, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* name = new ElidedPlaceText(place.name());
    name->setObjectName(QStringLiteral("placeName"));
    name->setFont(KitFonts::poppins(13, 500));
    // The colour goes into the palette because ElidedPlaceText paints with WindowText from there.
    QPalette black = name->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    name->setPalette(black);
    auto* address = new ElidedPlaceText(place.formattedAddress());
    address->setToolTip(place.formattedAddress());
    address->setObjectName(QStringLiteral("placeAddress"));
    address->setFont(KitFonts::poppins(11));
    QPalette grey = address->palette();
    grey.setColor(QPalette::WindowText, QColor(0x55, 0x5A, 0x64));
    address->setPalette(grey);
    for (QLabel* label : {name, address}) {
        label->setAlignment(signup_form::leading());
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(label);
    }
    line->addLayout(texts, 1);
    return row;
}

} // namespace

SignUpRestaurantField::SignUpRestaurantField(signupProvider& signup, QWidget* parent)
    : QWidget(parent), m_signup(&signup) {
    setObjectName(QStringLiteral("restaurantNameField"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    m_edit = new QLineEdit;
    m_edit->setObjectName(QStringLiteral("restaurantNameEdit"));
    m_edit->setPlaceholderText(QStringLiteral("Enter Restaurant Name"));
    signup_form::styleEdit(m_edit);
    column->addWidget(m_edit);
    m_error = signup_form::errorLine(QStringLiteral("restaurantNameError"));
    column->addWidget(m_error);
    m_note = new QLabel(noPositionText());
    m_note->setObjectName(QStringLiteral("noPositionNote"));
    m_note->setWordWrap(true);
    m_note->setFont(KitFonts::poppins(11));
    m_note->setAlignment(signup_form::leading());
    column->addWidget(m_note);

    m_box = new QWidget;
    m_box->setObjectName(QStringLiteral("suggestionBox"));
    m_box->setAttribute(Qt::WA_StyledBackground);
    m_box->setStyleSheet(
        QStringLiteral("QWidget#suggestionBox { background: white; border: 1px solid #DADDE1;"
                       " border-radius: 6px; }"));
    auto* boxColumn = new QVBoxLayout(m_box);
    boxColumn->setContentsMargins(1, 4, 1, 4);
    boxColumn->setSpacing(0);
    m_boxLoading = new BusySpinner(22, signup_form::primary());
    m_boxLoading->setObjectName(QStringLiteral("suggestionLoading"));
    boxColumn->addWidget(m_boxLoading, 0, Qt::AlignHCenter);
    m_boxMessage = new QLabel;
    m_boxMessage->setObjectName(QStringLiteral("suggestionMessage"));
    m_boxMessage->setFont(KitFonts::poppins(12));
    m_boxMessage->setContentsMargins(12, 8, 12, 8);
    m_boxMessage->setWordWrap(true);
    m_boxMessage->setAlignment(signup_form::leading());
    boxColumn->addWidget(m_boxMessage);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(0);
    boxColumn->addLayout(m_rows);
    column->addWidget(m_box);
    m_box->hide();

    bindTextField(m_edit, signup.restaurantNameController());
    // Only the owner's typing runs the steps; a picked name written into the field does not.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The two steps are independent: when nameStep stops at a missing permission, the search
        // for places still runs.
        nameStep(text);
        askForSuggestions(text);
    });
    connect(m_edit, &QLineEdit::returnPressed, this, &SignUpRestaurantField::editingDone);

    // Focus is kept in step both ways: these signals move it on the provider's request, and the
    // event filter reports back what the edit really has.
    FocusNode& focus = signup.restaurantNameFocusNode();
    connect(&focus, &FocusNode::focusRequested, m_edit, [this] { m_edit->setFocus(); });
    connect(&focus, &FocusNode::unfocusRequested, m_edit, [this] { m_edit->clearFocus(); });
    m_edit->installEventFilter(this);
    connect(&signup, &signupProvider::changed, this, &SignUpRestaurantField::refresh);
    // Sets the note's first state, since it is created visible and no changed signal may have come
    // yet.
    refresh();
}

// Only observes the edit's focus changes. The base class's answer is returned, so the edit still
// handles the event itself.
bool SignUpRestaurantField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit && m_signup &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        m_signup->restaurantNameFocusNode().setHasFocus(event->type() == QEvent::FocusIn);
    return QWidget::eventFilter(watched, event);
}

// Without the permission this asks for it and stops, leaving the name unstored by this step. With
// it, a text below MinimumLength is stored and the form scrolls back up, while a longer one is
// stored and then also checked for its subdomain. The name is set before that check is started.
// Neither task is awaited, so typing is not held up.
void SignUpRestaurantField::nameStep(const QString& text) {
    if (!m_signup) return;
    const LocationPermission permission = m_signup->locationService().checkPermission();
    if (!LocationService::isGranted(permission)) {
        [[maybe_unused]] auto asking = m_signup->checkPermission(this);
        return;
    }
    ScrollController& scroll = m_signup->formScrollController();
    if (text.size() < place_search::MinimumLength) {
        scroll.animateTo(1);
        m_signup->setrName(text);
        return;
    }
    // The box opens below the field: bring it into view.
    scroll.animateTo(std::numeric_limits<int>::max());
    m_signup->setrName(text);
    [[maybe_unused]] auto check = m_signup->CheckSubdomainAvailability();
}

void SignUpRestaurantField::askForSuggestions(const QString& text) {
    // The number goes up even when the text is too short to search, so an answer still on its way
    // cannot reopen the box. If search 4 is running and another letter starts search 5, the answer
    // to 4 finds m_search at 5 and is dropped.
    const int serial = ++m_search;
    if (!m_signup || text.size() < place_search::MinimumLength) {
        clearBox();
        m_box->hide();
        return;
    }
    showBoxMessage(QString(), true);
    // The lambda captures nothing and takes everything as parameters on purpose: parameters are
    // copied into the coroutine's frame, while captures would live in the temporary lambda and be
    // gone after the first suspension.
    [](QPointer<SignUpRestaurantField> self, QPointer<signupProvider> signup, QString text,
       int serial) -> QCoro::Task<> {
        // The provider is read only before the wait, so it may disappear during the search without
        // harm to the code after it.
        const std::optional<double> latitude = signup->currentLatitude();
        const std::optional<double> longitude = signup->currentLongitude();
        const QString region = signup->region();
        auto search = getSuggestion(text, latitude, longitude, region);
        const Result<QList<PlaceSuggestion>> places = co_await std::move(search);
        // The field may have been deleted during the wait, so self is tested before its member is
        // read.
        if (!self || serial != self->m_search) co_return;
        if (!places) {
            self->showBoxMessage(places.errorMessage(), false);
            co_return;
        }
        if (places->isEmpty()) {
            self->showBoxMessage(QStringLiteral("No places found"), false);
            co_return;
        }
        self->showSuggestions(*places);
    }(this, m_signup, text, serial);
}

void SignUpRestaurantField::clearBox() {
    // takeAt hands over only the layout item, so the item and its widget are released separately.
    // The row goes through deleteLater because pick() gets here from that row's own clicked
    // signal, and deleting it at once would destroy the sender in the middle of its call.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* row = item->widget()) row->deleteLater();
        delete item;
    }
}

// The spinner and the message exclude each other: loading shows the spinner alone, otherwise the
// text stands alone. Old rows are removed in both cases.
void SignUpRestaurantField::showBoxMessage(const QString& message, bool loading) {
    clearBox();
    m_boxLoading->setVisible(loading);
    m_boxMessage->setText(message);
    m_boxMessage->setVisible(!loading);
    m_boxMessage->setStyleSheet(QStringLiteral("color: #555A64;"));
    m_box->show();
}

void SignUpRestaurantField::showSuggestions(const QList<PlaceSuggestion>& places) {
    clearBox();
    m_boxLoading->hide();
    m_boxMessage->hide();
    for (const PlaceSuggestion& place : places.mid(0, place_search::MaximumResults)) {
        QAbstractButton* row = suggestionRow(place);
        // The handler keeps its own copy of the place, because the list belongs to the search
        // coroutine and ends with it.
        connect(row, &QAbstractButton::clicked, this, [this, place] { pick(place); });
        m_rows->addWidget(row);
    }
    m_box->show();
    // The box grows with its rows: keep its foot in view.
    if (m_signup) m_signup->formScrollController().animateTo(std::numeric_limits<int>::max());
}

// Closes the box and forgets an earlier refusal before the provider learns of the place, so a
// refresh from then on no longer shows the refused state. The place is selected before the address
// lookup and the subdomain check are started, and editingDone comes last, as it does for the
// return key.
void SignUpRestaurantField::pick(const PlaceSuggestion& place) {
    if (!m_signup) return;
    ++m_search; // a search still running no longer opens the box
    clearBox();
    m_box->hide();
    m_refused = false;
    m_signup->selectPlace(place);
    const std::optional<double> latitude = place.latitude();
    const std::optional<double> longitude = place.longitude();
    // The address lookup needs both coordinates; a place lacking either is still selected and
    // checked.
    if (latitude && longitude) {
        [[maybe_unused]] auto lookup =
            m_signup->getSelectedAddressFromLatLng(*latitude, *longitude);
    }
    [[maybe_unused]] auto check = m_signup->CheckSubdomainAvailability();
    m_error->hide();
    emit editingDone();
}

// An empty name fails only when required is true. Text, visibility and border are set on every
// call, so a passing check also clears what a failed one left behind.
bool SignUpRestaurantField::validate(bool required) {
    const bool passes = !required || !m_edit->text().isEmpty();
    m_error->setText(passes ? QString() : emptyNameText());
    m_error->setVisible(!passes);
    signup_form::setErrorState(m_edit, !passes);
    return passes;
}

// The refusal is remembered until a place is picked, so later refreshes keep showing it while the
// provider has no coordinates for the sign-up.
void SignUpRestaurantField::showRefusal() {
    m_refused = true;
    refresh();
}

// The note has two reasons to appear: no picked place while the position is unavailable, shown in
// grey, or a refusal while coordinates are still missing, shown in red. Red wins when both hold,
// and a refusal shows the note even if the position is not reported unavailable.
void SignUpRestaurantField::refresh() {
    if (!m_signup) return;
    const bool picked = m_signup->selectedLatitude() && m_signup->selectedLongitude();
    const bool note = !picked && m_signup->isPositionUnavailable();
    const bool refused = m_refused && !m_signup->hasSignupCoordinates();
    m_note->setVisible(note || refused);
    m_note->setStyleSheet(refused ? QStringLiteral("color: #D32F2F;")
                                  : QStringLiteral("color: #555A64;"));
}

QList<QAbstractButton*> SignUpRestaurantField::suggestionRows() const {
    QList<QAbstractButton*> rows;
    for (int i = 0; i < m_rows->count(); ++i)
        if (auto* row = qobject_cast<QAbstractButton*>(m_rows->itemAt(i)->widget())) rows << row;
    return rows;
}

// isVisibleTo asks whether the box would show if this field did, so the answer also holds while
// the page itself is not on screen.
bool SignUpRestaurantField::isBoxShown() const {
    return m_box->isVisibleTo(this);
}

// Gives an empty text while the spinner or the rows are showing, since the message label is hidden
// then.
QString SignUpRestaurantField::boxMessage() const {
    return isBoxShown() && m_boxMessage->isVisibleTo(this) ? m_boxMessage->text() : QString();
}

QString SignUpRestaurantField::shownNote() const {
    return m_note->isVisibleTo(this) ? m_note->text() : QString();
}

QString SignUpRestaurantField::shownError() const {
    return m_error->isVisibleTo(this) ? m_error->text() : QString();
}

} // namespace kv
