#pragma once

#include "platform/picture.h"

namespace ZQ {

// The selected application's artwork file scaled to fit a box of `w` by `h` pixels, or no picture
// (a null picture) when there is no selected application, no file, or a file that is not a picture.
platform::Picture get_image_32(int w, int h);

} // namespace ZQ
