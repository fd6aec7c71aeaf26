// Starts the program's runtime as the program does, then prints the text of one key in the language
// the start chose ("Refresh reviews" in English), in UTF-8.

#include <cstdio>

#include "shell/startup.h"
#include "shell/texts.h"

int main(int argc, char **argv)
{
    const ZQ::Runtime runtime(argc, argv);
    std::printf("%s\n", ZQ::refresh_reviews_().toUtf8().constData());
    return 0;
}
