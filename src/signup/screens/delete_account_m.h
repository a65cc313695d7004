// The account-deletion page: the shop's mobile number, the six-cell code field, the countdown and
// "Verify".
#pragma once

#include "foundation/async_task.h"
#include "signup/otp_countdown.h"

#include <QPointer>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <optional>

class QLabel;
class QResizeEvent;
class QStackedLayout;

namespace kv {

class OtpCodeEntry;

// Reads the shop's details, then shows the number and starts the countdown. No code is sent and
// no deletion request exists, so "Verify" and the sixth digit send nothing and say that deletion
// is not available here. A shop whose details cannot be read gets the failure toast and its text
// in place of "Please Wait..", and no countdown. The app bar's back arrow leaves the page.
class DeleteAccountM : public QWidget {
    Q_OBJECT
public:
    static QString notAvailableText() {
        return QStringLiteral("Account deletion is not available here.");
    }
    static QString loadFailedText() {
        return QStringLiteral("Could not read the shop's details. Please try again later.");
    }

    explicit DeleteAccountM(QWidget* parent = nullptr);

    // The shop's details are being read.
    bool isLoading() const { return m_isLoading; }
    OtpCountdown& countdown() { return m_countdown; }
    OtpCodeEntry* entry() const { return m_entry; }
    const std::optional<QString>& displayedNumber() const { return m_displayedNumber; }

    void verifyOnPressed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<> fetchdata();
    void startServices();
    void SendOTP();
    void verify();
    void refreshCountdown();
    QWidget* buildTimeCard(QLabel*& cell, const QString& name);

    OtpCountdown m_countdown;
    std::optional<nlohmann::ordered_json> m_shop;
    std::optional<QString> m_displayedNumber;
    bool m_isLoading = true;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_wait = nullptr;
    QLabel* m_waitText = nullptr;
    QWidget* m_body = nullptr;
    QLabel* m_number = nullptr;
    QLabel* m_minutes = nullptr;
    QLabel* m_seconds = nullptr;
    OtpCodeEntry* m_entry = nullptr;
    QWidget* m_verifyButton = nullptr;
};

} // namespace kv
