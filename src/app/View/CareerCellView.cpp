#include "CareerCellView.h"

#include "ExactImageView.h"
#include "Form/PlacedLabel.h"
#include "HairlineBorder.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QLabel>
#include <QPainter>

#include <cmath>

namespace {

constexpr int kIconLeft = 16;
constexpr int kIconSize = 24;
constexpr int kTitleGap = 16;
constexpr int kTitleTopWithSubtitle = 22;
constexpr qreal kSubtitleGap = 5.5;
constexpr int kValueRight = 16;
constexpr qreal kArrowRight = 26.5;

QLabel *plainLabel(QWidget *parent, const QFont &font, const QColor &color)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
    label->show();
    return label;
}

} // namespace

CareerCellView::CareerCellView(QWidget *parent) : BaseCustomView(parent)
{
    setObjectName(QStringLiteral("careerCellView"));
}

void CareerCellView::paintEvent(QPaintEvent *)
{
    // White, with a hairline border inside its edges (a style sheet's "0.5px" is a whole point).
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    HairlineBorder::paint(painter, QRectF(rect()), kBorderColor);
}

void CareerCellView::setIconImage(QLabel *)
{
    delete iconImage;
    iconImage = new QLabel(this);
    iconImage->setObjectName(QStringLiteral("careerIcon"));
    iconImage->setScaledContents(true);
    iconImage->resize(kIconSize, kIconSize);
    iconImage->show();
    placeParts();
}

void CareerCellView::setIconName(const QString &name)
{
    iconName = name;
    delete iconImage;
    iconImage = new QLabel(this);
    iconImage->setObjectName(QStringLiteral("careerIcon"));
    const QPixmap image = Images::named(name);
    iconImage->setPixmap(image);
    iconImage->resize(image.isNull() ? QSize(0, 0) : (QSizeF(image.size()) / image.devicePixelRatio()).toSize());
    iconImage->show();
    placeParts();
}

void CareerCellView::setTitle(const QString &text)
{
    title = text;
    delete titleLabel;
    titleLabel = plainLabel(this, Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 18), QColor(57, 57, 74));
    titleLabel->setObjectName(QStringLiteral("careerTitle"));
    titleLabel->setText(text);
    placeParts();
    updateAccessibleName();
}

void CareerCellView::setSubtitle(const QString &text)
{
    subtitle = text;
    delete subtitleLabel;
    subtitleLabel = new PlacedLabel(this);
    subtitleLabel->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12));
    subtitleLabel->setTextColor(QColor(158, 158, 174));
    subtitleLabel->setObjectName(QStringLiteral("careerSubtitle"));
    subtitleLabel->setPlainText(text);
    subtitleLabel->show();
    placeParts();
    updateAccessibleName();
}

void CareerCellView::setValueText(const QString &text)
{
    valueText = text;
    if (!valueLabel) {
        valueLabel = plainLabel(this, Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 15), QColor(0, 175, 240));
        valueLabel->setObjectName(QStringLiteral("careerValue"));
        valueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    valueLabel->setText(text);
    placeParts();
    updateAccessibleName();
}

void CareerCellView::setRightIcon()
{
    delete rightIcon;
    rightIcon = new ExactImageView(Images::named(QStringLiteral("right_grey")), this);
    rightIcon->setObjectName(QStringLiteral("careerArrow"));
    rightIcon->show();
    placeParts();
}

void CareerCellView::resizeEvent(QResizeEvent *event)
{
    BaseCustomView::resizeEvent(event);
    placeParts();
}

void CareerCellView::placeParts()
{
    const int w = width();
    const int h = height();
    int textLeft = kIconLeft;
    if (iconImage) {
        iconImage->move(kIconLeft, (h - iconImage->height()) / 2);
        textLeft = kIconLeft + iconImage->width() + kTitleGap;
    }
    int textRight = w - kValueRight;
    if (rightIcon) {
        const QSizeF arrow = rightIcon->imageSize();
        rightIcon->setOrigin(QPointF(w - kArrowRight - arrow.width(), (h - arrow.height()) / 2));
        textRight = int(std::floor(rightIcon->frame().left())) - 8;
    }
    if (valueLabel) {
        const int valueWidth = valueLabel->sizeHint().width();
        valueLabel->setGeometry(w - kValueRight - valueWidth, 0, valueWidth, h);
        textRight = qMin(textRight, valueLabel->x() - 8);
    }
    const int textWidth = qMax(0, textRight - textLeft);
    if (titleLabel) {
        const int titleHeight = titleLabel->sizeHint().height();
        if (subtitleLabel)
            titleLabel->setGeometry(textLeft, kTitleTopWithSubtitle, textWidth, titleHeight);
        else
            titleLabel->setGeometry(textLeft, 0, textWidth, h); // one line in the middle of the row
    }
    if (subtitleLabel) {
        const qreal top = titleLabel ? titleLabel->geometry().bottom() + 1 + kSubtitleGap : 0;
        subtitleLabel->setFrame(QRectF(textLeft, top, textWidth, subtitleLabel->sizeHint().height()));
    }
}

void CareerCellView::updateAccessibleName()
{
    QStringList parts;
    for (const QString &t : {title, subtitle, valueText})
        if (!t.isEmpty())
            parts << t;
    setAccessibleName(parts.join(QStringLiteral(", ")));
}
