#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>

class AppWindow;

// The texts a window draws, each at its place in its font and colour: what tells which faces a frame
// asks for, and what a benchmark's floor draws to load the same.
namespace DrawnTexts {

struct Text
{
    QPointF position; // the baseline's start, in window coordinates
    QFont font;
    QColor color;
    QString text;
};

// Draws the window once more into a device that keeps each text drawn and nothing else. The status
// bar copies its clock from a kept picture, which is no text to that device; it is added as the bar
// draws it.
QList<Text> ofWindow(AppWindow &window);

} // namespace DrawnTexts
