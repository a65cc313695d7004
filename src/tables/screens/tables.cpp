/*
 * Builds the tables page: the action buttons, the colour legend and one card for each stored
 * table, or a picture when there is none. The constructor arranges the same controls differently
 * for phone and desktop, then follows the provider's change signal with redraw(). That method lets
 * one pass run at a time and leaves the work to layOutCards(), which compares the stored keys with
 * those last shown and makes, keeps or deletes cards accordingly. A kept card is not read again,
 * so a change inside a table's record becomes visible only with a new card.
 */
#include "tables/screens/tables.h"

#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"
#include "menu/menu_screen_provider.h"
#include "tables/screens/card_flow_layout.h"
#include "tables/screens/custom_alert_dialog_dine_in_flow.h"
#include "tables/screens/table_card.h"
#include "tables/screens/tables_sync_action.h"
#include "tables/tables_provider.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv {
namespace {

const QColor inactiveColor = QColor(158, 158, 158, 102); // grey at 40 %
constexpr QSize iconSize{18, 18};

QPixmap tintedPixmap(const QString& picture, const QColor& tint) {
    // The pixmap holds 36 by 36 device pixels at a ratio of 2, so the painter still works in 18 by
    // 18 units and the icon stays sharp on dense screens. The ratio must be set before the painter
    // starts.
    QPixmap pixmap(iconSize * 2);
    pixmap.setDevicePixelRatio(2);
    // A new pixmap has undefined content, so it is cleared before the picture is painted on it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    SvgPicture::paint(painter, picture, QRectF(QPointF(0, 0), QSizeF(iconSize)), tint);
    return pixmap;
}

QFrame* rule(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #D7E1E1;"));
    return line;
}

} // namespace

TablesPage::TablesPage(bool phone, QWidget* parent)
    : QWidget(parent), m_phone(phone), m_hub(&AppRegistry::get<MenuScreenProvider>()),
      m_tables(&AppRegistry::get<TablesProvider>()) {
    setObjectName(phone ? QStringLiteral("TablesM") : QStringLiteral("Tables"));
    // A plain child widget paints no background of its own; with this flag it fills itself with
    // the palette's Window colour, set to white below.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);

    const AppLocalizations* texts = AppLocalizations::of(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(phone ? 10 : 16, phone ? 8 : 12, phone ? 10 : 16, 8);
    layout->setSpacing(phone ? 8 : 12);

    const QString plus = QStringLiteral(":/assets/tables_plus.svg");
    auto* add = actionButton(QStringLiteral("addTableButton"), texts->text(u"Add Table"), plus);
    connect(add, &QPushButton::clicked, this, [this] {
        CustomAlertDialogDineInFlow().showAddTableAlertDialog(this);
        // The dialog opens on an empty table number.
        m_tables->tableNumberController().clear();
    });
    // Kept as a member because layOutCards() disables it while there is no table to reserve.
    m_reservationButton = actionButton(QStringLiteral("tableReservationButton"),
                                       texts->text(u"Table Reservation"), plus);
    connect(m_reservationButton, &QPushButton::clicked, this,
            [this] { CustomAlertDialogDineInFlow().showReservationTableAlertDialog(this); });
    auto* sync = actionButton(QStringLiteral("syncTableButton"), texts->text(u"Sync Table"),
                              QStringLiteral(":/assets/tables_sync.svg"));
    // The result of run() is dropped, so nothing here waits for the sync or looks at its outcome.
    connect(sync, &QPushButton::clicked, this,
            [this] { [[maybe_unused]] auto run = TablesSyncAction::run(this); });

    // The buttons already exist as children of the page; the branches only decide where they go.
    // The Menu button is the exception, made for the desktop layout alone.
    if (phone) {
        auto* top = new QHBoxLayout;
        top->addWidget(titleBar());
        top->addStretch();
        top->addWidget(sync);
        layout->addLayout(top);
        layout->addWidget(rule(this));
        auto* actions = new QHBoxLayout;
        actions->addWidget(add);
        actions->addStretch();
        actions->addWidget(m_reservationButton);
        actions->addStretch();
        layout->addLayout(actions);
        layout->addWidget(legend());
    } else {
        layout->addWidget(rule(this));
        layout->addWidget(titleBar());
        layout->addWidget(rule(this));
        auto* controls = new QHBoxLayout;
        controls->setSpacing(12);
        controls->addWidget(add);
        controls->addWidget(m_reservationButton);
        controls->addStretch();
        // The empty picture name makes actionButton() leave out the icon.
        auto* menu = actionButton(QStringLiteral("tablesMenuButton"), texts->text(u"Menu"), {});
        connect(menu, &QPushButton::clicked, this, [this] { m_hub->updateSelectedOption(1); });
        controls->addWidget(menu);
        controls->addSpacing(12);
        controls->addWidget(sync);
        controls->addWidget(legend());
        layout->addLayout(controls);
    }

    // The empty state fills the table area while the box holds no table.
    m_noTableFound = new QWidget(this);
    m_noTableFound->setObjectName(QStringLiteral("noTableFound"));
    auto* empty = new QVBoxLayout(m_noTableFound);
    empty->addStretch();
    empty->addWidget(new SvgPicture(QStringLiteral(":/assets/NoTableFound.svg"), QSize(240, 200),
                                    m_noTableFound),
                     0, Qt::AlignCenter);
    empty->addStretch(2);
    layout->addWidget(m_noTableFound, 1);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("tablesArea"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_cardArea = new QWidget(m_scroll);
    m_cardArea->setObjectName(QStringLiteral("tablesCards"));
    m_flow = new CardFlowLayout(phone ? 10 : 16, m_cardArea);
    m_flow->setContentsMargins(0, 4, 0, 4);
    m_scroll->setWidget(m_cardArea);
    // The card area and the empty state have the same stretch, and layOutCards() shows just one of
    // them at a time. A hidden widget takes no room in the layout, so the visible one gets the
    // whole area.
    layout->addWidget(m_scroll, 1);

    connect(m_tables, &TablesProvider::changed, this, &TablesPage::redraw);
    // The signal is connected before this first pass, so a change announced while the first cards
    // are being made is noticed too.
    redraw();
}

QWidget* TablesPage::titleBar() {
    auto* title = new QLabel(AppLocalizations::of(this)->text(u"Table Layout"), this);
    title->setObjectName(QStringLiteral("tablesTitle"));
    QFont font = KitFonts::poppins(26, 700);
    // This replaces the 26 given above; only the family and weight of that font remain.
    font.setPointSize(m_phone ? 16 : 20);
    title->setFont(font);
    title->setStyleSheet(QStringLiteral("color: #1E1E1E;"));
    return title;
}

QWidget* TablesPage::legend() {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("tablesLegend"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // The colours are written out here and not taken from TableCard::stateColor(), so a change
    // there does not reach the legend. The names serve as translation keys.
    const std::pair<const char16_t*, QColor> entries[] = {
        {u"Available", QColor::fromRgba(0xFF4CA67B)},
        {u"Reserved", QColor::fromRgba(0xFFEEAD2F)},
        {u"Cooking", QColor::fromRgba(0xFFFF5722)}, // deep orange
    };
    for (const auto& [name, colour] : entries) {
        auto* dot = new QLabel(QStringLiteral("\u25CF"), box);
        dot->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
        dot->setFont(KitFonts::poppins(16));
        auto* text = new QLabel(AppLocalizations::of(this)->text(name), box);
        text->setFont(KitFonts::poppins(m_phone ? 12 : 14));
        row->addSpacing(8);
        row->addWidget(dot);
        row->addWidget(text);
    }
    // On a phone the legend has a row to itself, and the stretch keeps its entries together at the
    // leading edge.
    if (m_phone) row->addStretch();
    return box;
}

QPushButton* TablesPage::actionButton(const QString& objectName, const QString& label,
                                      const QString& picture) {
    const QColor primary = CustomColors().primaryColor;
    auto* button = new QPushButton(label, this);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(KitFonts::poppins(m_phone ? 13 : 15, 500));
    if (!picture.isEmpty()) {
        QIcon icon;
        icon.addPixmap(tintedPixmap(picture, primary), QIcon::Normal);
        // The style sheet recolours the text of a disabled button but not its icon, so the grey
        // version is supplied as a pixmap of its own.
        icon.addPixmap(tintedPixmap(picture, inactiveColor), QIcon::Disabled);
        button->setIcon(icon);
        button->setIconSize(iconSize);
    }
    // The inactive colour is written with its alpha, as #669e9e9e; the plain name() would drop it
    // and give a solid grey.
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: white; border: 1px solid %1;"
                       " border-radius: 6px; padding: %3; }"
                       "QPushButton:pressed { background: #EDF7F6; }"
                       "QPushButton:disabled { color: %2; border-color: %2; }")
            .arg(primary.name(), inactiveColor.name(QColor::HexArgb),
                 m_phone ? QStringLiteral("5px 10px") : QStringLiteral("7px 16px")));
    return button;
}

void TablesPage::redraw() {
    // A new card's overdue check may cancel reservations, which announces a change while the
    // cards are still being made: that change is followed once the present pass is done.
    if (m_redrawing) {
        m_redrawAgain = true;
        return;
    }
    m_redrawing = true;
    do {
        // Cleared before the pass and not after it, so that a change arriving during the pass is
        // kept. Several changes in one pass lead to a single further pass.
        m_redrawAgain = false;
        layOutCards();
    } while (m_redrawAgain);
    m_redrawing = false;
}

void TablesPage::layOutCards() {
    QStringList keys;
    for (const BoxKey& key : m_tables->tableBox().keys())
        keys << key.toString();
    const bool any = !keys.isEmpty();
    // The button and the two areas are set before the early return below, so they are right on the
    // first pass even when the box is empty and the keys equal the still empty m_shown.
    m_reservationButton->setEnabled(any);
    m_noTableFound->setVisible(!any);
    m_scroll->setVisible(any);
    // The same keys in the same order leave the cards untouched. A different order alone is enough
    // to lay them out again.
    if (keys == m_shown) return;

    // Deleting a layout item does not delete its widget: the cards stay children of m_cardArea and
    // are added again below in the new order.
    while (QLayoutItem* item = m_flow->takeAt(0))
        delete item;
    // Going from tables 1 and 2 to 1 and 3 deletes the card of 2, keeps that of 1 and leaves 3 to
    // the next loop. erase() returns the following entry, so the iterator moves on only for kept
    // cards.
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (keys.contains(it.key())) {
            ++it;
            continue;
        }
        delete it.value();
        it = m_cards.erase(it);
    }
    for (const QString& key : keys) {
        TableCard* card = m_cards.value(key);
        if (!card) {
            // Making a card can call redraw() again through the change signal; the guard there
            // only notes it, so m_cards and the layout are not altered in the middle of this loop.
            card = new TableCard(key, m_phone, m_cardArea);
            m_cards.insert(key, card);
        }
        m_flow->addWidget(card);
        // Qt does not show a child by itself when it is created in a parent that is already
        // visible.
        card->show();
    }
    // Recorded last and from the keys read at the start, so a table added or removed during the
    // pass still counts as a difference in the next one.
    m_shown = keys;
}

} // namespace kv
