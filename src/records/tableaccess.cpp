#include "records/tableaccess.h"

#include "mainwindow/windowtables.h"

namespace ZQ {
namespace {

MainWindowAccess *&installedAccess()
{
    static MainWindowAccess *access = nullptr;
    return access;
}

} // namespace

MainWindowAccess &mainWindowAccess()
{
    return installedAccess() ? *installedAccess() : mainWindowTables();
}

namespace testing {

void setMainWindowAccess(MainWindowAccess *access) { installedAccess() = access; }

} // namespace testing
} // namespace ZQ
