/*
 * Shows one cart line as a row with its details, quantity steps, total and delete button. The card
 * holds a position in the hub's cart, not a line, and reads the line again whenever the hub
 * reports a change. Clicks are passed to the hub, which owns the cart; the card edits nothing
 * itself. Removal goes through a question first, and its answer is applied only if the same line
 * is still at that position.
 */
#include "menu/screens/cart_item_card.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"
#include "menu/menu_screen_provider.h"
#include "menu/screens/line_detail_rows.h"
#include "menu/screens/menu_dialog.h"
#include "menu/screens/menu_text.h"
#include "menu/screens/remove_item_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace kv {
namespace {

// The radius of 14px is half the fixed side of 28, which makes the button a circle; a change to
// one needs the other.
QToolButton* stepButton(const QString& text, const QString& name, const QString& accessible) {
    const CustomColors colors;
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(text);
    button->setAccessibleName(accessible);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(28, 28);
    button->setFont(KitFonts::poppins(17, 600));
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 14px;"
                                         " color: white; background: %1; padding: 0px; }"
                                         "QToolButton:pressed { background: %2; }")
                              .arg(colors.primaryColor.name(), colors.placeOrderColor.name()));
    return button;
}

QIcon deleteIcon() {
    QPixmap picture(QSize(36, 36));
    // A new QPixmap has undefined content, so it is cleared before the picture is drawn onto it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    SvgPicture::paint(painter, QStringLiteral(":/assets/delete_bin.svg"), QRectF(0, 0, 36, 36),
                      Qt::white);
    return QIcon(picture);
}

} // namespace

// Takes the shared hub from the registry; the other constructor accepts a given one and does all
// the work.
CartItemCard::CartItemCard(int position, QWidget* parent)
    : CartItemCard(AppRegistry::get<MenuScreenProvider>(), position, parent) {}

// The hub is kept by reference and must outlive the card. The child widgets are created without a
// parent and get this card as theirs when the layout installed on it takes them in.
CartItemCard::CartItemCard(MenuScreenProvider& hub, int position, QWidget* parent)
    : QWidget(parent), m_hub(hub), m_position(position),
      m_details(new LineDetailRows(QStringLiteral("cartItem"), false)),
      m_minus(
          stepButton(QString(QChar(0x2212)), QStringLiteral("cartItemMinus"), l10n(u"Decrease"))),
      m_quantity(new MenuLabel(QString(), nullptr, Qt::AlignCenter)),
      m_plus(stepButton(QStringLiteral("+"), QStringLiteral("cartItemPlus"), l10n(u"Increase"))),
      m_total(new MenuLabel(QString(), nullptr, Qt::AlignTrailing | Qt::AlignVCenter)),
      m_delete(new QToolButton) {
    setObjectName(QStringLiteral("cartItemCard"));
    const CustomColors colors;

    m_quantity->setObjectName(QStringLiteral("cartItemQty"));
    // A minimum rather than a fixed width, so the box can grow for a longer number.
    m_quantity->setMinimumWidth(34);
    m_quantity->setFixedHeight(26);
    m_quantity->setFont(KitFonts::poppins(14, 600));
    m_quantity->setStyleSheet(QStringLiteral("QLabel { border: 1px solid %1; border-radius: 5px;"
                                             " color: %2; padding: 0px 4px; }")
                                  .arg(colors.cardBorderColor.name(), colors.slateColor.name()));

    m_total->setObjectName(QStringLiteral("cartItemTotal"));
    m_total->setFont(KitFonts::poppins(14, 600));
    m_total->setMinimumWidth(84);
    QPalette palette = m_total->palette();
    palette.setColor(QPalette::WindowText, colors.slateColor);
    m_total->setPalette(palette);

    m_delete->setObjectName(QStringLiteral("cartItemDelete"));
    m_delete->setAccessibleName(AppLocalizations::of(this)->text(u"Delete"));
    m_delete->setCursor(Qt::PointingHandCursor);
    m_delete->setIcon(deleteIcon());
    m_delete->setIconSize(QSize(16, 16));
    m_delete->setFixedSize(28, 28);
    const QColor red = QColor::fromRgba(MaterialColors::red500);
    // darker(120) divides the colour's brightness by 1.2 for the pressed state.
    m_delete->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 14px;"
                                           " background: %1; }"
                                           "QToolButton:pressed { background: %2; }")
                                .arg(red.name(), red.darker(120).name()));

    auto* steps = new QHBoxLayout;
    steps->setSpacing(6);
    steps->setAlignment(Qt::AlignVCenter);
    steps->addWidget(m_minus);
    steps->addWidget(m_quantity);
    steps->addWidget(m_plus);

    auto* row = new QHBoxLayout(this);
    // The bottom margin is one pixel larger than the top one, and paintEvent draws the divider in
    // the lowest pixel row.
    row->setContentsMargins(10, 10, 10, 11);
    row->setSpacing(10);
    // Only the details have a stretch factor, so they take the spare width and the controls stay
    // at the trailing end.
    row->addWidget(m_details, 1);
    row->addLayout(steps);
    row->addWidget(m_total);
    row->addWidget(m_delete);

    connect(m_minus, &QToolButton::clicked, this, &CartItemCard::minus);
    connect(m_plus, &QToolButton::clicked, this, &CartItemCard::plus);
    connect(m_delete, &QToolButton::clicked, this, &CartItemCard::remove);
    connect(&m_hub, &MenuScreenProvider::changed, this, &CartItemCard::refresh);
    // Fills the labels at once, as they start empty and would otherwise wait for the hub's next
    // change.
    refresh();
}

void CartItemCard::refresh() {
    const QList<CartLine>& lines = m_hub.cartItemList();
    // The cart may have shrunk since the card was made. With two lines left, a card at position 2
    // stops here and keeps its last texts.
    if (m_position < 0 || m_position >= lines.size()) return;
    const CartLine& line = lines.at(m_position);
    const QString currency = AppPref::getShopCurrency().value_or(QString());
    m_details->show(line);
    m_quantity->setText(QString::number(line.orderItemQty()));
    m_total->setText(line.lineTotalText(currency));
    // The divider depends on the number of lines, which can change while this card's texts stay
    // the same, so a repaint is requested explicitly.
    update();
}

QString CartItemCard::quantityText() const {
    return m_quantity->text();
}

QString CartItemCard::totalText() const {
    return m_total->text();
}

// True for all lines but the last: of three lines, positions 0 and 1 have a divider and 2 has
// none. The size is signed, so an empty cart gives -1 and no divider.
bool CartItemCard::drawsDivider() const {
    return m_position < m_hub.cartItemList().size() - 1;
}

void CartItemCard::paintEvent(QPaintEvent*) {
    if (!drawsDivider()) return;
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), CustomColors().paleTealColor);
}

void CartItemCard::plus() {
    if (m_position < m_hub.cartItemList().size()) m_hub.increaseCartLine(m_position);
}

void CartItemCard::minus() {
    if (m_position >= m_hub.cartItemList().size()) return;
    // When the hub answers false the cashier is asked, and a yes then leads to removeCartLine, not
    // to the deleteCartLine of the delete button.
    if (!m_hub.decreaseCartLine(m_position)) askThenRemove(false);
}

void CartItemCard::remove() {
    if (m_position < m_hub.cartItemList().size()) askThenRemove(true);
}

// Callers must have checked the position, because at() below requires a valid index. wholeLine
// selects which hub call follows a yes.
void CartItemCard::askThenRemove(bool wholeLine) {
    // A further click while the question is visible is ignored, so no second one is stacked on it.
    if (m_question && m_question->isVisible()) return;
    // The line's JSON text serves as its identity, since a position can come to mean another line
    // while the question is open.
    const std::string askedAbout = m_hub.cartItemList().at(m_position).jsonText();
    auto* question = new RemoveItemDialog(this);
    m_question = question;
    // The screens may rebuild this tile while the question is open; the answer works on the
    // hub alone, and only on the line it was asked about.
    MenuScreenProvider* hub = &m_hub;
    const int position = m_position;
    // With the hub as context object instead of this card, the connection does not end when the
    // card is destroyed. The lambda therefore captures copies and never touches this.
    connect(question, &RemoveItemDialog::answered, hub,
            [hub, position, askedAbout, question, wholeLine](bool yes) {
                if (!yes) return;
                const QList<CartLine>& lines = hub->cartItemList();
                if (position < lines.size() && lines.at(position).jsonText() == askedAbout) {
                    if (wholeLine)
                        hub->deleteCartLine(position);
                    else
                        hub->removeCartLine(position);
                }
                // Reached after every yes, also when the line was gone and the cart was left
                // alone.
                MenuDialog::closeOwn(question);
            });
    MenuDialog::open(this, question, MenuDialog::Placement::Centred);
}

} // namespace kv
