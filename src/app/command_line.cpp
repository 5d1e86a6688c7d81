#include "command_line.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

namespace norvessa {

namespace {

// Options QGuiApplication and QApplication take from the command line,
// without their leading dash; those in the first list take a value.
const char* const QtOptionsWithValue[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "qmljsdebugger", "name"};
const char* const QtOptionsAlone[] = {"reverse", "widgetcount", "nograb", "dograb"};

bool listed(const char* const* first, const char* const* last, const std::string& name)
{
    return std::any_of(first, last, [&](const char* option) { return name == option; });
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
        if (a == "--") {
            onlyFiles = true;
        } else if (a == "-h" || a == "--help") {
            help = true;
        } else if (a == "-v" || a == "--version") {
            version = true;
        } else {
            // Qt's options: "-name", "--name", "-name value" or "-name=value".
            std::string name = a.substr(a[1] == '-' ? 2 : 1);
            const std::size_t equals = name.find('=');
            const bool valueAttached = equals != std::string::npos;
            if (valueAttached)
                name.resize(equals);
            if (listed(std::begin(QtOptionsWithValue), std::end(QtOptionsWithValue), name)) {
                line.qtArguments.push_back(i);
                if (!valueAttached) {
                    if (++i >= args.size())
                        return usageError("选项 " + a + " 需要一个值");
                    line.qtArguments.push_back(i);
                }
            } else if (!valueAttached &&
                       listed(std::begin(QtOptionsAlone), std::end(QtOptionsAlone), name)) {
                line.qtArguments.push_back(i);
            } else {
                return usageError("未知选项：" + a);
            }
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
    return absolute.lexically_normal().string();
}

std::string programUsageText()
{
    return "用法：norvessa [选项] [--] [文件]\n"
           "\n"
           "Norvessa 定向井轨迹计算。计算方法在“选项”菜单中选择：曲率半径法（默认）、\n"
           "最小曲率法、平衡正切法或平均角法。给出文件时，程序启动后像“打 开”一样\n"
           "打开这个井数据文件。\n"
           "\n"
           "选项：\n"
           "  -h, --help     显示本说明并退出\n"
           "  -v, --version  显示版本并退出\n"
           "  --             选项到此结束，其后是文件名，即使以“-”开头\n"
           "                 （norvessa -- --help 打开名为 --help 的文件）\n"
           "  Qt 的选项（如 -platform、-style、-reverse）交给 Qt。\n"
           "\n"
           "退出状态：0 正常结束；2 命令行有误（说明写到标准错误）。\n";
}

std::string programVersionText(const std::string& version)
{
    return "norvessa " + version + "\n";
}

} // namespace norvessa
