/*
 * Asks whether to remove an item and reports the answer through the answered signal. It removes
 * nothing itself. "No" emits the signal and then closes the dialog, while "Yes" only emits it and
 * leaves the dialog open for the receiver to close. The size hint follows the screen and the
 * wrapped height of the question.
 */
#include "menu/screens/remove_item_dialog.h"

#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/responsive.h"
#include "menu/screens/menu_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {
namespace {

QPushButton* answerButton(const QString& text, const QColor& fill, const QString& name) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(KitFonts::poppins(16, 500));
    button->setMinimumSize(96, 40);
    // The pressed shade divides the fill's brightness by 1.15, so a value of 230 drops to 200.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                         " border-radius: 8px; padding: 6px 18px; }"
                                         "QPushButton:pressed { background: %2; }")
                              .arg(fill.name(), fill.darker(115).name()));
    return button;
}

} // namespace

RemoveItemDialog::RemoveItemDialog(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("removeItemDialog"));
    const AppLocalizations* texts = AppLocalizations::of(parent);
    const CustomColors colors;
    // The question mark is added after the lookup, so the translation key is the sentence without
    // it.
    m_title =
        new QLabel(texts->text(u"Are you sure you want to remove this item") + QStringLiteral("?"));
    m_title->setObjectName(QStringLiteral("removeItemTitle"));
    m_title->setWordWrap(true);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(KitFonts::poppins(18, 600));
    m_yes = answerButton(texts->text(u"Yes"), colors.primaryColor, QStringLiteral("removeItemYes"));
    m_no = answerButton(texts->text(u"No"), QColor::fromRgba(MaterialColors::red500),
                        QStringLiteral("removeItemNo"));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addStretch(1);
    buttons->addWidget(m_yes);
    buttons->addWidget(m_no);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(20);
    layout->addWidget(m_title);
    layout->addLayout(buttons);

    connect(m_yes, &QPushButton::clicked, this, [this] { emit answered(true); });
    connect(m_no, &QPushButton::clicked, this, [this] {
        // Receivers hear the answer while the dialog is still open. They must not delete it
        // directly in their slot, since closeOwn still needs this widget afterwards.
        emit answered(false);
        MenuDialog::closeOwn(this);
    });
}

QString RemoveItemDialog::title() const {
    return m_title->text();
}

QSize RemoveItemDialog::sizeHint() const {
    const QSizeF screen = Responsive::screenSize(this);
    // On mobile 40 pixels of the screen's width stay free, so a screen of 360 gives a dialog of
    // 320.
    const int width = Responsive::isMobile(this) ? int(screen.width()) - 40 : 420;
    // The title wraps, so the height depends on the width chosen above. The layout returns -1 when
    // it has no such height, and 160 is used instead.
    const int height = layout()->heightForWidth(width);
    return {width, height > 0 ? height : 160};
}

void RemoveItemDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 12, 12);
    // Only the rounded shape is filled, so the corners outside it are left unpainted.
    painter.fillPath(card, Qt::white);
}

} // namespace kv
