/*
 * Builds the phone page for choosing a password and paints the ground behind it. The constructor
 * sets a coloured header and a white card on a scrolling backdrop, and leaves the fields, the
 * button and their handlers to addPasswordForm. What the user types is kept in the shared
 * SetPasswordProvider, from which the fields also take their starting text.
 */
#include "signup/screens/set_password_m.h"

#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/svg_picture.h"
#include "shell/screens/sign_in_form.h"
#include "signup/screens/phone_card_frame.h"
#include "signup/screens/set_password_parts.h"
#include "signup/set_password_provider.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {
SetPasswordM::SetPasswordM(QWidget* parent)
    : QWidget(parent), m_provider(&AppRegistry::get<SetPasswordProvider>()) {
    const CustomColors colors;
    setObjectName(QStringLiteral("SetPasswordM"));
    // Gives the provider its means of showing results on screen, before the form with its button
    // exists.
    m_provider->setViewFactory(&makeSetPasswordView);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea* scroll = phoneCardScroll(QStringLiteral("setPasswordScroll"));
    auto* content = new PhoneBackdrop;
    content->setObjectName(QStringLiteral("setPasswordBackdrop"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new QWidget;
    m_header->setObjectName(QStringLiteral("setPasswordHeader"));
    auto* headerColumn = new QVBoxLayout(m_header);
    headerColumn->setContentsMargins(20, 16, 20, 16);
    headerColumn->setSpacing(6);
    QToolButton* back = phoneBackArrow(QStringLiteral("setPasswordBack"), layoutDirection());
    connect(back, &QToolButton::clicked, this, [this] { Navigator::closeOwnRoute(this); });
    headerColumn->addWidget(back, 0, Qt::AlignLeading);
    // Pushes the two lines of text to the foot of the header, just above the card, while the arrow
    // stays at the top.
    headerColumn->addStretch(1);
    auto* title = new QLabel(QStringLiteral("Set a Password"));
    title->setObjectName(QStringLiteral("setPasswordTitle"));
    title->setFont(KitFonts::poppins(26, 700));
    title->setStyleSheet(QStringLiteral("color: white;"));
    headerColumn->addWidget(title, 0, Qt::AlignLeading);
    auto* line = new QLabel(QStringLiteral("Create a secure password"));
    line->setObjectName(QStringLiteral("setPasswordLine"));
    line->setFont(KitFonts::poppins(15));
    line->setStyleSheet(QStringLiteral("color: white;"));
    headerColumn->addWidget(line, 0, Qt::AlignLeading);
    column->addWidget(m_header);

    auto* card = new RoundedTopCard;
    card->setObjectName(QStringLiteral("setPasswordCard"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(24, 30, 24, 24);
    cardColumn->setSpacing(8);
    // Asks for the phone variant, with gaps of 6 between the fields and 18 above the button. The
    // call also sets m_password and m_confirmation, which have no value before it.
    addPasswordForm(cardColumn, this, *m_provider, true, 6, 18, m_password, m_confirmation);
    column->addWidget(card, 1);
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

// A height of 800 gives 184; 600 gives 138 and is raised to 150. The floor applies below a height
// of 653.
void SetPasswordM::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The card starts at 23 % of the height.
    m_header->setFixedHeight(qMax(150, height() * 23 / 100));
}

// Repeats the backdrop's split beneath the scroll area, which has no background of its own.
void SetPasswordM::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRect(0, 0, width(), height() / 2), CustomColors().primaryColor);
}

} // namespace kv
