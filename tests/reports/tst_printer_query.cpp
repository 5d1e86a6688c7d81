// The default printer asked through norvessa-printer-query in its own
// process: its answers read back, the same printer and media as asking
// libcups here, no printer when the server is gone, and a helper that is not
// there or not in its form leaves the asking to the program. The answer kept
// between previews is that of the newest question asked in the background.
#include <QProcess>
#include <QTest>

#include "cups_test_support.h"
#include "reports/cups_printer.h"
#include "reports/printer_query.h"
#include "reports/printer_query_cache.h"

using namespace norvessa;

class TestPrinterQuery : public QObject {
    Q_OBJECT

private slots:
    void readsItsOutput_data();
    void readsItsOutput();
    void sameAnswerAsAskingHere();
    void noPrinterWhenTheServerIsGone();
    void unavailableWithoutAHelperInItsForm();
    void eachOpeningSeesTheNewestAnswer();
    void keptAnswerUnavailableWithoutAHelper();
};

void TestPrinterQuery::readsItsOutput_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("mediaGiven");
    QTest::addColumn<QList<int>>("media"); // width length left right top bottom

    QTest::newRow("margins") << QByteArray("printer\nPDF\n1 21000 29700 635 635 1270 1270\n")
                             << true << QByteArray("PDF") << true
                             << QList<int>{21000, 29700, 635, 635, 1270, 1270};
    QTest::newRow("no media: A4 to the edge")
        << QByteArray("printer\nOffice 2\n0 1 2 3 4 5 6\n") << true << QByteArray("Office 2")
        << false << QList<int>{21000, 29700, 0, 0, 0, 0};
    QTest::newRow("figure missing") << QByteArray("printer\nPDF\n1 21000 29700 635 635 1270\n")
                                    << false << QByteArray() << false << QList<int>{};
    QTest::newRow("words after the figures")
        << QByteArray("printer\nPDF\n1 21000 29700 0 0 0 0 x\n") << false << QByteArray() << false
        << QList<int>{};
    QTest::newRow("media flag neither 0 nor 1")
        << QByteArray("printer\nPDF\n2 21000 29700 0 0 0 0\n") << false << QByteArray() << false
        << QList<int>{};
    QTest::newRow("first line") << QByteArray("printers\nPDF\n1 21000 29700 0 0 0 0\n") << false
                                << QByteArray() << false << QList<int>{};
    QTest::newRow("empty") << QByteArray() << false << QByteArray() << false << QList<int>{};
}

void TestPrinterQuery::readsItsOutput()
{
    QFETCH(QByteArray, output);
    QFETCH(bool, read);
    PrinterQueryResult result;
    QCOMPARE(parsePrinterQueryOutput(output.toStdString(), &result), read);
    if (!read)
        return;
    QFETCH(QByteArray, name);
    QFETCH(bool, mediaGiven);
    QFETCH(QList<int>, media);
    QCOMPARE(result.answer, PrinterQueryAnswer::Printer);
    QCOMPARE(QByteArray::fromStdString(result.name), name);
    QCOMPARE(result.mediaGiven, mediaGiven);
    const QList<int> got{result.media.width, result.media.length, result.media.left,
                         result.media.right, result.media.top,    result.media.bottom};
    QCOMPARE(got, media);
}

void TestPrinterQuery::sameAnswerAsAskingHere()
{
    const PrinterQueryResult asked = queryDefaultPrinter(NORVESSA_PRINTER_QUERY);
    QCOMPARE(asked.answer, PrinterQueryAnswer::Printer);

    CupsPrinter printer;
    std::string reason;
    QVERIFY2(printer.openDefault(&reason, false), reason.c_str());
    CupsMedia media;
    const bool given = printer.a4Media(&media);
    QCOMPARE(QString::fromStdString(asked.name), QString::fromStdString(printer.name()));
    QCOMPARE(QStringLiteral("PDF"), QString::fromStdString(asked.name));
    QCOMPARE(asked.mediaGiven, given);
    QCOMPARE(asked.media.width, media.width);
    QCOMPARE(asked.media.length, media.length);
    QCOMPARE(asked.media.left, media.left);
    QCOMPARE(asked.media.right, media.right);
    QCOMPARE(asked.media.top, media.top);
    QCOMPARE(asked.media.bottom, media.bottom);
}

void TestPrinterQuery::noPrinterWhenTheServerIsGone()
{
    const QByteArray server = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", QDir::temp().filePath(QStringLiteral("no-such-cups.sock")).toUtf8());
    const PrinterQueryResult asked = queryDefaultPrinter(NORVESSA_PRINTER_QUERY);
    qputenv("CUPS_SERVER", server);
    QCOMPARE(asked.answer, PrinterQueryAnswer::NoPrinter);
}

void TestPrinterQuery::unavailableWithoutAHelperInItsForm()
{
    QCOMPARE(queryDefaultPrinter("").answer, PrinterQueryAnswer::Unavailable);
    QCOMPARE(queryDefaultPrinter("/nonexistent/norvessa-printer-query").answer,
             PrinterQueryAnswer::Unavailable);
    // A program that ends well but says something else.
    QCOMPARE(queryDefaultPrinter("/bin/true").answer, PrinterQueryAnswer::Unavailable);
    // A test binary sits in no folder with the helper beside it or in libexec.
    QCOMPARE(printerQueryHelper(), std::string());
}

namespace {

void setServer(const QByteArray& server)
{
    qputenv("CUPS_SERVER", server);
}

} // namespace

void TestPrinterQuery::eachOpeningSeesTheNewestAnswer()
{
    const QByteArray server = qgetenv("CUPS_SERVER");
    const QByteArray gone = QDir::temp().filePath(QStringLiteral("no-such-cups.sock")).toUtf8();
    PrinterQueryCache cache(NORVESSA_PRINTER_QUERY);

    // Nothing asked before: the first opening waits for a question of its own.
    PrinterQueryResult got = cache.answerForOpening();
    QCOMPARE(got.answer, PrinterQueryAnswer::Printer);
    QCOMPARE(QString::fromStdString(got.name), QStringLiteral("PDF"));
    QVERIFY(!cache.asking());

    // The server goes away and a preview closes: while the new question runs,
    // an opening has the answer before it and does not wait.
    setServer(gone);
    cache.refresh();
    QVERIFY(cache.asking());
    got = cache.answerForOpening();
    QCOMPARE(got.answer, PrinterQueryAnswer::Printer);
    QVERIFY(cache.asking());
    // Once that question has ended, the next opening has its answer.
    QTRY_VERIFY_WITH_TIMEOUT(!cache.asking(), 60000);
    QCOMPARE(cache.answerForOpening().answer, PrinterQueryAnswer::NoPrinter);
    QCOMPARE(cache.answerForOpening().answer, PrinterQueryAnswer::NoPrinter);

    // And the server coming back likewise.
    setServer(server);
    cache.refresh();
    QTRY_VERIFY_WITH_TIMEOUT(!cache.asking(), 60000);
    got = cache.answerForOpening();
    QCOMPARE(got.answer, PrinterQueryAnswer::Printer);
    QCOMPARE(QString::fromStdString(got.name), QStringLiteral("PDF"));
}

void TestPrinterQuery::keptAnswerUnavailableWithoutAHelper()
{
    // No helper, one that does not start, one that says something else: each
    // opening gets Unavailable (and asks here), none an answer kept from
    // before.
    for (const char* helper : {"", "/nonexistent/norvessa-printer-query", "/bin/true"}) {
        PrinterQueryCache cache(helper);
        for (int opening = 0; opening < 2; ++opening)
            QCOMPARE(cache.answerForOpening().answer, PrinterQueryAnswer::Unavailable);
    }
}

int main(int argc, char** argv)
{
    return norvessa::test::runWithCupsServer<TestPrinterQuery>(argc, argv);
}

#include "tst_printer_query.moc"
