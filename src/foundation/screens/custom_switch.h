// The on/off switch of settings: brand colour when on, grey track when off, scaled by its caller.
#pragma once

#include "foundation/screens/kit_toggle.h"

#include <functional>

// Shows the value it is given and reports a click's new value to the action (see KitToggle).
// In a right-to-left layout "on" sits on the left. To an assistive tool it is a check box that is
// checked while on (Qt 6.4 has no switch role).
class CustomSwitch : public KitToggle {
    Q_OBJECT
public:
    CustomSwitch(bool value, std::function<void(bool)> onChanged, double scale = 1.0,
                 QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_scale;
};
