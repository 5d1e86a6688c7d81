// Every text 保 存 writes reads back through 打 开 as it was saved: the well
// file's writer and reader (writeWellFile, readWellFile) on real files, for
// every GB2312 hanzi, the common surnames whose GB18030 bytes are valid UTF-8,
// and random well numbers, operators and dates; every pair of GB2312 hanzi
// through the encoder and decoder the two use; and the same texts in UTF-8
// files, as another editor saves them, read as UTF-8.
//
// The hanzi are enumerated by their GB2312 codes (rows B0 to F7, cells A1 to
// FE, D7FA to D7FE unassigned); their text comes from the program's codec,
// which its own tests hold against iconv. The expected file bytes are those
// codes, after the GB18030 mark 84 31 95 33 exactly when the codes are also
// valid UTF-8 (as Qt's UTF-8 decoder judges) or start with the UTF-8 mark.

#include "engine/well_file_format.h"
#include "fileio/gb18030_codec.h"
#include "fileio/text_decoding.h"
#include "mainwin/well_file.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace norvessa;

namespace {

struct Hanzi {
    std::string gb;   // its two GB2312 bytes
    std::string utf8; // its text
};

std::vector<Hanzi> gb2312Hanzi()
{
    std::vector<Hanzi> all;
    for (int row = 0xB0; row <= 0xF7; ++row) {
        for (int cell = 0xA1; cell <= 0xFE; ++cell) {
            if (row == 0xD7 && cell >= 0xFA)
                continue;
            Hanzi h;
            h.gb = {static_cast<char>(row), static_cast<char>(cell)};
            if (!gb18030::toUtf8(h.gb, h.utf8, false))
                return {};
            all.push_back(std::move(h));
        }
    }
    return all;
}

// Qt's judgement, not the program's, of whether `bytes` are UTF-8 that holds
// a character beyond ASCII.
bool passesAsUtf8(const std::string& bytes)
{
    bool beyondAscii = false;
    for (const char c : bytes)
        beyondAscii = beyondAscii || static_cast<unsigned char>(c) >= 0x80;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return beyondAscii && !decoder.hasError();
}

const std::string Mark = "\x84\x31\x95\x33";

// The file 保 存 writes for the header and the stations 300,1.5,345.56 and
// 400,4.5,245.56, in UTF-8.
std::string wellText(const WellFileHeader& header)
{
    WellData data;
    data.md = {300, 400};
    data.incl = {1.5, 4.5};
    data.azi = {345.56, 245.56};
    data.stationCount = 2;
    return formatWellFile(header, data);
}

std::string describe(const WellFileHeader& h)
{
    return "\"" + h.wellNo + "\",\"" + h.date + "\",\"" + h.operatorName + "\"";
}

} // namespace

class WellFileRoundTripTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void knownCases_data();
    void knownCases();
    void everyHanziAlone();
    void everyHanziPair();
    void randomHeaders();
    void utf8FilesOfTheSameTexts();
    void currentReleaseFilesStayAsTheyRead();

private:
    // Saves `header` through writeWellFile and reads it back through
    // readWellFile; the bytes written in `written`. False (and a QTest failure
    // message) when either fails or the text differs.
    bool saveAndOpen(const WellFileHeader& header, QByteArray* written = nullptr);
    QString path() const { return m_dir->filePath(QStringLiteral("well.txt")); }

    std::vector<Hanzi> m_hanzi;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void WellFileRoundTripTest::initTestCase()
{
    m_hanzi = gb2312Hanzi();
    QCOMPARE(m_hanzi.size(), std::size_t(6763));
}

void WellFileRoundTripTest::init()
{
    // A tmpfs when there is one: thousands of files are written, each
    // flushed to the disk.
    const QString shm = QStringLiteral("/dev/shm");
    m_dir = QFileInfo(shm).isDir() && QFileInfo(shm).isWritable()
                ? std::make_unique<QTemporaryDir>(shm + QStringLiteral("/norvessa-XXXXXX"))
                : std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void WellFileRoundTripTest::cleanup()
{
    m_dir.reset();
}

bool WellFileRoundTripTest::saveAndOpen(const WellFileHeader& header, QByteArray* written)
{
    QString error;
    if (!writeWellFile(path(), wellText(header), &error)) {
        qWarning("%s: not written: %s", describe(header).c_str(), qPrintable(error));
        return false;
    }
    if (written) {
        QFile file(path());
        *written = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    const std::optional<WellFileContent> content = readWellFile(path(), &error);
    if (!content) {
        qWarning("%s: not read: %s", describe(header).c_str(), qPrintable(error));
        return false;
    }
    if (content->header.wellNo != header.wellNo || content->header.date != header.date ||
        content->header.operatorName != header.operatorName ||
        content->surveyText != "300,1.5,345.56\r\n400,4.5,245.56\r\n") {
        qWarning("saved %s, read \"%s\",\"%s\",\"%s\"", describe(header).c_str(),
                 content->header.wellNo.c_str(), content->header.date.c_str(),
                 content->header.operatorName.c_str());
        return false;
    }
    return true;
}

void WellFileRoundTripTest::knownCases_data()
{
    QTest::addColumn<QString>("wellNo");
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<QByteArray>("header"); // the first line as written
    QTest::newRow("注水1, 卢") << QStringLiteral("注水1") << QStringLiteral("卢")
                               << QByteArray("\x84\x31\x95\x33\"\xd7\xa2\xcb\xae"
                                             "1\",\"2026-12-25\",\"\xc2\xac\"");
    QTest::newRow("颅-3") << QStringLiteral("颅-3") << QStringLiteral("X")
                          << QByteArray("\x84\x31\x95\x33\"\xc2\xad-3\",\"2026-12-25\",\"X\"");
    // The surnames, each the operator of well 1: GB18030 C2 AC, C2 B3, D6 A3,
    // D2 B6, D0 BB, CE BA, CA AF, CA B7, D4 AC, C7 AE (iconv).
    const char* const surnames[][2] = {{"卢", "\xc2\xac"}, {"鲁", "\xc2\xb3"}, {"郑", "\xd6\xa3"},
                                       {"叶", "\xd2\xb6"}, {"谢", "\xd0\xbb"}, {"魏", "\xce\xba"},
                                       {"石", "\xca\xaf"}, {"史", "\xca\xb7"}, {"袁", "\xd4\xac"},
                                       {"钱", "\xc7\xae"}};
    for (const auto& s : surnames) {
        QTest::newRow(s[0]) << QStringLiteral("1") << QString::fromUtf8(s[0])
                            << "\x84\x31\x95\x33\"1\",\"2026-12-25\",\"" + QByteArray(s[1]) + "\"";
    }
    // Bytes that are no UTF-8 stay as they were: no mark.
    QTest::newRow("辽河-1, 王五") << QStringLiteral("辽河-1") << QStringLiteral("王五")
                                  << QByteArray("\"\xc1\xc9\xba\xd3-1\",\"2026-12-25\","
                                                "\"\xcd\xf5\xce\xe5\"");
    QTest::newRow("注水1, 卢卢井") << QStringLiteral("注水1") << QStringLiteral("卢卢井")
                                   << QByteArray("\"\xd7\xa2\xcb\xae"
                                                 "1\",\"2026-12-25\",\"\xc2\xac\xc2\xac\xbe\xae\"");
    QTest::newRow("ASCII") << QStringLiteral("W-1") << QStringLiteral("Op")
                           << QByteArray("\"W-1\",\"2026-12-25\",\"Op\"");
}

void WellFileRoundTripTest::knownCases()
{
    QFETCH(QString, wellNo);
    QFETCH(QString, operatorName);
    QFETCH(QByteArray, header);
    QByteArray written;
    QVERIFY(
        saveAndOpen({wellNo.toStdString(), "2026-12-25", operatorName.toStdString()}, &written));
    QCOMPARE(written, header + "\r\n300,1.5,345.56\r\n400,4.5,245.56\r\n");
}

void WellFileRoundTripTest::everyHanziAlone()
{
    int marked = 0;
    int failed = 0;
    for (const Hanzi& h : m_hanzi) {
        QByteArray written;
        // Alone in a box, and alone in the whole file (the other boxes ASCII).
        if (!saveAndOpen({h.utf8, "1", ""}, &written)) {
            ++failed;
            continue;
        }
        const std::string gb =
            "\"" + h.gb + "\",\"1\",\"\"\r\n300,1.5,345.56\r\n400,4.5,245.56\r\n";
        const std::string expected = passesAsUtf8(gb) ? Mark + gb : gb;
        marked += expected.size() != gb.size();
        if (written.toStdString() != expected) {
            qWarning("%s: written %s", h.utf8.c_str(), written.toHex(' ').constData());
            ++failed;
        }
    }
    QCOMPARE(failed, 0);
    // The hanzi of rows C2 to DF whose cell lies in A1 to BF are valid
    // two-byte UTF-8: 30 rows of 31 cells, less D7's unassigned none in that
    // range.
    QCOMPARE(marked, 30 * 31);
}

void WellFileRoundTripTest::everyHanziPair()
{
    // 6763 x 6763 texts: through the encoder 保 存 writes with and the decoder
    // 打 开 reads with (file I/O is byte for byte, as everyHanziAlone shows).
    // Pairs matter: F0 A1 A1 A1 (two hanzi neither of which is UTF-8 alone)
    // is one four-byte UTF-8 sequence.
    long failed = 0;
    long marked = 0;
    std::string text;
    for (const Hanzi& a : m_hanzi) {
        for (const Hanzi& b : m_hanzi) {
            text.assign(a.utf8).append(b.utf8);
            const std::optional<std::string> bytes = encodeWellFileText(text, nullptr);
            if (!bytes) {
                ++failed;
                continue;
            }
            const bool hasMark = bytes->size() == 8;
            marked += hasMark;
            if (bytes->compare(hasMark ? 4 : 0, 4, a.gb + b.gb) != 0 ||
                (hasMark && bytes->compare(0, 4, Mark) != 0)) {
                if (failed < 10)
                    qWarning("%s%s: written as %s", a.utf8.c_str(), b.utf8.c_str(),
                             QByteArray::fromStdString(*bytes).toHex(' ').constData());
                ++failed;
                continue;
            }
            DecodedText decoded = decodeText(std::string(*bytes));
            if (!decoded.ok() || decoded.text != text) {
                if (failed < 10)
                    qWarning("%s%s: read back as %s", a.utf8.c_str(), b.utf8.c_str(),
                             decoded.text.c_str());
                ++failed;
            }
        }
    }
    QCOMPARE(failed, 0L);
    // Marked: the pairs whose four bytes pass as UTF-8 or start with the
    // UTF-8 mark (锘 EF BB before a hanzi of row BF), judged by Qt's decoder
    // on a sample (all pairs would take Qt minutes).
    QVERIFY(marked > 30L * 31 * 30 * 31);
    for (std::size_t i = 0; i < m_hanzi.size(); i += 97) {
        for (std::size_t j = 0; j < m_hanzi.size(); j += 7) {
            const std::string gb = m_hanzi[i].gb + m_hanzi[j].gb;
            const std::optional<std::string> bytes =
                encodeWellFileText(m_hanzi[i].utf8 + m_hanzi[j].utf8, nullptr);
            QVERIFY(bytes);
            const bool utf8Mark = gb.compare(0, 3, "\xef\xbb\xbf") == 0;
            QVERIFY2(*bytes == (passesAsUtf8(gb) || utf8Mark ? Mark + gb : gb),
                     QByteArray::fromStdString(*bytes).toHex(' ').constData());
        }
    }
}

void WellFileRoundTripTest::randomHeaders()
{
    // Well numbers like 注水12-3, 卢平4, X-19; operators of one to three
    // hanzi, or a hanzi and Latin letters; dates in the forms the date box
    // gives or a user types.
    std::mt19937 random(20270105);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const auto hanzi = [&] { return m_hanzi[std::size_t(pick(int(m_hanzi.size())))].utf8; };
    const auto digits = [&](int most) {
        std::string s;
        for (int n = 1 + pick(most); n > 0; --n)
            s += char('0' + pick(10));
        return s;
    };
    int failed = 0;
    for (int round = 0; round < 3000; ++round) {
        WellFileHeader h;
        for (int n = pick(4); n > 0; --n)
            h.wellNo += hanzi();
        h.wellNo += pick(3) == 0 ? "X" : "";
        h.wellNo += digits(3);
        if (pick(2) == 0)
            h.wellNo += (pick(2) == 0 ? "-" : "斜") + digits(2);
        for (int n = 1 + pick(3); n > 0; --n)
            h.operatorName += hanzi();
        if (pick(5) == 0)
            h.operatorName += " Li";
        switch (pick(4)) {
        case 0:
            h.date = "20" + digits(1) + digits(1) + "-" + digits(2) + "-" + digits(2);
            break;
        case 1:
            h.date = "20" + digits(1) + digits(1) + "年" + digits(2) + "月" + digits(2) + "日";
            break;
        case 2:
            h.date = digits(2) + "/" + digits(2) + "/20" + digits(2);
            break;
        default:
            h.date = hanzi() + digits(1);
            break;
        }
        failed += !saveAndOpen(h);
    }
    QCOMPARE(failed, 0);
}

void WellFileRoundTripTest::utf8FilesOfTheSameTexts()
{
    // Another editor's UTF-8 (no mark) of the same texts reads as UTF-8:
    // every hanzi alone, the surnames, the well numbers 注水1 and 颅-3.
    std::vector<WellFileHeader> headers;
    for (const Hanzi& h : m_hanzi)
        headers.push_back({h.utf8, "1", ""});
    headers.push_back({"注水1", "2026-12-25", "卢"});
    headers.push_back({"颅-3", "2026-12-25", "鲁郑叶谢魏石史袁钱"});
    int failed = 0;
    for (const WellFileHeader& h : headers) {
        const std::string text = wellText(h);
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(text.data(), qint64(text.size())), qint64(text.size()));
        file.close();
        QString error;
        const std::optional<WellFileContent> content = readWellFile(path(), &error);
        if (!content || content->header.wellNo != h.wellNo ||
            content->header.operatorName != h.operatorName) {
            qWarning("UTF-8 %s: read as %s", describe(h).c_str(),
                     content ? content->header.wellNo.c_str() : qPrintable(error));
            ++failed;
        }
    }
    QCOMPARE(failed, 0);
}

void WellFileRoundTripTest::currentReleaseFilesStayAsTheyRead()
{
    // A file of the release before the mark, holding 注水1 and 卢 without
    // it, still reads as UTF-8 (a file from another program could be those
    // very bytes): 注水1 as עˮ1 (U+05E2 U+02EE), 卢 as ¬.
    const QByteArray old("\"\xd7\xa2\xcb\xae"
                         "1\",\"2026-12-25\",\"\xc2\xac\"\r\n300,1.5,345.56\r\n");
    QFile file(path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(old), qint64(old.size()));
    file.close();
    QString error;
    const std::optional<WellFileContent> content = readWellFile(path(), &error);
    QVERIFY2(content, qPrintable(error));
    QCOMPARE(QString::fromStdString(content->header.wellNo), QStringLiteral("\u05e2\u02ee"
                                                                            "1"));
    QCOMPARE(QString::fromStdString(content->header.operatorName), QStringLiteral("\u00ac"));
}

QTEST_GUILESS_MAIN(WellFileRoundTripTest)
#include "tst_well_file_round_trip.moc"
