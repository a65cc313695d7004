/*
 * Builds the phone layout of the forgotten-password form once, in the constructor, and leaves the
 * state, the check and the sending to ForgotPasswordBase. The finished form goes to the base
 * through setForm, and SEND is wired straight to the base's send. Sizes that depend on the page
 * are set in resizeEvent, through the three widgets the constructor keeps, and paintEvent draws
 * the ground behind the form.
 */
#include "signup/screens/forgot_password_page_m.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/svg_picture.h"
#include "shell/screens/sign_in_form.h"
#include "signup/screens/phone_card_frame.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {
ForgotPasswordPageM::ForgotPasswordPageM(QWidget* parent) : ForgotPasswordBase(parent) {
    const CustomColors colors;
    setObjectName(QStringLiteral("ForgotPasswordPageM"));

    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("forgotPasswordForm"));
    auto* outer = new QVBoxLayout(form);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea* scroll = phoneCardScroll(QStringLiteral("forgotPasswordScroll"));
    auto* content = new PhoneBackdrop;
    content->setObjectName(QStringLiteral("forgotPasswordBackdrop"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new QWidget;
    m_header->setObjectName(QStringLiteral("forgotPasswordHeader"));
    auto* headerColumn = new QVBoxLayout(m_header);
    headerColumn->setContentsMargins(12, 12, 20, 12);
    headerColumn->setSpacing(6);
    QToolButton* back =
        phoneBackArrow(QStringLiteral("forgotPasswordBackArrow"), layoutDirection());
    connect(back, &QToolButton::clicked, this, [this] { Navigator::closeOwnRoute(this); });
    headerColumn->addWidget(back, 0, Qt::AlignLeading);
    auto* heading = new QLabel(QStringLiteral("Forgot your password?"));
    heading->setObjectName(QStringLiteral("forgotPasswordHeading"));
    heading->setFont(KitFonts::poppins(22, 700));
    heading->setStyleSheet(QStringLiteral("color: white;"));
    headerColumn->addWidget(heading, 0, Qt::AlignLeading);
    headerColumn->addStretch(1);
    column->addWidget(m_header);

    auto* card = new RoundedTopCard;
    card->setObjectName(QStringLiteral("forgotPasswordCard"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(16, 28, 16, 24);
    cardColumn->setSpacing(12);
    auto* picture =
        new SvgPicture(QStringLiteral(":/assets/signupotp_forgot_password.svg"), QSize(150, 122));
    picture->setObjectName(QStringLiteral("forgotPasswordPicture"));
    cardColumn->addWidget(picture, 0, Qt::AlignHCenter);
    cardColumn->addWidget(makeLines(true));
    cardColumn->addSpacing(6);
    // The box from makeField holds the field and its error line, so resizeEvent sets one width for
    // both. This member is the page's own; the base keeps the line edit in a private member of the
    // same name.
    m_field = makeField();
    cardColumn->addWidget(m_field, 0, Qt::AlignHCenter);
    QPushButton* sendButton = signInButton(QStringLiteral("SEND"), colors.primaryColor, Qt::white);
    sendButton->setObjectName(QStringLiteral("forgotPasswordSend"));
    sendButton->setFixedHeight(54);
    connect(sendButton, &QPushButton::clicked, this, &ForgotPasswordBase::send);
    m_send = sendButton;
    cardColumn->addWidget(sendButton, 0, Qt::AlignHCenter);
    cardColumn->addStretch(1);
    // The card takes the height the header leaves, and the stretch at its end keeps its widgets at
    // the top.
    column->addWidget(card, 1);
    // QScrollArea expects the layout to be in place first, so the content is handed over once it
    // is built.
    scroll->setWidget(content);
    outer->addWidget(scroll);
    setForm(form);
}

void ForgotPasswordPageM::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // In whole pixels and at least 110: a page 800 high gives 136, one 600 high would give 102 and
    // so gets 110.
    m_header->setFixedHeight(qMax(110, height() * 17 / 100));
    // The field and SEND take 80 % of the width.
    const int wide = width() * 80 / 100;
    m_field->setFixedWidth(wide);
    m_send->setFixedWidth(wide);
}

void ForgotPasswordPageM::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The colour covers the upper half of the white; while the spinner shows, the page stays plain
    // white.
    if (!isShowingLoader())
        painter.fillRect(QRect(0, 0, width(), height() / 2), CustomColors().primaryColor);
}

} // namespace kv
