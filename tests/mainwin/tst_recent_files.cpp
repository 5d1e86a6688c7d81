// The recent-file ring in the settings store, and the history menu that
// mirrors it: ring walks, moves and additions with their stored keys, damaged
// stores, captions of paths with "&", and the history command.

#include "../support/modal_answers.h"
#include "main_window_test.h"
#include "mainwin/file_name_bytes.h"
#include "mainwin/main_window.h"
#include "mainwin/recent_files.h"
#include "widgets/fonts.h"
#include "widgets/my_button.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

using namespace norvessa;
using norvessa::test::MessageSeen;
using norvessa::test::ModalAnswers;

namespace {

// The window keeps its history under these same two names: menuMirrorsTheStore() seeds them and
// finds the entries in the menu. They have to change together with the program's.
const QString App = QStringLiteral("Demo3");
const QString Section = QStringLiteral("RFile3");

// "Key=value;Key=value" of every key in the section, sorted by key.
QString storedKeys()
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, App);
    settings.beginGroup(Section);
    QStringList keys = settings.childKeys();
    // In name order the File keys come before FirstFile ("l" before "r"); the expected strings in
    // the tests are written in that order.
    keys.sort();
    QStringList pairs;
    for (const QString& key : keys)
        pairs.append(key + QLatin1Char('=') + settings.value(key).toString());
    return pairs.join(QLatin1Char(';'));
}

// Replaces the whole store with pairs in the notation of storedKeys(); an empty string leaves it
// empty. Values are stored as untrimmed text, so a damaged number such as "x" or " 1 x" can be
// planted.
void seed(const QString& keys)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, App);
    // An empty key removes everything in the current group. Before beginGroup() that is the root,
    // so keys outside the section go too.
    settings.remove(QString());
    settings.beginGroup(Section);
    for (const QString& pair : keys.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // The first "=" ends the key, so a value may contain more of them, but a ";" in a value
        // would already have cut the pair in two.
        const qsizetype at = pair.indexOf(QLatin1Char('='));
        settings.setValue(pair.left(at), pair.mid(at + 1));
    }
    settings.sync();
}

// Writes a well with one survey row. The well number comes up in Text2 once the file is loaded,
// which is how the tests tell which file was read.
void writeWell(const QString& path, const QByteArray& wellNo)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\"" + wellNo + "\",\"d\",\"o\"\r\n1,2,3\r\n");
}

} // namespace

class RecentFilesTest final : public norvessa::test::MainWindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ring_data();
    void ring();
    void leadingNumber_data();
    void leadingNumber();

    void menuMirrorsTheStore();
    void placeholderDoesNothing();
    void openingMovesToTheFront();
    void ampersandPathsShowLiterally();
    void missingFileStaysListed();
    void savedFileIsListed();
    void entryNamesTheSameFile();

private:
    // Entries count from 0, the newest, while their captions count from 1. Needs an open window.
    QAction* entry(int i) const
    {
        return m_window->findChild<QAction*>(QStringLiteral("mLastFile%1").arg(i));
    }
    QStringList shownCaptions() const
    {
        QStringList captions;
        for (int i = 0; i < 4; ++i) {
            // isVisible() is the action's own property, so the menu does not have to be popped up;
            // unused entries are hidden and left out here.
            if (entry(i)->isVisible())
                captions.append(entry(i)->text());
        }
        return captions;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void RecentFilesTest::initTestCase()
{
    prepareTestCase();
}

// Leaves the window closed, so that a test can seed its own store before openWindow() builds the
// menu from it.
void RecentFilesTest::init()
{
    seed(QString());
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void RecentFilesTest::cleanup()
{
    // The window goes first, while the folder of its current file still exists.
    m_window.reset();
    m_dir.reset();
}

// FirstFile is the slot of the newest path, and the ring is read upwards from it, wrapping from 3
// to 0. Adding steps FirstFile one down, wrapping from 0 to 3, and writes there. An empty store
// counts as FirstFile 0, so its first path lands in slot 3.
void RecentFilesTest::ring_data()
{
    QTest::addColumn<QString>("before"); // stored keys to start from
    QTest::addColumn<QString>("steps");  // "+X" adds path X, "uN" moves entry N to the front
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("after");

    // Skipping empty parts makes "" an empty list, not a list of one empty string, to match what
    // an empty store gives.
    const auto list = [](const char* s) {
        return QString::fromLatin1(s).split(QLatin1Char(','), Qt::SkipEmptyParts);
    };
    QTest::newRow("empty store") << ""
                                 << "" << list("") << "";
    QTest::newRow("first file goes to slot 3") << ""
                                               << "+A" << list("A") << "File3=A;FirstFile=3";
    QTest::newRow("four files") << ""
                                << "+A +B +C +D" << list("D,C,B,A")
                                << "File0=D;File1=C;File2=B;File3=A;FirstFile=0";
    // FirstFile steps from 0 round to 3, the slot of A, so the oldest path is overwritten and the
    // other slots stay as they are.
    QTest::newRow("fifth replaces the oldest")
        << ""
        << "+A +B +C +D +E" << list("E,D,C,B") << "File0=D;File1=C;File2=B;File3=E;FirstFile=3";
    // FirstFile stays 0: B is taken out of slot 2, D and C each move up one slot, and B goes into
    // slot 0. A, behind the gap, is not touched.
    QTest::newRow("entry 2 to the front")
        << ""
        << "+A +B +C +D u2" << list("B,D,C,A") << "File0=B;File1=D;File2=C;File3=A;FirstFile=0";
    // The last entry of a full ring sits just below the first, so moving it to the front changes
    // no slot: FirstFile goes from 0 to 3, where A already is.
    QTest::newRow("then entry 3") << ""
                                  << "+A +B +C +D u2 u3" << list("A,B,D,C")
                                  << "File0=B;File1=D;File2=C;File3=A;FirstFile=3";
    QTest::newRow("entry 1 of two") << ""
                                    << "+A +B u1" << list("A,B") << "File2=A;File3=B;FirstFile=2";
    // Entry 0 is E in slot 3 and entry 1 is D in slot 0, so the swap runs across the end of the
    // ring.
    QTest::newRow("entry 1 across the wrap")
        << ""
        << "+A +B +C +D +E u1" << list("D,E,C,B") << "File0=E;File1=C;File2=B;File3=D;FirstFile=3";
    QTest::newRow("entry 0 writes nothing") << "File3=A;FirstFile=3"
                                            << "u0" << list("A") << "File3=A;FirstFile=3";
    QTest::newRow("entry 0 on an empty store") << ""
                                               << "u0" << list("") << "";
    // With two paths stored, entries 2 and 3 have none, and moving them must not bring an empty
    // path to the front.
    QTest::newRow("hidden entries change nothing")
        << ""
        << "+A +B u2 u3" << list("B,A") << "File2=B;File3=A;FirstFile=2";
    QTest::newRow("blank path is ignored") << ""
                                           << "+_" << list("") << "";

    // Damaged stores: FirstFile is read as its leading number, rounded and
    // clamped into 0..3; the other slots are kept.
    QTest::newRow("FirstFile not a number") << "FirstFile=x;File0=A;File1=B"
                                            << "" << list("A,B") << "File0=A;File1=B;FirstFile=x";
    // "x" reads as 0, so the new path goes into slot 3 and a valid FirstFile is written; A and B
    // keep their slots.
    QTest::newRow("add to a damaged store")
        << "FirstFile=x;File0=A;File1=B"
        << "+D" << list("D,A,B") << "File0=A;File1=B;File3=D;FirstFile=3";
    // 7 is clamped to 3, so the walk reads slot 3 and then slot 0. The stored 7 stays, since
    // reading writes nothing back.
    QTest::newRow("FirstFile too large") << "FirstFile=7;File3=A;File0=B"
                                         << "" << list("A,B") << "File0=B;File3=A;FirstFile=7";
    // The number is beyond the range of a double and still has to end up as slot 3.
    QTest::newRow("FirstFile huge exponent") << "FirstFile=1e999;File3=A"
                                             << "" << list("A") << "File3=A;FirstFile=1e999";
    QTest::newRow("FirstFile negative") << "FirstFile=-2;File0=A"
                                        << "" << list("A") << "File0=A;FirstFile=-2";
    QTest::newRow("FirstFile 2.6 rounds up")
        << "FirstFile=2.6;File3=A;File0=B"
        << "" << list("A,B") << "File0=B;File3=A;FirstFile=2.6";
    QTest::newRow("FirstFile with text after") << "FirstFile= 1 x;File1=A"
                                               << "" << list("A") << "File1=A;FirstFile= 1 x";
    // Slot 1 is empty, so C in slot 2 is not reached, though its key stays stored.
    QTest::newRow("walk stops at a gap") << "FirstFile=0;File0=A;File2=C"
                                         << "" << list("A") << "File0=A;File2=C;FirstFile=0";

    // A value longer than any path is passed over, not taken for a free slot;
    // the next change writes the ring back without it.
    const QString runaway = QStringLiteral("File1=/") + QString(4096, QLatin1Char('x'));
    // The over-long value sits between two good ones, so a walk that took it for a free slot would
    // lose C.
    const QString withRunaway =
        QStringLiteral("FirstFile=0;File0=A;") + runaway + QStringLiteral(";File2=C");
    QTest::newRow("over-long entry passed over")
        << withRunaway << "" << list("A,C")
        << QStringLiteral("File0=A;") + runaway + QStringLiteral(";File2=C;FirstFile=0");
    // D takes slot 3, and A and C close up behind it in slots 0 and 1; the File2 key is removed.
    QTest::newRow("adding drops the over-long entry")
        << withRunaway << "+D" << list("D,A,C") << "File0=A;File1=C;File3=D;FirstFile=3";
    // Entry 1 counts the paths shown, not the slots: it is C from slot 2, as slot 1 is passed
    // over.
    QTest::newRow("moving drops the over-long entry")
        << withRunaway << "u1" << list("C,A") << "File0=C;File1=A;FirstFile=0";
}

void RecentFilesTest::ring()
{
    QFETCH(QString, before);
    QFETCH(QString, steps);
    QFETCH(QStringList, entries);
    QFETCH(QString, after);

    seed(before);
    SettingsRecentFileStore store(App, Section);
    for (const QString& step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Steps are separated by blanks, so a blank path cannot be written as it is; "_" stands
        // for one of three blanks.
        if (step.startsWith(QLatin1Char('+')))
            addRecentFile(store,
                          step.mid(1) == QLatin1String("_") ? QStringLiteral("   ") : step.mid(1));
        else
            updateRecentFiles(store, step.mid(1).toInt());
    }
    QCOMPARE(recentFiles(store), entries);
    // Compared after the ring was read, so this also shows that reading leaves damaged keys as
    // they were.
    QCOMPARE(storedKeys(), after);
}

void RecentFilesTest::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("digit") << "2" << 2.0;
    // Blanks are skipped even between digits, so "1 2" reads as 12 and not as 1.
    QTest::newRow("blanks inside") << " 1 2 " << 12.0;
    QTest::newRow("fraction and text") << "2.5abc" << 2.5;
    QTest::newRow("exponent") << "1e2" << 100.0;
    // An exponent without digits is dropped and the number before it kept.
    QTest::newRow("dangling exponent") << "3e" << 3.0;
    QTest::newRow("sign only") << "-" << 0.0;
    QTest::newRow("point only") << "." << 0.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("empty") << "" << 0.0;
}

void RecentFilesTest::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // The qualifier is needed: inside the class the plain name finds this test slot, not the
    // function under test.
    QCOMPARE(norvessa::leadingNumber(text), value);
}

void RecentFilesTest::menuMirrorsTheStore()
{
    // The walk reads slots 1 and 2 and stops at the empty slot 3. The paths need not exist to be
    // listed.
    seed(QStringLiteral("FirstFile=1;File1=/w/b.txt;File2=/w/a.txt"));
    openWindow();
    QCOMPARE(shownCaptions(),
             (QStringList{QStringLiteral("&1 /w/b.txt"), QStringLiteral("&2 /w/a.txt")}));
    // The result is the entry's index from 0; 5, which is no entry's index, means not listed.
    QCOMPARE(m_window->FindRecentFile(QStringLiteral("/w/a.txt")), 1);
    QCOMPARE(m_window->FindRecentFile(QStringLiteral("/w/A.txt")), 5); // case counts
    QCOMPARE(m_window->FindRecentFile(QStringLiteral("/w/c.txt")), 5);
    // An empty path must not match the entries that are unused.
    QCOMPARE(m_window->FindRecentFile(QString()), 5);
}

void RecentFilesTest::placeholderDoesNothing()
{
    openWindow();
    QCOMPARE(shownCaptions(), QStringList{QStringLiteral("无历史文件")});
    // The placeholder is a caption, not a path, so looking up its text finds nothing.
    QCOMPARE(m_window->FindRecentFile(QStringLiteral("无历史文件")), 5);
    ModalAnswers answers;
    entry(0)->trigger();
    QCOMPARE(answers.seen(), 0);
    QCOMPARE(m_window->currentFilePath(), QString());
    QCOMPARE(storedKeys(), QString());
}

void RecentFilesTest::openingMovesToTheFront()
{
    openWindow();
    const QString a = m_dir->filePath(QStringLiteral("a.txt"));
    const QString b = m_dir->filePath(QStringLiteral("b.txt"));
    writeWell(a, "A");
    writeWell(b, "B");
    QCOMPARE(open(a), 1);
    QCOMPARE(open(b), 1);
    // Opening a listed file again moves it up instead of adding it: b was in front, and two
    // entries remain.
    QCOMPARE(open(a), 1);
    QCOMPARE(shownCaptions(), (QStringList{QStringLiteral("&1 ") + a, QStringLiteral("&2 ") + b}));

    // The history command reads the entry's file and moves it to the front.
    m_window->findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("other"));
    ModalAnswers answers;
    // The edit above makes the program ask before discarding it. The answer has to be lined up
    // before trigger(), which does not return until the question is closed.
    QCOMPARE(answerDiscardQuestion(answers), 1);
    entry(1)->trigger();
    QCOMPARE(answers.seen(), 1);
    QCOMPARE(m_window->findChild<QLineEdit*>(QStringLiteral("Text2"))->text(), QStringLiteral("B"));
    QCOMPARE(m_window->currentFilePath(), b);
    QCOMPARE(shownCaptions(), (QStringList{QStringLiteral("&1 ") + b, QStringLiteral("&2 ") + a}));
}

void RecentFilesTest::ampersandPathsShowLiterally()
{
    openWindow();
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("R&D")));
    const QString path = m_dir->filePath(QStringLiteral("R&D/a&b.txt"));
    writeWell(path, "AMP");
    const QString other = m_dir->filePath(QStringLiteral("plain.txt"));
    writeWell(other, "PLAIN");
    QCOMPARE(open(path), 1);
    QCOMPARE(open(other), 1);

    // In a menu text "&" marks the shortcut letter and "&&" shows one "&". The whole path is
    // escaped, the temporary folder's part included, while the "&" before the number stays single.
    QString escaped = path;
    escaped.replace(QStringLiteral("&"), QStringLiteral("&&"));
    QCOMPARE(entry(1)->text(), QStringLiteral("&2 ") + escaped);
    QCOMPARE(m_window->FindRecentFile(path), 1);

    // Opening it again finds it instead of adding it twice.
    QCOMPARE(open(path), 1);
    QCOMPARE(shownCaptions().size(), 2);
    QCOMPARE(entry(0)->text(), QStringLiteral("&1 ") + escaped);

    // The first trigger moves plain.txt to the front and the "&" path down to entry 1, so the same
    // entry is triggered twice.
    entry(1)->trigger(); // plain.txt
    entry(1)->trigger(); // back to the "&" path, read from its real name
    QCOMPARE(m_window->currentFilePath(), path);
    QCOMPARE(m_window->findChild<QLineEdit*>(QStringLiteral("Text2"))->text(),
             QStringLiteral("AMP"));
}

void RecentFilesTest::missingFileStaysListed()
{
    const QString gone = m_dir->filePath(QStringLiteral("gone.txt"));
    const QString here = m_dir->filePath(QStringLiteral("here.txt"));
    writeWell(here, "HERE");
    seed(QStringLiteral("FirstFile=2;File2=") + here + QStringLiteral(";File3=") + gone);
    openWindow();
    auto* survey = m_window->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    survey->setPlainText(QStringLiteral("7,8,9"));

    ModalAnswers answers;
    MessageSeen message;
    // Answers are given in the order lined up: first the question about the edited survey, then
    // the message about the missing file.
    QCOMPARE(answerDiscardQuestion(answers), 1);
    answers.expect(norvessa::test::readAndAnswerMessage(&message));
    entry(1)->trigger();
    QCOMPARE(answers.seen(), 2);
    QVERIFY2(message.text.contains(QDir::toNativeSeparators(gone)), qPrintable(message.text));
    QCOMPARE(message.icon, QMessageBox::NoIcon);
    // Agreeing to discard the edit does not clear it: the boxes keep their text when the file
    // cannot be read.
    QCOMPARE(survey->toPlainText(), QStringLiteral("7,8,9"));
    // The missing file has moved to the front all the same; it was entry 1 before.
    QCOMPARE(shownCaptions(),
             (QStringList{QStringLiteral("&1 ") + gone, QStringLiteral("&2 ") + here}));
}

void RecentFilesTest::savedFileIsListed()
{
    seed(QStringLiteral("FirstFile=3;File3=/w/a.txt"));
    openWindow();
    m_window->findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("W"));
    m_window->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))
        ->setPlainText(QStringLiteral("1,2,3"));
    const QString path = m_dir->filePath(QStringLiteral("saved.txt"));
    QCOMPARE(saveAs(path), 1);
    QVERIFY(QFile::exists(path));
    // Listed at the front like an opened file.
    QCOMPARE(storedKeys(),
             QStringLiteral("File2=") + path + QStringLiteral(";File3=/w/a.txt;FirstFile=2"));
    QCOMPARE(shownCaptions(),
             (QStringList{QStringLiteral("&1 ") + path, QStringLiteral("&2 /w/a.txt")}));
}

// A name the settings text cannot carry as it is: on Linux one that is no
// UTF-8 (kept by its bytes), on Windows one beyond the ANSI code page and the
// BMP (the registry keeps UTF-16). Opened, then chosen from the history of
// the next window, it opens again. (The real program's run is in
// tst_open_paths; within one process QSettings may answer from memory.)
void RecentFilesTest::entryNamesTheSameFile()
{
    const QByteArray content = "\"BAD\",\"D\",\"O\"\r\n300,1,2\r\n";
#ifdef Q_OS_WIN
    // The last character lies outside the BMP and takes two UTF-16 units, so the name survives
    // only if both are kept.
    const QString path = m_dir->filePath(
        QStringLiteral("bad渤海7") + QString::fromUcs4(U"\U0001F600", 1) + QStringLiteral(".txt"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), qint64(content.size()));
    }
#else
    // The bytes FF and FE never occur in UTF-8, so the name cannot be decoded and encoded again
    // the usual way.
    const QByteArray bytes = QFile::encodeName(m_dir->path()) + "/bad\xff\xfe渤海7.txt";
    {
        // Created by its raw bytes, so that the name on disk does not depend on the conversion
        // being tested.
        FILE* raw = std::fopen(bytes.constData(), "wb");
        QVERIFY(raw);
        QCOMPARE(std::fwrite(content.constData(), 1, std::size_t(content.size()), raw),
                 std::size_t(content.size()));
        std::fclose(raw);
    }
    const QString path = fileNameFromBytes(bytes);
#endif
    openWindow();
    m_window->openWellFileAt(path);
    QCOMPARE(box("Text2")->text(), QStringLiteral("BAD"));
#ifndef Q_OS_WIN
    QFile settings(settingsFile());
    QVERIFY(settings.open(QIODevice::ReadOnly));
    // QSettings writes a byte array in this form and a string without it, which shows the path was
    // stored by its bytes. Slot 3 is where an empty ring puts its first path.
    QVERIFY(settings.readAll().contains("File3=@ByteArray("));
#endif

    // The new window has to build its menu from the store, so the path goes through the stored
    // form before it is opened.
    m_window.reset();
    openWindow();
    ModalAnswers answers;
    entry(0)->trigger();
    QCOMPARE(answers.seen(), 0); // no "文件或文件夹不存在"
    QCOMPARE(boxes(), QStringLiteral("BAD|D|O|300,1,2"));
    QCOMPARE(m_window->currentFilePath(), path);
}

// The moc include comes last because the Q_OBJECT class is defined in this .cpp, and the generated
// code needs its definition first.
QTEST_MAIN(RecentFilesTest)
#include "tst_recent_files.moc"
