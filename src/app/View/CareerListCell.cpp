#include "CareerListCell.h"

#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/AttributedLabel.h"
#include "ui/AttributedString.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>

#include <cmath>

namespace {

constexpr int kLeft = 17;
constexpr int kRightInset = 23;
const QColor kAccent(0, 175, 240);
const QColor kCaption(184, 184, 203);

QLabel *label(QWidget *parent, const QFont &font, const QColor &color)
{
    auto *l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    return l;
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
    m_nameLabel->setText(name);
    m_tradeLabel->setText(trade);
    m_tradeLabel->adjustSize();
    QString valueText;

    if (conditionIndex == 1) {
        m_salaryLabel = label(this, Fonts::systemFont(16), kAccent);
        m_salaryLabel->setObjectName(QStringLiteral("careerSalary"));
        m_salaryLabel->setText(Strings::format(QStringLiteral("￥%@"), {row.value(QStringLiteral("salary5")).toString()}));
        m_salaryLabel->adjustSize();
        m_captionLabel = label(this, Fonts::systemFont(12), kCaption);
        m_captionLabel->setObjectName(QStringLiteral("careerCaption"));
        m_captionLabel->setText(rightText);
        m_captionLabel->adjustSize();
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
        m_ratioLabel = new AttributedLabel(this);
        m_ratioLabel->setObjectName(QStringLiteral("careerRatio"));
        m_ratioLabel->setAttributedText(text);
        m_ratioLabel->sizeToFit();
        m_progressView = new QProgressBar(this);
        m_progressView->setObjectName(QStringLiteral("careerRatioBar"));
        m_progressView->setRange(0, 100);
        m_progressView->setValue(qBound(0, percent, 100));
        m_progressView->setTextVisible(false);
        m_progressView->setAccessibleName(shown);
        m_progressView->setStyleSheet(QStringLiteral(
            "QProgressBar { background: rgb(246,246,246); border: none; border-radius: 3px; }"
            "QProgressBar::chunk { background: rgb(0,175,240); border-radius: 3px; }"));
        valueText = shown;
    } else {
        m_arrowView = new QLabel(this);
        m_arrowView->setObjectName(QStringLiteral("careerArrow"));
        const QPixmap arrow = Images::named(QStringLiteral("right_grey"));
        m_arrowView->setPixmap(arrow);
        m_arrowView->resize(arrow.isNull() ? QSize() : (QSizeF(arrow.size()) / arrow.devicePixelRatio()).toSize());
    }
    QStringList spoken{name, trade};
    if (!valueText.isEmpty())
        spoken << valueText;
    spoken.removeAll(QString());
    setAccessibleName(spoken.join(QStringLiteral(", ")));
    placeParts();
}

void CareerListCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    placeParts();
}

void CareerListCell::placeParts()
{
    const int w = width();
    m_nameLabel->setGeometry(kLeft, 17, qMax(0, w - 125), 25);
    m_tradeLabel->move(kLeft, m_nameLabel->geometry().bottom() + 1 + 11);
    const int right = w - kRightInset;
    if (m_salaryLabel) {
        m_salaryLabel->move(right - m_salaryLabel->width(), 19);
        m_captionLabel->move(right - m_captionLabel->width(), m_salaryLabel->geometry().bottom() + 1 + 5);
    }
    if (m_ratioLabel) {
        m_ratioLabel->move(right - m_ratioLabel->width(), 20);
        m_progressView->setGeometry(right - 80, m_ratioLabel->geometry().bottom() + 1 + 10, 80, 6);
    }
    if (m_arrowView)
        m_arrowView->move(w - 20 - m_arrowView->width(), (kCardHeight - m_arrowView->height()) / 2);
}

void CareerListCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(246, 246, 246));
    const QRectF card(0.25, 0.25, width() - 0.5, kCardHeight - 0.5);
    p.fillRect(card, Qt::white);
    p.setPen(QPen(QColor(238, 238, 238), 0.5));
    p.drawRect(card);
}
