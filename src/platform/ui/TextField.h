#pragma once

#include <QColor>
#include <QLineEdit>

class PaintedCaret;

// A one-line input with a caret of its own colour and, when asked, a clear button shown only while
// it is edited. The line edit draws its caret in the text colour, so here its own caret is made zero
// wide (through its style) and a PaintedCaret is painted over the text.
class TextField : public QLineEdit
{
    Q_OBJECT

public:
    explicit TextField(QWidget *parent = nullptr);

    QColor caretColor() const;
    void setCaretColor(const QColor &color);
    // The clear button (with its screen-reader name) shown only while the field has the focus and
    // holds text.
    void setClearButtonWhileEditing();
    // Where the caret is painted now, in the field's points; empty while it is out of sight.
    QRectF caretRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showClearButton();

    PaintedCaret *m_caret = nullptr;
    bool m_clearWhileEditing = false;
};
