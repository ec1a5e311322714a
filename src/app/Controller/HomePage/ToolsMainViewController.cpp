#include "ToolsMainViewController.h"

#include "Controller/HTML5/WebContentViewController.h"
#include "Controller/HomePage/SearchScoreLineViewController.h"
#include "Controller/Ranking/RankingMainViewController.h"
#include "Controller/Search/SearchMajorViewController.h"
#include "Controller/Search/SearchSchoolViewController.h"
#include "Controller/Search/SearchViewController.h"
#include "Controller/TabBarPush.h"
#include "View/ToolsGridView.h"
#include "foundation/Strings.h"
#include "ui/BarButtonItem.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/PointerScroller.h"
#include "ui/Screen.h"
#include "ui/ScrollView.h"
#include "ui/ViewBackground.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>
#include <iterator>

namespace {

struct Tool
{
    const char *titleKey;
    const char *icon;
    const char *event;
};

// In grid order; a tool's tag is 10 + its index.
constexpr Tool kTools[] = {
    {"tools_search_score", "findscores_icon", "tools_score"},
    {"tools_search_school", "findschool_icon", "tools_find_sch"},
    {"tools_search_major", "findmajor_icon", "tools_find_maj"},
    {"tools_ranking", "findranking_icon", "tools_ranks"},
};
constexpr int kFirstTag = 10;

} // namespace

ToolsMainViewController::ToolsMainViewController(QObject *parent)
    : BaseViewController(parent)
{
}

double ToolsMainViewController::buttonSide(double screenWidth)
{
    return (screenWidth - kGap * (kColumns + 1)) / kColumns;
}

void ToolsMainViewController::configureData()
{
    m_titleArr.clear();
    m_iconArr.clear();
    for (const Tool &tool : kTools) {
        m_titleArr << Strings::localized(QString::fromLatin1(tool.titleKey));
        m_iconArr << QString::fromLatin1(tool.icon);
    }
}

void ToolsMainViewController::initUI()
{
    // The ground through the palette: a sheet of the view's own would restyle the whole grid each time
    // the view is placed in its navigation controller, and style every button through the sheet.
    ViewBackground::fill(view(), QColor(246, 246, 246));
    m_searchItem = new BarButtonItem(QStringLiteral("icon_search"), Strings::localized(QStringLiteral("tools_search")));
    connect(m_searchItem, &QAbstractButton::clicked, this, [this] { gotoSearch(); });
    navigationItem()->setLeftBarButtonItem(m_searchItem);

    // The screen's view lies between the bars here, so the grid's area is the whole view.
    auto *scroll = new ScrollView(view());
    scroll->scroller()->setShowsIndicators(false);
    m_mainScrollView = scroll;
    m_mainScrollView->setObjectName(QStringLiteral("toolsScroll"));
    m_grid = new ToolsGridView;
    m_grid->setObjectName(QStringLiteral("toolsGrid"));
    m_mainScrollView->setWidget(m_grid);
    // The tab's grey shows through the scroll view and the grid, both cleared rather than made
    // transparent by a style sheet: one on either styles the grid through the sheet at each polish
    // and paint. (The scroll area made the grid fill its ground.)
    m_mainScrollView->viewport()->setAutoFillBackground(false);
    m_grid->setAutoFillBackground(false);

    const double side = buttonSide(Screen::width());
    QList<ToolsGridView::Tool> tools;
    QList<QRectF> frames;
    for (int i = 0; i < m_titleArr.size(); ++i) {
        ToolsGridView::Tool tool;
        tool.title = m_titleArr.at(i);
        if (i < m_iconArr.size()) {
            const QPixmap icon = Images::named(m_iconArr.at(i));
            tool.icon = QIcon(icon);
            tool.iconSize = icon.deviceIndependentSize().toSize();
        }
        tools << tool;
        const int row = i / kColumns;
        const int column = i % kColumns;
        frames << QRectF(kGap + column * (side + kGap), kGap * (row + 1) + row * side, side, side);
    }
    m_grid->setTitleColor(QColor(181, 181, 181));
    m_grid->setTitleFont(Fonts::systemFont(14));
    m_grid->setTools(tools, frames, side);
    connect(m_grid, &ToolsGridView::toolPressed, this, [this](int index) { clickAction(kFirstTag + index); });
    view()->installEventFilter(this);
    layoutViews();
}

void ToolsMainViewController::layoutViews()
{
    if (!m_mainScrollView)
        return;
    m_mainScrollView->setGeometry(view()->rect());
    // The grid is as wide as the scroll view and ends at the last tool, or half a point
    // below the visible area once the screen has appeared, so the grid always yields to a drag.
    const int tools = m_grid->toolCount();
    const int gridBottom = tools == 0 ? 0 : m_grid->toolRect(tools - 1).bottom() + 1;
    const int least = hasAppeared() ? int(std::ceil(view()->height() + 0.5)) : 0;
    m_grid->resize(view()->width(), qMax(gridBottom, least));
}

bool ToolsMainViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::Resize)
        layoutViews();
    return BaseViewController::eventFilter(watched, event);
}

void ToolsMainViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    layoutViews();
}

void ToolsMainViewController::clickAction(int tag)
{
    const int index = tag - kFirstTag;
    if (index < 0 || index >= int(std::size(kTools)))
        return;
    addAnalyticsEvent(QString::fromLatin1(kTools[index].event));
    switch (index) {
    case 0:
        TabBarPush::pushHidingBottomBar(this, new SearchScoreLineViewController);
        break;
    case 1:
        TabBarPush::pushHidingBottomBar(this, new SearchSchoolViewController);
        break;
    case 2:
        TabBarPush::pushHidingBottomBar(this, new SearchMajorViewController);
        break;
    case 3:
        TabBarPush::pushHidingBottomBar(this, new RankingMainViewController);
        break;
    default:
        break;
    }
}

void ToolsMainViewController::gotoSearch()
{
    addAnalyticsEvent(QStringLiteral("tools_search"));
    TabBarPush::pushHidingBottomBar(this, new SearchViewController);
}

void ToolsMainViewController::openURLOnWebView(const QString &address)
{
    auto *page = new WebContentViewController;
    page->url = address;
    TabBarPush::pushHidingBottomBar(this, page);
}
