/*
 * Shows one saved printer and lets the user change its copies, roles and paper width, or remove
 * it. The card works on its own copy of the record, found by its position in the store's list: the
 * first load is put off to the event loop, and later edits change the copy, store it at that
 * position and load it again. A redraw then fills the labels and the picture from that copy. Both
 * dialogs can outlive the card, since the page may rebuild its cards while one is open, so their
 * buttons reach it through a guarded pointer.
 */
#include "printing/screens/printer_card.h"

#include "printing/screens/device_tab_kit.h"

#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/json_decode.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/busy_spinner.h"
#include "foundation/screens/custom_square_check_box.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/responsive.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/screens/svg_picture.h"
#include "printing/printer_provider.h"
#include "printing/printer_record.h"
#include "printing/remembered_printer.h"

#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace kv {

namespace {

using Json = nlohmann::ordered_json;

// A missing key and a value of another type both give an empty string, so an id stored as a number
// shows as nothing instead of making the JSON library throw.
QString cardText(const Json& record, const char* key) {
    const auto found = record.find(key);
    if (found == record.end() || !found->is_string()) return {};
    return QString::fromStdString(found->get<std::string>());
}

// A record without an integer under the key counts as one copy: a missing key, the text "3" and
// the fraction 2.5 all give 1. Integers are returned as they stand, with no lower bound applied
// here.
int cardCopies(const Json& record) {
    const auto found = record.find("noCopies");
    return found != record.end() && found->is_number_integer() ? found->get<int>() : 1;
}

bool cardFlag(const Json& record, const char* key) {
    return printerFlagSet(record, key);
}

// The radius of 14 is half the fixed side of 28, which makes the button a circle; the two numbers
// have to change together.
QPushButton* cardRoundButton(const QString& name, const QString& sign) {
    const CustomColors colors;
    auto* button = new QPushButton(sign);
    button->setObjectName(name);
    button->setFixedSize(28, 28);
    button->setFont(KitFonts::poppins(16, 600));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                         " border-radius: 14px; }")
                              .arg(colors.primaryColor.name()));
    return button;
}

QLabel* cardLabel(const QString& text, int size, int weight, const QColor& color = Qt::black) {
    return printingLabel(text, size, weight, color);
}

// The "Configure Printer" dialog: the roles and the paper width of one record, taken when it
// opens and written back into the card's record by "Done".
class PrinterConfigurationPanel : public AlertDialogPanel {
public:
    // The four flags are copied out of the record here, so ticking boxes changes nothing on the
    // card. Closing the dialog without "Done" drops them.
    PrinterConfigurationPanel(const Json& record, std::function<void(bool, bool, bool, bool)> done)
        : m_bill(cardFlag(record, "bill")), m_kot(cardFlag(record, "kot")),
          m_paper58(cardFlag(record, "58MM")), m_paper80(cardFlag(record, "80MM")),
          m_done(std::move(done)) {
        setObjectName(QStringLiteral("printerConfigurationDialog"));
        auto* layout = new QVBoxLayout;
        layout->setContentsMargins(24, 20, 24, 16);
        layout->setSpacing(6);
        // The spacer has no height; it only keeps the dialog at least 300 pixels wide, whatever
        // the captions need.
        layout->addItem(new QSpacerItem(300, 0, QSizePolicy::Minimum, QSizePolicy::Fixed));
        layout->addWidget(heading(QStringLiteral("Select printing type")));
        layout->addWidget(divider());
        m_billBox = box(layout, QStringLiteral("configureBill"), QStringLiteral("Bill Printing"),
                        m_bill, [this](bool value) { m_bill = value; });
        m_kotBox = box(layout, QStringLiteral("configureKot"), QStringLiteral("KOT Printing"),
                       m_kot, [this](bool value) { m_kot = value; });
        layout->addSpacing(12);
        layout->addWidget(heading(QStringLiteral("Select Paper Size")));
        layout->addWidget(divider());
        auto* paper = new QHBoxLayout;
        paper->setSpacing(24);
        // Ticking one width clears the other; the ticked one stays ticked.
        m_58Box = box(paper, QStringLiteral("configure58MM"), QStringLiteral("58MM"), m_paper58,
                      [this](bool) { m_paper58 = true, m_paper80 = false; });
        m_80Box = box(paper, QStringLiteral("configure80MM"), QStringLiteral("80MM"), m_paper80,
                      [this](bool) { m_paper80 = true, m_paper58 = false; });
        paper->addStretch(1);
        layout->addLayout(paper);
        layout->addSpacing(12);
        QPushButton* doneButton = AlertDialogPanel::actionButton(
            QStringLiteral("Done"), CustomColors().primaryColor, Qt::white, 6, 14, 500);
        doneButton->setObjectName(QStringLiteral("configureDone"));
        auto* actions = new QHBoxLayout;
        actions->addStretch(1);
        actions->addWidget(doneButton);
        layout->addLayout(actions);
        setContentLayout(layout);
        // The answers are handed over before the route is closed, because they are members of this
        // panel and closing may end it.
        connect(doneButton, &QPushButton::clicked, this, [this] {
            m_done(m_bill, m_kot, m_paper58, m_paper80);
            Navigator::closeOwnRoute(this);
        });
    }

private:
    static QLabel* heading(const QString& text) { return cardLabel(text, 15, 600); }
    static QFrame* divider() {
        auto* line = new QFrame;
        line->setFixedHeight(1);
        line->setStyleSheet(QStringLiteral("background: #E6E6E6;"));
        return line;
    }
    // Builds one captioned box. A click first lets the given function change the panel's flags and
    // then has syncBoxes show all four again, so the flags lead and the boxes follow. As syncBoxes
    // uses all four box pointers, it must not run before the constructor has made the last box.
    CustomSquareCheckBox* box(QBoxLayout* into, const QString& name, const QString& text,
                              bool value, std::function<void(bool)> change) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        CustomSquareCheckBox* check = nullptr;
        check = new CustomSquareCheckBox(value, [this, change](bool next) {
            change(next);
            syncBoxes();
        });
        check->setObjectName(name);
        row->addWidget(check);
        QLabel* caption = cardLabel(text, 14, 400);
        row->addWidget(caption);
        KitAccessible::setCaption(check, caption);
        // In the vertical layout each row needs its own stretch to keep box and caption together
        // at the start. The two paper sizes share one horizontal row, which gets a single stretch
        // after both.
        if (qobject_cast<QVBoxLayout*>(into)) row->addStretch(1);
        into->addLayout(row);
        return check;
    }
    // One click can change two flags or none. With 58MM ticked, a click on 80MM sets that flag and
    // clears the other, so both boxes need drawing; a click on the ticked 58MM leaves its flag
    // true, and this puts the tick back.
    void syncBoxes() {
        m_billBox->setValue(m_bill);
        m_kotBox->setValue(m_kot);
        m_58Box->setValue(m_paper58);
        m_80Box->setValue(m_paper80);
    }

    bool m_bill, m_kot, m_paper58, m_paper80;
    std::function<void(bool, bool, bool, bool)> m_done;
    CustomSquareCheckBox* m_billBox = nullptr;
    CustomSquareCheckBox* m_kotBox = nullptr;
    CustomSquareCheckBox* m_58Box = nullptr;
    CustomSquareCheckBox* m_80Box = nullptr;
};

} // namespace

// The store comes from the registry and is not owned by the card. The position is fixed for the
// card's life, so the card is right only while the list keeps its order; the settings column makes
// new cards when the length changes.
PrinterCard::PrinterCard(int position, QWidget* parent)
    : QFrame(parent), m_printerProvider(&AppRegistry::get<PrinterProvider>()),
      m_position(position) {
    setObjectName(QStringLiteral("printerCard"));
    setAttribute(Qt::WA_StyledBackground);
    // In a style sheet Qt writes the namespace separator as two hyphens. Naming the class keeps
    // the white background and the rounding off the labels and buttons inside.
    setStyleSheet(QStringLiteral("kv--PrinterCard { background: white; border-radius: 10px; }"));
    qDebug().noquote() << "Printer card position:" << position;
    const CustomColors colors;

    // The busy pane must be added first and the content second: redraw chooses between them by the
    // indexes 0 and 1.
    m_stack = new QStackedLayout(this);
    auto* busyPane = new QWidget;
    auto* busyLayout = new QHBoxLayout(busyPane);
    auto* spinner = new BusySpinner(30, colors.primaryColor);
    spinner->setObjectName(QStringLiteral("printerCardLoading"));
    busyLayout->addWidget(spinner, 0, Qt::AlignCenter);
    m_stack->addWidget(busyPane);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 14, 16, 12);
    column->setSpacing(10);
    auto* first = new QHBoxLayout;
    first->setSpacing(14);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_idLine = cardLabel({}, 14, 600);
    m_idLine->setObjectName(QStringLiteral("printerCardId"));
    // The id comes from the stored record, so anything in it that looks like markup is shown as
    // typed.
    m_idLine->setTextFormat(Qt::PlainText);
    m_typeLine = cardLabel({}, 13, 400, colors.darkGreyColor);
    m_typeLine->setObjectName(QStringLiteral("printerCardType"));
    texts->addWidget(m_idLine);
    texts->addWidget(m_typeLine);
    auto* copiesRow = new QHBoxLayout;
    copiesRow->setSpacing(8);
    copiesRow->addWidget(cardLabel(QStringLiteral("No of print:"), 13, 500));
    QPushButton* minus = cardRoundButton(QStringLiteral("printerCardMinus"), QStringLiteral("-"));
    QPushButton* plus = cardRoundButton(QStringLiteral("printerCardPlus"), QStringLiteral("+"));
    // The signs alone say nothing to a reader: the steps are named by what they do.
    minus->setAccessibleName(AppLocalizations::of(this)->text(u"Decrease"));
    plus->setAccessibleName(AppLocalizations::of(this)->text(u"Increase"));
    m_copies = cardLabel({}, 14, 600);
    m_copies->setObjectName(QStringLiteral("printerCardCopies"));
    m_copies->setAlignment(Qt::AlignCenter);
    m_copies->setMinimumWidth(40);
    m_copies->setStyleSheet(QStringLiteral("border: 1px solid #BDBDBD; border-radius: 4px;"
                                           " padding: 2px 6px;"));
    copiesRow->addWidget(minus);
    copiesRow->addWidget(m_copies);
    copiesRow->addWidget(plus);
    copiesRow->addStretch(1);
    texts->addLayout(copiesRow);
    first->addLayout(texts, 1);
    column->addLayout(first);

    auto* second = new QHBoxLayout;
    auto* removeButton = new QPushButton;
    removeButton->setObjectName(QStringLiteral("printerCardRemove"));
    removeButton->setAccessibleName(AppLocalizations::of(this)->text(u"Delete"));
    removeButton->setFlat(true);
    removeButton->setCursor(Qt::PointingHandCursor);
    removeButton->setFixedSize(32, 32);
    removeButton->setStyleSheet(QStringLiteral("border: none;"));
    auto* bin = new SvgPicture(QStringLiteral(":/assets/delete.svg"), QSize(26, 26), removeButton);
    // A picture of 26 in a button of 32 leaves 6 pixels, 3 on each side, which centres it.
    bin->move(3, 3);
    // The picture lies over most of the button and would otherwise be what the mouse hits; this
    // lets the click reach the button below.
    bin->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPushButton* configure = AlertDialogPanel::actionButton(
        QStringLiteral("Configure Printer"), colors.primaryColor, Qt::white, 6, 13, 500);
    configure->setObjectName(QStringLiteral("printerCardConfigure"));
    second->addWidget(removeButton);
    second->addStretch(1);
    second->addWidget(configure);
    column->addLayout(second);
    m_stack->addWidget(content);

    connect(minus, &QPushButton::clicked, this, &PrinterCard::lowerCopies);
    connect(plus, &QPushButton::clicked, this, &PrinterCard::raiseCopies);
    connect(removeButton, &QPushButton::clicked, this, [this] { openRemoveConfirmation(); });
    connect(configure, &QPushButton::clicked, this, [this] { openConfiguration(); });
    // Before the first load there is no record to show, so announcements are skipped. Later ones
    // redraw from the card's own copy and do not read the store's record again.
    connect(m_printerProvider, &PrinterProvider::changed, this, [this] {
        if (!m_loading) redraw();
    });
    // The zero timer runs the load once control is back in the event loop, so whoever makes the
    // card can connect to loaded() first. If the card is deleted before that, Qt drops the call.
    QTimer::singleShot(0, this, &PrinterCard::fetchData);
}

// Runs for the first load and again after each stored change, so loaded() is emitted every time
// and not just once.
void PrinterCard::fetchData() {
    m_printerProvider->fetchPrinterList();
    const QStringList& saved = m_printerProvider->savedPrinterList();
    // The page makes one card per entry; an entry that went meanwhile leaves the card empty
    // rather than reading past the list.
    if (m_position >= 0 && m_position < saved.size()) {
        // Text that is not a JSON object is replaced by an empty one. The card then shows an empty
        // id and one copy, and setting a value by key still works, which would throw on an array
        // or a plain number.
        Json decoded = decodeJsonOrDiscarded(saved.at(m_position));
        m_printer = decoded.is_object() ? std::move(decoded) : Json::object();
    } else {
        m_printer = Json::object();
    }
    m_loading = false;
    redraw();
    qDebug().noquote() << "Printer Id:" << m_printerProvider->printerIdsList();
    emit loaded();
}

// Expects the change to be in m_printer already. The card is redrawn from it first, then the whole
// record goes to the store as JSON text, and the reload replaces the copy with what the store
// holds at this position. The result of the storing is not waited for.
void PrinterCard::updateConfiguration() {
    redraw();
    [[maybe_unused]] auto store = m_printerProvider->updatePrinterConfiguration(
        m_position, QString::fromStdString(m_printer.dump()));
    fetchData();
}

// One copy is the least the button can reach: 3 becomes 2, while at 1 it returns without touching
// the store. A record with no number counts as 1, so lowering it does not add the key either.
void PrinterCard::lowerCopies() {
    const int copies = cardCopies(m_printer);
    if (copies <= 1) return;
    m_printer["noCopies"] = copies - 1;
    updateConfiguration();
}

// The card sets no upper limit. A record without a number counts as 1, so the first click writes
// 2.
void PrinterCard::raiseCopies() {
    m_printer["noCopies"] = cardCopies(m_printer) + 1;
    updateConfiguration();
}

// Copies the record into the widgets and writes nothing back, so it can be called at any time
// after construction.
void PrinterCard::redraw() {
    m_stack->setCurrentIndex(m_loading ? 0 : 1);
    if (m_loading) return;
    const QString type = cardText(m_printer, "type");
    // Only LAN and USB have pictures of their own. Both Bluetooth types end in the last branch,
    // and so does an empty or unknown type.
    const QString picture = type == PrinterRecord::lanType() ? QStringLiteral("lanprinterIcon")
                            : type == PrinterRecord::usbType()
                                ? QStringLiteral("usbPrinter")
                                : QStringLiteral("bluetoothprinter1");
    const QString path = QStringLiteral(":/assets/%1.svg").arg(picture);
    // The path is kept as a property on the picture, so a redraw that changes only the copies
    // keeps the existing widget.
    if (!m_picture || m_picture->property("resource").toString() != path) {
        auto* fresh = new SvgPicture(path, QSize(64, 64));
        fresh->setObjectName(QStringLiteral("printerCardPicture"));
        fresh->setProperty("resource", path);
        // This walks to the top row by position: page 1 of the stack, then the first item of its
        // column. Putting anything above that row in the constructor would make the cast wrong.
        auto* first = static_cast<QHBoxLayout*>(m_stack->widget(1)->layout()->itemAt(0)->layout());
        if (m_picture) {
            // replaceWidget hands back the layout item of the old picture, which the caller must
            // delete. The old widget is not deleted with it and needs the line below.
            delete first->replaceWidget(m_picture, fresh);
            delete m_picture;
        } else {
            first->insertWidget(0, fresh, 0, Qt::AlignTop);
        }
        m_picture = fresh;
    }
    m_idLine->setText(QStringLiteral("Connected Printer: ") + cardText(m_printer, "id"));
    // A paired printer is shown under the same word as other Bluetooth printers; the record keeps
    // its own type, which remove() relies on.
    const QString shown =
        type == PrinterRecord::pairedBluetoothType() ? PrinterRecord::bluetoothType() : type;
    m_typeLine->setText(QStringLiteral("Connectivity:  ") + shown);
    m_copies->setText(QString::number(cardCopies(m_printer)));
}

Route* PrinterCard::openConfiguration() {
    QPointer<PrinterCard> card(this);
    auto* panel = new PrinterConfigurationPanel(
        m_printer, [card](bool bill, bool kot, bool paper58, bool paper80) {
            // The cards may have been rebuilt while the dialog was open. The answers are then
            // dropped, because the position may belong to another printer by now.
            if (!card) return;
            // The ordered JSON object keeps an existing key in its place and appends a new one at
            // the end, so the order of these four lines shows in records that lacked the keys.
            card->m_printer["kot"] = kot;
            card->m_printer["bill"] = bill;
            card->m_printer["80MM"] = paper80;
            card->m_printer["58MM"] = paper58;
            card->updateConfiguration();
        });
    return AlertDialogPanel::open(this, panel, false);
}

// The buttons are connected with the panel as context, not the card, so they still close the
// dialog when the card has gone.
Route* PrinterCard::openRemoveConfirmation() {
    const CustomColors colors;
    const AppLocalizations* catalogue = AppLocalizations::of(this);
    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("printerRemoveDialog"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(24, 22, 24, 16);
    layout->setSpacing(18);
    QLabel* title = cardLabel(catalogue->text(u"Are you sure you want to remove this printer") +
                                  QStringLiteral("?"),
                              16, 600);
    title->setObjectName(QStringLiteral("printerRemoveTitle"));
    title->setWordWrap(true);
    layout->addItem(new QSpacerItem(320, 0, QSizePolicy::Minimum, QSizePolicy::Fixed));
    layout->addWidget(title);
    QPushButton* no = AlertDialogPanel::actionButton(
        catalogue->text(u"No"), QColor::fromRgba(0xFFFF0000), Qt::white, 6, 14);
    no->setObjectName(QStringLiteral("printerRemoveNo"));
    QPushButton* yes = AlertDialogPanel::actionButton(catalogue->text(u"Yes"), colors.primaryColor,
                                                      Qt::white, 6, 14);
    yes->setObjectName(QStringLiteral("printerRemoveYes"));
    auto* actions = new QHBoxLayout;
    actions->setSpacing(12);
    actions->addStretch(1);
    actions->addWidget(no);
    actions->addWidget(yes);
    layout->addLayout(actions);
    panel->setContentLayout(layout);
    connect(no, &QPushButton::clicked, panel, [panel] { Navigator::closeOwnRoute(panel); });
    QPointer<PrinterCard> card(this);
    connect(yes, &QPushButton::clicked, panel, [card, panel] {
        if (!card) {
            Navigator::closeOwnRoute(panel);
            return;
        }
        // The layout and the navigator are read from the card before the removal, because the
        // removal may have the page take the card away. The navigator is guarded as well and
        // tested again before it is used.
        const bool phone = Responsive::isMobile(card);
        QPointer<Navigator> navigator(Navigator::of(card));
        card->remove();
        Navigator::closeOwnRoute(panel);
        // On the phone the store's announcement redraws the page's list; the desktop cashier
        // frame is made afresh so the settings beside it show the new cards.
        if (!phone && navigator)
            SharedPages::replaceCurrentPage(navigator, SharedPages::Page::CashierHome, false);
    });
    return AlertDialogPanel::open(this, panel, true);
}

// Type, id, position and store are copied to locals first. The side lists are cleaned before the
// record itself goes, since removing the record changes the list's length and makes the settings
// column discard this card. The id is taken off the address list for every type, while the
// remembered USB printer and the Bluetooth names are touched only for their own type.
void PrinterCard::remove() {
    const QString type = cardText(m_printer, "type");
    const QString id = cardText(m_printer, "id");
    const int position = m_position;
    PrinterProvider* store = m_printerProvider;
    if (type == PrinterRecord::usbType()) RememberedPrinter::forgetUsbPrinter();
    [[maybe_unused]] auto addresses = store->removeFromPrinterIpList(id);
    // A BLE printer's name is kept beside it; leaving it there would have the settings page's
    // refresh look for a printer that is no longer saved.
    if (type == PrinterRecord::bluetoothType()) {
        [[maybe_unused]] auto names = store->removeFromBluetoothPrinterList(id);
    }
    // Nothing of the card is read from here on: the page may be rebuilding its list.
    [[maybe_unused]] auto removal = store->removePrinter(position);
}

} // namespace kv
