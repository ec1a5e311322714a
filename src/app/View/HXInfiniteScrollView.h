#pragma once

#include <QList>
#include <QPointer>
#include <QVariantList>
#include <QWidget>

#include <functional>

class PageControl;
class PagingScrollView;
class RepeatingTimer;

// A horizontally paged carousel without ends: after the last page the first follows, before the first
// the last. It holds only three containers (previous, current, next) and refills them whenever a move
// reaches an outer one. While shown it moves on by itself every interval through one repeating timer
// (started when shown, stopped when hidden, so relayouts and picture loads never add or restart one);
// a drag pauses it, and it moves on again twice the interval after the finger lifts.
class HXInfiniteScrollView : public QWidget
{
    Q_OBJECT

public:
    using PageFactory = std::function<QWidget *(const QVariant &item)>;

    static constexpr double kDefaultInterval = 5.0;
    static constexpr int kContainerCount = 3;
    static constexpr int kIndicatorHeight = 20;

    // One view per item of the repeated list (one item A: A, A, A; two items A, B: A, B, A, B; other
    // counts as they are), made by the factory in order. The carousel needs at least one item.
    static HXInfiniteScrollView *initWithDataSource(const QVariantList &items, const PageFactory &factory,
                                                    QWidget *parent = nullptr);
    // Ready views, taken as they are (three or more: each container needs its own); no indicator dots.
    static HXInfiniteScrollView *initWithViews(const QList<QWidget *> &views, bool autoScroll, QWidget *parent = nullptr);

    ~HXInfiniteScrollView() override;

    PagingScrollView *scrollView() const { return m_scrollView; }
    PageControl *pageControl() const { return m_pageControl; }
    const QList<QWidget *> &views() const { return m_views; }
    QList<QWidget *> contentContainerViews() const;
    int currentPageIndex() const { return m_currentPageIndex; }
    int numberOfPages() const { return m_numberOfPages; }
    double autoScrollInterval() const { return m_autoScrollInterval; }
    bool shouldAutoScroll() const { return m_shouldAutoScroll; }
    bool scrollableForSinglePage() const { return m_scrollableForSinglePage; }
    bool shouldStartAutoScrollAfterDragging() const { return m_shouldStartAutoScrollAfterDragging; }
    void setShouldStartAutoScrollAfterDragging(bool on) { m_shouldStartAutoScrollAfterDragging = on; }

    void startAutoScroll();
    void stopAutoScroll();
    // 0 or less stops the automatic moves for good; anything below one second becomes one second.
    void setAutoScrollInterval(double seconds);
    void setScrollableForSinglePage(bool scrollable);
    void scrollToFirstPage();
    // Development aid: a label with its position on each view.
    void addNumberToViews(const QList<QWidget *> &views);
    // -1 gives the last view, the view count gives 0, any other index stays.
    int getValidNextPageIndexWithPageIndex(int index) const;
    // One automatic move to the next page (when automatic moves are on).
    void autoScrollToNextPage();

    // The view shown in the middle container.
    QWidget *currentView() const;
    // The repeating timers of this carousel that are running (tests: never more than one).
    int runningTimerCount() const;

signals:
    // The middle container shows another page.
    void currentPageChanged(int index);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    HXInfiniteScrollView(QWidget *parent);
    void setupViews();
    void setupContentViews();
    void addContentViewAtIndex(int containerIndex, QWidget *view);
    void applyWrapRule();
    void scrollViewWillBeginDragging();
    void scrollViewDidEndDragging();
    void restartTimer();
    int intervalMs() const;
    bool canRun() const;

    PagingScrollView *m_scrollView = nullptr;
    QList<QWidget *> m_views;
    QList<QWidget *> m_containers;
    PageControl *m_pageControl = nullptr;
    int m_currentPageIndex = 0;
    int m_numberOfPages = 0;
    double m_autoScrollInterval = kDefaultInterval;
    bool m_shouldAutoScroll = false;
    bool m_scrollableForSinglePage = false;
    bool m_shouldStartAutoScrollAfterDragging = false;
    bool m_dragging = false;
    RepeatingTimer *m_autoTimer = nullptr;
    RepeatingTimer *m_resumeTimer = nullptr;
};
