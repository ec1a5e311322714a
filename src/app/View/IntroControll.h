#pragma once

#include "Model/IntroModel.h"

#include <QList>
#include <QWidget>

class ImageView;
class IntroBackgroundView;
class IntroControllDelegate;
class PageControl;
class PagingScrollView;
class QPushButton;

// The swipe intro: full-screen pages over two background layers that cross-fade with the finger, a
// page indicator, and on the last page a start button over its lower half. Left and Right (or a
// screen reader's scroll) move between pages as a swipe does.
class IntroControll : public QWidget
{
    Q_OBJECT

public:
    IntroControll(const QRect &frame, const QList<IntroModel> &pages, QWidget *parent = nullptr);

    // What the backgrounds and the indicator show at horizontal offset x (width w, n pages), given the
    // page whose background is shown now.
    struct Show
    {
        qint64 photo = -1;  // the page whose background layer 1 shows
        int indicator = 0;  // the dot the indicator marks
        qreal alpha1 = 1;   // layer 1's opacity
        qreal alpha2 = 0;   // layer 2's opacity
        bool indicatorHidden = false;
    };
    static Show showFor(qreal x, qreal w, int n, qint64 currentPhotoNum);

    // Applies showFor at the scroll view's offset; runs on every movement and when a swipe comes to rest.
    void initShow();
    void clickStart();
    // Scrolls to the next page, from the last back to the first.
    void tick();

    IntroControllDelegate *delegate() const { return m_delegate; }
    void setDelegate(IntroControllDelegate *delegate) { m_delegate = delegate; }

    IntroBackgroundView *backgroundImage1() const { return m_backgroundImage1; }
    IntroBackgroundView *backgroundImage2() const { return m_backgroundImage2; }
    PagingScrollView *scrollView() const { return m_scrollView; }
    PageControl *pageControl() const { return m_pageControl; }
    QList<IntroModel> pages() const { return m_pages; }
    qint64 currentPhotoNum() const { return m_currentPhotoNum; }
    QPushButton *startButton() const { return m_startButton; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPager();
    void showPageBackground(IntroBackgroundView *layer, int page);

    IntroBackgroundView *m_backgroundImage1 = nullptr;
    IntroBackgroundView *m_backgroundImage2 = nullptr;
    ImageView *m_shadow = nullptr;
    PagingScrollView *m_scrollView = nullptr;
    PageControl *m_pageControl = nullptr;
    QList<IntroModel> m_pages;
    qint64 m_currentPhotoNum = -1;
    IntroControllDelegate *m_delegate = nullptr;
    QPushButton *m_startButton = nullptr;
};
