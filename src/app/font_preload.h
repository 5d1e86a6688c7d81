#pragma once

// Loading the system's font configuration ahead of the first window: started
// on a helper thread while Qt connects to the display, waited for before the
// first text is laid out. On Linux this is fontconfig's configuration and
// cache; Windows has its fonts registered already, and there is nothing to do.

#include <thread>

namespace norvessa {

class FontPreload {
public:
    FontPreload();
    ~FontPreload();
    FontPreload(const FontPreload&) = delete;
    FontPreload& operator=(const FontPreload&) = delete;

    // Returns once the configuration is loaded.
    void wait();

private:
    std::thread m_loader;
};

} // namespace norvessa
