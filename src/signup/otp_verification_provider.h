// The sign-up pages' busy dialog and the announcement of a typed e-mail code.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace kv {

class otpVerificationProvider : public QObject {
    Q_OBJECT
public:
    // The open dialog's own route (a kv::Route): closing it closes exactly that dialog, whatever
    // has been pushed over it since. Null once the route has gone, or when no dialog could open.
    using DialogHandle = QPointer<QObject>;
    // The screens library shows the dialog; without it nothing opens and the handle is null.
    using DialogOpener = std::function<DialogHandle(QWidget* context)>;
    using DialogCloser = std::function<bool(QObject* route)>;

    explicit otpVerificationProvider(QObject* parent = nullptr) : QObject(parent) {}

    // The code is not kept: listeners read it from the signal.
    void setOtpCode(const QString& code);

    // Shows the busy dialog over the context's page and returns at once.
    DialogHandle openCustomDialog(QWidget* context);
    // Closes that one dialog; false when it has already gone.
    static bool closeCustomDialog(const DialogHandle& dialog);

    static void setDialogHooks(DialogOpener opener, DialogCloser closer);

signals:
    void changed();
    void otpCodeEntered(const QString& code);
};

} // namespace kv
