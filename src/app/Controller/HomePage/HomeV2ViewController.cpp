/*
 * Runs the score home: a card with the score chart and the dream school, rows of actions under it,
 * and a wizard overlay that lives in the application window above them. Loading builds the card
 * when a track is stored and asks for the wizard otherwise. The wizard and the pushed screens
 * report back through delegate calls and notifications; submissions go on to m_sync, whose signals
 * update the chart, buttons and rows. The user settings are the state they share, read afresh
 * through user(). Answers can arrive before the card exists, so the updating methods check their
 * widgets first. layoutContent places the card and rows, after every resize too.
 */
#include "HomeV2ViewController.h"

#include "Controller/HTML5/ServerAddressOpener.h"
#include "Controller/HomePage/HomeMaskView.h"
#include "Controller/HomePage/ScoreHomeSync.h"
#include "Controller/HomePage/SetupDreamSchoolTableViewController.h"
#include "Controller/Select/SelectMainViewController.h"
#include "Controller/TabBarPush.h"
#include "Controller/User/LoginAndRegisterViewController.h"
#include "Controller/User/UserMainViewController.h"
#include "Controller/V3/SelectLocationViewController.h"
#include "DeviceProvinceLookup.h"
#include "Network/ServerUtil.h"
#include "Util/DBUtil.h"
#include "Util/ToolsUtil.h"
#include "View/ActionButton.h"
#include "View/EditScoreView.h"
#include "ui/ExactPlacement.h"
#include "View/ExactImageView.h"
#include "View/Form/PlacedLabel.h"
#include "View/HomeGuide1View.h"
#include "View/HomeIconTextButton.h"
#include "View/LastYearGaokaoView.h"
#include "View/IconButton.h"
#include "View/PlacedSheetButton.h"
#include "View/RoundedGroundView.h"
#include "View/ScoreGraphView.h"
#include "foundation/NotificationCenter.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/AccessibleTraits.h"
#include "ui/AppWindow.h"
#include "ui/BarButtonItem.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/KeptTextLabel.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/Screen.h"
#include "ui/TabBarController.h"
#include "ui/ViewAlpha.h"
#include "ui/ViewBackground.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// The edit pop-up at the card's top-right corner, 114.5 wide: its left edge on a half point.
QRectF editPopUpFrame(const QWidget *card)
{
    // On a card 310 wide the left edge falls at 195.5. clickEditScore and layoutContent both take
    // the frame from here, so the pop-up keeps to the corner when the card changes width.
    return QRectF(card->width() - 114.5, 0, 114.5, 100);
}

// A frame at its exact origin with its size in whole points: for a view drawn moved as a whole, whose
// insides are laid out in whole points.
QRectF wholeSized(const QRectF &frame)
{
    // toSize rounds each side to the nearest whole number: 363.28 by 351.56 becomes 363 by 352,
    // while an origin such as 5.86 stays as it is.
    return QRectF(frame.topLeft(), QSizeF(frame.size().toSize()));
}

// k/320 of the screen width.
qreal k320(qreal k)
{
    // On a screen 375 wide, 5 gives 5.859375 and 44 gives 51.5625. The result is not rounded here;
    // callers carry the fraction along and round sizes only when they place a view.
    return Screen::width() * k / 320.0;
}

QVariantMap user()
{
    // Returned by value, so a caller holds a snapshot: changing it does not touch the stored
    // settings, and a value saved later shows only in a new call.
    return ToolsUtil::getUserConfig();
}

bool isSignedIn()
{
    // A missing key yields an invalid variant, which toBool turns into false, so a device that
    // never signed in counts as signed out.
    return user().value(QStringLiteral("user_didLogin")).toBool();
}

const QColor kBlue(0, 170, 240);
const QColor kLineGrey(240, 240, 240);

} // namespace

HomeV2ViewController::HomeV2ViewController(QObject *parent) : BaseViewController(parent)
{
    // The sync is a child of the controller and is connected before any widget is made. Its
    // handlers therefore have to cope with a missing chart or card, as happens while a first run
    // is still in the wizard.
    m_sync = new ScoreHomeSync(this);
    connectSync();
}

// deleteLater leaves the deletion to the event loop, so a handler of the overlay that is still
// running when this screen goes can finish first.
HomeV2ViewController::~HomeV2ViewController()
{
    // The wizard lives in the window, not in this screen's view.
    if (m_maskView)
        m_maskView->deleteLater();
}

void HomeV2ViewController::configureData()
{
    m_sync->initDatabase();
}

void HomeV2ViewController::initBaseUI()
{
    BaseViewController::initBaseUI();
    // The ground through the palette: a sheet of its own would make every reparenting of the view (its
    // placing in the navigation controller) restyle all the screen's widgets, and would style each of
    // them through the sheet.
    ViewBackground::fill(view(), QColor(241, 242, 243));
    auto *me = new BarButtonItem(QStringLiteral("me@2x"), Strings::localized("home_me"));
    me->setObjectName(QStringLiteral("scoreHomeUserButton"));
    connect(me, &QPushButton::clicked, this, &HomeV2ViewController::clickUserItem);
    navigationItem()->setRightBarButtonItem(me);
    m_userButton = me;
}

void HomeV2ViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    initLocation();
    observe(SelectLocationViewController::kNotificationName, [this](const QVariant &o) { updateSelectedLocation(o); });
    observe(QStringLiteral("Notification_Login_Success"), [this](const QVariant &) { m_sync->handleUserLoginSuccess(); });
    // The payloads differ by notification: this one brings a list of name and score,
    // Notification_Select_Score a list of rank, score and count, and Notification_Load_Step a
    // plain step number. The handlers taking lists return without doing anything when the list is
    // too short.
    observe(QStringLiteral("Notification_Set_Dream_School"), [this](const QVariant &o) { handleShowDreamSchool(o); });
    observe(QStringLiteral("Notification_Select_Score"), [this](const QVariant &o) { handleSelectScore(o); });
    observe(SelectMainViewController::kSelectSchool, [this](const QVariant &o) { handleSelectSchool(o); });
    observe(QStringLiteral("Notification_Goto_Add_Score"), [this](const QVariant &) { gotoAddScore(); });
    observe(QStringLiteral("Notification_Load_Step"), [this](const QVariant &o) { gotoLoadStep(o.toInt()); });
    // The filter may see a resize before the content is built; layoutContent then returns at once,
    // and loadContentView calls it again when the last row exists.
    view()->installEventFilter(this);
    // A stored track of any value, even an empty one, means the wizard's first step was done.
    if (user().contains(QStringLiteral("user_wenli"))) {
        m_sync->getBatchScore();
        loadContentView();
    } else {
        showMaskView();
    }
}

void HomeV2ViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(false, animated);
    // gotoSelectLocationFromMaskView lowers the overlay so that the province picker can be seen;
    // coming back to this screen lifts it again. A hidden overlay stays hidden, since raising does
    // not show it.
    if (m_maskView && !m_maskView->isHidden())
        m_maskView->raise();
    // Puts the chart back at the scroll position that viewWillDisappear stored in currentPoint.
    if (m_scoreGraphView)
        m_scoreGraphView->setContentOffset(currentPoint);
}

void HomeV2ViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    // The wizard asked for before the screen stood in a window opens now.
    if (m_pendingMaskStep != 0 && !m_maskView) {
        // Here 0 means nothing is waiting, -1 asks for the wizard at its first step and a positive
        // number names the step to load. The value is copied and cleared before the wizard opens,
        // so the next appearance does not open it a second time.
        const int step = m_pendingMaskStep;
        m_pendingMaskStep = 0;
        showMaskView();
        if (m_maskView && step > 0)
            m_maskView->loadStep(step);
    }
}

void HomeV2ViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (m_scoreGraphView)
        currentPoint = m_scoreGraphView->contentOffset();
}

bool HomeV2ViewController::eventFilter(QObject *watched, QEvent *event)
{
    // Any touch that reaches the screen or its content closes the edit pop-up.
    if ((watched == view() || watched == m_contentView) && event->type() == QEvent::MouseButtonRelease)
        clickMainView();
    if (watched == view() && event->type() == QEvent::Resize)
        layoutContent();
    // placeAddScoreButton chooses its way of drawing by whether the pop-up is visible, so the
    // button has to be placed again each time the pop-up comes or goes, even though its frame
    // stays the same.
    if (watched == m_editScorePopView && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        placeAddScoreButton();
    // The filter only listens: whatever it did above, the event goes on to the base class, whose
    // answer decides whether the widget still receives it.
    return BaseViewController::eventFilter(watched, event);
}

QWidget *HomeV2ViewController::viewWithTag(int tag) const
{
    // The tagged views are the controller's own: found by their member, not by a property set on each
    // at every open and looked up through every child.
    if (!isViewLoaded())
        return nullptr;
    switch (tag) {
    case TagSchoolRow:
        return m_schoolRow;
    case TagAnalysisHalf:
        return m_analysisHalf;
    case TagRecommendHalf:
        return m_recommendHalf;
    case TagHeart:
        return m_heart;
    case TagDreamLabel:
        return m_dreamLabel;
    case TagSetNow:
        return m_setNowButton;
    default:
        return nullptr;
    }
}

// ---------------------------------------------------------------- content

void HomeV2ViewController::loadContentView()
{
    // Both viewDidLoad and every submission of the wizard's first step come here, and only the
    // first call builds. The order of building matters: m_jobRow is made last because
    // layoutContent takes its presence as the sign that all other pieces exist.
    if (m_contentView)
        return;
    // The card fits the screen and never scrolls: a plain view holds it, not a scroll area (whose
    // viewport, bars and their holders were made, shown and laid out at each open for nothing). It
    // keeps the area's place in the Tab order (an area takes the keyboard from Tab and a click).
    m_contentView = new QWidget(view());
    m_contentView->setObjectName(QStringLiteral("scoreHomeContent"));
    m_contentView->setFocusPolicy(Qt::StrongFocus);
    m_contentView->installEventFilter(this);

    // The card: white, its corners rounded.
    m_card = new RoundedGroundView(Qt::white, 2, m_contentView);
    m_card->setObjectName(QStringLiteral("scoreHomeCard"));
    m_card->addMark(QRectF(0, 13, 2, 12), kBlue); // the bar before "my score"
    // Shaped once, not at each of the open's frames.
    auto *myScore = new KeptTextLabel(m_card);
    myScore->setText(Strings::localized("home_my_score"));
    myScore->setObjectName(QStringLiteral("scoreHomeMyScore"));
    myScore->setFont(Fonts::systemFont(12));
    QPalette myScorePalette = myScore->palette();
    myScorePalette.setColor(QPalette::WindowText, QColor(30, 30, 30));
    myScore->setPalette(myScorePalette);
    myScore->setGeometry(10, 13, 100, 12);
    myScore->setMinimumHeight(12);

    m_myScoreEditButton = new IconButton(m_card);
    m_myScoreEditButton->setObjectName(QStringLiteral("scoreHomeEditButton"));
    m_myScoreEditButton->setIcon(QIcon(Images::named(QStringLiteral("set up@2x"))));
    m_myScoreEditButton->setIconSize(QSize(22, 22));
    m_myScoreEditButton->setAccessibleName(Strings::localized("home_edit_score"));
    connect(m_myScoreEditButton, &QPushButton::clicked, this, &HomeV2ViewController::clickEditScore);

    m_heart = new ExactImageView(QPixmap(), m_card);
    AccessibleTraits::setDecorative(m_heart);
    m_dreamLabel = new PlacedLabel(m_card);
    m_dreamLabel->setObjectName(QStringLiteral("scoreHomeDreamLabel"));
    m_dreamLabel->setFont(Fonts::systemFont(10));
    m_dreamLabel->setTextColor(QColor(30, 30, 30));
    m_dreamLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Centred on the dream line, its top falls on a half point (28.5): it paints its face there, with a
    // hairline rim (blue while the keyboard is on it).
    auto *setNow = new ActionButton(m_card);
    setNow->setObjectName(QStringLiteral("scoreHomeSetNow"));
    setNow->setBackgroundColor(Qt::white);
    setNow->setTitleColor(QColor(30, 30, 30));
    setNow->setCornerRadius(2);
    setNow->setBorderColor(kLineGrey);
    setNow->setFocusColor(QColor(0, 170, 240));
    m_setNowButton = setNow;
    m_setNowButton->setText(Strings::localized("home_set_now"));
    m_setNowButton->setIcon(QIcon(Images::named(QStringLiteral("add_black@2x"))));
    m_setNowButton->setFont(Fonts::systemFont(12));
    m_setNowButton->setAccessibleName(Strings::localized("home_set_dream_school"));
    connect(m_setNowButton, &QPushButton::clicked, this, &HomeV2ViewController::clickSetDreamSchool);
    const QVariantMap settings = user(); // read once for the whole card
    const QString dreamName = settings.value(QStringLiteral("user_dream_sch_name")).toString();
    // With a stored name, showDreamSchool runs while the chart and rows are still missing. Its
    // call to layoutContent has no effect then, and the one near the end of this method does the
    // placing.
    if (!ToolsUtil::checkIsNull(settings.value(QStringLiteral("user_dream_sch_name")))) {
        showDreamSchool(dreamName);
    } else {
        // Without a dream school the label keeps only its title and colon, and the button to set
        // one stays visible beside it.
        m_heart->setImage(Images::named(QStringLiteral("love")));
        m_dreamLabel->setText(
            Strings::format(QStringLiteral("%@: %@"), {Strings::localized("home_dream_school"), QString()}));
    }

    m_scoreGraphView = new ScoreGraphView(m_card);
    auto *addScore = new PlacedSheetButton(m_scoreGraphView);
    addScore->setObjectName(QStringLiteral("scoreHomeAddScore"));
    addScore->setRim(kLineGrey, 2);
    m_setScoreButton = addScore;
    m_setScoreButton->setText(Strings::localized("home_add_score"));
    m_setScoreButton->setIcon(QIcon(Images::named(QStringLiteral("add_white"))));
    m_setScoreButton->setFont(Fonts::systemFont(12));
    addScore->setFaceSheet(QStringLiteral("QPushButton{color:white;background:rgb(0,170,240);"
                                                   "border:none;border-radius:2px;}"
                                                   "QPushButton:focus{border:2px solid rgb(30,30,30);}"));
    connect(m_setScoreButton, &QPushButton::clicked, this, &HomeV2ViewController::clickAddScore);

    m_cardLine = m_card->addMark(QRectF(), kLineGrey); // placed with the card
    auto *triangle = new QLabel(m_contentView);
    triangle->setObjectName(QStringLiteral("scoreHomeTriangle"));
    triangle->setPixmap(Images::named(QStringLiteral("向上三角形")));
    triangle->adjustSize();
    AccessibleTraits::setDecorative(triangle);

    // The rows.
    const auto makeRow = [this](QWidget *parent, const char *titleKey, const char *icon, const QString &name) {
        auto *row = new HomeIconTextButton(parent);
        row->setObjectName(name);
        row->setLabelTitle(Strings::localized(titleKey));
        row->setIcon(Images::named(QString::fromUtf8(icon)));
        row->loadSubviews();
        return row;
    };
    m_schoolRow = makeRow(m_contentView, "home_what_school", "ask_blue", QStringLiteral("scoreHomeSchoolRow"));
    connect(m_schoolRow, &QPushButton::clicked, this, &HomeV2ViewController::clickSearchSuitSchool);
    // The two halves are children of the school row and together cover its whole width. While they
    // show, taps reach them instead of the row, so clickSearchSuitSchool runs directly from the
    // row only as long as no score is stored.
    m_analysisHalf = makeRow(m_schoolRow, "home_analysis_score", "输入完成", QStringLiteral("scoreHomeAnalysisHalf"));
    connect(m_analysisHalf, &QPushButton::clicked, this, &HomeV2ViewController::clickAnalysisScore);
    const QString optionNums = settings.value(QStringLiteral("user_school_option_nums")).toString();
    const bool counted = !ToolsUtil::checkIsNull(settings.value(QStringLiteral("user_school_option_nums")));
    m_recommendHalf = makeRow(m_schoolRow, counted ? "home_choose_school" : "home_what_school", counted ? "输入完成" : "ask_blue",
                              QStringLiteral("scoreHomeRecommendHalf"));
    // makeRow takes a key and sets the plain text behind it. When a count is stored, the title is
    // set once more with the number put into its format.
    if (counted)
        m_recommendHalf->setLabelTitle(Strings::localizedFormat(QStringLiteral("home_choose_school"), {optionNums}));
    connect(m_recommendHalf, &QPushButton::clicked, this, &HomeV2ViewController::clickRecommendSchool);
    m_recommendHalf->setLeadingRule(kLineGrey);
    // A stored last score is enough to show both halves. If the number of schools is not known
    // yet, the right half still appears, with the question title and icon chosen above.
    const bool hasScore = !ToolsUtil::checkIsNull(settings.value(QStringLiteral("user_last_score")));
    m_analysisHalf->setVisible(hasScore);
    m_recommendHalf->setVisible(hasScore);

    m_majorRow = makeRow(m_contentView, "home_what_major", "ask_blue", QStringLiteral("scoreHomeMajorRow"));
    connect(m_majorRow, &QPushButton::clicked, this, &HomeV2ViewController::clickSearchSuitMajor);
    m_jobRow = makeRow(m_contentView, "home_what_job", "ask_blue", QStringLiteral("scoreHomeJobRow"));
    connect(m_jobRow, &QPushButton::clicked, this, &HomeV2ViewController::clickSearchSuitJob);

    layoutContent();
    // The chart has received its frame from layoutContent by now. The add button was made as a
    // child of the chart before this call, so it is raised afterwards to stay above any children
    // that initUI adds.
    m_scoreGraphView->initUI();
    m_setScoreButton->raise();
    m_contentView->show();

    DBUtil &db = DBUtil::sharedInstance();
    db.openDB();
    // The rows in the database, not the last score in the settings, decide between the add button
    // and the edit button.
    const qint64 count = db.selectUserScoreDataCount();
    db.closeDB();
    showScoreButtons(count > 0);
}

void HomeV2ViewController::layoutContent()
{
    // Nothing to place until the content is built whole (the job row is made last).
    if (!m_contentView || !m_jobRow)
        return;
    m_contentView->setGeometry(view()->rect());
    const qreal w = view()->width();
    // A screen 480 high gets a fixed 210 to leave room for the rows; any other height follows the
    // width, giving 300 at 320 wide and 351.5625 at 375.
    const qreal cardHeight = Screen::height() == 480 ? 210 : k320(300);
    // The card and the rows start where the scale from 320 points puts them, between pixels on most
    // screens: their insides keep whole points (so do their sizes) and each is drawn moved onto its
    // place, so no rounding of one row adds to the next.
    const QRectF card(k320(5), k320(5), w - 2 * k320(5), cardHeight);
    // With screen and view 375 wide, the exact card starts at 5.859375 and measures 363.28125 by
    // 351.5625; it is placed as 363 by 352. The insides below are measured from that whole size,
    // while the rows continue from the exact frame.
    ExactPlacement::placeDrawingAt(m_card, wholeSized(card));
    const int cw = m_card->width();
    const int ch = m_card->height();
    m_myScoreEditButton->setGeometry(cw - 44, 0, 44, 44);
    // Must match the geometry given to the "my score" label in loadContentView, as the heart is
    // placed from it. QRect::bottom() is top plus height minus one, here 24, hence the + 1 below:
    // 25 plus 9.5 puts the heart at 34.5.
    const QRect myScore(10, 13, 100, 12);
    // The heart and the dream line sit on half points (9.5 under the label, 11.5 right of the heart).
    const QRectF heart(7.5, myScore.bottom() + 1 + 9.5, 20, 20);
    m_heart->setFrame(heart);
    // The width is rounded up so the text is not cut, and capped so the button still fits. The
    // line starts at 39; on a card 310 wide the cap is 190, the line ends at 229 and the button
    // runs from 234 to 304, leaving 6 free.
    const qreal dreamWidth = std::min<qreal>(std::ceil(m_dreamLabel->naturalWidth()), cw - 120);
    const QRectF dream(heart.right() + 11.5, heart.top(), dreamWidth, 20);
    m_dreamLabel->setFrame(dream);
    ExactPlacement::place(m_setNowButton, QRectF(dream.right() + 5, dream.center().y() - 16, 70, 32));
    // The chart ends 32.5 above the card's foot: a half point, kept (the date strip hangs under it).
    m_scoreGraphView->setFrame(QRectF(0, 70, cw, ch - 70 - 32.5 + ScoreGraphView::kDateStripHeight));
    // Comes after the chart's frame is set, because the button is centred from the chart's width
    // and height.
    placeAddScoreButton();
    m_card->setMarkFrame(m_cardLine, QRectF(0, ch - 1, cw, 0.5));
    if (auto *triangle = m_contentView->findChild<QLabel *>(QStringLiteral("scoreHomeTriangle"))) {
        // The + 1 makes up for QRect's inclusive bottom: a card at 5 and 300 high has its bottom
        // at 304, and the triangle's foot has to meet the edge at 305.
        triangle->move(m_card->geometry().center().x() - triangle->width() / 2, m_card->geometry().bottom() + 1 - triangle->height());
        triangle->raise();
    }
    // At 320 wide, with a card 300 high, the school row runs from 305 to 349, the major row from
    // 354 to 398 and the job row from 403 to 447. Each start is computed from the exact frame
    // above it, never from a rounded size.
    const qreal rowHeight = k320(44);
    const QRectF schoolRow(card.x(), card.bottom(), card.width(), rowHeight);
    ExactPlacement::placeDrawingAt(m_schoolRow, wholeSized(schoolRow));
    // The halves split the row at its middle (a half point when its width is odd), each drawn from there.
    const qreal half = m_schoolRow->width() / 2.0;
    // Coordinates are relative to the school row, whose width is read after it was placed. A row
    // 363 wide gives two halves of 181.5 that meet without a gap.
    ExactPlacement::place(m_analysisHalf, QRectF(0, 0, half, m_schoolRow->height()));
    ExactPlacement::place(m_recommendHalf, QRectF(half, 0, half, m_schoolRow->height()));
    const QRectF majorRow(card.x(), schoolRow.bottom() + k320(5), card.width(), rowHeight);
    ExactPlacement::placeDrawingAt(m_majorRow, wholeSized(majorRow));
    ExactPlacement::placeDrawingAt(m_jobRow, wholeSized(QRectF(card.x(), majorRow.bottom() + k320(5), card.width(), rowHeight)));
    if (m_editScorePopView)
        ExactPlacement::place(m_editScorePopView, editPopUpFrame(m_card));
}

void HomeV2ViewController::placeAddScoreButton()
{
    // The button is a child of the chart, so its frame is in the chart's coordinates: a chart 363
    // wide puts its left edge at 146.5. Nothing can be placed before both exist.
    if (!m_setScoreButton || !m_scoreGraphView)
        return;
    // Centred on the chart (from a half point), it draws its face there itself, so the card draws
    // straight through; drawn moved while the edit pop-up is up, it makes the card a picture, as the
    // pop-up's shadow (an effect of its own) needs.
    const QRectF frame((m_scoreGraphView->width() - 70) / 2.0, (m_scoreGraphView->chartHeight() - 32) / 2, 70, 32);
    if (m_editScorePopView && m_editScorePopView->isVisible())
        ExactPlacement::placeDrawingAt(m_setScoreButton, frame);
    else
        ExactPlacement::place(m_setScoreButton, frame);
}

// Only one way to the scores shows at a time: the add button while there are none, the edit button
// afterwards. Testing m_setScoreButton covers both, because loadContentView makes the edit button
// earlier.
void HomeV2ViewController::showScoreButtons(bool hasScores)
{
    if (!m_setScoreButton)
        return;
    m_setScoreButton->setVisible(!hasScores);
    m_myScoreEditButton->setVisible(hasScores);
}

void HomeV2ViewController::showHalves()
{
    if (!m_analysisHalf)
        return;
    m_analysisHalf->show();
    // A right half already on show may carry a count from setRecommendHalf, so only a hidden one
    // gets the question title. isHidden looks at the widget's own state; isVisible would also be
    // false while the screen is covered by another, and the count would be overwritten.
    if (m_recommendHalf->isHidden()) {
        m_recommendHalf->setIcon(Images::named(QStringLiteral("ask_blue")));
        m_recommendHalf->setLabelTitle(Strings::localized("home_what_school"));
        m_recommendHalf->show();
    }
}

void HomeV2ViewController::setRecommendHalf(const QString &optionNums, bool counted)
{
    if (!m_recommendHalf)
        return;
    // Also shows a half that was hidden, so the count may arrive before or after the score is
    // added: coming first, it is left alone by showHalves; coming later, it replaces the question
    // title.
    m_recommendHalf->setLabelTitle(Strings::localizedFormat(QStringLiteral("home_choose_school"), {optionNums}));
    if (counted)
        m_recommendHalf->setIcon(Images::named(QStringLiteral("输入完成")));
    m_recommendHalf->show();
}

void HomeV2ViewController::showDreamSchool(const QString &name)
{
    if (!m_heart)
        return;
    m_heart->setImage(Images::named(QStringLiteral("love_yellow")));
    m_dreamLabel->setText(Strings::format(QStringLiteral("%@: %@"), {Strings::localized("home_dream_school"), name}));
    m_setNowButton->hide();
    // The new name changes the label's natural width, on which the frames of the dream line and
    // the button beside it depend, so the content is laid out again.
    layoutContent();
}

// ---------------------------------------------------------------- the sync's answers

void HomeV2ViewController::connectSync()
{
    connect(m_sync, &ScoreHomeSync::provinceDataIncomplete, this, [this] {
        // The overlay covers the whole window, so it is closed before the message is shown on this
        // screen.
        if (m_maskView)
            m_maskView->hiddenMaskView();
        showHudInfo(Strings::localized("home_alert_province_data_incompleted"));
    });
    connect(m_sync, &ScoreHomeSync::scoreAdded, this, [this](const QVariantMap &entry, bool openAnalysis) {
        if (m_scoreGraphView) {
            // The chart's count goes up before the line is drawn, so the chart already includes
            // the new score while it draws it.
            m_scoreGraphView->scoreListCount += 1;
            m_scoreGraphView->strokeScoreLine(entry, true);
        }
        // Both values have to be set before gotoAnalysisScore below, because analysisAddress
        // builds its query from these fields.
        selectedScore = entry.value(QStringLiteral("score")).toString();
        selectedGradeRanking = entry.value(QStringLiteral("grade_rank")).toString();
        showScoreButtons(true);
        showHalves();
        if (openAnalysis)
            gotoAnalysisScore();
    });
    connect(m_sync, &ScoreHomeSync::recommendSchoolCountChanged, this,
            [this](const QString &optionNums) { setRecommendHalf(optionNums, true); });
    connect(m_sync, &ScoreHomeSync::scoresReplaced, this, [this](const QList<QVariantMap> &rows) {
        // Drawn whole: the columns of the scores replaced go first.
        if (m_scoreGraphView)
            m_scoreGraphView->reloadScores(rows);
        showScoreButtons(true);
    });
}

// ---------------------------------------------------------------- taps

void HomeV2ViewController::hiddenEditScorePopView()
{
    if (m_editScorePopView)
        m_editScorePopView->hide();
}

void HomeV2ViewController::clickMainView()
{
    hiddenEditScorePopView();
}

void HomeV2ViewController::clickEditScore()
{
    if (!m_editScorePopView) {
        auto *pop = new EditScoreView(m_card);
        pop->setObjectName(QStringLiteral("scoreHomeEditPopView"));
        pop->delegate = this;
        ExactPlacement::place(pop, editPopUpFrame(m_card));
        pop->loadSubviews();
        pop->installEventFilter(this);
        // The member is set before show(), since eventFilter recognises the pop-up by comparing
        // with it; otherwise the first show would not place the add button again. The pop-up is
        // made once and reused.
        m_editScorePopView = pop;
    }
    m_editScorePopView->show();
    m_editScorePopView->raise();
    if (QWidget *first = m_editScorePopView->setDreamSchoolButton())
        first->setFocus(Qt::OtherFocusReason);
}

void HomeV2ViewController::gotoSetDreamSchool()
{
    clickSetDreamSchool();
}

void HomeV2ViewController::clickSetDreamSchool()
{
    hiddenEditScorePopView();
    TabBarPush::pushHidingBottomBar(this, new SetupDreamSchoolTableViewController);
}

void HomeV2ViewController::gotoAddScore()
{
    DBUtil &db = DBUtil::sharedInstance();
    db.openDB();
    const QList<QVariantMap> rows = db.selectUserScoreData();
    db.closeDB();
    // Signed out, the device keeps one score; further ones need a sign-in first.
    if (rows.isEmpty() || isSignedIn()) {
        // Opens the wizard in the same way as gotoLoadStep(3). An empty table lets a signed-out
        // user through, so the first score never needs an account.
        showMaskView();
        if (m_maskView)
            m_maskView->loadStep(3);
        else
            m_pendingMaskStep = 3;
    } else {
        gotoLogin();
    }
}

void HomeV2ViewController::clickAddScore()
{
    // No sign-in check is needed on this path: showScoreButtons hides the button once a score is
    // stored, and with no score gotoAddScore would let the user through as well.
    gotoLoadStep(3);
}

void HomeV2ViewController::clickSearchSuitSchool()
{
    hiddenEditScorePopView();
    // Without a last score the wizard opens at step 3 to ask for one; with a score it goes
    // straight to the shares of step 5.
    gotoLoadStep(ToolsUtil::checkIsNull(user().value(QStringLiteral("user_last_score"))) ? 3 : 5);
}

void HomeV2ViewController::clickSearchSuitMajor()
{
    hiddenEditScorePopView();
    showHudInfo(Strings::localized("home_alert_no_online"));
}

void HomeV2ViewController::clickSearchSuitJob()
{
    hiddenEditScorePopView();
    showHudInfo(Strings::localized("home_alert_no_online"));
}

void HomeV2ViewController::clickAnalysisScore()
{
    hiddenEditScorePopView();
    gotoAnalysisScore();
}

void HomeV2ViewController::clickRecommendSchool()
{
    hiddenEditScorePopView();
    // Only the exact text "false" lets the tap go on to the select screen. A missing setting reads
    // as an empty string and so leads to the wizard, just like any other value.
    if (user().value(QStringLiteral("user_school_no_bk_ratio")).toString() != QLatin1String("false")) {
        clickSearchSuitSchool();
        return;
    }
    TabBarController *tabs = tabBarController();
    if (!tabs || tabs->viewControllers().size() < 2)
        return;
    ViewController *tab1 = tabs->viewControllers().at(1);
    // The tab may hold a navigation controller, in which case its visible screen is the one to
    // flag. If that is no SelectMainViewController, the flag is skipped and the tab is still
    // opened.
    if (auto *nav = qobject_cast<NavigationController *>(tab1))
        tab1 = nav->visibleViewController();
    // The flag goes first, so that the select screen's first appearance offers the guide, never the
    // first-use overlay.
    if (auto *select = qobject_cast<SelectMainViewController *>(tab1))
        select->shouldLoadGuide = true;
    tabs->setSelectedIndex(1);
    // This screen observes the same notification, so handleSelectSchool runs as well; it selects
    // the tab at index 1 again, which is already the current one.
    NotificationCenter::defaultCenter().post(SelectMainViewController::kSelectSchool, 0);
}

QString HomeV2ViewController::analysisAddress() const
{
    // All trailing slashes are removed because the path added next starts with one: a host ending
    // in two slashes still gives a single slash before "tools".
    QString host = ServerUtil::webHost();
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    QUrl url(host + QStringLiteral("/tools/analyze/analysis_report"));
    const QVariantMap u = user();
    // An empty score or rank is turned into a null variant so that the loop below leaves it out. A
    // list of pairs, unlike a map, keeps the parameters in the order written here.
    const QList<QPair<QString, QVariant>> values{
        {QStringLiteral("score"), selectedScore.isEmpty() ? QVariant() : QVariant(selectedScore)},
        {QStringLiteral("grade_cnt"), u.value(QStringLiteral("user_grade_count"))},
        {QStringLiteral("grade_rank"), selectedGradeRanking.isEmpty() ? QVariant() : QVariant(selectedGradeRanking)},
        {QStringLiteral("wl"), u.value(QStringLiteral("user_wenli"))},
        {QStringLiteral("vip_bk_ratio"), u.value(QStringLiteral("user_school_vip_bk_ratio"))},
        {QStringLiteral("bk_ratio"), u.value(QStringLiteral("user_school_bk_ratio"))},
    };
    // Each value encoded on its own; a value not set yet is left out rather than sent as "(null)".
    QStringList pairs;
    for (const auto &[key, value] : values) {
        if (ToolsUtil::checkIsNull(value))
            continue;
        // Percent-encoding turns an "&" inside a value into %26, so it cannot start a new
        // parameter. With only a score of 520 and a grade count of 400 set, the query is
        // "?score=520&grade_cnt=400"; with nothing set, the question mark is dropped too.
        pairs << key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value.toString()));
    }
    return url.toString() + (pairs.isEmpty() ? QString() : QLatin1Char('?') + pairs.join(QLatin1Char('&')));
}

void HomeV2ViewController::gotoAnalysisScore()
{
    // The overlay lies in the window above the navigation, so it would cover the page opened next.
    // Hiding keeps the object, and showMaskView can bring it back.
    if (m_maskView && !m_maskView->isHidden())
        m_maskView->hide();
    ServerAddressOpener::open(analysisAddress(), navigationController());
}

void HomeV2ViewController::clickUserItem()
{
    hiddenEditScorePopView();
    auto *me = new UserMainViewController;
    me->setTitle(Strings::localized(QStringLiteral("user_main_title")));
    TabBarPush::pushHidingBottomBar(this, me);
}

void HomeV2ViewController::clickSelectLocation()
{
    hiddenEditScorePopView();
    auto *picker = new SelectLocationViewController;
    picker->selectType = QString::fromLatin1(kSelectType);
    TabBarPush::pushHidingBottomBar(this, picker);
}

void HomeV2ViewController::gotoLogin()
{
    auto *login = new LoginAndRegisterViewController;
    login->isLoginOrRegister = true;
    TabBarPush::pushHidingBottomBar(this, login);
}

void HomeV2ViewController::gotoLoadStep(int step)
{
    // When no window exists yet, showMaskView makes no overlay and leaves -1 waiting; the
    // requested step then replaces it. Asking for step 5 that early leaves 5, which viewDidAppear
    // loads once it has opened the wizard.
    showMaskView();
    if (m_maskView)
        m_maskView->loadStep(step);
    else
        m_pendingMaskStep = step;
}

void HomeV2ViewController::showMaskView()
{
    if (m_maskView) {
        // The existing overlay is reused. The fade ends at full opacity, whatever alpha the
        // overlay was left with when it last went away.
        m_maskView->show();
        m_maskView->raise();
        ViewAlpha::fade(m_maskView, 1.0, HomeMaskView::kFadeMs);
        return;
    }
    AppWindow *win = window();
    // A step that is already waiting is kept: -1 is stored only over 0, so a waiting 5 stays 5.
    if (!win) {
        // Not in a window yet (the first load): the wizard opens when the screen appears.
        if (m_pendingMaskStep == 0)
            m_pendingMaskStep = -1;
        return;
    }
    // Sized and parented to the window, the overlay also covers the bars around this screen. The
    // window owns it as its Qt parent, so leaving this screen does not delete it; the destructor
    // does.
    auto *mask = new HomeMaskView(win->rect(), win);
    mask->setDelegate(this);
    mask->show();
    mask->raise();
    m_maskView = mask;
}

void HomeV2ViewController::gotoSelectLocationFromMaskView()
{
    // Puts the overlay behind the window's other children so that the pushed picker is visible. It
    // stays shown, which is what viewWillAppear checks before raising it again.
    if (m_maskView)
        m_maskView->lower();
    clickSelectLocation();
}

void HomeV2ViewController::gotoSubmitEducationBasicInfo(DataCompletion completion)
{
    // On a first run the card is built here, behind the overlay, so the chart and rows exist
    // before the request goes out and its answers have something to update. Later submissions find
    // the card already there.
    loadContentView();
    m_sync->gotoSubmitEducationBasicInfo([completion](const QJsonObject &data) {
        if (completion)
            completion(data.toVariantMap());
    });
}

void HomeV2ViewController::gotoSubmitLastScoreInfo(DataCompletion completion)
{
    // Taken from the settings, where the wizard stored them, before the request is sent, so an
    // analysis opened without waiting for the answer already uses the new score and rank.
    selectedScore = user().value(QStringLiteral("user_last_score")).toString();
    selectedGradeRanking = user().value(QStringLiteral("user_grade_ranking")).toString();
    m_sync->gotoSubmitLastScoreInfo([completion](const QJsonObject &data) {
        if (completion)
            completion(data.toVariantMap());
    });
}

void HomeV2ViewController::gotoShowGuide()
{
    QVariantMap app = ToolsUtil::getAppConfig();
    // The presence of the key counts, not its value, and it is saved before the guide is shown, so
    // the guide appears once. The map is read whole and saved whole, which keeps its other
    // entries.
    if (app.contains(QStringLiteral("app_guide_home_intro")))
        return;
    app.insert(QStringLiteral("app_guide_home_intro"), QStringLiteral("YES"));
    ToolsUtil::saveAppConfigToNSUserDefaults(app);
    auto *guide = new HomeGuide1View(view()->rect(), view());
    guide->show();
    guide->raise();
    guide->setFocus(Qt::OtherFocusReason);
}

void HomeV2ViewController::gotoSaveUserConfig()
{
    // The shares are handed to the sync first and the analysis opens right after; nothing here
    // waits for an answer.
    m_sync->gotoSaveUserConfig();
    gotoAnalysisScore();
}

void HomeV2ViewController::gotoShowLastYearGaokaoView(const QVariantMap &info)
{
    // The panel is a child of this screen's view while the wizard lies above it in the window, so
    // a wizard left showing would cover the panel.
    if (m_maskView)
        m_maskView->hide();
    if (m_lastYearGaokaoView) {
        m_lastYearGaokaoView->show();
        return;
    }
    auto *panel = new LastYearGaokaoView(view()->rect(), view());
    panel->infoDict = info;
    panel->loadSubviews();
    panel->show();
    panel->raise();
    m_lastYearGaokaoView = panel;
}

void HomeV2ViewController::loadCacheScoreData()
{
    if (!m_scoreGraphView)
        return;
    DBUtil &db = DBUtil::sharedInstance();
    db.openDB();
    // Draws the chart from the device's own table without asking the server. The rows are copied
    // into a list, so the database can be closed before the drawing starts.
    const QList<DBUtil::ScorePoint> rows = db.selectUserScorePoints();
    db.closeDB();
    m_scoreGraphView->reloadScorePoints(rows);
}

// ---------------------------------------------------------------- notifications

void HomeV2ViewController::updateSelectedLocation(const QVariant &object)
{
    // No province button is shown on this screen; the province picked reaches the wizard itself.
    Q_UNUSED(object)
}

void HomeV2ViewController::handleShowDreamSchool(const QVariant &object)
{
    const QVariantList pair = object.toList();
    if (pair.size() < 2)
        return;
    // The name goes to the label even when no chart exists; the second entry, the school's score,
    // is only used to draw a line on a chart.
    showDreamSchool(pair.at(0).toString());
    if (m_scoreGraphView)
        m_scoreGraphView->strokeDreamLine(NumberText::integerOf(pair.at(1)));
}

void HomeV2ViewController::handleSelectScore(const QVariant &object)
{
    const QVariantList items = object.toList();
    if (items.size() < 3)
        return;
    // The rank comes first in this list and the score second: "35", "520", "12" sets rank 35 and
    // score 520 and puts 12 in the title. The two fields feed the next analysis address.
    selectedGradeRanking = items.at(0).toString();
    selectedScore = items.at(1).toString();
    const QString optionNums = items.at(2).toString();
    // A missing count can also arrive as the literal text "(null)"; both forms are shown as 0.
    const bool absent = ToolsUtil::checkIsNull(optionNums) || optionNums == QLatin1String("(null)");
    if (m_recommendHalf)
        m_recommendHalf->setLabelTitle(Strings::localizedFormat(QStringLiteral("home_choose_school"),
                                                                {absent ? QStringLiteral("0") : optionNums}));
}

void HomeV2ViewController::handleSelectSchool(const QVariant &object)
{
    Q_UNUSED(object)
    if (TabBarController *tabs = tabBarController())
        if (tabs->viewControllers().size() > 1)
            tabs->setSelectedIndex(1);
}

// ---------------------------------------------------------------- location

void HomeV2ViewController::initLocation()
{
    auto *lookup = new DeviceProvinceLookup(this);
    // Connected before start, so an answer given at once is not missed. The lookup is a child of
    // the controller and goes with it.
    connect(lookup, &DeviceProvinceLookup::provinceFound, this, &HomeV2ViewController::onDeviceProvince);
    lookup->start();
}

void HomeV2ViewController::onDeviceProvince(const QString &province, const QString &city)
{
    QVariantMap app = ToolsUtil::getAppConfig();
    // The device's province and city are overwritten at each lookup, whereas current_location is
    // filled only while it is empty. A province already chosen therefore survives a lookup made
    // elsewhere.
    app.insert(QStringLiteral("current_true_location"), province);
    app.insert(QStringLiteral("current_true_city"), city);
    const bool firstProvince = ToolsUtil::checkIsNull(app.value(QStringLiteral("current_location")));
    if (firstProvince)
        app.insert(QStringLiteral("current_location"), province);
    ToolsUtil::saveAppConfigToNSUserDefaults(app);
    // Posted after the save, so an observer that reads the settings finds the new province there.
    // When a location was already set, nothing is posted.
    if (firstProvince)
        NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Get_Location"),
                                                 QVariantList{QString::fromLatin1(kSelectType), province});
}
