#include "shell/startup.h"

int main(int argc, char **argv) { return ZQ::runProgram(argc, argv); }
