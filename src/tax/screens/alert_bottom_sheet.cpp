/*
 * Builds a yes/no confirmation about changing a tax on all items and shows it in one of two
 * frames, a dialog panel or a bottom sheet. Both entry points take the same three widgets from
 * alertParts, lay them out for their frame, open the route and then hand route and widgets to
 * connectAlertParts. The wiring comes last because it needs the route that opening returns. The
 * caller's step travels along unrun until the button is clicked.
 */
#include "tax/screens/alert_bottom_sheet.h"

#include "catalogue/screens/add_variant_sheets.h"
#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/svg_picture.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace kv {

using namespace Qt::StringLiterals;

namespace {

// QRgb is alpha, red, green, blue from the top byte down: fully opaque, then 244, 67, 54.
constexpr QRgb kAlertRed = 0xFFF44336;

struct AlertParts {
    QToolButton* close = nullptr;
    QWidget* body = nullptr; // the picture and the question
    QPushButton* confirm = nullptr;
};

// Creates the widgets without a parent, so until a layout adopts them the caller owns them and has
// to free them if it gives up.
AlertParts alertParts(const QString& action, const QString& buttonText,
                      const QString& preposition) {
    const CustomColors colors;
    AlertParts parts;
    parts.close = new QToolButton;
    parts.close->setObjectName(u"alertClose"_s);
    parts.close->setAccessibleName(l10n(u"Close"));
    parts.close->setAutoRaise(true);
    parts.close->setIcon(QIcon(u":/assets/catalogue_close.svg"_s));
    parts.close->setIconSize({22, 22});
    parts.close->setCursor(Qt::PointingHandCursor);

    parts.body = new QWidget;
    auto* column = new QVBoxLayout(parts.body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto* picture = new SvgPicture(u":/assets/taxlist_warning.svg"_s, {72, 72});
    picture->setObjectName(u"alertPicture"_s);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    // With action "remove" and preposition "from" this reads "Are you sure you want to", a line
    // break, then "remove this tax from all items?". The words go in as given, and the plain text
    // format set below keeps markup in them from being interpreted.
    auto* question = new QLabel(u"Are you sure you want to\n"_s + action + u" this tax "_s +
                                preposition + u" all items?"_s);
    question->setObjectName(u"alertText"_s);
    question->setTextFormat(Qt::PlainText);
    question->setFont(KitFonts::poppins(18, 600));
    question->setAlignment(Qt::AlignCenter);
    question->setWordWrap(true);
    column->addWidget(question);

    // The match is exact and case-sensitive: "apply" gets the primary colour, while "Apply" or
    // "remove" gets red.
    const QColor fill = action == u"apply" ? colors.primaryColor : QColor::fromRgba(kAlertRed);
    QString label = buttonText;
    // On a right-to-left page a closing left-to-right mark keeps an English caption's full stop
    // at its end.
    if (QGuiApplication::layoutDirection() == Qt::RightToLeft) label += QChar(0x200E);
    parts.confirm = AlertDialogPanel::actionButton(label, fill, Qt::white, 6, 15, 600);
    parts.confirm->setObjectName(u"alertConfirm"_s);
    parts.confirm->setCursor(Qt::PointingHandCursor);
    return parts;
}

// The close icon closes the confirmation and does nothing else; the button runs the caller's
// step for as long as the confirmation is open.
void connectAlertParts(const AlertParts& parts, QWidget* owner, Route* route,
                       std::function<void()> confirm) {
    // Held weakly because the route can be destroyed while the clicks are still connected. The
    // handlers hang on the owner widget, so they are dropped with it.
    const QPointer<Route> own(route);
    QObject::connect(parts.close, &QToolButton::clicked, owner, [own] {
        if (own && own->isActive()) own->close();
    });
    QObject::connect(parts.confirm, &QPushButton::clicked, owner,
                     [own, confirm = std::move(confirm)] {
                         // The confirmation is not closed here, that is left to the step. A step
                         // that leaves it open can therefore be run again by another click.
                         if (!own || !own->isActive()) return;
                         if (confirm) confirm();
                     });
}

} // namespace

Route* AlertBottomSheet::showAlertDialogSheet(QWidget* context, const QString& action,
                                              const QString& buttonText, const QString& preposition,
                                              std::function<void()> confirm) {
    const AlertParts parts = alertParts(action, buttonText, preposition);
    auto* panel = new AlertDialogPanel;
    panel->setObjectName(u"alertDialog"_s);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(24, 12, 12, 24);
    column->setSpacing(8);
    column->addWidget(parts.close, 0, Qt::AlignTrailing);
    auto* content = new QVBoxLayout;
    content->setContentsMargins(16, 0, 28, 8);
    content->addWidget(parts.body);
    column->addLayout(content);
    // A minimum, not a fixed height, so the dialog's button may grow with its caption; the sheet
    // fixes its own at 54.
    parts.confirm->setMinimumHeight(48);
    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(16, 0, 28, 0);
    actions->addWidget(parts.confirm, 1);
    column->addLayout(actions);
    panel->setContentLayout(column);
    panel->setMinimumWidth(440);
    Route* route = AlertDialogPanel::open(context, panel, false);
    // Without a route there is nothing for the buttons to close or check, so they are left
    // unconnected and the caller gets null.
    if (route) connectAlertParts(parts, panel, route, std::move(confirm));
    return route;
}

Route* AlertBottomSheet::showAlertBottomSheet(QWidget* context, const QString& action,
                                              const QString& buttonText, const QString& preposition,
                                              std::function<void()> confirm) {
    Navigator* navigator = Navigator::of(context);
    const AlertParts parts = alertParts(action, buttonText, preposition);
    auto* sheet = new VariantSheetFrame;
    sheet->setObjectName(u"alertSheet"_s);
    if (!navigator) {
        // Nothing has been put in a layout yet, so no parent would free these. Deleting the body
        // takes the picture and the question with it.
        delete parts.close;
        delete parts.body;
        delete parts.confirm;
        delete sheet;
        return nullptr;
    }
    auto* outer = new QVBoxLayout(sheet);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(u"alertSheetScroll"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, which lets the question wrap instead of running
    // off the side, where no scroll bar would appear.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The sheet grows with its content up to the window's height, then scrolls.
    scroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    scroll->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
    scroll->viewport()->setAutoFillBackground(false);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(12, 12, 12, 24);
    column->setSpacing(12);
    column->addWidget(parts.close, 0, Qt::AlignTrailing);
    column->addWidget(parts.body);
    column->addSpacing(8);
    parts.confirm->setFixedHeight(54);
    parts.confirm->setMaximumWidth(350);
    parts.confirm->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // 350 wide where the sheet allows it, and never nearer than 40 to either side.
    auto* actions = new QHBoxLayout;
    // The column already keeps 12 at each side, so 28 more makes the 40.
    actions->setContentsMargins(40 - 12, 0, 40 - 12, 0);
    // The button outweighs the stretches 1000 to 1 until it meets its maximum width, and then the
    // two stretches share the rest and centre it. A 390 wide sheet leaves 310, nearly all of it
    // button; a 600 wide one leaves 520, so the button is 350 with 85 at either side.
    actions->addStretch(1);
    actions->addWidget(parts.confirm, 1000);
    actions->addStretch(1);
    column->addLayout(actions);
    scroll->setWidget(inner);
    // setWidget fills the content with the window colour; the sheet's own white, rounded at the
    // top, is to show through.
    inner->setAutoFillBackground(false);
    outer->addWidget(scroll);
    Route* route = navigator->push(sheet, RouteKind::BottomSheet, false);
    connectAlertParts(parts, sheet, route, std::move(confirm));
    return route;
}

} // namespace kv
