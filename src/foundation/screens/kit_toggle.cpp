/*
 * A checkable button that starts at the given value; each click emits changed, then passes the
 * same value to the callback if one was given.
 */
#include "foundation/screens/kit_toggle.h"

KitToggle::KitToggle(bool value, std::function<void(bool)> onChanged, QWidget* parent)
    : QAbstractButton(parent), m_onChanged(std::move(onChanged)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setCheckable(true);
    setChecked(value);
    connect(this, &QAbstractButton::clicked, this, [this] {
        const bool next = !isChecked();
        emit changed(next);
        if (m_onChanged) m_onChanged(next);
    });
}
