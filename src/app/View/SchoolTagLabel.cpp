#include "SchoolTagLabel.h"

#include "Util/ToolsUtil.h"
#include "ui/Fonts.h"

#include <cmath>

SchoolTagLabel::SchoolTagLabel(QWidget *parent) : QLabel(parent) {}

SchoolTagLabel *SchoolTagLabel::initWithFrame(const QRect &frame, const QString &text, QWidget *parent)
{
    auto *label = new SchoolTagLabel(parent);
    label->setGeometry(frame);
    label->initUI(text);
    return label;
}

void SchoolTagLabel::initUI(const QString &text)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12));
    setStyleSheet(QStringLiteral("QLabel { background: rgb(246,246,246); color: rgb(102,102,118); border-radius: 4px; }"));
    setText(text);
    const QRectF rect = ToolsUtil::getTextRect(text, QSizeF(320, height()), font());
    resize(int(std::ceil(rect.width())) + 20, height());
}
