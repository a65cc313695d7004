// What sign-up does to the page that started a request once its answer arrives: toasts, the
// snack bar and the password page. The screens library supplies it, so the sign-up logic needs no
// widgets.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace kv {

class SignupView {
public:
    virtual ~SignupView() = default;

    virtual void showSuccessToast(const QString& message) = 0;
    virtual void showFailedToast(const QString& message) = 0;
    // The plain snack bar, on whatever page is current when the answer arrives.
    virtual void showSnackBar(const QString& message) = 0;
    // The password page in place of the page that started the sign-up; nothing when that page
    // has gone (the code page has already put the password page in its place).
    virtual void replaceWithPasswordPage() = 0;
};

// Made while the calling page is alive; the view must stay safe to use after that page has gone.
using SignupViewFactory = std::function<std::unique_ptr<SignupView>(QWidget* context)>;

} // namespace kv
