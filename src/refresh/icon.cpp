#include "refresh/icon.h"

#include "records/recordfiles.h"
#include "records/tableaccess.h"
#include "shell/pictures.h"

namespace ZQ {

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
    // m_prop gives no picture for a file that is not one.
    return m_prop(platform::Picture::fromFile(artwork.path()), w, h);
}

} // namespace ZQ
