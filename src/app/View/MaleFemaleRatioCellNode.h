#pragma once

#include "ui/CellNode.h"

#include <QVariantMap>

class AttributedLabel;
class QLabel;
class RatioBar;

// The gender cell: boy and girl icons, the ratio as two numbers, a two-colour bar and how credible
// the figures are for the sample size. (Screen width / 375 x 160) points high.
class MaleFemaleRatioCellNode : public CellNode
{
    Q_OBJECT

public:
    // "maleRatio", "femaleRatio" (0 to 1), "sampleCount" (integer).
    static MaleFemaleRatioCellNode *initWithParamDict(const QVariantMap &dict);

    QVariantMap paramDict;
    QLabel *maleImageView = nullptr;
    QLabel *femaleImageView = nullptr;
    AttributedLabel *ratioLabel = nullptr;
    RatioBar *ratioBar = nullptr;
    AttributedLabel *alertLabel = nullptr;

protected:
    void layout() override;

private:
    MaleFemaleRatioCellNode();
};
