#pragma once

// A caret indicator of the main window ("  行：12", "  列：3"): a framed label
// showing a fixed caption and a number. It is repainted after nearly every
// key, so it draws the same pixels a QLabel with a one-pixel plain box frame
// draws, from glyphs laid out once per font: the caption's and the ten
// digits'. Any other text, frame or font falls back to QLabel's own painting.

#include <QGlyphRun>
#include <QLabel>
#include <QList>
#include <QString>

namespace norvessa {

class CaretIndicator final : public QLabel {
public:
    CaretIndicator(const QString& caption, QWidget* parent);

    // Shows the caption followed by `number` in decimal.
    void setNumber(int number);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool prepareGlyphs();
    bool paintFromGlyphs();

    QString m_caption;
    int m_number = 0;
    QString m_numberText; // the text setNumber() last set
    // Laid out for m_glyphFont: the caption's glyph runs, each digit's glyph
    // and advance, where the first digit starts, and the line's height.
    bool m_glyphsReady = false;
    bool m_glyphsUsable = false;
    QList<QGlyphRun> m_captionRuns;
    QRawFont m_digitFont;
    quint32 m_digitGlyphs[10] = {};
    qreal m_digitAdvances[10] = {};
    QPointF m_firstDigit;
    qreal m_lineHeight = 0;
};

} // namespace norvessa
