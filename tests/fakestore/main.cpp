// fakestore: the test store as a program of its own, to try the whole program without the store.
// Every application identifier gets a generated review feed and lookup answer.

#include "support/fakestore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

using testsupport::FakeStore;

namespace {

// The bounds are inclusive. toInt() reports empty, non-numeric and overflowing text through ok, so
// those fail like a number out of range, and value is then left as it was. For example "--pages
// 11" names the range 0 to 10 on stderr and returns false.
bool readNumber(const QCommandLineParser &parser, const QString &option, int low, int high, int &value)
{
    bool ok = false;
    const int number = parser.value(option).toInt(&ok);
    if (!ok || number < low || number > high) {
        std::fprintf(stderr, "fakestore: --%s takes a number from %d to %d\n", qPrintable(option), low, high);
        return false;
    }
    value = number;
    return true;
}

// Each known name sets both the layout and the place of the application entry, so the result does
// not rest on the defaults of Feed. An unknown name leaves feed untouched.
bool readLayout(const QString &name, FakeStore::Feed &feed)
{
    if (name == "classic") {
        feed.layout = FakeStore::Layout::Classic;
        feed.appEntry = FakeStore::AppEntry::First;
    } else if (name == "today") {
        feed.layout = FakeStore::Layout::Today;
        feed.appEntry = FakeStore::AppEntry::None;
    } else if (name == "today-app-first") {
        feed.layout = FakeStore::Layout::Today;
        feed.appEntry = FakeStore::AppEntry::First;
    } else if (name == "today-app-middle") {
        feed.layout = FakeStore::Layout::Today;
        feed.appEntry = FakeStore::AppEntry::Middle;
    } else {
        std::fprintf(stderr, "fakestore: unknown layout \"%s\"\n", qPrintable(name));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Answers the review feed and the lookup service on 127.0.0.1.");
    parser.addHelpOption();
    parser.addOptions({
        {"port", "Port to listen on (0: any free port).", "port", "0"},
        {"latency", "Milliseconds to wait before every answer.", "ms", "0"},
        {"pages", "Review pages of every store (0 to 10).", "n", "3"},
        {"reviews", "Reviews on every page.", "n", "20"},
        {"layout", "Page layout: classic, today, today-app-first or today-app-middle.", "name", "classic"},
        {"log", "Print every request."},
        {"endless-head", "Answer the paths (with their query) that match this regular expression with a status "
                         "line and then header lines without end.", "pattern"},
    });
    // process() ends the program itself on --help or an unknown option, so the code below sees
    // only options declared above.
    parser.process(app);

    int port = 0;
    int latency = 0;
    FakeStore::Feed feed;
    // The chain stops at the first bad option, so one message is printed. The port limit of 65535
    // is what lets the cast to quint16 below keep the number whole. Exit status 2 means a bad
    // command line, 1 a store that could not listen.
    if (!readNumber(parser, "port", 0, 65535, port) || !readNumber(parser, "latency", 0, 600000, latency)
        || !readNumber(parser, "pages", 0, 10, feed.pages) || !readNumber(parser, "reviews", 0, 10000, feed.reviewsPerPage)
        || !readLayout(parser.value("layout"), feed))
        return 2;

    FakeStore store{quint16(port)};
    if (!store.isListening())
        return 1;
    store.setLatency(latency);
    store.setDefaultFeed(feed);
    if (parser.isSet("endless-head")) {
        // Compiled here only to report a bad pattern before the store runs; the rule is given the
        // pattern's text.
        const QRegularExpression pattern(parser.value("endless-head"));
        if (!pattern.isValid()) {
            std::fprintf(stderr, "fakestore: --endless-head: %s\n", qPrintable(pattern.errorString()));
            return 2;
        }
        FakeStore::Rule headWithoutEnd;
        headWithoutEnd.status = 200;
        headWithoutEnd.endlessHead = true;
        store.addRegexRule(pattern.pattern(), headWithoutEnd);
    }
    if (parser.isSet("log")) {
        // The lambda refers to the store, which is also the sender, so it cannot be called once
        // the store is gone.
        QObject::connect(&store, &FakeStore::requestReceived, [&store](int index) {
            const FakeStore::Request &request = store.requests().at(index);
            std::printf("%s %s%s\n", request.method.constData(), request.target.constData(),
                        request.absoluteForm ? "  (through a proxy)" : "");
            // Output to a pipe or file is held in a buffer, so without the flush a reader would
            // get the lines late.
            std::fflush(stdout);
        });
    }
    std::printf("Fake store listening on %s\n"
                "Set the \"url\" preference to: %s\n"
                "It also answers as an HTTP proxy for http addresses: 127.0.0.1, port %u.\n",
                qPrintable(store.baseAddress()), qPrintable(store.baseAddress()), store.port());
    // With port 0 these lines are how the caller learns the address, so they must be out before
    // the event loop starts.
    std::fflush(stdout);
    return app.exec();
}
