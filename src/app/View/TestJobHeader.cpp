#include "TestJobHeader.h"

#include "HairlineBorder.h"
#include "ui/ExactPlacement.h"
#include "ui/ViewBackground.h"

#include <QPainter>

TestJobHeader::TestJobHeader(const Text &name, const Text &match, int width, int height, QWidget *parent)
    : QWidget(parent)
    , m_name(name.text)
    , m_nameColour(name.colour)
{
    // Its white is its palette's: a sheet of its own would restyle all it holds each time the table
    // puts it in place.
    ViewBackground::fill(this, Qt::white);
    resize(width, height);
    // The fonts as a label made in the band would resolve them.
    m_nameFont = name.font.resolve(font());
    m_match = AttributedString(match.text, match.font.resolve(font()), match.colour);
}

QRect TestJobHeader::nameRect() const
{
    return QRect(30, 0, width() - 60, height());
}

QRectF TestJobHeader::matchFrame() const
{
    return QRectF(width() / 2.0 + 10, 0, width() / 2.0 - 40, height());
}

QRect TestJobHeader::paintedItemRect(int index) const
{
    return index == 0 ? nameRect() : matchFrame().toAlignedRect();
}

QString TestJobHeader::paintedItemName(int index) const
{
    return index == 0 ? m_name : m_match.string();
}

void TestJobHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The edge under what the band holds (nothing it holds reaches its edges).
    HairlineBorder::paint(painter, ExactPlacement::drawnRect(this), QColor(220, 220, 220));
    if (!m_name.isEmpty()) {
        // As a plain label draws its one line: at the left, centred in the height, tabs expanded.
        painter.setFont(m_nameFont);
        painter.setPen(QPen(QBrush(m_nameColour), painter.pen().widthF()));
        m_nameLines.draw(&painter, QRectF(nameRect()), int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextExpandTabs, m_name);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    m_match.draw(&painter, matchFrame(), kMatchAlignment, 1);
}
