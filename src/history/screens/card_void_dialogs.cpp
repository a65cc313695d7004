/*
 * Builds the two confirmation dialogs for voiding one line or a whole order, and carries out the
 * void once it is confirmed. The confirm buttons keep their own copies of the entry and line, pass
 * them to KotVoid, report a failed void and then bring up the cashier home page whatever the
 * outcome. The item path keeps its dialog until that navigation, while the order path closes its
 * dialog before voiding. Both therefore look up the navigator through the dialog first and show
 * any toast over it.
 */
#include "history/screens/card_void_dialogs.h"

#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/general_provider.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/responsive.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/screens/svg_picture.h"
#include "history/kot_void.h"
#include "history/order_details_provider.h"
#include "menu/menu_screen_provider.h"
#include "menu/order_write_failure.h"
#include "tables/tables_provider.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

// The home frame after a void: on a phone in place of the dialog, on the desktop as the only
// page left.
void cardGoHomeAfterVoidItem(QWidget* panel) {
    // The navigator and the dialog's route are both found through the panel, so they are looked up
    // before any navigation can remove it.
    const bool phone = Responsive::isMobile(panel);
    QPointer<Navigator> navigator = Navigator::of(panel);
    QPointer<Route> dialog = Navigator::routeOf(panel);
    if (!navigator) return;
    QWidget* home = SharedPages::make(SharedPages::Page::CashierHome, phone);
    // With no home page to show, only the dialog closes and the pages beneath it stay.
    if (!home) {
        Navigator::closeOwnRoute(panel);
        return;
    }
    // A phone whose dialog route is not found also takes the second branch, which clears the whole
    // stack.
    if (phone && dialog)
        navigator->replace(dialog, home);
    else
        navigator->pushAndRemoveUntil(home, removeAllRoutes);
}

// A void the store could not keep leaves the order as it was, and the cashier is told so; a
// void that found nothing to change is only written to the diagnostics.
void cardReportVoid(QWidget* where, const Status& voided, const char* what) {
    // A Status converts to true on success, so everything below deals with failures only.
    if (voided) return;
    qDebug() << what << voided.errorMessage();
    const QString told =
        OrderWriteFailure::text(voided, OrderWriteFailure::OrderStays::AsItWas, QString());
    // An empty text means there is nothing to tell the cashier. The widget can be null too, as the
    // order void passes a guarded pointer that clears itself if the navigator is destroyed.
    if (where && !told.isEmpty()) CustomToast().showFailedCustomToast(where, told);
}

// Voids one line, then leaves for the home page. The toast must be raised before that step, while
// the navigator fetched at the start is still known to be there.
void cardVoidItem(QWidget* panel, const Json& entry, const CartLine& line, int position) {
    QWidget* const window = Navigator::of(panel);
    const std::optional<Status> voided =
        KotVoid::voidItem(AppRegistry::get<MenuScreenProvider>(),
                          AppRegistry::get<TablesProvider>(), entry, line, position);
    // An empty optional carries no status, so nothing is reported, yet the home page still opens.
    if (voided) cardReportVoid(window, *voided, "Item void:");
    cardGoHomeAfterVoidItem(panel);
}

// Voids the whole order in a fixed sequence: release the menu state, close the dialog, void,
// report, rebuild the open list, then replace the page. The rebuild has to follow the void, or the
// list would still be made from the records as they were before it.
void cardVoidOrder(QWidget* panel, const Json& entry) {
    auto& hub = AppRegistry::get<MenuScreenProvider>();
    KotVoid::releaseForOrderVoid(hub);
    AppRegistry::get<GeneralProvider>().setVisibleScreen(QStringLiteral("OrderingPage"));

    // The phone check and the navigator are read before the dialog closes, because the panel can't
    // be relied on for either afterwards.
    const bool phone = Responsive::isMobile(panel);
    QPointer<Navigator> navigator = Navigator::of(panel);
    Navigator::closeOwnRoute(panel);

    const Status voided = KotVoid::voidOrder(hub, AppRegistry::get<TablesProvider>(), entry);
    cardReportVoid(navigator, voided, "Order void:");
    // The list is right at once, before the new home frame rebuilds it again.
    AppRegistry::get<OrderDetailsProvider>().initActiveOrdersList();
    // Goes through the saved navigator, since the dialog that led to it has already been closed.
    SharedPages::replaceCurrentPage(navigator, SharedPages::Page::CashierHome, phone);
}

// Leaving out the outline passes an invalid QColor. Of the four buttons made here, only the order
// dialog's Cancel, whose fill is white, gives one.
QPushButton* cardDialogButton(const QString& objectName, const QString& label, const QColor& fill,
                              const QColor& text, const QColor& outline = QColor()) {
    auto* button = AlertDialogPanel::actionButton(label, fill, text, 8, 15, 500, outline);
    button->setObjectName(objectName);
    // Short labels such as "No" and "Yes" get the same width of 110, while a longer translation
    // can still widen its button.
    button->setMinimumWidth(110);
    return button;
}

// Equal stretches on both sides keep the pair centred. The returned layout has no parent yet, so
// the caller must add it to another layout, which then owns it.
QHBoxLayout* cardDialogButtons(QPushButton* first, QPushButton* second) {
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(14);
    buttons->addStretch();
    buttons->addWidget(first);
    buttons->addWidget(second);
    buttons->addStretch();
    return buttons;
}

// Changes a copy of the label's palette and sets it back, so that the colours of the other roles
// are kept.
void cardSetWarningColour(QLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(MaterialColors::red500));
    label->setPalette(palette);
}

} // namespace

// Asks before voiding one line. The position is passed on unchanged to KotVoid together with the
// line, so it must belong to that same line of the shown entry.
Route* CardVoidDialogs::showVoidItemDialog(QWidget* context, const Json& shown,
                                           const CartLine& line, int position) {
    const CustomColors colors;
    const auto* texts = AppLocalizations::of(context);
    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("voidItemDialog"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(28, 26, 28, 22);
    layout->setSpacing(22);
    auto* question = new QLabel;
    question->setObjectName(QStringLiteral("voidItemQuestion"));
    question->setTextFormat(Qt::RichText);
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignCenter);
    question->setFont(KitFonts::poppins(15, 500));
    // The label reads rich text, so both the translated question and the item name are escaped: a
    // name like "Fish & Chips" appears as typed, and only the span around the name acts as
    // formatting.
    question->setText(texts->text(u"Are you sure you want to delete").toHtmlEscaped() +
                      QStringLiteral("&nbsp;&nbsp;<span style=\"font-size:19px; "
                                     "font-weight:700;\">") +
                      (line.orderItemName() + QStringLiteral(" ?")).toHtmlEscaped() +
                      QStringLiteral("</span>"));
    layout->addWidget(question);
    auto* no = cardDialogButton(QStringLiteral("voidItemNo"), texts->text(u"No"),
                                QColor(MaterialColors::red500), Qt::white);
    auto* yes = cardDialogButton(QStringLiteral("voidItemYes"), texts->text(u"Yes"),
                                 colors.primaryColor, Qt::white);
    layout->addLayout(cardDialogButtons(no, yes));
    panel->setContentLayout(layout);
    // The panel is the connection's context object, so the handler is dropped with the panel and
    // can't run on a destroyed one.
    QObject::connect(no, &QPushButton::clicked, panel,
                     [panel] { Navigator::closeOwnRoute(panel); });
    // The void works on the line chosen now, wherever the lists move meanwhile.
    QObject::connect(yes, &QPushButton::clicked, panel, [panel, shown, line, position] {
        cardVoidItem(panel, shown, line, position);
    });
    return AlertDialogPanel::open(context, panel, true);
}

// Asks before voiding a whole order, with a warning that all its KOTs go too. No line or position
// is needed, since the entry alone tells KotVoid what to void.
Route* CardVoidDialogs::showVoidOrderDialog(QWidget* context, const Json& shown) {
    const auto* texts = AppLocalizations::of(context);
    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("voidOrderDialog"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(28, 22, 28, 22);
    layout->setSpacing(14);
    auto* picture =
        new SvgPicture(QStringLiteral(":/assets/history_card_void_order.svg"), QSize(64, 64));
    picture->setObjectName(QStringLiteral("voidOrderPicture"));
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    // The question mark is added after the translation lookup, so the key and its translations
    // must leave it out, or two would show.
    auto* question = new QLabel(texts->text(u"Are you sure you want to void this order") + u'?');
    question->setObjectName(QStringLiteral("voidOrderQuestion"));
    question->setFont(KitFonts::poppins(18, 600));
    question->setAlignment(Qt::AlignCenter);
    question->setWordWrap(true);
    layout->addWidget(question);
    auto* warning =
        new QLabel(QStringLiteral("* ") + texts->text(u"All KOTs of this order will be DELETED") +
                   QStringLiteral(" *"));
    warning->setObjectName(QStringLiteral("voidOrderWarning"));
    warning->setFont(KitFonts::poppins(13, 500));
    warning->setAlignment(Qt::AlignCenter);
    warning->setWordWrap(true);
    cardSetWarningColour(warning);
    layout->addWidget(warning);
    const CustomColors colors;
    // The colours run opposite to the item dialog: here red marks the button that voids, while
    // there it marks "No".
    auto* cancel = cardDialogButton(QStringLiteral("voidOrderCancel"), texts->text(u"Cancel"),
                                    Qt::white, colors.primaryColor, colors.primaryColor);
    auto* ok = cardDialogButton(QStringLiteral("voidOrderOk"), texts->text(u"OK"),
                                QColor(MaterialColors::red500), Qt::white);
    // Adds to the layout's own spacing, so the buttons stand 14 + 6 = 20 below the warning.
    layout->addSpacing(6);
    layout->addLayout(cardDialogButtons(cancel, ok));
    panel->setContentLayout(layout);
    QObject::connect(cancel, &QPushButton::clicked, panel,
                     [panel] { Navigator::closeOwnRoute(panel); });
    // The entry is captured by value because the click comes later, when the caller's reference
    // may no longer be valid.
    QObject::connect(ok, &QPushButton::clicked, panel,
                     [panel, shown] { cardVoidOrder(panel, shown); });
    return AlertDialogPanel::open(context, panel, true);
}

} // namespace kv
