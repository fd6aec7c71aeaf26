#include "platform/fontwarmup.h"

#include <QFontDatabase>
#include <QStringList>

namespace platform {

// Asking for the families fills the whole database under its own lock.
FontDatabaseWarmUp::FontDatabaseWarmUp() : worker_([] { (void)QFontDatabase::families(); }) {}

FontDatabaseWarmUp::~FontDatabaseWarmUp() { finish(); }

void FontDatabaseWarmUp::finish()
{
    if (worker_.joinable())
        worker_.join();
}

} // namespace platform
