#pragma once

// Helpers of the report tests: survey texts, the command-line tool, and the
// words of a PDF with their boxes as pdftotext -bbox reads them.

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace norvessa::test {

constexpr double PointsPerCm = 72.0 / 2.54;

struct Word {
    double xMin, yMin, xMax, yMax;
    QString text;
};

struct PdfPage {
    double width = 0, height = 0;
    QVector<Word> words;

    bool contains(const QString& text) const
    {
        for (const Word& w : words)
            if (w.text == text)
                return true;
        return false;
    }
    // All words of the page joined by blanks, in reading order.
    QString text() const
    {
        QStringList parts;
        for (const Word& w : words)
            parts << w.text;
        return parts.join(QLatin1Char(' '));
    }
    // Words whose top lies within 0.5 pt of `yMin`, left to right.
    QVector<Word> line(double yMin) const
    {
        QVector<Word> out;
        for (const Word& w : words)
            if (std::abs(w.yMin - yMin) < 0.5)
                out << w;
        std::sort(out.begin(), out.end(),
                  [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
        return out;
    }
};

inline QString unescapeHtml(QString s)
{
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    s.replace(QLatin1String("&apos;"), QLatin1String("'"));
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}

// The pages of a PDF file; empty when pdftotext fails.
inline QVector<PdfPage> readPdf(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression pageRe(
        QString::fromLatin1(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    static const QRegularExpression wordRe(QString::fromLatin1(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re"));
    QVector<PdfPage> pages;
    const QStringList chunks = html.split(QStringLiteral("<page "));
    for (int c = 1; c < chunks.size(); ++c) {
        const QString chunk = QStringLiteral("<page ") + chunks[c];
        PdfPage page;
        const auto pm = pageRe.match(chunk);
        page.width = pm.captured(1).toDouble();
        page.height = pm.captured(2).toDouble();
        auto it = wordRe.globalMatch(chunk);
        while (it.hasNext()) {
            const auto m = it.next();
            page.words << Word{m.captured(1).toDouble(), m.captured(2).toDouble(),
                               m.captured(3).toDouble(), m.captured(4).toDouble(),
                               unescapeHtml(m.captured(5))};
        }
        pages << page;
    }
    return pages;
}

// A survey of `count` stations that turns through every quadrant, so north
// and east change sign: md from 100 m in 30 m steps, building up to a near
// horizontal 85 degrees (wider values than a real survey has would run into
// the next column).
inline QByteArray spiralSurvey(int count)
{
    QByteArray text;
    for (int k = 0; k < count; ++k) {
        const double md = 100 + 30.0 * k;
        const double incl = std::min(0.7 * k, 85.0);
        const double azi = (k * 13) % 360;
        text += QByteArray::number(md) + ',' + QByteArray::number(incl, 'f', 2) + ',' +
                QByteArray::number(azi) + '\n';
    }
    return text;
}

// A deep well of 201 stations: the first at 1,500 m, so its
// segment length is its depth; building to horizontal by 2,490 m, holding
// to 12,796 m and ending straight down at 13,000 m (inclination 180).
inline QByteArray deepSurvey()
{
    QByteArray text = "1500,0,0\n";
    for (int k = 1; k < 100; ++k)
        text += QByteArray::number(1500 + 10 * k) + ',' +
                QByteArray::number(90.0 * k / 99, 'f', 2) + ",185\n";
    for (int k = 0; k < 100; ++k)
        text += QByteArray::number(2500 + 104 * k) + ",90,185\n";
    text += "13000,180,185\n";
    return text;
}

// A well that turns horizontal at once and runs south-south-west to
// 13,000 m: north and the projected displacement past -12,000 m.
inline QByteArray farSouthSurvey()
{
    QByteArray text = "100,0,195\n200,45,195\n300,90,195\n";
    for (int md = 400; md <= 13000; md += 100)
        text += QByteArray::number(md) + ",90,195\n";
    return text;
}

// A well file as the tool reads it with --well: the quoted header (well
// number, date, operator), then the stations.
inline QByteArray wellFile(const QByteArray& wellNo, QByteArray stations)
{
    stations.replace("\n", "\r\n");
    return "\"" + wellNo + "\",\"2026-01-02\",\"Li\"\r\n" + stations;
}

struct RunResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

inline RunResult runCompute(const QStringList& args, const QByteArray& input)
{
    QProcess p;
    p.start(QStringLiteral(NORVESSA_COMPUTE), args);
    p.write(input);
    p.closeWriteChannel();
    RunResult r;
    if (!p.waitForFinished(60000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// The rows of the command-line tool's CSV output, header dropped.
inline QVector<QStringList> csvRows(const QByteArray& csv)
{
    QVector<QStringList> rows;
    const QList<QByteArray> lines = csv.split('\n');
    for (int i = 1; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        if (!line.isEmpty())
            rows << line.split(QLatin1Char(','));
    }
    return rows;
}

} // namespace norvessa::test
