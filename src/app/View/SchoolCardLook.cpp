/*
 * Fills in the two looks that SchoolCardView lays out and paints from. Each function starts from
 * the struct's defaults, sets what its own surroundings and wording need, and returns the look by
 * value. The finder's look passes many of its lengths through the screen's scale, while the
 * detail's keeps fixed points except for the salary gap and some faces of the figures. Several
 * finder measures are worked out from ones set before them, so those assignments must keep their
 * order.
 */
#include "SchoolCardLook.h"

#include "ui/Fonts.h"
#include "ui/Screen.h"

namespace {

qreal s(qreal designValue)
{
    return Screen::scaled(designValue);
}

QFont light(qreal size)
{
    return Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), size);
}

QFont medium(qreal size)
{
    return Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), size);
}

} // namespace

SchoolCardLook SchoolCardLook::findSchool()
{
    SchoolCardLook look;
    look.objectName = QStringLiteral("findSchoolCard");
    look.surroundings = Surroundings::Card;
    look.wording = Wording::Recommendations;
    look.height = s(120);
    // The list stands on a whole point, the card half a point further in; 5 of the grey shows under it.
    look.cardLeft = 0.5;
    look.cardHeight = s(115);

    look.logo = QRectF(look.cardLeft + s(10), s(12), s(44), s(44));
    // QRectF's right() is left plus width, so at a scale of 1 this is 0.5 + 10 + 44 + 10 = 64.5.
    // Moving or resizing the logo carries the texts along.
    look.textsLeft = look.logo.right() + s(10);
    look.nameTop = look.logo.top();
    look.locationGap = 14;
    look.locationMaxWidth = 100;
    look.locationWithinNameHeight = true;
    // Centred in the row's height.
    look.filingCentreY = look.height / 2;
    // 16 above the row's bottom.
    look.pictureSide = s(18);
    // At a scale of 1 this is 120 - 16 - 18 = 86, so height and pictureSide must be set first.
    look.figuresTop = look.height - s(16) - look.pictureSide;
    look.pictureGap = 4;
    look.salaryGap = s(24);
    look.figuresCentredOnPictures = false;
    look.linesAlignment = Qt::AlignLeft | Qt::AlignTop;

    // filingScore and filingChance keep their defaults, as the Recommendations wording reads only
    // the filing face.
    look.name = light(s(18));
    look.location = light(12);
    look.filing = Fonts::fontWithName(QStringLiteral("HelveticaNeue-Medium"), 12);
    look.rankingCaption = light(12);
    look.rankingFigure = medium(s(16));
    look.salaryCaption = light(s(12));
    look.salaryFigure = medium(s(16));
    return look;
}

SchoolCardLook SchoolCardLook::choiceDetail()
{
    SchoolCardLook look;
    look.objectName = QStringLiteral("choiceDetailSchool");
    look.surroundings = Surroundings::LogoPlaceAndArrow;
    look.wording = Wording::MinimumScore;
    look.height = 115;
    // cardLeft and cardHeight stay 0, since cardRect() is empty for these surroundings.
    look.arrowRight = 13;

    look.logo = QRectF(10, 12, 50, 50);
    look.textsLeft = 70;
    // The name's half-point top is kept.
    look.nameTop = 19.5;
    look.locationGap = 14;
    look.locationMaxWidth = 100;
    look.locationWithinNameHeight = false;
    look.filingCentreY = 57;
    // Pictures 18 high from 78 have their middle at 87, where their texts are centred.
    look.figuresTop = 78;
    look.pictureSide = 18;
    look.pictureGap = 4;
    look.salaryGap = s(24);
    look.figuresCentredOnPictures = true;
    look.linesAlignment = Qt::AlignLeft | Qt::AlignVCenter;

    look.name = Fonts::systemFont(18);
    look.location = Fonts::systemFont(12);
    look.filing = Fonts::systemFont(12);
    look.filingScore = Fonts::boldSystemFont(17);
    look.filingChance = Fonts::systemFont(16);
    look.rankingCaption = Fonts::systemFont(12);
    look.rankingFigure = Fonts::systemFont(s(16));
    look.salaryCaption = Fonts::systemFont(s(12));
    look.salaryFigure = Fonts::systemFont(s(16));
    return look;
}
