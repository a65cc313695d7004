// The desktop password step: the sign-in pane beside the two password fields and the button that
// sets the new shop's password.
#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class QPushButton;

namespace kv {

class SetPasswordField;
class SetPasswordProvider;

class SetPasswordPage : public QWidget {
    Q_OBJECT
public:
    // On the application-wide SetPasswordProvider.
    explicit SetPasswordPage(QWidget* parent = nullptr);
    // On a provider of its own, which lives as long as the page.
    explicit SetPasswordPage(std::unique_ptr<SetPasswordProvider> own, QWidget* parent = nullptr);
    ~SetPasswordPage() override;

    SetPasswordProvider& provider() const { return *m_provider; }
    SetPasswordField* passwordField() const { return m_password; }
    SetPasswordField* confirmationField() const { return m_confirmation; }

private:
    void build();

    std::unique_ptr<SetPasswordProvider> m_own;
    SetPasswordProvider* m_provider;
    SetPasswordField* m_password = nullptr;
    SetPasswordField* m_confirmation = nullptr;
};

} // namespace kv
