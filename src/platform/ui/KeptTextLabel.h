#pragma once

#include "KeptTextLine.h"

#include <QLabel>

// A label of one line of plain text that keeps its text shaped between paints (see KeptTextLine) and
// draws it on exactly the pixels a QLabel draws it on. Labels that show for a whole screen's open are
// repainted in each of its frames; a QLabel lays its text out again at every paint. Anything beyond
// one plain line (rich text, a picture, wrapping, a frame, margins, an indent, a mnemonic, a style
// sheet, a disabled or right-to-left label) is painted by QLabel itself.
class KeptTextLabel : public QLabel
{
    Q_OBJECT

public:
    explicit KeptTextLabel(QWidget *parent = nullptr);

    // How many times its line has been shaped (tests).
    int shapings() const;

    // Whether a label's text, wrapped or not, is plain text that a kept layout draws on exactly the
    // pixels QLabel draws it on (no style sheet, frame, margin, indent, picture, mnemonic, no disabled
    // or right-to-left label).
    static bool paintsAsKeptText(const QLabel &label);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool drawsItself() const;

    KeptTextLine m_line;
};
