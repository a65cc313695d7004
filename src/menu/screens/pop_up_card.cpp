/*
 * Draws the parts of a pop-up: a card with rows, a round choice and a wide footer button.
 * PopUpCard builds its head and divider once and leaves the rows to its user, who adds them
 * through rows(). Its marked state reaches the screen in two ways: restyle recolours the child
 * widgets, and paintEvent picks the border. The two buttons paint themselves entirely and rely on
 * QAbstractButton for clicks and checked state.
 */
#include "menu/screens/pop_up_card.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "menu/screens/menu_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kv {
namespace {

constexpr int kCardRadius = 10;

} // namespace

// ---- PopUpCard ----

QColor PopUpCard::markedRed() {
    return QColor::fromRgba(MaterialColors::red500);
}

PopUpCard::PopUpCard(const QString& title, const QString& subtitle, bool required, QWidget* parent)
    : QWidget(parent) {
    const CustomColors colors;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 8);
    layout->setSpacing(6);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(1);
    m_title = styledMenuLabel(title, 16, 600, colors.slateColor);
    m_title->setWordWrap(true);
    m_title->setObjectName(QStringLiteral("cardTitle"));
    titles->addWidget(m_title);
    // Without a subtitle m_subtitle stays null, as m_tag does when the choice is not required;
    // code that uses either has to check first.
    if (!subtitle.isEmpty()) {
        m_subtitle = styledMenuLabel(subtitle, 13, 400, colors.primaryColor);
        m_subtitle->setWordWrap(true);
        m_subtitle->setObjectName(QStringLiteral("cardSubtitle"));
        titles->addWidget(m_subtitle);
    }
    // The stretch gives the titles all spare width, so long ones wrap while the tag keeps its own
    // size at the top.
    head->addLayout(titles, 1);
    if (required) {
        m_tag = new QLabel(QStringLiteral("Required"));
        m_tag->setAlignment(Qt::AlignCenter);
        m_tag->setObjectName(QStringLiteral("requiredTag"));
        m_tag->setFont(KitFonts::poppins(12, 500));
        head->addWidget(m_tag, 0, Qt::AlignTop);
    }
    layout->addLayout(head);
    m_divider = new QFrame;
    m_divider->setFixedHeight(1);
    // The divider has no drawing of its own: it is its palette's Window colour, filled in, which
    // restyle sets.
    m_divider->setAutoFillBackground(true);
    layout->addWidget(m_divider);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(2);
    layout->addLayout(m_rows);
    // Gives the divider and the tag their first colours, so it has to come after all children are
    // created.
    restyle();
}

QString PopUpCard::title() const {
    return m_title->text();
}

QString PopUpCard::subtitle() const {
    return m_subtitle ? m_subtitle->text() : QString();
}

void PopUpCard::setMarked(bool marked) {
    if (marked == m_marked) return;
    m_marked = marked;
    restyle();
}

QColor PopUpCard::markColor() const {
    return m_marked ? markedRed() : CustomColors().primaryColor;
}

void PopUpCard::restyle() {
    const CustomColors colors;
    const QColor mark = markColor();
    if (m_subtitle) {
        QPalette palette = m_subtitle->palette();
        palette.setColor(QPalette::WindowText, mark);
        m_subtitle->setPalette(palette);
    }
    if (m_tag) {
        QColor fill = mark;
        fill.setAlphaF(0.12);
        // The background is the mark colour at alpha 30 of 255, about 12%, behind text in the full
        // colour.
        m_tag->setStyleSheet(QStringLiteral("QLabel { color: %1; background: rgba(%2, %3, %4, 30);"
                                            " border-radius: 6px; padding: 2px 8px; }")
                                 .arg(mark.name())
                                 .arg(mark.red())
                                 .arg(mark.green())
                                 .arg(mark.blue()));
    }
    QPalette palette = m_divider->palette();
    // Picked apart from markColor(), because an unmarked divider is pale teal while the unmarked
    // subtitle and tag use the primary colour.
    palette.setColor(QPalette::Window, m_marked ? markedRed() : colors.paleTealColor);
    m_divider->setPalette(palette);
    // The border is drawn in paintEvent, so the card itself needs a repaint besides its children.
    update();
}

void PopUpCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CustomColors colors;
    QPainterPath card;
    // The inset is half the 1.5 pen of a marked card, so its stroke covers 0 to 1.5 and is not
    // clipped at the widget's edge. The 1.0 pen covers 0.25 to 1.25 on the same path, so marking
    // does not move the outline.
    card.addRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), kCardRadius,
                        kCardRadius);
    painter.fillPath(card, Qt::white);
    painter.strokePath(card,
                       QPen(m_marked ? markedRed() : colors.cardBorderColor, m_marked ? 1.5 : 1.0));
}

// ---- SizeRadio ----

SizeRadio::SizeRadio(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    // Qt does not uncheck sibling radios here, and a click on a checked one unchecks it. Keeping
    // exactly one size chosen is up to the owner.
    setAutoExclusive(false);
    KitAccessible::setRole(this, QAccessible::RadioButton);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void SizeRadio::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CustomColors colors;
    // In the 26 pixel square this leaves a ring 20 across, a dot of 11 when checked, and room
    // outside the ring for the focus circle of 25.
    const QRectF ring = QRectF(rect()).adjusted(3, 3, -3, -3);
    painter.setPen(QPen(isChecked() ? colors.primaryColor : colors.mutedGreyColor, 2));
    painter.setBrush(Qt::white);
    painter.drawEllipse(ring);
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.primaryColor);
        painter.drawEllipse(ring.adjusted(4.5, 4.5, -4.5, -4.5));
    }
    if (hasFocus()) {
        painter.setPen(QPen(colors.fieldBorderColor, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

// ---- PopUpTotalButton ----

PopUpTotalButton::PopUpTotalButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("addItemButton"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PopUpTotalButton::setTotalText(const QString& text) {
    if (text == m_total) return;
    m_total = text;
    // The texts are painted by hand and not set as the button's text, so the accessible name is
    // put together here, for example "Total: 12 Add Item".
    setAccessibleName(m_total + QStringLiteral(" ") + actionText());
    update();
}

QString PopUpTotalButton::actionText() const {
    return QStringLiteral("Add Item");
}

QSize PopUpTotalButton::sizeHint() const {
    return {320, 52};
}

void PopUpTotalButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CustomColors colors;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(shape, isDown() ? colors.placeOrderColor : colors.primaryColor);
    // Both texts share this rectangle and are told apart by alignment alone, so they swap sides in
    // a right-to-left layout.
    const QRectF text = QRectF(rect()).adjusted(18, 0, -18, 0);
    painter.setPen(Qt::white);
    painter.setFont(KitFonts::poppins(16, 500));
    painter.drawText(text, int(MenuText::startOf(layoutDirection()) | Qt::AlignVCenter), m_total);
    painter.setFont(KitFonts::poppins(17, 700));
    painter.drawText(text, int(MenuText::endOf(layoutDirection()) | Qt::AlignVCenter),
                     actionText());
}

} // namespace kv
