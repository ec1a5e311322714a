/*
 * Runs a range filter row in which the creator's two numbers first describe the range and then
 * become the selection. loadSubviews writes the end labels from them and hands them to the slider;
 * after that, each valueChanged goes through changeEnrollRate, which rewrites the text, minValue
 * and maxValue. A clear signal only moves the handles and writes none of these itself. layoutViews
 * places the parts, once at the end of loading and again on resize.
 */
#include "SelectScopleView.h"

#include "SelectClearSignal.h"
#include "SelectHeaderView.h"
#include "ui/ExactPlacement.h"
#include "View/ScopeSlider.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/Screen.h"

#include <QLabel>

namespace {

const QColor kBlue(0, 170, 240);
constexpr int kHeaderHeight = 27;
constexpr qreal kEndTop = kHeaderHeight + 29.5;
constexpr qreal kEndHeight = 21;
constexpr qreal kMinLabelWidth = 35.5;
constexpr qreal kMaxLabelWidth = 40;
constexpr qreal kHolderGap = 20;
constexpr qreal kBarTop = 5.5;
constexpr qreal kBarHeight = 10;

QLabel *blueLabel(QWidget *parent, qreal size)
{
    auto *label = new QLabel(parent);
    label->setFont(Fonts::systemFont(size));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, kBlue);
    label->setPalette(pal);
    return label;
}

} // namespace

SelectScopleView::SelectScopleView(QWidget *parent) : BaseCustomView(parent) {}

QString SelectScopleView::selectionText(double lower, double upper) const
{
    // The rounding is for display only: a lower value of 12.6 with an upper one of 80 reads "13% -
    // 80%", while minValue keeps 12.6.
    if (isNotPercentage)
        return Strings::format(QStringLiteral("%@%.0f - %@%.0f"), {valuePrefix, lower, valuePrefix, upper});
    return Strings::format(QStringLiteral("%.0f%% - %.0f%%"), {lower, upper});
}

QString SelectScopleView::endText(double value) const
{
    if (isNotPercentage)
        return Strings::format(QStringLiteral("%@%.0f"), {valuePrefix, value});
    return Strings::format(QStringLiteral("%.0f%%"), {value});
}

void SelectScopleView::loadSubviews()
{
    observe(SelectClearSignal::kName, [this](const QVariant &object) { clearSelect(object); });
    // A maximum of zero counts as not set. It is replaced before the labels and the slider read
    // it, so a view left at its defaults runs from 0 to 100.
    if (maxValue == 0)
        maxValue = 100;
    resize(width(), kHeight);

    m_header = new SelectHeaderView(this);
    m_header->title = title;
    m_header->setGeometry(0, 0, width(), kHeaderHeight);
    m_header->loadSubviews();

    scopeValueLabel = blueLabel(m_header, 12);
    scopeValueLabel->setText(selectionText(minValue, maxValue));

    // The end labels stand 56.5 from the top: drawn on that half point.
    for (PlacedLabel **end : {&m_minLabel, &m_maxLabel}) {
        *end = new PlacedLabel(this);
        (*end)->setFont(Fonts::systemFont(10));
        (*end)->setTextColor(kBlue);
        (*end)->setAlignment(Qt::AlignCenter);
    }
    // The ends are written here, from the full range: once the slider has reported, minValue and
    // maxValue hold the selection and can no longer supply them.
    m_minLabel->setText(endText(minValue));
    m_maxLabel->setText(endText(maxValue));

    m_holder = new QWidget(this);
    m_holder->setObjectName(QStringLiteral("sliderHolder"));
    // The slider lies over the holder rather than in it: its handles hang outside the bar.
    m_slider = new ScopeSlider(QRectF(0, 0, Screen::width() - 120, kBarHeight), float(minValue), float(maxValue),
                               kBarHeight, !disabled, this);
    m_slider->setObjectName(QString::number(kSliderTag));
    m_slider->setAccessibleName(title);
    connect(m_slider, &ScopeSlider::valueChanged, this, [this] { changeEnrollRate(m_slider); });
    layoutViews();
    // Moved after the connection is made, so that a change the slider reports reaches
    // changeEnrollRate and the text and values follow the handles.
    m_slider->moveSlidersToPosition(float(defaultValue), 100, true);
}

void SelectScopleView::changeEnrollRate(ScopeSlider *slider)
{
    // Compared before the overwrite below, while the members still hold the previous values: on 0
    // to 100, pulling the lower handle to 30 finds 30 against 0, sets the flag, and only then does
    // minValue become 30.
    if (double(slider->minSelectedValue()) != minValue || double(slider->maxSelectedValue()) != maxValue)
        hasChangedValue = true;
    scopeValueLabel->setText(selectionText(slider->minSelectedValue(), slider->maxSelectedValue()));
    minValue = slider->minSelectedValue();
    maxValue = slider->maxSelectedValue();
}

void SelectScopleView::clearSelect(const QVariant &object)
{
    if (!m_slider || !SelectClearSignal::concerns(object, this))
        return;
    m_slider->moveSlidersToPosition(float(defaultValue), 100, true);
}

void SelectScopleView::resizeEvent(QResizeEvent *)
{
    layoutViews();
}

void SelectScopleView::layoutViews()
{
    // The resize in loadSubviews can lead here before the header and the other parts exist.
    if (!m_header)
        return;
    // Placed on a half point (ExactPlacement), the row draws everything from there.
    const qreal offset = ExactPlacement::drawnRect(this).top();
    ExactPlacement::place(m_header, QRectF(0, offset, width(), kHeaderHeight));
    // Centred in the whole points around the header, the value shares the header's middle.
    const int titleRight = m_header->titleLabel ? m_header->titleLabel->geometry().right() + 1 : 0;
    scopeValueLabel->setGeometry(titleRight, 0, qMax(0, width() - titleRight), m_header->height());
    const qreal endTop = offset + kEndTop;
    m_minLabel->setFrame(QRectF(0, endTop, kMinLabelWidth, kEndHeight));
    m_maxLabel->setFrame(QRectF(width() - kMaxLabelWidth, endTop, kMaxLabelWidth, kEndHeight));
    // At a width of 375 the holder runs from 55.5 to 315; the qMax below keeps a very narrow view
    // from giving it a negative width.
    const qreal holderLeft = kMinLabelWidth + kHolderGap;
    const qreal holderRight = width() - kMaxLabelWidth - kHolderGap;
    ExactPlacement::place(m_holder, QRectF(holderLeft, endTop, qMax(0.0, holderRight - holderLeft), kEndHeight));
    // Only the corner moves: the bar keeps the length it got from the screen width. With 5.5 above
    // and below, its height of 10 is centred in the 21 of the end row.
    QRectF bar = m_slider->frame();
    bar.moveTopLeft(QPointF(holderLeft, endTop + kBarTop));
    m_slider->setFrame(bar);
    m_slider->raise();
}
