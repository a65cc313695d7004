/*
 * Holds the widgets the printer device tabs are put together from, so that rows, buttons and the
 * printing type dialog look and act alike in each tab. A tab gives a DeviceRowCard a callback for
 * presses, and a Connect button in such a card can lead to openPrintingTypeDialog. The dialog
 * collects a PrintingTypeChoice and hands it back with its panel; the tab then copies it onto its
 * record with applyTo. The kit keeps no state between dialogs.
 */
#include "printing/screens/device_tab_kit.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/custom_square_check_box.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "printing/printer_record.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <memory>

namespace kv {

namespace {

QFrame* deviceKitDivider() {
    auto* line = new QFrame;
    line->setFixedHeight(2);
    line->setStyleSheet(
        QStringLiteral("background: %1; border: none;").arg(CustomColors().cardBorderColor.name()));
    return line;
}

// The row comes back without a parent; adding it to the dialog's layout passes on the row and its
// widgets. The stretch keeps box and caption together at the leading side.
QHBoxLayout* deviceKitTickRow(CustomSquareCheckBox* box, const QString& text) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(box);
    auto* label = new QLabel(text);
    label->setFont(KitFonts::poppins(14, 500));
    row->addWidget(label);
    row->addStretch(1);
    KitAccessible::setCaption(box, label);
    return row;
}

} // namespace

QLabel* printingLabel(const QString& text, int pixelSize, int weight, const QColor& color) {
    auto* label = new QLabel(text);
    label->setFont(KitFonts::poppins(pixelSize, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    // AlignAbsolute stops Qt from mirroring the alignment, which could otherwise turn "right" into
    // left. The application's direction is asked because the label has no parent yet to take one
    // from.
    if (QGuiApplication::layoutDirection() == Qt::RightToLeft)
        label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    return label;
}

QLabel* deviceHeading(const QString& text, const QString& objectName) {
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setFont(KitFonts::poppins(16, 600));
    return label;
}

// Overwrites the two roles and the two paper flags and leaves the rest of the record as it was, so
// the caller can fill in name, type and address beforehand.
void PrintingTypeChoice::applyTo(PrinterRecord& record) const {
    record.kot = kot;
    record.bill = bill;
    record.paper58 = paper58;
    record.paper80 = paper80;
}

AlertDialogPanel*
openPrintingTypeDialog(QWidget* context,
                       std::function<void(const PrintingTypeChoice&, AlertDialogPanel*)> onDone) {
    // The handlers below share this one object through their captured pointers, so it outlives
    // this function and goes when the panel's connections go.
    auto choice = std::make_shared<PrintingTypeChoice>();
    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("selectPrintingTypeDialog"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(10);
    layout->addWidget(
        deviceHeading(QStringLiteral("Select printing type"), QStringLiteral("printingTypeTitle")));
    layout->addWidget(deviceKitDivider());

    auto* bill = new CustomSquareCheckBox(choice->bill, {});
    bill->setObjectName(QStringLiteral("billPrinting"));
    // The handler stores the new value and also sets it on the box, which keeps the tick and the
    // stored choice equal. The two roles are independent: Done can report both, one or neither.
    QObject::connect(bill, &CustomSquareCheckBox::changed, panel, [choice, bill](bool on) {
        choice->bill = on;
        bill->setValue(on);
    });
    layout->addLayout(deviceKitTickRow(bill, QStringLiteral("Bill Printing")));
    auto* kot = new CustomSquareCheckBox(choice->kot, {});
    kot->setObjectName(QStringLiteral("kotPrinting"));
    QObject::connect(kot, &CustomSquareCheckBox::changed, panel, [choice, kot](bool on) {
        choice->kot = on;
        kot->setValue(on);
    });
    layout->addLayout(deviceKitTickRow(kot, QStringLiteral("KOT Printing")));
    layout->addSpacing(10);
    layout->addWidget(
        deviceHeading(QStringLiteral("Select Paper Size"), QStringLiteral("paperSizeTitle")));
    layout->addWidget(deviceKitDivider());
    // One paper width is always chosen: a click on either box chooses that width.
    auto* papers = new QHBoxLayout;
    auto* paper58 = new CustomSquareCheckBox(choice->paper58, {});
    paper58->setObjectName(QStringLiteral("paper58MM"));
    auto* paper80 = new CustomSquareCheckBox(choice->paper80, {});
    paper80->setObjectName(QStringLiteral("paper80MM"));
    // Takes the width from the box that was clicked and ignores the value the box reports. With 80
    // mm chosen, a second click on 80MM calls choose(false), which sets paper80 to true again, so
    // the click cannot leave both boxes empty.
    auto choose = [choice, paper58, paper80](bool narrow) {
        choice->paper58 = narrow;
        choice->paper80 = !narrow;
        paper58->setValue(narrow);
        paper80->setValue(!narrow);
    };
    QObject::connect(paper58, &CustomSquareCheckBox::changed, panel, [choose] { choose(true); });
    QObject::connect(paper80, &CustomSquareCheckBox::changed, panel, [choose] { choose(false); });
    papers->addLayout(deviceKitTickRow(paper58, QStringLiteral("58MM")));
    papers->addLayout(deviceKitTickRow(paper80, QStringLiteral("80MM")));
    layout->addLayout(papers);
    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    QPushButton* done =
        devicePrimaryButton(QStringLiteral("Done"), QStringLiteral("printingTypeDone"));
    foot->addWidget(done);
    layout->addLayout(foot);
    panel->setContentLayout(layout);
    // The callback gets a reference into the shared choice, so it must copy what it wants to keep.
    // An empty callback makes Done do nothing, and the dialog then stays open.
    QObject::connect(done, &QPushButton::clicked, panel,
                     [choice, panel, onDone = std::move(onDone)] {
                         if (onDone) onDone(*choice, panel);
                     });
    AlertDialogPanel::open(context, panel, true);
    return panel;
}

DeviceRowCard::DeviceRowCard(const QString& objectName, bool highlighted,
                             std::function<void()> onPress, QWidget* parent)
    : QFrame(parent), m_onPress(std::move(onPress)) {
    setObjectName(objectName);
    setAttribute(Qt::WA_StyledBackground);
    setProperty("highlighted", highlighted);
    // In a style sheet Qt writes the namespace separator as two dashes, so the selector must
    // follow if the class is renamed or moved. A plain card gets a transparent border and not
    // none, so a card keeps its size when it becomes highlighted: both states take 2 pixels on
    // each side.
    setStyleSheet(QStringLiteral("kv--DeviceRowCard { background: white; border: 2px solid %1;"
                                 " border-radius: 10px; }")
                      .arg(highlighted ? CustomColors().primaryColor.name(QColor::HexArgb)
                                       : QStringLiteral("transparent")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(4);
}

void DeviceRowCard::addTitles(const QString& title, const QString& subtitle) {
    // The side comes from the card's own layout direction, which it inherits from its parent. A
    // card therefore has to be made with its parent before the titles are added, or it uses the
    // application's direction.
    const Qt::Alignment side =
        Qt::AlignAbsolute | Qt::AlignVCenter |
        (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    auto* titleLabel = new QLabel(title);
    titleLabel->setObjectName(QStringLiteral("deviceRowTitle"));
    titleLabel->setFont(KitFonts::poppins(16, 600));
    titleLabel->setAlignment(side);
    titleLabel->setStyleSheet(QStringLiteral("border: none;"));
    layout()->addWidget(titleLabel);
    auto* subtitleLabel = new QLabel(subtitle);
    subtitleLabel->setObjectName(QStringLiteral("deviceRowSubtitle"));
    subtitleLabel->setFont(KitFonts::poppins(13));
    subtitleLabel->setAlignment(side);
    subtitleLabel->setStyleSheet(QStringLiteral("border: none; color: #6B7280;"));
    layout()->addWidget(subtitleLabel);
}

// The callback may rebuild the list that holds this card, as the paired devices tab does. The base
// call below still uses the card, so such a callback must remove it with deleteLater and never
// delete it outright. Presses on a button inside the card are taken by the button and do not
// arrive here.
void DeviceRowCard::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_onPress) m_onPress();
    QFrame::mousePressEvent(event);
}

QPushButton* devicePrimaryButton(const QString& label, const QString& objectName) {
    QPushButton* button =
        AlertDialogPanel::actionButton(label, CustomColors().primaryColor, Qt::white, 6, 14, 500);
    button->setObjectName(objectName);
    return button;
}

// The parent must not be null, since it is used at once. The button belongs in no layout: it
// watches its parent's events and positions itself. The corner radius of 22 is half the fixed
// height of 44, which gives the round ends.
FloatingTabButton::FloatingTabButton(const QIcon& icon, const QString& label, QWidget* parent)
    : QPushButton(icon, label, parent) {
    setFont(KitFonts::poppins(15, 600));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(44);
    setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                 " border-radius: 22px; padding: 0px 22px; }")
                      .arg(CustomColors().primaryColor.name()));
    parent->installEventFilter(this);
    place();
}

// Places the button again when the parent is resized, shown or asked to lay out anew. The event is
// not swallowed, so the parent still handles it as usual.
bool FloatingTabButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest ||
         event->type() == QEvent::Show))
        place();
    return QPushButton::eventFilter(watched, event);
}

// The size is settled before it is used for centring. In a parent of 400 by 600, a button 140 wide
// and 44 high lands at x = (400 - 140) / 2 = 130 and y = 600 - 44 - 16 = 540. Raising it keeps it
// above siblings added later.
void FloatingTabButton::place() {
    adjustSize();
    QWidget* parent = parentWidget();
    move((parent->width() - width()) / 2, parent->height() - height() - 16);
    raise();
}

// The pixmap has 36 by 36 pixels at ratio 2, so all coordinates below run from 0 to 18. Arc angles
// are in sixteenths of a degree, counted anticlockwise from three o'clock: the arc starts at 60
// degrees and spans 280, which leaves 80 degrees open. The corner of the arrow head lies at x =
// 15.5, the circle's right edge (2.5 + 13).
QIcon deviceRefreshIcon() {
    QPixmap pixmap(QSize(36, 36));
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    // A circle open at the top right, its arrow head pointing on round.
    painter.drawArc(QRectF(2.5, 2.5, 13, 13), 60 * 16, 280 * 16);
    QPainterPath head;
    head.moveTo(15.5, 1.5);
    head.lineTo(15.5, 6.0);
    head.lineTo(11.0, 6.0);
    painter.drawPath(head);
    return QIcon(pixmap);
}

} // namespace kv
