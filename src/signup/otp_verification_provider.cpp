/*
 * Passes the busy dialog's opening and closing to two hooks shared by all instances, and announces
 * a typed code by signal. Until setDialogHooks has been called, opening gives a null handle and
 * closing gives false.
 */
#include "signup/otp_verification_provider.h"

namespace kv {
namespace {

otpVerificationProvider::DialogOpener& opener() {
    // Made on first use, so it exists however early it is asked for.
    static otpVerificationProvider::DialogOpener hook;
    return hook;
}

otpVerificationProvider::DialogCloser& closer() {
    static otpVerificationProvider::DialogCloser hook;
    return hook;
}

} // namespace

void otpVerificationProvider::setOtpCode(const QString& code) {
    emit otpCodeEntered(code);
    emit changed();
}

otpVerificationProvider::DialogHandle otpVerificationProvider::openCustomDialog(QWidget* context) {
    // Calling an empty std::function would throw, so the hook is tested first.
    if (!context || !opener()) return {};
    return opener()(context);
}

bool otpVerificationProvider::closeCustomDialog(const DialogHandle& dialog) {
    if (!dialog || !closer()) return false;
    return closer()(dialog.data());
}

void otpVerificationProvider::setDialogHooks(DialogOpener open, DialogCloser close) {
    opener() = std::move(open);
    closer() = std::move(close);
}

} // namespace kv
