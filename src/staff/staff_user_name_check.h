// The live check of the staff add forms' user name: each change of the text asks the second back
// end whether the trimmed name is free and marks it taken in AdminProvider; the latest text
// decides.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace kv {

class AdminProvider;

class StaffUserNameCheck : public QObject {
    Q_OBJECT
public:
    explicit StaffUserNameCheck(AdminProvider& provider, QObject* parent = nullptr);

    // Runs the check for the field's new text (each keystroke, paste or clearing).
    void textChanged(const QString& text);

    // The form's rule for the field: "Enter First Username.." for an empty text, else empty.
    static QString validate(const QString& text);
    // Whether a trimmed name is sent to the service at all: its first character must be an ASCII
    // letter or digit or one of !#$%&'*+,-./=?^_`{|}~.
    static bool isCheckable(const QString& trimmed);
    // "Username is available..." in the answer's message; a refused answer counts as taken, a
    // transport failure or an unreadable answer is the error.
    static QCoro::Task<Result<bool>> checkUserNameAvailability(QString userName);

signals:
    // The check for the latest text has ended (tests wait on it).
    void settled();

private:
    QCoro::Task<> run(QString text, std::uint64_t generation);

    AdminProvider& m_provider;
};

} // namespace kv
