#pragma once

#include "Controller/BaseViewController.h"
#include "View/HXInfiniteScrollView.h"
#include "ui/AttributedString.h"
#include "ui/PaintedItems.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <QJsonObject>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class BannerInfo;
class HomeToolsView;
class QAbstractButton;
class QPushButton;
class QScrollArea;
class RankInfo;

// A ranking section's header: white, the blue marker down its left edge, the section's title button,
// and at the right "more" beside its arrow. It paints the marker, "more" and the arrow itself (a view
// for each cost its making, polish and paint in every header at each open); screen readers hear
// "more" as a text after the title, where it is seen.
class RankSectionHeader : public QWidget, public PaintedItemSource
{
public:
    RankSectionHeader(const QRectF &marker, const AttributedString &more, const QRectF &moreFrame,
                      const QPixmap &arrow, const QRectF &arrowFrame, QWidget *parent = nullptr);

    QRectF markerFrame() const { return m_markerFrame; }
    const AttributedString &more() const { return m_more; }
    QRectF moreFrame() const { return m_moreFrame; }
    QPixmap arrowImage() const { return m_arrow; }
    QRectF arrowFrame() const { return m_arrowFrame; }

    // PaintedItemSource: "more", after the title's button.
    int paintedItemCount() const override { return 1; }
    QRect paintedItemRect(int) const override { return m_moreFrame.toAlignedRect(); }
    QString paintedItemName(int) const override { return m_more.string(); }
    QAccessible::Role paintedItemRole(int) const override { return QAccessible::StaticText; }
    int paintedItemWidgetsBefore(int) const override { return 1; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF m_markerFrame;
    AttributedString m_more;
    QRectF m_moreFrame;
    QPixmap m_arrow;
    QRectF m_arrowFrame;
};

// The earliest home screen: one scrolling page with the banner carousel, six tools that open the
// web host's tool pages and the ranking sections whose pictures open their pages. The bar holds
// the search and the province. The last good banner and ranking answers are kept on the device, so
// the page still has content when the server cannot be reached.
class HomeViewController : public BaseViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kActionCount = 6;
    static constexpr qreal kActionAreaHeight = 200;
    static constexpr qreal kActionSpacing = 30;
    static constexpr qreal kDividerHeight = 13.3;
    static constexpr qreal kSectionHeaderHeight = 35.6;
    static constexpr qreal kContentBottom = 44;
    // The section header's "more": its button's inset from the right edge, its width, and how far its
    // title is moved to the left of its place beside the arrow.
    static constexpr qreal kMoreButtonInset = 30;
    // The section marker's distance from the header's top and bottom.
    static constexpr qreal kMarkerInset = 8;
    static constexpr qreal kMoreButtonWidth = 50;
    static constexpr qreal kMoreTitleShift = 80;
    static constexpr const char *kSelectType = "home";
    // The object name of a ranking section's title button.
    static constexpr const char *kSectionTitleName = "homeRankSectionTitle";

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
    TableView *rankTableView() const { return m_rankTableView; }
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
    void clickRanking(QObject *sender);
    void clickSearch();
    void clickSelectLocation();
    void updateSelectedLocation(const QVariant &object);
    void openURLOnWebView(const QString &address);
    // The address of a tool page: the web host, "/" and the page's path.
    static QString toolPageAddress(const QString &path);

    int numberOfSections(TableView *table) override;
    int numberOfRows(TableView *table, int section) override;
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    qreal heightForHeader(TableView *table, int section) override;
    QWidget *viewForHeader(TableView *table, int section) override;
    void didSelectRow(TableView *table, const TableViewIndexPath &indexPath) override;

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
    // The rankings table's height: its content's, or before it has rows, what they will measure.
    qreal rankTableHeight() const;
    int contentWidth();
    void setLocationTitle(const QString &province);
    void paintSectionTitle(QAbstractButton *title);
    void onDeviceProvince(const QString &province);

    qreal m_rowHeight = 0;
    qreal m_bannerHeight = 0;
    QScrollArea *m_mainView = nullptr;
    QWidget *m_content = nullptr;
    QPointer<HXInfiniteScrollView> m_bannerView;
    HomeToolsView *m_actionView = nullptr;
    QWidget *m_dividerView = nullptr;
    QPointer<TableView> m_rankTableView;
    QPushButton *m_locationButton = nullptr;
    bool m_built = false;
};
