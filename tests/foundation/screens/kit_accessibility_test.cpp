// The kit's controls driven as an assistive tool drives them, next to the same controls clicked
// with the mouse: each kind's default accessible action changes what a click changes and runs
// what a click runs; the names a reader gets; a wheel passing over a drop-down, spin box or
// slider that has no focus scrolls the page instead; a caption's click ticks its box.
#include "foundation/screens/custom_check_box.h"
#include "foundation/screens/custom_elevated_button.h"
#include "foundation/screens/custom_square_check_box.h"
#include "foundation/screens/custom_switch.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "support/event_turns.h"
#include "support/snapshot/accessibility_audit.h"
#include "support/snapshot/snapshot.h"
#include "support/window_input.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using kv::KitAccessible::nameOf;

namespace {

using kvtest::t;

// A shown page holding one sample control, what the test reads of it, and how a person
// clicks it.
struct Sample {
    // Owns the control and everything else on the page. The functions below hold plain pointers to
    // these widgets, which stay valid when a Sample is moved because the widgets stay where they
    // are on the heap, but not after the Sample is gone.
    std::unique_ptr<QWidget> page = std::make_unique<QWidget>();
    QWidget* control = nullptr;
    // The accessible side of the control (a tab of a bar, else the control's own interface).
    std::function<QAccessibleInterface*()> access;
    // The state a click changes and the calls it makes, as one text.
    std::function<QString()> observe;
    // A maker may leave this and the accessible side empty; make() then fills in a click on the
    // control's centre and the control's own interface.
    std::function<void()> click;
    // What the interface must report for the control's state now: "checked", "unchecked",
    // "selected", "unselected" or "" (a plain button).
    std::function<QString()> truth;
};

using Maker = std::function<void(Sample&)>;

// The two words are shared by observe and truth, and reported() answers with the same ones, so the
// texts can be compared directly.
QString checkText(bool on) {
    return on ? t("checked") : t("unchecked");
}

// A kit check box, square check box or switch: the caller keeps the value and sets it back.
template <typename Box> Maker kitBox() {
    // The box's callback needs the box, which does not exist until its constructor returns. The
    // shared holder starts null and is filled right after, before any click can run the callback.
    // One click turns the observed text from "unchecked " into "checked on".
    return [](Sample& s) {
        auto calls = std::make_shared<QStringList>();
        auto* layout = new QVBoxLayout(s.page.get());
        auto holder = std::make_shared<Box*>(nullptr);
        auto* box = new Box(false, [calls, holder](bool next) {
            *calls << (next ? t("on") : t("off"));
            (*holder)->setValue(next);
        });
        *holder = box;
        // These boxes carry no text of their own, and the test demands a name that is not empty.
        box->setAccessibleName(t("Mandatory"));
        layout->addWidget(box);
        s.control = box;
        s.observe = [box, calls] { return checkText(box->value()) + u' ' + calls->join(u','); };
        s.truth = [box] { return checkText(box->value()); };
    };
}

// A checkable button whose screen decides: a tap runs the screen's action, which picks the
// entry (the history rail, the payment tiles' stored order).
class ChosenEntry : public QAbstractButton {
public:
    // Checkable, so that it has a state to report, although a click does not change that state by
    // itself.
    explicit ChosenEntry(const QString& text) {
        setText(text);
        setCheckable(true);
    }
    // Nothing is painted, so the fixed size is what gives the layout, and the mouse, something to
    // hit.
    QSize sizeHint() const override { return {120, 40}; }

protected:
    // Left empty to stop QAbstractButton from flipping the check on a click. The state then
    // changes only where a clicked handler calls setChecked, so an accessible action that toggled
    // the button directly would not match a click.
    void nextCheckState() override {}
    // Pure virtual in QAbstractButton, so it must be defined even though the test needs no
    // picture.
    void paintEvent(QPaintEvent*) override {}
};

// Builds two entries with the first one chosen; the second is the sample. The role decides which
// words its state is told in, and NoRole leaves the button's default, which the rows expect to be
// CheckBox.
Maker chosenEntries(QAccessible::Role role) {
    return [role](Sample& s) {
        auto* layout = new QVBoxLayout(s.page.get());
        auto* first = new ChosenEntry(t("Active Orders"));
        auto* second = new ChosenEntry(t("Past Orders"));
        first->setChecked(true);
        for (ChosenEntry* entry : {first, second}) {
            if (role != QAccessible::NoRole) kv::KitAccessible::setRole(entry, role);
            layout->addWidget(entry);
        }
        auto shown = std::make_shared<QString>(t("active"));
        // Stands for the screen's own action. The two entries are not in an exclusive group, so
        // the handler has to check one and uncheck the other itself. The observed text goes from
        // "active unchecked" to "past checked".
        QObject::connect(second, &QAbstractButton::clicked, second, [=] {
            *shown = t("past");
            second->setChecked(true);
            first->setChecked(false);
        });
        s.control = second;
        s.observe = [=] { return *shown + u' ' + checkText(second->isChecked()); };
        s.truth = [=] {
            // As a tab or a list item the entry must report whether it is selected; with the
            // default role the same flag is told as checked.
            const bool on = second->isChecked();
            if (role == QAccessible::PageTab || role == QAccessible::ListItem)
                return on ? t("selected") : t("unselected");
            return checkText(on);
        };
    };
}

// Qt's own check box, with a screen that listens to its click (not to its state).
Maker qtCheckBox() {
    return [](Sample& s) {
        auto* layout = new QVBoxLayout(s.page.get());
        auto* box = new QCheckBox(t("Remember Me"));
        // Aligned left, the box keeps its natural width. Stretched across the page, its centre
        // could lie beyond the indicator and text, where a QCheckBox does not react to the mouse.
        layout->addWidget(box, 0, Qt::AlignLeft);
        auto calls = std::make_shared<int>(0);
        // Qt emits clicked for a click but not for setChecked, so the count shows whether the
        // action took the click's path. The observed text goes from "unchecked0" to "checked1"; an
        // action that merely set the state would end at "checked0".
        QObject::connect(box, &QCheckBox::clicked, box, [calls] { ++*calls; });
        s.control = box;
        s.observe = [=] { return checkText(box->isChecked()) + QString::number(*calls); };
        s.truth = [=] { return checkText(box->isChecked()); };
    };
}

Maker qtRadios() {
    return [](Sample& s) {
        auto* layout = new QVBoxLayout(s.page.get());
        // The group makes the two radios exclusive and reports clicks by id: 0 for the amount, 1
        // for the percentage. The page is its parent, so it lives as long as the buttons.
        auto* group = new QButtonGroup(s.page.get());
        auto* amount = new QRadioButton(t("Amount"));
        auto* percentage = new QRadioButton(t("Percentage"));
        group->addButton(amount, 0);
        group->addButton(percentage, 1);
        amount->setChecked(true);
        layout->addWidget(amount, 0, Qt::AlignLeft);
        layout->addWidget(percentage, 0, Qt::AlignLeft);
        auto calls = std::make_shared<int>(0);
        QObject::connect(group, &QButtonGroup::idClicked, group, [calls] { ++*calls; });
        s.control = percentage;
        // The checked id followed by the number of clicks heard, so "00" before and "11" after.
        s.observe = [=] { return QString::number(group->checkedId()) + QString::number(*calls); };
        s.truth = [=] { return checkText(percentage->isChecked()); };
    };
}

// A checkable push button whose screen follows its "toggled" (the payment tiles).
Maker toggledTile() {
    return [](Sample& s) {
        auto* layout = new QVBoxLayout(s.page.get());
        auto* tile = new QPushButton(t("Card/Online"));
        tile->setCheckable(true);
        layout->addWidget(tile);
        // Empty until the first toggle, so the observed text starts as " unchecked" and becomes
        // "card checked". Nothing listens to clicked here: the action has to change the state for
        // the screen to hear of it.
        auto chosen = std::make_shared<QString>();
        QObject::connect(tile, &QPushButton::toggled, tile,
                         [chosen](bool on) { *chosen = on ? t("card") : t("cash"); });
        s.control = tile;
        s.observe = [=] { return *chosen + u' ' + checkText(tile->isChecked()); };
        s.truth = [=] { return checkText(tile->isChecked()); };
    };
}

// Serves button classes that can be made without arguments and take their text through setText.
// Such a button has no state, so the number of clicks is all there is to observe.
template <typename Button> Maker plainButton() {
    return [](Sample& s) {
        auto* layout = new QVBoxLayout(s.page.get());
        auto* button = new Button;
        button->setText(t("Place Order"));
        layout->addWidget(button);
        auto calls = std::make_shared<int>(0);
        QObject::connect(button, &QAbstractButton::clicked, button, [calls] { ++*calls; });
        s.control = button;
        s.observe = [=] { return QString::number(*calls); };
        // An empty truth tells reported() that the control must not claim to be checkable.
        s.truth = [] { return QString(); };
    };
}

// The bar is the control, but the sample is its second tab. The first tab added becomes the
// current one, so the observed text goes from "0 " to "1 1": the current index, then the indexes
// clicked.
Maker tabBar() {
    return [](Sample& s) {
        auto* layout = new QVBoxLayout(s.page.get());
        auto* bar = new QTabBar;
        for (const char* title : {"WIFI/LAN", "Bluetooth", "USB"})
            bar->addTab(t(title));
        layout->addWidget(bar);
        layout->addStretch(1);
        auto clicks = std::make_shared<QStringList>();
        QObject::connect(bar, &QTabBar::tabBarClicked, bar,
                         [clicks](int index) { *clicks << QString::number(index); });
        s.control = bar;
        // Tabs are children of the bar's interface, so index 1 is the tab at the same place in the
        // bar.
        s.access = [bar] { return QAccessible::queryAccessibleInterface(bar)->child(1); };
        // The default click goes to the middle of the whole widget, which need not lie on the
        // second tab, so this one aims at the tab's own rectangle.
        s.click = [bar] { QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center()); };
        s.observe = [=] {
            return QString::number(bar->currentIndex()) + u' ' + clicks->join(u',');
        };
        s.truth = [bar] { return bar->currentIndex() == 1 ? t("selected") : t("unselected"); };
    };
}

// A card that runs its action on a press and release inside it (the table and category cards).
class TapCard : public QFrame {
public:
    // Counts completed presses. It is public because both the tappable sample and the caption test
    // read it.
    int taps = 0;
    TapCard() {
        setMinimumSize(160, 80);
        auto* column = new QVBoxLayout(this);
        column->addWidget(new QLabel(t("T1")));
        column->addWidget(new QLabel(t("Available")));
        kv::KitAccessible::setTappable(this);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // Any button sets the flag anew, so a press of another button disarms the card.
        m_pressed = event->button() == Qt::LeftButton;
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The exchange comes first in the condition, so the flag is cleared even when the release
        // falls outside the card. A press that ended elsewhere cannot count with a later release.
        if (std::exchange(m_pressed, false) && rect().contains(event->position().toPoint())) ++taps;
    }

private:
    bool m_pressed = false;
};

Maker tapCard() {
    return [](Sample& s) {
        auto* layout = new QVBoxLayout(s.page.get());
        auto* card = new TapCard;
        layout->addWidget(card);
        s.control = card;
        s.observe = [card] { return QString::number(card->taps); };
        s.truth = [] { return QString(); };
    };
}

// Turns a maker into a shown sample: the maker fills the page, the defaults close the gaps, and
// the page is staged last, once its content is complete. Each call builds separate widgets and
// counters.
Sample make(const Maker& maker) {
    Sample sample;
    maker(sample);
    if (!sample.access)
        sample.access = [control = sample.control] {
            // The lambda holds a copy of the control pointer, not a reference to the local sample,
            // which is gone or moved from once make() returns.
            return QAccessible::queryAccessibleInterface(control);
        };
    if (!sample.click)
        sample.click = [control = sample.control] { QTest::mouseClick(control, Qt::LeftButton); };
    kvtest::stage(sample.page.get(), {400, 300}, Qt::LeftToRight);
    return sample;
}

// Puts the interface's state into the words truth uses. When the needed flag is missing it answers
// with a text truth never gives, such as "not checkable", so a failed comparison says what is
// wrong.
QString reported(QAccessibleInterface* access, const QString& truth) {
    const QAccessible::State state = access->state();
    if (truth == u"selected" || truth == u"unselected")
        return !state.selectable ? t("not selectable")
                                 : (state.selected ? t("selected") : t("unselected"));
    // For a plain button the right answer is the empty text; "checkable" here means that the
    // interface claims a state the control does not have.
    if (truth.isEmpty()) return state.checkable ? t("checkable") : QString();
    return !state.checkable ? t("not checkable") : checkText(state.checked);
}

} // namespace

// Lets the test tables carry these function types as column values. The declarations stand at
// global scope, as the macro requires, and after Maker is defined.
Q_DECLARE_METATYPE(Maker)
Q_DECLARE_METATYPE(std::function<QWidget*(QWidget*)>)
Q_DECLARE_METATYPE(std::function<QWidget*()>)
Q_DECLARE_METATYPE(std::function<int(QWidget*)>)

class KitAccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    // The rows serve two tests, this one and the one for disabled controls. The role column holds
    // the enum's key as text, which is what the test gets back from the meta enum.
    void actionIsAClick_data() {
        QTest::addColumn<Maker>("maker");
        QTest::addColumn<QString>("role");
        QTest::newRow("CustomCheckBox") << kitBox<CustomCheckBox>() << t("CheckBox");
        QTest::newRow("CustomSquareCheckBox") << kitBox<CustomSquareCheckBox>() << t("CheckBox");
        QTest::newRow("CustomSwitch") << kitBox<CustomSwitch>() << t("CheckBox");
        QTest::newRow("entry its screen picks")
            << chosenEntries(QAccessible::NoRole) << t("CheckBox");
        QTest::newRow("entry as a tab") << chosenEntries(QAccessible::PageTab) << t("PageTab");
        QTest::newRow("entry as a list item")
            << chosenEntries(QAccessible::ListItem) << t("ListItem");
        QTest::newRow("QCheckBox, click listened") << qtCheckBox() << t("CheckBox");
        QTest::newRow("QRadioButton in a group") << qtRadios() << t("RadioButton");
        QTest::newRow("checkable QPushButton, toggled listened") << toggledTile() << t("CheckBox");
        QTest::newRow("QPushButton") << plainButton<QPushButton>() << t("Button");
        QTest::newRow("QToolButton") << plainButton<QToolButton>() << t("Button");
        QTest::newRow("QTabBar tab") << tabBar() << t("PageTab");
        QTest::newRow("tappable card") << tapCard() << t("Button");
    }
    // One sample clicked, a fresh one acted on through its interface alone: the same state and
    // the same calls, and the interface reports the state as the control holds it.
    void actionIsAClick() {
        QFETCH(Maker, maker);
        QFETCH(QString, role);
        Sample clicked = make(maker);
        // The text before the click is the common starting point: the second sample must show the
        // same one, or the two results could not be compared.
        const QString before = clicked.observe();
        clicked.click();
        QApplication::processEvents();
        const QString afterClick = clicked.observe();
        // Without this check a click that missed its control would leave both samples unchanged,
        // and the comparison of the two would pass for nothing.
        QVERIFY2(afterClick != before, qPrintable(before));

        // A second sample from the same maker, so nothing the click changed or counted is carried
        // over.
        Sample acted = make(maker);
        QCOMPARE(acted.observe(), before);
        QAccessibleInterface* access = acted.access();
        QVERIFY(access);
        // Compared by key name rather than by number, so that a failure prints readable roles.
        QCOMPARE(QString::fromLatin1(
                     QMetaEnum::fromType<QAccessible::Role>().valueToKey(access->role())),
                 role);
        // Checked before the action and again after it, so an interface that gives a constant
        // state fails one of the two.
        QCOMPARE(reported(access, acted.truth()), acted.truth());
        QVERIFY(!access->text(QAccessible::Name).isEmpty());
        QAccessibleActionInterface* actions = access->actionInterface();
        QVERIFY(actions && !actions->actionNames().isEmpty());
        // The first name in the list is taken as the default action. For a check box, a tab and a
        // card alike it must do what the click did.
        actions->doAction(actions->actionNames().first());
        QApplication::processEvents();
        QCOMPARE(acted.observe(), afterClick);
        QCOMPARE(reported(access, acted.truth()), acted.truth());
    }

    // A disabled control offers no action, and a tool that runs one anyway changes nothing.
    void disabledControlsStayPut_data() { actionIsAClick_data(); }
    void disabledControlsStayPut() {
        QFETCH(Maker, maker);
        Sample sample = make(maker);
        // Disabled only after the page is shown. For the tab bar it is the bar that is disabled,
        // while the interface asked below is that of its tab.
        sample.control->setEnabled(false);
        const QString before = sample.observe();
        QAccessibleInterface* access = sample.access();
        QVERIFY(access->state().disabled);
        const QStringList actions = access->actionInterface()->actionNames();
        // Just the two actions that would operate the control are ruled out; other names in the
        // list are not judged.
        QVERIFY2(!actions.contains(QAccessibleActionInterface::pressAction()) &&
                     !actions.contains(QAccessibleActionInterface::toggleAction()),
                 qPrintable(actions.join(u',')));
        // Both actions are run by name although neither is offered, because a tool may call them
        // without reading the list first.
        access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        access->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QApplication::processEvents();
        QCOMPARE(sample.observe(), before);
    }

    // Each row builds one widget under the page it is given and returns the widget whose name is
    // wanted, which need not be the one it created first.
    void names_data() {
        QTest::addColumn<std::function<QWidget*(QWidget*)>>("build");
        QTest::addColumn<QString>("name");
        using Build = std::function<QWidget*(QWidget*)>;
        // The text is passed as it is, with a single ampersand, and has to come out unchanged.
        QTest::newRow("kit button keeps its ampersand") << Build([](QWidget* page) {
            auto* button = new CustomElevatedButton(t("Save & Continue"), {}, page);
            return button;
        }) << t("Save & Continue");
        // A QPushButton reads an ampersand as the mark of a shortcut letter. The text goes through
        // literal() first, and the name must be the words a person sees.
        QTest::newRow("text made literal for a button") << Build([](QWidget* page) {
            return new QPushButton(kv::KitAccessible::literal(t("Fish & Chips")), page);
        }) << t("Fish & Chips");
        // This text does not go through literal(). The ampersand is followed by a space, so there
        // is no letter for it to mark and the name has to keep it.
        QTest::newRow("a lone ampersand is text")
            << Build([](QWidget* page) { return new QPushButton(t("Rock & Roll"), page); })
            << t("Rock & Roll");
        // With an icon and no text, the accessible name is the one source of words for this
        // button.
        QTest::newRow("picture button says what it does") << Build([](QWidget* page) {
            auto* edit = new QToolButton(page);
            edit->setIcon(QIcon(t(":/assets/bubbles.svg")));
            edit->setAccessibleName(t("Edit Pizza"));
            return edit;
        }) << t("Edit Pizza");
        // The box is given no name itself; the name has to come through the link that setCaption
        // makes.
        QTest::newRow("caption names its box") << Build([](QWidget* page) {
            auto* box = new CustomCheckBox(false, {}, 1.0, page);
            auto* caption = new QLabel(t("Mandatory"), page);
            kv::KitAccessible::setCaption(box, caption);
            return box;
        }) << t("Mandatory");
        QTest::newRow("an elided caption names the box whole") << Build([](QWidget* page) {
            auto* box = new CustomSquareCheckBox(false, {}, page);
            auto* caption = new kv::ElidedLineLabel(t("Multiple Selection Option"));
            caption->setParent(page);
            // Forty pixels are too narrow for the 25 characters, so the label shows a shortened
            // text. The name must be the full text and not what is painted.
            caption->setFixedWidth(40);
            kv::KitAccessible::setCaption(box, caption);
            return box;
        }) << t("Multiple Selection Option");
        // The expected name shows the rules: markup is dropped, so "<b>Pizza</b>" gives "Pizza";
        // the visible labels are joined by a space; the button's "Delete Pizza" and the hidden
        // label are left out.
        QTest::newRow("card by its texts, not its buttons'") << Build([](QWidget* page) {
            auto* card = new QFrame(page);
            // Called while the card is still empty, so the name has to be put together from labels
            // added later and cannot be fixed at this point.
            kv::KitAccessible::setTappable(card);
            auto* row = new QHBoxLayout(card);
            row->addWidget(new QLabel(t("<b>Pizza</b>")));
            row->addWidget(new QLabel(t("3 Item added")));
            auto* remove = new QToolButton;
            remove->setAccessibleName(t("Delete Pizza"));
            row->addWidget(remove);
            auto* hidden = new QLabel(t("hidden"));
            row->addWidget(hidden);
            // Hidden explicitly before the page is shown, so that showing the page does not bring
            // the label back.
            hidden->hide();
            return card;
        }) << t("Pizza 3 Item added");
        // The entry has an empty text of its own, so the label laid out inside it must supply the
        // name.
        QTest::newRow("painted button by the labels inside it") << Build([](QWidget* page) {
            auto* entry = new ChosenEntry(QString());
            entry->setParent(page);
            (new QHBoxLayout(entry))->addWidget(new QLabel(t("Past Orders")));
            return entry;
        }) << t("Past Orders");
        // QLineEdit makes a tool button of its own for the action. That inner button is what is
        // returned, and it has to go by the field's placeholder, as it has no words itself.
        QTest::newRow("a field's own picture goes by the field") << Build([](QWidget* page) {
            auto* field = new QLineEdit(page);
            field->setPlaceholderText(t("Search Language here"));
            field->addAction(QIcon(t(":/assets/bubbles.svg")), QLineEdit::LeadingPosition);
            return field->findChild<QToolButton*>();
        }) << t("Search Language here");
        // A bare QWidget has no text to read, so the name can come only from setText.
        QTest::newRow("a painted text, whole") << Build([](QWidget* page) {
            auto* text = new QWidget(page);
            kv::KitAccessible::setText(text, t("#TableNo: 4"));
            return text;
        }) << t("#TableNo: 4");
    }
    void names() {
        QFETCH(std::function<QWidget*(QWidget*)>, build);
        QFETCH(QString, name);
        QWidget page;
        QWidget* widget = build(&page);
        // The names are read after staging, when layout, eliding and hiding have taken effect.
        kvtest::stage(&page, {400, 300}, Qt::LeftToRight);
        // One row gets its widget from a search that may find nothing, so the pointer is checked
        // before it is used.
        QVERIFY(widget);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget);
        // The name an assistive tool reads and the one nameOf gives to the program's own code must
        // agree.
        QCOMPARE(access->text(QAccessible::Name), name);
        QCOMPARE(nameOf(widget), name);
    }

    // A painted text is in the tree as a text, and a field with only a hint is named by it.
    void textsInTheTree() {
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        auto* painted = new QWidget;
        kv::KitAccessible::setText(painted, t("Pizza"));
        layout->addWidget(painted);
        auto* field = new QLineEdit;
        field->setPlaceholderText(t("Search Language here"));
        layout->addWidget(field);
        kvtest::stage(&page, {400, 300}, Qt::LeftToRight);
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(painted);
        QCOMPARE(text->role(), QAccessible::StaticText);
        QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(&page);
        // indexOfChild answers -1 for an interface that is not among the children, so this shows
        // that a reader walking down from the page reaches the text.
        QVERIFY(parent->indexOfChild(text) >= 0);
        QCOMPARE(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name),
                 t("Search Language here"));
    }

    // The audit the page snapshots run finds each fault it names.
    void auditFindsFaults() {
        // Two faulty controls stand among three sound ones. The exact comparison at the end
        // therefore also proves that the audit raises nothing about the sound ones.
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        auto* picture = new QToolButton;
        picture->setObjectName(t("unnamedPicture"));
        layout->addWidget(picture);
        auto* card = new QFrame;
        card->setObjectName(t("cardWithoutAction"));
        // The hand cursor promises a click, yet setTappable is not called, and that mismatch is
        // the fault the audit has to name.
        card->setCursor(Qt::PointingHandCursor);
        // An empty frame could be laid out with no height; this keeps it visible on the page.
        card->setMinimumHeight(20);
        layout->addWidget(card);
        auto* named = new CustomSwitch(true, {});
        named->setAccessibleName(t("Pizza"));
        layout->addWidget(named);
        auto* combo = new QComboBox;
        // The drop-down and the tab bar below get no accessible name and are still expected to
        // pass.
        combo->addItems({t("1"), t("2")});
        layout->addWidget(combo);
        auto* bar = new QTabBar;
        bar->addTab(t("USB"));
        layout->addWidget(bar);
        kvtest::stage(&page, {400, 300}, Qt::LeftToRight);
        QCOMPARE(kvtest::accessibilityProblems(&page),
                 (QStringList{t("unnamedPicture (QToolButton): no name"),
                              t("cardWithoutAction (QFrame): shows a pointing hand but offers "
                                "no action")}));
    }

    // The wheel over a value control without focus leaves its value, does not give it the
    // focus, and scrolls the page under it; with the focus it changes the value.
    void wheelTurnsOnlyFocusedValues_data() {
        // One function makes the control and the other reads its value as an int, so a single test
        // body serves four unrelated classes.
        QTest::addColumn<std::function<QWidget*()>>("make");
        QTest::addColumn<std::function<int(QWidget*)>>("value");
        using Make = std::function<QWidget*()>;
        using Value = std::function<int(QWidget*)>;
        QTest::newRow("drop-down") << Make([] {
            auto* combo = new QComboBox;
            for (int n = 1; n <= 9; ++n)
                combo->addItem(QString::number(n));
            // Index 2 of 0 to 8 leaves room on both sides. The other controls start away from
            // their limits too, because at a limit a focused wheel turn could change nothing and
            // look like a failure.
            combo->setCurrentIndex(2);
            return static_cast<QWidget*>(combo);
        }) << Value([](QWidget* w) { return static_cast<QComboBox*>(w)->currentIndex(); });
        QTest::newRow("spin box") << Make([] {
            auto* spin = new QSpinBox;
            spin->setRange(0, 59);
            spin->setValue(30);
            return static_cast<QWidget*>(spin);
        }) << Value([](QWidget* w) { return static_cast<QSpinBox*>(w)->value(); });
        QTest::newRow("number field") << Make([] {
            // The value is read in tenths, so 12.5 becomes 125 and a change of a tenth would still
            // show in the int.
            auto* spin = new QDoubleSpinBox;
            spin->setValue(12.5);
            return static_cast<QWidget*>(spin);
        }) << Value([](QWidget* w) { return int(static_cast<QDoubleSpinBox*>(w)->value() * 10); });
        QTest::newRow("slider") << Make([] {
            auto* slider = new QSlider(Qt::Horizontal);
            slider->setRange(0, 100);
            slider->setValue(50);
            return static_cast<QWidget*>(slider);
        }) << Value([](QWidget* w) { return static_cast<QSlider*>(w)->value(); });
    }
    void wheelTurnsOnlyFocusedValues() {
        QFETCH(std::function<QWidget*()>, make);
        QFETCH(std::function<int(QWidget*)>, value);
        QWidget window;
        auto* outer = new QVBoxLayout(&window);
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        outer->addWidget(scroll);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        // This field takes the focus in the first half, so the control under test starts without
        // it.
        auto* other = new QLineEdit;
        column->addWidget(other);
        column->addSpacing(100);
        QWidget* control = make();
        column->addWidget(control);
        // The spacing makes the content far taller than the 400 pixel window. Without it the
        // scroll bar would have no range and could not show that the page moved.
        column->addSpacing(2000);
        scroll->setWidget(content);
        kvtest::stage(&window, {400, 400}, Qt::LeftToRight);
        window.activateWindow();
        // Focus goes to widgets of the active window. In an inactive one hasFocus() would be false
        // for any control, and the check below would prove nothing.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        QApplication::processEvents();
        const int start = value(control);

        // First half, without focus: the value stays, the focus is not taken, and the turn moves
        // the page instead.
        kvtest::wheelOn(control);
        QCOMPARE(value(control), start);
        QVERIFY(!control->hasFocus());
        QVERIFY(scroll->verticalScrollBar()->value() > 0);

        // Back to the top, so that the control is where it was and the last check has a known zero
        // to compare with.
        scroll->verticalScrollBar()->setValue(0);
        QApplication::processEvents();
        control->setFocus();
        QApplication::processEvents();
        kvtest::wheelOn(control);
        // The controls differ in step size and direction, so only the fact of a change is checked.
        // The scroll bar staying at 0 shows that the turn was not used twice.
        QVERIFY(value(control) != start);
        QCOMPARE(scroll->verticalScrollBar()->value(), 0);
    }

    // A click on a caption is a click on its control: the caller hears the new value, and the
    // card around the caption does not get the press. A press that leaves the caption before its
    // release, and a caption of a disabled box, tick nothing.
    void captionClicks_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<bool>("leaves");
        QTest::addColumn<QString>("heard");
        // Three kinds times three cases gives nine rows. Disabling and leaving are not combined,
        // and only the plain click is expected to be heard.
        for (const char* kind : {"CustomCheckBox", "CustomSquareCheckBox", "QRadioButton"}) {
            QTest::addRow("%s", kind) << t(kind) << false << false << t("on");
            QTest::addRow("%s, disabled", kind) << t(kind) << true << false << QString();
            QTest::addRow("%s, press leaves", kind) << t(kind) << false << true << QString();
        }
    }
    void captionClicks() {
        QFETCH(QString, kind);
        QFETCH(bool, disabled);
        QFETCH(bool, leaves);
        QFETCH(QString, heard);
        QWidget window;
        auto* outer = new QVBoxLayout(&window);
        // The card around the caption counts the presses that reach it, which shows whether the
        // caption kept the press to itself.
        auto* card = new TapCard;
        outer->addWidget(card);
        auto* row = new QHBoxLayout;
        // The cast relies on TapCard's constructor making a QVBoxLayout; the row with box and
        // caption goes below the card's two labels.
        static_cast<QVBoxLayout*>(card->layout())->addLayout(row);
        QStringList calls;
        QAbstractButton* box = nullptr;
        // Unlike the boxes in kitBox(), these callbacks just note the value and do not set it
        // back, because the test asks only what the caller hears.
        if (kind == u"CustomCheckBox")
            box = new CustomCheckBox(false, [&](bool on) { calls << (on ? t("on") : t("off")); });
        else if (kind == u"CustomSquareCheckBox")
            box = new CustomSquareCheckBox(false,
                                           [&](bool on) { calls << (on ? t("on") : t("off")); });
        else {
            // A radio button takes no callback, so its toggled signal fills the same list. It
            // starts unchecked, and a click gives a single "on".
            box = new QRadioButton;
            QObject::connect(box, &QAbstractButton::toggled, box,
                             [&](bool on) { calls << (on ? t("on") : t("off")); });
        }
        row->addWidget(box);
        auto* caption = new QLabel(t("Mandatory"));
        row->addWidget(caption);
        kv::KitAccessible::setCaption(box, caption);
        // Disabled after the caption is linked, so the caption has to go by the box's state at the
        // time of the press and not at the time of linking.
        box->setEnabled(!disabled);
        kvtest::stage(&window, {400, 300}, Qt::LeftToRight);

        // The point is in the window's coordinates, and the window is what receives both events.
        // For the leaving case the release is 200 pixels lower, off the caption.
        const QPoint at = kvtest::windowPointOf(caption);
        kvtest::pressAt(&window, at);
        kvtest::releaseAt(&window, leaves ? at + QPoint(0, 200) : at);
        QApplication::processEvents();
        QCOMPARE(calls.join(u','), heard);
        // A disabled box's caption is plain text again: the press is the card's.
        QCOMPARE(card->taps, disabled ? 1 : 0);
        // The link between caption and box holds in all the cases, even while the box is disabled
        // and its caption acts as plain text.
        QCOMPARE(kv::KitAccessible::captionedControl(caption), box);
    }
};

// Supplies the main function with the QApplication that widgets need and runs the private slots.
// The include after it brings in the moc output, needed because the Q_OBJECT class is defined in a
// source file.
QTEST_MAIN(KitAccessibilityTest)
#include "kit_accessibility_test.moc"
