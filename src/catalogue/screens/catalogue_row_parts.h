// Parts the catalogue's list rows and cards share: the small picture buttons and the white
// rounded card with its thin border.
#pragma once

#include <QFrame>
#include <QString>

class QToolButton;

namespace kv {

// A picture (":/assets/...") that reacts to a tap, drawn at side x side points; `name` says what
// it does ("Edit Pizza"), for assistive tools, which cannot see the picture.
QToolButton* rowIconButton(const QString& picture, const QString& objectName, int side,
                           const QString& name);

// A white, flat card with rounded corners and a thin light-grey border.
void styleRowCard(QFrame* card);

} // namespace kv
