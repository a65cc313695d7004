// What every control tells an assistive tool (a screen reader, UI Automation, AT-SPI): its role,
// its name, its state, and a default action that is the click a person makes.
#pragma once

#include <QAccessible>
#include <QPointF>
#include <QString>

class QAbstractButton;
class QWidget;

namespace kv {

namespace KitAccessible {

// Makes the kit's interfaces the ones handed out for buttons (Qt's own and ours), tab bars and
// the widgets given a role here. Runs once per application (KitBehaviour::install); repeating it
// puts the kit's interfaces ahead of any installed since.
void install();

// The role a widget reports when its class alone does not tell it. A tab or a list entry drawn
// as a checkable button reports PageTab or ListItem and "selected" rather than "checked". A
// widget that paints its own text reports StaticText, named by setText. A switch stays a
// CheckBox (Qt 6.4 has no switch role; Qt Quick's Switch reports the same).
void setRole(QWidget* widget, QAccessible::Role role);

// For a choice that is no checkable button and shows by its look whether it is the chosen one
// (a tab or list entry: "selected"; a radio tile or check box: "checked"; set its role first).
void setSelected(QWidget* entry, bool selected);

// For a drop-down that is no QComboBox (setRole ComboBox): whether its list of choices is open.
void setExpanded(QWidget* dropDown, bool expanded);

// A widget that paints a text itself (a line cut to its width, a text that shrinks to fit): it
// reports StaticText with the whole text as its name, whatever part of it is drawn.
void setText(QWidget* widget, const QString& text);

// A widget that is no button but runs an action when pressed (a card, a tile): it reports
// `role`, and its default action presses and releases the left button at its centre, which is
// what a tap delivers. Its name is its accessible name, else the texts inside it.
void setTappable(QWidget* widget, QAccessible::Role role = QAccessible::Button);

// A press and release of the left button at `at` (the widget's own coordinates), delivered to
// the widget itself whatever is drawn over it there: what a tap gives it, for an assistive tool's
// action. False when the widget went away with the press.
bool tapAt(QWidget* target, QPointF at);

// Binds the caption beside a check box or a radio tile to it (a label, or a widget that paints
// its text and is named by it): the caption names the control, and a click on the caption is a
// click on the control.
void setCaption(QAbstractButton* control, QWidget* caption);
QWidget* captionOf(const QWidget* control);
// The control a caption names, or null when the widget is no caption.
QAbstractButton* captionedControl(const QWidget* caption);

// Text for a widget that reads "&" as the mark of a keyboard mnemonic (a button's text): each
// ampersand doubled, so it is drawn and read as written.
QString literal(const QString& text);

// A button's or tab's text as Qt draws it: "&&" is one ampersand. A lone "&" was meant as text too
// (the application sets no mnemonics), so it is kept.
QString textAsDrawn(const QString& text);

// The name the kit's interfaces give a widget: its accessible name, else its caption, else its
// text as drawn, else the texts inside it, else its tool tip.
QString nameOf(const QWidget* widget);

} // namespace KitAccessible

} // namespace kv
