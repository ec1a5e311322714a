/*
 * Builds the school filter panel and turns what is chosen in it into a map of conditions and a
 * count. loadSubviews makes the sections inside the container, and layoutSections stacks them from
 * top to bottom, again whenever the province grid opens or closes or a score is added. The section
 * views hold the choices themselves; conditions reads them when OK is tapped, and clickOK passes
 * the result to the delegate. The chosen batch also decides which sections are visible and which
 * of them take part in filtering.
 */
#include "SelectSchoolCoverView.h"

#include "SelectBatchView.h"
#include "SelectCoverViewDelegate.h"
#include "SelectHeaderView.h"
#include "SelectMultiView.h"
#include "SelectPaintedButton.h"
#include "SelectScopleView.h"
#include "SelectScoreView.h"
#include "Util/ToolsUtil.h"
#include "ui/ExactPlacement.h"
#include "View/RuleView.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Strings.h"
#include "ui/AccessibleTraits.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QLabel>
#include <QtMath>
#include <QPushButton>

namespace {

constexpr int kHeaderHeight = 27;

QString setting(const QVariantMap &settings, const QString &key)
{
    const QVariant value = settings.value(key);
    return ToolsUtil::checkIsNull(value) ? QString(QLatin1String("")) : value.toString();
}

QString ratio(const SelectScopleView *row)
{
    // Turns the row's percentages into fractions with six decimals: 50 and 100 become
    // 0.500000,1.000000. asprintf writes a decimal point whatever the locale, so the comma stays a
    // clear separator.
    return QString::asprintf("%f,%f", row->minValue / 100, row->maxValue / 100);
}

// Whether a range row stands away from where it started.
bool moved(const SelectScopleView *row, const char *lower, const char *upper)
{
    // One moved end is enough, and both ends together still make one condition in the count.
    return SelectCoverBaseView::hasChanged(row->minValue, QLatin1String(lower)) ||
           SelectCoverBaseView::hasChanged(row->maxValue, QLatin1String(upper));
}

} // namespace

SelectSchoolCoverView::SelectSchoolCoverView(const QRect &frame, QWidget *parent)
    : SelectCoverBaseView(frame, QStringLiteral("select_school"), parent)
{
}

// Like the two helpers below, makes a view in the container and sets its fields before its
// loadSubviews; the position is left to layoutSections.
SelectHeaderView *SelectSchoolCoverView::addHeader(const QString &key)
{
    auto *header = new SelectHeaderView(container);
    header->title = Strings::localized(key);
    header->resize(width(), kHeaderHeight);
    header->loadSubviews();
    return header;
}

SelectMultiView *SelectSchoolCoverView::addGrid(const QVariantList &options, bool keyValue, const QString &key,
                                                const QString &value)
{
    auto *grid = new SelectMultiView(container);
    // The height starts at 0 because the options decide it; layoutSections reads the resulting
    // height back from the view.
    grid->resize(width(), 0);
    grid->dataArr = options;
    grid->isKeyValue = keyValue;
    grid->keyString = key;
    grid->valueString = value;
    grid->loadSubviews();
    return grid;
}

SelectScopleView *SelectSchoolCoverView::addRange(const QString &key, double max, double defaultValue, bool disabled)
{
    auto *row = new SelectScopleView(container);
    row->resize(width(), SelectScopleView::kHeight);
    row->title = Strings::localized(key);
    // The row spans 0 to max. The start values passed in here are repeated as text in conditions,
    // where they tell a moved row from an untouched one.
    row->minValue = 0;
    row->maxValue = max;
    row->defaultValue = defaultValue;
    row->disabled = disabled;
    row->loadSubviews();
    return row;
}

void SelectSchoolCoverView::loadSubviews()
{
    observe(QStringLiteral("Notification_Add_Score"), [this](const QVariant &object) { handleAddScore(object); });
    const QVariantMap user = ToolsUtil::getUserConfig();

    m_scoreHeader = addHeader(QStringLiteral("select_condition_score"));
    selectScoreView = new SelectScoreView(container);
    selectScoreView->resize(width(), 0);
    selectScoreView->scoreArr = scoreArr;
    selectScoreView->loadSubviews();
    // Both keys have to be stored for the enrolment range to be usable; if either is missing, the
    // row is made disabled.
    const bool canRate = user.contains(QStringLiteral("user_last_score")) &&
                         user.contains(QStringLiteral("user_school_no_bk_ratio"));
    enrollScopeView = addRange(QStringLiteral("select_condition_enroll_rate"), 100, 50, !canRate);

    m_areaHeader = addHeader(QStringLiteral("select_condition_area"));
    areaView = addGrid(areaArr, true, QStringLiteral("name"), QStringLiteral("value"));

    m_hotCityLabel = new QLabel(Strings::localized(QStringLiteral("select_condition_hot_city")), container);
    m_hotCityLabel->setFont(Fonts::systemFont(12));
    m_hotCityLine = new RuleView(QRectF(), QColor(240, 240, 240), container);
    AccessibleTraits::setDecorative(m_hotCityLine);
    hotCityView = addGrid(hotCityArr, true, QStringLiteral("loc_namecn"), QStringLiteral("loc_id"));

    // Title and image centred together, then the title moved 25 left and the image 30 right by
    // their insets (-50 and 60 on their left).
    auto *seeAll = new SelectPaintedButton(Strings::localized(QStringLiteral("select_condition_see_all_province")), container);
    // The button's checked state is the record of whether the province grid is open:
    // layoutSections reads it to decide how much room to leave.
    seeAll->setCheckable(true);
    seeAll->setFont(Fonts::systemFont(10));
    seeAll->setImage(Images::named(QStringLiteral("up_down")), 60 / 2.0);
    seeAll->setTitleShift(-50 / 2.0);
    seeAll->setTitleColors(QColor(181, 181, 181));
    m_seeAllButton = seeAll;
    // toggled is sent for changes made by code as well as by taps, so clickShowAllProvince takes
    // the same path as a press.
    connect(m_seeAllButton, &QPushButton::toggled, this, &SelectSchoolCoverView::showAllProvinces);
    allProvinceView = addGrid(provinceArr, true, QStringLiteral("loc_namecn"), QStringLiteral("loc_id"));
    // Matches the button, which starts unchecked.
    allProvinceView->hide();

    batchHeaderView = addHeader(QStringLiteral("select_condition_batch"));
    batchView = new SelectBatchView(container);
    batchView->resize(width(), 0);
    batchView->batchArr = batchArr;
    batchView->delegate = this;
    batchView->loadSubviews();

    schoolLevelHeaderView = addHeader(QStringLiteral("select_condition_school_level"));
    schoolLevelView = addGrid(schoolLevelArr, true, QStringLiteral("name"), QStringLiteral("value"));
    schoolTypeHeaderView = addHeader(QStringLiteral("select_condition_school_type"));
    // The types are plain strings, not name and value maps, so each is wrapped in a QVariant and
    // the grid is told to use no key names.
    QVariantList types;
    for (const QString &type : schoolTypeArr)
        types.append(type);
    schoolTypeView = addGrid(types, false, {}, {});

    femaleRatioScopeView = addRange(QStringLiteral("select_condition_female_ratio"), 100);
    postgraduateRatioScopeView = addRange(QStringLiteral("select_condition_postgraduate_ratio"), 74.83);
    abroadRatioScopeView = addRange(QStringLiteral("select_condition_abroad_ratio"), 29.45);
    // Has to come last: layoutSections uses the section views without testing them for null.
    layoutSections();
}

void SelectSchoolCoverView::layoutSections()
{
    const int w = width();
    qreal y = 0;
    // In points: from the batch header down, which stands on a half point, every section lies on a
    // half point and draws from there. A grid or list keeps the height its content gives it.
    auto heightOf = [](const QWidget *view) { return ExactPlacement::frame(view).height(); };
    // Puts a view at the running y and moves y past it, so the order of the calls below is the
    // order on screen. Visibility is not looked at: sections hidden by gotoSwitchBatch keep their
    // room.
    auto place = [&](QWidget *view, qreal height) {
        ExactPlacement::place(view, QRectF(0, y, w, height));
        y += height;
    };
    place(m_scoreHeader, kHeaderHeight);
    place(selectScoreView, heightOf(selectScoreView));
    place(enrollScopeView, SelectScopleView::kHeight);
    place(m_areaHeader, kHeaderHeight);
    place(areaView, heightOf(areaView));
    m_hotCityLabel->setGeometry(QRectF(20, y, 50, 15).toRect());
    // The line starts 10 after the label, at 80, and ends 20 before the right edge: 275 wide in a
    // panel of 375. With 7.25 above it and 0.5 thick, it lies in the middle of the 15 high row.
    const int lineLeft = 20 + 50 + 10;
    m_hotCityLine->setFrame(QRectF(lineLeft, y + 7.25, qMax(0, w - 20 - lineLeft), 0.5));
    y += 15;
    place(hotCityView, heightOf(hotCityView));
    ExactPlacement::place(m_seeAllButton, QRectF((w - 100) / 2.0, y, 100, 15));
    y += 15;
    // Placed without moving y, open or not; the step after it adds the grid's height only when it
    // is open.
    ExactPlacement::place(allProvinceView, QRectF(0, y, w, heightOf(allProvinceView)));
    // The batch header on the shown province grid's bottom, else 21.5 under the button.
    y += m_seeAllButton->isChecked() ? heightOf(allProvinceView) : 21.5;
    place(batchHeaderView, kHeaderHeight);
    place(batchView, heightOf(batchView));
    place(schoolLevelHeaderView, kHeaderHeight);
    place(schoolLevelView, heightOf(schoolLevelView));
    y += 25;
    place(schoolTypeHeaderView, kHeaderHeight);
    place(schoolTypeView, heightOf(schoolTypeView));
    y += 25;
    place(femaleRatioScopeView, SelectScopleView::kHeight);
    place(postgraduateRatioScopeView, SelectScopleView::kHeight);
    place(abroadRatioScopeView, SelectScopleView::kHeight);
    // Whole points that hold the last row and the 81 below it.
    setContentBottom(qCeil(y + 81));
}

bool SelectSchoolCoverView::vocational() const
{
    // Tests the same prefix as gotoSwitchBatch, so the fields left out of the conditions are the
    // sections hidden on screen. Without a batch view yet, the answer is no.
    return batchView && batchView->selectBatch.startsWith(QLatin1String("zk"));
}

// Reads the choices without changing them, so it can be called at any time after loadSubviews. The
// count is handed out only if a pointer is given.
QVariantMap SelectSchoolCoverView::conditions(int *count) const
{
    // The count starts at 2 before anything is chosen, the school page's default too. Moving the
    // enrolment range and picking one hot city then gives 4.
    int n = 2;
    const QString score = selectScoreView->selectScore.isNull() ? QString(QLatin1String("")) : selectScoreView->selectScore;
    const QString gradeCnt = selectScoreView->selectGradeCnt.isNull() ? QString(QLatin1String("")) : selectScoreView->selectGradeCnt;
    const QString gradeRank =
        selectScoreView->selectGradeRank.isNull() ? QString(QLatin1String("")) : selectScoreView->selectGradeRank;
    const QString batch = batchView->selectBatch.isNull() ? QString(QLatin1String("")) : batchView->selectBatch;
    // What a vocational batch hides does not filter: those fields go as if untouched.
    const bool hidden = vocational();

    // These texts repeat the start values given to addRange. A new maximum there, say for 74.83,
    // has to be entered here and in the fixed ranges further down as well, or an untouched row
    // would count as changed.
    n += moved(enrollScopeView, "50.00", "100.00") ? 1 : 0;
    n += moved(femaleRatioScopeView, "0.00", "100.00") ? 1 : 0;
    if (!hidden) {
        n += moved(postgraduateRatioScopeView, "0.00", "74.83") ? 1 : 0;
        n += moved(abroadRatioScopeView, "0.00", "29.45") ? 1 : 0;
    }
    const QString levels = hidden ? QString(QLatin1String("")) : schoolLevelView->joinedSelection();
    const QString types = schoolTypeView->joinedSelection();
    const QString hotCities = hotCityView->joinedSelection();
    const QString provinces = allProvinceView->joinedSelection();
    const QString areas = areaView->joinedSelection();
    // Hot cities and provinces go out as one list. City 11 with province 12 gives 11,12; city 11
    // alone first gives 11 with a trailing comma, which is then cut off.
    QString region;
    if (!hotCities.isEmpty())
        region = hotCities + QLatin1Char(',');
    if (!provinces.isEmpty())
        region += provinces;
    if (region.endsWith(QLatin1Char(',')))
        region.chop(1);

    n += score.isEmpty() ? 0 : 1;
    // Area and region are one condition together, however many entries either has.
    n += (areas.isEmpty() && region.isEmpty()) ? 0 : 1;
    n += batch.isEmpty() ? 0 : 1;
    n += levels.isEmpty() ? 0 : 1;
    n += types.isEmpty() ? 0 : 1;
    if (count)
        *count = n;

    const QVariantMap app = ToolsUtil::getAppConfig();
    const QVariantMap user = ToolsUtil::getUserConfig();
    // For a hidden range the fixed text is what ratio gives for an untouched row: 74.83 / 100 is
    // written as 0.748300.
    return {
        {QStringLiteral("loc_name"), setting(app, QStringLiteral("current_location"))},
        {QStringLiteral("wl"), setting(user, QStringLiteral("user_wenli"))},
        {QStringLiteral("score"), score},
        {QStringLiteral("grade_cnt"), gradeCnt},
        {QStringLiteral("grade_rank"), gradeRank},
        {QStringLiteral("touch_ratio"), ratio(enrollScopeView)},
        {QStringLiteral("batch"), batch},
        {QStringLiteral("sch_type"), types},
        {QStringLiteral("sch_level"), levels},
        {QStringLiteral("girl_ratio"), ratio(femaleRatioScopeView)},
        {QStringLiteral("graduate_ratio"), hidden ? QStringLiteral("0.000000,0.748300") : ratio(postgraduateRatioScopeView)},
        {QStringLiteral("abord_ratio"), hidden ? QStringLiteral("0.000000,0.294500") : ratio(abroadRatioScopeView)},
        {QStringLiteral("region"), region},
        {QStringLiteral("area"), areas},
        {QStringLiteral("loc_city"), setting(app, QStringLiteral("current_true_city"))},
        {QStringLiteral("vip_bk_ratio"), setting(user, QStringLiteral("user_school_vip_bk_ratio"))},
        {QStringLiteral("bk_ratio"), setting(user, QStringLiteral("user_school_bk_ratio"))},
    };
}

void SelectSchoolCoverView::clickOK()
{
    // The count is stored in the member before the delegate hears of it, and also when there is no
    // delegate. The conditions are handed over first and the panel is asked to go afterwards.
    const QVariantMap handBack = conditions(&conditionCount);
    if (delegate) {
        delegate->gotoSelect(handBack, 0, conditionCount);
        delegate->gotoHiddeCoverView();
    }
}

void SelectSchoolCoverView::gotoSwitchBatch(const QString &batch)
{
    // The choice belongs to the select screen's conditions until OK; the student's stored diploma
    // and batch, which the live screens use, stay as they are.
    NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Select_BK_or_ZK"), batch);
    // Only visibility changes here. Choices made in the hidden sections are not cleared:
    // conditions skips them for now, and they count again once another batch brings the sections
    // back.
    const bool show = !batch.startsWith(QLatin1String("zk"));
    schoolLevelHeaderView->setVisible(show);
    schoolLevelView->setVisible(show);
    postgraduateRatioScopeView->setVisible(show);
    abroadRatioScopeView->setVisible(show);
}

void SelectSchoolCoverView::clickShowAllProvince()
{
    // Goes through the button rather than calling showAllProvinces, which would show the grid
    // while layoutSections still found the button unchecked.
    m_seeAllButton->toggle();
}

void SelectSchoolCoverView::showAllProvinces(bool shown)
{
    // Told by the button's toggle, by a tap, the keyboard, a screen reader or clickShowAllProvince.
    allProvinceView->setVisible(shown);
    // By the time toggled is sent the button already holds its new state, so the layout makes or
    // gives back the grid's room correctly.
    layoutSections();
}

void SelectSchoolCoverView::handleAddScore(const QVariant &object)
{
    const QVariantMap entry = object.toMap();
    // An object that is not a map converts to an empty one and is dropped here too.
    if (entry.isEmpty())
        return;
    // The entry joins the score view's own list, which is then reloaded; the layout follows
    // because a taller list pushes down everything below it.
    selectScoreView->scoreArr.append(entry);
    selectScoreView->reloadData();
    layoutSections();
}

float SelectSchoolCoverView::handleFloatValue(double value)
{
    // Rounds to two decimals by way of text: 33.336 becomes 33.34, then the nearest float to it.
    return QString::asprintf("%.2f", value).toFloat();
}
