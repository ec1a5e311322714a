#pragma once

#include <QList>

class QFont;
class QObject;

// Loads ahead, while the program is idle, the font engines that drawing a font loads on its first
// use: its face at that size, and the faces it falls back on for Chinese, Latin letters and digits.
// Matching each through fontconfig takes a millisecond or more, which would otherwise fall on the
// first frame of the screen that draws them.
class FontWarmer
{
public:
    FontWarmer() = delete;

    // From delayMs on, one font per turn of the event loop. Fonts warmed before in this process are
    // skipped, and nothing more is done once owner is gone.
    static void warmLater(QObject *owner, const QList<QFont> &fonts, int delayMs);
    // Loads them now.
    static void warm(const QFont &font);
    static bool isWarm(const QFont &font);
};
