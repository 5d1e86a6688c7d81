// The line-length bound as the survey box breaks lines: CR LF, a lone CR or LF,
// U+2028 and U+2029, with characters (not bytes) counted.
#include "engine/survey_line_rules.h"

#include <QtTest>

using namespace norvessa;

// Feeds texts to firstOverlongLine and checks the line number it gives back, counted from 1, with
// 0 when no line is over 1000 characters. Qt Test runs firstOverlong once for each row of
// firstOverlong_data, so a new case needs only a new row.
class TestSurveyLineRules final : public QObject {
    Q_OBJECT

private slots:
    void firstOverlong_data();
    void firstOverlong();
};

void TestSurveyLineRules::firstOverlong_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    const QByteArray full(1000, '7');
    const QByteArray hanzi = QByteArray("\xe4\xba\x95").repeated(1000); // 井, 3 bytes each
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("1000 characters") << full << 0;
    QTest::newRow("1001 characters") << full + "7" << 1;
    QTest::newRow("1000 characters of 3 bytes") << hanzi << 0;
    QTest::newRow("1001 characters of 3 bytes") << hanzi + "1" << 1;
    // The lines here are "1", 1000 sevens and 1002 sevens, so 3 comes back: a line of exactly 1000
    // passes and the breaks add nothing to the lengths.
    QTest::newRow("after CR LF") << "1\r\n" + full + "\r\n" + full + "77" << 3;
    QTest::newRow("after lone CR and LF") << "1\r2\n" + full + "7" << 3;
    QTest::newRow("CR LF is one break") << "1\r\n\r\n" + full + "7" << 3;
    QTest::newRow("line separator ends a line")
        << full + "\xe2\x80\xa8" + full + "\xe2\x80\xa9" + full + "7" << 3;
    QTest::newRow("first of two") << full + "7\r\n" + full + "7" << 1;
    QTest::newRow("16 MiB in one line")
        << QByteArray("\"W\",\"D\",\"O\"\r\n") + QByteArray(16 << 20, '\t') << 2;
}

void TestSurveyLineRules::firstOverlong()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QCOMPARE(firstOverlongLine(std::string_view(text.constData(), size_t(text.size()))),
             std::size_t(line));
}

QTEST_GUILESS_MAIN(TestSurveyLineRules)
#include "test_survey_line_rules.moc"
