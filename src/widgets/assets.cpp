#include "assets.h"

#include <initializer_list>

namespace norvessa {

namespace {

QIcon iconFromSizes(const QString& stem, std::initializer_list<int> sizes)
{
    QIcon icon;
    for (int size : sizes)
        icon.addFile(QStringLiteral(":/assets/%1_%2.png").arg(stem).arg(size), QSize(size, size));
    return icon;
}

} // namespace

QIcon programIcon()
{
    return iconFromSizes(QStringLiteral("norvessa"), {16, 32, 48, 256});
}
QIcon listWindowIcon()
{
    return iconFromSizes(QStringLiteral("window_list"), {16, 32});
}
QIcon viewWindowIcon()
{
    return iconFromSizes(QStringLiteral("window_view"), {16, 32});
}
QIcon helpWindowIcon()
{
    return iconFromSizes(QStringLiteral("window_help"), {16, 32});
}

} // namespace norvessa
