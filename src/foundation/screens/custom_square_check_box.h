// The square checkbox of settings and lists: brand colour when ticked.
#pragma once

#include <QAbstractButton>

#include <functional>

// Shows the value it is given and reports a click's new value to the action (see CustomCheckBox).
class CustomSquareCheckBox : public QAbstractButton {
    Q_OBJECT
public:
    CustomSquareCheckBox(bool value, std::function<void(bool)> onChanged,
                         QWidget* parent = nullptr);

    bool value() const { return isChecked(); }
    void setValue(bool value) { setChecked(value); }
    QSize sizeHint() const override { return {30, 30}; }

signals:
    void changed(bool value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    std::function<void(bool)> m_onChanged;
};
