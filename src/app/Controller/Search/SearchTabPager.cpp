#include "SearchTabPager.h"

#include "View/ClearButton.h"
#include "ui/AccessibleTraits.h"
#include "ui/PagingScrollView.h"
#include "ui/ViewBackground.h"

#include <QPainter>
#include <QPushButton>

namespace {

constexpr int kMarkerWidth = 80;
// The divider and the line under the row: half a point, light grey at 0.4.
const QColor kLine(220, 220, 220, 102);
constexpr qreal kHairline = 0.5;

} // namespace

SearchTabPager::SearchTabPager(const QString &leftTitle, const QString &rightTitle, const Style &style, QWidget *parent)
    : QWidget(parent), m_style(style)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // The pager draws the titles; each button is the tab's tap area and reads as the tab.
    auto makeButton = [this](const QString &title, const QString &name) {
        auto *button = new ClearButton(this);
        AccessibleTraits::setPageTab(button, false);
        button->setText(title);
        button->setObjectName(name);
        button->setFont(m_style.titleFont);
        return button;
    };
    m_leftButton = makeButton(leftTitle, QStringLiteral("leftTabButton"));
    m_rightButton = makeButton(rightTitle, QStringLiteral("rightTabButton"));
    connect(m_leftButton, &QPushButton::clicked, this, &SearchTabPager::leftTapped);
    connect(m_rightButton, &QPushButton::clicked, this, &SearchTabPager::rightTapped);

    m_marker = ViewBackground::filledView(this, QColor(0, 175, 240));
    AccessibleTraits::setDecorative(m_marker);
    m_marker->setObjectName(QStringLiteral("selectedFlagView"));

    m_pager = new PagingScrollView(this);
    m_pager->setObjectName(QStringLiteral("mainScrollView"));
    m_leftPage = new QWidget;
    m_rightPage = new QWidget;
    m_pager->addPage(m_leftPage);
    m_pager->addPage(m_rightPage);
    connect(m_pager, &PagingScrollView::scrolled, this, [this](int x) { trackMarker(x); });
    connect(m_pager, &PagingScrollView::didEndDecelerating, this,
            [this] { emit restedOnPage(m_pager->currentPage() == 0 ? 0 : 1); });
    showTab(true, false);
}

QPushButton *SearchTabPager::leftButton() const { return m_leftButton; }
QPushButton *SearchTabPager::rightButton() const { return m_rightButton; }
QWidget *SearchTabPager::selectedFlagView() const { return m_marker; }
PagingScrollView *SearchTabPager::mainScrollView() const { return m_pager; }
QWidget *SearchTabPager::leftPage() const { return m_leftPage; }
QWidget *SearchTabPager::rightPage() const { return m_rightPage; }

void SearchTabPager::showTab(bool left, bool animated)
{
    m_left = left;
    if (m_style.colourCurrentTitle) {
        update(m_leftButton->geometry());
        update(m_rightButton->geometry());
    }
    AccessibleTraits::setPageTab(m_leftButton, left);
    AccessibleTraits::setPageTab(m_rightButton, !left);
    m_pager->setContentOffset(left ? 0 : m_pager->width(), animated);
}

int SearchTabPager::markerLeftFor(int offset) const
{
    return int((width() * 0.5 - kMarkerWidth) * 0.5 + offset * 0.5);
}

void SearchTabPager::trackMarker(int offset)
{
    // Offsets past either end (a bounce) leave the marker where it is.
    if (offset < 0 || offset > m_pager->width())
        return;
    m_marker->move(markerLeftFor(offset), m_marker->y());
}

void SearchTabPager::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

QRectF SearchTabPager::dividerRect() const
{
    return QRectF(width() / 2.0, (m_style.rowHeight - 30) / 2.0, kHairline, 30);
}

QRectF SearchTabPager::hairlineRect() const
{
    return QRectF(0, m_style.rowHeight, width(), kHairline);
}

QColor SearchTabPager::titleColor(bool left) const
{
    return m_style.colourCurrentTitle && left == m_left ? m_style.currentTitleColor : m_style.titleColor;
}

void SearchTabPager::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    // Each title centred on its button, in the button's font.
    for (const bool left : {true, false}) {
        const QPushButton *button = left ? m_leftButton : m_rightButton;
        p.setFont(button->font());
        p.setPen(titleColor(left));
        p.drawText(button->geometry(), Qt::AlignCenter | Qt::TextShowMnemonic, button->text());
    }
    p.fillRect(dividerRect(), kLine);
    p.fillRect(hairlineRect(), kLine);
}

void SearchTabPager::layoutViews()
{
    const int w = width();
    const int h = m_style.rowHeight;
    const int half = w / 2;
    m_leftButton->setGeometry(0, 0, half, h);
    m_rightButton->setGeometry(half + 1, 0, std::max(0, w - half - 1), h);
    m_marker->setGeometry(markerLeftFor(m_left ? 0 : w), h - m_style.markerHeight, kMarkerWidth, m_style.markerHeight);
    const int top = h + m_style.gapBelowRow;
    m_pager->setGeometry(0, top, w, std::max(0, height() - top));
    m_pager->setContentOffset(m_left ? 0 : w);
    m_marker->raise();
}
