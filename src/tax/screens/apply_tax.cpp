/*
 * Shows the item sizes with a tick for those carrying one tax, and lets the owner change a single
 * size or all of them. ApplyTaxState holds the list and talks to the back end; the page keeps no
 * copy of its own and rebuilds its content from the state through redraw(). A change sets
 * m_loading, draws the loader, waits for the state to send it, and then goes through fetchData(),
 * which reads the list again, clears m_loading and draws the result. Since the coroutines can
 * outlast the page, they check a QPointer to it after each wait.
 */
#include "tax/screens/apply_tax.h"

#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/record_text.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/common_loader.h"
#include "foundation/screens/custom_bottom_navigation_bar.h"
#include "foundation/screens/custom_check_box.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/not_found.h"
#include "tax/screens/alert_bottom_sheet.h"
#include "tax/screens/tax.h"

#include <QDebug>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace kv {

using namespace Qt::StringLiterals;
using Json = nlohmann::ordered_json;

namespace {

const QString applyFailureText = u"Something Went Wrong"_s;
constexpr QRgb kApplyRed = 0xFFF44336;
constexpr QRgb kApplyCardBorder = 0xFF808895;

// Joins without a separator: "applyTaxRow" and 3 give "applyTaxRow3".
QString applyNumbered(const char* name, int row) {
    return QString::fromLatin1(name) + QString::number(row);
}

// These pages' texts are English on any page direction: each sits at the side the layout puts
// it, not where its script would.
QLabel* applyLabel(const QString& objectName, const QString& text, int pixelSize, int weight,
                   const QColor& colour, Qt::Alignment side = Qt::AlignLeading) {
    QLabel* shown = FrameWidgets::text(objectName, text, pixelSize, weight, colour);
    shown->setTextFormat(Qt::PlainText);
    // visualAlignment turns the leading side into a real left or right for the page direction, so
    // leading becomes right on a right-to-left page. AlignAbsolute then stops the label from
    // mirroring that result a second time.
    shown->setAlignment(
        QStyle::visualAlignment(QGuiApplication::layoutDirection(), side | Qt::AlignVCenter) |
        Qt::AlignAbsolute);
    return shown;
}

} // namespace

// Builds the fixed frame, the top bar and on the desktop the footer, around an empty host layout
// that redraw() fills. The state object is a child of the page and is destroyed with it.
ApplyTaxBody::ApplyTaxBody(TaxLayout layout, std::int64_t taxId, Json taxType, QString taxName,
                           QWidget* parent)
    : QWidget(parent), m_layout(layout),
      m_state(new ApplyTaxState(taxId, std::move(taxType), this)), m_taxName(std::move(taxName)) {
    setObjectName(layout == TaxLayout::Desktop ? u"ApplyTax"_s : u"ApplyTaxM"_s);
    FrameWidgets::paintBackground(this, Qt::white);
    const CustomColors colors;
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto* bar = new QWidget;
    bar->setObjectName(u"applyTaxAppBar"_s);
    bar->setFixedHeight(layout == TaxLayout::Desktop ? 60 : 56);
    FrameWidgets::paintBackground(bar, colors.primaryColor);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 16, 0);
    row->setSpacing(12);
    auto* back = new QToolButton;
    back->setObjectName(u"applyTaxBack"_s);
    back->setAccessibleName(AppLocalizations::of(this)->text(u"Back"));
    back->setAutoRaise(true);
    back->setCursor(Qt::PointingHandCursor);
    QPixmap arrow = QIcon(u":/assets/extras_back.svg"_s).pixmap(48, 48);
    // A negative horizontal scale mirrors the arrow, so that it points towards the leading side on
    // a right-to-left page as well.
    if (layoutDirection() == Qt::RightToLeft) arrow = arrow.transformed(QTransform().scale(-1, 1));
    back->setIcon(QIcon(arrow));
    back->setIconSize({24, 24});
    connect(back, &QToolButton::clicked, this, &ApplyTaxBody::goBack);
    row->addWidget(back, 0, Qt::AlignVCenter);
    row->addWidget(applyLabel(u"applyTaxTitle"_s, u"Apply Tax on Items"_s, 20, 600, Qt::white), 1);
    page->addWidget(bar);

    m_host = new QVBoxLayout;
    m_host->setContentsMargins(0, 0, 0, 0);
    page->addLayout(m_host, 1);
    if (layout == TaxLayout::Desktop) page->addWidget(new CustomBottomNavigationBar);

    // m_loading starts out true, so this draws the loader, and the read started next replaces it.
    // The host layout has to exist by now, as redraw() adds to it.
    redraw();
    fetchData();
}

// Leaves the page in the way that fits how it was opened. Without a navigator or a route of its
// own there is nowhere to go, and the click does nothing.
void ApplyTaxBody::goBack() {
    Navigator* navigator = Navigator::of(this);
    Route* own = Navigator::routeOf(this);
    if (!navigator || !own) return;
    if (m_layout == TaxLayout::Phone) {
        own->close();
        return;
    }
    // The desktop page took the tax list's place: it goes back to the page below it, and when
    // it is the only page it puts a fresh tax list in its own place, so the owner is never left
    // without a page.
    bool pageBelow = false;
    // Routes listed before this one count as below it. Dialogs, sheets and inactive routes are
    // passed over, because closing onto one of those would not leave the owner on a page.
    for (Route* route : navigator->routes()) {
        if (route == own) break;
        if (route->isActive() && route->kind() == RouteKind::Page) pageBelow = true;
    }
    if (pageBelow)
        own->close();
    else
        navigator->replace(own, new Tax);
}

// Draws one of three contents: the loader while m_loading is set, the not-found notice for an
// empty list, otherwise the rows. Callers set m_loading first, since it decides before the list is
// looked at.
void ApplyTaxBody::redraw() {
    QWidget* content = nullptr;
    if (m_loading) {
        content = new QWidget;
        content->setObjectName(u"applyTaxLoading"_s);
        FrameWidgets::paintBackground(content, Qt::white);
        auto* column = new QVBoxLayout(content);
        column->addStretch(1);
        column->addWidget(CommonLoader::commonLoader(), 0, Qt::AlignCenter);
        column->addStretch(1);
    } else if (m_state->items().empty()) {
        content = new NotFound(u"Item"_s);
    } else {
        content = listView();
    }
    // The old content may hold the check box whose signal led here, so deleting it at once would
    // destroy the sender in the middle of its own signal. It is hidden straight away so that old
    // and new do not share the host until the deferred deletion runs.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    m_host->addWidget(content, 1);
}

// Makes the two all-items buttons. A click only opens the confirmation; nothing is sent from here.
QWidget* ApplyTaxBody::buttonRow() {
    const CustomColors colors;
    const bool desktop = m_layout == TaxLayout::Desktop;
    // The theme's button colour is the brand's primary colour, so both layouts fill it so.
    QPushButton* apply = AlertDialogPanel::actionButton(
        u"Apply Tax on All Items"_s, colors.primaryColor, Qt::white, 6, desktop ? 14 : 12, 500);
    apply->setObjectName(u"applyTaxAll"_s);
    QPushButton* remove =
        AlertDialogPanel::actionButton(u"Remove Tax from All Items"_s, QColor::fromRgba(kApplyRed),
                                       Qt::white, 6, desktop ? 14 : 12, 500);
    remove->setObjectName(u"removeTaxAll"_s);
    if (desktop) {
        apply->setFixedSize(190, 48);
        remove->setFixedSize(200, 48);
    } else {
        apply->setFixedSize(170, 40);
        remove->setFixedSize(170, 40);
    }
    // The buttons keep their fixed sizes: the captions get the room the kit's padding would take.
    for (QPushButton* button : {apply, remove}) {
        button->setCursor(Qt::PointingHandCursor);
        // Appended, because setting the rule alone would discard the style actionButton gave the
        // button. For equally specific rules the later one wins, so this padding takes effect.
        button->setStyleSheet(button->styleSheet() + u"QPushButton { padding: 4px 6px; }"_s);
    }
    connect(apply, &QPushButton::clicked, this, [this] { confirmAll(true); });
    connect(remove, &QPushButton::clicked, this, [this] { confirmAll(false); });
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 4, 0, 8);
    row->setSpacing(0);
    // Three equal stretches share out the spare width before, between and after the buttons.
    row->addStretch(1);
    row->addWidget(apply);
    row->addStretch(1);
    row->addWidget(remove);
    row->addStretch(1);
    return holder;
}

// Builds the scrolling list with the button row as its first entry, so the buttons scroll away
// with the rows.
QWidget* ApplyTaxBody::listView() {
    auto* body = new QWidget;
    FrameWidgets::paintBackground(body, Qt::white);
    auto* column = new QVBoxLayout(body);
    const bool desktop = m_layout == TaxLayout::Desktop;
    column->setContentsMargins(desktop ? 16 : 8, 12, desktop ? 24 : 12, 16);
    column->setSpacing(10);
    column->addWidget(buttonRow());
    int row = 0;
    for (const Json& item : m_state->items())
        column->addWidget(itemRow(item, ++row));
    // Takes the spare height, so a short list stays together at the top.
    column->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(u"applyTaxScroll"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FrameWidgets::paintBackground(scroll->viewport(), Qt::white);
    scroll->setWidget(body);
    return scroll;
}

// Draws one item size: a check box beside a card with the name, the amounts and the tax lines. The
// row number, counted from 1, goes into the object names.
QWidget* ApplyTaxBody::itemRow(const Json& item, int row) {
    const CustomColors colors;
    const bool otherType = ApplyTaxState::isLocked(item);
    const bool applied = ApplyTaxState::flag(item, "is_tax");
    auto* holder = new QWidget;
    holder->setObjectName(applyNumbered("applyTaxRow", row));
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);

    // A size carrying the other kind of tax is locked: unticked and dimmed.
    auto* check = new CustomCheckBox(otherType ? false : applied, {}, 1.0);
    check->setObjectName(applyNumbered("applyTaxCheck", row));
    check->setAccessibleName(recordValueText(item, "item_name"));
    if (otherType) {
        check->setEnabled(false);
        check->setCursor(Qt::ArrowCursor);
        auto* dim = new QGraphicsOpacityEffect(check);
        dim->setOpacity(0.35);
        check->setGraphicsEffect(dim);
    } else {
        // The handler keeps its own copy of the item, because a later read can replace the list
        // this reference points into.
        connect(check, &CustomCheckBox::changed, this,
                [this, item](bool value) { toggle(item, value); });
    }
    line->addWidget(check, 0, Qt::AlignVCenter);

    auto* card = new QFrame;
    const QString cardName = applyNumbered("applyTaxCard", row);
    card->setObjectName(cardName);
    // The rule names this one card because QLabel derives from QFrame: a plain QFrame selector
    // would put a border round the labels inside it too.
    card->setStyleSheet(
        u"QFrame#%1 { border: 1px solid %2; border-radius: 5px; "
        u"background: white; }"_s.arg(cardName, QColor::fromRgba(kApplyCardBorder).name()));
    auto* lines = new QVBoxLayout(card);
    lines->setContentsMargins(12, 8, 12, 10);
    lines->setSpacing(4);

    auto* first = new QHBoxLayout;
    first->setSpacing(12);
    auto* name = new ElidedLineLabel(recordValueText(item, "item_name"), 40);
    name->setObjectName(applyNumbered("applyTaxName", row));
    name->setFont(KitFonts::poppins(18, 700));
    name->setAlignment(QStyle::visualAlignment(QGuiApplication::layoutDirection(),
                                               Qt::AlignLeading | Qt::AlignVCenter) |
                       Qt::AlignAbsolute);
    first->addWidget(name, 1);
    // A locked size shows its final amount here. Others show the net price, and when this tax is
    // applied the final amount follows on the second line.
    first->addWidget(applyLabel(applyNumbered("applyTaxAmount", row),
                                recordValueText(item, otherType ? "final_amount" : "net_price"), 18,
                                700, colors.primaryColor, Qt::AlignTrailing));
    lines->addLayout(first);

    // Anything but an object gets the end iterator, so a malformed item simply has no tax lines.
    // An absent, non-array or empty tax_list ends up the same way.
    const auto taxList = item.is_object() ? item.find("tax_list") : item.end();
    const bool hasTaxLines = taxList != item.end() && taxList->is_array() && !taxList->empty();
    // Either half is enough for a second line: a ticked size with an empty tax_list still shows
    // its net amount, and a size with tax lines but no tick shows just those.
    if (hasTaxLines || applied) {
        auto* second = new QHBoxLayout;
        second->setSpacing(12);
        auto* taxLines = new QVBoxLayout;
        taxLines->setSpacing(2);
        if (hasTaxLines) {
            int k = 0;
            for (const Json& entry : *taxList) {
                ++k;
                // In row 2 the first entry is named "applyTaxLine2_1"; a tax_name of VAT with a
                // tax_amount of 18 reads "VAT Amount : ₹18".
                taxLines->addWidget(
                    applyLabel(applyNumbered("applyTaxLine", row) + u'_' + QString::number(k),
                               recordValueText(entry, "tax_name") + u" Amount : ₹"_s +
                                   recordValueText(entry, "tax_amount"),
                               14, 400, Qt::black));
            }
        }
        // Keeps the tax lines at the top when the net amount beside them is taller. The column is
        // added even without lines, as its stretch pushes the net amount to the trailing side.
        taxLines->addStretch(1);
        second->addLayout(taxLines, 1);
        if (applied) {
            auto* net = new QVBoxLayout;
            net->setSpacing(0);
            net->addWidget(applyLabel(applyNumbered("applyTaxNetLabel", row),
                                      u"Net Amount on Item:"_s, 14, 500, Qt::black,
                                      Qt::AlignTrailing));
            net->addWidget(applyLabel(applyNumbered("applyTaxNet", row),
                                      recordValueText(item, "final_amount"), 18, 700,
                                      colors.primaryColor, Qt::AlignTrailing));
            second->addLayout(net);
        }
        lines->addLayout(second);
    }
    if (otherType)
        lines->addWidget(applyLabel(applyNumbered("applyTaxOther", row),
                                    u"Other Type of Tax Applied"_s, 14, 500,
                                    QColor::fromRgba(kApplyRed)));
    line->addWidget(card, 1);
    return holder;
}

// Asks before changing all items, in the frame that fits the layout. The words passed on matter
// beyond the text: "apply" is also what selects the button's colour.
void ApplyTaxBody::confirmAll(bool apply) {
    const QPointer<ApplyTaxBody> self(this);
    // The step has to close a route that does not exist until the confirmation has been opened.
    // Both share this cell, which is filled by the assignment at the end, before a click can
    // arrive.
    auto route = std::make_shared<QPointer<Route>>();
    auto confirm = [self, route, apply] {
        if (!self) return;
        // Closing comes before the change, so the loader and the outcome toast are not left behind
        // the confirmation.
        if (*route) (*route)->close();
        self->changeAll(apply);
    };
    const QString action = apply ? u"apply"_s : u"remove"_s;
    const QString button =
        apply ? u"Yes, Apply Tax on all items."_s : u"Yes, Remove Tax from all items."_s;
    const QString preposition = apply ? u"on"_s : u"from"_s;
    if (m_layout == TaxLayout::Desktop)
        *route = AlertBottomSheet::showAlertDialogSheet(this, action, button, preposition, confirm);
    else
        *route = AlertBottomSheet::showAlertBottomSheet(this, action, button, preposition, confirm);
}

// Ends each loading phase, the first one and those after a change. It returns false both for a
// failed read and for a page destroyed meanwhile, and callers stop in either case.
QCoro::Task<bool> ApplyTaxBody::fetchData() {
    const QPointer<ApplyTaxBody> self(this);
    const bool read = co_await m_state->fetch();
    // The state is a child of the page, so once the page is gone neither may be touched.
    if (!self) co_return false;
    // Cleared before redraw(), which would otherwise draw the loader again.
    m_loading = false;
    qDebug().noquote() << u"apply tax: %1 (%2), %3 item sizes"_s.arg(m_taxName)
                              .arg(m_state->taxId())
                              .arg(m_state->items().size());
    redraw();
    if (!read) CustomToast().showFailedCustomToast(this, applyFailureText);
    // Emitted last, when isLoading() and the content on screen already tell the outcome.
    emit drawn();
    co_return read;
}

// Takes the item by value: redraw() schedules the row's deletion, and with it goes the handler's
// copy, while this coroutine is still waiting.
QCoro::Task<> ApplyTaxBody::toggle(Json item, bool value) {
    // One change at a time: a call made while a change or read is under way is dropped, not
    // queued.
    if (m_loading) co_return;
    const QPointer<ApplyTaxBody> self(this);
    m_loading = true;
    redraw();
    const bool sent = co_await m_state->setOnSize(item, value);
    if (!self) co_return;
    qDebug().noquote() << u"apply tax: toggled on tax %1, type %2"_s.arg(m_state->taxId())
                              .arg(valueText(m_state->taxType()));
    // The list is read again even when sending failed, so the tick shows what is stored and not
    // what was clicked. The page is checked once more because a listener of drawn() could have
    // destroyed it.
    if (!co_await fetchData() || !self) co_return;
    // Success needs no toast, as the tick shows it. A change that was sent still counts as failed
    // when the list just read does not show it.
    if (!sent || !m_state->shows(item, value))
        CustomToast().showFailedCustomToast(this, applyFailureText);
}

// Follows the same steps as toggle(), but tells success too, and judges it by the state's answer
// alone without comparing the rows.
QCoro::Task<> ApplyTaxBody::changeAll(bool apply) {
    if (m_loading) co_return;
    const QPointer<ApplyTaxBody> self(this);
    m_loading = true;
    redraw();
    const bool done = co_await m_state->changeAll(apply);
    if (!self) co_return;
    // A failed read has told its own failure; one toast is enough.
    if (!co_await fetchData() || !self) co_return;
    if (done)
        CustomToast().showCustomToast(this,
                                      apply ? u"Apply Successfully!"_s : u"Remove Successfully!"_s);
    else
        CustomToast().showFailedCustomToast(this, applyFailureText);
}

// The layout value is the whole difference: it selects the taller bar, the footer, the wider
// margins and the confirmation as a dialog.
ApplyTax::ApplyTax(std::int64_t taxId, Json taxType, QString taxName, QWidget* parent)
    : ApplyTaxBody(TaxLayout::Desktop, taxId, std::move(taxType), std::move(taxName), parent) {}

} // namespace kv
