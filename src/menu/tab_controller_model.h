// The selected tab of a tabbed page, held by a state object so other screens can switch it.
#pragma once

#include <QObject>

namespace kv {

class TabControllerModel : public QObject {
    Q_OBJECT
public:
    explicit TabControllerModel(int length, int initialIndex = 0, QObject* parent = nullptr)
        : QObject(parent), m_length(length), m_index(initialIndex) {}

    int length() const { return m_length; }
    int index() const { return m_index; }
    // Out-of-range tabs are ignored.
    void animateTo(int index) {
        if (index < 0 || index >= m_length || index == m_index) return;
        m_index = index;
        emit changed();
    }

signals:
    void changed();

private:
    int m_length;
    int m_index;
};

} // namespace kv
