#pragma once

#include "SelectBatchViewDelegate.h"
#include "SelectCoverBaseView.h"

class QLabel;
class RuleView;
class QPushButton;
class SelectBatchView;
class SelectHeaderView;
class SelectMultiView;
class SelectScopleView;
class SelectScoreView;

// The filter panel of the select screen's school page: a saved score, the enrolment-rate range, areas,
// hot cities and provinces, a batch, school levels and types and three ratio ranges. OK hands 17
// request fields and the number of conditions in force (2 to 11) back to the select screen.
// A batch choice is told to the select screen and the major panel ("Notification_Select_BK_or_ZK")
// and lives in their conditions; the student's stored placement is left alone. A vocational batch
// hides the sections that do not apply to it, and what is hidden does not filter.
class SelectSchoolCoverView : public SelectCoverBaseView, public SelectBatchViewDelegate
{
    Q_OBJECT

public:
    explicit SelectSchoolCoverView(const QRect &frame, QWidget *parent = nullptr);

    SelectScoreView *selectScoreView = nullptr;
    SelectScopleView *enrollScopeView = nullptr;
    SelectMultiView *areaView = nullptr;
    SelectMultiView *hotCityView = nullptr;
    SelectMultiView *allProvinceView = nullptr;
    SelectHeaderView *batchHeaderView = nullptr;
    SelectHeaderView *schoolLevelHeaderView = nullptr;
    SelectHeaderView *schoolTypeHeaderView = nullptr;
    SelectBatchView *batchView = nullptr;
    SelectMultiView *schoolLevelView = nullptr;
    SelectMultiView *schoolTypeView = nullptr;
    SelectScopleView *femaleRatioScopeView = nullptr;
    SelectScopleView *postgraduateRatioScopeView = nullptr;
    SelectScopleView *abroadRatioScopeView = nullptr;
    int conditionCount = 0;

    void loadSubviews() override;
    void clickOK() override;
    // The conditions OK hands back, and their count.
    QVariantMap conditions(int *count) const;
    void gotoSwitchBatch(const QString &batch) override;
    // Toggles the see-all button, which shows or hides the province grid.
    void clickShowAllProvince();
    void handleAddScore(const QVariant &object);
    static float handleFloatValue(double value);

    QPushButton *seeAllButton() const { return m_seeAllButton; }

private:
    SelectHeaderView *addHeader(const QString &key);
    SelectMultiView *addGrid(const QVariantList &options, bool keyValue, const QString &key, const QString &value);
    SelectScopleView *addRange(const QString &key, double max, double defaultValue = 0, bool disabled = false);
    void layoutSections();
    void showAllProvinces(bool shown);
    bool vocational() const;

    SelectHeaderView *m_scoreHeader = nullptr;
    SelectHeaderView *m_areaHeader = nullptr;
    QLabel *m_hotCityLabel = nullptr;
    RuleView *m_hotCityLine = nullptr;
    QPushButton *m_seeAllButton = nullptr;
};
