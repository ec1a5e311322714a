/*
 * Builds a dashboard of four tiles, tagged 10 to 13, over a results panel, and fills both from the
 * stored user config, the recommendation filter and two network requests. configureData must run
 * before initUI, which reads colorArr and writes through paramDict. A totals request goes from
 * getRecommendData through m_counter and comes back in showTotals or keepTotals, which slide the
 * panel out through refreshResult. Collection counts take their own path: getCollectionData asks,
 * applyCollectionCount stores them in the config, and setTile13 draws the careers tile. Taps on a
 * tile pass its tag to clickAction, which pushes the matching screen.
 */
#include "HomeV3ViewController.h"

#include "Controller/Career/CareerMainViewController.h"
#include "Controller/Test/TestMainViewController.h"
#include "Controller/V3/InputViewController.h"
#include "Controller/V3/RecommendSchMajorViewController.h"
#include "Controller/V3/TargetViewController.h"
#include "Network/UserNetworkUtil.h"
#include "Service/RecommendCounter.h"
#include "Util/RecommendFilter.h"
#include "Util/ToolsUtil.h"
#include "View/HomeItemButton.h"
#include "foundation/ModelReader.h"
#include "foundation/Strings.h"
#include "ui/Animations.h"
#include "ui/CountingLabel.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/PlainLabel.h"
#include "ui/Screen.h"
#include "ui/ScrollView.h"
#include "ui/ViewBackground.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString kNotificationCollectJob = QStringLiteral("Notification_Collect_Job");
// Index i here belongs to tile tag 10 + i and to colorArr[i], so a change of order must be made in
// both lists and in clickAction.
const char *const kCaptionKeys[4] = {"home_item_score", "home_item_intent", "home_item_test", "home_item_employment"};

// Reads a text from the user config; a missing or null value gives an empty string, so callers
// test with isEmpty().
QString user(const QString &key)
{
    const QVariant v = ToolsUtil::getUserConfig().value(key);
    return ToolsUtil::checkIsNull(v) ? QString() : v.toString();
}

// Tests for the key alone: a key stored with a null value still counts as present, unlike in
// user().
bool hasUser(const QString &key)
{
    return ToolsUtil::getUserConfig().contains(key);
}

void colourLabel(QLabel *label, const QColor &c)
{
    PlainLabel::setColor(label, c);
}

// The results panel: white, with a half-point light grey edge inside its bounds. Painted here: a style
// sheet on the panel would send every label in it through the style-sheet machinery, on each refresh's
// hide and show. Its height may end on a half point; the widget is a whole point taller and leaves the
// rest unpainted.
class ResultPanel : public QWidget
{
public:
    explicit ResultPanel(QWidget *parent) : QWidget(parent) {}

    // Takes the height to paint, which may be less than the widget's; 0 or below means the full
    // widget height.
    void setPanelHeight(qreal height)
    {
        m_height = height;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        constexpr qreal kHairline = 0.5;
        const QColor edge(235, 235, 235);
        // QRectF keeps true edges, so bottom() is top plus height: with 182.5 painted points the
        // lower edge line covers 182 to 182.5. The integer QRect would give one less.
        const QRectF r(0, 0, width(), m_height > 0 ? m_height : height());
        QPainter painter(this);
        painter.fillRect(r, Qt::white);
        painter.fillRect(QRectF(r.left(), r.top(), r.width(), kHairline), edge);
        painter.fillRect(QRectF(r.left(), r.bottom() - kHairline, r.width(), kHairline), edge);
        painter.fillRect(QRectF(r.left(), r.top(), kHairline, r.height()), edge);
        painter.fillRect(QRectF(r.right() - kHairline, r.top(), kHairline, r.height()), edge);
    }

private:
    qreal m_height = 0;
};

} // namespace

// The counter is a child of this controller and is destroyed with it. Both of its outcomes are
// connected here, before initUI can send the first request.
HomeV3ViewController::HomeV3ViewController(QObject *parent)
    : BaseViewController(parent)
    , m_counter(new RecommendCounter(this))
{
    setTitle(Strings::localized(QStringLiteral("home_title")));
    connect(m_counter, &RecommendCounter::counted, this, &HomeV3ViewController::showTotals);
    connect(m_counter, &RecommendCounter::failed, this, &HomeV3ViewController::keepTotals);
}

HomeV3ViewController::~HomeV3ViewController()
{
    addAnalyticsEvent(QStringLiteral("bpth_back"));
}

// The layout scale: 1.0 on a screen 375 points wide, about 0.853 on one of 320. Lengths multiplied
// by it grow with the screen; the plain numbers in initUI stay fixed.
qreal HomeV3ViewController::s() const
{
    return Screen::width() / 375.0;
}

void HomeV3ViewController::configureData()
{
    colorArr = {QColor(0, 175, 240), QColor(245, 166, 35), QColor(60, 92, 150), QColor(43, 198, 119)};
    paramDict = std::make_shared<QVariantMap>();
}

void HomeV3ViewController::initUI()
{
    const qreal k = s();
    const int w = Screen::width();
    m_mainScrollView = new ScrollView(view());
    m_mainScrollView->setObjectName(QStringLiteral("homeScrollView"));
    m_content = new QWidget;
    ViewBackground::fill(m_content, QColor(246, 246, 246));

    const qreal F = 112 * k, E = 96 * k, G = 68 * k;
    // The width left beside two tiles, shared as three equal gaps. At 375 points F is 112, so H is
    // 151 / 3 = 50.33 and the columns start at 50 and 212 after truncation.
    const qreal H = (w - 2 * F) / 3;

    m_centerBGView = new QWidget(m_content);
    m_centerBGView->setAutoFillBackground(true);
    QPalette white = m_centerBGView->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_centerBGView->setPalette(white);

    // The results panel lies behind the tile panel: made first.
    m_resultView = new ResultPanel(m_content);
    m_resultView->setObjectName(QStringLiteral("homeResultView"));
    // The tile panel was created before the results panel, so this raise is what puts it on top.
    // refreshResult depends on it: the results start hidden behind the tiles and slide out below
    // them.
    m_centerBGView->raise();

    qreal panelBottom = 0;
    for (int i = 0; i < 4; ++i) {
        auto *tile = new HomeItemButton(m_centerBGView);
        const int col = i % 2, row = i / 2;
        const qreal x = col == 0 ? H : 2 * H + F;
        const qreal y = E + row * (F + G);
        tile->setGeometry(int(x), int(y), int(F), int(F));
        tile->setProperty("tag", 10 + i);
        tile->setCaption(Strings::localized(QString::fromLatin1(kCaptionKeys[i])));
        tile->setObjectName(QStringLiteral("homeTile%1").arg(10 + i));
        // The index is captured by value, so each tile keeps its own tag after the loop has moved
        // on.
        connect(tile, &QPushButton::clicked, this, [this, i] { clickAction(10 + i); });
        m_tiles.append(tile);
        // Must follow the append: emptyTile finds the tile through m_tiles and does nothing for a
        // tag that is not there yet.
        emptyTile(10 + i);

        auto *caption = new QLabel(Strings::localized(QString::fromLatin1(kCaptionKeys[i])), m_centerBGView);
        caption->setAlignment(Qt::AlignCenter);
        caption->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 14));
        colourLabel(caption, colorArr[i]);
        caption->setGeometry(int(x), int(y + F + 14), int(F), 20);
        // Ends up as the bottom of the second row. At scale 1 that is 96 + 180 + 112 = 388, and
        // the 52 points added below, which hold the row's captions, make the panel 440 high.
        panelBottom = y + F;
    }
    const int panelHeight = int(panelBottom + 52 * k);
    m_centerBGView->setGeometry(0, 0, w, panelHeight);

    const qreal panelPoints = 182.5 * k;
    // Widgets have whole-point sizes, so 182.5 is rounded up to 183 here and the exact height is
    // handed to the panel's painting further down.
    const int resultHeight = int(std::ceil(panelPoints));
    const int rw = w - 30;
    auto *title = new QLabel(Strings::localized(QStringLiteral("home_alert_find_result")), m_resultView);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 14));
    colourLabel(title, QColor(181, 181, 181));
    title->setGeometry(0, 0, rw, int(40 * k));

    const QFont totalFont = Fonts::fontWithName(QStringLiteral("HelveticaNeue-Thin"), 50 * k);
    const int totalHeight = QFontMetrics(totalFont).height();
    const int totalTop = int(40 * k + 12 * k);
    // Builds one counter with its caption in the left or right half of the results panel. The
    // caption's position follows the font's measured height, so a different font moves it along
    // instead of overlapping it.
    auto makeTotal = [&](int left, const char *captionKey) {
        auto *label = new CountingLabel(m_resultView);
        label->setFormat(QStringLiteral("%d"));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(totalFont);
        colourLabel(label, QColor(0, 175, 240));
        label->setGeometry(left, totalTop, rw / 2, totalHeight);
        auto *caption = new QLabel(Strings::localized(QString::fromLatin1(captionKey)), m_resultView);
        caption->setAlignment(Qt::AlignCenter);
        caption->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 13));
        colourLabel(caption, QColor(57, 57, 74));
        caption->setGeometry(left, totalTop + totalHeight + 10, rw / 2, 20);
        return label;
    };
    m_schoolCountLabel = makeTotal(0, "school");
    m_schoolCountLabel->setObjectName(QStringLiteral("homeSchoolTotal"));
    // Measured from the right edge because rw can be odd: with rw 345 each half is 172 wide, the
    // right one starts at 173, and the point left between them at 172 holds the divider.
    m_majorCountLabel = makeTotal(rw - rw / 2, "major");
    m_majorCountLabel->setObjectName(QStringLiteral("homeMajorTotal"));
    auto *divider = new QWidget(m_resultView);
    ViewBackground::fill(divider, QColor(220, 220, 220));
    divider->setGeometry(rw / 2, totalTop, 1, 60);

    // The two halves below the caption strip are buttons, so keyboards and screen readers reach them.
    auto makeHalf = [&](int left, const char *key) {
        auto *half = new QPushButton(m_resultView);
        half->setFlat(true);
        half->setCursor(Qt::PointingHandCursor);
        half->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
        half->setGeometry(left, int(40 * k), rw / 2, resultHeight - int(40 * k));
        half->setAccessibleName(Strings::localized(QString::fromLatin1(key)));
        // A click has no position of its own here, so the button's centre stands in for it. At
        // scale 1 the left centre is (85, 111) and the right one (258, 111);
        // gotoShowRecommendResult picks the list from x.
        connect(half, &QPushButton::clicked, this, [this, half] {
            gotoShowRecommendResult(QPointF(half->geometry().center()));
        });
        return half;
    };
    // The buttons are made after the counters and captions, so they are stacked above them and
    // receive the taps on the figures.
    m_schoolResultButton = makeHalf(0, "school");
    m_schoolResultButton->setObjectName(QStringLiteral("homeSchoolResult"));
    m_majorResultButton = makeHalf(rw - rw / 2, "major");
    m_majorResultButton->setObjectName(QStringLiteral("homeMajorResult"));

    // Lines the panel's bottom up with the tile panel's, at y 440 - 183 = 257 for scale 1, which
    // leaves it covered until refreshResult moves it.
    m_resultView->setGeometry(15, panelHeight - resultHeight, rw, resultHeight);
    // The member is declared as a plain QWidget, since ResultPanel is local to this source; the
    // cast holds because initUI creates exactly that type.
    static_cast<ResultPanel *>(m_resultView)->setPanelHeight(panelPoints);
    m_resultView->hide();

    auto *shadow = new QLabel(m_content);
    shadow->setScaledContents(true);
    shadow->setPixmap(Images::named(QStringLiteral("experience_projection")));
    // Straddles the tile panel's lower edge, 6 points on either side. Raised above both panels, it
    // stays visible while the results slide beneath it, and it lets taps through to whatever lies
    // under it.
    shadow->setGeometry(0, panelHeight - 6, w, 12);
    shadow->setAttribute(Qt::WA_TransparentForMouseEvents);
    shadow->raise();

    // Two points taller than the screen, so the scroll view has something to scroll even where the
    // panels would fit.
    m_content->setFixedSize(w, Screen::height() + 2);
    m_mainScrollView->setWidget(m_content);
    auto *fill = new QVBoxLayout(view());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_mainScrollView);

    // Comes after the labels are built, because the answer is written into them. The request also
    // refills paramDict, which refreshItemButtonData then counts, so it goes first.
    if (hasUser(QStringLiteral("user_wenli")))
        getRecommendData();
    refreshItemButtonData();
}

void HomeV3ViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    observe(RecommendFilter::kRefreshNotification, [this](const QVariant &) { refreshData(); });
    observe(kNotificationCollectJob, [this](const QVariant &) { handleCollectJob(); });
    // Both values are needed: refreshItemButtonData fills the score tile only when the score and
    // the stream are stored.
    if (!hasUser(QStringLiteral("user_last_score")) || !hasUser(QStringLiteral("user_wenli"))) {
        // Score entry goes over the dashboard before the student can use it; pushed once the
        // dashboard itself is on the stack.
        QPointer<HomeV3ViewController> self(this);
        QMetaObject::invokeMethod(
            this, [self] {
                if (self)
                    self->gotoInput();
            },
            Qt::QueuedConnection);
    }
}

void HomeV3ViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    const QVariantMap config = ToolsUtil::getUserConfig();
    // A signed-in user with a stored count sees it at once, without a request. Otherwise
    // getCollectionData decides; it returns early when nobody is signed in and leaves the tile as
    // it is.
    if (config.value(QStringLiteral("user_didLogin")).toBool() && config.contains(QStringLiteral("user_collect_job_count")))
        setTile13(config.value(QStringLiteral("user_collect_job_count")).toString().toLongLong());
    else
        getCollectionData();
    // Set by handleCollectJob, which only marks the change, so the reload waits until this screen
    // appears again.
    if (isShouldRefreshCollectData)
        refreshData();
}

// Gives a tile its colour, two texts and edit mark. An unknown tag is ignored, as itemButton
// returns null for it.
void HomeV3ViewController::fillTile(int tag, const QString &main, const QString &sub)
{
    HomeItemButton *tile = itemButton(tag);
    if (!tile)
        return;
    tile->setBGColor(colorArr.value(tag - 10));
    tile->setMainTitle(main);
    tile->setSubTitle(sub);
    tile->setShouldShowEditor(true);
}

void HomeV3ViewController::emptyTile(int tag)
{
    HomeItemButton *tile = itemButton(tag);
    if (!tile)
        return;
    tile->setEmptyLook();
    tile->setMainTitle(QString());
    tile->setSubTitle(QString());
    tile->setShouldShowEditor(false);
}

// Redraws tiles 10 to 12 from the stored config and filter; tile 13 is drawn by setTile13. Without
// both score and stream, tile 10 keeps its present look, while tiles 11 and 12 are emptied when
// their value is missing.
void HomeV3ViewController::refreshItemButtonData()
{
    const QVariantMap config = ToolsUtil::getUserConfig();
    if (config.contains(QStringLiteral("user_last_score")) && config.contains(QStringLiteral("user_wenli"))) {
        const QString location = ToolsUtil::getAppConfig().value(QStringLiteral("current_location")).toString();
        // Any stored value other than "wen" is labelled as the science stream.
        const bool wen = config.value(QStringLiteral("user_wenli")).toString() == QLatin1String("wen");
        fillTile(10, config.value(QStringLiteral("user_last_score")).toString(),
                 Strings::format(QStringLiteral("%@ - %@"), {location, wen ? QStringLiteral("文科") : QStringLiteral("理科")}));
    }
    const int n = calcTargetCount();
    if (n < 1)
        emptyTile(11);
    else
        fillTile(11, QString::number(n), Strings::localized(QStringLiteral("home_selected")));
    const QVariant result = config.value(QStringLiteral("cp_result"));
    const QString type = ToolsUtil::checkIsNull(result) ? QString() : result.toString();
    if (type.isEmpty())
        emptyTile(12);
    else
        fillTile(12, type, Strings::localized(QStringLiteral("home_type")));
}

// Counts afresh on each call, so changes made to the shared map by the intent screen show at the
// next tile refresh.
int HomeV3ViewController::calcTargetCount() const
{
    // paramDict holds the stored filter after every totals request; before the first one the stored
    // filter itself is what the tiles describe.
    if (paramDict && !paramDict->isEmpty())
        return RecommendFilter::intentCount(*paramDict);
    return RecommendFilter::intentCount(RecommendFilter::stored());
}

// Builds the request from the stored filter or its defaults and sends it. The contents of
// paramDict are replaced, not the pointer, so a TargetViewController that was lent the map keeps
// looking at the same one. paramDict must already exist.
void HomeV3ViewController::getRecommendData()
{
    QVariantMap body = RecommendFilter::storedOrDefaults(false);
    body.insert(QStringLiteral("filter_type"), QStringLiteral("num"));
    // The live token of the signed-in student, never one kept inside the filter.
    body.remove(QStringLiteral("token"));
    const QString token = user(QStringLiteral("user_token"));
    if (!token.isEmpty())
        body.insert(QStringLiteral("token"), token);
    *paramDict = body;
    m_counter->count(body);
}

// Fresh totals, zeros included, bring the panel out; the labels count on from the figures they
// show now.
void HomeV3ViewController::showTotals(qint64 schools, qint64 majors)
{
    m_schoolCountLabel->countFromCurrentValueTo(schools);
    m_majorCountLabel->countFromCurrentValueTo(majors);
    refreshResult();
}

void HomeV3ViewController::keepTotals(const QString &why)
{
    // Not a real zero: keep the last figures and say why.
    if (!why.isEmpty())
        showHudInfo(why);
    // refreshData hides the panel before asking, so a failure has to bring it back. One positive
    // total is enough; with both at zero there are no earlier figures worth showing and the panel
    // stays as it is.
    if (m_schoolCountLabel->targetValue() > 0 || m_majorCountLabel->targetValue() > 0)
        refreshResult();
}

// Starts the panel behind the tiles and slides it down until its top meets their lower edge.
// Before initUI there is no panel and the call does nothing.
void HomeV3ViewController::refreshResult()
{
    if (!m_resultView)
        return;
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a panel 440 high at y 0
    // gives 439 + 1 = 440.
    const int panelBottom = m_centerBGView->geometry().bottom() + 1;
    const int restY = panelBottom - m_resultView->height();
    m_resultView->move(m_resultView->x(), restY);
    m_resultView->show();
    QPointer<QWidget> panel(m_resultView);
    // At scale 1 the panel travels from y 257 to 440, passing 257 + int(183 * 0.5) = 348 at t 0.5.
    // The step checks a QPointer, so it does nothing once the panel is gone.
    Animations::run(
        m_resultView, QStringLiteral("slide"), 1000,
        [panel, restY, panelBottom](qreal t) {
            if (panel)
                panel->move(panel->x(), restY + int((panelBottom - restY) * t));
        },
        {});
}

void HomeV3ViewController::getCollectionData()
{
    const QVariantMap config = ToolsUtil::getUserConfig();
    if (!config.value(QStringLiteral("user_didLogin")).toBool())
        return;
    BaseRequestInfo info;
    info.wenli = user(QStringLiteral("user_wenli"));
    const QString token = user(QStringLiteral("user_token"));
    if (!token.isEmpty())
        info.token = token;
    QPointer<HomeV3ViewController> self(this);
    // The answer may arrive after this screen was destroyed; the QPointer is then null and the
    // answer is dropped.
    UserNetworkUtil().getCollectionCount(info, [self](const std::optional<QJsonObject> &answer) {
        if (self)
            self->applyCollectionCount(answer);
    });
}

// Stores the counts by type and redraws the careers tile. A failed request returns early, before
// the config or the tile is touched.
void HomeV3ViewController::applyCollectionCount(const std::optional<QJsonObject> &answer)
{
    const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
    if (error.code != 0) {
        // Keep the tile and the stored counts as they are.
        if (!error.message.isEmpty())
            showHudInfo(error.message);
        return;
    }
    // Stays 0 when the list is empty or has no "zhineng" entry, and setTile13 then empties the
    // tile.
    qint64 jobs = 0;
    const QJsonArray list = answer->value(QStringLiteral("data")).toObject().value(QStringLiteral("collect_list")).toArray();
    if (!list.isEmpty()) {
        QVariantMap config = ToolsUtil::getUserConfig();
        // Maps the server's type names to config keys. viewWillAppear reads
        // "user_collect_job_count" back, so that name must match there. Unlisted types are
        // skipped, and if a type comes twice the later entry wins.
        static const QHash<QString, QString> keys{{"sch", "user_collect_sch_count"},
                                                  {"major", "user_collect_major_count"},
                                                  {"schmaj", "user_collect_scjmaj_count"},
                                                  {"zhineng", "user_collect_job_count"}};
        for (const QJsonValue &v : list) {
            const QJsonObject entry = v.toObject();
            const QString type = entry.value(QStringLiteral("collect_type")).toString();
            if (!keys.contains(type))
                continue;
            // Counts are kept as text; one that cannot be read becomes "0".
            const QString c = ModelReader::toText(entry.value(QStringLiteral("count"))).value_or(QStringLiteral("0"));
            config.insert(keys.value(type), c);
            if (type == QLatin1String("zhineng"))
                jobs = c.toLongLong();
        }
        // Saved once after the loop; types the answer left out keep their earlier counts, because
        // the edits were made on a copy of the full config.
        ToolsUtil::saveUserConfigToNSUserDefaults(config);
    }
    setTile13(jobs);
}

// Shows the number of collected careers; zero or less gives the empty look rather than a "0".
void HomeV3ViewController::setTile13(qint64 jobs)
{
    if (jobs < 1)
        emptyTile(13);
    else
        fillTile(13, QString::number(jobs), Strings::localized(QStringLiteral("home_collect_job")));
}

// Hides the old totals first, so they are not on view while new ones are fetched. getRecommendData
// then reloads paramDict before the tiles are redrawn, so the intent tile counts the newly stored
// filter.
void HomeV3ViewController::refreshData()
{
    if (m_resultView)
        m_resultView->hide();
    getRecommendData();
    refreshItemButtonData();
}

void HomeV3ViewController::handleCollectJob()
{
    isShouldRefreshCollectData = true;
}

void HomeV3ViewController::clickAction(int tag)
{
    switch (tag) {
    case 10: gotoInput(); break;
    case 11: gotoTarget(); break;
    case 12: gotoTest(); break;
    case 13: gotoEmployment(); break;
    default: break;
    }
}

void HomeV3ViewController::gotoInput()
{
    addAnalyticsEvent(QStringLiteral("bpth_score"));
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new InputViewController, true);
}

void HomeV3ViewController::gotoTarget()
{
    addAnalyticsEvent(QStringLiteral("bpth_intent"));
    auto *target = new TargetViewController;
    // The pointer is shared, not copied, and set before the push so that the screen has the map
    // from the start.
    target->paramDict = paramDict;
    if (NavigationController *nav = navigationController())
        nav->pushViewController(target, true);
    else
        delete target;
}

void HomeV3ViewController::gotoTest()
{
    addAnalyticsEvent(QStringLiteral("bpth_character"));
    // With a type stored the intro goes straight on to its result: pushed without animation, the
    // student sees the result at once.
    auto *test = new TestMainViewController;
    test->setHidesBottomBarWhenPushed(true);
    // The last argument is the animation flag: true only when no personality type is stored.
    if (NavigationController *nav = navigationController())
        nav->pushViewController(test, user(QStringLiteral("cp_result")).isEmpty());
    else
        delete test;
}

void HomeV3ViewController::gotoEmployment()
{
    addAnalyticsEvent(QStringLiteral("bpth_employment"));
    auto *careers = new CareerMainViewController;
    careers->setHidesBottomBarWhenPushed(true);
    if (NavigationController *nav = navigationController())
        nav->pushViewController(careers, true);
    else
        delete careers;
}

void HomeV3ViewController::gotoShowRecommendResult(const QPointF &p)
{
    // The title strip, 40 scaled points high, opens nothing. The two buttons report a centre below
    // it, so this matters for calls with other points.
    if (p.y() < 40 * s())
        return;
    // A point exactly on the middle counts as the right half and opens the majors.
    if (p.x() < m_resultView->width() / 2.0) {
        addAnalyticsEvent(QStringLiteral("bpth_recommend_sch"));
        isShouldOpenMajor = false;
    } else {
        isShouldOpenMajor = true;
        addAnalyticsEvent(QStringLiteral("bpth_recommend_major"));
    }
    auto *lists = new RecommendSchMajorViewController;
    lists->isShouldOpenMajor = isShouldOpenMajor;
    lists->setHidesBottomBarWhenPushed(true);
    if (NavigationController *nav = navigationController())
        nav->pushViewController(lists, true);
    else
        delete lists;
}

HomeItemButton *HomeV3ViewController::itemButton(int tag) const
{
    // Tags start at 10, so tag 12 is index 2; a tag outside the list gives null, which the tile
    // helpers check for.
    return m_tiles.value(tag - 10, nullptr);
}

QScrollArea *HomeV3ViewController::mainScrollView() const { return m_mainScrollView; }
QWidget *HomeV3ViewController::centerBGView() const { return m_centerBGView; }
QWidget *HomeV3ViewController::resultView() const { return m_resultView; }
CountingLabel *HomeV3ViewController::schoolCountLabel() const { return m_schoolCountLabel; }
CountingLabel *HomeV3ViewController::majorCountLabel() const { return m_majorCountLabel; }
QPushButton *HomeV3ViewController::schoolResultButton() const { return m_schoolResultButton; }
QPushButton *HomeV3ViewController::majorResultButton() const { return m_majorResultButton; }
int HomeV3ViewController::totalsRequests() const
{
    return m_counter->requests();
}
