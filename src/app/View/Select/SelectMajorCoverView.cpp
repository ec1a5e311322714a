/*
 * Builds the major panel's sections from top to bottom and turns their state into request fields.
 * A batch notification swaps the table of types and lays the sections out again, since the grid's
 * height depends on its options. OK reads the widgets through conditions(), which also counts the
 * filters in force, and passes both results to the delegate.
 */
#include "SelectMajorCoverView.h"

#include "SelectCheckBoxView.h"
#include "SelectCoverViewDelegate.h"
#include "SelectHeaderView.h"
#include "SelectMultiView.h"
#include "SelectScopleView.h"
#include "Util/ToolsUtil.h"
#include "foundation/Strings.h"

namespace {

constexpr int kHeaderHeight = 27;

// A value that checkIsNull() reports as null becomes an empty, non-null text.
QString setting(const QVariantMap &settings, const QString &key)
{
    const QVariant value = settings.value(key);
    return ToolsUtil::checkIsNull(value) ? QString(QLatin1String("")) : value.toString();
}

QVariantList texts(const QStringList &list)
{
    QVariantList result;
    for (const QString &text : list)
        result.append(text);
    return result;
}

} // namespace

SelectMajorCoverView::SelectMajorCoverView(const QRect &frame, QWidget *parent)
    : SelectCoverBaseView(frame, QStringLiteral("select_major"), parent)
{
}

void SelectMajorCoverView::loadSubviews()
{
    observe(QStringLiteral("Notification_Select_BK_or_ZK"), [this](const QVariant &object) { gotoSwitchMajor(object); });
    auto header = [this](const QString &key) {
        auto *view = new SelectHeaderView(container);
        view->title = Strings::localized(key);
        view->resize(width(), kHeaderHeight);
        view->loadSubviews();
        return view;
    };
    // Leaves loadSubviews() to the caller, so that the percentage flag and the prefix can still be
    // set before the row is built.
    auto range = [this](const QString &key, double min, double max) {
        auto *row = new SelectScopleView(container);
        row->resize(width(), SelectScopleView::kHeight);
        row->title = Strings::localized(key);
        row->minValue = min;
        row->maxValue = max;
        return row;
    };

    typeHeaderView = header(QStringLiteral("select_condition_major_type"));
    typeView = new SelectMultiView(container);
    // The height of 0 is only a start: the grid sets its own height in loadSubviews().
    typeView->resize(width(), 0);
    typeView->dataArr = texts(bkMajorTypeArr);
    typeView->numberInLine = 4;
    typeView->loadSubviews();

    // conditions() repeats these limits, and those of the ratio below, as texts; change them
    // together, or an untouched range would count as a condition.
    salary5ScopeView = range(QStringLiteral("select_condition_salary5"), 3825, 15887);
    salary5ScopeView->isNotPercentage = true;
    salary5ScopeView->valuePrefix = QStringLiteral("￥");
    salary5ScopeView->loadSubviews();
    femaleRatioScopeView = range(QStringLiteral("select_condition_female_ratio"), 0, 100);
    femaleRatioScopeView->loadSubviews();

    abroadHeaderView = header(QStringLiteral("select_condition_abroad_degree"));
    abroadView = new SelectCheckBoxView(container);
    abroadView->resize(width(), 0);
    abroadView->dataArr = abroadArr;
    abroadView->loadSubviews();
    layoutSections();
}

// Stacks the sections using the current heights of the grid and the check boxes, so it must run
// after either is rebuilt.
void SelectMajorCoverView::layoutSections()
{
    const int w = width();
    int y = 0;
    auto place = [&](QWidget *view, int height) {
        view->setGeometry(0, y, w, height);
        y += height;
    };
    place(typeHeaderView, kHeaderHeight);
    place(typeView, typeView->height());
    place(salary5ScopeView, SelectScopleView::kHeight);
    place(femaleRatioScopeView, SelectScopleView::kHeight);
    place(abroadHeaderView, kHeaderHeight);
    place(abroadView, abroadView->height());
    setContentBottom(y + 81);
}

// Each range counts once, whether one end or both have moved, and each non-empty selection counts
// once however many options it holds: a salary range starting at 5000 with three types chosen
// gives 2. count may be null.
QVariantMap SelectMajorCoverView::conditions(int *count) const
{
    const QString types = typeView->joinedSelection();
    // Hidden check boxes (vocational categories) do not filter.
    const QString abroad = abroadView->isHidden() ? QString(QLatin1String("")) : abroadView->joinedSelection();
    int n = 0;
    if (hasChanged(salary5ScopeView->minValue, QStringLiteral("3825.00")) ||
        hasChanged(salary5ScopeView->maxValue, QStringLiteral("15887.00")))
        ++n;
    if (hasChanged(femaleRatioScopeView->minValue, QStringLiteral("0.00")) ||
        hasChanged(femaleRatioScopeView->maxValue, QStringLiteral("100.00")))
        ++n;
    n += types.isEmpty() ? 0 : 1;
    n += abroad.isEmpty() ? 0 : 1;
    if (count)
        *count = n;

    const QVariantMap app = ToolsUtil::getAppConfig();
    const QVariantMap user = ToolsUtil::getUserConfig();
    // The diploma always agrees with the batch that is sent.
    const QString batch = m_batch.isNull() ? setting(user, QStringLiteral("batch")) : m_batch;
    // The first two characters of a chosen batch are its diploma, so a batch starting with "bk"
    // sends "bk".
    const QString diploma = m_batch.isNull() ? setting(user, QStringLiteral("user_diploma")) : m_batch.left(2);
    // Salaries go out without decimals, as in "3825,15887"; the ratio goes out as fractions, so 0
    // to 100 becomes "0.000000,1.000000".
    return {
        {QStringLiteral("maj_type"), types},
        {QStringLiteral("salary"), QString::asprintf("%.0f,%.0f", salary5ScopeView->minValue, salary5ScopeView->maxValue)},
        {QStringLiteral("diploma"), diploma},
        {QStringLiteral("girl_ratio"),
         QString::asprintf("%f,%f", femaleRatioScopeView->minValue / 100, femaleRatioScopeView->maxValue / 100)},
        {QStringLiteral("abord_degree"), abroad},
        {QStringLiteral("loc_name"), setting(app, QStringLiteral("current_location"))},
        {QStringLiteral("wl"), setting(user, QStringLiteral("user_wenli"))},
        {QStringLiteral("vip_bk_ratio"), setting(user, QStringLiteral("user_school_vip_bk_ratio"))},
        {QStringLiteral("bk_ratio"), setting(user, QStringLiteral("user_school_bk_ratio"))},
        {QStringLiteral("batch"), batch},
    };
}

void SelectMajorCoverView::clickOK()
{
    // conditionCount is updated even without a delegate. The conditions are handed over before the
    // panel is asked to close.
    const QVariantMap handBack = conditions(&conditionCount);
    if (delegate) {
        delegate->gotoSelect(handBack, 1, conditionCount);
        delegate->gotoHiddeCoverView();
    }
}

void SelectMajorCoverView::gotoSwitchMajor(const QVariant &object)
{
    // An empty batch changes nothing, so m_batch is either null or a non-empty text, and the null
    // checks in conditions() are enough.
    const QString batch = object.toString();
    if (batch.isEmpty())
        return;
    m_batch = batch;
    const bool undergraduate = batch.startsWith(QLatin1String("bk"));
    typeView->dataArr = texts(undergraduate ? bkMajorTypeArr : zkMajorTypeArr);
    typeView->numberInLine = undergraduate ? 4 : 2;
    // Rebuilding drops the chosen types, even when the new batch uses the same table. It also sets
    // the grid's new height, which layoutSections() reads below.
    typeView->loadSubviews();
    abroadView->setVisible(undergraduate);
    layoutSections();
}
