#pragma once

#include <QColor>
#include <QWidget>

// A row of dots, one per page, the current one drawn brighter. It only shows where a pager stands;
// screen readers hear its accessible name, which the owner keeps up to date.
class PageControl : public QWidget
{
    Q_OBJECT

public:
    explicit PageControl(QWidget *parent = nullptr);

    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int pages);
    int currentPage() const { return m_current; }
    void setCurrentPage(int page); // clamped to the pages
    // With one page only, draw no dot at all.
    bool hidesForSinglePage() const { return m_hidesForSinglePage; }
    void setHidesForSinglePage(bool hides);
    void setPageIndicatorTintColor(const QColor &colour);
    void setCurrentPageIndicatorTintColor(const QColor &colour);
    // Whether any dot is drawn.
    bool showsDots() const { return m_pages > 1 || (m_pages == 1 && !m_hidesForSinglePage); }
    // The size the dots need.
    QSize sizeForNumberOfPages(int pages) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_pages = 0;
    int m_current = 0;
    bool m_hidesForSinglePage = false;
    QColor m_dot = QColor(255, 255, 255, 90);
    QColor m_currentDot = Qt::white;
};
