/*
 * Builds the accept and decline dialogs and turns each into an awaited text. The open functions
 * build a panel for the requested width and pass it to onlineDialogOpen, which shows it as a route
 * and waits for that route's result. A confirm button ends the wait by closing the panel's own
 * route with a text; closing without one gives an empty answer. The ready time lives in a stepper
 * shared by the accept dialog's handlers, and its opening value comes from a replaceable clock
 * kept for the whole program.
 */
#include "online/screens/online_order_dialogs.h"

#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/route_result.h"
#include "online/ready_time.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace kv {

namespace {

// Created on first use and empty until set. It answers a reference so that
// setAcceptOrderDialogClock can write through it.
std::function<QDateTime()>& onlineDialogClock() {
    static std::function<QDateTime()> clock;
    return clock;
}

QDateTime onlineDialogNow() {
    const auto& clock = onlineDialogClock();
    return clock ? clock() : QDateTime::currentDateTime();
}

// The card of both dialogs: half the window wide on the desktop, on a phone the whole width the
// kit leaves a dialog (40 clear of each side); as tall as its content.
class OnlineDialogPanel : public AlertDialogPanel {
public:
    OnlineDialogPanel(QWidget* context, OnlineDialogWidth width) {
        // The width is worked out once, here. An area of 1200 at half gives a card of 600 and a
        // button of min(600, 568) = 568. A phone of 390 at full gives 310 and min(195, 278) = 195.
        // An area of 240 would leave 160, so the floor of 200 applies. Without a navigator 800 is
        // assumed.
        const Navigator* navigator = Navigator::of(context);
        const int area = navigator ? navigator->width() : 800;
        m_width = width == OnlineDialogWidth::half ? area / 2 : qMax(200, area - 80);
        // The 32 are the two side margins of 16 that onlineDialogCentred puts around the button.
        m_buttonWidth = qMin(area / 2, m_width - 32);
    }
    int buttonWidth() const { return m_buttonWidth; }

    QSize sizeHint() const override {
        // Before setContentLayout has run there is no content to measure.
        if (!layout()) return {m_width, 100};
        // The note wraps, so its height depends on the width. Asking the layout for its plain size
        // hint would measure it at a different width than the card really has.
        const int height = layout()->hasHeightForWidth() ? layout()->heightForWidth(m_width)
                                                         : layout()->sizeHint().height();
        return {m_width, qMin(height, maximumHeight())};
    }
    // The same as the hint, so that a surrounding layout does not squeeze the card below its
    // content.
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    int m_width = 400;
    int m_buttonWidth = 200;
};

QLabel* onlineDialogBand(const QString& objectName, const QString& text) {
    auto* band = new QLabel(text);
    band->setObjectName(objectName);
    band->setAlignment(Qt::AlignCenter);
    band->setFont(KitFonts::poppins(18, 700));
    band->setMinimumHeight(56);
    band->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white;"
                                       " border-top-left-radius: 4px;"
                                       " border-top-right-radius: 4px; padding: 12px; }")
                            .arg(CustomColors().primaryColor.name()));
    return band;
}

QLabel* onlineDialogNote(const QString& text) {
    auto* note = new QLabel(text);
    note->setAlignment(Qt::AlignCenter);
    // Wrapping is what makes the dialog's layout report a height for a width, which sizeHint
    // relies on.
    note->setWordWrap(true);
    note->setFont(KitFonts::poppins(14));
    note->setStyleSheet(QStringLiteral("color: %1;").arg(CustomColors().darkGreyColor.name()));
    return note;
}

QPushButton* onlineDialogAction(const QString& objectName, const QString& label, const QColor& fill,
                                int width) {
    QPushButton* button = AlertDialogPanel::actionButton(label, fill, Qt::white, 6, 16, 700);
    button->setObjectName(objectName);
    button->setFixedWidth(width);
    button->setMinimumHeight(44);
    return button;
}

// A row 24 clear of the card's sides, the widget filling it.
QHBoxLayout* onlineDialogInset(QWidget* widget) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(24, 0, 24, 0);
    row->addWidget(widget);
    return row;
}

// The column both dialogs start with: the title band and the line under it.
QVBoxLayout* onlineDialogColumn(const QString& bandName, const QString& title,
                                const QString& note) {
    auto* layout = new QVBoxLayout;
    // No margins at the top and sides, so the coloured band reaches the card's edges. The rows
    // below bring their own side margins.
    layout->setContentsMargins(0, 0, 0, 20);
    layout->setSpacing(16);
    layout->addWidget(onlineDialogBand(bandName, title));
    layout->addWidget(onlineDialogNote(note));
    return layout;
}

QHBoxLayout* onlineDialogCentred(QWidget* widget) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 0, 16, 0);
    // Equal stretches on both sides keep the fixed-width button in the middle.
    row->addStretch(1);
    row->addWidget(widget);
    row->addStretch(1);
    return row;
}

QToolButton* onlineDialogStep(const QString& objectName, const QString& picture) {
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    button->setIcon(QIcon(picture));
    button->setIconSize(QSize(32, 32));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    return button;
}

AlertDialogPanel* onlineDialogAcceptPanel(QWidget* context, OnlineDialogWidth width) {
    auto* panel = new OnlineDialogPanel(context, width);
    panel->setObjectName(QStringLiteral("acceptOrderDialog"));
    // Shared ownership, because the click handlers run long after this function has returned. Each
    // handler holds a copy, and the stepper goes when the last of them does.
    auto stepper = std::make_shared<ReadyTimeStepper>(onlineDialogNow());

    QVBoxLayout* layout =
        onlineDialogColumn(QStringLiteral("acceptOrderDialogTitle"),
                           QStringLiteral("Delivery for ") + getHourAndMin(stepper->opening()),
                           QStringLiteral("Update Request Time?"));

    auto* pill = new QFrame;
    pill->setObjectName(QStringLiteral("acceptOrderDialogStepper"));
    // The radius is half the fixed height of 52, which gives the pill fully round ends. Change
    // both together.
    pill->setStyleSheet(
        QStringLiteral("#acceptOrderDialogStepper { background: %1; border-radius: 26px; }")
            .arg(CustomColors().lightGreyColor.name()));
    pill->setFixedHeight(52);
    auto* steps = new QHBoxLayout(pill);
    steps->setContentsMargins(10, 0, 10, 0);
    QToolButton* minus = onlineDialogStep(QStringLiteral("acceptOrderDialogMinus"),
                                          QStringLiteral(":/assets/online_dialog_minus.svg"));
    QToolButton* plus = onlineDialogStep(QStringLiteral("acceptOrderDialogPlus"),
                                         QStringLiteral(":/assets/online_dialog_plus.svg"));
    minus->setAccessibleName(l10n(u"Decrease"));
    plus->setAccessibleName(l10n(u"Increase"));
    // This label follows ready(), while the title keeps the opening time and is not redrawn.
    auto* ready = new QLabel(getHourAndMin(stepper->ready()));
    ready->setObjectName(QStringLiteral("acceptOrderDialogReadyTime"));
    ready->setAlignment(Qt::AlignCenter);
    ready->setFont(KitFonts::poppins(26, 700));
    steps->addWidget(minus);
    // The stretch gives the time all spare width and pushes the two buttons to the ends of the
    // pill.
    steps->addWidget(ready, 1);
    steps->addWidget(plus);
    layout->addLayout(onlineDialogInset(pill));

    QPushButton* confirm = onlineDialogAction(QStringLiteral("acceptOrderDialogConfirm"),
                                              QStringLiteral("Accept & Confirm"),
                                              CustomColors().primaryColor, panel->buttonWidth());
    layout->addLayout(onlineDialogCentred(confirm));
    panel->setContentLayout(layout);

    // Captures the label as a plain pointer. That holds because the label lives inside the panel,
    // and the panel is the context of the connections that call this.
    const auto show = [stepper, ready] { ready->setText(getHourAndMin(stepper->ready())); };
    QObject::connect(plus, &QToolButton::clicked, panel, [stepper, show] {
        stepper->plus();
        show();
    });
    QObject::connect(minus, &QToolButton::clicked, panel, [stepper, show] {
        // The stepper can refuse to go lower; the label is redrawn only when it reports a step.
        if (stepper->minus()) show();
    });
    QObject::connect(confirm, &QPushButton::clicked, panel, [panel, stepper] {
        // The answer is built by readyTimeText from the stepper's value, not taken from the label,
        // whose text has the display form. Closing the route resumes the waiting onlineDialogOpen.
        Navigator::closeOwnRoute(panel, QVariant(readyTimeText(stepper->ready())));
    });
    return panel;
}

AlertDialogPanel* onlineDialogDeclinePanel(QWidget* context, OnlineDialogWidth width) {
    auto* panel = new OnlineDialogPanel(context, width);
    panel->setObjectName(QStringLiteral("declineOrderDialog"));
    QVBoxLayout* layout = onlineDialogColumn(
        QStringLiteral("declineOrderDialogTitle"), QStringLiteral("Decline Order"),
        QStringLiteral("Please Enter Valid Reason to Decline Order"));

    // The reason's controller: a new, empty field for each opening.
    auto* reason = new QLineEdit;
    reason->setObjectName(QStringLiteral("declineOrderDialogReason"));
    reason->setPlaceholderText(QStringLiteral("i.e. item not available"));
    reason->setFont(KitFonts::poppins(15));
    reason->setMinimumHeight(44);
    reason->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 4px;"
                                         " padding: 0 10px; background: white; }")
                              .arg(CustomColors().mutedGreyColor.name()));
    layout->addLayout(onlineDialogInset(reason));

    QPushButton* confirm = onlineDialogAction(QStringLiteral("declineOrderDialogConfirm"),
                                              QStringLiteral("Decline Order"),
                                              QColor::fromRgba(0xFFFF0000), panel->buttonWidth());
    layout->addLayout(onlineDialogCentred(confirm));
    panel->setContentLayout(layout);

    QObject::connect(confirm, &QPushButton::clicked, panel, [panel, reason] {
        // Taken exactly as typed: blanks are a reason too.
        const QString text = reason->text();
        // The dialog stays open and nothing is answered. An empty text would otherwise look the
        // same to the caller as a dismissal.
        if (text.isEmpty()) {
            CustomToast().showToast(QStringLiteral("Please Enter Reason"));
            return;
        }
        // `text` already holds its own copy, so clearing the field does not empty the answer.
        reason->clear();
        Navigator::closeOwnRoute(panel, QVariant(text));
    });
    return panel;
}

// The coroutine both dialogs share: it suspends until the route is closed, by a confirm button or
// by dismissal.
QCoro::Task<QString> onlineDialogOpen(QWidget* context, AlertDialogPanel* panel) {
    Route* route = AlertDialogPanel::open(context, panel, true);
    auto answering = awaitRouteResult(route);
    const QVariant result = co_await std::move(answering);
    // Checks the type rather than just converting, since toString() would also turn a number or
    // flag into text. A dismissal carries no string and so becomes the empty answer.
    QString text = result.typeId() == QMetaType::QString ? result.toString() : QString();
    co_return text;
}

} // namespace

// Affects dialogs opened afterwards; one already open has read its time into its stepper. Passing
// an empty function brings back the system clock.
void setAcceptOrderDialogClock(std::function<QDateTime()> clock) {
    onlineDialogClock() = std::move(clock);
}

// Not a coroutine itself: the panel is built right away, and the task of onlineDialogOpen is
// passed on to the caller.
QCoro::Task<QString> openAcceptOrderDialog(QWidget* context, OnlineDialogWidth width) {
    return onlineDialogOpen(context, onlineDialogAcceptPanel(context, width));
}

QCoro::Task<QString> openDeclineOrderDialog(QWidget* context, OnlineDialogWidth width) {
    return onlineDialogOpen(context, onlineDialogDeclinePanel(context, width));
}

QCoro::Task<QString> AcceptOrderDialog::open(QWidget* context) {
    return openAcceptOrderDialog(context, OnlineDialogWidth::half);
}

QCoro::Task<QString> DeclineOrderDialog::open(QWidget* context) {
    return openDeclineOrderDialog(context, OnlineDialogWidth::half);
}

} // namespace kv
