#pragma once
// Test harness: every test class registers itself with ZQ_TEST(Class); the shared main
// runs them all under one QApplication (offscreen platform).

#include <QObject>
#include <functional>
#include <memory>

namespace testsupport {

using TestFactory = std::function<std::unique_ptr<QObject>()>;
bool registerTest(const char *name, TestFactory factory);

} // namespace testsupport

#define ZQ_TEST(Class)                                                                  \
    static const bool zqRegistered_##Class = testsupport::registerTest(                 \
        #Class, [] { return std::unique_ptr<QObject>(std::make_unique<Class>()); });
