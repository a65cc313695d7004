/*
 * Builds the delete question as a bottom sheet, pushes it on the context's navigator and returns
 * while it is still open. The fixed words go through the localizations, while the kind is joined
 * on unchanged. Cancel and the caller's deletion share one close handle that holds the route
 * weakly. A flag shared with the Delete handler lets the deletion start only once per sheet.
 */
#include "catalogue/screens/delete_bottom_sheet.h"

#include "catalogue/screens/add_variant_sheets.h"
#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/svg_picture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace kv {

namespace {

constexpr QRgb kDeleteSheetRed = 0xFFE53935;

// Words wrap here, so a long translation grows downwards instead of forcing the sheet wider. The
// colour is set on the WindowText role, which QLabel draws its text with.
QLabel* deleteSheetLabel(const QString& objectName, const QString& text, int pixelSize, int weight,
                         const QColor& color) {
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setFont(KitFonts::poppins(pixelSize, weight));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

} // namespace

void DeleteBottomSheet::showDeleteCategoryBottomSheet(QWidget* context, const QString& kind,
                                                      DeleteAlertDialogBox::Deletion deletion) {
    // Tested before anything is built, because the sheet has no parent until it is pushed.
    Navigator* navigator = Navigator::of(context);
    if (!navigator) return;
    const CustomColors colors;
    const AppLocalizations* texts = AppLocalizations::of(context);
    auto* sheet = new VariantSheetFrame;
    sheet->setObjectName(QStringLiteral("deleteBottomSheet"));
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(24, 28, 24, 24);
    layout->setSpacing(12);

    auto* picture = new SvgPicture(QStringLiteral(":/assets/catalogue_dustbin.svg"), QSize(64, 64));
    picture->setObjectName(QStringLiteral("deleteSheetPicture"));
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    // The kind "Category" gives the translated "Delete", a space and "Category".
    layout->addWidget(deleteSheetLabel(QStringLiteral("deleteSheetTitle"),
                                       texts->text(u"Delete") + u' ' + kind, 20, 600, Qt::black));
    layout->addWidget(
        deleteSheetLabel(QStringLiteral("deleteSheetText"),
                         texts->text(u"Are you sure you want to Delete this") + u' ' + kind + u'?',
                         15, 400, colors.mutedGreyColor));
    layout->addSpacing(8);

    QPushButton* cancel = AlertDialogPanel::actionButton(
        texts->text(u"Cancel"), Qt::white, colors.darkGreyColor, 6, 15, 500, colors.mutedGreyColor);
    cancel->setObjectName(QStringLiteral("deleteSheetCancel"));
    QPushButton* confirm = AlertDialogPanel::actionButton(
        texts->text(u"Delete"), QColor::fromRgba(kDeleteSheetRed), Qt::white, 6, 15, 500);
    confirm->setObjectName(QStringLiteral("deleteSheetDelete"));
    // Expanding widths and the equal stretch of 1 below split the row in halves, less the 12
    // pixels between the buttons, however long the translated labels are.
    for (QPushButton* button : {cancel, confirm}) {
        button->setMinimumHeight(44);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(cancel, 1);
    buttons->addWidget(confirm, 1);
    layout->addLayout(buttons);

    Route* route = navigator->push(sheet, RouteKind::BottomSheet, true);
    QPointer<Route> own(route);
    // One handle serves both buttons. Once the route is gone the weak pointer is null and a
    // further call does nothing.
    DeleteAlertDialogBox::Close close = [own] {
        if (own) own->close();
    };
    QObject::connect(cancel, &QPushButton::clicked, sheet, close);
    // The step may await its request with the sheet open: a second press would send it again
    // and close a second route.
    auto pressed = std::make_shared<bool>(false);
    QObject::connect(confirm, &QPushButton::clicked, sheet,
                     [deletion = std::move(deletion), close, pressed] {
                         // The flag is set before the deletion runs, so a press arriving while it
                         // is still working is already refused. It is not set back: if the
                         // deletion ends without closing the sheet, Delete stays inert and Cancel
                         // is the button that still closes it.
                         if (*pressed) return;
                         *pressed = true;
                         if (deletion) deletion(close);
                     });
}

} // namespace kv
