#include "system_reasons.h"

#include <QStringList>

namespace norvessa {

namespace {

struct Reason {
    const char* system;
    const char* chinese;
};

// strerror's words, the same on both systems (the Windows build words its
// error codes as the C library does); then CUPS's printer-state-reasons
// keywords and the state texts it gives for them.
const Reason Reasons[] = {
    {"No space left on device", "磁盘空间不足"},
    {"Disk quota exceeded", "超出磁盘配额"},
    {"Permission denied", "没有权限"},
    {"Operation not permitted", "没有权限"},
    {"Read-only file system", "文件系统是只读的"},
    {"No such file or directory", "文件或文件夹不存在"},
    {"Is a directory", "是文件夹"},
    {"Not a directory", "路径中有一项不是文件夹"},
    {"File name too long", "文件名太长"},
    {"Input/output error", "读写设备出错"},
    {"unknown error", "未知错误"},
    {"paused", "已暂停"},
    {"Paused", "已暂停"},
    {"stopped", "已停止"},
    {"Stopped", "已停止"},
    {"offline", "脱机"},
    {"shutdown", "已关闭"},
    {"media-empty", "缺纸"},
    {"media-needed", "缺纸"},
    {"media-jam", "卡纸"},
    {"toner-empty", "墨粉用完"},
    {"marker-supply-empty", "墨粉用完"},
    {"door-open", "机盖打开"},
    {"cover-open", "机盖打开"},
};

} // namespace

QString reasonInChinese(const QString& words)
{
    QString key = words.trimmed();
    for (const char* suffix : {"-error", "-warning", "-report"}) {
        if (key.endsWith(QLatin1String(suffix))) {
            key.chop(qsizetype(qstrlen(suffix)));
            break;
        }
    }
    for (const Reason& reason : Reasons) {
        if (key == QLatin1String(reason.system))
            return QString::fromUtf8(reason.chinese);
    }
    return words;
}

std::string reasonInChinese(const std::string& words)
{
    return reasonInChinese(QString::fromStdString(words)).toStdString();
}

} // namespace norvessa
