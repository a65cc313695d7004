#include "shell/login_provider.h"

namespace kv {

LoginProvider::LoginProvider(QObject* parent) : QObject(parent) {}

LoginProvider::~LoginProvider() = default;

QCoro::Task<void> LoginProvider::loginButtonOnclick(QWidget*, bool) {
    co_return;
}

QCoro::Task<void> LoginProvider::userLoginButtonOnclick(QWidget*, bool) {
    co_return;
}

QCoro::Task<void> LoginProvider::demoLoginButtonOnclick(QWidget*) {
    co_return;
}

void LoginProvider::startLogin(QWidget* context, bool rememberMe) {
    [[maybe_unused]] auto task = loginButtonOnclick(context, rememberMe);
}

void LoginProvider::startUserLogin(QWidget* context, bool rememberMe) {
    [[maybe_unused]] auto task = userLoginButtonOnclick(context, rememberMe);
}

void LoginProvider::startDemoLogin(QWidget* context) {
    [[maybe_unused]] auto task = demoLoginButtonOnclick(context);
}

void LoginProvider::insertIntoOfflineLoginDatabase() {}

void LoginProvider::insertIntoOfflineCashierLoginDatabase() {}

void LoginProvider::showPasswordText() {
    m_isPasswordHidden = !m_isPasswordHidden;
    emit changed();
}

} // namespace kv
