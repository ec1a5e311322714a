#pragma once

#include <QFont>

#include "Controller/BaseViewController.h"
#include "Network/BaseRequestInfo.h"
#include "ui/PagedList.h"

#include <QJsonObject>
#include <QPointer>
#include <QRect>
#include <optional>

class NodeTableView;

// What the tab pages of the school, major and school-major pages share: the school id whose setting
// starts the request (on the pages that ask by school), a node table as high as its content (the
// page around it scrolls), the height report after every reload that changes it and on appearance,
// and a failure shown with a reload inside the tab.
class SchoolTabViewController : public BaseViewController
{
    Q_OBJECT

public:
    explicit SchoolTabViewController(QObject *parent = nullptr);
    ~SchoolTabViewController() override;

    QString schId() const { return m_schId; }
    // Stores the id and starts the request at once.
    void setSchId(const QString &schId);

    // The tab's table; asking for it loads the tab's view.
    NodeTableView *tableView();
    // The height last reported (-1 before any).
    double reportedHeight() const { return m_reportedHeight; }

    void reloadCurrentViewData() override;

    // Set by the page while the tab is out of sight: its answers are kept, not built, and the last one
    // is built when the page shows the tab (waits false).
    void setWaitsUntilShown(bool waits);
    bool waitsUntilShown() const { return m_waitsUntilShown; }
    bool hasKeptAnswer() const { return m_keptAnswer.has_value(); }
    // Where the tab's view goes once it is loaded: a tab out of sight loads its view only when first
    // shown (or asked for), so a page's first frame builds the shown tab alone. Hidden until shown.
    void setHost(QWidget *host, const QRect &frame);
    // The tab's panel for "no data", when it has one.
    QWidget *noDataView() const { return m_noDataPanel; }
    // The fonts its rows draw in: the page loads them while idle, so that the tab's first showing
    // does not wait on the font files.
    virtual QList<QFont> rowFonts() const { return {}; }

signals:
    // The page's content height, for the school page that made it.
    void contentHeightReported(double height);

protected:
    QWidget *loadView() override;
    void initUI() override;
    void viewDidAppear(bool animated) override;

    // Sends the tab's request through load().
    virtual void sendRequest() = 0;
    // Builds the rows from the answer's "data".
    virtual void buildRows(const QJsonObject &data) = 0;

    // Sends a request whose answer replaces the rows: an answer to an older request is dropped, a
    // failure shows the reload view, else the rows are built and the height reported.
    void load(std::function<void(const PagedList::Done &done)> send);
    // Takes an answer at once (one the page already has), dropping any request still on its way.
    void show(const std::optional<QJsonObject> &answer);
    // The student's track and score with this school, as the tab requests send them.
    BaseRequestInfo profileRequestInfo() const;
    // Opens the school-major page of a row holding "major_id" and "major_name".
    void openSchoolMajor(const QVariantMap &major);
    // Sizes the page to its table and reports the height (the reload view's height on a failure).
    void reportHeight();
    // The height to report when the request did not fail: the no-data panel's while it shows, else
    // the table's content height.
    virtual double loadedContentHeight() const;
    // The notice that carries the height to the page.
    virtual QString switchTabNotificationName() const;
    // Makes the tab's no-data panel: grey, as large as the tab, one centred message, hidden.
    void makeNoDataPanel(const QString &textKey);
    // Shows the panel in place of the table, or the table again.
    void showNoDataPanel(bool shown);

private:
    // An answer of the request in force: built now, or kept while the tab waits to be shown.
    void accept(const std::optional<QJsonObject> &answer);
    void apply(const std::optional<QJsonObject> &answer);

    QString m_schId;
    QPointer<QWidget> m_host;
    QRect m_hostFrame;
    bool m_waitsUntilShown = false;
    std::optional<std::optional<QJsonObject>> m_keptAnswer;
    NodeTableView *m_tableView = nullptr;
    QWidget *m_noDataPanel = nullptr;
    PagedList *m_rows = nullptr;
    double m_reportedHeight = -1;
    bool m_failed = false;
    bool m_applying = false;
};
