// The text of one input field, owned by a state object and bound to by the widget that edits it.
#pragma once

#include <QObject>
#include <QString>

namespace kv {

// State objects own their fields' texts so they run and are tested without a screen; a widget
// mirrors text() and writes back through setText().
class TextFieldModel : public QObject {
    Q_OBJECT
public:
    explicit TextFieldModel(QObject* parent = nullptr) : QObject(parent) {}

    const QString& text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }
    // Announces only a real change, so a widget that writes back what it shows causes no loop.
    void setText(const QString& text) {
        if (text == m_text) return;
        m_text = text;
        emit changed();
    }
    void clear() { setText(QString()); }

signals:
    void changed();

private:
    QString m_text;
};

} // namespace kv
