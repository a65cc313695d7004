/*
 * Builds the staff list's shared pieces and runs its fetch. A build clears the shown state, has
 * the derived page draw its loading view, then starts a numbered request; the newest answer goes
 * to drawList, and membersView turns its entries into cards in a wrapping flow. m_members points
 * at what membersView made last, and cards() and isNoStaffShown() answer from it alone. The add
 * form's signals lead back into build and to the success dialog.
 */
#include "staff/screens/staff_list_parts.h"

#include "foundation/api.h"
#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"
#include "staff/admin_provider.h"
#include "staff/screens/staff_add_dialog.h"
#include "staff/screens/staff_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kv::staff {

using namespace Qt::StringLiterals;

namespace {

constexpr int staffCardGap = 10;
// Paired by index with staffRoleColours(), so both lists must keep the same order and length. The
// words serve as catalogue keys and, untranslated, as the ends of the object names.
constexpr const char16_t* staffLegendRoles[4] = {u"Owner", u"Manager", u"Cashier", u"Waiter"};

// The add button: the add-person picture and the label on the primary fill.
class StaffListAddButton : public QPushButton {
public:
    // The fixed width is the label plus picture, gap and side padding: compact adds 56 = 20 + 8 +
    // 2 * 14, the full size 72 = 24 + 8 + 2 * 20. paintEvent uses the same picture and gap sizes,
    // so a change there needs a change here.
    StaffListAddButton(const QString& label, bool compact) : m_compact(compact) {
        setObjectName(u"addStaffButton"_s);
        setText(label);
        setCursor(Qt::PointingHandCursor);
        setFont(KitFonts::poppins(compact ? 13 : 15, 600));
        const int textWidth = fontMetrics().horizontalAdvance(label);
        setFixedSize(textWidth + (compact ? 56 : 72), compact ? 38 : 44);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const CustomColors colors;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(isDown() ? colors.primaryColor.darker(115) : colors.primaryColor);
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
        const int picture = m_compact ? 20 : 24;
        const int gap = 8;
        const int textWidth = fontMetrics().horizontalAdvance(text());
        // Picture, gap and label are centred as one block. A compact button with an 80 pixel label
        // is 136 wide, so the block starts at (136 - 20 - 8 - 80) / 2 = 14.
        const int start = (width() - picture - gap - textWidth) / 2;
        const QRect logicalPicture(start, (height() - picture) / 2, picture, picture);
        const QRect logicalText(start + picture + gap, 0, textWidth + 2, height());
        // Both rectangles are worked out left to right and mirrored by visualRect, which puts the
        // picture to the right of the label in a right-to-left layout.
        SvgPicture::paint(painter, u":/assets/staff_add_staff_icon.svg"_s,
                          QStyle::visualRect(layoutDirection(), rect(), logicalPicture), Qt::white);
        painter.setPen(Qt::white);
        painter.setFont(font());
        painter.drawText(QStyle::visualRect(layoutDirection(), rect(), logicalText),
                         Qt::AlignCenter, text());
    }

private:
    bool m_compact;
};

// One phone legend box: the role's fill, a teal outline with rounded corners, the name centred.
class StaffLegendBox : public QWidget {
public:
    StaffLegendBox(const QString& name, const QColor& fill) : m_name(name), m_fill(fill) {
        setMinimumHeight(34);
        // Ignoring the width hint lets the row's equal stretch alone set the widths; otherwise a
        // longer translated name would claim a wider box.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setFont(KitFonts::poppins(12, 500));
        setAccessibleName(name);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(CustomColors().primaryColor, 1));
        painter.setBrush(m_fill);
        // The half-pixel inset puts the one-pixel outline on whole pixels inside the widget, so
        // its outer half is not clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        painter.setPen(Qt::black);
        painter.drawText(rect().adjusted(2, 0, -2, 0), Qt::AlignCenter,
                         fontMetrics().elidedText(m_name, Qt::ElideRight, width() - 4));
    }

private:
    QString m_name;
    QColor m_fill;
};

} // namespace

// ---- StaffFlowLayout ----

StaffFlowLayout::StaffFlowLayout(int gap, QWidget* parent) : QLayout(parent), m_gap(gap) {
    setContentsMargins(0, 0, 0, 0);
}

// A layout owns its items but not the widgets in them, so only the items are deleted here. takeAt
// returns null once the list is empty, which ends the loop.
StaffFlowLayout::~StaffFlowLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void StaffFlowLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
}

// The range check is needed because QList::takeAt requires a valid index, while callers of a
// layout's takeAt rely on null to learn that nothing is left.
QLayoutItem* StaffFlowLayout::takeAt(int index) {
    if (index < 0 || index >= m_items.size()) return nullptr;
    return m_items.takeAt(index);
}

// The widest and the tallest hint, taken separately: items of 200x80 and 150x100 give 200x100. Any
// single item fits in that; the height of the wrapped rows comes from heightForWidth instead.
QSize StaffFlowLayout::minimumSize() const {
    QSize size;
    for (QLayoutItem* item : m_items)
        size = size.expandedTo(item->sizeHint());
    return size;
}

void StaffFlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// Walks the items once and returns the height used; with place false it only measures, so
// heightForWidth and setGeometry cannot disagree on where rows break. Three 150x80 items in a
// width of 320 with a gap of 10: the second starts at 160 and ends at 310, the third would end at
// 470 and wraps to y = 90, and the result is 170. No items give 0.
int StaffFlowLayout::arrange(const QRect& rect, bool place) const {
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (QLayoutItem* item : m_items) {
        const QSize hint = item->sizeHint();
        // The x > 0 test keeps an item wider than the whole rectangle in the row it starts;
        // without it such an item would first leave an empty row above itself.
        if (x > 0 && x + hint.width() > rect.width()) {
            x = 0;
            y += rowHeight + m_gap;
            rowHeight = 0;
        }
        if (place) {
            const QRect logical(rect.x() + x, rect.y() + y, hint.width(), hint.height());
            item->setGeometry(QStyle::visualRect(parentWidget() ? parentWidget()->layoutDirection()
                                                                : Qt::LeftToRight,
                                                 rect, logical));
        }
        x += hint.width() + m_gap;
        rowHeight = std::max(rowHeight, hint.height());
    }
    return y + rowHeight;
}

// ---- legend ----

QWidget* staffDividerLine(int height, const QColor& color) {
    auto* frame = new QWidget;
    frame->setFixedHeight(height);
    FrameWidgets::paintBackground(frame, color);
    return frame;
}

// The order is part of the contract: staffLegend picks a colour by the role's index in
// staffLegendRoles.
QList<QColor> staffRoleColours() {
    const CustomColors colors;
    return {colors.ownerCardColor, colors.managerCardColor, colors.cashierCardColor,
            colors.waiterCardColor};
}

QWidget* staffLegend(StaffLayout layout, const QWidget* context) {
    const AppLocalizations* texts = AppLocalizations::of(context);
    const QList<QColor> colours = staffRoleColours();
    auto* legend = new QWidget;
    legend->setObjectName(u"staffLegend"_s);
    auto* row = new QHBoxLayout(legend);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(layout == StaffLayout::Phone ? 8 : 24);
    for (int i = 0; i < 4; ++i) {
        const QString name = texts->text(staffLegendRoles[i]);
        // Built from the untranslated role, so the name stays the same in every language.
        const QString objectName = u"staffLegend_"_s + QString::fromUtf16(staffLegendRoles[i]);
        if (layout == StaffLayout::Phone) {
            auto* box = new StaffLegendBox(name, colours[i]);
            box->setObjectName(objectName);
            row->addWidget(box, 1);
            continue;
        }
        auto* chip = new QWidget;
        chip->setObjectName(objectName);
        chip->setAccessibleName(name);
        auto* chipRow = new QHBoxLayout(chip);
        chipRow->setContentsMargins(0, 0, 0, 0);
        chipRow->setSpacing(8);
        auto* square = new QLabel;
        square->setFixedSize(18, 18);
        square->setStyleSheet(u"background: %1; border: 1px solid %2; border-radius: 3px;"_s.arg(
            colours[i].name(), CustomColors().cardBorderColor.name()));
        chipRow->addWidget(square);
        auto* label = new QLabel(name);
        label->setObjectName(objectName + u"Label"_s);
        label->setFont(KitFonts::poppins(14, 500));
        chipRow->addWidget(label);
        row->addWidget(chip);
    }
    // The stretch takes up the spare width and keeps the chips together at the leading edge. The
    // phone boxes need none, as they share the whole width.
    if (layout == StaffLayout::Desktop) row->addStretch(1);
    return legend;
}

// ---- StaffListBody ----

StaffListBody::StaffListBody(StaffLayout layout, QWidget* parent)
    : QWidget(parent), m_layout(layout),
      m_addForm(new StaffAddForm(AppRegistry::get<AdminProvider>(), this)) {
    // No build starts here: build calls the pure virtual drawLoading, which must not run before
    // the derived class is constructed. The first build has to be called after that.
    connect(m_addForm, &StaffAddForm::handled, this, &StaffListBody::build);
    connect(m_addForm, &StaffAddForm::added, this, [this] { showStaffAddDialog(); });
}

StaffListBody::~StaffListBody() = default;

// Direct children are enough because membersView parents each card to the flow itself, in list
// order. The result is empty while loading and when the picture is shown.
QList<StaffCard*> StaffListBody::cards() const {
    return m_members ? m_members->findChildren<StaffCard*>(Qt::FindDirectChildrenOnly)
                     : QList<StaffCard*>();
}

bool StaffListBody::isNoStaffShown() const {
    return m_members && m_members->objectName() == u"staffNoStaffFound";
}

// The old state is dropped before drawLoading runs, so isDrawn() and cards() no longer report the
// previous answer. Each call raises the generation, which makes requests still under way outdated;
// the task is not awaited.
void StaffListBody::build() {
    m_drawn = false;
    m_members = nullptr;
    drawLoading();
    [[maybe_unused]] auto task = load(++m_generation);
}

QCoro::Task<> StaffListBody::load(std::uint64_t generation) {
    // The widget may be deleted while the request is awaited, so after the co_await everything
    // goes through this guarded pointer. If two builds overlap, the answer of generation 1 finds
    // m_generation at 2 and stops.
    QPointer<StaffListBody> self(this);
    Api api;
    const auto answer = co_await api.getAllPOSUser();
    // A later build has its own request: an older answer is never drawn.
    if (!self || generation != self->m_generation) co_return;
    self->m_members = nullptr;
    // A failed request is drawn as an empty array, which membersView turns into the no-staff
    // picture.
    self->drawList(answer ? *answer : nlohmann::ordered_json::array());
    // Set before the signal, so a slot on drawn() already sees isDrawn() as true.
    self->m_drawn = true;
    emit self->drawn();
}

// Cards are made before the container is chosen, because entries that give no card are skipped and
// a non-empty list can still end up with none. Each card gets its position in the answer, not
// among the cards: if entry 1 is skipped, the others keep 0 and 2. A value that is not an array
// counts as no entries.
QWidget* StaffListBody::membersView(const nlohmann::ordered_json& list) {
    QList<StaffCard*> made;
    if (list.is_array()) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (StaffCard* card = StaffCard::forEntry(list[i], int(i), m_layout)) made << card;
    }
    if (made.isEmpty()) {
        auto* picture = new SvgPicture(u":/assets/staff_no_staff_found.svg"_s, {300, 300});
        picture->setObjectName(u"staffNoStaffFound"_s);
        m_members = picture;
        return picture;
    }
    auto* flow = new QWidget;
    flow->setObjectName(u"staffCards"_s);
    auto* layout = new StaffFlowLayout(staffCardGap, flow);
    for (StaffCard* card : std::as_const(made)) {
        card->setParent(flow);
        layout->addWidget(card);
    }
    m_members = flow;
    return flow;
}

QWidget* StaffListBody::addStaffButton() {
    auto* button = new StaffListAddButton(AppLocalizations::of(this)->text(u"Add Staff"),
                                          m_layout == StaffLayout::Phone);
    connect(button, &QPushButton::clicked, this, [this] { showAddStaffDialog(); });
    return button;
}

Route* StaffListBody::showAddStaffDialog() {
    return StaffAddDialog::open(this, *m_addForm, m_layout);
}

Route* StaffListBody::showStaffAddDialog() {
    // The callback can run after the list is gone, hence the guarded pointer. The visibility test
    // avoids a fetch for a list that is no longer on screen.
    const QPointer<StaffListBody> self(this);
    return StaffAddedDialog::show(this, [self] {
        if (self && self->isVisible()) self->build();
    });
}

} // namespace kv::staff
