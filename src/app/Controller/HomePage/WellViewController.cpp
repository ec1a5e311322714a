#include "WellViewController.h"

#include "Controller/Search/SearchMajorViewController.h"
#include "Controller/Search/SearchSchoolViewController.h"
#include "Controller/Search/SearchViewController.h"

#include "Controller/HTML5/ActivityViewController.h"
#include "Controller/HTML5/WebContentViewController.h"
#include "Controller/HomePage/SharedViewsDemoViewController.h"
#include "Controller/Form/FormListViewController.h"
#include "Controller/V3/HomeV3ViewController.h"
#include "Controller/Ranking/RankingViewController.h"
#include "Network/ServerUtil.h"
#include "Controller/V3/InputViewController.h"
#include "Util/ToolsUtil.h"
#include "Controller/V3/TargetViewController.h"
#include "InfoCellListViewController.h"
#include "Controller/School/SchoolViewController.h"
#include "foundation/Strings.h"

#include "ui/Fonts.h"
#include "ui/NavigationController.h"

#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

WellViewController::WellViewController(QObject *parent)
    : BaseViewController(parent)
{
    setTitle(Strings::localized(QStringLiteral("tab_home")));
}

QPushButton *WellViewController::scoreEntryButton() const
{
    return m_scoreEntryButton;
}

void WellViewController::initUI()
{
    auto *column = new QVBoxLayout(view());
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    auto *label = new QLabel(title(), view());
    label->setObjectName(QStringLiteral("placeholderTitle"));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(Fonts::systemFont(15));
    label->setStyleSheet(QStringLiteral("color: rgb(181, 181, 181);"));
    column->addWidget(label);

    m_scoreEntryButton = addEntry(QStringLiteral("home_entry_score"));
    connect(m_scoreEntryButton, &QPushButton::clicked, this, [this] {
        NavigationController *nav = navigationController();
        if (!nav)
            return;
        auto *input = new InputViewController;
        input->setHidesBottomBarWhenPushed(true);
        nav->pushViewController(input, true);
    });

    // Stand-in entry to a sample school's page until the recommended lists open it.
    QPushButton *school = addEntry(QStringLiteral("school_entry_sample"));
    school->setObjectName(QStringLiteral("sampleSchoolEntry"));
    connect(school, &QPushButton::clicked, this, [this] {
        if (NavigationController *nav = navigationController()) {
            auto *screen = new SchoolViewController;
            screen->schId = InfoCellListViewController::kSampleSchoolId;
            screen->setHidesBottomBarWhenPushed(true);
            nav->pushViewController(screen, true);
        }
    });

    // Stand-in entry of the target dashboard until the home tab is built.
    m_dashboardButton = addEntry(QStringLiteral("home_entry_dashboard"));
    m_dashboardButton->setObjectName(QStringLiteral("dashboardEntry"));
    connect(m_dashboardButton, &QPushButton::clicked, this, [this] { gotoDashboard(); });

    // Stand-in entry to the information cells until the school, major and career pages exist.
    QPushButton *infoCells = addEntry(QStringLiteral("info_cells_entry"));
    infoCells->setObjectName(QStringLiteral("infoCellsEntry"));
    connect(infoCells, &QPushButton::clicked, this, [this] {
        if (NavigationController *nav = navigationController()) {
            auto *screen = new InfoCellListViewController;
            screen->setHidesBottomBarWhenPushed(true);
            nav->pushViewController(screen, true);
        }
    });

    // Stand-in entry until the target dashboard opens the intent filter screen.
    QPushButton *target = addEntry(QStringLiteral("target_title"));
    target->setObjectName(QStringLiteral("targetEntry"));
    connect(target, &QPushButton::clicked, this, [this] {
        if (NavigationController *nav = navigationController())
            nav->pushViewController(new TargetViewController, true);
    });

    // Stand-in entry: the shared filter menu, tab strip, catalogue cells and picker at work.
    QPushButton *sharedViews = addEntry(QStringLiteral("shared_views_demo_title"));
    sharedViews->setObjectName(QStringLiteral("sharedViewsDemoEntry"));
    connect(sharedViews, &QPushButton::clicked, this, [this] {
        NavigationController *nav = navigationController();
        if (!nav)
            return;
        auto *demo = new SharedViewsDemoViewController;
        demo->setHidesBottomBarWhenPushed(true);
        nav->pushViewController(demo, true);
    });

    // Stand-in entry of the form list until the home tab is built.
    QPushButton *forms = addEntry(QStringLiteral("home_entry_forms"));
    forms->setObjectName(QStringLiteral("formListEntry"));
    connect(forms, &QPushButton::clicked, this, [this] {
        if (NavigationController *nav = navigationController())
            nav->pushViewController(new FormListViewController, true);
    });
    // Stand-in entries of the keyword search, the school finder and the major catalogue until the
    // home tab's tool grid opens them.
    const auto searchEntry = [this](const QString &titleKey, const QString &name, auto make) {
        QPushButton *entry = addEntry(titleKey);
        entry->setObjectName(name);
        connect(entry, &QPushButton::clicked, this, [this, make] {
            if (NavigationController *nav = navigationController())
                nav->pushViewController(make(), true);
        });
    };
    searchEntry(QStringLiteral("home_entry_search"), QStringLiteral("searchEntry"), [] { return new SearchViewController; });
    searchEntry(QStringLiteral("search_school_title"), QStringLiteral("schoolFinderEntry"),
                [] { return new SearchSchoolViewController; });
    searchEntry(QStringLiteral("search_major_title"), QStringLiteral("majorCatalogueEntry"),
                [] { return new SearchMajorViewController; });
    addWebEntries();
    column->addStretch(1);
}

QPushButton *WellViewController::dashboardButton() const
{
    return m_dashboardButton;
}

void WellViewController::gotoDashboard(bool animated)
{
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    auto *dashboard = new HomeV3ViewController;
    dashboard->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(dashboard, animated);
}

void WellViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    const bool first = !m_appeared;
    m_appeared = true;
    if (first && opensDashboardWithoutScore && !ToolsUtil::getUserConfig().contains(QStringLiteral("user_last_score")))
        gotoDashboard(false);
}

void WellViewController::addWebEntries()
{
    // Stand-in entries to the web host's pages until the home tool grid and the campaign pop-up exist.
    const auto host = [] {
        QString h = ServerUtil::webHost();
        if (h.endsWith(QLatin1Char('/')))
            h.chop(1);
        return h;
    };
    const auto push = [this](ViewController *screen) {
        NavigationController *nav = navigationController();
        if (!nav) {
            screen->deleteLater();
            return;
        }
        screen->setHidesBottomBarWhenPushed(true);
        nav->pushViewController(screen, true);
    };
    const QList<QPair<QString, QString>> rankings{
        {QStringLiteral("market_school_ranking"), QStringLiteral("tools/school_ranking_list")},
        {QStringLiteral("market_major_ranking"), QStringLiteral("tools/major_ranking_list")}};
    for (const auto &[key, path] : rankings) {
        QPushButton *entry = addEntry(key);
        entry->setObjectName(key + QStringLiteral("Entry"));
        connect(entry, &QPushButton::clicked, this, [host, push, path] {
            auto *ranking = new RankingViewController;
            ranking->url = QStringLiteral("%1/%2").arg(host(), path);
            push(ranking);
        });
    }
    QPushButton *sameScore = addEntry(QStringLiteral("home_title_same_score"));
    sameScore->setObjectName(QStringLiteral("sameScoreEntry"));
    connect(sameScore, &QPushButton::clicked, this, [host, push] {
        auto *page = new WebContentViewController;
        const QString score = ToolsUtil::getUserConfig().value(QStringLiteral("user_last_score")).toString();
        page->url = QStringLiteral("%1/tools/analyze/analysis_report_v2?score=%2")
                        .arg(host(), QString::fromLatin1(QUrl::toPercentEncoding(score)));
        page->setTitle(Strings::localized(QStringLiteral("home_title_same_score")));
        push(page);
    });
    QPushButton *activity = addEntry(QStringLiteral("web_entry_activity"));
    activity->setObjectName(QStringLiteral("activityEntry"));
    connect(activity, &QPushButton::clicked, this, [host, push] {
        auto *page = new ActivityViewController;
        page->url = host() + QStringLiteral("/activity/summer");
        push(page);
    });
}

QPushButton *WellViewController::addEntry(const QString &titleKey)
{
    const QString text = Strings::localized(titleKey);
    auto *button = new QPushButton(text, view());
    button->setAccessibleName(text);
    button->setFont(Fonts::systemFont(15));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(44);
    view()->layout()->addWidget(button);
    return button;
}
