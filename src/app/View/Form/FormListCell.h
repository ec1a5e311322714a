#pragma once

#include "View/SwipeDeleteCell.h"

#include <QPixmap>
#include <QRectF>

class AttributedString;
class FormInfo;
class FormMajorLinesView;
class QPushButton;

// One form of the form list as a white card: name, score, date of the last change, a dashed rule, the
// remarks line and the schools line ("● 北京大学等3所"). Its delete button shows in edit mode or after
// a leftward swipe on the card, and asks the owner to delete through deleteRequested.
class FormListCell : public SwipeDeleteCell
{
    Q_OBJECT

public:
    explicit FormListCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    void setForm(const FormInfo &form);
    bool isEditing() const { return m_editing; }
    void setEditing(bool editing);
    // The delete button shows, in edit mode or after a swipe.
    bool isShowingDelete() const override;

    // "● %@" with the remarks, or "● 暂无备注"; "● %@等%ld所" with the first school, or "● 暂无学校".
    static QString remarksLine(const FormInfo &form);
    static QString schoolsLine(const FormInfo &form);

    // The white card with its hairline border.
    QWidget *card() const { return m_card; }
    // The card's texts, painted by one view over the card (a label each cost a widget to make, show
    // and paint in every row), each in its box in the card's points; screen readers read each line.
    enum Line { TitleLine, ScoreLine, TimeLine, RemarksLine, SchoolsLine, LineCount };
    FormMajorLinesView *lines() const { return m_lines; }
    QString lineText(Line line) const;
    // The blue marker at the row's left edge, beside the card (it never reaches into it), painted by
    // the row: its picture and its place in the row's points.
    static QPixmap markerPicture();
    QRectF markerRect() const { return m_markerRect; }
    // The dashed rule across the card, in the card's pixels; the card paints it.
    QRect ruleFrame() const;

signals:
    void deleteRequested(FormListCell *cell);

protected:
    void layoutCard() override;
    void paintEvent(QPaintEvent *event) override;
    void deletePressed() override;
    bool swipesEnabled() const override { return !m_editing; }

private:
    // The line in its colour, its bullet small and light.
    AttributedString bulletRuns(const QString &line, const QColor &colour) const;

    QWidget *m_card = nullptr;
    QRectF m_markerRect;
    FormMajorLinesView *m_lines = nullptr;
    bool m_editing = false;
};
