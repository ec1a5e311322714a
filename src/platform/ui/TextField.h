#pragma once

#include <QColor>
#include <QLineEdit>
#include <QTimer>

// A one-line input with a caret of its own colour and, when asked, a clear button shown only while
// it is edited. The line edit draws its caret in the text colour, so here its own caret is made zero
// wide and the caret is painted over the text, blinking at the platform's rate while focused.
class TextField : public QLineEdit
{
    Q_OBJECT

public:
    explicit TextField(QWidget *parent = nullptr);

    QColor caretColor() const { return m_caretColor; }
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
    void restartBlink();
    void showClearButton();

    QColor m_caretColor = Qt::black;
    qreal m_caretWidth = 1;
    bool m_caretShown = false;
    QTimer m_blink;
    bool m_clearWhileEditing = false;
};
