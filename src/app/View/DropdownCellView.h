#pragma once

#include "BaseCustomView.h"

class QLabel;
class RuleView;

// One row of a school's open majors: a title line and under it a subtitle with a small bordered tag
// to its right, and a hairline at the bottom. The fields are read only by loadSubviews.
class DropdownCellView : public BaseCustomView
{
    Q_OBJECT

public:
    explicit DropdownCellView(const QRect &frame, QWidget *parent = nullptr);

    QString title;
    QString subTitle;
    QString tagText;
    qreal startX = 0;

    void loadSubviews() override;

    QWidget *bottomLine() const;
    QLabel *titleLabel() const;
    QLabel *subTitleLabel() const;
    QLabel *tagLabel() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutContent();

    RuleView *m_bottomLine = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_subTitleLabel = nullptr;
    QLabel *m_tagLabel = nullptr;
    qreal m_subTitleWidth = 0;
    qreal m_tagWidth = 0;
};
