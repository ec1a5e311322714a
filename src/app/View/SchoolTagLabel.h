#pragma once

#include "ui/ChipLabel.h"

// A small grey chip with one word (a school's tag), as wide as its text plus 20 points.
class SchoolTagLabel : public ChipLabel
{
    Q_OBJECT

public:
    // Keeps the frame's origin and height; the width follows the text.
    static SchoolTagLabel *initWithFrame(const QRect &frame, const QString &text, QWidget *parent = nullptr);

    void initUI(const QString &text);

private:
    explicit SchoolTagLabel(QWidget *parent);
};
