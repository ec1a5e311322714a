#include "SegmentedControl.h"

#include "KeptTextLine.h"

#include "ExactPlacement.h"
#include "Fonts.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr qreal kRadius = 4;
constexpr qreal kBorder = 1;

// A segment's button: it takes taps, the keyboard and screen readers; the control paints its face.
class SegmentButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *) override {}
};

} // namespace

SegmentedControl::SegmentedControl(const QStringList &titles, QWidget *parent)
    : QWidget(parent)
{
    for (int i = 0; i < titles.size(); ++i) {
        auto *button = new SegmentButton(titles[i], this);
        button->setCheckable(true);
        button->setFont(Fonts::systemFont(13));
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this, i] {
            const bool changed = i != m_selected;
            setSelectedSegmentIndex(i);
            if (changed)
                emit valueChanged(i);
        });
        m_segments.append(button);
    }
    restyle();
}

int SegmentedControl::numberOfSegments() const
{
    return int(m_segments.size());
}

int SegmentedControl::selectedSegmentIndex() const
{
    return m_selected;
}

void SegmentedControl::setSelectedSegmentIndex(int index)
{
    if (index < 0 || index >= m_segments.size())
        return;
    m_selected = index;
    restyle();
}

QString SegmentedControl::titleForSegment(int index) const
{
    return index >= 0 && index < m_segments.size() ? m_segments[index]->text() : QString();
}

void SegmentedControl::setTitleForSegment(const QString &title, int index)
{
    if (index < 0 || index >= m_segments.size())
        return;
    m_segments[index]->setText(title);
    m_segments[index]->setAccessibleName(title);
    update();
}

void SegmentedControl::setTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

QPushButton *SegmentedControl::segment(int index) const
{
    return m_segments.value(index, nullptr);
}

void SegmentedControl::setFrame(const QRectF &frame)
{
    const bool samePixels = frame.toAlignedRect() == geometry();
    ExactPlacement::place(this, frame);
    if (samePixels)
        placeSegments(); // no resize comes: the frame moved inside the same pixels
}

QRectF SegmentedControl::frame() const
{
    return ExactPlacement::frame(this);
}

QRectF SegmentedControl::drawnRect() const
{
    return frame().translated(-QPointF(pos()));
}

QRectF SegmentedControl::segmentFrame(int index) const
{
    const QRectF box = drawnRect();
    const int n = std::max(1, numberOfSegments());
    const qreal w = box.width() / n;
    return QRectF(box.left() + index * w, box.top(), w, box.height());
}

QSize SegmentedControl::sizeHint() const
{
    QSize hint(0, 0);
    for (const QPushButton *button : m_segments) {
        const QSize own = button->sizeHint();
        hint.rwidth() += own.width();
        hint.setHeight(std::max(hint.height(), own.height()));
    }
    return hint;
}

void SegmentedControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeSegments();
}

void SegmentedControl::placeSegments()
{
    // Each button takes the whole points nearest its painted segment, side by side without overlap.
    for (int i = 0; i < m_segments.size(); ++i) {
        const QRectF f = segmentFrame(i);
        const int left = i == 0 ? 0 : qRound(f.left());
        const int right = i == m_segments.size() - 1 ? width() : qRound(f.right());
        m_segments[i]->setGeometry(left, 0, right - left, height());
    }
}

void SegmentedControl::restyle()
{
    for (int i = 0; i < m_segments.size(); ++i)
        m_segments[i]->setChecked(i == m_selected);
    update();
}

void SegmentedControl::paintEvent(QPaintEvent *)
{
    const QRectF box = drawnRect();
    if (box.isEmpty() || m_segments.isEmpty())
        return;
    // The outline and its rim are worked out again only when the frame changes: the rim is one rounded
    // outline less another, which costs more than filling it.
    if (box != m_outlineFor || m_outline.isEmpty()) {
        m_outlineFor = box;
        m_outline = QPainterPath();
        m_outline.addRoundedRect(box, kRadius, kRadius);
        QPainterPath inner;
        inner.addRoundedRect(box.adjusted(kBorder, kBorder, -kBorder, -kBorder), kRadius - kBorder, kRadius - kBorder);
        m_rim = m_outline.subtracted(inner);
    }
    const QPainterPath &outer = m_outline;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(outer, Qt::white);
    // The chosen segment filled with the tint, inside the rounded outline.
    p.save();
    p.setClipPath(outer);
    p.fillRect(segmentFrame(m_selected), m_tint);
    // A 1-point divider between two segments.
    for (int i = 1; i < m_segments.size(); ++i) {
        const qreal x = segmentFrame(i).left();
        p.fillRect(QRectF(x - kBorder / 2, box.top(), kBorder, box.height()), m_tint);
    }
    p.restore();
    // The 1-point rim, inside the frame.
    p.fillPath(m_rim, m_tint);

    for (int i = 0; i < m_segments.size(); ++i) {
        p.setFont(m_segments[i]->font());
        p.setPen(i == m_selected ? QColor(Qt::white) : m_tint);
        // A line kept shaped: the control is painted in every frame of its screen's open.
        static KeptTextLine line;
        line.draw(p, segmentFrame(i), Qt::AlignCenter, m_segments[i]->text());
    }
}
