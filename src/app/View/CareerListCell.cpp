#include "CareerListCell.h"

#include "ui/ExactPlacement.h"
#include "ExactImageView.h"
#include "ExactProgressBar.h"
#include "Form/PlacedLabel.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/AccessibleTraits.h"
#include "ui/AttributedString.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr qreal kLeft = 17;
constexpr qreal kRightInset = 23;
const QColor kAccent(0, 175, 240);
const QColor kCaption(184, 184, 203);

PlacedLabel *label(QWidget *parent, const QFont &font, const QColor &color)
{
    auto *l = new PlacedLabel(parent);
    l->setFont(font);
    l->setTextColor(color);
    return l;
}

// The text's natural size, measured with the layout its drawing takes.
QSizeF naturalSize(const PlacedLabel *label)
{
    return label->naturalSize();
}

} // namespace

CareerListCell::CareerListCell(QWidget *parent) : TableViewCell(QStringLiteral("CellId"), parent)
{
    setSelectionStyle(SelectionStyle::None);
    setSeparatorInset(-1);
    m_nameLabel = label(this, Fonts::systemFont(18), QColor(57, 57, 74));
    m_nameLabel->setObjectName(QStringLiteral("careerName"));
    m_tradeLabel = label(this, Fonts::systemFont(12), QColor(158, 158, 174));
    m_tradeLabel->setObjectName(QStringLiteral("careerTrade"));
    m_tradeLabel->setAlignment(Qt::AlignCenter);
}

int CareerListCell::percentForRatio(double ratio)
{
    if (!std::isfinite(ratio))
        return 0;
    // A hair over the half keeps 0.285 at 29 although 0.285 x 100 lies just under 28.5 in binary.
    return int(std::floor(ratio * 100.0 + 0.5 + 1e-9));
}

QString CareerListCell::ratioText(const QString &rightText, double ratio)
{
    return Strings::format(rightText, {QString::number(percentForRatio(ratio))});
}

void CareerListCell::configure(const QVariantMap &row, int conditionIndex, const QString &rightText)
{
    m_conditionIndex = conditionIndex;
    const QString name = row.value(QStringLiteral("zhineng_id")).toString();
    const QString trade = row.value(QStringLiteral("job_cate")).toString();
    m_nameLabel->setPlainText(name);
    m_tradeLabel->setPlainText(trade);
    QString valueText;

    if (conditionIndex == 1) {
        m_salaryLabel = label(this, Fonts::systemFont(16), kAccent);
        m_salaryLabel->setObjectName(QStringLiteral("careerSalary"));
        m_salaryLabel->setPlainText(Strings::format(QStringLiteral("￥%@"), {row.value(QStringLiteral("salary5")).toString()}));
        m_captionLabel = label(this, Fonts::systemFont(12), kCaption);
        m_captionLabel->setObjectName(QStringLiteral("careerCaption"));
        m_captionLabel->setPlainText(rightText);
        valueText = m_salaryLabel->text() + QLatin1Char(' ') + rightText;
    } else if (conditionIndex == 2 || conditionIndex == 3) {
        const double ratio = NumberText::doubleOf(row.value(conditionIndex == 2 ? QStringLiteral("master_ratio") : QStringLiteral("female_ratio")));
        const int percent = percentForRatio(ratio);
        const QString number = QString::number(percent);
        const QString shown = Strings::format(rightText, {number});
        AttributedString text(shown, Fonts::systemFont(12), kCaption);
        const int at = int(shown.indexOf(number));
        if (at >= 0) {
            text.setFont(Fonts::boldSystemFont(16), at, int(number.size()));
            text.setColor(kAccent, at, int(number.size()));
        }
        const int percentSign = int(shown.indexOf(QLatin1Char('%')));
        if (percentSign >= 0)
            text.setColor(kAccent, percentSign, 1);
        m_ratioLabel = new PlacedLabel(this);
        m_ratioLabel->setObjectName(QStringLiteral("careerRatio"));
        m_ratioLabel->setRuns(text);
        m_progressView = new ExactProgressBar(QColor(246, 246, 246), kAccent, 3, this);
        m_progressView->setObjectName(QStringLiteral("careerRatioBar"));
        m_progressView->setRange(0, 100);
        m_progressView->setValue(qBound(0, percent, 100));
        // The bar shows what the ratio beside it says, which screen readers read: they pass the bar by.
        AccessibleTraits::setDecorative(m_progressView);
        valueText = shown;
    } else {
        m_arrowView = new ExactImageView(Images::named(QStringLiteral("right_grey")), this);
        m_arrowView->setObjectName(QStringLiteral("careerArrow"));
    }
    QStringList spoken{name, trade};
    if (!valueText.isEmpty())
        spoken << valueText;
    spoken.removeAll(QString());
    setAccessibleName(spoken.join(QStringLiteral(", ")));
    // The texts stay as they are from here: measured once, whatever the card's place and the cell's size.
    m_tradeSize = naturalSize(m_tradeLabel);
    m_salarySize = m_salaryLabel ? naturalSize(m_salaryLabel) : QSizeF();
    m_captionSize = m_captionLabel ? naturalSize(m_captionLabel) : QSizeF();
    m_ratioSize = m_ratioLabel ? naturalSize(m_ratioLabel) : QSizeF();
    placeParts();
}

QProgressBar *CareerListCell::progressView() const
{
    return m_progressView;
}

QWidget *CareerListCell::arrowView() const
{
    return m_arrowView;
}

void CareerListCell::setCardPlace(qreal left, qreal width, qreal screenWidth)
{
    m_cardLeft = left;
    m_cardWidth = width;
    m_screenWidth = screenWidth;
    placeParts();
    update();
}

QRectF CareerListCell::cardRect() const
{
    return QRectF(m_cardLeft, 0, m_cardWidth < 0 ? width() - m_cardLeft : m_cardWidth, kCardHeight);
}

void CareerListCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    placeParts();
}

void CareerListCell::placeParts()
{
    // Places are measured in the card, which may start on a half point of the cell.
    const QRectF card = cardRect();
    const qreal W = m_screenWidth < 0 ? card.width() : m_screenWidth;
    const qreal x0 = card.left();
    m_nameLabel->setFrame(QRectF(x0 + kLeft, 17, qMax<qreal>(0, W - 125), 25));
    m_tradeLabel->setFrame(QRectF(QPointF(x0 + kLeft, m_nameLabel->frame().bottom() + 11), m_tradeSize));
    const qreal right = x0 + W - kRightInset;
    if (m_salaryLabel) {
        m_salaryLabel->setFrame(QRectF(QPointF(right - m_salarySize.width(), 19.5), m_salarySize));
        m_captionLabel->setFrame(QRectF(QPointF(right - m_captionSize.width(), m_salaryLabel->frame().bottom() + 5), m_captionSize));
    }
    if (m_ratioLabel) {
        m_ratioLabel->setFrame(QRectF(QPointF(right - m_ratioSize.width(), 20), m_ratioSize));
        ExactPlacement::place(m_progressView, QRectF(right - 80, m_ratioLabel->frame().bottom() + 10, 80, 6));
    }
    if (m_arrowView) {
        const QSizeF arrow = m_arrowView->imageSize();
        m_arrowView->setOrigin(QPointF(card.right() - 20 - arrow.width(), (kCardHeight - arrow.height()) / 2));
    }
}

void CareerListCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(246, 246, 246));
    // The hairline border lies inside the card.
    const QRectF card = cardRect().adjusted(0.25, 0.25, -0.25, -0.25);
    p.fillRect(card, Qt::white);
    p.setPen(QPen(QColor(238, 238, 238), 0.5));
    p.drawRect(card);
}
