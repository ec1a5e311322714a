#pragma once

#include <QColor>
#include <QPlainTextEdit>

class PaintedCaret;

// A multi-line input with a caret of its own colour. The text edit draws its caret in the text
// colour, so here its own caret is made zero wide and a PaintedCaret is painted over the text.
class TextView : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TextView(QWidget *parent = nullptr);

    QColor caretColor() const;
    void setCaretColor(const QColor &color);
    // Where the caret is painted now, in the viewport's points; empty while it is out of sight.
    QRectF caretRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    PaintedCaret *m_caret = nullptr;
};
