// The kit's painted on/off controls (check boxes, switches): they show the value they are given.
#pragma once

#include <QAbstractButton>

#include <functional>

// Shows the value it is given; a click reports the opposite value to the action and changes
// nothing itself: the caller's state decides, then sets the value back. The value is the button's
// check state, so assistive tools read it, and their "Toggle" is that same click.
class KitToggle : public QAbstractButton {
    Q_OBJECT
public:
    bool value() const { return isChecked(); }
    void setValue(bool value) { setChecked(value); }

signals:
    void changed(bool value);

protected:
    KitToggle(bool value, std::function<void(bool)> onChanged, QWidget* parent);
    // The caller sets the value; a click only reports.
    void nextCheckState() override {}

private:
    std::function<void(bool)> m_onChanged;
};
