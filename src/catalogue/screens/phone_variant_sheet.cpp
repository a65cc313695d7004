/*
 * Shows the form for renaming a variant as a bottom sheet. The static function makes the sheet and
 * pushes it on the navigator; the constructor joins a VariantForm, which holds the data, to a
 * VariantFormView, which shows it. The view's action button starts update, which awaits the rename
 * and closes the sheet only on success.
 */
#include "catalogue/screens/phone_variant_sheet.h"

#include "catalogue/general_helper.h"
#include "catalogue/screens/variant_form_view.h"
#include "catalogue/variant_form.h"
#include "foundation/app_registry.h"
#include "foundation/screens/navigator.h"

#include <QPointer>
#include <QVBoxLayout>

namespace kv {

PhoneVariantSheet* PhoneVariantSheet::showEditVariantBottomSheet(QWidget* context,
                                                                 const QString& sizeName,
                                                                 const QString& id) {
    // The navigator is looked up before the sheet is made, so without one nothing is built and the
    // caller gets null.
    Navigator* navigator = Navigator::of(context);
    if (!navigator) return nullptr;
    auto* sheet = new PhoneVariantSheet(sizeName, id);
    navigator->push(sheet, RouteKind::BottomSheet, true);
    return sheet;
}

PhoneVariantSheet::PhoneVariantSheet(const QString& sizeName, const QString& id, QWidget* parent)
    : VariantSheetFrame(parent) {
    setObjectName(QStringLiteral("phoneVariantSheet"));
    // Made afresh at each opening; it goes with the sheet.
    m_form = new VariantForm(id, sizeName, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 24);
    auto* view = new VariantFormView(
        *m_form,
        {QStringLiteral("Edit Variant"), VariantForm::nameLabel(), QStringLiteral("Update")},
        QStringLiteral("phoneEditVariant"));
    layout->addWidget(view);
    connect(view, &VariantFormView::closePressed, this, [this] { Navigator::closeOwnRoute(this); });
    // The task is dropped when the lambda ends; that does not cancel the coroutine, which carries
    // on by itself.
    connect(view, &VariantFormView::actionPressed, this,
            [this] { [[maybe_unused]] auto updating = update(); });
}

QCoro::Task<void> PhoneVariantSheet::update() {
    // The sheet can be closed while the rename is awaited, so this guarded pointer is tested
    // afterwards, before the sheet is touched again.
    const QPointer<PhoneVariantSheet> self(this);
    auto rename = m_form->rename(AppRegistry::get<GeneralHelper>(), false);
    const VariantForm::Outcome outcome = co_await std::move(rename);
    // Any outcome other than Done leaves the sheet open with the typed name still in it.
    if (self && outcome == VariantForm::Outcome::Done) Navigator::closeOwnRoute(self);
}

} // namespace kv
