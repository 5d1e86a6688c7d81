#pragma once

// libcups, loaded the first time the program prints. Linked in directly it
// would bring about twenty libraries (GnuTLS, Kerberos, Avahi and theirs) into
// every start of the program, a few milliseconds before the first window, for
// a feature most sessions never use. The functions keep their libcups names
// and types: `cups().cupsServer()`.

#include <cups/cups.h>

#include <string>

namespace norvessa {

#define NORVESSA_CUPS_FUNCTIONS(F)                                                                 \
    F(cupsAddOption)                                                                               \
    F(cupsCancelDestJob)                                                                           \
    F(cupsCopyDestInfo)                                                                            \
    F(cupsCreateDestJob)                                                                           \
    F(cupsDoRequest)                                                                               \
    F(cupsEncryption)                                                                              \
    F(cupsFinishDestDocument)                                                                      \
    F(cupsFreeDestInfo)                                                                            \
    F(cupsFreeDests)                                                                               \
    F(cupsFreeOptions)                                                                             \
    F(cupsGetDestMediaByName)                                                                      \
    F(cupsGetNamedDest)                                                                            \
    F(cupsGetOption)                                                                               \
    F(cupsLastError)                                                                               \
    F(cupsLastErrorString)                                                                         \
    F(cupsServer)                                                                                  \
    F(cupsStartDestDocument)                                                                       \
    F(cupsWriteRequestData)                                                                        \
    F(httpAssembleURIf)                                                                            \
    F(httpClose)                                                                                   \
    F(httpConnect2)                                                                                \
    F(httpFlush)                                                                                   \
    F(httpSetTimeout)                                                                              \
    F(ippAddString)                                                                                \
    F(ippAddStrings)                                                                               \
    F(ippDelete)                                                                                   \
    F(ippFindAttribute)                                                                            \
    F(ippFirstAttribute)                                                                           \
    F(ippGetBoolean)                                                                               \
    F(ippGetGroupTag)                                                                              \
    F(ippGetInteger)                                                                               \
    F(ippGetName)                                                                                  \
    F(ippGetString)                                                                                \
    F(ippNewRequest)                                                                               \
    F(ippNextAttribute)                                                                            \
    F(ippPort)

struct CupsLibrary {
#define NORVESSA_CUPS_POINTER(name) decltype(&::name) name = nullptr;
    NORVESSA_CUPS_FUNCTIONS(NORVESSA_CUPS_POINTER)
#undef NORVESSA_CUPS_POINTER

    // Every function above was found; otherwise none may be called and
    // `failure` says why (the loader's own words).
    bool loaded = false;
    std::string failure;
};

// Loads the library on the first call (from any thread) and keeps it for the
// rest of the run.
const CupsLibrary& cups();

} // namespace norvessa
