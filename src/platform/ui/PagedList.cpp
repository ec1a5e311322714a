/*
 * Loads a list page by page through callbacks the owner supplies. reload() and loadMore() both go
 * through send(), which tags the request with the current generation; a matching answer reaches
 * answered(), which has the map callback take the rows, then updates offset, end state, footer and
 * empty view before didLoad runs. A missing or refused answer goes to fail() instead and leaves
 * that paging state as it was. The request and map callbacks need to be set before the first
 * reload().
 */
#include "PagedList.h"

#include "RefreshControl.h"

#include <QAbstractScrollArea>

PagedList::Page PagedList::Page::taken(int rows)
{
    Page page;
    page.rows = rows;
    return page;
}

PagedList::Page PagedList::Page::refused(const QString &why)
{
    Page page;
    page.failed = true;
    page.why = why;
    return page;
}

PagedList::PagedList(int pageSize, QObject *parent)
    : QObject(parent)
    , m_pageSize(qMax(0, pageSize))
{
}

void PagedList::setRequest(Request request)
{
    m_request = std::move(request);
}

void PagedList::setMap(Map map)
{
    m_map = std::move(map);
}

void PagedList::setRowCount(std::function<int()> rowCount)
{
    m_rowCount = std::move(rowCount);
}

void PagedList::setEndRule(EndRule rule)
{
    m_endRule = rule;
}

RefreshControl *PagedList::addFooter(QAbstractScrollArea *list)
{
    m_footer = new RefreshControl(RefreshControl::Kind::Footer, list, [this] { loadMore(); });
    showFooterState();
    return m_footer;
}

RefreshControl *PagedList::addHeader(QAbstractScrollArea *list)
{
    m_header = new RefreshControl(RefreshControl::Kind::Header, list, [this] { reload(); });
    return m_header;
}

RefreshControl *PagedList::footer() const
{
    return m_footer;
}

RefreshControl *PagedList::header() const
{
    return m_header;
}

void PagedList::setEmptyView(QWidget *view)
{
    m_emptyView = view;
}

int PagedList::rowCount() const
{
    return m_rowCount ? m_rowCount() : m_takenRows;
}

void PagedList::reload()
{
    // Makes answers still on their way stale. The loaded flag, end flag and next offset stay until
    // a new first page is taken, so after a failed reload loadMore() can go on from the old
    // offset.
    ++m_generation;
    m_loadingFirst = true;
    m_loadingMore = false;
    // The footer of the earlier request may still spin; its answer will be dropped.
    if (m_footer && m_footer->isRefreshing())
        m_footer->endRefreshing();
    send(true);
}

void PagedList::loadMore()
{
    if (m_loadingFirst || m_loadingMore || !m_loaded || m_atEnd || m_pageSize == 0) {
        // A footer spinning for a pull that is ignored here would get no answer to stop it. While
        // a next page is on its way, that page's answer stops it.
        if (m_footer && m_footer->isRefreshing() && !m_loadingMore)
            m_footer->endRefreshing();
        return;
    }
    m_loadingMore = true;
    send(false);
}

void PagedList::cancel()
{
    ++m_generation;
    m_loadingFirst = false;
    m_loadingMore = false;
    if (m_footer && m_footer->isRefreshing())
        m_footer->endRefreshing();
    if (m_header && m_header->isRefreshing())
        m_header->endRefreshing();
}

void PagedList::send(bool firstPage)
{
    if (willLoad)
        willLoad(firstPage);
    const int generation = m_generation;
    const qint64 start = firstPage ? 0 : m_nextStart;
    // Without a request callback this ends at once as a transport failure, which also clears the
    // loading flag and spinner.
    if (!m_request) {
        answered(firstPage, start, std::nullopt);
        return;
    }
    QPointer<PagedList> self(this);
    // A copy: the request may set a new request (or the list go away) before it returns.
    const Request request = m_request;
    request(start, m_pageSize, [self, generation, firstPage, start](const Answer &answer) {
        // An answer to a request that was asked again since, or to a list that went away, is dropped.
        if (!self || generation != self->m_generation)
            return;
        self->answered(firstPage, start, answer);
    });
}

void PagedList::answered(bool firstPage, qint64 start, const Answer &answer)
{
    // Loading state is cleared before didLoad or didFail runs, so a loadMore() called from didLoad
    // is not ignored as still loading.
    if (firstPage) {
        m_loadingFirst = false;
        if (m_header && m_header->isRefreshing())
            m_header->endRefreshing();
    } else {
        m_loadingMore = false;
        if (m_footer && m_footer->isRefreshing())
            m_footer->endRefreshing();
    }
    if (!answer) {
        fail(firstPage, true, QString());
        return;
    }
    const Page page = m_map ? m_map(*answer, firstPage) : Page::taken(0);
    if (page.failed) {
        fail(firstPage, false, page.why);
        return;
    }
    m_loaded = true;
    m_currentStart = start;
    m_takenRows = firstPage ? page.rows : m_takenRows + page.rows;
    // The next offset moves only with a page that came, so a failed page is asked for again.
    m_nextStart = page.nextStart.value_or(start + m_pageSize);
    // Set before showFooterState(), which reads it. With page size 20, a page from 40 that names
    // no next start has just moved the offset to 60.
    m_atEnd = endsList(firstPage, page);
    showFooterState();
    if (firstPage && m_emptyView)
        m_emptyView->setVisible(rowCount() == 0);
    if (didLoad)
        didLoad(firstPage, page);
}

bool PagedList::endsList(bool firstPage, const Page &page) const
{
    // Page size 0 outranks the page's own atEnd, which outranks the rule. With size 20, a next
    // page of 5 rows ends the list under ShortPage but not under ShortFirstPage.
    if (m_pageSize == 0)
        return true;
    if (page.atEnd)
        return *page.atEnd;
    switch (m_endRule) {
    case EndRule::ShortPage: return page.rows < m_pageSize;
    case EndRule::ShortFirstPage: return firstPage && page.rows < m_pageSize;
    case EndRule::Never: return false;
    }
    return false;
}

void PagedList::fail(bool firstPage, bool transport, const QString &why)
{
    if (didFail)
        didFail(Failure{firstPage, transport, why});
}

void PagedList::showFooterState()
{
    if (m_footer)
        m_footer->setFooterHidden(!m_loaded || m_atEnd || rowCount() == 0);
}
