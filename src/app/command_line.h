#pragma once

// The command line of the desktop program, read before Qt starts so that
// --help and --version need no display:
//
//   norvessa [--help | --version] [QT-OPTION...] [--] [FILE]
//
// - -h, --help and -v, --version ask for the usage or the version;
// - Qt's own options (-platform NAME, -style NAME, -reverse, ...) are left to
//   Qt, in either their one-dash or two-dash form;
// - "--" ends the options: what follows is a file name even when it starts
//   with "-" (`norvessa -- --help` opens a file named "--help");
// - any other argument starting with "-" (except "-" itself) is an unknown
//   option;
// - FILE is taken byte for byte as the system gave it; an empty argument is
//   passed over, and a second file is a usage error.
// Plain standard C++, no Qt.

#include <optional>
#include <string>
#include <vector>

namespace norvessa {

struct ProgramCommandLine {
    enum class Action { Run, Help, Version, UsageError };
    Action action = Action::Run;
    std::optional<std::string> file; // the FILE argument's bytes
    std::string error;               // for UsageError: what was wrong
    // Indices into the arguments of Qt's options and their values, in order:
    // all that Qt is given, so it never sees a file name (after "--" or not).
    std::vector<std::size_t> qtArguments;
};

// `args` without the program name.
ProgramCommandLine parseProgramCommandLine(const std::vector<std::string>& args);

// A file argument made absolute, byte for byte: a relative name is taken from
// the working folder, and "." and ".." steps are removed by name.
std::string absoluteFileArgument(const std::string& bytes);

// The text --help prints (UTF-8, ends with a line break).
std::string programUsageText();

// The text --version prints, e.g. "norvessa 1.0.0\n".
std::string programVersionText(const std::string& version);

} // namespace norvessa
