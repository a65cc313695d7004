/*
 * Fetches the variants once when the widget is built and shows a loader, a not-found page or a
 * column of rows. load() ends in draw(), and the helper's changed signal calls draw() too, which
 * rebuilds the whole column from the helper's cached listing. Row buttons go through the virtual
 * editVariant() and askDelete(), which a subclass can point at other dialogs. The rename and
 * delete coroutines work only on the helper and their dialog; the list follows through changed.
 */
#include "catalogue/screens/all_variant.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/general_helper.h"
#include "catalogue/list_page_state.h"
#include "catalogue/screens/catalogue_row_parts.h"
#include "catalogue/screens/delete_alert_dialog_box.h"
#include "catalogue/screens/variant_form_view.h"
#include "catalogue/variant_form.h"
#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/page_guard.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/common_loader.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/not_found.h"
#include "menu/screens/menu_text.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace kv {

namespace {

QFrame* allVariantRow(const QString& name, int index, int weight) {
    auto* row = new QFrame;
    row->setObjectName(QStringLiteral("variantRow_%1").arg(index));
    styleRowCard(row);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 10, 12, 10);
    layout->setSpacing(10);
    auto* label = new ElidedLabel(name);
    label->setObjectName(QStringLiteral("variantRowName"));
    label->setFont(KitFonts::poppins(15, weight));
    layout->addWidget(label, 1);
    return row;
}

// The form lives in the dialog's panel, so it may be gone after the wait and is not touched again.
// Any outcome other than Done leaves the dialog open.
QCoro::Task<void> allVariantRename(QPointer<QWidget> panel, VariantForm* form,
                                   QPointer<Route> route) {
    auto rename = form->rename(AppRegistry::get<GeneralHelper>(), false);
    const VariantForm::Outcome outcome = co_await std::move(rename);
    if (!panel || !route) co_return;
    if (outcome == VariantForm::Outcome::Done) route->close();
}

// Arguments are taken by value because the coroutine outlives the press that started it. running
// is raised before the first wait, so a second press already finds it true.
QCoro::Task<void> allVariantDelete(QString variantId, DeleteAlertDialogBox::Close close,
                                   std::shared_ptr<bool> running) {
    *running = true;
    auto deletion = AppRegistry::get<GeneralHelper>().deleteVarientData(variantId);
    const Status status = co_await std::move(deletion);
    *running = false;
    // A failure is only logged: the dialog closes either way, and the row stays as long as the
    // cached listing holds it.
    if (!status)
        qDebug().noquote() << QStringLiteral("Variant not deleted: ") + status.errorMessage();
    close();
}

} // namespace

AllVariant::AllVariant(QWidget* parent)
    : QWidget(parent), m_helper(AppRegistry::get<GeneralHelper>()) {
    setObjectName(QStringLiteral("AllVariant"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_loader = CommonLoader::commonLoader();
    m_loader->setObjectName(QStringLiteral("allVariantLoader"));
    m_stack->addWidget(m_loader);
    m_notFound = new NotFound(QStringLiteral("Variant"));
    m_notFound->setObjectName(QStringLiteral("allVariantNotFound"));
    m_stack->addWidget(m_notFound);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("allVariantRows"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_stack->addWidget(m_scroll);
    // Connected before load() starts, so an announcement made by the fetch reaches draw(). The
    // first draw() only shows the loader and returns before reading m_rowSpacing and m_nameWeight,
    // which a subclass sets after this constructor.
    connect(&m_helper, &GeneralHelper::changed, this, &AllVariant::draw);
    draw();
    [[maybe_unused]] auto loading = load();
}

QCoro::Task<void> AllVariant::load() {
    const PageGuard page(this);
    auto fetch = m_helper.getVarientData();
    const Status status = co_await std::move(fetch);
    if (!page) co_return;
    // Nothing sets m_loading to true again, so the loader belongs to the first fetch and later
    // announcements go straight to the other two faces.
    m_loading = false;
    m_loadFailed = !status.ok();
    if (m_loadFailed) {
        qDebug().noquote() << QStringLiteral("Variants not loaded: ") + status.errorMessage();
        CustomToast().showFailedCustomToast(this, QStringLiteral("Something Went Wrong"));
    }
    draw();
}

void AllVariant::draw() {
    const nlohmann::ordered_json& variants = CatalogueRecords::dataList(m_helper.variantListing());
    if (m_loading) {
        m_shown = Shown::Busy;
        m_stack->setCurrentWidget(m_loader);
        return;
    }
    // A failed fetch counts only when no rows are cached. With a count of 3 and a failed load, an
    // empty list gives the not-found page, while three cached rows are still drawn.
    if (m_helper.variantCount() == 0 || (m_loadFailed && variants.empty())) {
        m_shown = Shown::NotFound;
        m_stack->setCurrentWidget(m_notFound);
        return;
    }
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("allVariantColumn"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(m_rowSpacing);
    // The count and the list are separate values, so the smaller one bounds the index: a count of
    // 5 with 3 entries draws 3 rows.
    const int rows = std::min<int>(m_helper.variantCount(), int(variants.size()));
    for (int i = 0; i < rows; ++i) {
        const auto& variant = variants[static_cast<std::size_t>(i)];
        const QString name = CatalogueRecords::textOf(variant, "size_name");
        const QString id = CatalogueRecords::textOf(variant, "id");
        QFrame* row = allVariantRow(name, i, m_nameWeight);
        QToolButton* edit = rowIconButton(QStringLiteral(":/assets/catalogue_edit.svg"),
                                          QStringLiteral("variantRowEdit"), 28,
                                          AppLocalizations::of(this)->text(u"Edit") + u' ' + name);
        connect(edit, &QToolButton::clicked, this, [this, name, id] { editVariant(name, id); });
        row->layout()->addWidget(edit);
        QToolButton* remove = rowIconButton(
            QStringLiteral(":/assets/catalogue_delete.svg"), QStringLiteral("variantRowDelete"), 28,
            AppLocalizations::of(this)->text(u"Delete") + u' ' + name);
        connect(remove, &QToolButton::clicked, this, [this, id] { deleteVariant(id); });
        row->layout()->addWidget(remove);
        layout->addWidget(row);
    }
    layout->addSpacing(ListPageState::kListTail);
    layout->addStretch(1);
    // setWidget() puts the scroll bar back to 0, so the position is read first and restored
    // afterwards, clamped to the range if the list got shorter.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    // Taking the old column out keeps setWidget() from deleting it at once; deleteLater() lets a
    // click still being handled in it finish first.
    if (QWidget* old = m_scroll->takeWidget()) old->deleteLater();
    m_scroll->setWidget(column);
    m_scroll->verticalScrollBar()->setValue(scrolled);
    m_shown = Shown::Rows;
    m_stack->setCurrentWidget(m_scroll);
}

void AllVariant::showEditVariantAlertDialog(const QString& name, const QString& variantId) {
    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("editVariantDialog"));
    // Made afresh at each opening; it goes with the dialog.
    auto* form = new VariantForm(variantId, name, panel);
    auto* view = new VariantFormView(
        *form, {QStringLiteral("Edit Variant"), VariantForm::nameLabel(), QStringLiteral("Update")},
        QStringLiteral("editVariant"));
    view->setMinimumWidth(360);
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(24, 20, 24, 24);
    layout->addWidget(view);
    panel->setContentLayout(layout);
    Route* opened = AlertDialogPanel::open(this, panel, true);
    if (!opened) return;
    const QPointer<Route> route(opened);
    const QPointer<QWidget> alive(panel);
    connect(view, &VariantFormView::closePressed, panel, [route] {
        if (route) route->close();
    });
    // With panel as context the connection ends with the dialog, so the plain form pointer is used
    // only while the form exists.
    connect(view, &VariantFormView::actionPressed, panel, [alive, form, route] {
        [[maybe_unused]] auto renaming = allVariantRename(alive, form, route);
    });
}

void AllVariant::editVariant(const QString& name, const QString& variantId) {
    showEditVariantAlertDialog(name, variantId);
}

void AllVariant::askDelete(const QString& kind, DeleteAlertDialogBox::Deletion deletion) {
    DeleteAlertDialogBox::showDeleteAlertDialog(this, kind, std::move(deletion));
}

void AllVariant::deleteVariant(const QString& variantId) {
    // One flag per confirmation, shared by the callback and the running coroutine, either of which
    // may outlast the other.
    auto running = std::make_shared<bool>(false);
    askDelete(QStringLiteral("Variant"), [variantId, running](DeleteAlertDialogBox::Close close) {
        if (*running) return;
        [[maybe_unused]] auto deleting = allVariantDelete(variantId, close, running);
    });
}

} // namespace kv
