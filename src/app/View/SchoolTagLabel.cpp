#include "SchoolTagLabel.h"

#include "Util/ToolsUtil.h"
#include "ui/Fonts.h"

#include <cmath>

SchoolTagLabel::SchoolTagLabel(QWidget *parent) : ChipLabel(parent) {}

SchoolTagLabel *SchoolTagLabel::initWithFrame(const QRect &frame, const QString &text, QWidget *parent)
{
    auto *label = new SchoolTagLabel(parent);
    label->setGeometry(frame);
    label->initUI(text);
    return label;
}

void SchoolTagLabel::initUI(const QString &text)
{
    setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12));
    setChip(QColor(246, 246, 246), QColor(), 4);
    setTextColor(QColor(102, 102, 118));
    setText(text);
    const QRectF rect = ToolsUtil::getTextRect(text, QSizeF(320, height()), font());
    resize(int(std::ceil(rect.width())) + 20, height());
}
