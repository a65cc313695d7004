// Errors as values: an operation that can fail returns a Result the caller and tests can read.
#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace kv {

// The few kinds of fault that callers tell apart; every other error is only reported.
enum class ErrorKind {
    Other,
    // A write to this computer's store did not reach the disk (the disk is full, the folder
    // read-only, the device failing): nothing of that write was kept, and what was stored before
    // is as it was.
    NotStored,
};

struct Error {
    QString message;
    ErrorKind kind = ErrorKind::Other;
};

template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : m_data(std::move(value)) {}
    Result(Error error) : m_data(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_data); }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<T>(m_data); }
    const T& value() const& { return std::get<T>(m_data); }
    T&& value() && { return std::get<T>(std::move(m_data)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const Error& error() const { return std::get<Error>(m_data); }
    QString errorMessage() const { return ok() ? QString() : error().message; }

private:
    std::variant<T, Error> m_data;
};

// Result of an operation that yields nothing but can fail.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Error error) : m_error(std::move(error)) {}
    static Status success() { return {}; }

    bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return *m_error; }
    QString errorMessage() const { return ok() ? QString() : m_error->message; }
    ErrorKind errorKind() const { return ok() ? ErrorKind::Other : m_error->kind; }

private:
    std::optional<Error> m_error;
};

} // namespace kv
