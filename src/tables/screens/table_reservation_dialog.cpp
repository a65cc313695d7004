/*
 * Takes a table reservation through a form dialog, a second dialog for choosing the table, and the
 * date and time pickers. The inputs that get stored live in the tables provider: the fields are
 * bound to its controllers, the pickers write to it, and reserve() reads from it rather than from
 * the widgets. The chosen table comes back through refresh(), which runs on the provider's change
 * signal and on Done, and keeps it in m_drawnTable. cancel() and a successful reserve() have the
 * provider reset the inputs; a failed one leaves them in place.
 */
#include "tables/screens/table_reservation_dialog.h"

#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/phone_countries.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/date_time_pickers.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/phone_number_field.h"
#include "foundation/screens/responsive.h"
#include "foundation/screens/text_field_binding.h"
#include "tables/screens/custom_alert_dialog_dine_in_flow.h"
#include "tables/screens/dine_in_dialog_parts.h"
#include "tables/screens/reserve_table_card.h"
#include "tables/tables_provider.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTextOption>
#include <QVBoxLayout>

namespace kv {
namespace {

using Parts = DineInDialogParts;

// An upper limit: openTablePicker() goes below it once the navigator is narrower than 538 pixels,
// which is 458 plus 80 for the two sides.
constexpr int tablePickerWidth = 458;
constexpr int tileSize = 40;
constexpr int tileSpacing = 8;
constexpr int tableBoxLabelLift = 8; // the kit fields' room above their outline

// A row of widgets of fixed widths, centred in the form.
QHBoxLayout* centredFormRow(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // Equal stretches at both ends share the spare width, which is what centres the row.
    row->addStretch(1);
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    row->addStretch(1);
    return row;
}

LabelledLineEdit* reservationField(const QString& hint, const QString& objectName, int width) {
    auto* edit = new LabelledLineEdit(hint);
    edit->setObjectName(objectName);
    edit->setFont(KitFonts::poppins(14));
    edit->setFixedWidth(width);
    return edit;
}

QString selectTableNumberText(const QWidget* context) {
    // The exclamation marks are added after the lookup, so the translation key stays the plain
    // "Select Table Number".
    return AppLocalizations::of(context)->text(u"Select Table Number") + QStringLiteral("!!");
}

// The tiles of the stored tables in key order, centred lines of as many as fit the width.
QWidget* reservationTileFrame(const QString& caption, int innerWidth) {
    const CustomColors colors;
    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("reserveTableFrame"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* title = new QLabel(caption);
    title->setObjectName(QStringLiteral("reserveTableFrameCaption"));
    title->setFont(KitFonts::poppins(16, 700));
    layout->addWidget(title);

    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("reserveTableTiles"));
    box->setStyleSheet(QStringLiteral("QFrame#reserveTableTiles { border: 1px solid %1;"
                                      " border-radius: 6px; background: white; }")
                           .arg(colors.cardBorderColor.name()));
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(12, 12, 12, 12);
    lines->setSpacing(tileSpacing);
    // The 24 is the box's left and right margin. One spacing is added because n tiles have only n
    // - 1 gaps: an inner width of 418 gives (418 - 24 + 8) / 48 = 8 tiles, which need 376 of the
    // 394 pixels left. A very narrow frame still gets one tile to a line.
    const int perLine = qMax(1, (innerWidth - 24 + tileSpacing) / (tileSize + tileSpacing));
    // The keys are read once while the frame is built, so a table added later appears only in a
    // newly opened picker.
    const QList<BoxKey> keys = Parts::tables().tableBox().keys();
    QHBoxLayout* line = nullptr;
    int inLine = 0;
    for (const BoxKey& key : keys) {
        // A full line is closed with its trailing stretch only when a further tile needs a new
        // one. With eight to a line, nine tables make a line of eight and a centred line of one.
        if (!line || inLine == perLine) {
            if (line) line->addStretch(1);
            line = new QHBoxLayout;
            line->setSpacing(tileSpacing);
            line->addStretch(1);
            lines->addLayout(line);
            inLine = 0;
        }
        line->addWidget(new ReserveTableCard(key.toString()));
        ++inLine;
    }
    // The loop never closes the last line, so its trailing stretch is added here; without it that
    // line would sit at the far end. With no tables there is no line at all.
    if (line) line->addStretch(1);
    layout->addWidget(box);
    return frame;
}

} // namespace

// ---- TableBoxButton ----

TableBoxButton::TableBoxButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFont(KitFonts::poppins(14));
}

// Only the colour of the text changes here; the text is set separately, so refresh() has to call
// both.
void TableBoxButton::setPlaceholder(bool placeholder) {
    m_placeholder = placeholder;
    update();
}

QSize TableBoxButton::sizeHint() const {
    // A font 21 pixels high gives 21 + 20 + 8 + 2 = 51. The form fixes both width and height, so
    // this hint counts only where the button is used without such limits.
    return {120, fontMetrics().height() + 20 + tableBoxLabelLift + 2};
}

void TableBoxButton::paintEvent(QPaintEvent*) {
    const CustomColors colors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline starts below the strip that the neighbouring field keeps for its label: in a
    // button 51 high it runs from 8.5 to 50.5. The half pixels put the one-pixel pen on whole
    // pixels, so antialiasing does not blur it.
    const QRectF box = QRectF(rect()).adjusted(0.5, tableBoxLabelLift + 0.5, -0.5, -0.5);
    painter.setPen(QPen(hasFocus() ? colors.primaryColor : colors.fieldBorderColor, 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(box, 4, 4);
    painter.setPen(m_placeholder ? colors.mutedGreyColor : colors.darkGreyColor);
    painter.setFont(font());
    const QRectF inside = box.adjusted(11, 0, -11, 0);
    // The two tabs before a chosen number only indent it a little, as they do on the phones.
    QTextOption option(
        QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter));
    option.setTextDirection(layoutDirection());
    // A tab stop is three spaces wide, so the two tabs that refresh() puts before the number
    // indent it by six spaces: 24 pixels where a space takes 4.
    option.setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 3);
    option.setWrapMode(QTextOption::NoWrap);
    painter.drawText(inside, text(), option);
}

// ---- TableReservationForm ----

TableReservationForm::TableReservationForm(int screenWidth, bool phone, QWidget* parent)
    : QWidget(parent), m_phone(phone) {
    const AppLocalizations* texts = AppLocalizations::of(this);
    TablesProvider& tables = Parts::tables();
    setObjectName(QStringLiteral("tableReservationAlertDialog"));
    // On a phone 400 pixels wide the fields are 120 and 280 wide; on a desktop screen of 1366 they
    // are 139 and 307. Two narrow fields and their gap of 12 thus stay within the wide field on
    // both.
    const int narrow = qRound(screenWidth * (phone ? 0.3 : 0.102));
    const int wide = qRound(screenWidth * (phone ? 0.7 : 0.225));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->setSpacing(10);
    QLabel* title =
        Parts::title(texts->text(u"Table Reservation"), QStringLiteral("tableReservationTitle"));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    m_tableBox = new TableBoxButton;
    m_tableBox->setObjectName(QStringLiteral("reservationTableBox"));
    m_tableBox->setFixedWidth(narrow);
    // The guests are asked for but kept nowhere: a reservation has no place for them.
    m_pax = reservationField(QStringLiteral("Pax (Optional)"), QStringLiteral("reservationPax"),
                             narrow);
    // The button takes the height of the field beside it so that the two outlines line up, which
    // is why the Pax field has to exist first.
    m_tableBox->setFixedHeight(m_pax->sizeHint().height());
    layout->addLayout(centredFormRow({m_tableBox, m_pax}));

    m_date = reservationField(texts->text(u"Date"), QStringLiteral("reservationDate"), narrow);
    m_time = reservationField(texts->text(u"Time"), QStringLiteral("reservationTime"), narrow);
    for (LabelledLineEdit* picked : {m_date, m_time}) {
        // Only the pickers write these: no cursor, no keyboard focus.
        picked->setReadOnly(true);
        picked->setFocusPolicy(Qt::NoFocus);
        picked->setCursor(Qt::PointingHandCursor);
        // A press on either field reaches eventFilter(), which opens the matching picker.
        picked->installEventFilter(this);
    }
    // The form itself never sets the text of these two fields: selectDate() and selectTime() hand
    // their result to the provider, and the bindings bring the text here.
    bindTextField(m_date, tables.dateController());
    bindTextField(m_time, tables.timeController());
    layout->addLayout(centredFormRow({m_date, m_time}));

    m_name = reservationField(texts->text(u"Customer Name"),
                              QStringLiteral("reservationCustomerName"), wide);
    bindTextField(m_name, tables.customerNameController());
    layout->addLayout(centredFormRow({m_name}));

    m_mobile = new PhoneNumberField(texts->text(u"Mobile No"), QStringLiteral("IN"));
    m_mobile->setObjectName(QStringLiteral("reservationMobile"));
    m_mobile->numberEdit()->setObjectName(QStringLiteral("reservationMobileInput"));
    m_mobile->numberEdit()->setFont(KitFonts::poppins(14));
    m_mobile->setFixedWidth(wide);
    m_mobile->setSearchHint(QStringLiteral("Search country"));
    m_mobile->setPickerWidth([](int) { return 250; });
    // Only a length outside the country's bounds is marked while typing.
    m_mobile->setEmptyNumberMessage(QString());
    m_mobile->setInvalidLengthMessage(PhoneCountries::invalidMobileNumber());
    // Binding comes before restoreCountry(), which needs the kept digits in the field to split
    // them off the complete number.
    bindTextField(m_mobile->numberEdit(), tables.mobileNumberController());
    restoreCountry();
    // Connected only after the binding and restoreCountry(), so that a change signalled while the
    // field is being filled cannot overwrite the complete number that restoreCountry() reads.
    connect(m_mobile, &PhoneNumberField::changed, this, [](const PhoneNumber& number) {
        Parts::tables().setCompletePhoneNumber(number.completeNumber());
    });
    layout->addLayout(centredFormRow({m_mobile}));

    QPushButton* cancel =
        Parts::outlinedButton(texts->text(u"Cancel"), QStringLiteral("reservationCancel"));
    QPushButton* reserve =
        Parts::primaryButton(texts->text(u"Reserve"), QStringLiteral("reservationReserve"));
    layout->addSpacing(6);
    layout->addLayout(centredFormRow({cancel, reserve}));

    connect(m_tableBox, &QAbstractButton::clicked, this, [this] { openTablePicker(); });
    connect(cancel, &QPushButton::clicked, this, &TableReservationForm::cancel);
    connect(reserve, &QPushButton::clicked, this, &TableReservationForm::reserve);
    connect(&tables, &TablesProvider::changed, this, &TableReservationForm::refresh);
    // The first drawing shows a table that was already chosen before the form was opened.
    refresh();
}

// A number kept from an earlier opening keeps the country it was typed for.
void TableReservationForm::restoreCountry() {
    const QString complete = Parts::tables().completePhoneNumber();
    const QString digits = m_mobile->number();
    // The stored number is split only if it ends in the digits now in the field; otherwise the two
    // do not belong together and the default country stays.
    if (!complete.startsWith(QLatin1Char('+')) || !complete.endsWith(digits)) return;
    // What is left after removing the digits is the dial code: "+971501234567" with "501234567" in
    // the field leaves "+971".
    const QString dialCode = complete.chopped(digits.size());
    if (dialCode == m_mobile->country().dialCode) return;
    // The first country in the list with this dial code wins, so countries sharing a code are not
    // told apart. A code that is not in the list leaves the default country.
    for (const PhoneCountry& country : PhoneCountries::all()) {
        if (country.dialCode == dialCode) {
            m_mobile->setCountry(country.code);
            return;
        }
    }
}

void TableReservationForm::refresh() {
    const AppLocalizations* texts = AppLocalizations::of(this);
    // reserve() uses this copy and not the provider's current choice, so the table that gets
    // reserved is the one the box shows.
    m_drawnTable = Parts::tables().chosenReserveTable();
    m_tableBox->setText(m_drawnTable ? QStringLiteral("\t\t") + *m_drawnTable
                                     : texts->text(u"Select Table"));
    m_tableBox->setPlaceholder(!m_drawnTable);
}

bool TableReservationForm::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_date || watched == m_time) && event->type() == QEvent::MouseButtonPress) {
        // The text field being edited gives up the keyboard focus before a picker opens; the date
        // and time fields cannot take it over, as they accept none.
        if (QWidget* focused = window()->focusWidget()) focused->clearFocus();
        // The returned task is not awaited. QCoro starts it at once, and it goes on by itself when
        // the picker is closed.
        if (watched == m_date)
            CustomAlertDialogDineInFlow::selectDate(this);
        else
            CustomAlertDialogDineInFlow::selectTime(this);
        // The press is used up here and does not reach the line edit.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* TableReservationForm::openTablePicker() {
    const AppLocalizations* texts = AppLocalizations::of(this);
    Navigator* navigator = Navigator::of(this);
    if (!navigator) return nullptr;
    // The dialog panel keeps 40 pixels from each side of the window.
    const int width = qMin(tablePickerWidth, navigator->width() - 80);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("reserveTablePicker"));
    body->setFixedWidth(width);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(16);
    layout->addWidget(reservationTileFrame(texts->text(u"Select Table"), width - 40));
    QPushButton* done =
        Parts::primaryButton(texts->text(u"Done"), QStringLiteral("reserveTablePickerDone"));
    layout->addWidget(done, 0, Qt::AlignHCenter);
    auto* panel = new DineInDialogPanel(body);
    panel->setObjectName(QStringLiteral("reserveTablePickerDialog"));
    panel->fitInto(navigator->size());
    // The picker does not own the form, so the pointer is guarded: Done still closes the picker if
    // the form has gone by then.
    QPointer<TableReservationForm> form(this);
    connect(done, &QPushButton::clicked, panel, [panel, form] {
        Navigator::closeOwnRoute(panel);
        if (form) form->refresh();
    });
    navigator->push(panel, RouteKind::Dialog, true);
    return panel;
}

void TableReservationForm::reserve() {
    TablesProvider& tables = Parts::tables();
    const AppLocalizations* texts = AppLocalizations::of(this);
    const CustomToast toast;
    // The table is checked first and has its own message; the other inputs share one.
    if (!m_drawnTable) {
        toast.showCustomToast(this, selectTableNumberText(this));
        return;
    }
    const QString mobile = tables.mobileNumberController().text();
    const QString name = tables.customerNameController().text();
    // Ten digits whatever the country: the rule the counter staff know.
    if (mobile.isEmpty() || name.isEmpty() || tables.bookingDate().isEmpty() ||
        tables.bookingTime().isEmpty() || mobile.size() != 10) {
        toast.showCustomToast(this, texts->text(u"Please Fill All Fields"));
        return;
    }
    qDebug().noquote() << "==================== Reservation of table" << *m_drawnTable;
    // The length check above looks at the digits typed, but the number handed over is the complete
    // one with its dial code.
    const Status stored =
        tables.addTableReservation(*m_drawnTable, name, tables.completePhoneNumber(),
                                   tables.bookingDate(), tables.bookingTime());
    if (!stored) {
        // Nothing was kept: the cashier's inputs stay for another try.
        toast.showFailedCustomToast(this, stored.errorMessage());
        return;
    }
    Parts::closeToCashierHome(this, m_phone);
    // The reset goes through the provider reference and not through a member, so it needs nothing
    // from the form that has just been closed.
    tables.resetReservationInputs();
}

void TableReservationForm::cancel() {
    // This form asks for a reset only here and after a stored reservation; a dialog closed in
    // another way leaves the inputs to the provider.
    Parts::tables().resetReservationInputs();
    Navigator::closeOwnRoute(this);
}

// ---- entry points ----

void CustomAlertDialogDineInFlow::showReservationTableAlertDialog(QWidget* context) {
    const int screenWidth = qRound(Responsive::screenSize(context).width());
    // Each opening builds a new form, so anything carried over from an earlier one comes from the
    // provider.
    auto* form = new TableReservationForm(screenWidth, Responsive::isMobile(context));
    auto* panel = new DineInDialogPanel(form);
    panel->setObjectName(QStringLiteral("tableReservationDialog"));
    AlertDialogPanel::open(context, panel, true);
}

QCoro::Task<void> CustomAlertDialogDineInFlow::selectDate(QWidget* context) {
    TablesProvider& tables = Parts::tables();
    // The provider's clock sets the earliest day offered, and 1 January 2101 is the latest.
    const QDate today = tables.currentDateTime().date();
    const QDate last(2101, 1, 1);
    const QDate start = tables.datePickerStart();
    auto picking = DateTimePickers::pickDate(context, start, today, last);
    // The coroutine may be suspended here for as long as the picker is open. Afterwards it uses
    // only the provider and no longer the context, which may have been closed.
    const std::optional<QDate> date = co_await std::move(picking);
    // A picker left without a choice yields no date, and the earlier one stays.
    if (!date) co_return;
    tables.setPickedDate(*date);
}

QCoro::Task<void> CustomAlertDialogDineInFlow::selectTime(QWidget* context) {
    TablesProvider& tables = Parts::tables();
    const QTime start = tables.pickedTime();
    // Only a starting time is passed; unlike the date, the time gets no bounds here.
    auto picking = DateTimePickers::pickTime(context, start);
    const std::optional<QTime> time = co_await std::move(picking);
    if (!time) co_return;
    tables.setPickedTime(*time);
}

} // namespace kv
