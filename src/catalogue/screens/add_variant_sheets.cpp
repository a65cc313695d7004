/*
 * Draws the bottom sheets that add, rename and delete variants, on a white panel with rounded top
 * corners. AddVariantSheet lists the helper's variants and rebuilds that list when the helper
 * changes, while form and assignment changes go to redraw(), which also fits the sheet's height.
 * Adding and deleting finish by calling addCheckList() on the assignment shared with the page that
 * opened the sheet. Renaming has its own sheet and form, pushed over the first. The work runs in
 * coroutines, so the sheet or the assignment may be gone after a wait and is tested before use.
 */
#include "catalogue/screens/add_variant_sheets.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/general_helper.h"
#include "catalogue/screens/catalogue_row_parts.h"
#include "catalogue/screens/delete_alert_dialog_box.h"
#include "catalogue/screens/variant_form_view.h"
#include "catalogue/variant_assignment.h"
#include "catalogue/variant_form.h"
#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/page_guard.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/common_loader.h"
#include "foundation/screens/custom_elevated_button.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/text_field_binding.h"
#include "menu/screens/menu_text.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

constexpr int kVariantSheetRadius = 20;
constexpr int kVariantSheetRowHeight = 50;

// Makes the card with its name only; rebuildList() appends the edit and delete buttons to the same
// layout. The label's stretch of 1 pushes them to the far end.
QFrame* variantSheetRow(const QString& name, int index) {
    auto* row = new QFrame;
    row->setObjectName(QStringLiteral("addVariantSheetRow_%1").arg(index));
    styleRowCard(row);
    row->setFixedHeight(kVariantSheetRowHeight);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(14, 0, 10, 0);
    layout->setSpacing(8);
    auto* label = new ElidedLabel(name);
    label->setObjectName(QStringLiteral("addVariantSheetRowName"));
    label->setFont(KitFonts::poppins(14, 500));
    layout->addWidget(label, 1);
    return row;
}

// The arguments are taken by value because the coroutine outlives the press that started it, and
// references would dangle after the first wait. The running flag is shared with the dialog's
// handler, which ignores presses while it is set.
QCoro::Task<void> variantSheetDelete(QPointer<VariantAssignment> assignment, QString variantId,
                                     DeleteAlertDialogBox::Close close,
                                     std::shared_ptr<bool> running) {
    *running = true;
    auto deletion = AppRegistry::get<GeneralHelper>().deleteVarientData(variantId);
    const Status status = co_await std::move(deletion);
    *running = false;
    // An error is only logged. The steps after it are the same for both results: the check list is
    // refreshed and the dialog closes.
    if (!status)
        qDebug().noquote() << QStringLiteral("Variant not deleted: ") + status.errorMessage();
    // The pointer turns null if the assignment was destroyed during the wait.
    if (assignment) assignment->addCheckList();
    close();
}

} // namespace

// ---- VariantSheetFrame ----

VariantSheetFrame::VariantSheetFrame(QWidget* parent) : QWidget(parent) {}

// Traces the panel clockwise from the bottom left: round corners at the top, square ones at the
// bottom, where the sheet meets the navigator's edge.
void VariantSheetFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const qreal r = kVariantSheetRadius;
    QPainterPath path;
    path.moveTo(box.left(), box.bottom() + 1);
    path.lineTo(box.left(), box.top() + r);
    // Qt measures arc angles from three o'clock, counter-clockwise when positive. Starting at 180
    // and sweeping -90 therefore goes from the left edge to the top: in the 40 by 40 box at the
    // origin, from (0, 20) to (20, 0).
    path.arcTo(QRectF(box.left(), box.top(), 2 * r, 2 * r), 180, -90);
    path.lineTo(box.right() + 1 - r, box.top());
    path.arcTo(QRectF(box.right() + 1 - 2 * r, box.top(), 2 * r, 2 * r), 90, -90);
    path.lineTo(box.right() + 1, box.bottom() + 1);
    path.closeSubpath();
    painter.fillPath(path, Qt::white);
}

// ---- AddVariantSheet ----

AddVariantSheet* AddVariantSheet::open(QWidget* context, VariantAssignment& assignment) {
    Navigator* navigator = Navigator::of(context);
    // With no navigator to push on, nothing is built and the caller gets null.
    if (!navigator) return nullptr;
    // Multiplying before dividing keeps the integer result right, as 55 / 100 alone would be 0. A
    // navigator 800 high gives a list of 440.
    auto* sheet = new AddVariantSheet(assignment, navigator->height() * 55 / 100);
    navigator->push(sheet, RouteKind::BottomSheet, true);
    return sheet;
}

AddVariantSheet::AddVariantSheet(VariantAssignment& assignment, int listHeight, QWidget* parent)
    : VariantSheetFrame(parent), m_assignment(assignment),
      m_helper(AppRegistry::get<GeneralHelper>()) {
    const CustomColors colors;
    setObjectName(QStringLiteral("addVariantSheet"));
    // The empty id and name make this the form for a new variant; EditVariantSheet passes both.
    m_form = new VariantForm({}, {}, this);
    m_stack = new QStackedLayout(this);
    m_loader = CommonLoader::commonLoader();
    m_loader->setObjectName(QStringLiteral("addVariantSheetLoader"));
    m_loader->setMinimumHeight(160);
    m_stack->addWidget(m_loader);

    m_content = new QWidget;
    auto* layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(20, 18, 20, 20);
    layout->setSpacing(14);
    QToolButton* close = nullptr;
    layout->addWidget(variantTitleRow(AppLocalizations::of(this)->text(u"Add Variant"),
                                      QStringLiteral("addVariantSheet"), &close));
    connect(close, &QToolButton::clicked, this, [this] { Navigator::closeOwnRoute(this); });

    m_list = new QScrollArea;
    m_list->setObjectName(QStringLiteral("addVariantSheetList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setWidgetResizable(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A low window still gets a usable list: 55 percent of 200 is 110, which is raised to 120.
    m_list->setFixedHeight(std::max(120, listHeight));
    m_list->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_list->viewport()->setAutoFillBackground(false);
    layout->addWidget(m_list);

    auto* entry = new QHBoxLayout;
    entry->setSpacing(12);
    auto* fieldColumn = new QVBoxLayout;
    fieldColumn->setSpacing(4);
    m_name = new LabelledLineEdit(VariantForm::nameLabel());
    m_name->setObjectName(QStringLiteral("addVariantSheetName"));
    m_name->setFont(KitFonts::poppins(14));
    m_name->setMinimumHeight(48);
    bindTextField(m_name, m_form->name());
    fieldColumn->addWidget(m_name);
    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("addVariantSheetError"));
    styleFieldErrorLabel(m_error);
    // Room for the message is kept, so a dialog sized when it opened never squeezes it.
    m_error->setFixedHeight(m_error->fontMetrics().height() + 4);
    m_error->show();
    fieldColumn->addWidget(m_error);
    entry->addLayout(fieldColumn, 2);
    m_addMore =
        AlertDialogPanel::actionButton(AppLocalizations::of(this)->text(u"Add More"), Qt::white,
                                       colors.primaryColor, 8, 15, 500, colors.primaryColor);
    m_addMore->setObjectName(QStringLiteral("addVariantSheetAddMore"));
    m_addMore->setFixedHeight(44);
    // Level with the field's outline, which starts under the room of its floating label.
    auto* buttonColumn = new QVBoxLayout;
    buttonColumn->addSpacing(6);
    buttonColumn->addWidget(m_addMore);
    buttonColumn->addStretch(1);
    entry->addLayout(buttonColumn, 1);
    layout->addLayout(entry);
    // Save and Add More share add(); the flag only decides whether a finished add closes the sheet
    // or leaves it open for the next name.
    m_save = new CustomElevatedButton(QStringLiteral("Save"),
                                      [this] { [[maybe_unused]] auto saving = add(false); });
    m_save->setObjectName(QStringLiteral("addVariantSheetSave"));
    m_save->setMinimumHeight(48);
    layout->addWidget(m_save);
    m_stack->addWidget(m_content);

    connect(m_addMore, &QPushButton::clicked, this,
            [this] { [[maybe_unused]] auto adding = add(true); });
    // textEdited is sent for the user's typing and not for setText(), so a name set by code does
    // not hide the list. The first keystroke sets m_typing and redraws; later ones return at once.
    connect(m_name, &QLineEdit::textEdited, this, [this] {
        if (m_typing) return;
        m_typing = true;
        redraw();
    });
    // Only the helper's signal rebuilds the list, since the rows come from its listing. The other
    // two change what is shown around it, which redraw() handles.
    connect(m_form, &VariantForm::changed, this, &AddVariantSheet::redraw);
    connect(&assignment, &VariantAssignment::changed, this, &AddVariantSheet::redraw);
    connect(&m_helper, &GeneralHelper::changed, this, &AddVariantSheet::rebuildList);
    rebuildList();
    redraw();
}

// Makes a whole new column from the helper's current listing. Rows keep no state of their own, so
// nothing has to be carried over.
void AddVariantSheet::rebuildList() {
    auto* column = new QWidget;
    column->setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(8);
    const auto& variants = CatalogueRecords::dataList(m_helper.variantListing());
    for (std::size_t i = 0; i < variants.size(); ++i) {
        const QString name = CatalogueRecords::textOf(variants[i], "size_name");
        const QString id = CatalogueRecords::textOf(variants[i], "id");
        QFrame* row = variantSheetRow(name, int(i));
        QToolButton* edit = rowIconButton(QStringLiteral(":/assets/catalogue_edit.svg"),
                                          QStringLiteral("addVariantSheetRowEdit"), 25,
                                          AppLocalizations::of(this)->text(u"Edit") + u' ' + name);
        // The handlers copy the name and id, because they run long after this loop and the listing
        // may have changed by then.
        connect(edit, &QToolButton::clicked, this, [this, name, id] { editVariant(name, id); });
        row->layout()->addWidget(edit);
        QToolButton* remove =
            rowIconButton(QStringLiteral(":/assets/catalogue_delete.svg"),
                          QStringLiteral("addVariantSheetRowDelete"), 25,
                          AppLocalizations::of(this)->text(u"Delete") + u' ' + name);
        connect(remove, &QToolButton::clicked, this, [this, id] { deleteVariant(id); });
        row->layout()->addWidget(remove);
        layout->addWidget(row);
    }
    layout->addStretch(1);
    // setWidget() would delete the previous column at once; taking it out and deleting it later
    // lets a handler still running in one of its buttons finish.
    if (QWidget* old = m_list->takeWidget()) old->deleteLater();
    m_list->setWidget(column);
    // setWidget fills the list with the window colour; the sheet's white is to show through.
    column->setAutoFillBackground(false);
}

void AddVariantSheet::redraw() {
    m_stack->setCurrentWidget(m_assignment.isLoading() ? m_loader : m_content);
    // Hiding the list while a name is typed also shrinks the size hint, so the geometry below has
    // to be worked out after this line.
    m_list->setVisible(!m_typing);
    const std::optional<QString> error = m_form->error();
    m_error->setText(error.value_or(QString()));
    m_name->setErrorShown(error.has_value());
    // The navigator sizes a sheet by its hint when it places it.
    if (Navigator* navigator = Navigator::of(this)) {
        // The sheet stays against the bottom edge and never exceeds the navigator. In one 800
        // high, a hint of 300 puts the top at 500, while a hint of 900 is cut to 800 with the top
        // at 0.
        const int height = std::min(sizeHint().height(), navigator->height());
        setGeometry(0, navigator->height() - height, navigator->width(), height);
    }
}

QCoro::Task<void> AddVariantSheet::add(bool keepOpen) {
    // Both checks come before setLoading(true). A second press or a rejected name therefore
    // returns without leaving the loader switched on.
    if (m_form->isRunning()) co_return;
    if (!m_form->validate()) co_return;
    const PageGuard page(this);
    // The sheet and the assignment can go separately during the wait, so each has its own guard.
    const QPointer<VariantAssignment> assignment(&m_assignment);
    m_assignment.setLoading(true);
    auto adding = m_form->add(m_helper);
    const VariantForm::Outcome outcome = co_await std::move(adding);
    // This comes before the page test because the assignment may live on after the sheet has
    // closed. Loading is switched off whatever the outcome; otherwise whatever is drawn from it
    // would stay on the loader. The check list is refreshed first, while loading is still set.
    if (assignment) {
        if (outcome == VariantForm::Outcome::Done) assignment->addCheckList();
        assignment->setLoading(false);
    }
    if (!page) co_return;
    if (outcome == VariantForm::Outcome::Done && !keepOpen) {
        Navigator::closeOwnRoute(this);
        co_return;
    }
    // Reached when the add did not finish as Done, or when Add More keeps the sheet open. A done
    // add brings the list back; otherwise the sheet stays in typing mode.
    if (outcome == VariantForm::Outcome::Done) m_typing = false;
    redraw();
}

void AddVariantSheet::deleteVariant(const QString& variantId) {
    const QPointer<VariantAssignment> assignment(&m_assignment);
    // The dialog keeps the handler after this method returns, so the flag lives on the heap and is
    // shared. variantSheetDelete() sets it before its first wait, which makes a second press
    // return early. The handler does not capture this sheet, so it does not depend on the sheet
    // still being there.
    auto running = std::make_shared<bool>(false);
    DeleteAlertDialogBox::showDeleteAlertDialog(
        this, QStringLiteral("Variant"),
        [assignment, variantId, running](DeleteAlertDialogBox::Close close) {
            if (*running) return;
            [[maybe_unused]] auto deleting =
                variantSheetDelete(assignment, variantId, close, running);
        });
}

void AddVariantSheet::editVariant(const QString& name, const QString& variantId) {
    EditVariantSheet::open(this, name, variantId);
}

// ---- EditVariantSheet ----

EditVariantSheet* EditVariantSheet::open(QWidget* context, const QString& name,
                                         const QString& variantId) {
    Navigator* navigator = Navigator::of(context);
    if (!navigator) return nullptr;
    auto* sheet = new EditVariantSheet(name, variantId);
    navigator->push(sheet, RouteKind::BottomSheet, true);
    return sheet;
}

EditVariantSheet::EditVariantSheet(const QString& name, const QString& variantId, QWidget* parent)
    : VariantSheetFrame(parent) {
    setObjectName(QStringLiteral("editVariantSheet"));
    // The id and current name make this the renaming form. It is a child of the sheet and so lives
    // as long as the view that refers to it.
    m_form = new VariantForm(variantId, name, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 24);
    auto* view = new VariantFormView(
        *m_form,
        {QStringLiteral("Edit Variant"), VariantForm::sizeNameLabel(), QStringLiteral("Update")},
        QStringLiteral("editVariantSheetForm"));
    layout->addWidget(view);
    connect(view, &VariantFormView::closePressed, this, [this] { Navigator::closeOwnRoute(this); });
    connect(view, &VariantFormView::actionPressed, this,
            [this] { [[maybe_unused]] auto updating = updateVariant(); });
}

QCoro::Task<void> EditVariantSheet::updateVariant() {
    // Taken before the wait, as the sheet can be closed while the rename is running.
    const PageGuard page(this);
    auto rename = m_form->rename(AppRegistry::get<GeneralHelper>(), true);
    const VariantForm::Outcome outcome = co_await std::move(rename);
    // The guard is tested first, so a sheet that is gone is not touched. Any outcome but Done
    // leaves the sheet open with its form.
    if (page && outcome == VariantForm::Outcome::Done) Navigator::closeOwnRoute(this);
}

} // namespace kv
