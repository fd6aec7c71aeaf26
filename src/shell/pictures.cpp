/*
 * Loads the program's pictures on demand and scales copies of them. The list in the header is
 * expanded into one getter per picture, each owning a static CachedPicture, so a returned
 * reference stays valid while the program runs.
 */
#include "shell/pictures.h"

#include <algorithm>

namespace ZQ {

const platform::Picture &CachedPicture::get()
{
    if (picture_.isNull())
        picture_ = platform::Picture::fromResource(resourceName_);
    return picture_;
}

platform::Picture m_prop(const platform::Picture &picture, int w, int h)
{
    if (picture.isNull() || w <= 0 || h <= 0)
        return {};
    const int sourceWidth = picture.width();
    const int sourceHeight = picture.height();
    // The smaller ratio makes both sides fit: 200 by 100 into 50 by 50 gives min(0.5, 0.25) =
    // 0.25, hence 50 by 25.
    const double ratio = std::min(double(h) / sourceHeight, double(w) / sourceWidth);
    const int width = static_cast<int>(sourceWidth * ratio);
    const int height = static_cast<int>(sourceHeight * ratio);
    platform::Picture fitted(width, height);
    // Truncation can leave a side at 0: 1000 by 1 into 100 by 100 gives 100 by 0.
    if (fitted.isNull())
        return {};
    fitted.drawPicture(picture, 0, 0, width, height, 0, 0, sourceWidth, sourceHeight);
    return fitted;
}

} // namespace ZQ

#define ZQ_DEFINE_PICTURE(getter, resource)                                                        \
    const platform::Picture &getter()                                                              \
    {                                                                                              \
        static ZQ::CachedPicture picture(QStringLiteral(resource));                               \
        return picture.get();                                                                      \
    }
ZQ_PICTURES(ZQ_DEFINE_PICTURE)
#undef ZQ_DEFINE_PICTURE
