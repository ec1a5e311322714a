#include "NavigationBar.h"

#include "foundation/Strings.h"

#include "Appearance.h"
#include "BarButtonItem.h"
#include "KeptTextLabel.h"
#include "NavigationItem.h"
#include "PaintCache.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kSideMargin = 8;
constexpr int kItemGap = 6;

// Places an item's face at face; a bar button whose picture was moved out of its face reaches out
// around it to draw the picture.
void placeItem(QWidget *item, const QRect &face)
{
    if (auto *button = qobject_cast<BarButtonItem *>(item))
        item->setGeometry(face.marginsAdded(button->overhang()));
    else
        item->setGeometry(face);
}
} // namespace

NavigationBackButton::NavigationBackButton(QWidget *parent)
    : QAbstractButton(parent)
    , m_tint(Appearance::navigationBarTintColor())
{
    setAccessibleName(Strings::localized(QStringLiteral("accessibility_back")));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void NavigationBackButton::setTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

QSize NavigationBackButton::sizeHint() const
{
    return {32, NavigationBar::kHeight};
}

void NavigationBackButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QColor c = m_tint;
    if (isDown())
        c.setAlphaF(0.4);
    PaintCache::draw(p, rect(), QStringLiteral("back-arrow:%1").arg(c.rgba(), 0, 16), [c, h = height()](QPainter &arrow) {
        arrow.setRenderHint(QPainter::Antialiasing);
        arrow.setPen(QPen(c, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const qreal cy = h / 2.0;
        QPainterPath path;
        path.moveTo(16, cy - 10);
        path.lineTo(6, cy);
        path.lineTo(16, cy + 10);
        arrow.drawPath(path);
    });
}

NavigationBar::NavigationBar(QWidget *parent)
    : QWidget(parent)
    , m_barTint(Appearance::navigationBarBarTintColor())
    , m_tint(Appearance::navigationBarTintColor())
{
    setFixedHeight(kHeight);
    m_back = new NavigationBackButton(this);
    m_back->hide();
    connect(m_back, &QAbstractButton::clicked, this, &NavigationBar::backRequested);
    // Its title shows for a whole screen and is painted again in each of the screen's frames.
    m_title = new KeptTextLabel(this);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(Appearance::navigationBarTitleFont());
    QPalette pal = m_title->palette();
    pal.setColor(QPalette::WindowText, Appearance::navigationBarTitleColor());
    m_title->setPalette(pal);
}

void NavigationBar::setItem(NavigationItem *item, bool showBack)
{
    if (m_item)
        disconnect(m_item, nullptr, this, nullptr);
    m_item = item;
    m_showBack = showBack;
    if (item)
        connect(item, &NavigationItem::changed, this, &NavigationBar::refresh);
    refresh();
}

NavigationItem *NavigationBar::item() const { return m_item; }

int NavigationBar::topInset() const { return m_inset; }

void NavigationBar::setTopInset(int inset)
{
    if (inset == m_inset)
        return;
    m_inset = inset;
    setFixedHeight(kHeight + inset);
    relayout();
}
NavigationBackButton *NavigationBar::backButton() const { return m_back; }
QLabel *NavigationBar::titleLabel() const { return m_title; }

QString NavigationBar::title() const
{
    return m_title->text();
}

QColor NavigationBar::barTintColor() const { return m_barTint; }

void NavigationBar::setBarTintColor(const QColor &color)
{
    m_barTint = color;
    update();
}

QColor NavigationBar::tintColor() const { return m_tint; }

void NavigationBar::setTintColor(const QColor &color)
{
    m_tint = color;
    m_back->setTintColor(color);
    update();
}
qreal NavigationBar::backgroundAlpha() const { return m_alpha; }

void NavigationBar::setBackgroundAlpha(qreal alpha)
{
    m_alpha = qBound(0.0, alpha, 1.0);
    update();
}

bool NavigationBar::showsBottomLine() const { return m_bottomLine; }

void NavigationBar::setShowsBottomLine(bool shows)
{
    m_bottomLine = shows;
    update();
}

void NavigationBar::refresh()
{
    QList<QPointer<QWidget>> placed;
    const auto place = [&](QWidget *w) {
        if (w->parentWidget() != this)
            w->setParent(this);
        w->show();
        placed.append(w);
    };
    const bool leftItems = m_item && !m_item->leftBarButtonItems().isEmpty();
    m_back->setVisible(m_showBack && !leftItems && !(m_item && m_item->hidesBackButton()));
    if (m_item && m_item->titleView()) {
        m_title->hide();
        place(m_item->titleView());
    } else {
        m_title->setText(m_item ? m_item->title() : QString());
        m_title->setAccessibleName(m_title->text());
        m_title->show();
    }
    if (m_item) {
        for (QWidget *w : m_item->leftBarButtonItems() + m_item->rightBarButtonItems())
            place(w);
    }
    // Items that belonged to the previous screen stay with it (hidden), not with the bar. Items the
    // screen keeps stay up, rather than being hidden and shown (and drawn) again.
    for (const auto &w : std::as_const(m_placed))
        if (w && w->parentWidget() == this && !placed.contains(w))
            w->hide();
    m_placed = placed;

    // The items repaint themselves as they change, show, hide or move; the bar's own drawing does not
    // depend on the screen's items, so it is not drawn again with them.
    relayout();
}

void NavigationBar::relayout()
{
    const int h = kHeight;
    const int top = m_inset;
    int left = kSideMargin;
    if (m_back->isVisibleTo(this)) {
        const QSize s = m_back->sizeHint();
        m_back->setGeometry(0, top, s.width(), h);
        left = s.width() + kItemGap;
    }
    if (m_item) {
        for (QWidget *w : m_item->leftBarButtonItems()) {
            const QSize s = w->sizeHint().boundedTo(QSize(120, h));
            placeItem(w, QRect(left, top + (h - s.height()) / 2, s.width(), s.height()));
            left += s.width() + kItemGap;
        }
    }
    int right = width() - kSideMargin;
    if (m_item) {
        for (QWidget *w : m_item->rightBarButtonItems()) {
            const QSize s = w->sizeHint().boundedTo(QSize(120, h));
            right -= s.width();
            placeItem(w, QRect(right, top + (h - s.height()) / 2, s.width(), s.height()));
            right -= kItemGap;
        }
    }
    // The title stays centred on the bar, as wide as the items on both sides allow.
    const int half = qMax(0, qMin(width() / 2 - left, right - width() / 2));
    const QRect titleRect(width() / 2 - half, top, 2 * half, h);
    if (m_item && m_item->titleView()) {
        QWidget *tv = m_item->titleView();
        const QSize s = tv->sizeHint().boundedTo(titleRect.size());
        tv->setGeometry(titleRect.center().x() - s.width() / 2, top + (h - s.height()) / 2, s.width(), s.height());
    } else {
        m_title->setGeometry(titleRect);
        const QString title = m_item ? m_item->title() : QString();
        const QFontMetrics fm(m_title->font());
        // Measuring a title costs as much as drawing it: one that fits even if each of its characters were
        // as wide as the font's widest glyph (several ems) surely fits, and is not measured.
        const bool surelyFits = qint64(title.size()) * fm.maxWidth() <= titleRect.width();
        m_title->setText(surelyFits ? title : fm.elidedText(title, Qt::ElideRight, titleRect.width()));
    }
}

void NavigationBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void NavigationBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QColor bg = m_barTint;
    bg.setAlphaF(bg.alphaF() * m_alpha);
    p.fillRect(rect(), bg);
    if (m_bottomLine && m_alpha > 0.0) {
        QColor line(0, 0, 0, int(0.3 * 255 * m_alpha));
        p.fillRect(QRectF(0, height() - 0.5, width(), 0.5), line);
    }
}
