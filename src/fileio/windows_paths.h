#pragma once

// Windows only: the program's paths are UTF-8 inside; the system's calls
// take UTF-16. And the system's error codes in the words the POSIX build
// gives for the same fault ("No space left on device"), so that messages do
// not depend on the platform.

#include <string>

namespace norvessa::windows {

// `utf8` as UTF-16; empty when it is not valid UTF-8.
std::wstring widePath(const std::string& utf8);

// `wide` as UTF-8.
std::string utf8Path(const std::wstring& wide);

// The errno value closest to the Win32 error `code` (GetLastError()).
int errnoOf(unsigned long code);

// The words for the Win32 error `code`: strerror of errnoOf(code) when there
// is one, else "Windows error <code>".
std::string errorText(unsigned long code);

} // namespace norvessa::windows
