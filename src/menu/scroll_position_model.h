// A list's scroll offset held by a state object, so a list keeps its place across redraws.
#pragma once

#include <QObject>

namespace kv {

class ScrollPositionModel : public QObject {
    Q_OBJECT
public:
    explicit ScrollPositionModel(QObject* parent = nullptr) : QObject(parent) {}

    int offset() const { return m_offset; }
    void jumpTo(int offset) {
        if (offset == m_offset) return;
        m_offset = offset;
        emit changed();
    }

signals:
    void changed();

private:
    int m_offset = 0;
};

} // namespace kv
