#include "harness.h"

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/window.h"
#include "support/platformscript.h"

namespace testsupport {
namespace {

struct Entry {
    const char *name;
    TestFactory factory;
};

std::vector<Entry> &registry()
{
    static std::vector<Entry> entries;
    return entries;
}

} // namespace

bool registerTest(const char *name, TestFactory factory)
{
    registry().push_back({name, std::move(factory)});
    return true;
}

} // namespace testsupport

// Usage: test_<folder> [-only ClassName] [QtTest options...]
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The fake store is reached directly, unless a test sets a proxy of its own.
    for (const char *name : {"http_proxy", "https_proxy", "all_proxy", "no_proxy", "HTTP_PROXY", "HTTPS_PROXY",
                             "ALL_PROXY", "NO_PROXY"})
        qunsetenv(name);
    std::vector<char *> args(argv, argv + argc);
    const char *only = nullptr;
    for (size_t i = 1; i + 1 < args.size(); ++i) {
        if (std::strcmp(args[i], "-only") == 0) {
            only = args[i + 1];
            args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
            break;
        }
    }
    int qtArgc = static_cast<int>(args.size());
    QApplication app(qtArgc, args.data());
    int failures = 0;
    for (const auto &entry : testsupport::registry()) {
        if (only && std::strcmp(only, entry.name) != 0)
            continue;
        // Each class starts from the defaults, whatever a fixture of the class before left.
        testsupport::installPlatformTestDefaults();
        std::unique_ptr<QObject> test = entry.factory();
        failures += QTest::qExec(test.get(), qtArgc, args.data());
        test.reset();
        platform::testing::destroyAllWindows();
    }
    if (failures)
        std::fprintf(stderr, "%d test function(s) failed\n", failures);
    return failures ? 1 : 0;
}
