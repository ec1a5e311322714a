#pragma once

#include "View/BaseCustomView.h"
#include "View/Form/FormEditViewDelegate.h"
#include "ui/AttributedString.h"

#include <QRectF>
#include <QRegion>

#include <memory>

class AddInfoView;
class ChoiceDetailMajorViewDelegate;
class FormEditView;
class FormMajorLinesView;
class MajorInfo;
class TapGestureRecognizer;

// One major position of the slot detail: its numbered title, the major's name, enrolment, salary and
// average score, or the "添加专业" placeholder while empty; in edit mode the edit bar (change, up,
// down, delete). The position is the tag less 10.
class ChoiceDetailMajorView : public BaseCustomView, public FormEditViewDelegate
{
    Q_OBJECT

public:
    explicit ChoiceDetailMajorView(const QRect &frame, QWidget *parent = nullptr);
    ~ChoiceDetailMajorView() override;

    ChoiceDetailMajorViewDelegate *delegate = nullptr; // not owned
    bool isLast = false;
    int tag() const { return m_tag; }
    void setTag(int tag);

    void loadSubviews() override;
    // The card's place in the parent, in points (kept by ExactPlacement): the view covers the points
    // around it and paints the card where it lies, half points kept.
    void setFrame(const QRectF &frame);
    // The card in the view's points (the whole view unless a frame was given).
    QRectF cardRect() const;
    // The disclosure arrow's picture and its place, in the view's points.
    static QString arrowName() { return QStringLiteral("right_grey"); }
    QRectF arrowRect() const;

    std::shared_ptr<MajorInfo> majorInfo() const { return m_majorInfo; }
    // Shows the major, or the placeholder when there is none or its id is empty.
    void setMajorInfo(const std::shared_ptr<MajorInfo> &major);
    bool editFlag() const { return m_editFlag; }
    void setEditFlag(bool on);
    bool showsMajor() const;

    // The edit bar's presses.
    void clickChange() override;
    void clickUp() override;
    void clickDown() override;
    void clickDelegate() override;

    // The title of the position with this tag ("专业一：" for 10).
    static QString titleFor(int tag);
    // "〇一二三四五六七八九十"[position]; beyond ten, the number itself.
    static QString numeral(int row);
    static QString peopleText(qint64 peopleCnt);
    static QString salaryText(qint64 salary5);
    static QString averageText(qint64 avgYear, qint64 avgScore);
    // The lines in their runs: the label part light grey, the figures blue.
    static AttributedString peopleRuns(qint64 peopleCnt);
    static AttributedString salaryRuns(qint64 salary5);
    static AttributedString averageRuns(qint64 avgYear, qint64 avgScore);

    // The major's lines, painted in one view over the card (empty while no major shows), in this
    // order; the numbered title follows them in the same view, shown over the placeholder as well.
    enum MajorLine { NameLine, PeopleLine, SalaryLine, ScoreLine, MajorLineCount };
    FormMajorLinesView *majorLines() const { return m_majorLines; }
    // The numbered title ("专业一："), its runs and its box in the view's points.
    QString titleText() const;
    AttributedString titleRuns() const;
    QRectF titleRect() const;
    QString majorLineText(MajorLine line) const;
    bool showsArrow() const { return m_arrowShown; }
    AddInfoView *addMajorView() const { return m_addMajorView; }
    // The edit bar: none until edit mode first comes on.
    FormEditView *editView() const { return m_editView; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutParts();
    // The placeholder and the edit bar, inside the card's whole points.
    void placeCoveringParts(const QRectF &card);
    QRect editViewRect() const;
    void ensureEditView();
    void showCoveredParts();
    void keepLinesToTitle();
    void updateAccessibleName();
    void setMajorLine(MajorLine line, const AttributedString &runs);

    int m_tag = 10;
    bool m_editFlag = false;
    std::shared_ptr<MajorInfo> m_majorInfo;
    TapGestureRecognizer *m_tap = nullptr;
    FormMajorLinesView *m_majorLines = nullptr;
    bool m_arrowShown = false;
    AddInfoView *m_addMajorView = nullptr;
    FormEditView *m_editView = nullptr;
    QRegion m_linesKept; // the lines view's mask, empty for none
};
