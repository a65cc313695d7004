// One ordering method of the services page: its picture, its name and the switch that turns it
// on or off for the shop at once.
#pragma once

#include <QWidget>

class CustomSwitch;
class QLabel;

namespace kv {

// Redrawn from DashboardProvider on each of its announcements, so the switch shows what the
// server last said, not what was tapped.
class OrderingMethodCard : public QWidget {
    Q_OBJECT
public:
    // index: the method's position in DashboardProvider::orderingMethods().
    explicit OrderingMethodCard(int index, QWidget* parent = nullptr);

    int index() const { return m_index; }
    CustomSwitch* methodSwitch() const { return m_switch; }
    QString picturePath() const { return m_picture; }
    // The picture of a method by the first of its name's known kinds it contains.
    static QString pictureFor(const QString& deliveryMethodName);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void toggle(bool on);

    int m_index;
    QString m_picture;
    QLabel* m_name;
    CustomSwitch* m_switch;
};

} // namespace kv
