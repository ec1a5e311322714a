/*
 * Shows paged intro screens over two background layers that cross-fade with the scroll offset. The
 * scroll view's signals, a resize and the page keys lead to initShow, which passes the offset to
 * the pure function showFor and applies its answer to the layers and the page dots.
 * m_currentPhotoNum is the state behind this: it names the page in layer 1, with the page after it
 * in layer 2, and backgrounds are set again only when it changes. The constructor must create the
 * child widgets before it calls layoutPager and initShow.
 */
#include "IntroControll.h"

#include "IntroBackgroundView.h"
#include "IntroControllDelegate.h"
#include "IntroView.h"
#include "foundation/Strings.h"
#include "ui/ImageView.h"
#include "ui/Images.h"
#include "ui/PageControl.h"
#include "ui/PagingScrollView.h"
#include "ui/Screen.h"
#include "ui/ViewAlpha.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

IntroControll::IntroControll(const QRect &frame, const QList<IntroModel> &pages, QWidget *parent)
    : QWidget(parent)
    , m_pages(pages)
{
    setGeometry(frame);
    setFocusPolicy(Qt::StrongFocus);

    // Siblings created later lie on top in Qt: layer 2 covers layer 1, the shadow covers both, and
    // the translucent pager comes above them so that they show through.
    m_backgroundImage1 = new IntroBackgroundView(this);
    m_backgroundImage1->setObjectName(QStringLiteral("introBackground1"));
    m_backgroundImage2 = new IntroBackgroundView(this);
    m_backgroundImage2->setObjectName(QStringLiteral("introBackground2"));
    m_shadow = new ImageView(Images::named(QStringLiteral("shadow")), this);

    m_scrollView = new PagingScrollView(this);
    m_scrollView->setObjectName(QStringLiteral("introPager"));
    m_scrollView->setAttribute(Qt::WA_TranslucentBackground);

    m_pageControl = new PageControl(this);
    m_pageControl->setObjectName(QStringLiteral("introPageControl"));
    m_pageControl->setNumberOfPages(int(m_pages.size()));

    // Matches no page, so the first initShow sees a change and loads both layers.
    m_currentPhotoNum = -1;
    for (int i = 0; i < m_pages.size(); ++i) {
        // Page i starts at i times the width, which is why showFor can divide an offset by the
        // width to find the page.
        auto *page = new IntroView(QRect(frame.width() * i, 0, frame.width(), frame.height()), m_pages.at(i));
        page->setObjectName(QStringLiteral("introPage%1").arg(i));
        page->setAccessibleName(Strings::localizedFormat(QStringLiteral("intro_page"), {i + 1, int(m_pages.size())}));
        m_scrollView->addPage(page);
        if (i == m_pages.size() - 1) {
            // The lower half of the last page starts the app.
            m_startButton = new QPushButton(page);
            m_startButton->setObjectName(QStringLiteral("introStartButton"));
            m_startButton->setFlat(true);
            m_startButton->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
            m_startButton->setAccessibleName(Strings::localized(QStringLiteral("intro_start")));
            connect(m_startButton, &QPushButton::clicked, this, [this] { clickStart(); });
        }
    }
    connect(m_scrollView, &PagingScrollView::scrolled, this, [this](int) { initShow(); });
    connect(m_scrollView, &PagingScrollView::didEndDecelerating, this, [this] { initShow(); });
    m_pageControl->raise();
    layoutPager();
    initShow();
}

void IntroControll::layoutPager()
{
    const int w = width();
    const int h = height();
    m_backgroundImage1->setGeometry(0, 0, w, h);
    m_backgroundImage2->setGeometry(0, 0, w, h);
    m_shadow->setGeometry(0, h - 300, w, 300);
    m_scrollView->setGeometry(0, 0, w, h);
    const QSize dots = m_pageControl->sizeHint();
    // Centres the dots 30 above the bottom edge. toAlignedRect rounds outward, so a fractional
    // position cannot cut them: 167.5 to 207.5 becomes 167 to 208.
    m_pageControl->setGeometry(QRectF(w / 2.0 - dots.width() / 2.0, h - 30 - dots.height() / 2.0, dots.width(),
                                      dots.height())
                                   .toAlignedRect());
    // Null when there are no pages. The button is a child of the last page, so x 0 is that page's
    // left edge.
    if (m_startButton) {
        const int half = Screen::height() / 2;
        m_startButton->setGeometry(0, h - half, w, half);
    }
}

void IntroControll::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPager();
    initShow();
}

// Splits x into a page p and a rest o. With w 375 and n 3, x 500 gives p 1 and o 125: layer 2 at
// 0.33, layer 1 at 0.67, dot 1. At x 600 the rest is 225, over half a page, so dot 2 is marked
// and, being the last, hidden.
IntroControll::Show IntroControll::showFor(qreal x, qreal w, int n, qint64 currentPhotoNum)
{
    Show show;
    if (w <= 0 || n <= 0)
        return show;
    // A pull of more than a page before the first would give page -1, which has no background: the
    // first page stands for it and simply fades further.
    const qint64 p = std::clamp<qint64>(qint64(std::trunc(x / w)), 0, n - 1);
    show.photo = currentPhotoNum;
    if (p != currentPhotoNum)
        show.photo = p;
    const qreal o = x - p * w;
    // Pulled before the first page: x -75 of 375 leaves layer 1 at 0.8, and qMin stops the fade at
    // 0.
    if (o < 0) {
        show.indicator = 0;
        show.alpha2 = 0;
        show.alpha1 = (w - qMin(-o, w)) / w;
    } else if (o == 0) {
        show.indicator = int(show.photo);
        show.alpha1 = 1;
        show.alpha2 = 0;
    } else if (p == n - 1) {
        // Nothing follows the last page, so it fades without a partner.
        show.indicator = n - 1;
        show.alpha1 = 1 - o / w;
        show.alpha2 = 0;
    } else {
        show.indicator = int(show.photo) + (o > w / 2 ? 1 : 0);
        show.alpha2 = o / w;
        show.alpha1 = 1 - show.alpha2;
    }
    show.indicatorHidden = show.indicator == n - 1;
    return show;
}

// A page outside the list clears the layer; initShow asks for one past the end when the last page
// is current.
void IntroControll::showPageBackground(IntroBackgroundView *layer, int page)
{
    if (page >= 0 && page < m_pages.size()) {
        layer->setImage(m_pages.at(page).image);
        layer->setColor(m_pages.at(page).bgColor);
    } else {
        layer->setImage(QPixmap());
        layer->setColor(QColor());
    }
}

void IntroControll::initShow()
{
    const Show show = showFor(m_scrollView->contentOffset(), width(), int(m_pages.size()), m_currentPhotoNum);
    if (show.photo != m_currentPhotoNum) {
        m_currentPhotoNum = show.photo;
        showPageBackground(m_backgroundImage1, int(m_currentPhotoNum));
        showPageBackground(m_backgroundImage2, int(m_currentPhotoNum) + 1);
    }
    ViewAlpha::setAlpha(m_backgroundImage1, show.alpha1);
    ViewAlpha::setAlpha(m_backgroundImage2, show.alpha2);
    m_pageControl->setCurrentPage(show.indicator);
    m_pageControl->setVisible(!show.indicatorHidden);
    m_pageControl->setAccessibleName(
        Strings::localizedFormat(QStringLiteral("intro_page"), {show.indicator + 1, int(m_pages.size())}));
}

void IntroControll::clickStart()
{
    if (m_delegate)
        m_delegate->start();
}

void IntroControll::tick()
{
    const int n = int(m_pages.size());
    if (n == 0)
        return;
    // The remainder wraps: from page 2 of 3, (2 + 1) % 3 is 0. An empty list returned above, as it
    // would divide by zero.
    const int next = (m_scrollView->currentPage() + 1) % n;
    m_scrollView->setContentOffset(next * width(), true);
}

void IntroControll::paintEvent(QPaintEvent *)
{
    // Black is what shows through where the layers are not opaque.
    QPainter(this).fillRect(rect(), Qt::black);
}

void IntroControll::keyPressEvent(QKeyEvent *event)
{
    const int page = m_scrollView->currentPage();
    int to = page;
    if (event->key() == Qt::Key_Right || event->key() == Qt::Key_PageDown)
        to = qMin(page + 1, int(m_pages.size()) - 1);
    else if (event->key() == Qt::Key_Left || event->key() == Qt::Key_PageUp)
        to = qMax(page - 1, 0);
    else
        return QWidget::keyPressEvent(event);
    m_scrollView->setContentOffset(to * width(), true);
    initShow();
}
