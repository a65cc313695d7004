// The phone password step: a primary-coloured header with the way back, and a white card with the
// two password fields and the button that sets the new shop's password.
#pragma once

#include <QWidget>

namespace kv {

class SetPasswordField;
class SetPasswordProvider;

// Always on the application-wide SetPasswordProvider.
class SetPasswordM : public QWidget {
    Q_OBJECT
public:
    explicit SetPasswordM(QWidget* parent = nullptr);

    SetPasswordProvider& provider() const { return *m_provider; }
    SetPasswordField* passwordField() const { return m_password; }
    SetPasswordField* confirmationField() const { return m_confirmation; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    SetPasswordProvider* m_provider;
    QWidget* m_header;
    SetPasswordField* m_password;
    SetPasswordField* m_confirmation;
};

} // namespace kv
