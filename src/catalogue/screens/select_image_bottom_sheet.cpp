/*
 * Shows the picture chooser as a bottom sheet and hands back the chosen path. The sheet is pushed
 * as a route, and the coroutine waits for that route's result: the path from the gallery card, or
 * nothing after a plain close. The chooser's contents and its picker come from SelectImageDialog,
 * while the sheet's last answer is kept apart from the dialog's.
 */
#include "catalogue/screens/select_image_bottom_sheet.h"

#include "catalogue/screens/add_variant_sheets.h"
#include "catalogue/screens/select_image_dialog.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/route_result.h"

#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// A function-local static, so the address handed to addChooser stays valid for a pick that ends
// after the sheet is gone.
std::optional<QString>& imageSheetLastPicked() {
    static std::optional<QString> last;
    return last;
}

} // namespace

ImageFilePicker& SelectImageBottomSheet::picker() {
    // The dialog's picker is the same one: asking it makes the system chooser known.
    return SelectImageDialog::picker();
}

std::optional<QString> SelectImageBottomSheet::lastPicked() {
    return imageSheetLastPicked();
}

QCoro::Task<std::optional<QString>>
SelectImageBottomSheet::showSelectImageBottomSheet(QWidget* context) {
    Navigator* navigator = Navigator::of(context);
    // Checked before the sheet is made, so that no parentless widget is left over when there is no
    // navigator.
    if (!navigator) co_return std::nullopt;
    auto* sheet = new VariantSheetFrame;
    sheet->setObjectName(QStringLiteral("selectImageSheet"));
    auto* layout = new QVBoxLayout(sheet);
    QToolButton* close = SelectImageDialog::addChooser(
        sheet, layout,
        {QStringLiteral("selectImageSheetTitle"), QStringLiteral("selectImageSheetClose"),
         QStringLiteral("selectImageSheetGallery"), QStringLiteral("selectImageSheetSearch")},
        &imageSheetLastPicked(), true);
    QPointer<QWidget> guarded(sheet);

    Route* route = navigator->push(sheet, RouteKind::BottomSheet, true);
    QObject::connect(close, &QToolButton::clicked, sheet, [guarded] {
        if (guarded) Navigator::closeOwnRoute(guarded);
    });
    auto wait = awaitRouteResult(route);
    const QVariant result = co_await std::move(wait);
    // A result of another type, or an empty string, counts as no pick.
    if (result.typeId() != QMetaType::QString || result.toString().isEmpty())
        co_return std::nullopt;
    const QString path = result.toString();
    co_return path;
}

} // namespace kv
