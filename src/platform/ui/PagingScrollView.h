#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

// A horizontal pager: pages of its own width side by side, one shown at a time. A horizontal drag
// (also one that starts on a page's rows, which then get no tap) or a horizontal wheel moves the
// pages and, on release, settles on the nearest page; setContentOffset moves them from code.
// scrolled() reports every change of the offset, so a marker can follow it; didEndDecelerating() is
// sent when a move by the person comes to rest (not for moves from code, as on the phone).
class PagingScrollView : public QWidget
{
    Q_OBJECT

public:
    explicit PagingScrollView(QWidget *parent = nullptr);
    ~PagingScrollView() override;

    // Takes the page; it is sized to the pager and placed after the others.
    void addPage(QWidget *page);
    QList<QWidget *> pages() const;
    int pageCount() const;

    // The x offset of the pages, from 0 to (pages - 1) x width.
    int contentOffset() const;
    void setContentOffset(int x, bool animated = false);
    int contentWidth() const;
    // The page shown: offset / width, truncated.
    int currentPage() const;

    // Whether a person can move the pages (drag or wheel); moves from code always work.
    bool isScrollEnabled() const;
    void setScrollEnabled(bool enabled);

signals:
    void scrolled(int x);
    void didEndDecelerating();
    // A person's drag starts moving the pages, and the finger lifts after one (before the pages settle).
    void willBeginDragging();
    void didEndDragging();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void applyOffset(int x);
    // Moves to the page (the nearest one when negative), then reports the rest.
    void settle(int page = -1);
    void layoutPages();

    QWidget *m_content = nullptr;
    QList<QPointer<QWidget>> m_pages;
    int m_offset = 0;
    QPointer<QVariantAnimation> m_animation;
    // Drag state (events of the pager and everything inside it).
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressAt;
    int m_offsetAtPress = 0;
    int m_wheelRest = 0;
    bool m_scrollEnabled = true;
};
