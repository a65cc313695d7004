/*
 * Lays out a page that starts on a waiting text, reads the shop's details in a coroutine, and then
 * swaps to a form with the shop's number, a code entry and a countdown. The constructor builds the
 * widgets before it starts the read, since the coroutine writes to them. A successful read fills
 * in the number, shows the form and starts the countdown from the event loop; a failed one leaves
 * the waiting view up with another text. The button and a completed code entry share one path,
 * which waits a second and then shows a toast.
 */
#include "signup/screens/delete_account_m.h"

#include "foundation/app_pref.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/page_back_arrow.h"
#include "foundation/screens/svg_picture.h"
#include "signup/account_deletion.h"
#include "signup/screens/otp_verification_page.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace kv {
namespace {

constexpr int VerifyDelayMs = 1000;

} // namespace

DeleteAccountM::DeleteAccountM(QWidget* parent) : QWidget(parent) {
    const CustomColors colors;
    setObjectName(QStringLiteral("DeleteAccountM"));
    // The palette's Window colour is painted here only with auto-fill on; QColor takes the number
    // as RGB and ignores its alpha byte, so the grey is opaque.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF2F2F2));
    setPalette(pal);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("deleteAccountAppBar"));
    bar->setAutoFillBackground(true);
    QPalette barPal = bar->palette();
    barPal.setColor(QPalette::Window, colors.primaryColor);
    bar->setPalette(barPal);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(12, 6, 20, 6);
    barRow->setSpacing(4);
    // The only way off the page besides Escape: it lies over the confirmation that opened it.
    barRow->addWidget(new PageBackArrow(QStringLiteral("deleteAccountBack")), 0, Qt::AlignVCenter);
    auto* barColumn = new QVBoxLayout;
    barColumn->setContentsMargins(8, 4, 0, 4);
    barColumn->setSpacing(0);
    barRow->addLayout(barColumn, 1);
    auto* shopName = new QLabel(AppPref::getShopName().value_or(QString()));
    shopName->setObjectName(QStringLiteral("deleteAccountShopName"));
    // A shop name is data, so it is shown literally; automatic detection could read a name
    // containing tags as rich text.
    shopName->setTextFormat(Qt::PlainText);
    shopName->setFont(KitFonts::poppins(18, 700));
    shopName->setStyleSheet(QStringLiteral("color: white;"));
    barColumn->addWidget(shopName, 0, Qt::AlignLeading);
    auto* account = new QLabel(QStringLiteral("My Account"));
    account->setObjectName(QStringLiteral("deleteAccountSubtitle"));
    account->setFont(KitFonts::poppins(13));
    account->setStyleSheet(QStringLiteral("color: white;"));
    barColumn->addWidget(account, 0, Qt::AlignLeading);
    outer->addWidget(bar);

    auto* stackHost = new QWidget;
    m_stack = new QStackedLayout(stackHost);
    m_wait = new QWidget;
    auto* waitColumn = new QVBoxLayout(m_wait);
    m_waitText = new QLabel(QStringLiteral("Please Wait.."));
    m_waitText->setObjectName(QStringLiteral("deleteAccountWait"));
    m_waitText->setFont(KitFonts::poppins(16));
    m_waitText->setStyleSheet(QStringLiteral("color: black;"));
    m_waitText->setAlignment(Qt::AlignCenter);
    m_waitText->setWordWrap(true);
    waitColumn->setContentsMargins(24, 0, 24, 0);
    waitColumn->addWidget(m_waitText, 0, Qt::AlignCenter);
    // Goes in first and so takes index 0 and is the view shown at once; the form added later gets
    // index 1, which fetchdata selects by number.
    m_stack->addWidget(m_wait);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("deleteAccountScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("deleteAccountBody"));
    m_body->setStyleSheet(QStringLiteral("QWidget#deleteAccountBody { background: #F2F2F2; }"));
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(14);
    auto* verifyBar = new QLabel(QStringLiteral("Verify your number"));
    verifyBar->setObjectName(QStringLiteral("deleteAccountVerifyBar"));
    verifyBar->setFixedHeight(43);
    verifyBar->setFont(KitFonts::poppins(15, 700));
    // English text would sit on the left of an Arabic page; it follows the page's start instead.
    verifyBar->setAlignment(
        Qt::AlignVCenter | Qt::AlignAbsolute |
        (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
    verifyBar->setContentsMargins(20, 0, 20, 0);
    verifyBar->setStyleSheet(
        QStringLiteral("background: white; color: %1;").arg(colors.primaryColor.name()));
    column->addWidget(verifyBar);
    auto* picture =
        new SvgPicture(QStringLiteral(":/assets/signupotp_delete_account.svg"), QSize(160, 130));
    picture->setObjectName(QStringLiteral("deleteAccountPicture"));
    column->addWidget(picture, 0, Qt::AlignHCenter);
    m_number = new QLabel;
    m_number->setObjectName(QStringLiteral("deleteAccountSentTo"));
    m_number->setTextFormat(Qt::RichText);
    m_number->setFont(KitFonts::poppins(14));
    m_number->setAlignment(Qt::AlignCenter);
    m_number->setWordWrap(true);
    column->addWidget(m_number);
    m_entry = new OtpCodeEntry(44);
    m_entry->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(m_entry, &OtpCodeEntry::completed, this, [this] { verifyOnPressed(); });
    column->addWidget(m_entry, 0, Qt::AlignHCenter);

    auto* timeRow = new QHBoxLayout;
    timeRow->setContentsMargins(20, 0, 20, 0);
    timeRow->setSpacing(6);
    auto* timeBox = new QWidget;
    timeBox->setObjectName(QStringLiteral("deleteAccountCountdown"));
    // Minutes stay left of seconds in every language.
    timeBox->setLayoutDirection(Qt::LeftToRight);
    auto* cells = new QHBoxLayout(timeBox);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(6);
    // buildTimeCard stores the new label in m_minutes through its reference parameter; both cells
    // must exist before refreshCountdown first runs below.
    cells->addWidget(buildTimeCard(m_minutes, QStringLiteral("deleteAccountMinutes")));
    auto* colon = new QLabel(QStringLiteral(":"));
    colon->setObjectName(QStringLiteral("deleteAccountColon"));
    colon->setFont(KitFonts::poppins(18, 700));
    cells->addWidget(colon);
    cells->addWidget(buildTimeCard(m_seconds, QStringLiteral("deleteAccountSeconds")));
    timeRow->addStretch(1);
    timeRow->addWidget(timeBox);
    column->addLayout(timeRow);

    auto* verifyButton = new QPushButton(QStringLiteral("Verify"));
    verifyButton->setObjectName(QStringLiteral("deleteAccountVerify"));
    verifyButton->setCursor(Qt::PointingHandCursor);
    verifyButton->setFixedHeight(50);
    verifyButton->setFont(KitFonts::poppins(15, 600));
    verifyButton->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: "
                       "8px; }")
            .arg(colors.primaryColor.name()));
    connect(verifyButton, &QPushButton::clicked, this, &DeleteAccountM::verifyOnPressed);
    column->addWidget(verifyButton, 0, Qt::AlignHCenter);
    m_verifyButton = verifyButton;

    auto* resendRow = new QHBoxLayout;
    resendRow->setSpacing(0);
    resendRow->addStretch(1);
    auto* ask = new QLabel(QStringLiteral("Didn\u2019t receive the OTP? "));
    ask->setObjectName(QStringLiteral("deleteAccountResendQuestion"));
    ask->setFont(KitFonts::poppins(14));
    resendRow->addWidget(ask);
    auto* resend = new QPushButton(QStringLiteral("Resend"));
    resend->setObjectName(QStringLiteral("deleteAccountResend"));
    resend->setCursor(Qt::PointingHandCursor);
    resend->setFlat(true);
    resend->setFont(KitFonts::poppins(14, 600));
    resend->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 2px; }")
                              .arg(colors.primaryColor.name()));
    // No code is ever sent from here, so asking again can only say so.
    connect(resend, &QPushButton::clicked, this,
            [this] { CustomToast().showFailedCustomToast(this, notAvailableText()); });
    resendRow->addWidget(resend);
    resendRow->addStretch(1);
    column->addLayout(resendRow);
    column->addStretch(1);
    scroll->setWidget(m_body);
    m_stack->addWidget(scroll);
    outer->addWidget(stackHost, 1);

    connect(&m_countdown, &OtpCountdown::changed, this, &DeleteAccountM::refreshCountdown);
    // Fills the two cells once by hand; without this they would stay blank until the countdown
    // first signals a change.
    refreshCountdown();
    // Runs last because the task starts at once and works on the widgets up to its first wait
    // while the constructor is still active. Dropping the returned task does not cancel it, which
    // is why fetchdata guards against a page that has gone.
    [[maybe_unused]] auto load = fetchdata();
}

// Keeps the button at two fifths of the page width but no narrower than 140: a page 500 wide gives
// 200, one 300 wide gives 120 and so 140. Multiplying before the integer division matters, as 40 /
// 100 alone would be 0.
void DeleteAccountM::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_verifyButton->setFixedWidth(qMax(140, width() * 40 / 100));
}

// Creates one digit cell and returns the same label it stores in cell, so the caller can lay it
// out while refreshCountdown keeps writing through the member. The label has no parent until a
// layout takes it.
QWidget* DeleteAccountM::buildTimeCard(QLabel*& cell, const QString& name) {
    cell = new QLabel;
    cell->setObjectName(name);
    cell->setAlignment(Qt::AlignCenter);
    cell->setFixedSize(44, 40);
    cell->setFont(KitFonts::poppins(18, 700));
    cell->setStyleSheet(
        QStringLiteral("background: white; color: black; border: 1px solid #D0D0D0; "
                       "border-radius: 6px;"));
    return cell;
}

void DeleteAccountM::refreshCountdown() {
    m_minutes->setText(m_countdown.minutesText());
    m_seconds->setText(m_countdown.secondsText());
}

QCoro::Task<> DeleteAccountM::fetchdata() {
    // The page can be closed and deleted while the read is under way. The coroutine's frame
    // outlives it and this pointer then turns null, so members may be touched after the wait only
    // once it has been tested.
    QPointer<DeleteAccountM> self = this;
    m_isLoading = true;
    m_stack->setCurrentWidget(m_wait);
    auto fetching = AccountDeletion::fetchShop();
    std::optional<DeletionShop> shop = co_await std::move(fetching);
    if (!self) co_return;
    // Without a number there is nothing to confirm against: the page stops waiting, says why in
    // place of "Please Wait.." and starts no countdown; its back arrow leads off it.
    if (!shop) {
        qDebug().noquote() << QStringLiteral("Shop details for account deletion unreadable");
        m_isLoading = false;
        m_waitText->setText(loadFailedText());
        CustomToast().showFailedCustomToast(this, loadFailedText());
        co_return;
    }
    m_shop = std::move(shop->record);
    m_displayedNumber = shop->displayedNumber;
    // The number is escaped because the label renders HTML. The two-argument arg fills both places
    // in one pass, so a "%1" inside the number would not be replaced by the colour.
    m_number->setText(
        QStringLiteral("<span style=\"color:black\">Enter the OTP sent to </span><b "
                       "style=\"color:%1\">%2</b>")
            .arg(CustomColors().primaryColor.name(), m_displayedNumber->toHtmlEscaped()));
    m_isLoading = false;
    m_stack->setCurrentIndex(1);
    startServices();
}

void DeleteAccountM::startServices() {
    // A zero timer runs on a later pass of the event loop, after the switch to the form is done.
    // Passing this as context drops the call if the page is destroyed first, so neither step runs
    // on a dead page.
    QTimer::singleShot(0, this, [this] {
        SendOTP();
        m_countdown.start();
    });
}

void DeleteAccountM::SendOTP() {
    qDebug().noquote() << QStringLiteral("Let's verify the OTP");
}

void DeleteAccountM::verifyOnPressed() {
    // Each call arms its own one-second timer, tied to the page, so destroying the page within
    // that second cancels the toast. Nothing is read from the code entry on this path.
    QTimer::singleShot(VerifyDelayMs, Qt::PreciseTimer, this, &DeleteAccountM::verify);
}

// No deletion request exists: claiming one would tell the owner the account is gone when it is
// not.
void DeleteAccountM::verify() {
    CustomToast().showFailedCustomToast(this, notAvailableText());
}

} // namespace kv
