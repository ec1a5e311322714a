/*
 * Builds the common frame of a filter panel: a band that closes it, a head bar with title, confirm
 * and clear buttons, and a scrolling content area. Construction first reads the option lists from
 * resources, settings and the score store, then creates the widgets and places them. Later resizes
 * only run layoutFrame again. Closing is left to the delegate, while clearing is posted as a
 * notification that names this panel, so the panel's own widgets reset themselves.
 */
#include "SelectCoverBaseView.h"

#include "SelectClearSignal.h"
#include "SelectCoverViewDelegate.h"
#include "SelectPaintedButton.h"
#include "Util/DBUtil.h"
#include "Util/ToolsUtil.h"
#include "ui/ExactPlacement.h"
#include "View/ExactImageView.h"
#include "View/Form/PlacedLabel.h"
#include "View/RuleView.h"
#include "foundation/Logger.h"
#include "foundation/ResourceReader.h"
#include "foundation/Strings.h"
#include "ui/AccessibleTraits.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/PointerScroller.h"
#include "ui/ScrollView.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace {

// Empty paths mean the bundled resources. The paths are shared by all panels and read during
// construction, so a change affects panels made afterwards.
QString g_batchPath, g_provincePath, g_locPath;

QString pathOr(const QString &override, const QString &name, const QString &type)
{
    return override.isEmpty() ? ResourceReader::pathForResource(name, type) : override;
}

QVariantMap pair(const QString &name, const QString &value)
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("value"), value}};
}

// The hot cities; only their names take part in matching.
const QStringList kHotCities = {u"北京"_s, u"上海"_s, u"深圳"_s, u"广州"_s, u"武汉"_s, u"西安"_s, u"南京"_s,
                                u"天津"_s, u"成都"_s, u"长春"_s, u"重庆"_s, u"沈阳"_s, u"哈尔滨"_s, u"杭州"_s,
                                u"济南"_s, u"长沙"_s, u"大连"_s, u"青岛"_s, u"宁波"_s, u"厦门"_s};

// The role decides what is coloured: initUI passes Window to give the content area its white
// background.
void setTextColor(QWidget *w, QPalette::ColorRole role, const QColor &color)
{
    QPalette pal = w->palette();
    pal.setColor(role, color);
    w->setPalette(pal);
}

} // namespace

SelectCoverBaseView::SelectCoverBaseView(const QRect &frame, const QString &titleKey, QWidget *parent)
    : BaseCustomView(frame, parent), m_titleKey(titleKey)
{
    // The data comes first, so a derived panel finds the option lists filled as soon as this
    // constructor returns.
    configureData();
    initUI();
}

SelectCoverBaseView::~SelectCoverBaseView() = default;

void SelectCoverBaseView::setResourcePathsForTesting(const QString &batch, const QString &province,
                                                     const QString &loc)
{
    g_batchPath = batch;
    g_provincePath = province;
    g_locPath = loc;
}

QList<QVariantMap> SelectCoverBaseView::batchesOf(const QVariant &batchFile, const QString &province)
{
    QList<QVariantMap> batches;
    // A file that is not a map, or a province it does not list, ends as an empty list here, so the
    // result is simply no batches.
    for (const QVariant &entry : batchFile.toMap().value(province).toList()) {
        // An entry that is not a map converts to an empty one and is skipped.
        const QVariantMap batch = entry.toMap();
        if (batch.isEmpty())
            continue;
        batches.append(pair(batch.value(QStringLiteral("name")).toString(),
                            batch.value(QStringLiteral("value")).toString()));
    }
    return batches;
}

QVariantList SelectCoverBaseView::hotCitiesOf(const QVariantList &locations)
{
    QVariantList cities;
    for (const QVariant &entry : locations) {
        const QVariantMap loc = entry.toMap();
        const QString name = loc.value(QStringLiteral("loc_namecn")).toString();
        if (name.isEmpty())
            continue;
        for (const QString &city : kHotCities) {
            // The prefix test lets "北京市" match "北京"; the name is then stored without "市". No
            // listed city is the start of another, so a location is added at most once. The result
            // follows the order of the locations, not of the hot list.
            if (name == city || name.startsWith(city)) {
                cities.append(QVariantMap{{QStringLiteral("loc_id"), loc.value(QStringLiteral("loc_id"))},
                                          {QStringLiteral("loc_namecn"), QString(name).remove(u'市')},
                                          {QStringLiteral("loc_x"), loc.value(QStringLiteral("loc_x"))},
                                          {QStringLiteral("loc_y"), loc.value(QStringLiteral("loc_y"))}});
            }
        }
    }
    return cities;
}

QVariantList SelectCoverBaseView::provincesOf(const QVariantList &locations, const QVariantList &provinces)
{
    QVariantList result;
    for (const QVariant &entry : locations) {
        const QString name = entry.toMap().value(QStringLiteral("loc_namecn")).toString();
        if (name.isEmpty())
            continue;
        // Names must be equal here, with no prefix match. The location's entry is kept rather than
        // the province's, so its other fields stay available and the order is that of the
        // locations.
        for (const QVariant &province : provinces)
            if (province.toMap().value(QStringLiteral("name")).toString() == name)
                result.append(entry);
    }
    return result;
}

void SelectCoverBaseView::configureData()
{
    // Paired options carry a shown name and a separate code; the school and major types below are
    // bare names.
    areaArr = {pair(u"本市"_s, u"city"_s), pair(u"本省"_s, u"province"_s), pair(u"相邻省"_s, u"region"_s)};
    schoolLevelArr = {pair(u"985"_s, u"985"_s), pair(u"211"_s, u"211"_s), pair(u"普通院校"_s, u"normal"_s)};
    schoolTypeArr = {u"工科"_s, u"语言"_s, u"综合"_s, u"医药"_s, u"体育"_s, u"财经"_s, u"艺术"_s,
                     u"民族"_s, u"师范"_s, u"林业"_s, u"农业"_s, u"政法"_s, u"军事"_s, u"党政"_s};
    bkMajorTypeArr = {u"哲学"_s, u"经济学"_s, u"法学"_s, u"教育学"_s, u"文学"_s, u"历史学"_s,
                      u"理学"_s, u"工学"_s, u"农学"_s, u"医学"_s, u"管理学"_s, u"艺术学"_s};
    zkMajorTypeArr = {u"农林牧渔大类"_s, u"交通运输大类"_s, u"财经大类"_s, u"生化与药品大类"_s,
                      u"资源开发与测绘大类"_s, u"材料与能源大类"_s, u"土建大类"_s, u"水利大类"_s,
                      u"制造大类"_s, u"电子信息大类"_s, u"环保、气象与安全大类"_s, u"轻纺食品大类"_s,
                      u"医药卫生大类"_s, u"旅游大类"_s, u"公共事业大类"_s, u"文化教育大类"_s,
                      u"艺术设计传媒大类"_s, u"公安大类"_s, u"法律大类"_s};
    abroadArr = {pair(u"易出国，好就业"_s, u"lv1"_s), pair(u"易出国，不好就业"_s, u"lv2"_s),
                 pair(u"较易出国，好就业"_s, u"lv3"_s), pair(u"较易出国，不好就业"_s, u"lv4"_s),
                 pair(u"不易出国"_s, u"lv5"_s)};

    // Opened for the read like every other reader: the scores are there whoever opened the store last.
    DBUtil &db = DBUtil::sharedInstance();
    db.openDB();
    scoreArr = db.selectUserScoreData();
    db.closeDB();

    // A missing or malformed file is logged and then treated as empty, so the panel is still
    // built, without batches.
    const QVariant batchFile = ResourceReader::readJsonText(pathOr(g_batchPath, u"batch"_s, u"txt"_s));
    if (batchFile.typeId() != QMetaType::QVariantMap)
        LOG_ERROR(QStringLiteral("filter panel: the batch resource is missing or malformed"));
    batchArr = batchesOf(batchFile, ToolsUtil::getAppConfig().value(QStringLiteral("current_location")).toString());

    const QVariant provinceFile = ResourceReader::readPropertyList(pathOr(g_provincePath, u"province"_s, u"plist"_s));
    const QVariant locFile = ResourceReader::readJsonText(pathOr(g_locPath, u"loc"_s, u"txt"_s));
    const QVariantList provinces = provinceFile.toMap().value(QStringLiteral("province")).toList();
    const QVariantList locations = locFile.toMap().value(QStringLiteral("location")).toList();
    // With either list empty provincesOf finds nothing, but hot cities need the locations alone
    // and can still be filled.
    if (provinces.isEmpty() || locations.isEmpty())
        LOG_ERROR(QStringLiteral("filter panel: the province or loc resource is missing or malformed"));
    provinceArr = provincesOf(locations, provinces);
    hotCityArr = hotCitiesOf(locations);
}

void SelectCoverBaseView::initUI()
{
    // The band above the head bar shows the list underneath; pressing it closes the panel.
    m_closeBand = new QPushButton(this);
    m_closeBand->setFlat(true);
    m_closeBand->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    m_closeBand->setAccessibleName(Strings::localized(QStringLiteral("select_cover_close")));
    // The band closes the panel without going through clickOK.
    connect(m_closeBand, &QPushButton::clicked, this, &SelectCoverBaseView::closePanel);

    m_headBar = new QWidget(this);
    m_headBar->setObjectName(QStringLiteral("selectCoverHeadBar"));
    m_headBar->setAttribute(Qt::WA_StyledBackground);
    // The selector names the head bar, so the white background and rounded corners do not spread
    // to the icon and title inside it.
    m_headBar->setStyleSheet(QStringLiteral("#selectCoverHeadBar { background: white; border-radius: 4px; }"));

    // The icon and the title stand on half points.
    auto *icon = new ExactImageView(Images::named(QStringLiteral("screen_icon_grey")), m_headBar);
    icon->setFrame(QRectF(8.5, 9, 20, 20));
    AccessibleTraits::setDecorative(icon);

    auto *title = new PlacedLabel(m_headBar);
    title->setFont(Fonts::systemFont(12));
    title->setTextColor(QColor(30, 30, 30));
    title->setPlainText(Strings::localized(m_titleKey));
    title->setFrame(QRectF(30.5, 9, 50, 20));
    m_titleLabel = title;

    // The arrow's inset of 70 on its left moves it 35 to the right: just after the title.
    auto *ok = new SelectPaintedButton(Strings::localized(QStringLiteral("action_sure")), this);
    ok->setFont(Fonts::systemFont(12));
    ok->setImage(Images::named(QStringLiteral("down_blue")), 70 / 2.0);
    ok->setTitleColors(QColor(0, 170, 240));
    m_okButton = ok;
    connect(m_okButton, &QPushButton::clicked, this, [this] { clickOK(); });

    // Its right edge 71.5 inside the panel's: drawn on its half point.
    auto *clear = new SelectPaintedButton(Strings::localized(QStringLiteral("action_clear")), this);
    clear->setFont(Fonts::systemFont(12));
    clear->setTitleColors(QColor(181, 181, 181));
    m_clearButton = clear;
    connect(m_clearButton, &QPushButton::clicked, this, [this] { clickClear(); });

    m_line = new RuleView(QRectF(), QColor(223, 223, 223), this);
    AccessibleTraits::setDecorative(m_line);

    // No indicators and no bounce.
    auto *scroll = new ScrollView(this);
    scroll->scroller()->setShowsIndicators(false);
    scroll->scroller()->setBounces(false);
    contentView = scroll;
    // The container keeps the size given by layoutFrame and setContentBottom instead of being
    // fitted to the viewport.
    contentView->setWidgetResizable(false);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    container = new QWidget;
    container->setAutoFillBackground(true);
    setTextColor(container, QPalette::Window, Qt::white);
    contentView->setWidget(container);
    contentView->viewport()->setAutoFillBackground(true);
    setTextColor(contentView->viewport(), QPalette::Window, Qt::white);
    // Must come after all the widgets exist, since layoutFrame uses them without null checks.
    layoutFrame();
}

void SelectCoverBaseView::layoutFrame()
{
    const int w = width();
    const qreal headBottom = kHeadTop + kHeadHeight;
    m_closeBand->setGeometry(0, 0, w, int(kHeadTop));
    m_headBar->setGeometry(QRectF(0, kHeadTop, w, kHeadHeight).toRect());
    // The button reaches 10 points past the panel's right edge: at a width of 375 it runs from 285
    // to 385.
    m_okButton->setGeometry(QRectF(w + 10 - 100, kHeadTop, 100, kHeadHeight).toRect());
    ExactPlacement::place(m_clearButton, QRectF(w - 71.5 - 80, kHeadTop, 80, kHeadHeight));
    // The rule ends 2 points above the head bar's bottom, exactly where the content area begins.
    // The content therefore covers the bar's last 2 points.
    m_line->setFrame(QRectF(0, headBottom - 2.5, w, 0.5));
    contentView->setGeometry(QRectF(0, headBottom - 2, w, qMax(0.0, height() - headBottom + 2)).toRect());
    // Only the width follows the panel; the height stays as setContentBottom set it, and is at
    // least 1 before that.
    container->resize(w, qMax(container->height(), 1));
    // Both buttons go above the head bar and the content. At a width of 375 the clear button spans
    // 223.5 to 303.5 and overlaps the confirm button from 285 on; raised last, it takes the clicks
    // there.
    m_okButton->raise();
    m_clearButton->raise();
}

void SelectCoverBaseView::setContentBottom(int bottom)
{
    // The container's height sets how far the content scrolls, so this is to be called again when
    // the content grows or shrinks.
    container->resize(width(), bottom);
}

void SelectCoverBaseView::resizeEvent(QResizeEvent *)
{
    layoutFrame();
}

void SelectCoverBaseView::clickClear()
{
    // Passing this panel as the object keeps the clear away from widgets in other panels.
    SelectClearSignal::post(this);
}

bool SelectCoverBaseView::hasChanged(double value, const QString &text)
{
    // Compares as text with two decimals: 5 becomes "5.00", so "5.00" counts as unchanged but "5"
    // as changed. Differences lost in rounding do not count.
    return QString::asprintf("%.2f", value) != text;
}

void SelectCoverBaseView::closePanel()
{
    // Focus is given up before the delegate hides the panel, so a field being edited gets its
    // focus-out first.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    // Without a delegate the panel stays open, as nothing here hides it.
    if (delegate)
        delegate->gotoHiddeCoverView();
}

void SelectCoverBaseView::keyPressEvent(QKeyEvent *event)
{
    // Escape closes, as the band above the head bar does.
    if (event->key() == Qt::Key_Escape) {
        closePanel();
        event->accept();
        return;
    }
    // Other keys keep the base view's handling.
    BaseCustomView::keyPressEvent(event);
}
