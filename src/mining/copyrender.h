#pragma once

namespace ZQ {
// Copies the world-map page files from the resources into the data folder's "render" subfolder.
void copy_render();
} // namespace ZQ
