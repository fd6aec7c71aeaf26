#include "platform/processlimits.h"
#include "shell/startup.h"

int main(int argc, char **argv)
{
    // Before anything can write a file: the toolkit writes caches while it starts.
    platform::ignoreFileSizeLimitSignal();
    return ZQ::runProgram(argc, argv);
}
