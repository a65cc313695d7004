// What a page needs of its form, focus and scroll view, held by a state object so the pages of
// both layouts share them and tests run without a screen.
#pragma once

#include <QObject>

#include <functional>

namespace kv {

// A form's validation: the page that shows the form installs how its fields are checked.
class FormKey : public QObject {
    Q_OBJECT
public:
    explicit FormKey(QObject* parent = nullptr) : QObject(parent) {}

    void setValidator(std::function<bool()> validator) { m_validator = std::move(validator); }
    // False while no page has installed a validator: a form nobody shows is not valid.
    bool validate() const { return m_validator ? m_validator() : false; }

private:
    std::function<bool()> m_validator;
};

// Asks the field bound to it for the keyboard focus; the field reports whether it has it.
class FocusNode : public QObject {
    Q_OBJECT
public:
    explicit FocusNode(QObject* parent = nullptr) : QObject(parent) {}

    bool hasFocus() const { return m_hasFocus; }
    void setHasFocus(bool hasFocus) {
        if (hasFocus == m_hasFocus) return;
        m_hasFocus = hasFocus;
        emit focusChanged(hasFocus);
    }
    void requestFocus() { emit focusRequested(); }
    void unfocus() { emit unfocusRequested(); }

signals:
    void focusRequested();
    void unfocusRequested();
    void focusChanged(bool hasFocus);

private:
    bool m_hasFocus = false;
};

// Moves the scroll view bound to it; the view reports its offset back.
class ScrollController : public QObject {
    Q_OBJECT
public:
    explicit ScrollController(QObject* parent = nullptr) : QObject(parent) {}

    int offset() const { return m_offset; }
    void setOffset(int offset) { m_offset = offset; }
    void animateTo(int offset) { emit scrollRequested(offset); }

signals:
    void scrollRequested(int offset);

private:
    int m_offset = 0;
};

} // namespace kv
