#pragma once

#include "Controller/BaseViewController.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <memory>
#include <optional>

class CountingLabel;
class HomeItemButton;
class QJsonObject;
class QPushButton;
class RecommendCounter;
class QScrollArea;

// The target dashboard: four tiles (score, intent, personality type, collected careers), each leading
// to the screen that edits it, and a results panel with the numbers of recommended schools and majors,
// whose halves open the recommended lists on their tab. It refreshes on
// "Notification_Home_Refresh_Data". A failed totals or count request keeps the figures shown.
class HomeV3ViewController : public BaseViewController
{
    Q_OBJECT

public:
    explicit HomeV3ViewController(QObject *parent = nullptr);
    ~HomeV3ViewController() override;

    QList<QColor> colorArr;
    // The totals request's dictionary, lent to the intent filter screen, which edits it in place.
    std::shared_ptr<QVariantMap> paramDict;
    bool isShouldOpenMajor = false;
    bool isShouldRefreshCollectData = false;

    void configureData() override;
    void initUI() override;

    void refreshItemButtonData();
    int calcTargetCount() const;
    void getRecommendData();
    void refreshResult();
    void getCollectionData();
    void refreshData();
    void handleCollectJob();
    void clickAction(int tag);
    void gotoInput();
    void gotoTarget();
    void gotoTest();
    void gotoEmployment();
    // p: the tap's position in the results panel.
    void gotoShowRecommendResult(const QPointF &p);

    HomeItemButton *itemButton(int tag) const;
    QScrollArea *mainScrollView() const;
    QWidget *centerBGView() const;
    QWidget *resultView() const;
    CountingLabel *schoolCountLabel() const;
    CountingLabel *majorCountLabel() const;
    QPushButton *schoolResultButton() const;
    QPushButton *majorResultButton() const;
    // Totals requests sent so far.
    int totalsRequests() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void fillTile(int tag, const QString &main, const QString &sub);
    void emptyTile(int tag);
    void showTotals(qint64 schools, qint64 majors);
    void keepTotals(const QString &why);
    void applyCollectionCount(const std::optional<QJsonObject> &answer);
    void setTile13(qint64 jobs);
    qreal s() const;

    QScrollArea *m_mainScrollView = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_centerBGView = nullptr;
    QWidget *m_resultView = nullptr;
    CountingLabel *m_schoolCountLabel = nullptr;
    CountingLabel *m_majorCountLabel = nullptr;
    QPushButton *m_schoolResultButton = nullptr;
    QPushButton *m_majorResultButton = nullptr;
    QList<HomeItemButton *> m_tiles;
    RecommendCounter *m_counter = nullptr;
};
