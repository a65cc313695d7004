/*
 * Draws the phone home page as a header above a scrolling column with a title, a heading and a
 * two-column grid of tiles, each tile running its own action when clicked. The constructor builds
 * the widgets once; redraw() afterwards changes only the title text and the tile sizes. Show,
 * resize and language-change events lead back to redraw(), which relies on the title and tiles
 * already being there. Pages are opened through the Navigator looked up at the moment of the tap,
 * while the system back gesture goes to the exit dialog.
 */
#include "catalogue/screens/admin_panel_m.h"

#include "catalogue/screens/manage_menu_m.h"
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/screens/svg_picture.h"
#include "shell/screens/exit_dialog_m.h"
#include "shell/screens/system_back.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

namespace kv {

namespace {

// A rounded box with a thin primary border: the picture, on a round badge where asked, above
// the caption.
class AdminPanelTile : public QAbstractButton {
public:
    // The font set here also decides how much height paintEvent() keeps free for the caption, so
    // changing it changes the picture's size too.
    AdminPanelTile(const QString& objectName, const QString& caption, const QString& picture,
                   bool badge)
        : m_picture(picture), m_badge(badge) {
        setObjectName(objectName);
        setText(caption);
        setAccessibleName(caption);
        setCursor(Qt::PointingHandCursor);
        setFont(KitFonts::poppins(14, 600));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const CustomColors colors;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colors.primaryColor, 1));
        painter.setBrush(isDown() ? colors.mintBackgroundColor : QColor(Qt::white));
        // The half-pixel inset puts the one-pixel pen inside the widget; without it the outer half
        // of the border would be cut off.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        const QFontMetrics metrics(font());
        const qreal textHeight = metrics.height() * 2;
        // Two caption lines and 24 pixels of gaps come off the height first, and the picture may
        // not pass 45% of the width. With a line height of 21, a tile of 170 by 130 has 130 - 42 -
        // 24 = 64 against 76.5, so the side is 64.
        const qreal side = std::min<qreal>(height() - textHeight - 24, width() * 0.45);
        const QRectF place((width() - side) / 2, 12, side, side);
        if (m_badge) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors.paleTealColor);
            painter.drawEllipse(place);
            // The badge fills the whole square and the picture shrinks around the same centre: a
            // side of 64 leaves 35.2 for the picture.
            const qreal inner = side * 0.55;
            SvgPicture::paint(
                painter, m_picture,
                QRectF(place.center() - QPointF(inner / 2, inner / 2), QSizeF(inner, inner)));
        } else {
            SvgPicture::paint(painter, m_picture, place);
        }
        painter.setPen(Qt::black);
        painter.setFont(font());
        // The box starts 8 below the picture and ends 4 above the tile's lower edge: a picture
        // ending at 76 in a height of 130 gives a caption from 84 to 126.
        const QRectF caption(6, place.bottom() + 8, width() - 12, height() - place.bottom() - 12);
        painter.drawText(caption, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text());
    }

private:
    QString m_picture;
    bool m_badge;
};

} // namespace

AdminPanelM::AdminPanelM(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AdminPanelM"));
    FrameWidgets::paintBackground(this, Qt::white);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("adminPanelMHeader"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(14, 8, 14, 8);
    headerRow->setSpacing(8);
    headerRow->addWidget(new SvgPicture(QStringLiteral(":/assets/frame_pos_logo.svg"), {112, 30}));
    headerRow->addStretch(1);
    headerRow->addWidget(new SvgPicture(QStringLiteral(":/assets/frame_person.svg"), {26, 26}));
    headerRow->addWidget(
        FrameWidgets::text(QStringLiteral("adminPanelMAdmin"), l10n(u"Admin"), 15, 600));
    page->addWidget(header);
    page->addWidget(FrameWidgets::horizontalDivider());

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("adminPanelMScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    FrameWidgets::paintBackground(content, Qt::white);
    auto* body = new QVBoxLayout(content);
    body->setContentsMargins(16, 18, 16, 24);
    body->setSpacing(16);
    m_title = FrameWidgets::text(QStringLiteral("adminPanelMTitle"), QString(), 20, 700);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    body->addWidget(m_title);
    auto* heading =
        FrameWidgets::text(QStringLiteral("adminPanelMHeading"), l10n(u"DashBoard"), 17, 600);
    heading->setAlignment(Qt::AlignCenter);
    body->addWidget(heading);

    struct Tile {
        const char* name;
        QStringView caption;
        const char* picture;
        bool badge;
        std::function<void()> tap;
    };
    // A tap has no effect when the page sits under no navigator or SharedPages returns no widget
    // for the requested page.
    const auto pushShared = [this](SharedPages::Page which) {
        Navigator* navigator = Navigator::of(this);
        if (!navigator) return;
        if (QWidget* next = SharedPages::make(which, true)) navigator->push(next);
    };
    // The order here is the order on the screen, because the grid below places tiles by index
    // alone.
    const QList<Tile> tiles = {
        {"manageMenuTile", u"Manage Menu", ":/assets/frame_manage_menu.svg", false,
         [this] {
             if (Navigator* navigator = Navigator::of(this)) navigator->push(new ManageMenuM);
         }},
        {"manageStaffTile", u"Manage Staff", ":/assets/frame_manage_staff.svg", false,
         [pushShared] { pushShared(SharedPages::Page::ManageStaff); }},
        {"taxSettingTile", u"Tax Setting", ":/assets/frame_settings.svg", true,
         [pushShared] { pushShared(SharedPages::Page::TaxSettings); }},
        {"logoutTile", u"Logout", ":/assets/frame_dashboard_logout.svg", true,
         [this] { CustomAlertDialog().showLogOutAlertDialog(this); }},
    };
    auto* grid = new QGridLayout;
    grid->setSpacing(16);
    for (int i = 0; i < tiles.size(); ++i) {
        const Tile& tile = tiles[i];
        auto* button = new AdminPanelTile(QString::fromLatin1(tile.name), l10n(tile.caption),
                                          QString::fromLatin1(tile.picture), tile.badge);
        const auto tap = tile.tap;
        connect(button, &QAbstractButton::clicked, this, [tap] {
            // Destroying the page also drops this connection together with the captured function,
            // so a local copy keeps the running one alive until it returns.
            const auto run = tap; // the log-out answer may replace this page
            run();
        });
        // Two tiles to a row: index 2, the tax tile, lands in row 1, column 0.
        grid->addWidget(button, i / 2, i % 2);
        m_tiles << button;
    }
    // The tiles have a fixed size, so equal stretches on both sides keep the grid in the middle of
    // a wider page.
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addLayout(grid);
    centred->addStretch(1);
    body->addLayout(centred);
    body->addStretch(1);
    scroll->setWidget(content);
    page->addWidget(scroll, 1);

    SystemBack::install(this, [this] { ExitDialogM::onSystemBack(this, m_exitDialog); });
    redraw();
}

void AdminPanelM::redraw() {
    // Without a stored shop name the title is only the dash and the translated word.
    m_title->setText(AppPref::getShopName().value_or(QString()) + QStringLiteral(" - ") +
                     l10n(u"Admin"));
    // A sixth of the screen's height high, the width over 2.3 wide.
    const QSize tile(std::max(120, int(width() / 2.3)), std::max(110, height() / 6));
    // Both measures come from this page's own size, with lower limits for small windows. 390 by
    // 844 gives tiles of 169 by 140; 240 by 600 would give 104 by 100 and is lifted to 120 by 110.
    for (QAbstractButton* button : std::as_const(m_tiles))
        button->setFixedSize(tile);
}

// A page that is shown again picks up a shop name stored while it was hidden.
void AdminPanelM::showEvent(QShowEvent* event) {
    redraw();
    QWidget::showEvent(event);
}

// The new tile sizes act inside the scroll area and leave the page's own size alone, so this
// handler does not set itself off again.
void AdminPanelM::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    redraw();
}

void AdminPanelM::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) redraw();
    QWidget::changeEvent(event);
}

} // namespace kv
