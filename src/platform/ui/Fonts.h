#pragma once

#include <QFont>
#include <QString>

// The fonts of the phone platform mapped to what this system has. The Chinese faces ("STHeitiSC-Light",
// "PingFangSC-Medium", the system font ...) become Noto Sans CJK SC in the matching weight, drawn by that
// weight's own face (Thin, Light, Medium ... are installed, not synthesised). The Latin faces
// ("HelveticaNeue-Medium", "Helvetica" ...) become Inter, a neo-grotesque cut in every weight, with the CJK
// face behind it for any Chinese in the same text. Sizes are in points of the 375-point-wide screen, which
// are logical pixels here.
class Fonts
{
public:
    Fonts() = delete;

    static QString familyName();      // "Noto Sans CJK SC" when installed, else the default family
    static QString latinFamilyName(); // "Inter" when installed, else the CJK family
    static QFont::Weight weightFor(const QString &platformFontName);
    static bool isLatinFace(const QString &platformFontName);
    static QFont fontWithName(const QString &platformFontName, qreal size);
    static QFont systemFont(qreal size);
    static QFont boldSystemFont(qreal size);
    // Widgets given no font of their own draw in the same family, at the application's default size:
    // left to Qt, they would load the machine's generic face, a second font for the same text.
    static void makeFamilyTheDefault();
};
