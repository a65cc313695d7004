// Reads a widget tree as an assistive tool does and lists what it could not tell a person: a
// control with no name, a checkable or selectable one that hides its state, a tappable widget
// that offers no action. Every page snapshot runs it over the page it pictures.
#pragma once

#include <QStringList>

class QWidget;

namespace kvtest {

// One line per fault, naming the widget by its object name path ("AddChoices/addChoicesLimit0")
// and class; empty when every shown control can be read and driven.
QStringList accessibilityProblems(const QWidget* root);

} // namespace kvtest
