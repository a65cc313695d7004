/*
 * Builds the small widgets of the phone stock pages and the line that folds open. The field and
 * button builders return widgets without a parent, so the caller has to place them in a layout
 * that takes them over. Sign-in data is read from AppPref at the moment of the call, so a user box
 * already built does not follow a later sign-in. ExpandTile joins a self-painted header to an
 * optional body: a click on the header only emits tapped(), and nothing opens until the owner of
 * the line answers with setOpen().
 */
#include "reports/screens/inventory_parts_m.h"

#include "foundation/app_pref.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/cashier_drawer.h"
#include "foundation/screens/common_loader.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/kit_fonts.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace kv::inventorypartsm {

using namespace Qt::StringLiterals;

QString noItemFoundText() {
    return u"No Item Found"_s;
}

bool ownerSignedIn() {
    // An unset flag counts as no owner, so the callers then take their staff branch.
    return AppPref::getIsAdminLogin().value_or(false);
}

QString roleText() {
    // The owner check comes first, so a user type left in the store has no effect while the owner
    // is signed in. A missing type is compared as an empty text and ends as "Waiter", just as "2"
    // would.
    if (ownerSignedIn()) return u"Admin"_s;
    return AppPref::getUserType().value_or(QString()) == u"1" ? u"Cashier"_s : u"Waiter"_s;
}

QLabel* text(const QString& objectName, const QString& text, int pixelSize, int weight,
             const QColor& colour) {
    QLabel* label = FrameWidgets::text(objectName, text, pixelSize, weight, colour);
    // Inside a button a label would take the button's text role, and with it lose its colour.
    label->setForegroundRole(QPalette::WindowText);
    // Plain text keeps a name such as "<b>Tea</b>" as it was typed; by default QLabel guesses and
    // may read it as markup.
    label->setTextFormat(Qt::PlainText);
    // visualAlignment has already turned the leading side into left or right. AlignAbsolute stops
    // the label from mirroring that result once more, which on a right-to-left page would put the
    // text back on the left.
    label->setAlignment(QStyle::visualAlignment(QGuiApplication::layoutDirection(),
                                                Qt::AlignLeading | Qt::AlignVCenter) |
                        Qt::AlignAbsolute);
    return label;
}

QLineEdit* searchField(const QString& objectName, const QString& hint) {
    const CustomColors colors;
    auto* field = new QLineEdit;
    field->setObjectName(objectName);
    field->setPlaceholderText(hint);
    field->setFont(KitFonts::poppins(14));
    field->setFixedHeight(44);
    field->setClearButtonEnabled(true);
    // The hint and the text start next to the search mark, on either page direction.
    field->setAlignment(QStyle::visualAlignment(QGuiApplication::layoutDirection(),
                                                Qt::AlignLeading | Qt::AlignVCenter) |
                        Qt::AlignAbsolute);
    // The leading position follows the field's own layout direction, so the mark changes sides
    // together with the text alignment above.
    field->addAction(frameIcon(u":/assets/inventory_search.svg"_s, {20, 20}),
                     QLineEdit::LeadingPosition);
    field->setStyleSheet(u"QLineEdit { background: white; border: 1px solid %1;"
                         " border-radius: 10px; padding: 0 8px; }"
                         "QLineEdit:focus { border-color: %2; }"_s.arg(
                             colors.cardBorderColor.name(), colors.primaryColor.name()));
    return field;
}

QLabel* elidedText(const QString& objectName, const QString& text, int pixelSize, int weight,
                   const QColor& colour) {
    // This label is not made by FrameWidgets::text, so font, colour and role are set by hand to
    // match what text() gives.
    auto* label = new ElidedLineLabel(text);
    label->setObjectName(objectName);
    label->setFont(KitFonts::poppins(pixelSize, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setForegroundRole(QPalette::WindowText);
    label->setAlignment(QStyle::visualAlignment(QGuiApplication::layoutDirection(),
                                                Qt::AlignLeading | Qt::AlignVCenter) |
                        Qt::AlignAbsolute);
    return label;
}

QWidget* userBox() {
    QLabel* name = nullptr;
    QLabel* role = nullptr;
    // userBlock fills both pointers, so they may be used only after this call.
    QWidget* box = FrameWidgets::userBlock(&name, &role);
    // A staff member's name may still be stored from an earlier sign-in; it is not the owner's.
    name->setText(ownerSignedIn() ? QString() : AppPref::getUserName().value_or(QString()));
    // Runs after the text is set, since it tests that text. For the owner, or with no stored name,
    // the label is hidden instead of leaving a blank line above the role.
    name->setVisible(!name->text().isEmpty());
    role->setText(roleText());
    return box;
}

// Writes the new layout through lines without a check, so the pointer must not be null. The layout
// belongs to the inner widget: callers add to it but do not delete it.
QScrollArea* lineList(const QString& objectName, QVBoxLayout** lines) {
    auto* list = new QWidget;
    *lines = new QVBoxLayout(list);
    (*lines)->setContentsMargins(0, 0, 0, 16);
    (*lines)->setSpacing(8);
    return FrameWidgets::verticalScroll(objectName, list);
}

QWidget* noItemFound(const QString& objectName) {
    auto* area = new QWidget;
    area->setObjectName(objectName);
    auto* column = new QVBoxLayout(area);
    // This stretch and the equal one after the label share the spare height, which keeps the text
    // in the middle at any size.
    column->addStretch(1);
    QLabel* label = FrameWidgets::text(u"noItemFoundText"_s, noItemFoundText(), 16, 500,
                                       CustomColors().mutedGreyColor);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    column->addStretch(1);
    return area;
}

QWidget* busy(const QString& objectName) {
    QWidget* loader = CommonLoader::commonLoader();
    loader->setObjectName(objectName);
    return loader;
}

// The text is the starting value; an empty one lets the "Add" placeholder show.
QLineEdit* amountField(const QString& objectName, const QString& text) {
    const CustomColors colors;
    auto* field = new QLineEdit(text);
    field->setObjectName(objectName);
    field->setPlaceholderText(u"Add"_s);
    field->setFont(KitFonts::poppins(14));
    field->setFixedSize(84, 38);
    field->setAlignment(Qt::AlignCenter);
    // The number keyboard only: what may be saved is the save's own check.
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->setStyleSheet(u"QLineEdit { background: white; border: 1px solid %1;"
                         " border-radius: 6px; padding: 0 4px; }"
                         "QLineEdit:focus { border-color: %2; }"_s.arg(
                             colors.cardBorderColor.name(), colors.primaryColor.name()));
    return field;
}

QPushButton* primaryButton(const QString& objectName, const QString& label, int height) {
    const CustomColors colors;
    auto* button = new QPushButton(label);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(KitFonts::poppins(15, 600));
    button->setFixedHeight(height);
    // The pressed colour is the primary one with its brightness divided by 1.15, so a brightness
    // of 230 becomes 200.
    button->setStyleSheet(u"QPushButton { background: %1; color: white; border: none;"
                          " border-radius: 8px; padding: 0 22px; }"
                          "QPushButton:pressed { background: %2; }"_s.arg(
                              colors.primaryColor.name(), colors.primaryColor.darker(115).name()));
    return button;
}

// The header paints the chevron itself, so it turns with the line and mirrors with the page.
class ExpandTile::Header : public QAbstractButton {
public:
    explicit Header(QWidget* title) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* row = new QHBoxLayout(this);
        // A layout keeps its margins on a mirrored page: the chevron's room goes to the trailing
        // side by hand.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The chevron's centre lies 24 from the trailing edge and its arms reach 6 to each side,
        // so it covers 18 to 30. A margin of 44 leaves 14 between it and the title, the same as on
        // the leading side. If the chevron is moved or widened in paintEvent, this margin has to
        // follow.
        row->setContentsMargins(rtl ? 44 : 14, 15, rtl ? 14 : 44, 15);
        row->addWidget(title, 1);
    }
    // Only stores the state and asks for a repaint, because paintEvent derives the chevron's
    // direction and colour from it.
    void setOpen(bool open) {
        m_open = open;
        update();
    }
    // The width floor of 80 stands in for the layout's own minimum, so a long title cannot force
    // the line wider than a narrow page. The height still comes from the layout, margins included.
    QSize minimumSizeHint() const override { return {80, layout()->minimumSize().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Strong focus also comes from a click, so the tint can stay after the tap until the focus
        // moves elsewhere.
        if (isDown() || hasFocus()) {
            QPainterPath path;
            path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
            painter.fillPath(path, CustomColors().paleTealColor);
        }
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const qreal centreX = rtl ? 24 : width() - 24;
        const qreal centreY = height() / 2.0;
        // The sign flips the chevron. Closed, the ends lie 2.75 above the centre and the tip 2.75
        // below, so it points down; open, reach is -5.5 and it points up.
        const qreal reach = 5.5 * (m_open ? -1 : 1);
        QPainterPath chevron;
        chevron.moveTo(centreX - 6, centreY - reach / 2);
        chevron.lineTo(centreX, centreY + reach / 2);
        chevron.lineTo(centreX + 6, centreY - reach / 2);
        painter.setPen(QPen(m_open ? CustomColors().primaryColor : QColor(0x5A, 0x64, 0x64), 2.2,
                            Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(chevron);
    }

private:
    bool m_open = false;
};

ExpandTile::ExpandTile(const QString& objectName, QWidget* title, QWidget* parent)
    : QWidget(parent), m_header(new Header(title)) {
    setObjectName(objectName);
    // The header gets a name derived from the tile's: "line7" gives "line7Header".
    m_header->setObjectName(objectName + u"Header"_s);
    m_column = new QVBoxLayout(this);
    // The margin of 1 keeps header and body off the outermost pixels, where paintEvent draws the
    // border.
    m_column->setContentsMargins(1, 1, 1, 1);
    m_column->setSpacing(0);
    m_column->addWidget(m_header);
    // The click is passed on as a signal and m_open stays as it is, so the owner can refuse or
    // first load a body.
    connect(m_header, &QAbstractButton::clicked, this, &ExpandTile::tapped);
}

QAbstractButton* ExpandTile::header() const {
    return m_header;
}

// Takes the new body over and drops the one before it; null leaves the tile with its header alone.
// The old body is deleted only once control is back in the event loop, so it may be replaced from
// a handler of its own signal.
void ExpandTile::setBody(QWidget* body) {
    if (m_body) m_body->deleteLater();
    m_body = body;
    if (!body) return;
    m_column->addWidget(body);
    // Comes after addWidget, which gives the body its parent; showing it earlier would open it as
    // a window of its own. A body set on an open tile is visible at once.
    body->setVisible(m_open);
}

// Does not emit tapped(), so it can be called from a handler of that signal without going round in
// a loop.
void ExpandTile::setOpen(bool open) {
    m_open = open;
    m_header->setOpen(open);
    if (m_body) m_body->setVisible(open);
    update();
}

void ExpandTile::paintEvent(QPaintEvent*) {
    const CustomColors colors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // The inset of half a pixel puts the middle of the 1 wide pen on pixel centres, so the
    // straight edges stay sharp and are not cut off at the widget's rim.
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.fillPath(card, Qt::white);
    painter.setPen(QPen(m_open ? colors.primaryColor : colors.cardBorderColor, 1));
    painter.drawPath(card);
}

} // namespace kv::inventorypartsm
