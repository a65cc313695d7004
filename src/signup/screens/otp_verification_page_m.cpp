/*
 * Builds the phone layout for typing an e-mailed code and paints the two-tone ground behind it.
 * The constructor works from the outside in (scroll area, backdrop, header, white card) and wires
 * the buttons to slots inherited from OtpVerificationBase, which also supplies the code entry, the
 * e-mail label and the countdown. The sign-up state comes from the signupProvider in AppRegistry.
 * Only a resize sets the header's height, and with it the line where the card begins.
 */
#include "signup/screens/otp_verification_page_m.h"

#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"
#include "shell/screens/sign_in_form.h"
#include "signup/screens/phone_card_frame.h"
#include "signup/signup_provider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {
OtpVerificationPageM::OtpVerificationPageM(QWidget* parent)
    : OtpVerificationBase(AppRegistry::get<signupProvider>(), true, parent) {
    const CustomColors colors;
    setObjectName(QStringLiteral("OtpVerificationPageM"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea* scroll = phoneCardScroll(QStringLiteral("otpScroll"));
    auto* content = new PhoneBackdrop;
    content->setObjectName(QStringLiteral("otpBackdrop"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new QWidget;
    m_header->setObjectName(QStringLiteral("otpHeader"));
    auto* headerRow = new QHBoxLayout(m_header);
    headerRow->setContentsMargins(12, 12, 20, 12);
    headerRow->setSpacing(8);
    // The direction is read once, here, so the arrow keeps the side it was given at construction.
    QToolButton* back = phoneBackArrow(QStringLiteral("otpBackArrow"), layoutDirection());
    connect(back, &QToolButton::clicked, this, &OtpVerificationBase::backToForm);
    // Pinned to the top, so that arrow and title stay level when resizeEvent makes the header
    // taller than they need.
    headerRow->addWidget(back, 0, Qt::AlignTop);
    auto* title = new QLabel(QStringLiteral("OTP Verification"));
    title->setObjectName(QStringLiteral("otpTitle"));
    title->setFont(KitFonts::poppins(22, 700));
    title->setStyleSheet(QStringLiteral("color: white;"));
    headerRow->addWidget(title, 1, Qt::AlignTop | Qt::AlignLeading);
    column->addWidget(m_header);

    auto* card = new RoundedTopCard;
    card->setObjectName(QStringLiteral("otpCard"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(20, 28, 20, 24);
    cardColumn->setSpacing(12);
    auto* picture =
        new SvgPicture(QStringLiteral(":/assets/signupotp_mail_code.svg"), QSize(140, 112));
    picture->setObjectName(QStringLiteral("otpPicture"));
    cardColumn->addWidget(picture, 0, Qt::AlignHCenter);

    auto* sentRow = new QHBoxLayout;
    sentRow->setSpacing(4);
    auto* sentTo = new QLabel(QStringLiteral("Enter the OTP sent to "));
    sentTo->setObjectName(QStringLiteral("otpSentTo"));
    sentTo->setFont(KitFonts::poppins(14));
    sentTo->setStyleSheet(QStringLiteral("color: black;"));
    sentRow->addWidget(sentTo);
    sentRow->addWidget(makeEmailLabel());
    sentRow->addStretch(1);
    cardColumn->addLayout(sentRow);
    auto* edit = new QPushButton(QStringLiteral("EDIT"));
    edit->setObjectName(QStringLiteral("otpEditButton"));
    edit->setCursor(Qt::PointingHandCursor);
    edit->setFlat(true);
    edit->setFont(KitFonts::poppins(14, 700));
    edit->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 4px; }")
                            .arg(colors.primaryColor.name()));
    // Goes the same way as the back arrow: both call backToForm, so a change to how this page is
    // left belongs in that slot.
    connect(edit, &QPushButton::clicked, this, &OtpVerificationBase::backToForm);
    cardColumn->addWidget(edit, 0, Qt::AlignTrailing);

    cardColumn->addWidget(entry(), 0, Qt::AlignHCenter);
    cardColumn->addWidget(makeCountdownLabel(), 0, Qt::AlignTrailing);
    QPushButton* verify = signInButton(QStringLiteral("VERIFY"), colors.primaryColor, Qt::white);
    verify->setObjectName(QStringLiteral("otpVerifyButton"));
    connect(verify, &QPushButton::clicked, this, &OtpVerificationBase::verifyAction);
    cardColumn->addWidget(verify);

    auto* resendRow = new QHBoxLayout;
    resendRow->setSpacing(0);
    resendRow->addStretch(1);
    auto* ask = new QLabel(QStringLiteral("Didn't recieve the OTP? "));
    ask->setObjectName(QStringLiteral("otpResendQuestion"));
    ask->setFont(KitFonts::poppins(14));
    ask->setStyleSheet(QStringLiteral("color: black;"));
    resendRow->addWidget(ask);
    auto* resendButton = new QPushButton(QStringLiteral("Resend"));
    resendButton->setObjectName(QStringLiteral("otpResendButton"));
    resendButton->setCursor(Qt::PointingHandCursor);
    resendButton->setFlat(true);
    QFont underlined = KitFonts::poppins(14, 600);
    underlined.setUnderline(true);
    resendButton->setFont(underlined);
    resendButton->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; padding: 2px; }")
            .arg(colors.primaryColor.name()));
    connect(resendButton, &QPushButton::clicked, this, &OtpVerificationBase::resend);
    resendRow->addWidget(resendButton);
    resendRow->addStretch(1);
    cardColumn->addLayout(resendRow);
    // Takes up the spare height below the last row; without it the rows would spread out over a
    // tall card.
    cardColumn->addStretch(1);
    // The stretch factor gives the card all the height the header leaves, so its white reaches the
    // foot of the page.
    column->addWidget(card, 1);

    // The layout is complete before the scroll area takes the widget, as QScrollArea expects.
    // setWidget also makes the scroll area the owner of the backdrop and all it holds.
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

// Whole-number arithmetic with a floor: a height of 800 gives 136, while 500 gives 85 and is
// raised to 96. The floor takes over below a height of 565.
void OtpVerificationPageM::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The card starts at 17 % of the height.
    m_header->setFixedHeight(qMax(96, height() * 17 / 100));
}

// White goes down first and the colour over its top half, so the order matters. The scroll area
// above has no background and the backdrop paints the same split, so the two grounds have to
// match.
void OtpVerificationPageM::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRect(0, 0, width(), height() / 2), CustomColors().primaryColor);
}

} // namespace kv
