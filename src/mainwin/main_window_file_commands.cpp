// The well-file commands 新 建, 打 开 and 保 存, and the reading of a well
// file into the boxes.

#include "main_window.h"

#include <QLineEdit>

#include "engine/well_facts.h"
#include "file_title.h"
#include "survey_text_edit.h"
#include "unsaved_changes.h"
#include "well_file.h"
#include "widgets/program_dialogs.h"

namespace norvessa {

void Form1::ReadWellFile(const QString& path)
{
    QString error;
    const std::optional<WellFileContent> content = readWellFile(path, &error);
    if (!content) {
        showMessage(QStringLiteral("无法读取文件：") + pathForMessage(path) + QLatin1Char('\n') +
                    error);
        return;
    }
    Text2->setText(QString::fromStdString(content->header.wellNo));
    Text3->setText(QString::fromStdString(content->header.date));
    Text4->setText(QString::fromStdString(content->header.operatorName));
    // The box ends on its last station, not on an empty line: a station typed
    // after Ctrl+End and Enter follows it as the next line.
    QString survey = QString::fromStdString(content->surveyText);
    if (survey.endsWith(QLatin1String("\r\n")))
        survey.chop(2);
    Text1->setSurveyText(survey);
    setDesignFromFile(content->planText, content->targets);
    // The well's facts come with it: none for a file without them.
    setWellFacts(content->facts, false);
    m_savedBoxes->take();
    m_savedDesign = m_design;
    m_title->setFile(path);
}

void Form1::newWell()
{
    if (!mayDiscardBoxes())
        return;
    Text1->clear();
    Text2->clear();
    Text4->clear();
    setDesignFromFile({}, {});
    setWellFacts(WellFacts{}, false);
    m_savedBoxes->take();
    m_savedDesign = m_design;
    m_title->setFile(QString());
    Text2->setFocus();
}

void Form1::openWellFile()
{
    if (!mayDiscardBoxes())
        return;
    const QString path = askOpenWellFilePath(this);
    if (path.isEmpty()) {
        currentFile.clear();
        return;
    }
    openWellFileAt(path);
}

void Form1::openWellFileAt(const QString& path)
{
    currentFile = path;
    // The list changes before the file is read, so a file that then fails to
    // read stays listed and can be tried again.
    rememberRecentFile(currentFile);
    ReadWellFile(currentFile);
}

bool Form1::saveWellFile()
{
    if (Text2->text().isEmpty()) {
        showMessage(QStringLiteral("井号必须填"));
        return false;
    }
    const WellFileHeader header{Text2->text().toStdString(), Text3->text().toStdString(),
                                Text4->text().toStdString()};
    const QString quoteProblem = headerQuoteProblem(header);
    if (!quoteProblem.isEmpty()) {
        showMessage(quoteProblem);
        return false;
    }
    const QString designProblem = designSaveProblem(m_design);
    if (!designProblem.isEmpty()) {
        showMessage(designProblem);
        return false;
    }
    js();
    if (inputError)
        return false;
    const QString path =
        askSaveWellFilePath(this, wellFolder(), proposedWellFileName(Text2->text()));
    if (path.isEmpty())
        return false;
    QString error;
    if (!writeWellFile(path, formatWellFile(header, m_wellData, m_design), &error)) {
        showMessage(saveFailedMessage(path, error));
        return false;
    }
    m_savedBoxes->take();
    m_savedDesign = m_design;
    // A saved file is listed like an opened one, and its folder is where the
    // next save dialog starts.
    rememberRecentFile(path);
    m_title->setFile(path);
    return true;
}

} // namespace norvessa
