#pragma once
// Acting while the program waits for an answer: at the moment the request reaches the fake store,
// however long the way there took, rather than after a guessed time.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "support/fakestore.h"

namespace testsupport {

// Runs `action` once, when the first request whose path contains `pathPart` reaches `store`, before
// the store answers it.
inline void whenAsked(FakeStore &store, const QString &pathPart, std::function<void()> action)
{
    auto done = std::make_shared<bool>(false);
    QObject::connect(&store, &FakeStore::requestReceived, &store, [&store, pathPart, action = std::move(action), done](int index) {
        if (*done || !store.requests().at(index).path.contains(pathPart))
            return;
        *done = true;
        action();
    });
}

} // namespace testsupport
