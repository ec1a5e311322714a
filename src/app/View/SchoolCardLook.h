#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

// How the painted school card looks where it is shown: where its logo and lines lie, the faces they
// are set in, how its host words the filing line and the salary, and what is drawn around them. The
// school finder's card and the slot detail's school are the one card in two looks. Lengths are in
// points of the card, worked out for the screen when a look is asked for.
struct SchoolCardLook
{
    // What is drawn around the logo and the lines.
    enum class Surroundings {
        // A white card inside a hairline edge on the list's grey, drawn before the school has come too.
        Card,
        // The logo's light grey round place and the arrow at the right, drawn once there is a school.
        LogoPlaceAndArrow,
    };
    // How the host words its filing line.
    enum class Wording {
        // The recommendation lists' filing line, in the filing face with its figures sized by its
        // markup.
        Recommendations,
        // The minimum score of its year in the filing face, the score and the chance in their own
        // faces.
        MinimumScore,
    };

    QString objectName;
    Surroundings surroundings = Surroundings::Card;
    Wording wording = Wording::Recommendations;
    // The height the card is laid out for (the finder's list gives its rows this height).
    qreal height = 0;

    QRectF logo;
    // Where the name, the filing line and the ranking's picture start.
    qreal textsLeft = 0;
    qreal nameTop = 0;
    // The location follows the name by the gap, centred on it, cut at the widest; where asked, no
    // taller than the name.
    qreal locationGap = 0;
    qreal locationMaxWidth = 0;
    bool locationWithinNameHeight = false;
    qreal filingCentreY = 0;
    // The figures' pictures: their top and side, the gap to each one's text, and the gap from the
    // ranking's text to the salary's picture. Each text is at the pictures' top, or centred on them.
    qreal figuresTop = 0;
    qreal pictureSide = 0;
    qreal pictureGap = 0;
    qreal salaryGap = 0;
    bool figuresCentredOnPictures = false;
    // How each line is set in its rect.
    Qt::Alignment linesAlignment = Qt::AlignLeft | Qt::AlignTop;

    // The card's left edge and height (Card).
    qreal cardLeft = 0;
    qreal cardHeight = 0;
    // The arrow's distance from the right edge (LogoPlaceAndArrow).
    qreal arrowRight = 0;

    QFont name;
    QFont location;
    QFont filing;
    // The minimum score's figures (MinimumScore).
    QFont filingScore;
    QFont filingChance;
    QFont rankingCaption;
    QFont rankingFigure;
    QFont salaryCaption;
    QFont salaryFigure;

    // The school finder's card.
    static SchoolCardLook findSchool();
    // The slot detail's school.
    static SchoolCardLook choiceDetail();
};
