/*
 * Starts FcInit on its own thread; the destructor joins it if wait has not.
 */
#include "font_preload.h"

#include <fontconfig/fontconfig.h>

namespace norvessa {

FontPreload::FontPreload() : m_loader([] { FcInit(); }) {}

FontPreload::~FontPreload()
{
    wait();
}

void FontPreload::wait()
{
    if (m_loader.joinable())
        m_loader.join();
}

} // namespace norvessa
