/*
 * Shows the shop's tax registration and lets the owner enter or change it. The page first draws
 * from the list in the registered holder; if there is a registration, the view starts with a
 * loader and a separate read fills in the rows or the card. A generation number ties each read to
 * the drawing that sent it, so a late answer cannot fill a newer view. The form's submit checks
 * both fields, then saves, reads the registered holder again and redraws. Coroutines here hold a
 * guarded pointer to the page, because it may close while they wait.
 */
#include "tax/screens/tax_registration.h"

#include "catalogue/screens/add_variant_sheets.h"
#include "foundation/app_clock.h"
#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/common_loader.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/svg_picture.h"
#include "tax/bulk_edit_provider.h"
#include "tax/screens/tax_frame.h"
#include "tax/screens/tax_home_page.h"
#include "tax/screens/tax_home_page_m.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtDebug>

namespace kv {

using namespace Qt::StringLiterals;
using Json = nlohmann::ordered_json;

namespace {

// QRgb is ordered alpha, red, green, blue: FF makes the colour opaque and E8 sets each channel to
// 232.
constexpr QRgb headerGrey = 0xFFE8E8E8;

QLabel* cell(const QString& objectName, const QString& text, int weight = 400) {
    return tax::text(objectName, text, 14, weight);
}

// A table row of the desktop view: four columns, the last one narrow.
QWidget* tableRow(const QString& objectName, QWidget* number, QWidget* label, QWidget* regNo,
                  QWidget* actions, const QColor& background) {
    auto* row = new QWidget;
    row->setObjectName(objectName);
    FrameWidgets::paintBackground(row, background);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->setSpacing(12);
    // The header and the entries share these stretches, which keeps their columns in line. In a
    // row 868 wide, margins of 32 and gaps of 36 leave 800, split 100, 300, 300, 100 where the
    // cells' minimum widths allow it.
    layout->addWidget(number, 1);
    layout->addWidget(label, 3);
    layout->addWidget(regNo, 3);
    layout->addWidget(actions, 1);
    return row;
}

} // namespace

// The loader drawn by redraw() is replaced within this same constructor, because fetchData() does
// not wait for anything. The form's timer has the page as its context, so it does not fire if the
// page is destroyed first.
TaxRegistrationView::TaxRegistrationView(bool phone, QWidget* parent)
    : QWidget(parent), m_phone(phone), m_body(new QWidget), m_host(new QVBoxLayout(m_body)) {
    FrameWidgets::paintBackground(m_body, Qt::white);
    m_host->setContentsMargins(0, 0, 0, 0);
    redraw();
    if (!BulkEditProvider::registered().hasRegistration()) {
        // After a zero delay, so that the form opens over the page once it is on the stack.
        QTimer::singleShot(0, this, [this] { openForm(false, std::nullopt, true); });
    }
    fetchData();
}

// Sends no request for the list itself. The read of the registration starts in redraw(), and only
// when the holder has a registration to show.
void TaxRegistrationView::fetchData() {
    m_list = BulkEditProvider::registered().taxRegistrationList();
    m_loading = false;
    redraw();
}

// Picks one of three contents: the loader, an empty widget when there is no registration, or the
// registration view with a new read. An open form is not part of the content and survives a
// redraw.
void TaxRegistrationView::redraw() {
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    // The old view lives on until its deferred deletion, so the guarded pointers would still lead
    // into it. Cleared, they make fillView() return early if an earlier read answers while the
    // empty widget is shown.
    m_viewRows = nullptr;
    m_viewLoader = nullptr;
    if (m_loading) {
        m_content = CommonLoader::commonLoader();
        m_content->setObjectName(u"taxRegistrationLoader"_s);
    } else if (!BulkEditProvider::registered().hasRegistration()) {
        m_content = new QWidget;
        m_content->setObjectName(u"taxRegistrationEmpty"_s);
    } else {
        m_content = registrationView();
        // The view must exist before the read starts, because the answer is written through
        // m_viewRows. If drawing 1 is followed by drawing 2, the counter stands at 2 and the
        // answer carrying 1 is dropped.
        [[maybe_unused]] auto task = readRegistration(++m_readGeneration);
    }
    m_host->addWidget(m_content);
}

// Builds everything but the entries: the title, on the desktop also the date and the table header,
// and a rows area holding a loader. It leaves m_viewRows and m_viewLoader set for fillView().
QWidget* TaxRegistrationView::registrationView() {
    const AppLocalizations* texts = AppLocalizations::of(this);
    const CustomColors colors;
    auto* view = new QWidget;
    view->setObjectName(u"taxRegistrationView"_s);
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(m_phone ? 16 : 24, 16, m_phone ? 16 : 24, 16);
    column->setSpacing(m_phone ? 12 : 6);
    column->addWidget(tax::text(u"taxRegistrationTitle"_s, texts->text(u"Tax Registration"),
                                m_phone ? 18 : 22, 700));
    if (!m_phone) {
        column->addWidget(tax::text(u"taxRegistrationDate"_s, DateText::today(u"yMMMMEEEEd"), 14,
                                    400, colors.mutedGreyColor));
        auto* line = new QWidget;
        line->setFixedHeight(1);
        FrameWidgets::paintBackground(line, colors.fieldBorderColor);
        column->addSpacing(8);
        column->addWidget(line);
        column->addSpacing(12);
        column->addWidget(
            tableRow(u"taxRegistrationHeader"_s, cell(u"taxHeaderNumber"_s, u"Sr No."_s, 600),
                     cell(u"taxHeaderLabel"_s, u"Tax Name"_s, 600),
                     cell(u"taxHeaderRegNo"_s, u"Tax Number"_s, 600),
                     cell(u"taxHeaderActions"_s, u"Actions"_s, 600), QColor::fromRgba(headerGrey)));
    }
    auto* rows = new QWidget;
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    m_viewLoader = CommonLoader::commonLoader();
    m_viewLoader->setObjectName(u"taxRegistrationViewLoader"_s);
    rowsLayout->addWidget(m_viewLoader, 0, Qt::AlignCenter);
    m_viewRows = rowsLayout;
    // The phone shows a single card and needs no scrolling. On the desktop only the rows scroll,
    // so the header above them stays in sight.
    if (m_phone) {
        column->addWidget(rows);
        column->addStretch(1);
    } else {
        auto* scroll = new QScrollArea;
        scroll->setObjectName(u"taxRegistrationScroll"_s);
        scroll->setFrameShape(QFrame::NoFrame);
        // Without this the rows would keep their own preferred width and not stretch across the
        // viewport.
        scroll->setWidgetResizable(true);
        FrameWidgets::paintBackground(scroll->viewport(), Qt::white);
        FrameWidgets::paintBackground(rows, Qt::white);
        scroll->setWidget(rows);
        column->addWidget(scroll, 1);
    }
    return view;
}

// The generation is passed by value, so it keeps the number of the drawing that asked while
// m_readGeneration moves on.
QCoro::Task<> TaxRegistrationView::readRegistration(std::uint64_t generation) {
    QPointer<TaxRegistrationView> self(this);
    // The reader below lives in the coroutine's frame and so lasts through the await, but the page
    // has no such guarantee and needs this guard.
    BulkEditProvider reader;
    const auto answer = co_await reader.GetTaxRegistrationNo();
    // A later drawing has its own read; an answer after the page has gone is dropped.
    if (!self || generation != self->m_readGeneration) co_return;
    // The answer is only dereferenced once answered() has accepted it.
    if (BulkEditProvider::answered(answer)) {
        self->m_list = answer->data;
        self->fillView(self->m_list);
    } else {
        // The page keeps its list, so the fields keep their values; the view shows no entries.
        self->fillView(Json::array());
    }
    // Sent after a failed read as well as a good one, but not for an answer that was dropped.
    emit self->viewFilled();
}

// Removes the loader and appends the entries. Nothing clears earlier rows, so it relies on being
// called once per view, which holds because each view gets exactly one read.
void TaxRegistrationView::fillView(const Json& list) {
    if (!m_viewRows) return;
    if (m_viewLoader) {
        m_viewLoader->hide();
        m_viewLoader->deleteLater();
    }
    const AppLocalizations* texts = AppLocalizations::of(this);
    const CustomColors colors;
    const QList<TaxRegistrationEntry> entries = TaxRegistrationEntry::listOf(list);
    if (m_phone) {
        // With no entries the phone shows only the title, and no card.
        if (entries.isEmpty()) return;
        const TaxRegistrationEntry& first = entries.first();
        auto* card = new QWidget;
        card->setObjectName(u"taxRegistrationCard"_s);
        // The attribute has the style sheet's background and border painted on this plain widget.
        card->setAttribute(Qt::WA_StyledBackground, true);
        card->setStyleSheet(u"#taxRegistrationCard { background: white; border: 1px solid #E9EFEF;"
                            u" border-radius: 10px; }"_s);
        auto* cardColumn = new QVBoxLayout(card);
        cardColumn->setContentsMargins(14, 12, 10, 12);
        cardColumn->setSpacing(8);
        auto* top = new QHBoxLayout;
        QLabel* label =
            cell(u"taxCardLabel"_s, texts->text(u"Tax Name") + u": "_s + first.taxLabel);
        label->setWordWrap(true);
        top->addWidget(label, 1);
        QToolButton* edit = tax::iconButton(u"taxCardEdit"_s, u":/assets/tax_edits.svg"_s, 24);
        edit->setAccessibleName(texts->text(u"Edit"));
        // The phone takes the first entry from m_list at the tap, while a desktop row carries a
        // copy of its own entry.
        connect(edit, &QToolButton::clicked, this,
                [this] { openForm(true, TaxRegistrationEntry::first(m_list), false); });
        top->addWidget(edit, 0, Qt::AlignTop);
        cardColumn->addLayout(top);
        QLabel* number =
            cell(u"taxCardRegNo"_s, texts->text(u"Tax Number") + u": "_s + first.taxRegNo);
        number->setWordWrap(true);
        cardColumn->addWidget(number);
        m_viewRows->addWidget(card);
        return;
    }
    for (int i = 0; i < entries.size(); ++i) {
        // A copy, since the click comes long after the local list of entries is gone.
        const TaxRegistrationEntry entry = entries.at(i);
        QToolButton* edit = tax::iconButton(u"taxRowEdit"_s, u":/assets/tax_edit.svg"_s, 22);
        edit->setAccessibleName(texts->text(u"Edit"));
        connect(edit, &QToolButton::clicked, this,
                [this, entry] { openForm(false, entry, false); });
        auto* actions = new QWidget;
        auto* actionsRow = new QHBoxLayout(actions);
        actionsRow->setContentsMargins(0, 0, 0, 0);
        actionsRow->addWidget(edit);
        actionsRow->addStretch(1);
        // The shown number is the position in the list plus one, so the entry at index 0 reads 1.
        m_viewRows->addWidget(tableRow(u"taxRegistrationRow"_s,
                                       cell(u"taxRowNumber"_s, QString::number(i + 1)),
                                       cell(u"taxRowLabel"_s, entry.taxLabel),
                                       cell(u"taxRowRegNo"_s, entry.taxRegNo), actions, Qt::white));
        auto* line = new QWidget;
        line->setFixedHeight(1);
        FrameWidgets::paintBackground(line, colors.fieldBorderColor);
        m_viewRows->addWidget(line);
    }
    m_viewRows->addStretch(1);
}

// Builds the same column of title, text, two fields and button for both layouts, then places it in
// a sheet or a dialog. Returns null when there is no navigator or the route could not be opened.
Route* TaxRegistrationView::openForm(bool edit, const std::optional<TaxRegistrationEntry>& entry,
                                     bool byItself) {
    Navigator* navigator = Navigator::of(this);
    if (!navigator) return nullptr;
    // At most one form is open at a time, because the field pointers below can only follow one.
    if (m_formRoute) m_formRoute->close();
    const AppLocalizations* texts = AppLocalizations::of(this);
    const CustomColors colors;
    // The phone's texts follow the language; the desktop dialog's are English.
    const auto text = [this, texts](QStringView english) {
        return m_phone ? texts->text(english) : english.toString();
    };
    auto* column = new QVBoxLayout;
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(10);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(tax::text(u"taxFormTitle"_s, texts->text(u"Tax Registration"), 18, 700), 1);
    QToolButton* close = tax::iconButton(u"taxFormClose"_s, u":/assets/frame_close.svg"_s, 22);
    close->setAccessibleName(texts->text(u"Close"));
    titleRow->addWidget(close);
    column->addLayout(titleRow);
    QLabel* intro = tax::text(
        u"taxFormText"_s,
        m_phone ? texts->text(u"Please add your TAX Name & Number to apply Taxes. You cannot add "
                              u"tax type if you do not have TAX Name registered")
                : u"Please add your TAX Name & Number to apply Taxes. You cannot add tax type if "
                  u"you do not have TAX Name registered."_s,
        14, 400, colors.mutedGreyColor);
    intro->setWordWrap(true);
    column->addWidget(intro);

    // The fields start from the row's registration, or from the page's own.
    const std::optional<TaxRegistrationEntry> shown =
        entry ? entry : TaxRegistrationEntry::first(m_list);
    // Adds a title, an input and a hidden error label, and stores the last two in the members
    // passed in, through which submit() later reads the text and shows errors. With no
    // registration to start from, the input begins empty.
    const auto field = [&](const QString& name, QStringView title, const QString& hint,
                           const QString& value, QPointer<QLineEdit>& edit_,
                           QPointer<QLabel>& error) {
        column->addSpacing(4);
        column->addWidget(tax::text(name + u"Title"_s, text(title), 14, 500));
        auto* lineEdit = new LabelledLineEdit(hint);
        lineEdit->setObjectName(name + u"Field"_s);
        lineEdit->setText(value);
        lineEdit->setMinimumHeight(48);
        column->addWidget(lineEdit);
        auto* message = new QLabel;
        message->setObjectName(name + u"Error"_s);
        styleFieldErrorLabel(message);
        message->hide();
        column->addWidget(message);
        edit_ = lineEdit;
        error = message;
    };
    field(u"taxName"_s, u"Tax Name", u"Tax Name (For e.g., GST / VAT / TIN)"_s,
          shown ? shown->taxLabel : QString(), m_nameField, m_nameError);
    field(u"taxNumber"_s, u"Tax Number", u"Tax Number"_s, shown ? shown->taxRegNo : QString(),
          m_numberField, m_numberError);
    column->addSpacing(8);
    QPushButton* submitButton = tax::primaryButton(
        u"taxFormSubmit"_s, m_phone ? texts->text(edit ? u"Update" : u"Submit") : u"  Submit  "_s);
    if (m_phone) submitButton->setFixedWidth(335);
    column->addWidget(submitButton, 0, Qt::AlignHCenter);

    Route* route = nullptr;
    if (m_phone) {
        auto* sheet = new VariantSheetFrame;
        sheet->setObjectName(u"taxRegistrationSheet"_s);
        // The widgets were added to a layout that had no owner. Installing it on the sheet, or on
        // the panel in the other branch, makes them children of that widget.
        sheet->setLayout(column);
        // Neither a tap outside nor a drag closes the sheet.
        route = navigator->push(sheet, RouteKind::BottomSheet, false);
    } else {
        auto* panel = new AlertDialogPanel;
        panel->setObjectName(u"taxRegistrationDialog"_s);
        panel->setMinimumWidth(520);
        panel->setContentLayout(column);
        // A tap outside closes the dialog alone.
        route = AlertDialogPanel::open(this, panel, true);
    }
    // Stored even when null, so that no earlier form is taken for the open one.
    m_formRoute = route;
    if (!route) return nullptr;
    // The close icon acts on the form it belongs to. m_formRoute could by then point to a later
    // form.
    const QPointer<Route> own(route);
    // The form has to close before leavePage() runs, because that method checks whether the page's
    // own route is on top.
    connect(close, &QToolButton::clicked, this, [this, own, byItself] {
        if (own) own->close();
        if (byItself) leavePage();
    });
    connect(submitButton, &QPushButton::clicked, this, [this, edit] { submit(edit); });
    return route;
}

void TaxRegistrationView::submit(bool edit) {
    // These pointers turn null when the form's widgets are destroyed, and then there is nothing to
    // submit.
    if (!m_nameField || !m_numberField) return;
    // One save at a time: a second press while it runs would save and read again.
    if (m_saving) return;
    const QString label = m_nameField->text();
    const QString number = m_numberField->text();
    const TaxRegistrationCheck fields = BulkEditProvider::checkRegistration(label, number);
    // Run for both fields before the method returns, so two empty fields show two errors at once.
    // A field that has since been filled gets its error hidden again by the same call.
    const auto check = [](QLineEdit* edit, QLabel* error, bool empty, const QString& message) {
        auto* labelled = qobject_cast<LabelledLineEdit*>(edit);
        if (labelled) labelled->setErrorShown(empty);
        error->setText(message);
        error->setVisible(empty);
    };
    check(m_nameField, m_nameError, fields.nameMissing, u"Please Enter Tax Name"_s);
    check(m_numberField, m_numberError, fields.numberMissing, u"Please Enter Tax Number"_s);
    if (!fields.ok()) return;
    [[maybe_unused]] auto task = save(edit, label, number);
}

// The strings are taken by value because the coroutine outlives submit(), whose local variables
// would leave references dangling.
QCoro::Task<> TaxRegistrationView::save(bool edit, QString label, QString number) {
    QPointer<TaxRegistrationView> self(this);
    // Set before the first await, so it already holds when submit() returns and a second press is
    // turned away. Each path on which the page still exists must clear it again, or the form could
    // not be submitted any more.
    m_saving = true;
    qInfo("Add Successfully");
    BulkEditProvider saver;
    const auto saved = co_await saver.SaveTaxRegistrationNo(label, number);
    if (!self) co_return;
    if (!BulkEditProvider::answered(saved)) {
        // The form stays open with what was typed, to be sent again.
        self->m_saving = false;
        CustomToast().showFailedCustomToast(self, u"Something Went Wrong"_s);
        co_return;
    }
    // The holder is read again because redraw() asks it whether a registration exists. The outcome
    // of this read is not checked; the page takes whatever list the holder has afterwards.
    BulkEditProvider& registered = BulkEditProvider::registered();
    [[maybe_unused]] const auto reread = co_await registered.GetTaxRegistrationNo();
    if (!self) co_return;
    self->m_saving = false;
    self->m_list = registered.taxRegistrationList();
    // When the holder has a registration, this drawing sends one more read of its own to fill the
    // new view.
    self->redraw();
    // The owner may have closed the form while the save was running, so there may be no route left
    // to close.
    if (self->m_formRoute) self->m_formRoute->close();
    // Changing an entry on the phone reports an update. The desktop opens its form with edit set
    // to false, so it gets the other text.
    const bool updated = self->m_phone && edit;
    CustomToast().showCustomToast(self, updated ? u"Tax Updated Successfully!!"_s
                                                : u"Tax Added Successfully!!"_s);
}

// Used when the form that opened by itself is closed with its icon, as the page has nothing to
// show without a registration.
void TaxRegistrationView::leavePage() {
    Navigator* navigator = Navigator::of(this);
    if (!navigator) return;
    // The page closes its own route only if it is on top and another page lies below, as when the
    // phone home pushed it. Otherwise a new tax home takes its place.
    if (navigator->canPop() && navigator->topRoute() == Navigator::routeOf(this)) {
        Navigator::closeOwnRoute(this);
        return;
    }
    // A lone registration page gives way to a new tax home, so the owner keeps a page.
    if (m_phone)
        navigator->pushReplacement(new TaxHomePageM);
    else
        navigator->pushReplacement(new TaxHomePage);
}

// The base constructor has already drawn the body, so it only remains to set it into the desktop
// frame.
TaxRegistration::TaxRegistration(QWidget* parent) : TaxRegistrationView(false, parent) {
    setObjectName(u"TaxRegistration"_s);
    tax::buildDesktopFrame(this, body());
}

// Without an entry the form counts as opened by itself, so its close icon also leaves the page.
// With a row's entry it closes only the dialog.
Route* TaxRegistration::showAlertDialog(const std::optional<TaxRegistrationEntry>& entry) {
    return openForm(false, entry, !entry.has_value());
}

} // namespace kv
