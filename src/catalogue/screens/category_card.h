// One category of the category lists, desktop and phone: the drag handle, the picture, the name
// with its switch, the item count with the edit and delete pictures; a tap anywhere else opens
// the category's items.
#pragma once

#include <QFrame>

#include <nlohmann/json.hpp>

class CustomSwitch;
class QToolButton;

namespace kv {

class ElidedLabel;

class CategoryCard : public QFrame {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    // record: a StoreCategory ("id", "cate_name", "cate_image", "item_count", "status").
    explicit CategoryCard(const Json& record, QWidget* parent = nullptr);

    // On unless "status" is the number 0.
    static bool switchedOn(const Json& record);
    // "<item_count> Item added", whatever the number.
    static QString itemCountText(const Json& record);

    const Json& record() const { return m_record; }
    QWidget* handle() const { return m_handle; }
    CustomSwitch* statusSwitch() const { return m_switch; }
    QString name() const;

signals:
    // The new value of the switch.
    void switchChanged(bool on);
    void editTapped();
    void deleteTapped();
    void opened();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Json m_record;
    QWidget* m_handle;
    ElidedLabel* m_name;
    CustomSwitch* m_switch;
    bool m_pressed = false;
};

} // namespace kv
