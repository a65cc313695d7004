// The on/off switch of settings: brand colour when on, grey track when off, scaled by its caller.
#pragma once

#include <QAbstractButton>

#include <functional>

// Shows the value it is given and reports a click's new value to the action (see CustomCheckBox).
// In a right-to-left layout "on" sits on the left. To an assistive tool it is a check box that is
// checked while on (Qt 6.4 has no switch role).
class CustomSwitch : public QAbstractButton {
    Q_OBJECT
public:
    CustomSwitch(bool value, std::function<void(bool)> onChanged, double scale = 1.0,
                 QWidget* parent = nullptr);

    bool value() const { return isChecked(); }
    void setValue(bool value) { setChecked(value); }
    QSize sizeHint() const override;

signals:
    void changed(bool value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    std::function<void(bool)> m_onChanged;
    double m_scale;
};
