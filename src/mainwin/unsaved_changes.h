#pragma once

// Whether the user's typing in the main window would be lost, and the question
// asked before a command discards it.
//
// WellBoxesSnapshot keeps the texts of the four boxes a user types a well into
// (井号, 时间, 操作员 and the survey), and the well's facts, as they stood at
// the last save, open or 新 建 (or at start). The boxes hold changes while
// any text or fact differs from that snapshot, so typing a character and
// deleting it again is no change.

#include "engine/well_design.h"
#include "engine/well_facts.h"

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace norvessa {

class WellBoxesSnapshot {
public:
    WellBoxesSnapshot(const QLineEdit* wellNo, const QLineEdit* date, const QLineEdit* operatorName,
                      const QPlainTextEdit* survey, const WellFacts* facts);

    // The boxes as they are now become the saved state.
    void take();
    // True when any box differs from the saved state.
    bool hasChanges() const;

private:
    const QLineEdit* m_wellNo;
    const QLineEdit* m_date;
    const QLineEdit* m_operator;
    const QPlainTextEdit* m_survey;
    const WellFacts* m_facts;
    QString m_savedWellNo;
    QString m_savedDate;
    QString m_savedOperator;
    QString m_savedSurvey;
    // The survey's length in the document: a different length is a change
    // found without copying a long text.
    int m_savedSurveyChars = 0;
    WellFacts m_savedFacts;
};

// Whether two designs hold the same plan text and the same targets (names
// and values alike): what a well file keeps of them. The computed plan is
// not compared; it follows from the text.
bool sameDesignEntries(const WellDesign& a, const WellDesign& b);

enum class UnsavedChangesAnswer { Save, Discard, Cancel };

// "是否保存对井号 <井号> 的修改？" ("未命名" for an empty well number).
QString unsavedChangesQuestion(const QString& wellNo);

// Asks the question in the program's message box with 是 / 否 / 取消; 是 is
// the default, Escape and the window's close button mean 取消.
UnsavedChangesAnswer askToSaveChanges(QWidget* owner, const QString& wellNo);

} // namespace norvessa
