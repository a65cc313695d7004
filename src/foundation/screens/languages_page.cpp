/*
 * Builds the language page and carries a choice through to a new root page. The search text
 * narrows m_languages into m_shown, and rebuildList turns m_shown into tiles inside the scroll
 * area. A click on a tile's box reaches choose, which moves the ticks, stores the choice and has
 * the navigator put a fresh root in this page's place. m_selected holds a display name, not a
 * code, and a tile is ticked when its name equals it. The back arrow swaps the page for the
 * cashier home in the same way.
 */
#include "foundation/screens/languages_page.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/custom_square_check_box.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/responsive.h"
#include "foundation/screens/shared_pages.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv {
namespace {

// The page's white body under the brand-coloured bar.
void paintWhite(QWidget* widget) {
    // A plain widget paints its palette's Window colour only with auto-fill on; the colour alone
    // would not show.
    widget->setAutoFillBackground(true);
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, Qt::white);
    widget->setPalette(colours);
}

QIcon searchIcon() {
    QPixmap pixmap(40, 40);
    // A new pixmap holds undefined pixels, so it is cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(CustomColors().mutedGreyColor, 3.5);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawEllipse(QRectF(7, 7, 19, 19));
    // The circle's centre is (16.5, 16.5) and its radius 9.5; the handle starts about 10.6 from
    // the centre, inside the 3.5-wide stroke that reaches 11.25, so no gap shows.
    painter.drawLine(QPointF(24, 24), QPointF(33, 33));
    return QIcon(pixmap);
}

} // namespace

// The box is made without a parent; adding it to the row, which is already this tile's layout,
// makes the tile its owner. The callback goes straight to the box, so the tile takes no part in a
// click.
LanguageCheckboxTile::LanguageCheckboxTile(const QString& displayName, bool ticked,
                                           std::function<void(bool)> onChanged, QWidget* parent)
    : QWidget(parent), m_displayName(displayName),
      m_checkBox(new CustomSquareCheckBox(ticked, std::move(onChanged))) {
    setObjectName(QStringLiteral("languageCheckboxTile"));
    m_checkBox->setObjectName(QStringLiteral("languageCheckbox"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 16, 6);
    row->setSpacing(16);
    row->addWidget(m_checkBox);
    auto* title = new QLabel(displayName);
    title->setObjectName(QStringLiteral("languageCheckboxTileTitle"));
    title->setFont(KitFonts::poppins(16));
    row->addWidget(title, 1);
    KitAccessible::setCaption(m_checkBox, title);
}

bool LanguageCheckboxTile::isTicked() const {
    return m_checkBox->value();
}

// The display name doubles as the key: choose stores it and the tick is decided by comparing it.
// With a changed spelling, a choice stored under the old one no longer ticks a row.
QList<LanguagesPage::Language> LanguagesPage::languages() {
    return {{QStringLiteral("English"), QStringLiteral("en")},
            {QString::fromUtf8("Arabic - عربي"), QStringLiteral("ar")},
            {QString::fromUtf8("Hindi - हिंदी"), QStringLiteral("hi")},
            {QString::fromUtf8("Gujarati - ગુજરાતી"), QStringLiteral("gu")}};
}

// A stored language that matches none of the display names leaves all rows unticked.
LanguagesPage::LanguagesPage(QWidget* parent)
    : QWidget(parent), m_languages(languages()),
      m_selected(AppPref::textOrNull(AppPref::getLanguage())) {
    setObjectName(QStringLiteral("LanguagesPage"));
    paintWhite(this);
    const CustomColors colors;
    const AppLocalizations* texts = AppLocalizations::of(this);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("languagesAppBar"));
    bar->setAutoFillBackground(true);
    QPalette barColours = bar->palette();
    barColours.setColor(QPalette::Window, colors.primaryColor);
    bar->setPalette(barColours);
    bar->setFixedHeight(56);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(4, 0, 16, 0);
    barRow->setSpacing(16);
    auto* back = new QPushButton;
    back->setObjectName(QStringLiteral("languagesBackButton"));
    FrameWidgets::styleWhiteBackButton(back, layoutDirection());
    connect(back, &QPushButton::clicked, this, &LanguagesPage::goBack);
    barRow->addWidget(back);
    auto* title = new QLabel(texts->text(u"Languages"));
    title->setObjectName(QStringLiteral("languagesTitle"));
    title->setFont(KitFonts::poppins(20, 500));
    QPalette white = title->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(white);
    barRow->addWidget(title, 1);
    page->addWidget(bar);

    // These side margins cover only the current-language row and the search field. The list goes
    // straight into the page at full width, and its tiles bring the same 16 pixels themselves.
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, 8);
    body->setSpacing(16);

    auto* current = new QFrame;
    current->setObjectName(QStringLiteral("appLanguageRow"));
    // The rule is tied to the object name because QLabel is a QFrame too: a rule for QFrame would
    // draw the border around both labels inside.
    current->setStyleSheet(
        QStringLiteral("#appLanguageRow { border: 1px solid %1; border-radius: 8px; }")
            .arg(colors.cardBorderColor.name()));
    auto* currentRow = new QHBoxLayout(current);
    currentRow->setContentsMargins(16, 10, 10, 10);
    auto* label = new QLabel(texts->text(u"App Language"));
    label->setFont(KitFonts::poppins(16, 500));
    currentRow->addWidget(label, 1);
    auto* currentValue = new QLabel(m_selected);
    currentValue->setObjectName(QStringLiteral("appLanguageValue"));
    currentValue->setFont(KitFonts::poppins(14, 500));
    currentValue->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: %2; border-radius: 6px;"
                       " padding: 6px 12px; }")
            .arg(colors.paleTealColor.name(), colors.primaryColor.name()));
    currentRow->addWidget(currentValue);
    body->addWidget(current);

    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("languageSearchField"));
    m_search->setPlaceholderText(texts->text(u"Search Language here"));
    m_search->setFont(KitFonts::poppins(15));
    // The action is kept so that changeEvent can place the same icon again.
    m_searchAction = m_search->addAction(searchIcon(), QLineEdit::LeadingPosition);
    m_search->setMinimumHeight(46);
    m_search->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 8px;"
                                           " padding: 0 8px; background: white; }"
                                           "QLineEdit:focus { border-color: %2; }")
                                .arg(colors.cardBorderColor.name(), colors.primaryColor.name()));
    connect(m_search, &QLineEdit::textChanged, this, &LanguagesPage::languageSearchFilter);
    body->addWidget(m_search);
    page->addLayout(body);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the holder grow to the viewport, which gives the stretch under the tiles room to push
    // them to the top.
    scroll->setWidgetResizable(true);
    auto* listHolder = new QWidget;
    paintWhite(listHolder);
    m_list = new QVBoxLayout(listHolder);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    // Outside the catalogue: the page shows it in English in every language.
    m_notFound = new QLabel(QStringLiteral("No Language Found"));
    m_notFound->setObjectName(QStringLiteral("noLanguageFound"));
    m_notFound->setFont(KitFonts::poppins(16, 500));
    m_notFound->setAlignment(Qt::AlignCenter);
    m_notFound->setContentsMargins(0, 32, 0, 0);
    m_list->addWidget(m_notFound);
    m_list->addStretch(1);
    scroll->setWidget(listHolder);
    page->addWidget(scroll, 1);

    // Has to come after the list is set up: rebuildList uses both m_list and m_notFound.
    storeSelectedLanguageData();
}

// Can run before the constructor has made the field; m_searchAction is null until then, so testing
// it also guards m_search, which has no initial value.
void LanguagesPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The field places its icon when the icon is added; a page that moves into a right-to-left
    // window has it put again, at the start of the line.
    if (event->type() == QEvent::LayoutDirectionChange && m_searchAction) {
        m_search->removeAction(m_searchAction);
        m_search->addAction(m_searchAction, QLineEdit::LeadingPosition);
    }
}

void LanguagesPage::storeSelectedLanguageData() {
    m_shown = m_languages;
    rebuildList();
}

// Both sides are lowered before comparing, and only display names are searched. "AR" becomes "ar"
// and finds Arabic and Gujarati. The text is not trimmed: a single space counts as a search and
// finds the three names written with " - ".
void LanguagesPage::languageSearchFilter(const QString& text) {
    if (text.isEmpty()) {
        m_shown = m_languages;
    } else {
        m_shown.clear();
        const QString wanted = text.toLower();
        for (const Language& language : std::as_const(m_languages))
            if (language.displayName.toLower().contains(wanted)) m_shown << language;
    }
    rebuildList();
}

QStringList LanguagesPage::shownLanguages() const {
    QStringList names;
    for (const Language& language : m_shown)
        names << language.displayName;
    return names;
}

// Read from the layout, so the order is that of the rows on screen. The "not found" label fails
// the cast, and the stretch has no widget, which the cast also answers with null.
QList<LanguageCheckboxTile*> LanguagesPage::tiles() const {
    QList<LanguageCheckboxTile*> found;
    for (int i = 0; i < m_list->count(); ++i)
        if (auto* tile = qobject_cast<LanguageCheckboxTile*>(m_list->itemAt(i)->widget()))
            found << tile;
    return found;
}

void LanguagesPage::rebuildList() {
    // tiles() returns a list of its own, so taking widgets out of the layout does not disturb this
    // loop.
    for (LanguageCheckboxTile* tile : tiles()) {
        m_list->removeWidget(tile);
        // Deletion waits for the event loop; until then an old tile, still a child of the holder,
        // would be painted among the new ones.
        tile->hide();
        tile->deleteLater();
    }
    // New tiles go in ahead of the label and the stretch, which stay last. With two matches they
    // take places 0 and 1, the label moves to 2 and the stretch to 3.
    int at = 0;
    for (const Language& language : std::as_const(m_shown)) {
        // The callback holds its own copy of the language, since m_shown is replaced by the next
        // search while m_languages and the tiles live on.
        auto* tile =
            new LanguageCheckboxTile(language.displayName, language.displayName == m_selected,
                                     [this, language](bool) { choose(language); });
        tile->setObjectName(QStringLiteral("languageTile_") + language.code);
        m_list->insertWidget(at++, tile);
    }
    m_notFound->setVisible(m_shown.isEmpty());
}

// Must not rebuild the list: it runs inside the click of one of its tiles, and the language it is
// given belongs to that tile's callback. Choosing the current language again takes the same path.
void LanguagesPage::choose(const Language& language) {
    // Ticking and unticking alike make the row's language the chosen one.
    m_selected = language.displayName;
    // Touches only the tiles now in the list; rows hidden by a search get their tick from
    // m_selected when they are next built.
    for (LanguageCheckboxTile* tile : tiles())
        tile->checkBox()->setValue(tile->displayName() == m_selected);
    // Stored before the root is made, so that a root reading the preferences as it is built meets
    // the new choice. The choice also stays stored when the early return below is taken.
    AppPref::setLanguage(language.displayName);
    AppPref::setLanguageCode(language.code);
    Navigator* navigator = Navigator::of(this);
    Route* own = Navigator::routeOf(this);
    QWidget* root = SharedPages::make(SharedPages::Page::Root, Responsive::isMobile(this));
    if (!navigator || !own || !root) {
        // Only replace hands the root to the navigator, so here it is still this method's to
        // delete; deleting null does nothing.
        delete root;
        return;
    }
    // Takes over this page's place in the stack, so the depth is unchanged and routes above stay.
    // This page is hidden at once but deleted later, which lets the click that led here finish.
    navigator->replace(own, root);
}

// Replaces the page instead of closing its route, so it also works when this is the only route on
// the stack, which the navigator would refuse to close.
void LanguagesPage::goBack() {
    Navigator* navigator = Navigator::of(this);
    Route* own = Navigator::routeOf(this);
    QWidget* home = SharedPages::make(SharedPages::Page::CashierHome, Responsive::isMobile(this));
    if (!navigator || !own || !home) {
        delete home;
        return;
    }
    navigator->replace(own, home);
}

} // namespace kv
