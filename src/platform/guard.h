#pragma once
// Event handlers run through guarded(): an exception that leaves a handler is reported to the
// user (or, under test, fails the test) instead of unwinding through the Qt event loop.

#include <QString>
#include <exception>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace platform {

// Naming a control, window or menu item that does not exist.
class MissingObject : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A row, column or position outside a control's contents.
class OutOfBounds : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

void reportHandlerError(const QString &what);

// Runs `handler`; an exception that leaves it is given, as text, to `onError` instead.
template <class F, class OnError>
auto guardedWith(F &&handler, OnError &&onError) -> decltype(handler())
{
    using Result = decltype(handler());
    try {
        return handler();
    } catch (const std::exception &e) {
        onError(QString::fromUtf8(e.what()));
    } catch (...) {
        onError(QStringLiteral("unknown error"));
    }
    if constexpr (!std::is_void_v<Result>)
        return Result{};
}

template <class F>
auto guarded(F &&handler) -> decltype(handler())
{
    return guardedWith(std::forward<F>(handler), reportHandlerError);
}

// A slot for connect() or a deferred call: runs `handler` guarded, whatever the signal passes.
template <class F>
auto guardedSlot(F handler)
{
    return [handler = std::move(handler)] { guarded(handler); };
}

// The same for a member function of `object` that takes nothing.
template <class Object>
auto guardedSlot(Object *object, void (Object::*member)())
{
    return [object, member] { guarded([&] { (object->*member)(); }); };
}

namespace testing {
// Replaces the report (a message box shown once the event loop runs) by the given function.
void setHandlerErrorReporter(std::function<void(const QString &what)> reporter);
} // namespace testing

} // namespace platform
