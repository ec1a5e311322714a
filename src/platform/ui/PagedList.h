#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractScrollArea;
class RefreshControl;

// The loading side of one list on a screen: it asks for the first page and for each next page by the
// server's offsets, drops every answer that belongs to an earlier request (a new first page, a changed
// condition or sort starts a new generation), drives the load-more footer and the pull-down header,
// shows the empty box after a first page without rows, and on a failure keeps what is shown, keeps the
// next offset where it was (so a retry asks for the page that failed) and tells the screen why.
// The screen gives it the request, the mapping of an answer to its rows and what to do once rows or a
// failure came in (reload the table, show the reload view); the table keeps the rows' cells, selection
// and scrolling. A page size of 0 means a list that comes in one answer: no footer, no next page.
// Which page ends a list differs from list to list: each screen says so (setEndRule).
class PagedList : public QObject
{
public:
    // Which page ends the list, where the server does not say (Page::atEnd).
    enum class EndRule {
        // Any page shorter than the page size is the last.
        ShortPage,
        // Only a first page shorter than the page size ends the list; a next page with rows is appended
        // and the pull goes on, whatever its size.
        ShortFirstPage,
        // No page ends it: the footer stays under any rows and each pull asks for the page after the
        // last one that came, rows or none.
        Never,
    };

    using Answer = std::optional<QJsonObject>;
    using Done = std::function<void(const Answer &answer)>;
    // Sends the request for the rows from `start` on, `count` of them (0: all), and calls `done` once
    // with the answer, or with nothing when the request failed.
    using Request = std::function<void(qint64 start, int count, const Done &done)>;

    // What the mapping made of one answer.
    struct Page
    {
        // The answer's rows were taken: `rows` of them came in this page.
        static Page taken(int rows);
        // The answer says it failed (an error code): no row was touched; `why` is its message.
        static Page refused(const QString &why);

        bool failed = false;
        QString why;
        int rows = 0;
        // Where the page after this one starts when the server says so; else start + page size.
        std::optional<qint64> nextStart;
        // The server says no row follows (or that more do) whatever this page's size.
        std::optional<bool> atEnd;
    };
    // Takes an answer's rows: replaces the rows shown when `replace` (a first page), else appends.
    // An answer that carries an error returns Page::refused and leaves the rows alone.
    using Map = std::function<Page(const QJsonObject &answer, bool replace)>;

    struct Failure
    {
        bool firstPage = false;
        // No answer came (no connection, time-out, unreadable body); else the answer refused.
        bool transport = false;
        QString why;
    };

    explicit PagedList(int pageSize, QObject *parent = nullptr);

    void setRequest(Request request);
    void setMap(Map map);
    // How many rows the list shows now (for the empty box and the footer); by default the rows of
    // the pages taken since the last first page.
    void setRowCount(std::function<int()> rowCount);
    // ShortPage unless set.
    void setEndRule(EndRule rule);
    EndRule endRule() const { return m_endRule; }

    // Called before a first page (true) or a next page (false) is asked for.
    std::function<void(bool firstPage)> willLoad;
    // Called once a page's rows were taken (the table reloads here).
    std::function<void(bool firstPage, const Page &page)> didLoad;
    // Called when a page failed; the rows shown stay.
    std::function<void(const Failure &failure)> didFail;

    // A footer under the list that asks for the next page when the list reaches its end or the footer
    // is pressed. Owned by the list's widget.
    RefreshControl *addFooter(QAbstractScrollArea *list);
    // A header that asks for the first page again when the list is pulled down.
    RefreshControl *addHeader(QAbstractScrollArea *list);
    // Shown after a first page without rows, hidden after one with rows; never touched by a failure.
    void setEmptyView(QWidget *view);

    RefreshControl *footer() const;
    RefreshControl *header() const;

    // The first page (again): a new generation; a next page or first page still on its way is dropped.
    void reload();
    // The next page from the next offset; ignored while a first page loads, while a next page is on its
    // way, before a first page came, and at the end of the list.
    void loadMore();
    // Drops every answer still on its way (the screen goes away, or its conditions changed and it
    // will ask again later) and ends the footer's and header's spinners.
    void cancel();

    int pageSize() const { return m_pageSize; }
    int generation() const { return m_generation; }
    // Where the next page starts, and where the last page taken started.
    qint64 nextStart() const { return m_nextStart; }
    qint64 currentStart() const { return m_currentStart; }
    bool isLoadingFirstPage() const { return m_loadingFirst; }
    bool isLoadingMore() const { return m_loadingMore; }
    bool isLoading() const { return m_loadingFirst || m_loadingMore; }
    // A first page came (answered with rows or without), so the list has a state to show.
    bool hasLoaded() const { return m_loaded; }
    bool isAtEnd() const { return m_atEnd; }
    int rowCount() const;

private:
    void send(bool firstPage);
    void answered(bool firstPage, qint64 start, const Answer &answer);
    void fail(bool firstPage, bool transport, const QString &why);
    void showFooterState();
    bool endsList(bool firstPage, const Page &page) const;

    int m_pageSize;
    EndRule m_endRule = EndRule::ShortPage;
    Request m_request;
    Map m_map;
    std::function<int()> m_rowCount;
    QPointer<RefreshControl> m_footer;
    QPointer<RefreshControl> m_header;
    QPointer<QWidget> m_emptyView;

    int m_generation = 0;
    qint64 m_nextStart = 0;
    qint64 m_currentStart = 0;
    int m_takenRows = 0;
    bool m_loadingFirst = false;
    bool m_loadingMore = false;
    bool m_loaded = false;
    bool m_atEnd = false;
};
