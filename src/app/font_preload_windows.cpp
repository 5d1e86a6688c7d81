/*
 * Starts no thread, so waiting and destruction have nothing to join.
 */
#include "font_preload.h"

namespace norvessa {

FontPreload::FontPreload() = default;

FontPreload::~FontPreload() = default;

void FontPreload::wait() {}

} // namespace norvessa
