/*
 * Tells assistive tools the name, role, state and actions of buttons, tab bars and widgets that
 * were given a role. What a screen declares is kept on the widget itself, as dynamic properties
 * and as small named child objects for caption links, so it goes away with the widget. install
 * registers kitInterface, which picks the interface for a widget; the interfaces read the
 * properties anew at each question and take names from nameOf. Actions end in a button's click()
 * or, for other widgets, in a mouse press and release sent by tapAt. Qt keeps an interface once
 * made, so install and setRole call takeOver to drop one made too early.
 */
#include "foundation/screens/kit_accessible.h"

#include "foundation/screens/kit_tab_bar_accessible.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessibleWidget>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QToolButton>

#include <utility>

namespace kv {
namespace {

// Keys of the dynamic properties through which the setters below talk to the interfaces. A
// property that was not set reads as an invalid QVariant, which means "not declared" and is
// distinct from false.
constexpr const char* roleProperty = "kvAccessibleRole";
constexpr const char* tappableProperty = "kvAccessibleTappable";
constexpr const char* selectedProperty = "kvAccessibleSelected";
constexpr const char* expandedProperty = "kvAccessibleExpanded";

// The caption's side of a caption binding: a click on the caption clicks the control.
class CaptionClick : public QObject {
public:
    // The caption is the parent, so the filter lives exactly as long as what it watches, unless
    // setCaption replaces it. The object name is what of() searches for.
    CaptionClick(QWidget* caption, QAbstractButton* control)
        : QObject(caption), m_control(control) {
        setObjectName(name());
        caption->installEventFilter(this);
        caption->setCursor(Qt::PointingHandCursor);
    }
    QAbstractButton* control() const { return m_control; }
    static QString name() { return QStringLiteral("kvCaptionClick"); }
    // The class has no Q_OBJECT, so findChild can't look for it by type: it finds a plain QObject
    // by name, and the cast confirms the class. Only direct children count, or a link deeper
    // inside the widget would be taken for its own.
    static CaptionClick* of(const QWidget* caption) {
        return caption ? dynamic_cast<CaptionClick*>(
                             caption->findChild<QObject*>(name(), Qt::FindDirectChildrenOnly))
                       : nullptr;
    }

protected:
    // A click needs a left press and a release that both reach the caption, with the release still
    // inside it. Press, drag off and release clicks nothing, yet the release is consumed because
    // its press was.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* caption = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        // Qt delivers the second press of a quick pair as a double click, so without this case
        // every second fast tap would be lost.
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || !m_control || !m_control->isEnabled())
                return false;
            m_pressed = true;
            return true; // the press is the caption's, not the card's under it
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The exchange clears the flag whether or not the click follows, so one press can't
            // serve two releases. Another button's release is let through first and leaves the
            // flag alone.
            if (mouse->button() != Qt::LeftButton || !std::exchange(m_pressed, false)) return false;
            // The control is checked again, as it may have been disabled or destroyed between
            // press and release.
            if (m_control && m_control->isEnabled() &&
                caption->rect().contains(mouse->position().toPoint()))
                m_control->click();
            return true;
        }
        default:
            return false;
        }
    }

private:
    // Becomes null when the control is destroyed first; the caption does not own it.
    QPointer<QAbstractButton> m_control;
    bool m_pressed = false;
};

// The control's side of a caption binding.
class CaptionOf : public QObject {
public:
    // Owned by the control, as CaptionClick is by the caption, so either widget may go first; the
    // other side's guarded pointer then reads null.
    CaptionOf(QAbstractButton* control, QWidget* caption) : QObject(control), m_caption(caption) {
        setObjectName(name());
    }
    QWidget* caption() const { return m_caption; }
    static QString name() { return QStringLiteral("kvCaptionOf"); }
    static CaptionOf* of(const QWidget* control) {
        return control ? dynamic_cast<CaptionOf*>(
                             control->findChild<QObject*>(name(), Qt::FindDirectChildrenOnly))
                       : nullptr;
    }

private:
    QPointer<QWidget> m_caption;
};

// What a label reads: its plain text; a label with a buddy reads "&" as a mnemonic mark.
QString labelText(const QLabel* label) {
    QString text = label->text();
    // Follows the label's own choice between plain and rich text, so that tags are removed only
    // where the label doesn't show them.
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich) text = QTextDocumentFragment::fromHtml(text).toPlainText();
    // Each "&" is dropped and the character after it kept unread: "Save && &Exit" gives "Save &
    // Exit". A lone "&" at the very end stays.
    if (label->buddy()) {
        QString stripped;
        for (qsizetype at = 0; at < text.size(); ++at) {
            if (text.at(at) == u'&' && at + 1 < text.size()) ++at;
            stripped += text.at(at);
        }
        text = stripped;
    }
    return text;
}

// Tells which inner widgets speak for themselves, tappable cards included, so that a card around
// them leaves their texts out of its own name.
bool isControl(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QTabBar*>(widget) ||
           widget->property(tappableProperty).toBool();
}

// The texts shown inside a widget, in reading order, leaving out what belongs to the controls
// inside it (a card's own buttons name themselves).
void collectTexts(const QWidget* root, const QWidget* widget, QStringList& texts) {
    // The order is that of the parent's child list, so adding widgets in another order changes the
    // name that is read.
    for (QObject* object : widget->children()) {
        if (!object->isWidgetType()) continue;
        auto* child = static_cast<const QWidget*>(object);
        // isVisibleTo asks whether the child would show if root did, so a page not yet shown still
        // gets its name, while a child hidden on purpose is left out. Child windows, such as
        // dialogs, are no part of the content.
        if (child->isWindow() || !child->isVisibleTo(root) || isControl(child)) continue;
        QString text = child->accessibleName();
        if (text.isEmpty())
            if (auto* label = qobject_cast<const QLabel*>(child)) text = labelText(label);
        text = text.simplified();
        if (!text.isEmpty()) {
            texts << text;
            // A widget with a text stands for all it holds; going further down would read the same
            // content twice.
            continue;
        }
        collectTexts(root, child, texts);
    }
}

QString innerText(const QWidget* widget) {
    QStringList texts;
    collectTexts(widget, widget, texts);
    return texts.join(u' ');
}

// Tabs and list entries are told as "selected", check boxes and radio buttons as "checked". These
// two tests decide which state bits are filled and which action name a button offers.
bool readsAsSelected(QAccessible::Role role) {
    return role == QAccessible::PageTab || role == QAccessible::ListItem;
}

bool readsAsChecked(QAccessible::Role role) {
    return role == QAccessible::CheckBox || role == QAccessible::RadioButton;
}

// A choice that is no checkable button shows by its look whether it is the chosen one; the
// screen tells it with setSelected.
void reportChoice(const QWidget* widget, QAccessible::Role role, QAccessible::State& state) {
    // Whether a drop-down is open is told apart from whether it is chosen, so this comes before
    // the return for widgets without a choice.
    if (role == QAccessible::ComboBox || role == QAccessible::ButtonDropDown) {
        state.expandable = true;
        state.expanded = widget->property(expandedProperty).toBool();
    }
    const QVariant chosen = widget->property(selectedProperty);
    // Without a call to setSelected the widget is no choice at all; reporting "not selected" would
    // make a plain card sound like one.
    if (!chosen.isValid()) return;
    if (readsAsSelected(role)) {
        state.selectable = true;
        state.selected = chosen.toBool();
    } else if (readsAsChecked(role)) {
        state.checkable = true;
        state.checked = chosen.toBool();
    }
}

// A role given through setRole wins over the one worked out from the widget's type.
QAccessible::Role declaredRole(const QWidget* widget, QAccessible::Role otherwise) {
    const QVariant role = widget->property(roleProperty);
    return role.isValid() ? QAccessible::Role(role.toInt()) : otherwise;
}

// Every button: Qt's own (QPushButton, QCheckBox, QRadioButton, QToolButton) and the kit's
// painted ones. The default action is a click, so whatever a tap runs ("clicked", "toggled",
// the button's group) runs; Qt's own "Toggle" only flips the check mark.
class KitButtonAccessible : public QAccessibleWidget {
public:
    explicit KitButtonAccessible(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QAbstractButton* button() const { return static_cast<QAbstractButton*>(object()); }

    // Radio buttons and check boxes are asked for first because they are checkable too: a
    // QCheckBox in an exclusive group stays a check box. Any other checkable button counts as a
    // radio button when only one of its kind can be on, otherwise as a check box.
    QAccessible::Role role() const override {
        const QAbstractButton* b = button();
        QAccessible::Role role = QAccessible::Button;
        if (qobject_cast<const QRadioButton*>(b))
            role = QAccessible::RadioButton;
        else if (qobject_cast<const QCheckBox*>(b))
            role = QAccessible::CheckBox;
        else if (b->isCheckable())
            role = b->autoExclusive() || (b->group() && b->group()->exclusive())
                       ? QAccessible::RadioButton
                       : QAccessible::CheckBox;
        return declaredRole(b, role);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const QAbstractButton* b = button();
        state.pressed = b->isDown();
        // A checkable button's own check mark is the truth here, and a value from setSelected is
        // read only for buttons that have none.
        if (!b->isCheckable()) {
            reportChoice(b, role(), state);
        } else if (readsAsSelected(role())) {
            state.selectable = true;
            state.selected = b->isChecked();
        } else {
            state.checkable = true;
            state.checked = b->isChecked();
            auto* box = qobject_cast<const QCheckBox*>(b);
            // A half-ticked box also answers true to isChecked(), so the checked bit has to be
            // taken back before the mixed one is set.
            if (box && box->checkState() == Qt::PartiallyChecked) {
                state.checked = false;
                state.checkStateMixed = true;
            }
        }
        if (auto* push = qobject_cast<const QPushButton*>(b); push && push->isDefault())
            state.defaultButton = true;
        return state;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return KitAccessible::nameOf(button());
        return QAccessibleWidget::text(t);
    }

    // Adds the bound caption to the labels Qt finds by itself. The match is a mask, so the caption
    // is added only when label relations are among those asked for.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto relations = QAccessibleWidget::relations(match);
        if (match & QAccessible::Label)
            if (QWidget* caption = KitAccessible::captionOf(button()))
                if (QAccessibleInterface* label = QAccessible::queryAccessibleInterface(caption))
                    relations.append({label, QAccessible::Label});
        return relations;
    }

    // A disabled button offers no press or toggle. A checkable one offers "toggle" unless it reads
    // as a tab or list entry, which is pressed to be chosen.
    QStringList actionNames() const override {
        QStringList names;
        if (button()->isEnabled())
            names << (button()->isCheckable() && !readsAsSelected(role()) ? toggleAction()
                                                                          : pressAction());
        return names + QAccessibleWidget::actionNames();
    }

    // Either name ends in the same click(), whichever of them actionNames offered; other names go
    // to the base class.
    void doAction(const QString& name) override {
        if (name == pressAction() || name == toggleAction()) {
            if (button()->isEnabled()) button()->click();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// A widget given a role: a text it paints itself, or a tappable card.
class KitWidgetAccessible : public QAccessibleWidget {
public:
    KitWidgetAccessible(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role) {}

    // Read from the property at each question, because takeOver leaves a kit interface in place: a
    // second setRole on the same widget takes effect only through this.
    QAccessible::Role role() const override {
        return declaredRole(widget(), QAccessibleWidget::role());
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        reportChoice(widget(), role(), state);
        return state;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return KitAccessible::nameOf(widget());
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override {
        QStringList names;
        if (tappable() && widget()->isEnabled()) names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }

    // The conditions of actionNames are tested again, since the widget may have been disabled
    // after the tool asked for its actions.
    void doAction(const QString& name) override {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (!tappable() || !widget()->isEnabled()) return;
        // A card has no click() to call, so it gets a press and a release at its centre and its
        // own mouse handling does the rest.
        KitAccessible::tapAt(widget(), QRectF(widget()->rect()).center());
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    bool tappable() const { return widget()->property(tappableProperty).toBool(); }
};

// Buttons that open a menu are left to Qt's own interface; kitInterface and handledByKit both rely
// on this test.
bool hasMenu(const QAbstractButton* button) {
    if (auto* push = qobject_cast<const QPushButton*>(button)) return push->menu();
    if (auto* tool = qobject_cast<const QToolButton*>(button)) return tool->menu();
    return false;
}

// Qt asks the factory about every object an assistive tool meets, those of libraries whose type
// information is not exported included (the web view's own), which the sanitizer's check of
// dynamic types cannot read; the casts below ask Qt's meta-object system, which knows them all.
__attribute__((no_sanitize("vptr"))) QAccessibleInterface* kitInterface(const QString&,
                                                                        QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // Null tells Qt to go on to its other factories. A button with a menu gets null even if it was
    // given a role, as buttons are decided before the role is read.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return hasMenu(button) ? nullptr : new KitButtonAccessible(button);
    if (auto* bar = qobject_cast<QTabBar*>(widget)) return KitAccessible::tabBarInterface(bar);
    const QVariant role = widget->property(roleProperty);
    if (role.isValid()) return new KitWidgetAccessible(widget, QAccessible::Role(role.toInt()));
    return nullptr;
}

// Must agree with the choices in kitInterface: a widget counted here but refused there would lose
// its interface only to get Qt's again.
bool handledByKit(const QWidget* widget) {
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return !hasMenu(button);
    return qobject_cast<const QTabBar*>(widget) || widget->property(roleProperty).isValid();
}

// Qt makes and keeps a widget's interface the first time anything asks, and a change a widget
// announces while it is being built (its text, its accessible name) asks: an interface made before
// the kit's could answer, or before the widget was given its role, is replaced by the kit's.
void takeOver(QWidget* widget) {
    // The query itself makes an interface when there is none, by way of the installed factories,
    // so with the kit's factory in place a fresh widget usually ends at the return below.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
    if (!made || dynamic_cast<KitButtonAccessible*>(made) ||
        dynamic_cast<KitWidgetAccessible*>(made) || KitAccessible::isTabBarInterface(made))
        return;
    // Nothing is put in its place here; the next question finds no interface and goes through the
    // factories again.
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

namespace KitAccessible {

void install() {
    // Removing it first lets install run more than once without a double entry, and makes this
    // factory the newest, which Qt asks first.
    QAccessible::removeFactory(kitInterface);
    QAccessible::installFactory(kitInterface);
    // Widgets made before this (the first window, built before it is first shown) may hold Qt's.
    for (QWidget* widget : QApplication::allWidgets())
        if (handledByKit(widget)) takeOver(widget);
}

void setRole(QWidget* widget, QAccessible::Role role) {
    // The property must be set before takeOver, whose query may already make the interface and
    // choose it by this role.
    widget->setProperty(roleProperty, int(role));
    takeOver(widget);
}

// An unset property reads as false, so the value alone would make a first setSelected(false) look
// like no change; the validity test lets it be stored, which marks the entry as a choice.
void setSelected(QWidget* entry, bool selected) {
    if (entry->property(selectedProperty).toBool() == selected &&
        entry->property(selectedProperty).isValid())
        return;
    entry->setProperty(selectedProperty, selected);
    QAccessible::State changed;
    // The event carries which state bits changed and not their new values, so this is true for
    // deselecting as well; the tool then reads the new value from state().
    changed.selected = true;
    QAccessibleStateChangeEvent event(entry, changed);
    QAccessible::updateAccessibility(&event);
}

// Here unset and false mean the same, a closed drop-down, so a first call with false does nothing
// and announces nothing. A null drop-down is ignored.
void setExpanded(QWidget* dropDown, bool expanded) {
    if (!dropDown || dropDown->property(expandedProperty).toBool() == expanded) return;
    dropDown->setProperty(expandedProperty, expanded);
    QAccessible::State changed;
    changed.expanded = true;
    QAccessibleStateChangeEvent event(dropDown, changed);
    QAccessible::updateAccessibility(&event);
}

void setText(QWidget* widget, const QString& text) {
    // The text role is only a default: a widget that already has a role, such as a tappable card,
    // keeps it.
    if (!widget->property(roleProperty).isValid()) setRole(widget, QAccessible::StaticText);
    if (widget->accessibleName() != text) widget->setAccessibleName(text);
}

// The mark adds a press action and makes an enclosing card skip this widget's texts. The widget
// has to react to a left press and release by itself, as those are what the action sends.
void setTappable(QWidget* widget, QAccessible::Role role) {
    widget->setProperty(tappableProperty, true);
    setRole(widget, role);
}

void setCaption(QAbstractButton* control, QWidget* caption) {
    if (!control || !caption) return;
    // Old links go first, because of() returns the first child with the name and would keep
    // finding the earlier one. Deleting null does nothing, so a first binding takes the same path.
    delete CaptionOf::of(control);
    delete CaptionClick::of(caption);
    new CaptionOf(control, caption);
    new CaptionClick(caption, control);
}

// Null both when no caption was bound and when the bound one has been destroyed.
QWidget* captionOf(const QWidget* control) {
    CaptionOf* link = CaptionOf::of(control);
    return link ? link->caption() : nullptr;
}

// Undoes literal by turning each "&&" into one "&": "Salt && Pepper" gives "Salt & Pepper". A
// single "&" is kept, as in "A &B", so this doesn't strip shortcut marks.
QString textAsDrawn(const QString& text) {
    QString drawn;
    drawn.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        drawn += text.at(at);
        if (text.at(at) == u'&' && at + 1 < text.size() && text.at(at + 1) == u'&') ++at;
    }
    return drawn;
}

// Takes the point in the target's own coordinates and answers whether the target outlived the tap.
// Both events are handled before sendEvent returns, so a target deleted by its press handler is
// noticed before the release is sent.
bool tapAt(QWidget* target, QPointF at) {
    const QPointer<QWidget> alive = target;
    const QPointF global = target->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    if (!alive) return false;
    // The last button argument is the set still held down, which is empty once the left one is let
    // go.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
    return alive;
}

QAbstractButton* captionedControl(const QWidget* caption) {
    CaptionClick* link = CaptionClick::of(caption);
    return link ? link->control() : nullptr;
}

// Give it the raw text once: "A&B" becomes "A&&B", and a second pass would make it "A&&&&B", which
// shows as "A&&B".
QString literal(const QString& text) {
    QString escaped = text;
    escaped.replace(u'&', QStringLiteral("&&"));
    return escaped;
}

// Goes from the most explicit source to the weakest: the accessible name, the bound caption, a
// button's own text or tool tip, a buddy label, the texts inside, and last the tool tip. A check
// box without text whose caption label says "Remember me" is read as "Remember me".
QString nameOf(const QWidget* widget) {
    if (!widget) return {};
    if (!widget->accessibleName().isEmpty()) return widget->accessibleName();
    if (QWidget* caption = captionOf(widget)) {
        QString text = caption->accessibleName();
        if (auto* label = qobject_cast<const QLabel*>(caption); label && text.isEmpty())
            text = labelText(label);
        text = text.simplified();
        // A caption with no text doesn't end the search, so the control can still be named by what
        // follows.
        if (!text.isEmpty()) return text;
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        // Button texts may hold the doubled "&" from literal, which has to be undone before the
        // name is read out.
        const QString text = KitAccessible::textAsDrawn(button->text()).simplified();
        if (!text.isEmpty()) return text;
        if (!button->toolTip().isEmpty()) return button->toolTip();
        // The picture of a text field's own action (a magnifier before a search field) goes by
        // the field.
        if (auto* field = qobject_cast<const QLineEdit*>(widget->parentWidget()))
            return field->accessibleName().isEmpty() ? field->placeholderText()
                                                     : field->accessibleName();
    }
    // Only labels under the same parent are looked at; a buddy label placed in another container
    // is not found here.
    if (const QWidget* parent = widget->parentWidget())
        for (QObject* sibling : parent->children())
            if (auto* label = qobject_cast<QLabel*>(sibling); label && label->buddy() == widget)
                return labelText(label).simplified();
    // This is how a card gets its name: the texts inside it joined by spaces, without those of its
    // own controls.
    const QString inner = innerText(widget);
    if (!inner.isEmpty()) return inner;
    return widget->toolTip();
}

} // namespace KitAccessible

} // namespace kv
