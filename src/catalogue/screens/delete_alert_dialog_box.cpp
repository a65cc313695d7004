/*
 * Asks for a deletion to be confirmed in a dialog and returns without waiting for the answer. The
 * panel is filled first, then opened as a route, and only then are its buttons connected, because
 * both work on that route. Cancel closes the route directly. Delete passes a close handle to the
 * caller's deletion, so the dialog stays up until the deletion uses that handle, which may be
 * after asynchronous work.
 */
#include "catalogue/screens/delete_alert_dialog_box.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/svg_picture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// Alpha comes first in a QRgb: FF is opaque, then red 229, green 57 and blue 53.
constexpr QRgb kDeleteAlertRed = 0xFFE53935;

QLabel* deleteAlertLabel(const QString& objectName, const QString& text, int pixelSize, int weight,
                         const QColor& color) {
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setFont(KitFonts::poppins(pixelSize, weight));
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// Without a kind the question ends "this?", not "this ?".
QString deleteAlertQuestion(const QString& kind) {
    // The kind "Category" puts "this Category?" on the second line. The break is written into the
    // text because these labels do not wrap words.
    const QString asked = kind.isEmpty() ? QStringLiteral("this") : QStringLiteral("this ") + kind;
    return QStringLiteral("Are you sure you want to Delete\n") + asked + QStringLiteral("?");
}

} // namespace

void DeleteAlertDialogBox::showDeleteAlertDialog(QWidget* context, const QString& kind,
                                                 Deletion deletion) {
    const CustomColors colors;
    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("deleteAlertDialog"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(32, 28, 32, 24);
    layout->setSpacing(12);

    auto* picture = new SvgPicture(QStringLiteral(":/assets/catalogue_dustbin.svg"), QSize(64, 64));
    picture->setObjectName(QStringLiteral("deleteAlertPicture"));
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(deleteAlertLabel(QStringLiteral("deleteAlertTitle"),
                                       QStringLiteral("Delete ") + kind, 20, 600, Qt::black));
    layout->addWidget(deleteAlertLabel(QStringLiteral("deleteAlertText"), deleteAlertQuestion(kind),
                                       15, 400, colors.mutedGreyColor));
    layout->addSpacing(8);

    QPushButton* cancel =
        AlertDialogPanel::actionButton(QStringLiteral("   Cancel   "), Qt::white,
                                       colors.darkGreyColor, 6, 15, 500, colors.mutedGreyColor);
    cancel->setObjectName(QStringLiteral("deleteAlertCancel"));
    QPushButton* confirm = AlertDialogPanel::actionButton(
        QStringLiteral("   Delete   "), QColor::fromRgba(kDeleteAlertRed), Qt::white, 6, 15, 500);
    confirm->setObjectName(QStringLiteral("deleteAlertDelete"));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    // The stretch takes the spare width, so both buttons sit together at the trailing end of the
    // row.
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);
    panel->setContentLayout(layout);

    Route* route = AlertDialogPanel::open(context, panel, true);
    if (!route) return;
    // The pointer turns null when the route is destroyed, so a handle that the deletion kept and
    // calls late does nothing instead of reaching a dead route.
    QPointer<Route> own(route);
    QObject::connect(cancel, &QPushButton::clicked, panel, [own] {
        if (own) own->close();
    });
    Close close = [own] {
        if (own) own->close();
    };
    // The panel is the connection's context, so the stored deletion goes with it. The handle is
    // passed by value and can outlive this call.
    QObject::connect(confirm, &QPushButton::clicked, panel,
                     [deletion = std::move(deletion), close] {
                         if (deletion) deletion(close);
                     });
}

} // namespace kv
