#pragma once

// The system's reasons as the windows show them. A failed save, read or print
// comes with the system's own words, in English ("No space left on device",
// the C library's strerror, or the CUPS printer's state "media-empty"); the
// common ones are given in Chinese, so a message is in one language:
//
//   No space left on device, Disk quota exceeded    磁盘空间不足, 超出磁盘配额
//   Permission denied, Operation not permitted      没有权限
//   Read-only file system                           文件系统是只读的
//   No such file or directory                       文件或文件夹不存在
//   Is a directory, Not a directory                 是文件夹, 路径中有一项不是文件夹
//   File name too long                              文件名太长
//   Input/output error                              读写设备出错
//   printer states: paused, stopped, offline,       已暂停, 已停止, 脱机,
//   shutdown, media-empty/-needed, media-jam,       已关闭, 缺纸, 卡纸,
//   toner-empty, door-open, cover-open              墨粉用完, 机盖打开
//   unknown error                                   未知错误
//
// Any other text, a refusal already in Chinese included, is shown as it is.

#include <QString>

#include <string>

namespace norvessa {

// The Chinese words for the system's reason `words`, or `words` themselves.
// A printer state may carry the suffix "-error", "-warning" or "-report"
// ("media-empty-error").
QString reasonInChinese(const QString& words);
// The same in UTF-8.
std::string reasonInChinese(const std::string& words);

} // namespace norvessa
