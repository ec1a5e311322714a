#pragma once

#include "SelectCoverBaseView.h"

class SelectCheckBoxView;
class SelectHeaderView;
class SelectMultiView;
class SelectScopleView;

// The filter panel of the select screen's major and wish pages: major disciplines (undergraduate) or
// categories (vocational), the salary and share-of-women ranges and the study-abroad levels. OK hands
// 10 request fields and the number of conditions in force (0 to 4) back to the select screen. It
// follows the batch chosen in the school panel; the diploma and batch it sends are that choice's,
// else the student's stored ones.
class SelectMajorCoverView : public SelectCoverBaseView
{
    Q_OBJECT

public:
    explicit SelectMajorCoverView(const QRect &frame, QWidget *parent = nullptr);

    SelectHeaderView *typeHeaderView = nullptr;
    SelectMultiView *typeView = nullptr;
    SelectScopleView *salary5ScopeView = nullptr;
    SelectScopleView *femaleRatioScopeView = nullptr;
    SelectHeaderView *abroadHeaderView = nullptr;
    SelectCheckBoxView *abroadView = nullptr;
    int conditionCount = 0;

    void loadSubviews() override;
    void clickOK() override;
    QVariantMap conditions(int *count) const;
    void gotoSwitchMajor(const QVariant &object);
    void clickJobTest() {}

private:
    void layoutSections();

    // The batch last chosen in the school panel; null until one is.
    QString m_batch;
};
