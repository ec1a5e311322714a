#pragma once

#include <QList>
#include <QPointer>

#include "ScrollView.h"

// A horizontal pager: pages of its own width side by side, one shown at a time. It scrolls as every
// scrolling view does (PointerScroller), with paging on and no indicator: a horizontal drag (also one
// that starts on a page's rows, which then get no tap) moves the pages, and on release they come to
// rest on a page: the nearest one, or the next one the way a flick went; pulled past the first or the
// last page the pages give, and spring back. The horizontal wheel, the Left and Right keys and a
// screen reader's scroll actions turn pages too. setContentOffset moves them from code. scrolled()
// reports every change of the offset (past an end too, so a marker can follow it);
// didEndDecelerating() is sent when a move by the person comes to rest (not for moves from code, as
// on the phone).
class PagingScrollView : public ScrollView
{
    Q_OBJECT

public:
    explicit PagingScrollView(QWidget *parent = nullptr);

    // Takes the page; it is sized to the pager and placed after the others.
    void addPage(QWidget *page);
    QList<QWidget *> pages() const;
    int pageCount() const;

    // The x offset of the pages, from 0 to (pages - 1) x width; beyond while pulled past an end.
    int contentOffset() const;
    // Within the pages; animated, it ends with no didEndDecelerating.
    void setContentOffset(int x, bool animated = false);
    int contentWidth() const;
    // The page shown: offset / width, truncated.
    int currentPage() const;

    // Whether a person can move the pages (drag, wheel, keys, screen reader); moves from code always work.
    bool isScrollEnabled() const;
    void setScrollEnabled(bool enabled);

signals:
    void scrolled(int x);
    void didEndDecelerating();
    // A person's drag starts moving the pages, and the finger lifts after one (before the pages settle).
    void willBeginDragging();
    void didEndDragging();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void layoutPages();
    // Puts the pages back on the page they showed after the pager or its pages changed size (a hidden
    // pager gets its sizes late, and one at a time).
    void keepPage();

    QWidget *m_content = nullptr;
    QList<QPointer<QWidget>> m_pages;
    // The page shown, in pages: where code sent the pages or a person's move left them.
    qreal m_page = 0;
};
