#pragma once

#include "Controller/BaseViewController.h"
#include "Util/WeakDelegate.h"

#include <QFont>
#include <QJsonArray>
#include <QPointer>
#include <QRectF>
#include <QStringList>

class PagedList;
class PlacedLabel;
class QLabel;
class QScrollArea;
class RuleView;
class TradeRow;
class TradeRowsView;
class FSelectTradeViewControllerlDelegate;

// The wizard's industry and job step: twelve industries; a tap asks the server for the industry's
// jobs (tried twice at most), floats the industry's name to the top and slides the job list in; a
// tap on a job hands industry and job to the host. Rows take no taps while a list is on its way.
class FSelectTradeViewController : public BaseViewController
{
    Q_OBJECT

public:
    explicit FSelectTradeViewController(QObject *parent = nullptr);

    FSelectTradeViewControllerlDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(FSelectTradeViewControllerlDelegate *delegate);

    QStringList tradeTitle;
    QJsonArray jobList;
    QString selectedTrade;
    bool isJobTable = false;
    bool isSecondLoadJobData = false;

    // "IT·互联网·通信" -> "IT|互联网|通信".
    static QString jobCateOf(const QString &trade);
    // The salary of a job row: "-" when absent or 0.
    static QString salaryText(const QJsonValue &salary5);

    PlacedLabel *titleLabel() const { return m_titleLabel; }
    QScrollArea *tableView() const { return m_tableView; }
    PlacedLabel *selectedTradeLabel() const { return m_selectedTradeLabel; }
    QLabel *jobTitleLabel() const { return m_jobTitleLabel; }
    // The list painting the rows shown now, in order (industries or jobs).
    TradeRowsView *rowsView() const { return m_rowsView; }
    bool isTakingTouches() const { return m_takesTouches; }
    RuleView *splitLine() const { return m_splitLine; }

    void configureData() override;
    void initUI() override;
    void getJobDataOfTrade(const QString &trade);
    void loadDataLose();
    void moveSelectedTradeLabel();
    void showJobTable();
    void didSelectRow(int row);

protected:
    void viewDidDisappear(bool animated) override;

private:
    void setUpJobs();
    void reloadRows();
    TradeRow row(int index, bool highlights) const;
    // The fonts the rows are set in, made once for a list rather than again for each row.
    struct RowFonts
    {
        QFont name;     // an industry's name, a job's title
        QFont words;    // the salary's words
        QFont currency; // its currency sign
        QFont figure;   // its figure
        int titleLine = 0; // the line spacing of a job's title
    };
    static RowFonts rowFonts();
    TradeRow industryRow(const QString &name, int index, const RowFonts &fonts) const;
    TradeRow jobRow(const QJsonObject &job, int index, const RowFonts &fonts) const;
    qreal bandTextTop(int index, qreal height) const;
    // The list's top: its exact place (half points kept), the whole point the list widget starts at,
    // and what lies between them (where the rows' bands start inside it).
    qreal exactTableTop() const;
    int tableTop() const;
    qreal rowOffset() const;
    QRectF splitLineFrame(int tableY) const;
    void placeTable(int tableY);

    WeakDelegate<FSelectTradeViewControllerlDelegate> m_delegate;
    PlacedLabel *m_titleLabel = nullptr;
    QScrollArea *m_tableView = nullptr;
    TradeRowsView *m_rowsView = nullptr;
    RuleView *m_splitLine = nullptr;
    PlacedLabel *m_selectedTradeLabel = nullptr;
    QLabel *m_jobTitleLabel = nullptr;
    bool m_takesTouches = true;
    // The careers of the chosen trade, in one answer.
    PagedList *m_jobs = nullptr;
};
