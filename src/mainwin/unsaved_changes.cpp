/*
 * Detects unsaved typing by comparing live widgets with copies of their contents, and asks what to
 * do with it. WellBoxesSnapshot covers the main window's boxes and facts, sameDesignEntries
 * compares designs, and askToSaveChanges turns the user's button into one of three answers.
 */
#include "unsaved_changes.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include "widgets/message_box_fit.h"
#include "widgets/program_dialogs.h"

namespace norvessa {

// The pointers are kept, not owned, and are read at once by take() and again by each hasChanges(),
// so they must be non-null and outlive the snapshot.
WellBoxesSnapshot::WellBoxesSnapshot(const QLineEdit* wellNo, const QLineEdit* date,
                                     const QLineEdit* operatorName, const QPlainTextEdit* survey,
                                     const WellFacts* facts)
    : m_wellNo(wellNo), m_date(date), m_operator(operatorName), m_survey(survey), m_facts(facts)
{
    take();
}

void WellBoxesSnapshot::take()
{
    m_savedWellNo = m_wellNo->text();
    m_savedDate = m_date->text();
    m_savedOperator = m_operator->text();
    m_savedSurvey = m_survey->toPlainText();
    // characterCount() also counts the closing paragraph separator, so an empty survey gives 1.
    // That does no harm, as it is compared just with another characterCount().
    m_savedSurveyChars = m_survey->document()->characterCount();
    m_savedFacts = *m_facts;
}

// The tests stop at the first difference, so toPlainText() is built only when all else matches, as
// when 12.5 became 12.6 and the length stayed the same.
bool WellBoxesSnapshot::hasChanges() const
{
    // The short header boxes first: the survey text is the only long one.
    return *m_facts != m_savedFacts || m_wellNo->text() != m_savedWellNo ||
           m_date->text() != m_savedDate || m_operator->text() != m_savedOperator ||
           m_survey->document()->characterCount() != m_savedSurveyChars ||
           m_survey->toPlainText() != m_savedSurvey;
}

// Order counts: the same two targets swapped are a difference. The size test comes first so that
// b.targets[k] is in range.
bool sameDesignEntries(const WellDesign& a, const WellDesign& b)
{
    if (a.planText != b.planText || a.targets.size() != b.targets.size())
        return false;
    for (std::size_t k = 0; k < a.targets.size(); ++k) {
        const Target& s = a.targets[k];
        const Target& t = b.targets[k];
        if (s.name != t.name || s.tvd != t.tvd || s.north != t.north || s.east != t.east ||
            s.radius != t.radius)
            return false;
    }
    return true;
}

QString unsavedChangesQuestion(const QString& wellNo)
{
    const QString name = wellNo.isEmpty() ? QStringLiteral("未命名") : wellNo;
    return QStringLiteral("是否保存对井号 ") + name + QStringLiteral(" 的修改？");
}

UnsavedChangesAnswer askToSaveChanges(QWidget* owner, const QString& wellNo)
{
    QMessageBox box(QMessageBox::NoIcon, programTitle(), unsavedChangesQuestion(wellNo),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner);
    // The program's own texts, whether or not Qt's translation is installed.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    fitProgramMessageBox(box);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return UnsavedChangesAnswer::Save;
    case QMessageBox::No:
        return UnsavedChangesAnswer::Discard;
    // Any result but Yes or No counts as Cancel, so nothing is saved or discarded without an
    // explicit answer.
    default:
        return UnsavedChangesAnswer::Cancel;
    }
}

} // namespace norvessa
