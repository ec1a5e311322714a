#include "MaleFemaleRatioCellNode.h"

#include "ui/ExactPlacement.h"
#include "RatioBar.h"
#include "Util/ToolsUtil.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/AttributedLabel.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/Screen.h"

#include <QLabel>

namespace {

qreal k()
{
    return Screen::width() / 375.0;
}

QLabel *icon(QWidget *parent, const char *name, const QString &image, const QString &accessibleName)
{
    auto *view = new QLabel(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setPixmap(Images::named(image));
    view->setScaledContents(true);
    view->setAccessibleName(accessibleName);
    return view;
}

} // namespace

MaleFemaleRatioCellNode::MaleFemaleRatioCellNode() : CellNode(nullptr)
{
    setPreferredHeight(k() * 160);
}

MaleFemaleRatioCellNode *MaleFemaleRatioCellNode::initWithParamDict(const QVariantMap &dict)
{
    auto *cell = new MaleFemaleRatioCellNode;
    cell->paramDict = dict;
    const double m = NumberText::doubleOf(dict.value(QStringLiteral("maleRatio")));
    const double f = NumberText::doubleOf(dict.value(QStringLiteral("femaleRatio")));

    cell->maleImageView = icon(cell, "maleImageView", QStringLiteral("boy_icon140X140"),
                               Strings::localized(QStringLiteral("accessibility_male")));
    cell->femaleImageView = icon(cell, "femaleImageView", QStringLiteral("girl_icon140x140"),
                                 Strings::localized(QStringLiteral("accessibility_female")));

    // Missing figures come as 0: "0 : 0", and the bar, with no male share, is pink all along.
    const QString ratio = Strings::format(QStringLiteral("%.0f : %.0f"), {m * 100, f * 100});
    AttributedString ratioText(ratio, Fonts::fontWithName(QStringLiteral("HelveticaNeue-Light"), 30 * k()),
                               RatioBar::kFemaleColor);
    const int colon = int(ratio.indexOf(u':'));
    ratioText.setColor(RatioBar::kMaleColor, 0, colon);
    ratioText.setColor(QColor(220, 220, 220), colon, 1);
    cell->ratioLabel = new AttributedLabel(cell);
    cell->ratioLabel->setObjectName(QStringLiteral("ratioLabel"));
    cell->ratioLabel->setAlignment(Qt::AlignCenter);
    cell->ratioLabel->setAttributedText(ratioText);

    cell->ratioBar = new RatioBar(cell);
    cell->ratioBar->setObjectName(QStringLiteral("ratioBar"));
    cell->ratioBar->leftRatio = m;
    cell->ratioBar->rightRatio = f;

    const QString c = ToolsUtil::getDataCredibilityParam(NumberText::integerOf(dict.value(QStringLiteral("sampleCount"))));
    const QString line = Strings::localized(QStringLiteral("data_tip")) + Strings::localized(QStringLiteral("data_credibility"))
                         + QStringLiteral("  ") + c;
    const bool low = c.startsWith(Strings::localized(QStringLiteral("data_credibility_low")));
    AttributedString alert(line, Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 13),
                           low ? QColor(255, 0, 0) : QColor(73, 186, 110));
    alert.setColor(QColor(181, 181, 181), 0, 10);
    cell->alertLabel = new AttributedLabel(cell);
    cell->alertLabel->setObjectName(QStringLiteral("alertLabel"));
    cell->alertLabel->setAlignment(Qt::AlignCenter);
    cell->alertLabel->setAttributedText(alert);

    cell->resizeAndLayout(Screen::width(), int(cell->preferredHeight()));
    return cell;
}

void MaleFemaleRatioCellNode::layout()
{
    const qreal w = width(), s = k();
    // Scaled by the screen's width, the places fall between pixels on screens other than 375 wide.
    ExactPlacement::placeDrawingAt(maleImageView, QRectF(20, 30 * s, 70 * s, 70 * s));
    ExactPlacement::placeDrawingAt(femaleImageView, QRectF(w - 20 - 70 * s, 30 * s, 70 * s, 70 * s));
    ExactPlacement::placeDrawingAt(ratioLabel, QRectF(0, 30 * s, w, 30));
    ExactPlacement::place(ratioBar, QRectF((w - 166 * s) / 2, 100 * s - 6 - 3, 166 * s, 6)); // centred on half points
    ExactPlacement::placeDrawingAt(alertLabel, QRectF(0, 120 * s, w, 20));
}
