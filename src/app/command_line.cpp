#include "command_line.h"

#include <filesystem>
#include <system_error>

namespace norvessa {

namespace {

// The program's own options: they drive the parsing and --help.
struct ProgramOption {
    const char* shortName; // "-h", or nullptr
    const char* name;      // "--help"
    // What the option asks for; Run for "--", which ends the options.
    ProgramCommandLine::Action action;
    const char* help; // its help lines, '\n' between them
};

const ProgramOption ProgramOptions[] = {
    {"-h", "--help", ProgramCommandLine::Action::Help, "显示本说明并退出"},
    {"-v", "--version", ProgramCommandLine::Action::Version, "显示版本并退出"},
    {nullptr, "--", ProgramCommandLine::Action::Run,
     "选项到此结束，其后是文件名，即使以“-”开头\n（norvessa -- --help 打开名为 --help 的文件）"},
};

// Options QGuiApplication and QApplication take from the command line,
// without their leading dash, and whether each takes a value; the program
// hands them to Qt. The help names those of `shownInHelp`.
struct QtOption {
    const char* name;
    bool takesValue;
    bool shownInHelp;
};

const QtOption QtOptions[] = {
    {"platform", true, true},
    {"platformpluginpath", true, false},
    {"platformtheme", true, false},
    {"plugin", true, false},
    {"qwindowgeometry", true, false},
    {"qwindowicon", true, false},
    {"qwindowtitle", true, false},
    {"session", true, false},
    {"display", true, false},
    {"geometry", true, false},
    {"style", true, true},
    {"stylesheet", true, false},
    {"qmljsdebugger", true, false},
    {"name", true, false},
    {"reverse", false, true},
    {"widgetcount", false, false},
    {"nograb", false, false},
    {"dograb", false, false},
};

const ProgramOption* programOption(const std::string& arg)
{
    for (const ProgramOption& option : ProgramOptions) {
        if (arg == option.name || (option.shortName && arg == option.shortName))
            return &option;
    }
    return nullptr;
}

const QtOption* qtOption(const std::string& name)
{
    for (const QtOption& option : QtOptions) {
        if (name == option.name)
            return &option;
    }
    return nullptr;
}

} // namespace

ProgramCommandLine parseProgramCommandLine(const std::vector<std::string>& args)
{
    ProgramCommandLine line;
    // A fresh result rather than `line` emptied: copying `line` out of the
    // loop makes GCC 12 at -O3 warn that its optional may be uninitialised.
    const auto usageError = [](const std::string& error) {
        ProgramCommandLine failed;
        failed.action = ProgramCommandLine::Action::UsageError;
        failed.error = error;
        return failed;
    };
    bool onlyFiles = false;
    bool help = false;
    bool version = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool option = !onlyFiles && a.size() > 1 && a[0] == '-';
        if (!option) {
            if (a.empty())
                continue; // a file manager's empty %f
            if (line.file)
                return usageError("只能打开一个文件：" + a);
            line.file = a;
            continue;
        }
        if (const ProgramOption* own = programOption(a)) {
            switch (own->action) {
            case ProgramCommandLine::Action::Help:
                help = true;
                break;
            case ProgramCommandLine::Action::Version:
                version = true;
                break;
            default:
                onlyFiles = true;
                break;
            }
            continue;
        }
        // Qt's options: "-name", "--name", "-name value" or "-name=value".
        std::string name = a.substr(a[1] == '-' ? 2 : 1);
        const std::size_t equals = name.find('=');
        const bool valueAttached = equals != std::string::npos;
        if (valueAttached)
            name.resize(equals);
        const QtOption* qt = qtOption(name);
        if (!qt || (valueAttached && !qt->takesValue))
            return usageError("未知选项：" + a);
        line.qtArguments.push_back(i);
        if (qt->takesValue && !valueAttached) {
            if (++i >= args.size())
                return usageError("选项 " + a + " 需要一个值");
            line.qtArguments.push_back(i);
        }
    }
    if (help)
        line.action = ProgramCommandLine::Action::Help;
    else if (version)
        line.action = ProgramCommandLine::Action::Version;
    return line;
}

std::string absoluteFileArgument(const std::string& bytes)
{
    std::error_code error;
    const std::filesystem::path given(bytes);
    std::filesystem::path absolute = std::filesystem::absolute(given, error);
    if (error)
        absolute = given;
    // Works on the text alone: "/a/b/../c" becomes "/a/c" even when b is a symbolic link.
    return absolute.lexically_normal().string();
}

std::string programUsageText()
{
    // The name column is 15 characters wide, as the help's first lines show.
    constexpr std::size_t HelpColumn = 17;
    std::string options;
    for (const ProgramOption& option : ProgramOptions) {
        std::string left = "  ";
        if (option.shortName)
            left += std::string(option.shortName) + ", ";
        left += option.name;
        options += left + std::string(HelpColumn - left.size(), ' ');
        for (const char* c = option.help; *c; ++c) {
            options += *c;
            if (*c == '\n')
                options += std::string(HelpColumn, ' ');
        }
        options += '\n';
    }
    std::string qt;
    for (const QtOption& option : QtOptions) {
        if (option.shownInHelp)
            qt += std::string(qt.empty() ? "" : "、") + "-" + option.name;
    }
    return "用法：norvessa [选项] [--] [文件]\n"
           "\n"
           "Norvessa 定向井轨迹计算。计算方法在“选项”菜单中选择：曲率半径法（默认）、\n"
           "最小曲率法、平衡正切法或平均角法。给出文件时，程序启动后像“打 开”一样\n"
           "打开这个井数据文件。\n"
           "\n"
           "选项：\n" +
           options + "  Qt 的选项（如 " + qt + "）交给 Qt。\n" +
           "\n"
           "退出状态：0 正常结束；2 命令行有误（说明写到标准错误）。\n";
}

std::string programVersionText(const std::string& version)
{
    return "norvessa " + version + "\n";
}

} // namespace norvessa
