/*
 * Opens a bottom sheet that renames one variant and closes it when the rename is done. The sheet
 * owns the VariantForm, a VariantFormView shows it, and the view's signals lead back here to
 * update() or to closing the route. The layout's bottom margin follows the on-screen keyboard.
 */
#include "catalogue/screens/variant_sheet_m.h"

#include "catalogue/general_helper.h"
#include "catalogue/screens/variant_form_view.h"
#include "catalogue/variant_form.h"
#include "foundation/app_registry.h"
#include "foundation/page_guard.h"
#include "foundation/screens/navigator.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QPointer>
#include <QVBoxLayout>

namespace kv {

void liftAboveKeyboard(QWidget* sheet, QVBoxLayout* layout) {
    // The margins are read once, so each lift starts from them and nothing adds up: 24 with a
    // keyboard of 300 gives 324, then 24 again. Set the layout's margins before calling this.
    const QMargins base = layout->contentsMargins();
    QInputMethod* keyboard = QGuiApplication::inputMethod();
    auto lift = [keyboard, layout, base] {
        const int height =
            keyboard->isVisible() ? keyboard->keyboardRectangle().toRect().height() : 0;
        layout->setContentsMargins(base.left(), base.top(), base.right(), base.bottom() + height);
    };
    // With the sheet as context, both connections end when it is destroyed, before the lambda
    // could use a dead layout.
    QObject::connect(keyboard, &QInputMethod::keyboardRectangleChanged, sheet, lift);
    QObject::connect(keyboard, &QInputMethod::visibleChanged, sheet, lift);
    lift();
}

VariantSheetM* VariantSheetM::showEditVariantBottomSheet(QWidget* context, const QString& sizeName,
                                                         const QString& id) {
    Navigator* navigator = Navigator::of(context);
    // With no navigator around the context no sheet is made, so callers must expect null.
    if (!navigator) return nullptr;
    auto* sheet = new VariantSheetM(sizeName, id);
    navigator->push(sheet, RouteKind::BottomSheet, true);
    return sheet;
}

VariantSheetM::VariantSheetM(const QString& sizeName, const QString& id, QWidget* parent)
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
    liftAboveKeyboard(this, layout);
    connect(view, &VariantFormView::closePressed, this, [this] { Navigator::closeOwnRoute(this); });
    connect(view, &VariantFormView::actionPressed, this,
            [this] { [[maybe_unused]] auto updating = update(); });
}

QCoro::Task<void> VariantSheetM::update() {
    const PageGuard page(this);
    auto rename = m_form->rename(AppRegistry::get<GeneralHelper>(), false);
    const VariantForm::Outcome outcome = co_await std::move(rename);
    // The sheet may have been closed during the wait, so page is tested before this is used again.
    if (page && outcome == VariantForm::Outcome::Done) Navigator::closeOwnRoute(this);
}

} // namespace kv
