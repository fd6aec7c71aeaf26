// The bodies of the two request threads of a review fetch: each takes the address its starter
// handed over, sends the request on a new socket and empties the address. A body that finds no
// address, or no walking fetch, sends nothing.

#include "fetch/fetchguard.h"
#include "fetch/fetchstate.h"
#include "fetch/sockets.h"
#include "mainwindow/mainwindow.h"
#include "shell/state.h"

void W1::TH1_Run()
{
    if (ZQ::te2.isEmpty())
        return;
    ZQ::runFetchHandler([] {
        if (ZQ::fetchPhase() == ZQ::FetchPhase::Walking) {
            ZQ::c3 = ZQ::newFetchSocket<ZQ::H01>(ZQ::downloadStoreHandOver());
            ZQ::c3->send(QStringLiteral("GET"), ZQ::te2, ZQ::ff1);
        }
    });
    ZQ::te2.clear();
}

void W1::TH0_Run()
{
    if (ZQ::te1.isEmpty())
        return;
    ZQ::runFetchHandler([] {
        if (ZQ::fetchPhase() == ZQ::FetchPhase::Walking) {
            ZQ::c0 = ZQ::newFetchSocket<ZQ::H00>();
            ZQ::c0->send(QStringLiteral("GET"), ZQ::te1);
        }
    });
    ZQ::te1.clear();
}
