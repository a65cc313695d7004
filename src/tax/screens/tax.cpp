/*
 * Lists the taxes and opens what is done with them: adding, editing, deleting and applying to
 * items. TaxListBody holds the flow for both layouts and Tax draws the desktop table. build()
 * shows a loader and starts the state's read, the loaded signal leads to drawList(), and that puts
 * the derived page's listView() in the host layout. Saving or deleting does not patch the rows but
 * calls build() again. A derived page must therefore set its host before the first build().
 */
#include "tax/screens/tax.h"

#include "catalogue/screens/add_variant_sheets.h"
#include "catalogue/screens/owner_bars.h"
#include "foundation/app_clock.h"
#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/record_text.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/common_loader.h"
#include "foundation/screens/custom_bottom_navigation_bar.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/svg_picture.h"
#include "tax/screens/apply_tax.h"
#include "tax/screens/tax_frame.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

using namespace Qt::StringLiterals;

namespace {

const QString somethingWentWrong = u"Something Went Wrong"_s;

// A plain filled strip: the height is fixed and the width is left to the layout it is put in.
QWidget* line(int height, const QColor& color) {
    auto* divider = new QFrame;
    divider->setFixedHeight(height);
    FrameWidgets::paintBackground(divider, color);
    return divider;
}

// The duplicate warning's content, the same in the dialog and the sheet.
QWidget* alreadyExistContent(QWidget* card) {
    // Fills the card it is given and returns the same one. The caller places it in a frame and so
    // decides who owns it.
    card->setObjectName(u"taxAlreadyExist"_s);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 14, 14, 28);
    column->setSpacing(12);
    auto* close = tax::iconButton(u"taxAlreadyExistClose"_s, u":/assets/catalogue_close.svg"_s, 22);
    close->setAccessibleName(l10n(u"Close"));
    // The route is looked up from the card at the moment of the click, so the same content can
    // close a dialog or a sheet without being told which it lies in.
    QObject::connect(close, &QToolButton::clicked, card,
                     [card] { Navigator::closeOwnRoute(card); });
    column->addWidget(close, 0, Qt::AlignTrailing);
    column->addWidget(new SvgPicture(u":/assets/taxlist_warning.svg"_s, {72, 72}), 0,
                      Qt::AlignHCenter);
    QLabel* text = FrameWidgets::text(
        u"taxAlreadyExistText"_s, u"This Tax already exists.\n Create a different Tax."_s, 16, 700);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text, 0, Qt::AlignHCenter);
    return card;
}

} // namespace

// Starts no read: the host layout and listView() belong to the derived page, which calls build()
// when its own constructor has set things up.
TaxListBody::TaxListBody(TaxLayout layout, QWidget* parent)
    : QWidget(parent), m_layout(layout), m_state(new TaxListState(this)) {
    FrameWidgets::paintBackground(this, Qt::white);
    connect(m_state, &TaxListState::loaded, this, &TaxListBody::drawList);
}

QPushButton* TaxListBody::filledButton(const QString& objectName, const QString& label) {
    const CustomColors colors;
    QPushButton* button =
        AlertDialogPanel::actionButton(label, colors.primaryColor, Qt::white, 6, 14, 600);
    button->setObjectName(objectName);
    button->setMinimumHeight(40);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Puts an underscore before the number: "taxName" and 2 give "taxName_2".
QString TaxListBody::numbered(const char* name, int row) {
    return QString::fromLatin1(name) + u'_' + QString::number(row);
}

// Adds the tax's name to the accessible name, as the icons of all rows would otherwise sound
// alike: for a tax called VAT the edit icon is announced as "Edit VAT".
QToolButton* TaxListBody::rowAction(const char* name, int row, const QString& icon,
                                    QStringView action, const nlohmann::ordered_json& tax) const {
    QToolButton* button = tax::iconButton(numbered(name, row), icon, 22);
    button->setAccessibleName(AppLocalizations::of(this)->text(action) + u' ' +
                              recordValueText(tax, "tax_name"));
    return button;
}

// Starts a round of loading, for the first display and after each save or deletion. m_drawn stays
// false until drawList() has put the new list in place.
void TaxListBody::build() {
    m_drawn = false;
    auto* loading = new QWidget;
    loading->setObjectName(u"taxLoading"_s);
    auto* column = new QVBoxLayout(loading);
    column->setContentsMargins(0, 250, 0, 0);
    column->addWidget(CommonLoader::commonLoader(), 0, Qt::AlignHCenter);
    column->addStretch(1);
    // Shown before the read starts, so that drawList() finds the loader in place and replaces it
    // whenever the answer comes.
    show(loading);
    m_state->load();
}

// Swaps the content under the page's fixed parts. The old content is hidden at once because its
// deletion waits for the event loop, and until then both would take up room in the host.
void TaxListBody::show(QWidget* content) {
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    if (m_host) m_host->addWidget(content, 1);
}

// A failed read still draws: after the toast the page shows whatever taxes() holds, so the loader
// never stays behind.
void TaxListBody::drawList(bool ok) {
    if (!ok) CustomToast().showFailedCustomToast(this, somethingWentWrong);
    show(listView(m_state->taxes()));
    // Set before the signal, so that a listener finds the page already marked as drawn.
    m_drawn = true;
    emit drawn();
}

// Opens the add or edit form in a dialog or a sheet and connects its outcomes. When adding, the
// tax argument is ignored and the form starts from an empty object.
Route* TaxListBody::openEditor(bool isAdd, const nlohmann::ordered_json& tax) {
    Navigator* navigator = Navigator::of(this);
    // Checked before anything is created, so there is nothing to free on this way out.
    if (!navigator) return nullptr;
    auto* editor =
        new TaxEditor(m_layout, isAdd, isAdd ? nlohmann::ordered_json::object() : tax, choices());
    Route* route = nullptr;
    if (m_layout == TaxLayout::Desktop) {
        auto* panel = new AlertDialogPanel;
        panel->setObjectName(u"taxEditorDialog"_s);
        auto* layout = new QVBoxLayout;
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(editor);
        panel->setContentLayout(layout);
        panel->setMinimumWidth(440);
        route = AlertDialogPanel::open(this, panel, true);
    } else {
        auto* sheet = new VariantSheetFrame;
        sheet->setObjectName(u"taxEditorSheet"_s);
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 8, 0, 0);
        layout->addWidget(editor);
        route = navigator->push(sheet, RouteKind::BottomSheet, true);
    }
    m_editor = editor;
    m_editorRoute = route;
    // The handlers keep the route of this very opening. m_editorRoute would not do, as the next
    // opening overwrites it.
    const QPointer<Route> own(route);
    connect(editor, &TaxEditor::closeRequested, this, [own] {
        if (own) own->close();
    });
    // The editor is not closed here, so the warning opens over it and the typed values are still
    // there afterwards.
    connect(editor, &TaxEditor::alreadyExists, this, &TaxListBody::openAlreadyExist);
    // The form closes first, then the list is read again, so the new values come from the state
    // and not from the form. The toast does not wait for that read.
    connect(editor, &TaxEditor::saved, this, [this, own, isAdd] {
        if (own) own->close();
        build();
        CustomToast().showCustomToast(this, isAdd ? u"Added Successfully!!"_s
                                                  : u"Updated Successfully!!"_s);
    });
    return route;
}

// Shows the duplicate warning in the layout's own frame. The route is not kept, because the card's
// close icon finds it by itself.
void TaxListBody::openAlreadyExist() {
    Navigator* navigator = Navigator::of(this);
    if (!navigator) return;
    if (m_layout == TaxLayout::Desktop) {
        auto* panel = new AlertDialogPanel;
        auto* inner = new QWidget;
        alreadyExistContent(inner);
        auto* layout = new QVBoxLayout;
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(inner);
        panel->setContentLayout(layout);
        panel->setObjectName(u"taxAlreadyExistDialog"_s);
        AlertDialogPanel::open(this, panel, true);
    } else {
        auto* sheet = new VariantSheetFrame;
        sheet->setObjectName(u"taxAlreadyExistSheet"_s);
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* inner = new QWidget;
        alreadyExistContent(inner);
        layout->addWidget(inner);
        navigator->push(sheet, RouteKind::BottomSheet, true);
    }
}

// Starts the deletion and returns without waiting; sendDelete() reports the outcome by itself.
void TaxListBody::deleteTax(std::int64_t taxId) {
    sendDelete(taxId);
}

QCoro::Task<> TaxListBody::sendDelete(std::int64_t taxId) {
    const QPointer<TaxListBody> self(this);
    const bool deleted = co_await TaxListState::deleteTax(taxId);
    // The owner may have left the list while the request was under way, and then there is no page
    // to rebuild or to show a toast on.
    if (!self) co_return;
    // A refused or failed deletion is told, and the list is read again all the same, so what is
    // shown is what the back end holds.
    build();
    if (!deleted)
        CustomToast().showFailedCustomToast(this, somethingWentWrong);
    else
        CustomToast().showCustomToast(this, m_layout == TaxLayout::Desktop
                                                ? u"Deleted Successfully..!!"_s
                                                : u"Deleted Successfully!!"_s);
}

// Stands in for the table when there are no taxes: a bordered hint card with a picture below it.
QWidget* TaxListBody::emptyCard() const {
    const CustomColors colors;
    auto* holder = new QWidget;
    holder->setObjectName(u"taxEmpty"_s);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(24);
    auto* card = new QFrame;
    card->setObjectName(u"taxEmptyCard"_s);
    // Tied to the card's name, since the labels inside are QFrames too and would each get the
    // border from a general rule.
    card->setStyleSheet(u"QFrame#taxEmptyCard { border: 1px solid %1; border-radius: 10px; "
                        u"background: white; }"_s.arg(colors.mutedGreyColor.name()));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(18, 16, 18, 16);
    row->setSpacing(14);
    row->addWidget(new SvgPicture(u":/assets/taxlist_taxicon.svg"_s, {48, 48}), 0,
                   Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(FrameWidgets::text(u"taxEmptyTitle"_s, u"Add Tax to your Items"_s, 16, 700));
    texts->addWidget(FrameWidgets::text(
        u"taxEmptyText"_s, u"You have not configured any Tax to\nitems. Add Taxes to apply them."_s,
        14, 400, colors.mutedGreyColor));
    row->addLayout(texts, 1);
    column->addWidget(card);
    auto* picture = new SvgPicture(u":/assets/taxlist_tax.svg"_s, {240, 160});
    picture->setObjectName(u"taxEmptyPicture"_s);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    return holder;
}

// ---- desktop

Tax::Tax(QWidget* parent) : TaxListBody(TaxLayout::Desktop, parent) {
    setObjectName(u"Tax"_s);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(OwnerBars::desktopHeader(u"tax"_s));
    auto* host = new QVBoxLayout;
    host->setContentsMargins(0, 0, 0, 0);
    page->addLayout(host, 1);
    page->addWidget(new CustomBottomNavigationBar);
    // The host has to be set before build(), which adds the loader to it at once.
    setHost(host);
    build();
}

// Draws the heading with its add button, then the empty card or the table. The empty page scrolls
// as a whole, while with a table the heading stays put and the rows scroll beneath it.
QWidget* Tax::listView(const nlohmann::ordered_json& taxes) {
    const AppLocalizations* texts = AppLocalizations::of(this);
    const CustomColors colors;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 16, 24, 24);
    column->setSpacing(12);

    auto* title = new QHBoxLayout;
    auto* heading = new QVBoxLayout;
    heading->setSpacing(2);
    heading->addWidget(FrameWidgets::text(u"taxHeading"_s, texts->text(u"Add Taxes"), 22, 700));
    heading->addWidget(FrameWidgets::text(u"taxDate"_s, DateText::today(u"yMMMMEEEEd"), 14, 400,
                                          colors.mutedGreyColor));
    title->addLayout(heading);
    title->addStretch(1);
    QPushButton* add = filledButton(u"addTaxesButton"_s, texts->text(u"Add Taxes"));
    // The empty object merely fills the parameter, since the editor ignores it when adding.
    connect(add, &QPushButton::clicked, this,
            [this] { showDialogSheet(true, nlohmann::ordered_json::object()); });
    title->addWidget(add, 0, Qt::AlignVCenter);
    column->addLayout(title);
    column->addWidget(line(1, colors.lightGreyColor.darker(110)));

    if (taxes.empty()) {
        column->addWidget(emptyCard(), 0, Qt::AlignHCenter);
        column->addStretch(1);
        return FrameWidgets::verticalScroll(u"taxListScroll"_s, body);
    }

    auto* table = new QWidget;
    table->setObjectName(u"taxTable"_s);
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    const QStringList headers{u"Sr No."_s,   u"Tax Name"_s,       u"Tax (%)"_s,
                              u"Tax Type"_s, u"Apply to items"_s, u"Actions"_s};
    // Wraps the content in a box with its own piece of divider below, inset by 8 at both sides.
    // The grid has no spacing of its own, so the gaps between cells come from these margins.
    const auto cell = [&](int row, int col, QWidget* content) {
        auto* box = new QWidget;
        auto* inner = new QVBoxLayout(box);
        inner->setContentsMargins(8, 10, 8, 0);
        inner->setSpacing(10);
        inner->addWidget(content, 0, Qt::AlignHCenter | Qt::AlignVCenter);
        inner->addWidget(line(1, colors.lightGreyColor.darker(110)));
        grid->addWidget(box, row, col);
    };
    for (int col = 0; col < headers.size(); ++col) {
        // Equal stretches give the six columns equal shares of the width. Their order has to match
        // the column numbers used for the rows below.
        grid->setColumnStretch(col, 1);
        cell(0, col, FrameWidgets::text(numbered("taxHeader", col + 1), headers[col], 14, 600));
    }
    int row = 0;
    for (const auto& tax : taxes) {
        // Grid row 0 holds the headers, so counting starts at 1. The same number serves as grid
        // row, as the Sr No. shown and as the ending of the object names.
        ++row;
        cell(row, 0, FrameWidgets::text(numbered("taxSrNo", row), QString::number(row), 14));
        cell(row, 1,
             FrameWidgets::text(numbered("taxName", row), recordValueText(tax, "tax_name"), 14));
        cell(row, 2,
             FrameWidgets::text(numbered("taxPercentage", row),
                                recordValueText(tax, "tax_percentage"), 14));
        cell(row, 3,
             FrameWidgets::text(numbered("taxType", row), recordValueText(tax, "tax_type"), 14));
        QPushButton* apply = filledButton(numbered("taxApply", row), u"Apply"_s);
        // Captures a copy of the tax, because the list passed in may be replaced by a later read
        // while the button still exists.
        connect(apply, &QPushButton::clicked, this, [this, tax] {
            Navigator* navigator = Navigator::of(this);
            if (!navigator) return;
            // The apply page takes this page's place and does not lie over it, which is why its
            // back button may have to create a fresh list. A tax without a tax_type passes on a
            // null value.
            navigator->replace(Navigator::routeOf(this),
                               new ApplyTax(taxIdOf(tax),
                                            tax.value("tax_type", nlohmann::ordered_json()),
                                            recordValueText(tax, "tax_name")));
        });
        cell(row, 4, apply);
        auto* actions = new QWidget;
        auto* actionRow = new QHBoxLayout(actions);
        actionRow->setContentsMargins(0, 0, 0, 0);
        QToolButton* edit =
            rowAction("taxEdit", row, u":/assets/catalogue_edit.svg"_s, u"Edit", tax);
        connect(edit, &QToolButton::clicked, this, [this, tax] { showDialogSheet(false, tax); });
        QToolButton* remove =
            rowAction("taxDelete", row, u":/assets/catalogue_delete.svg"_s, u"Delete", tax);
        const std::int64_t id = taxIdOf(tax);
        // The click opens the question; deleteTax() runs from the confirm button. The id is enough
        // for that, so the whole tax is not captured.
        connect(remove, &QToolButton::clicked, this,
                [this, id] { showDeleteDialog(this, [this, id] { deleteTax(id); }); });
        actionRow->addWidget(edit);
        actionRow->addWidget(remove);
        cell(row, 5, actions);
    }
    // The rows keep their own height; the space left stays below them.
    grid->setRowStretch(row + 1, 1);
    auto* rows = FrameWidgets::verticalScroll(u"taxTableScroll"_s, table);
    // At most four fifths of the window's height, 720 for a window of 900. The height is read
    // once, when the list is drawn.
    rows->setMaximumHeight(int(window()->height() * 0.8));
    column->addWidget(rows, 1);
    return body;
}

Route* Tax::showDialogSheet(bool isAdd, const nlohmann::ordered_json& tax) {
    return openEditor(isAdd, tax);
}

void Tax::showAlreadyExistDialog() {
    openAlreadyExist();
}

// Asks for confirmation and runs the given step at most on a confirm click. It knows nothing of
// taxes or ids, as the caller packs those into the step.
Route* Tax::showDeleteDialog(QWidget* context, std::function<void()> deletion) {
    const CustomColors colors;
    auto* panel = new AlertDialogPanel;
    panel->setObjectName(u"taxDeleteDialog"_s);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(32, 28, 32, 24);
    column->setSpacing(12);
    column->addWidget(new SvgPicture(u":/assets/catalogue_dustbin.svg"_s, {64, 64}), 0,
                      Qt::AlignHCenter);
    column->addWidget(FrameWidgets::text(u"taxDeleteTitle"_s, u"Delete Tax"_s, 20, 600), 0,
                      Qt::AlignHCenter);
    QLabel* text =
        FrameWidgets::text(u"taxDeleteText"_s, u"Are you sure you want to Delete\nthis Tax?"_s, 15,
                           400, colors.mutedGreyColor);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text, 0, Qt::AlignHCenter);
    QPushButton* cancel = AlertDialogPanel::actionButton(u"Cancel"_s, Qt::white, Qt::black, 6, 15,
                                                         500, colors.mutedGreyColor);
    cancel->setObjectName(u"taxDeleteCancel"_s);
    QPushButton* confirm = AlertDialogPanel::actionButton(u"Delete"_s, QColor::fromRgba(0xFFE53935),
                                                          Qt::white, 6, 15, 500);
    confirm->setObjectName(u"taxDeleteConfirm"_s);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    // Equal stretch and the same minimum size keep both buttons alike, although their captions
    // differ in length.
    for (QPushButton* button : {cancel, confirm}) {
        button->setMinimumSize(130, 42);
        buttons->addWidget(button, 1);
    }
    column->addLayout(buttons);
    panel->setContentLayout(column);
    Route* route = AlertDialogPanel::open(context, panel, true);
    // May be null when the dialog could not be opened; both handlers test it before use.
    const QPointer<Route> own(route);
    QObject::connect(cancel, &QPushButton::clicked, panel, [own] {
        if (own) own->close();
    });
    QObject::connect(confirm, &QPushButton::clicked, panel, [own, deletion] {
        // The confirmation closes at once; the deletion is not waited for.
        if (!own || !own->isActive()) return;
        // Closing before the step runs means a second click meets the test above, so the deletion
        // is not sent twice.
        own->close();
        if (deletion) deletion();
    });
    return route;
}

} // namespace kv
