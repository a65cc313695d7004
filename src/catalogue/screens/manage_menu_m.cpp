/*
 * Runs the phone catalogue page: an app bar, a strip of tabs that can be dragged sideways, one tab
 * page at a time, a floating add button and a drawer. Taps and swipes meet in setCurrentTab(),
 * which replaces the page, centres the tab in its strip and gives the add button its label. The
 * same tab index then decides in openAdd() which sheet the button opens. The add button lies
 * outside the layout, so it is placed by hand after each resize and tab change, and kept below an
 * open drawer.
 */
#include "catalogue/screens/manage_menu_m.h"

#include "catalogue/add_item_form.h"
#include "catalogue/general_helper.h"
#include "catalogue/screens/add_choices_sheet_m.h"
#include "catalogue/screens/add_item_sheet_m.h"
#include "catalogue/screens/add_sheet_m.h"
#include "catalogue/screens/add_variant_sheets.h"
#include "catalogue/screens/admin_panel_m.h"
#include "catalogue/screens/all_categories_m.h"
#include "catalogue/screens/all_choices_m.h"
#include "catalogue/screens/all_extras_m.h"
#include "catalogue/screens/all_items_m.h"
#include "catalogue/screens/all_products.h"
#include "catalogue/screens/all_variant_m.h"
#include "catalogue/screens/owner_bars.h"
#include "catalogue/screens/tab_swipe.h"
#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/page_guard.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/cashier_drawer.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/helper.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/screens/svg_picture.h"
#include "shell/screens/support_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <functional>

namespace kv {

namespace {

// The tab labels, in tab order.
constexpr const char16_t* kManageMenuMTabLabels[ManageMenuM::tabCount] = {
    u"All", u"Items", u"Categories", u"Variant", u"Choices", u"Extras"};

// The numbers are positions in kManageMenuMTabLabels, and manageMenuMAddLabel() and openAdd()
// count the same way, so a tab that is added or moved has to change in all four. The page comes
// back without a parent; setCurrentTab() gives it one through the layout.
QWidget* manageMenuMTabPage(int index) {
    switch (index) {
    case 0:
        return new AllProducts;
    case 1:
        return new AllItemsM;
    case 2:
        return new AllCategoriesM;
    case 3:
        return new AllVariantM;
    case 4:
        return new AllChoicesM;
    default:
        return new AllExtrasM;
    }
}

// The floating button's label for a tab; empty on Categories, which has none.
QString manageMenuMAddLabel(int index) {
    // The empty text has a use beyond the label: handleTabIndex() hides the button for it.
    switch (index) {
    case 0:
    case 1:
        return l10n(u"Add Item");
    case 3:
        return l10n(u"Add Variant");
    case 4:
        return l10n(u"Add Choices");
    case 5:
        return l10n(u"Add Extra");
    default:
        return QString();
    }
}

// One tab of the strip: its label, in the primary colour and underlined while selected.
class ManageMenuMTab : public QAbstractButton {
public:
    ManageMenuMTab(const QString& objectName, const QString& label) {
        setObjectName(objectName);
        setText(label);
        setAccessibleName(label);
        // A click toggles a checkable button by itself, so setCurrentTab() sets the checked state
        // of each tab again after a tap.
        setCheckable(true);
        KitAccessible::setRole(this, QAccessible::PageTab);
        setCursor(Qt::PointingHandCursor);
        setFont(KitFonts::poppins(14, 500));
        setFixedHeight(44);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const CustomColors colors;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(font());
        painter.setPen(isChecked() ? colors.primaryColor : colors.darkGreyColor);
        // The 8 pixels are the 4 left free on each side in the rectangle below. The 3 taken off at
        // the bottom are the height of the underline, so the label is centred above it.
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, width() - 8);
        painter.drawText(rect().adjusted(4, 0, -4, -3), Qt::AlignCenter, shown);
        if (isChecked()) painter.fillRect(QRect(0, height() - 3, width(), 3), colors.primaryColor);
    }
};

// Drags the tab strip sideways under a press that travels along it, as a finger moves a phone's
// tab bar; a press that has travelled that far is a drag, so the tab under it is not chosen.
class ManageMenuMStripDrag : public QObject {
public:
    // The strip is also the parent, so the filter lives as long as the scroll area it points to.
    explicit ManageMenuMStripDrag(QScrollArea* strip) : QObject(strip), m_strip(strip) {}

    // The filter sits on each tab because the tabs cover the strip and are the widgets that get
    // the mouse events.
    void watch(QAbstractButton* tab) { tab->installEventFilter(this); }

protected:
    // A press is noted and passed on, so the tab goes down as usual. Moves are passed on until
    // they add up to a drag, then they scroll the strip and are swallowed. The release is passed
    // on too, so a press that never became a drag still chooses its tab.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // While a tab is being destroyed it is no button any more.
        auto* tab = qobject_cast<QAbstractButton*>(watched);
        if (!tab) return QObject::eventFilter(watched, event);
        QScrollBar* bar = m_strip->horizontalScrollBar();
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() != Qt::LeftButton) break;
            m_pressed = true;
            m_dragging = false;
            // Measured on the screen and not within the tab: the tab moves along with the strip,
            // so a position inside it would change with each scroll and spoil the measure.
            m_start = press->globalPosition().toPoint().x();
            m_startValue = bar->value();
            break;
        }
        case QEvent::MouseMove: {
            if (!m_pressed) break;
            const int travel =
                static_cast<QMouseEvent*>(event)->globalPosition().toPoint().x() - m_start;
            // The threshold counts only until the drag starts; after that the strip also follows
            // when the finger comes back near its start. With a threshold of 10, a press at 200
            // and the bar at 60, a move to 195 does nothing and a move to 170 sets the bar to 90,
            // or to 30 from right to left.
            if (!m_dragging && std::abs(travel) < QApplication::startDragDistance()) break;
            m_dragging = true;
            // Right to left the strip starts at its right end, so the bar runs the other way.
            const bool rtl = m_strip->layoutDirection() == Qt::RightToLeft;
            bar->setValue(m_startValue + (rtl ? travel : -travel));
            // Not down any more, so the release that ends the drag does not choose the tab.
            tab->setDown(false);
            // Swallowed because a pressed QAbstractButton that sees the pointer inside its bounds
            // goes down again, and the release would then count as a click.
            return true;
        }
        case QEvent::MouseButtonRelease:
            m_pressed = false;
            m_dragging = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QScrollArea* m_strip;
    bool m_pressed = false;
    bool m_dragging = false;
    int m_start = 0;
    int m_startValue = 0;
};

// The floating add button: the add picture and the label, centred together on a primary fill;
// the picture comes first in the reading direction.
class ManageMenuMAddButton : public QPushButton {
public:
    // The button belongs to the page but to no layout; placeAddButton() gives it its place and
    // size.
    explicit ManageMenuMAddButton(QWidget* parent) : QPushButton(parent) {
        setObjectName(QStringLiteral("manageMenuMAddButton"));
        setCursor(Qt::PointingHandCursor);
        setFont(KitFonts::poppins(15, 600));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const CustomColors colors;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(isDown() ? colors.primaryColor.darker(115) : colors.primaryColor);
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
        const int picture = 20;
        const int gap = 8;
        const int textWidth = fontMetrics().horizontalAdvance(text());
        // Centres picture, gap and text as one group. In a button 240 wide with a text of 92,
        // start is (240 - 20 - 8 - 92) / 2 = 60: the picture begins at 60 and the text at 88. From
        // right to left the text begins at 60 and the picture at 240 - 60 - 20 = 160, which leaves
        // the same gap of 8.
        const int start = (width() - picture - gap - textWidth) / 2;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QRect pictureRect(rtl ? width() - start - picture : start, (height() - picture) / 2,
                                picture, picture);
        SvgPicture::paint(painter, QStringLiteral(":/assets/catalogue_add.svg"), pictureRect);
        const QRect label(rtl ? start : start + picture + gap, 0, textWidth + 2, height());
        painter.setPen(Qt::white);
        painter.setFont(font());
        painter.drawText(label, Qt::AlignVCenter | Qt::AlignLeft, text());
    }
};

// Draws at twice the size and marks the pixmap with a ratio of 2, so the icon stays sharp on dense
// screens. For size 22 the pixmap has 44 by 44 pixels, while the painter still works in
// coordinates from 0 to 22.
QIcon manageMenuMIcon(const QString& resource, int size) {
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    SvgPicture::paint(painter, resource, QRectF(0, 0, size, size));
    return QIcon(pixmap);
}

// "Confirm Deletion?": white with rounded top corners, nine tenths of the screen's width high.
class ManageMenuMDeleteSheet : public VariantSheetFrame {
public:
    // The height comes from the caller, which knows the page's width. It is set as the fixed
    // height and also kept for sizeHint(), so that both give the same figure.
    explicit ManageMenuMDeleteSheet(int height) : m_height(height) {
        setObjectName(QStringLiteral("manageMenuMDeleteSheet"));
        setFixedHeight(height);
        const CustomColors colors;
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(20, 14, 20, 20);
        layout->setSpacing(10);
        auto* top = new QHBoxLayout;
        top->addStretch(1);
        auto* close = new QToolButton;
        close->setObjectName(QStringLiteral("manageMenuMDeleteClose"));
        close->setAccessibleName(AppLocalizations::of(this)->text(u"Close"));
        close->setIcon(manageMenuMIcon(QStringLiteral(":/assets/frame_close.svg"), 22));
        close->setIconSize({22, 22});
        close->setAutoRaise(true);
        close->setCursor(Qt::PointingHandCursor);
        top->addWidget(close);
        layout->addLayout(top);
        layout->addWidget(
            new SvgPicture(QStringLiteral(":/assets/frame_delete_sheet.svg"), {96, 96}), 0,
            Qt::AlignHCenter);
        auto* title = FrameWidgets::text(QStringLiteral("manageMenuMDeleteTitle"),
                                         QStringLiteral("Confirm Deletion?"), 20, 700);
        title->setAlignment(Qt::AlignCenter);
        layout->addWidget(title);
        auto* message =
            FrameWidgets::text(QStringLiteral("manageMenuMDeleteMessage"),
                               QStringLiteral("Are you sure you want to Delete\nyour account ?"),
                               15, 400, colors.mutedGreyColor);
        message->setAlignment(Qt::AlignCenter);
        layout->addWidget(message);
        // Takes up the height left over, which keeps the buttons at the foot of the sheet whatever
        // its height.
        layout->addStretch(1);
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(14);
        auto* cancel = AlertDialogPanel::actionButton(
            QStringLiteral("Cancel"), QColor(MaterialColors::red500), Qt::white, 8, 15);
        cancel->setObjectName(QStringLiteral("manageMenuMDeleteCancel"));
        cancel->setMinimumHeight(46);
        auto* yes = AlertDialogPanel::actionButton(QStringLiteral("Yes, Delete"), Qt::white,
                                                   Qt::black, 8, 15, 500, colors.cardBorderColor);
        yes->setObjectName(QStringLiteral("manageMenuMDeleteYes"));
        yes->setMinimumHeight(46);
        buttons->addWidget(cancel, 1);
        buttons->addWidget(yes, 1);
        layout->addLayout(buttons);
        // Shared by the close icon and "Cancel"; it takes away only the route this sheet is on.
        const auto closeSheet = [this] { Navigator::closeOwnRoute(this); };
        connect(close, &QToolButton::clicked, this, closeSheet);
        connect(cancel, &QPushButton::clicked, this, closeSheet);
        // The page opens over the sheet, which is there again on the way back.
        connect(yes, &QPushButton::clicked, this, [this] {
            // Nothing is deleted by this button: it only opens the account deletion page, and only
            // if both the navigator and the page are there.
            Navigator* navigator = Navigator::of(this);
            QWidget* page = SharedPages::make(SharedPages::Page::DeleteAccount, true);
            if (navigator && page) navigator->push(page);
        });
    }

    // The route stack places a sheet by its hint.
    QSize sizeHint() const override { return {QWidget::sizeHint().width(), m_height}; }

private:
    int m_height;
};

} // namespace

// The order of the steps matters: the strip, the page host and the add button are all used by
// setCurrentTab(), so that call comes last. The item form is a child of this page and not of a
// sheet, so it outlives each add sheet that works on it.
ManageMenuM::ManageMenuM(QWidget* parent) : QWidget(parent), m_addItemForm(new AddItemForm(this)) {
    setObjectName(QStringLiteral("ManageMenuM"));
    // The categories for the tabs and the pickers, started without waiting.
    [[maybe_unused]] auto categories = AppRegistry::get<GeneralHelper>().getCategoryData();

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* menu = new QToolButton;
    menu->setObjectName(QStringLiteral("drawerButton"));
    menu->setAccessibleName(AppLocalizations::of(this)->text(u"Menu"));
    menu->setIcon(manageMenuMIcon(QStringLiteral(":/assets/frame_menu.svg"), 24));
    menu->setIconSize({24, 24});
    menu->setAutoRaise(true);
    menu->setCursor(Qt::PointingHandCursor);
    // m_drawer is made only later, by buildDrawer(), which is early enough because no click can
    // arrive before the constructor ends. The raise puts the drawer above the add button, which
    // placeAddButton() brings to the front.
    connect(menu, &QToolButton::clicked, this, [this] {
        m_drawer->open();
        m_drawer->raise();
    });
    page->addWidget(OwnerBars::phoneAppBar(QStringLiteral("manageMenuMAppBar"), menu,
                                           QStringLiteral("manageMenuMAdmin"), false));

    m_tabStrip = new QScrollArea;
    m_tabStrip->setObjectName(QStringLiteral("manageMenuMTabStrip"));
    m_tabStrip->setFrameShape(QFrame::NoFrame);
    m_tabStrip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tabStrip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tabStrip->setFixedHeight(44);
    m_tabStrip->viewport()->setAutoFillBackground(false);
    auto* strip = new QWidget;
    auto* drag = new ManageMenuMStripDrag(m_tabStrip);
    auto* tabs = new QHBoxLayout(strip);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(0);
    for (int i = 0; i < tabCount; ++i) {
        auto* tab = new ManageMenuMTab(QStringLiteral("manageMenuMTab_%1").arg(i),
                                       l10n(kManageMenuMTabLabels[i]));
        // The index is captured by value, so each tab keeps its own number. It is also the tab's
        // place in m_tabs, which setCurrentTab() and centreCurrentTab() rely on.
        connect(tab, &QAbstractButton::clicked, this, [this, i] { setCurrentTab(i); });
        drag->watch(tab);
        tabs->addWidget(tab);
        m_tabs << tab;
    }
    // The scroll area owns the strip from here on but does not resize it, so resizeEvent() sets
    // the strip's size itself.
    m_tabStrip->setWidget(strip);
    page->addWidget(m_tabStrip);
    page->addWidget(FrameWidgets::horizontalDivider());

    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("manageMenuMTabHost"));
    m_host = host;
    m_pageHost = new QVBoxLayout(host);
    m_pageHost->setContentsMargins(0, 0, 0, 0);
    page->addWidget(host, 1);
    // A swipe over the pages turns to the next or the previous tab, as a tap on its tab would.
    new TabSwipe(host, [this](int step) { setCurrentTab(m_currentTab + step); });

    // Made a direct child of the page and left out of the layout, so it floats over the tab pages
    // instead of taking height from them.
    m_addButton = new ManageMenuMAddButton(this);
    connect(m_addButton, &QPushButton::clicked, this, &ManageMenuM::openAdd);

    buildDrawer();
    setCurrentTab(0);
}

// Fills the drawer from three small helpers: add makes an entry, closed wraps an action so that
// the drawer shuts first, and replaceWith puts another page in this one's place. The entries keep
// copies of the helpers, since their actions run long after this method has returned.
void ManageMenuM::buildDrawer() {
    m_drawer = new CashierDrawer(this, false, 300);
    m_drawer->entries()->addSpacing(40);
    const auto add = [this](const char* name, const char* icon, const QString& label,
                            std::function<void()> tap) {
        DrawerRow* entry = m_drawer->addEntry(QString::fromLatin1(name), QString::fromLatin1(icon),
                                              label, std::move(tap));
        entry->setBoxed(true);
        return entry;
    };
    // Most entries close the drawer before they act.
    const auto closed = [this](std::function<void()> then) {
        return [this, then] {
            m_drawer->close();
            then();
        };
    };
    const auto replaceWith = [this](QWidget* next) {
        Navigator* navigator = Navigator::of(this);
        Route* route = Navigator::routeOf(this);
        // The new page is already built when it gets here and has no owner yet, so it is deleted
        // if it cannot be placed. A null page is covered as well, because deleting null does
        // nothing.
        if (!navigator || !route || !next) {
            delete next;
            return;
        }
        navigator->replace(route, next);
    };
    add("drawerHome", ":/assets/frame_drawer_home.svg", l10n(u"Home"),
        closed([replaceWith] { replaceWith(new AdminPanelM); }));
    // Reports is pushed over this page, which stays beneath it on the stack, while Home, Inventory
    // and Need Help replace this page.
    add("drawerReports", ":/assets/frame_report.svg", l10n(u"Reports"), closed([this] {
            Navigator* navigator = Navigator::of(this);
            QWidget* next = SharedPages::make(SharedPages::Page::Reports, true);
            if (navigator && next) navigator->push(next);
        }));
    // The stock page takes this page's place at once; the drawer goes with the page.
    add("drawerInventory", ":/assets/frame_inventory.svg", l10n(u"Inventory"),
        [replaceWith] { replaceWith(SharedPages::make(SharedPages::Page::Inventory, true)); });
    add("drawerSync", ":/assets/frame_sync_menu.svg", l10n(u"Sync"), closed([] {}));
    add("drawerNeedHelp", ":/assets/frame_support.svg", l10n(u"Need Help") + u'?',
        closed([replaceWith] { replaceWith(new SupportPage); }));
    DrawerRow* remove =
        add("drawerDeleteAccount", ":/assets/frame_delete_account.svg", l10n(u"Delete Account"),
            closed([this] { showDeleteAccountBottomSheet(); }));
    remove->setCaptionColor(QColor(MaterialColors::red500));
    DrawerRow* logout = add("drawerLogout", ":/assets/frame_logout.svg", l10n(u"Logout"),
                            closed([this] { CustomAlertDialog().showLogOutAlertDialog(this); }));
    logout->setCaptionColor(QColor(MaterialColors::red500));
    // Keeps the entries together at the top of the drawer.
    m_drawer->entries()->addStretch(1);
}

void ManageMenuM::setCurrentTab(int index) {
    // The range check lets the swipe handler pass on any step: on the last tab a step of 1 gives 6
    // and on the first a step of -1 gives -1, and both are ignored. The tab already shown is not
    // rebuilt either, so tapping it keeps its page as it is.
    if (index >= 0 && index < tabCount && index != m_currentTab) {
        m_currentTab = index;
        // A tab page is made afresh each time it shows, so it loads its list again.
        delete m_page;
        m_page = manageMenuMTabPage(index);
        m_pageHost->addWidget(m_page);
        centreCurrentTab();
        handleTabIndex();
    }
    // A tap on the tab shown would untick it.
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs[i]->setChecked(i == m_currentTab);
}

void ManageMenuM::centreCurrentTab() {
    // Centred as far as the strip allows, so the tabs on both sides of it stay in sight and the
    // ones beyond the edge can be reached by a tap on their neighbour.
    QAbstractButton* tab = m_tabs.value(m_currentTab);
    QWidget* strip = m_tabStrip->widget();
    if (!tab || !strip) return;
    // Applies pending layout changes first. After resizeEvent() has set new tab widths, the
    // geometry read below would otherwise still be the old one.
    if (strip->layout()) strip->layout()->activate();
    // Measured from the strip's start, which is its right end in a right-to-left layout.
    const int start = layoutDirection() == Qt::RightToLeft
                          ? strip->width() - tab->geometry().right() - 1
                          : tab->geometry().left();
    // Puts the tab's middle at the viewport's middle, and the bar holds the result within its
    // range. With tabs of 108 in a viewport of 400, the bar runs from 0 to 648 - 400 = 248. Tab 3
    // gives 324 + 54 - 200 = 178, tab 0 gives -146 and stays at 0, and tab 5 gives 394 and stops
    // at 248. From right to left the extra -1 above is needed because QRect's right() is the last
    // pixel inside the rectangle.
    m_tabStrip->horizontalScrollBar()->setValue(start + tab->width() / 2 -
                                                m_tabStrip->viewport()->width() / 2);
}

// Runs after a tab change and after a language change, as both can alter the label. An empty label
// hides the button.
void ManageMenuM::handleTabIndex() {
    const QString label = manageMenuMAddLabel(m_currentTab);
    m_addButton->setText(label);
    m_addButton->setVisible(!label.isEmpty());
    placeAddButton();
}

void ManageMenuM::placeAddButton() {
    // Three fifths of the page's width, but at least 220, and never more than leaves 16 free on
    // each side. A page 400 wide gives 240, one 320 wide gives 220 instead of 192, and one 200
    // wide gives 168.
    const int buttonWidth = std::min(width() - 32, std::max(220, width() * 3 / 5));
    const int buttonHeight = 50;
    m_addButton->setGeometry((width() - buttonWidth) / 2, height() - buttonHeight - 18, buttonWidth,
                             buttonHeight);
    // Raising the button keeps it above the page host, but would also lift it over an open drawer,
    // so the drawer is raised again after it.
    m_addButton->raise();
    if (m_drawer && m_drawer->isOpen()) m_drawer->raise();
}

// The cases match manageMenuMAddLabel(). Tabs 0 and 1 share the item sheet, and tabs 3 and 5 share
// one sheet that the extra argument switches over to extras. Categories falls to the default, and
// its button is hidden anyway.
void ManageMenuM::openAdd() {
    switch (m_currentTab) {
    case 0:
    case 1:
        showAddItemBottomSheet();
        break;
    case 3:
        AddSheetM::showAddBottomSheet(this);
        break;
    case 4:
        showAddChoicesBottomSheet();
        break;
    case 5:
        AddSheetM::showAddBottomSheet(this, true);
        break;
    default:
        break;
    }
}

QCoro::Task<void> ManageMenuM::fetchData() {
    // The page can be closed while the choices load. The guard is taken before the wait and asked
    // after it, so update() is not called on a page that is gone.
    const PageGuard page(this);
    auto loading = AppRegistry::get<GeneralHelper>().getChoicesData();
    co_await std::move(loading);
    if (page) update();
}

void ManageMenuM::showAddItemBottomSheet() {
    // The sheet works on the page's own form, the same one each time. It is checked for null
    // before its signal is connected.
    AddItemSheetM* sheet = AddItemSheetM::showAddItemBottomSheet(this, m_addItemForm);
    if (sheet) connect(sheet, &AddItemSheetM::added, this, [this] { update(); });
}

void ManageMenuM::showAddChoicesBottomSheet() {
    // The callback may run after this page has been destroyed, so it holds a guarded pointer and
    // checks it before it starts fetchData().
    const QPointer<ManageMenuM> self(this);
    AddChoicesSheetM::showAddChoicesBottomSheet(this, [self] {
        if (!self) return;
        [[maybe_unused]] auto loading = self->fetchData();
    });
}

Route* ManageMenuM::showDeleteAccountBottomSheet() {
    Navigator* navigator = Navigator::of(this);
    if (!navigator) return nullptr;
    // The height follows from the width at the moment of opening: a page 400 wide gives a sheet
    // 360 high. The sheet does not change its height afterwards.
    return navigator->push(new ManageMenuMDeleteSheet(width() * 9 / 10), RouteKind::BottomSheet,
                           true);
}

void ManageMenuM::paintEvent(QPaintEvent* event) {
    // The bars are painted by the page, not by themselves.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Painted after the white and over it, so only the area of the tab pages is off-white and the
    // bars around it stay white.
    painter.fillRect(m_host->geometry(), CustomColors().offWhiteColor);
    QWidget::paintEvent(event);
}

void ManageMenuM::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // 3.7 tabs fill the width, so the strip shows there are more.
    const int tabWidth = std::max(60, int(width() / 3.7));
    for (QAbstractButton* tab : std::as_const(m_tabs))
        tab->setFixedWidth(tabWidth);
    // The strip gets its full width before centreCurrentTab() runs, because that measures the tabs
    // inside it and moves the bar within the range this width allows.
    if (QWidget* strip = m_tabStrip->widget()) strip->setFixedSize(tabWidth * tabCount, 44);
    centreCurrentTab();
    placeAddButton();
}

void ManageMenuM::changeEvent(QEvent* event) {
    // The tabs hold texts already translated, so they are looked up again from the label table.
    // handleTabIndex() does the same for the add button and leaves the tab page in place.
    if (event->type() == QEvent::LanguageChange) {
        for (int i = 0; i < m_tabs.size(); ++i)
            m_tabs[i]->setText(l10n(kManageMenuMTabLabels[i]));
        handleTabIndex();
    }
    QWidget::changeEvent(event);
}

} // namespace kv
