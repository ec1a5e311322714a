#pragma once

#include "Controller/BaseViewController.h"
#include "View/HXInfiniteScrollView.h"

#include <QJsonObject>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class BannerInfo;
class HomeRankingsView;
class HomeToolsView;
class QPushButton;
class QScrollArea;
class RankInfo;
class RoundedGroundView;

// The earliest home screen: one scrolling page with the banner carousel, six tools that open the
// web host's tool pages and the ranking sections whose pictures open their pages. The bar holds
// the search and the province. The last good banner and ranking answers are kept on the device, so
// the page still has content when the server cannot be reached.
class HomeViewController : public BaseViewController
{
    Q_OBJECT

public:
    static constexpr int kActionCount = 6;
    static constexpr qreal kActionAreaHeight = 200;
    static constexpr qreal kActionSpacing = 30;
    static constexpr qreal kDividerHeight = 13.3;
    static constexpr qreal kContentBottom = 44;
    static constexpr const char *kSelectType = "home";

    struct Action
    {
        const char *titleKey;
        const char *image;
        const char *path;
    };
    static const Action kActions[kActionCount];

    explicit HomeViewController(QObject *parent = nullptr);
    ~HomeViewController() override;

    // Sizes from the screen width W: rows W / 2, the banner 3 W / 8.
    qreal rowHeight() const { return m_rowHeight; }
    qreal bannerHeight() const { return m_bannerHeight; }

    std::optional<QList<std::shared_ptr<BannerInfo>>> bannerList;
    std::optional<QList<std::shared_ptr<RankInfo>>> rankList;

    QScrollArea *mainView() const { return m_mainView; }
    HXInfiniteScrollView *bannerView() const { return m_bannerView; }
    // The six tools, painted in one view.
    HomeToolsView *actionView() const { return m_actionView; }
    // The ranking sections, painted in one view.
    HomeRankingsView *rankingsView() const { return m_rankingsView; }
    QPushButton *locationButton() const { return m_locationButton; }

    void configureData() override;
    void initUI() override;
    void getRankData();
    void getBannerData();
    // The offline copies of both answers, in place of what was answered.
    void loadCacheData();
    void initActionView();
    void initBannerView();
    void initRankingView();
    void initLocation();

    void clickActionButton(int tag);
    void clickBanner(QObject *sender);
    // A section's title opens the section's page, a ranking its own.
    void clickRankSection(int section);
    void clickRanking(int section, int row);
    void clickSearch();
    void clickSelectLocation();
    void updateSelectedLocation(const QVariant &object);
    void openURLOnWebView(const QString &address);
    // The address of a tool page: the web host, "/" and the page's path.
    static QString toolPageAddress(const QString &path);

signals:
    // Both answers (or failures) are in and the page is built.
    void contentBuilt();

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void handleRankAnswer(const std::optional<QJsonObject> &answer);
    void handleBannerAnswer(const std::optional<QJsonObject> &answer);
    void loadCachedBanners();
    void loadCachedRanks();
    void buildContent();
    void layoutContent();
    int contentWidth();
    void setLocationTitle(const QString &province);
    void onDeviceProvince(const QString &province);

    qreal m_rowHeight = 0;
    qreal m_bannerHeight = 0;
    QScrollArea *m_mainView = nullptr;
    RoundedGroundView *m_content = nullptr;
    QPointer<HXInfiniteScrollView> m_bannerView;
    HomeToolsView *m_actionView = nullptr;
    int m_dividerMark = -1; // the grey band above the rankings, one of the content's marks
    HomeRankingsView *m_rankingsView = nullptr;
    QPushButton *m_locationButton = nullptr;
    bool m_built = false;
};
