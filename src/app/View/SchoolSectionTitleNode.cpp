/*
 * Paints a title band from rectangles worked out anew at each paint, so they follow the node's
 * current size. The title takes its top and height from the panel, and so does a marker centred on
 * it. Rows made through lazyRow put off building the node but state its height and name at once.
 */
#include "SchoolSectionTitleNode.h"

#include "TextLines.h"

#include "HairlineBorder.h"
#include "ui/Fonts.h"

#include <QPainter>

namespace {
const QColor kTitleColor(57, 57, 74);

// The band's height: the title's 50 points below the top inset.
int bandHeight(int panelTop)
{
    return 50 + panelTop;
}
} // namespace

SchoolSectionTitleNode::SchoolSectionTitleNode(const QString &title, int panelTop, bool bordered, QWidget *parent)
    : SchoolSectionTitleNode(title, Look{bandHeight(panelTop), panelTop, -1, bordered, true, Look::Marker::CentredOnPanel}, parent)
{
}

// m_font is declared before m_look and so initialised first: it has to read the parameter, as the
// member is not yet set.
SchoolSectionTitleNode::SchoolSectionTitleNode(const QString &title, const Look &look, QWidget *parent)
    : CellNode(parent)
    , m_title(title)
    , m_font(Fonts::fontWithName(look.face, look.fontSize))
    , m_look(look)
{
    setPreferredHeight(look.height);
    setAccessibleName(title);
}

NodeTableView::LazyNode SchoolSectionTitleNode::lazyRow(const QString &title, int panelTop, bool bordered)
{
    NodeTableView::LazyNode lazy;
    // Captured by value, since the closure runs after this call has returned.
    lazy.make = [title, panelTop, bordered]() -> CellNode * { return new SchoolSectionTitleNode(title, panelTop, bordered); };
    // The same sum as the constructor's, so the row keeps its height once built: a panelTop of 10
    // gives 60 both times.
    lazy.height = bandHeight(panelTop);
    lazy.accessibleName = [title] { return title; };
    return lazy;
}

NodeTableView::LazyNode SchoolSectionTitleNode::lazyRow(const QString &title, const Look &look)
{
    NodeTableView::LazyNode lazy;
    lazy.make = [title, look]() -> CellNode * { return new SchoolSectionTitleNode(title, look); };
    lazy.height = look.height;
    lazy.accessibleName = [title] { return title; };
    return lazy;
}

// Changes the drawing only: title() and the name given to screen readers stay m_title.
void SchoolSectionTitleNode::setAttributedTitle(const AttributedString &title)
{
    m_runs = title;
    update();
}

void SchoolSectionTitleNode::setMarkerHeight(qreal height)
{
    m_markerHeight = height;
    update();
}

QRectF SchoolSectionTitleNode::markerRect() const
{
    const qreal third = height() / 3.0;
    // A height set by hand wins over the look's marker, even over None; 0 gives an empty rect,
    // which paintEvent skips.
    if (m_markerHeight >= 0) {
        const QRectF panel = panelRect();
        return QRectF(0, panel.center().y() - m_markerHeight / 2, 4, m_markerHeight);
    }
    switch (m_look.marker) {
    // With a height of 60 and panelTop 10 the panel's centre is at 35 and the marker runs from 25
    // to 45; BelowAThird would put it from 22.5 to 42.5.
    case Look::Marker::CentredOnPanel: return QRectF(0, panelRect().center().y() - third / 2, 4, third);
    case Look::Marker::BelowAThird: return QRectF(0, third + 2.5, 4, third);
    case Look::Marker::None: break;
    }
    return {};
}

QRectF SchoolSectionTitleNode::panelRect() const
{
    const int panelHeight = m_look.panelHeight < 0 ? height() - m_look.panelTop : m_look.panelHeight;
    return QRectF(0, m_look.panelTop, width(), panelHeight);
}

QRectF SchoolSectionTitleNode::titleRect() const
{
    const QRectF panel = panelRect();
    // A band 375 wide less 16 leaves 359, ending at the right edge; qMax keeps a very narrow band
    // from giving a negative width.
    return QRectF(16, panel.top(), qMax<qreal>(0, width() - m_look.titleWidthLess), panel.height());
}

void SchoolSectionTitleNode::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_look.grey)
        p.fillRect(rect(), QColor(246, 246, 246));
    const QRectF panel = panelRect();
    p.fillRect(panel, Qt::white);
    // The outline as four thin fills: a half-point pen's rectangle goes through the stroker at every paint.
    if (m_look.bordered)
        HairlineBorder::paint(p, panel, QColor(220, 220, 220));
    if (const QRectF marker = markerRect(); !marker.isEmpty())
        p.fillRect(marker, QColor(0, 175, 240));
    if (m_runs) {
        m_runs->draw(&p, titleRect(), Qt::AlignLeft | Qt::AlignVCenter, 1);
        return;
    }
    // As a label draws its plain text: on the left, centred in height.
    p.setFont(m_font);
    p.setPen(kTitleColor);
    // From lines kept laid out: the titles are painted in every frame of their page's open.
    static TextLines lines;
    lines.draw(&p, titleRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextHideMnemonic, m_title);
}
