#pragma once

#include <QString>

namespace cw {

// The outcome of an operation that can fail: OK, or an error with a message meant for a person.
// Platform code returns these; the windows decide how to show them.
class [[nodiscard]] Status final {
public:
    static Status ok() { return Status(); }
    static Status error(QString message) { return Status(std::move(message)); }

    bool isOk() const { return !m_failed; }
    explicit operator bool() const { return isOk(); }
    const QString& message() const { return m_message; }

private:
    Status() = default;
    explicit Status(QString message) : m_failed(true), m_message(std::move(message)) {}

    bool m_failed = false;
    QString m_message;
};

} // namespace cw
