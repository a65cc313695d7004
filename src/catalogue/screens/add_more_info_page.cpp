/*
 * Lays out three entries and a bottom button under the shared bar and leads on from them through
 * the Navigator. Choices and extras open their pages at once, while variants first wait for a
 * fetch, with a flag against a second press and a PageGuard against a page that has gone. The
 * owner flag in AppPref is read when the button is built, for its caption, and again when it is
 * pressed, for the way on. The side margins follow the width of the page, from the constructor and
 * on each resize.
 */
#include "catalogue/screens/add_more_info_page.h"

#include "catalogue/general_helper.h"
#include "catalogue/screens/add_choices.h"
#include "catalogue/screens/add_extras.h"
#include "catalogue/screens/add_more_info_bar.h"
#include "catalogue/screens/add_variant.h"
#include "catalogue/screens/custom_upload_image_widget.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/page_guard.h"
#include "foundation/screens/custom_elevated_button.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/responsive.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/screens/svg_picture.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace kv {

namespace {

// One text for both the hover tip and the tip shown on a press, so the two always agree.
const QString kAddMoreInfoTip = QStringLiteral(
    "Here you can add different variants, choices & add-ons/toppings of some products with "
    "different price as per size, kgs, grams, etc.");
constexpr int kAddMoreInfoTipMs = 10000;

// The owner sign-in flag; never written (no sign-in before) counts as not an owner, which leads
// on through the set-up checklist.
bool addMoreInfoOwner() {
    return AppPref::getIsAdminLogin().value_or(false);
}

// One full-width entry: caption at the start, arrow at the end; the whole box is the button.
QPushButton* addMoreInfoEntry(const QString& caption, const QString& objectName) {
    const CustomColors colors;
    auto* entry = new QPushButton;
    entry->setObjectName(objectName);
    entry->setCursor(Qt::PointingHandCursor);
    // A button's size hint counts its own text and icon, not a layout placed inside it. The text
    // is empty here, so this minimum is what makes room for the caption and the arrow.
    entry->setMinimumHeight(60);
    // The rules select by object name, so the border stays off the label and the arrow inside. The
    // name is pasted in as a style sheet id: "addMoreInfoVariant" gives
    // "QPushButton#addMoreInfoVariant". Keep to letters and digits, since a space would change
    // what the rule selects.
    entry->setStyleSheet(
        QStringLiteral("QPushButton#%1 { background: white; border: 1px solid %2;"
                       " border-radius: 10px; }"
                       "QPushButton#%1:hover { border-color: %3; }")
            .arg(objectName, colors.fieldBorderColor.name(), colors.primaryColor.name()));
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(20, 0, 16, 0);
    auto* label = new QLabel(caption);
    label->setObjectName(objectName + QStringLiteral("Caption"));
    label->setFont(KitFonts::poppins(16, 500));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colors.darkGreyColor.name()));
    // Lets the mouse through, so that presses and hovering on the caption count for the button
    // under it; the arrow below is set the same way.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setAlignment(catalogueStartAlignment());
    row->addWidget(label, 1);
    // The arrow points the way of reading: right in English, left in Arabic.
    auto* arrow = new SvgPicture(QApplication::isRightToLeft()
                                     ? QStringLiteral(":/assets/add_more_info_arrow_back.svg")
                                     : QStringLiteral(":/assets/add_item_arrow_right.svg"),
                                 {24, 24});
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(arrow);
    return entry;
}

// The information icon: its tip shows while the pointer rests on it and for ten seconds after a
// press.
class AddMoreInfoTipButton : public QToolButton {
public:
    AddMoreInfoTipButton() {
        setObjectName(QStringLiteral("addMoreInfoTip"));
        setAccessibleName(AppLocalizations::of(this)->text(u"Information"));
        setToolTip(kAddMoreInfoTip);
        setToolTipDuration(kAddMoreInfoTipMs);
        setAutoRaise(true);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(36, 36);
        setStyleSheet(QStringLiteral(
            "QToolButton { border: none; background: transparent; }"
            "QToolTip { background: white; color: #545454; border: 1px solid #E9EFEF;"
            " border-radius: 8px; padding: 6px 8px; }"));
        auto* icon =
            new SvgPicture(QStringLiteral(":/assets/add_more_info_info.svg"), {24, 24}, this);
        // Centres the picture: (36 - 24) / 2 = 6 on each side. Change it together with the
        // button's size or the icon's.
        icon->move(6, 6);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(this, &QToolButton::pressed, this, [this] {
            // showText takes screen coordinates, here the button's lower left corner. The empty
            // rectangle names no area whose leaving would hide the tip, so the time limit applies.
            QToolTip::showText(mapToGlobal(QPoint(0, height())), kAddMoreInfoTip, this, {},
                               kAddMoreInfoTipMs);
        });
    }
};

} // namespace

AddMoreInfoPage::AddMoreInfoPage(const QString& newItemName, QWidget* parent)
    : QWidget(parent), m_itemName(newItemName) {
    const AppLocalizations* texts = AppLocalizations::of(this);
    setObjectName(QStringLiteral("AddMoreInfoPage"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xF7, 0xF9, 0xF9));
    setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The bar holds nothing but a function, so the function carries this QPointer; once the page
    // is destroyed it is null and the press does nothing.
    QPointer<AddMoreInfoPage> self(this);
    layout->addWidget(addMoreInfoBar(
        QStringLiteral("addMoreInfo"), QStringLiteral("Additional Information"), newItemName,
        QStringLiteral("addMoreInfoItemName"),
        [self] {
            if (self) Navigator::closeOwnRoute(self);
        },
        new AddMoreInfoTipButton));

    auto* body = new QVBoxLayout;
    // arrange sets its margins on this layout without a null test, so it must be stored before
    // arrange is first called.
    m_body = body;
    body->setSpacing(10);
    QPushButton* variants =
        addMoreInfoEntry(texts->text(u"Add Variant"), QStringLiteral("addMoreInfoVariant"));
    QPushButton* choices =
        addMoreInfoEntry(QStringLiteral("Add Choices"), QStringLiteral("addMoreInfoChoices"));
    QPushButton* extras =
        addMoreInfoEntry(QStringLiteral("Add Extras"), QStringLiteral("addMoreInfoExtras"));
    connect(variants, &QPushButton::clicked, this, [this] { openVariants(); });
    connect(choices, &QPushButton::clicked, this, [this] { openChoices(); });
    connect(extras, &QPushButton::clicked, this, [this] { openExtras(); });
    body->addWidget(variants);
    body->addWidget(choices);
    body->addWidget(extras);
    // Takes the spare height, which keeps the entries at the top and the button at the bottom.
    body->addStretch(1);

    // A flag of true gives "Save & Continue"; false or never written gives "Next".
    auto* bottom = new CustomElevatedButton(addMoreInfoOwner() ? QStringLiteral("Save & Continue")
                                                               : QStringLiteral("Next"),
                                            [this] { done(); });
    bottom->setObjectName(QStringLiteral("addMoreInfoBottom"));
    bottom->setMinimumHeight(50);
    m_bottom = bottom;
    body->addWidget(bottom);
    layout->addLayout(body, 1);
    // Gives the page its margins before the first resize event arrives.
    arrange();
}

void AddMoreInfoPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void AddMoreInfoPage::arrange() {
    // Phone width: the entries and the button run edge to edge; desktop: a centred column.
    const bool phone = Responsive::isMobileWidth(width());
    // On the desktop branch the column grows no wider than 720. A width of 1200 gives sides of 240
    // and a column of 720; a width of 760 would give 20, which is raised to 32 and leaves 696.
    const int side = phone ? 16 : qMax(32, (width() - 720) / 2);
    m_body->setContentsMargins(side, 24, side, phone ? 16 : 32);
}

// Both ways on can take this page off the route stack, so each of them ends the method.
void AddMoreInfoPage::done() {
    if (addMoreInfoOwner()) {
        Navigator::closeOwnRoute(this);
        return;
    }
    Navigator* navigator = Navigator::of(this);
    if (!navigator) return;
    QWidget* services =
        SharedPages::make(SharedPages::Page::SelectServices, Responsive::isMobile(this));
    // Without the page table filled (a test's window) the page stays.
    if (!services) return;
    // The route of this page is removed with the others, so nothing of the page may be used after
    // this line.
    navigator->pushAndRemoveUntil(services, removeAllRoutes);
}

QCoro::Task<void> AddMoreInfoPage::openVariants() {
    // A press during a running fetch ends here. The flag is set before the wait and without
    // anything awaited in between, so two presses cannot both get past.
    if (m_fetchingVariants) co_return;
    const PageGuard page(this);
    m_fetchingVariants = true;
    auto fetching = AppRegistry::get<GeneralHelper>().getVarientData();
    const Status fetched = co_await std::move(fetching);
    // The flag is a member, so it may be reset only once the page is known to be there.
    if (!page) co_return;
    // Reset before the result is looked at; a failed fetch would otherwise leave the entry dead
    // for the life of the page.
    m_fetchingVariants = false;
    if (!fetched) co_return;
    // The answer was only a Status: AddVariant is handed the item name and nothing of what was
    // fetched.
    if (Navigator* navigator = Navigator::of(this)) navigator->push(new AddVariant(m_itemName));
}

// Nothing is fetched first, so there is no flag and no guard here; without a Navigator the press
// does nothing.
void AddMoreInfoPage::openChoices() {
    if (Navigator* navigator = Navigator::of(this)) navigator->push(new AddChoices(m_itemName));
}

void AddMoreInfoPage::openExtras() {
    if (Navigator* navigator = Navigator::of(this)) navigator->push(new AddExtras(m_itemName));
}

} // namespace kv
