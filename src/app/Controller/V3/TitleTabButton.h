#pragma once

#include "ui/KeptTextLine.h"

#include <QColor>
#include <QPushButton>

// A tab or sort button of a white strip: its title centred in its colour on white and, when asked
// for, a 2-point ring in the tab blue while it has the keyboard focus. Painted by the button itself:
// a style sheet on each sent its screen through the style-sheet machinery at its polish, at every
// paint and again at every switch, which rewrote the sheets to change the colours. The title is shaped
// once and kept until it or the font changes: the strip repaints at every frame of a tab switch.
class TitleTabButton : public QPushButton
{
    Q_OBJECT

public:
    explicit TitleTabButton(const QString &title, const QColor &textColor, QWidget *parent = nullptr);

    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    // The ring while focused, for a tab a keyboard user moves to (off unless told).
    void setShowsFocusRing(bool shows);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_textColor;
    bool m_focusRing = false;
    KeptTextLine m_title;
};
