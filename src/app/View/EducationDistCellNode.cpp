/*
 * Builds a table cell that shows an education share as a heading, a percentage sentence and a
 * two-part bar with a caption for each part. initWithParamDict reads the dictionary, makes the
 * children and sizes the cell to the screen's width; layout only positions what was made there.
 * The share is read once and feeds both the sentence and the bar, so the two agree.
 */
#include "EducationDistCellNode.h"

#include "ui/ExactPlacement.h"
#include "SplitRectangleView.h"
#include "Util/ToolsUtil.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/AttributedLabel.h"
#include "ui/Fonts.h"
#include "ui/Screen.h"
#include "ui/ViewBackground.h"

namespace {

// Each colour is shared by one part of the bar and its caption, which is how a reader matches
// them; change them together.
const QColor kBlue(0, 175, 240);
const QColor kGrey(187, 187, 187);

// The parent owns the label; its frame is left to layout().
AttributedLabel *centred(QWidget *parent, const char *name, const QString &text, const QFont &font, const QColor &color)
{
    auto *label = new AttributedLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setText(text, font, color);
    return label;
}

} // namespace

EducationDistCellNode::EducationDistCellNode() : CellNode(nullptr)
{
    setPreferredHeight(kHeight);
}

EducationDistCellNode *EducationDistCellNode::initWithParamDict(const QVariantMap &dict)
{
    auto *cell = new EducationDistCellNode;
    // Clamped so that both parts of the bar stay between 0 and 1 whatever the data holds: 1.2
    // counts as 1.
    const double r = std::clamp(NumberText::doubleOf(dict.value(QStringLiteral("bk_ratio"))), 0.0, 1.0);
    cell->educationLevelLabel =
        centred(cell, "educationLevelLabel",
                Strings::localized(QStringLiteral("career_avg_education")) + dict.value(QStringLiteral("bk_over_level")).toString(),
                Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 18), QColor(102, 102, 118));
    cell->educationDescLabel =
        centred(cell, "educationDescLabel",
                Strings::format(QStringLiteral("%.0f%%%@"), {ToolsUtil::getFormatPercentValue(r),
                                                             Strings::localized(QStringLiteral("career_education_desc"))}),
                Fonts::fontWithName(QStringLiteral("HelveticaNeue-Light"), 18), kBlue);

    cell->educationDistView = new SplitRectangleView(cell);
    cell->educationDistView->setObjectName(QStringLiteral("educationDistView"));
    ViewBackground::fill(cell->educationDistView, Qt::white);
    cell->educationDistView->borderColor = Qt::white;
    cell->educationDistView->borderWidth = 2;
    cell->educationDistView->leftColor = kGrey;
    cell->educationDistView->rightColor = kBlue;
    // The two parts always add up to the whole: a share of 0.6 gives 0.4 on the left and 0.6 on
    // the right.
    cell->educationDistView->leftPercent = 1 - r;
    cell->educationDistView->rightPercent = r;

    const QFont captionFont = Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 13);
    cell->leftEducationLabel =
        centred(cell, "leftEducationLabel", Strings::localized(QStringLiteral("career_below_bk")), captionFont, kGrey);
    cell->rightEducationLabel =
        centred(cell, "rightEducationLabel", Strings::localized(QStringLiteral("career_above_bk")), captionFont, kBlue);

    // Comes last because layout() uses the labels and the bar without checking that they exist.
    cell->resizeAndLayout(Screen::width(), int(kHeight));
    return cell;
}

void EducationDistCellNode::layout()
{
    const qreal w = width();
    educationLevelLabel->setGeometry(QRectF(0, 28, w, 30).toRect());
    educationDescLabel->setGeometry(QRectF(0, 83, w, 20).toRect());
    // At a width of 320 the bar runs from 74.75 to 245.25, which whole-point geometry could not
    // hold.
    ExactPlacement::place(educationDistView, QRectF((w - 170.5) / 2, 113, 170.5, 65.5)); // centred on quarter points
    educationDistView->update();
    // The bar's top, its height and a gap of 18.5 give 197, so the captions span 189.5 to 204.5.
    const qreal captionCentreY = 113 + 65.5 + 18.5;
    // Centred on a quarter and three quarters of the width (quarter points), 7.5 above that centre.
    ExactPlacement::placeDrawingAt(leftEducationLabel, QRectF(w / 4 - 50, captionCentreY - 7.5, 100, 15));
    // The captions are 100 wide, hence the - 50: at a width of 320 this one is centred on 240 and
    // starts at 190, its partner at 30.
    ExactPlacement::placeDrawingAt(rightEducationLabel, QRectF(w * 3 / 4 - 50, captionCentreY - 7.5, 100, 15));
}
