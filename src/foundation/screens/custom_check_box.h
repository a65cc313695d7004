// The round, soft checkbox of option lists: teal when ticked, scaled by its caller.
#pragma once

#include "foundation/screens/kit_toggle.h"

#include <functional>

// Shows the value it is given and reports a click's new value to the action (see KitToggle).
class CustomCheckBox : public KitToggle {
    Q_OBJECT
public:
    CustomCheckBox(bool value, std::function<void(bool)> onChanged, double scale = 1.0,
                   QWidget* parent = nullptr);

    double scale() const { return m_scale; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_scale;
};

// Draws a tick inside a box; shared by the kit's checkboxes.
void paintTick(QPainter& painter, const QRectF& box, const QColor& color, qreal width);
