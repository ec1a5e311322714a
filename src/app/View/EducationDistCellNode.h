#pragma once

#include "ui/CellNode.h"

#include <QVariantMap>

class AttributedLabel;
class SplitRectangleView;

// The 240-point education cell of a career: the usual level, the share at or above undergraduate
// level, and the split of the two drawn as blocks.
class EducationDistCellNode : public CellNode
{
    Q_OBJECT

public:
    static constexpr qreal kHeight = 240;

    // "bk_ratio" (0 to 1), "bk_over_level" (text).
    static EducationDistCellNode *initWithParamDict(const QVariantMap &dict);

    AttributedLabel *educationLevelLabel = nullptr;
    AttributedLabel *educationDescLabel = nullptr;
    SplitRectangleView *educationDistView = nullptr;
    AttributedLabel *leftEducationLabel = nullptr;
    AttributedLabel *rightEducationLabel = nullptr;

protected:
    void layout() override;

private:
    EducationDistCellNode();
};
