#pragma once

#include "View/TextLines.h"

#include <QLabel>

// A label of plain text, wrapped or not, that keeps its lines laid out between paints (see TextLines)
// and draws them on exactly the pixels a QLabel draws its text on: a label shown for a whole screen's
// open is repainted in each of its frames, and a QLabel lays its text out again at every paint.
// Anything else (rich text, a picture, a frame, margins, an indent, a mnemonic, a style sheet, a
// disabled or right-to-left label) is painted by QLabel itself.
class KeptLinesLabel : public QLabel
{
    Q_OBJECT

public:
    explicit KeptLinesLabel(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool drawsItself() const;

    TextLines m_lines;
};
