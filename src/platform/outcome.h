#pragma once
// The result of an operation that can fail: empty error text on success,
// otherwise a sentence saying what went wrong, ready to show to the user.

#include <QString>

namespace platform {

struct [[nodiscard]] Outcome {
    QString error;

    bool ok() const { return error.isEmpty(); }
    explicit operator bool() const { return ok(); }

    static Outcome success() { return {}; }
    static Outcome failure(QString text) { return {std::move(text)}; }
};

} // namespace platform
