#include "mining/copyrender.h"

namespace ZQ {

// PLACEHOLDER: the data-mining issue copies the world-map files into the data folder's "render" folder here.
void copy_render() {}

} // namespace ZQ
