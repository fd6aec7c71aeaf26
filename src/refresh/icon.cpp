#include "refresh/icon.h"

#include <algorithm>

#include "records/recordfiles.h"
#include "records/tableaccess.h"

namespace ZQ {
namespace {

// PLACEHOLDER: the shell's picture fitting ZQ::m_prop replaces this once it lands.
platform::Picture fitIntoBox(const platform::Picture &source, int w, int h)
{
    const double ratio = std::min(static_cast<double>(h) / source.height(), static_cast<double>(w) / source.width());
    const int width = static_cast<int>(source.width() * ratio);
    const int height = static_cast<int>(source.height() * ratio);
    platform::Picture fitted(width, height);
    if (!fitted.isNull())
        fitted.drawPicture(source, 0, 0, width, height, 0, 0, source.width(), source.height());
    return fitted;
}

} // namespace

platform::Picture get_image_32(int w, int h)
{
    const WorkingTable &applications = mainWindowAccess().applications();
    const int selected = applications.selectedRow();
    if (selected < 0)
        return {};
    // An identifier that names no file cannot have artwork: nothing to download it into either.
    const platform::FolderItem artwork = applicationFile(applications.cell(selected, 1), QStringLiteral("_.png"));
    if (!artwork.exists())
        return {};
    const platform::Picture picture = platform::Picture::fromFile(artwork.path());
    if (picture.isNull())
        return {};
    return fitIntoBox(picture, w, h);
}

} // namespace ZQ
