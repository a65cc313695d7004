// The square checkbox of settings and lists: brand colour when ticked.
#pragma once

#include "foundation/screens/kit_toggle.h"

#include <functional>

// Shows the value it is given and reports a click's new value to the action (see KitToggle).
class CustomSquareCheckBox : public KitToggle {
    Q_OBJECT
public:
    CustomSquareCheckBox(bool value, std::function<void(bool)> onChanged,
                         QWidget* parent = nullptr);

    QSize sizeHint() const override { return {30, 30}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};
