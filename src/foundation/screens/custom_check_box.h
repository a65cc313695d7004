// The round, soft checkbox of option lists: teal when ticked, scaled by its caller.
#pragma once

#include <QAbstractButton>

#include <functional>

// Shows the value it is given; a click reports the opposite value to the action and changes
// nothing itself: the caller's state decides, then sets the value back. The value is the button's
// check state, so assistive tools read it, and their "Toggle" is that same click.
class CustomCheckBox : public QAbstractButton {
    Q_OBJECT
public:
    CustomCheckBox(bool value, std::function<void(bool)> onChanged, double scale = 1.0,
                   QWidget* parent = nullptr);

    bool value() const { return isChecked(); }
    void setValue(bool value) { setChecked(value); }
    double scale() const { return m_scale; }
    QSize sizeHint() const override;

signals:
    void changed(bool value);

protected:
    void paintEvent(QPaintEvent* event) override;
    // The caller sets the value; a click only reports.
    void nextCheckState() override {}

private:
    std::function<void(bool)> m_onChanged;
    double m_scale;
};

// Draws a tick inside a box; shared by the kit's checkboxes.
void paintTick(QPainter& painter, const QRectF& box, const QColor& color, qreal width);
