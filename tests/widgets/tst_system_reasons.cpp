// The system's words for a failure as the windows show them: the common ones
// in Chinese, any other text as it is.

#include "widgets/system_reasons.h"

#include <cerrno>
#include <cstring>

#include <QtTest>

using namespace norvessa;

// Checks reasonInChinese with two data-driven tests, each fed row by row from the slot of the same
// name ending in _data. One test takes fixed texts and puts them through both the QString and the
// std::string form, which must agree. The other starts from errno values and asks the C library
// for the text, so that a phrase differing from the library's own wording is noticed.
class SystemReasonsTest final : public QObject {
    Q_OBJECT

private slots:
    void words_data();
    void words();
    void theCLibrarysWords_data();
    void theCLibrarysWords();
};

void SystemReasonsTest::words_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("shown");
    QTest::newRow("full disk") << "No space left on device" << QStringLiteral("磁盘空间不足");
    QTest::newRow("quota") << "Disk quota exceeded" << QStringLiteral("超出磁盘配额");
    QTest::newRow("permission") << "Permission denied" << QStringLiteral("没有权限");
    QTest::newRow("read-only") << "Read-only file system" << QStringLiteral("文件系统是只读的");
    QTest::newRow("not found") << "No such file or directory"
                               << QStringLiteral("文件或文件夹不存在");
    // Printer states come as keywords, bare or with a severity at the end: these rows cover no
    // suffix, -error, -warning and -report.
    QTest::newRow("printer paused") << "paused" << QStringLiteral("已暂停");
    QTest::newRow("printer out of paper, an error")
        << "media-empty-error" << QStringLiteral("缺纸");
    QTest::newRow("printer jammed, a warning") << "media-jam-warning" << QStringLiteral("卡纸");
    QTest::newRow("printer offline, a report") << "offline-report" << QStringLiteral("脱机");
    // The rest as the system words it.
    QTest::newRow("host down") << "Host is down"
                               << "Host is down";
    // A suffix alone earns no translation: the keyword comes back whole, with -warning still on
    // it.
    QTest::newRow("printer filter") << "cups-missing-filter-warning"
                                    << "cups-missing-filter-warning";
    QTest::newRow("already Chinese")
        << QStringLiteral("文件是只读的") << QStringLiteral("文件是只读的");
    // The whole text has to match: "Permission denied" is translated above, but not with more
    // words after it.
    QTest::newRow("part of a sentence") << "Permission denied by the server"
                                        << "Permission denied by the server";
    QTest::newRow("empty") << QString() << QString();
}

void SystemReasonsTest::words()
{
    QFETCH(QString, system);
    QFETCH(QString, shown);
    QCOMPARE(reasonInChinese(system), shown);
    // fromStdString decodes UTF-8, so the std::string form must return UTF-8.
    QCOMPARE(QString::fromStdString(reasonInChinese(system.toStdString())), shown);
}

// The C library's own words for the errors, not the table's copy of them.
void SystemReasonsTest::theCLibrarysWords_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ENOSPC") << ENOSPC << QStringLiteral("磁盘空间不足");
    QTest::newRow("EACCES") << EACCES << QStringLiteral("没有权限");
    QTest::newRow("EROFS") << EROFS << QStringLiteral("文件系统是只读的");
    QTest::newRow("ENOENT") << ENOENT << QStringLiteral("文件或文件夹不存在");
}

void SystemReasonsTest::theCLibrarysWords()
{
    QFETCH(int, error);
    QFETCH(QString, shown);
    QCOMPARE(reasonInChinese(QString::fromLocal8Bit(std::strerror(error))), shown);
}

QTEST_GUILESS_MAIN(SystemReasonsTest)
#include "tst_system_reasons.moc"
