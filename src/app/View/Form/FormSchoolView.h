#pragma once

#include "View/BaseCustomView.h"
#include "View/Form/FormMajorLinesView.h"
#include "View/Form/PlacedLabel.h"

#include <QFont>
#include <QJsonArray>
#include <QList>
#include <QRectF>

#include <memory>

class AddInfoView;
class BarView;
class FormSchoolViewDelegate;
class FormCardView;
class ImageTextButton;
class RuleView;
class SchoolInfo;
class TapGestureRecognizer;

// One lettered school slot of the form editor: the letter, school and location, the admission chance
// (bar and text), the adjustment flag, the filing line, the majors in two columns, an edit bar for edit
// mode and an add-school placeholder while the slot is empty. Taps become the delegate's requests; a
// move swaps this view with its neighbour so the letters stay in order while the contents move.
class FormSchoolView : public BaseCustomView
{
    Q_OBJECT

public:
    explicit FormSchoolView(const QRect &frame, QWidget *parent = nullptr);
    ~FormSchoolView() override;

    FormSchoolViewDelegate *delegate = nullptr; // not owned
    int batchIndex = 0;
    int groupIndex = 0;
    int zyIndex = 0;
    int majorCount = 0;
    bool isLast = false;

    // 10 x (groupIndex + 1) + 10 + zyIndex; the editor sets it before loadSubviews, moves swap it.
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // The letter of a place in its group: "A".."Z", then "A1".."A9", "B1".."B9" (44 places); a place
    // beyond the table shows its number.
    static QString letterForPosition(int position);

    void loadSubviews() override;
    // The slot's card in the parent's points (half points kept) and the line below which the row
    // that holds it ends: the view covers the whole points around what shows of the card and
    // paints the card where it lies. Set before loadSubviews; a move swaps the cards.
    void setFrame(const QRectF &card, qreal rowBottom);
    QRectF frame() const;
    // The card in the view's own points.
    QRectF cardRect() const;

    std::shared_ptr<SchoolInfo> schInfo() const { return m_schInfo; }
    // Given before loadSubviews, the slot is built showing the school; given after, the school
    // replaces the add placeholder, which fades away.
    void setSchInfo(const std::shared_ptr<SchoolInfo> &school);
    // The slot's "old_major_list" ("major_name" is read); the owner sets it again after it changed.
    QJsonArray majorList() const { return m_majorList; }
    void setMajorList(const QJsonArray &majors);
    bool editFlag() const { return m_editFlag; }
    void setEditFlag(bool on);

    void updateMajorData();
    // true: "不服从调剂" (adjustment not accepted); false: "服从调剂".
    void updateAdjustLabel(bool notAccepted);

    // Edit bar by button tag: 100 change school, 101 up, 102 down, 103 delete; other tags do nothing.
    void clickAction(int tag);
    void changeSchool();
    void upSchool();
    void downSchool();
    void deleteSchool();
    void clickAddSchool();
    void clickChangeSchool();
    void changeSequence(bool isUp);
    void clickSchool();

    // Texts shown, for the editor's tests and screen readers.
    static QString probabilityText(double safeRatio);
    static QString filingLineText(qint64 toudangYear, bool isPredict, qint64 toudangScore);

    // The slot's parts are made when it first comes into view (buildParts): a form holds many more
    // slots than a screen shows. Asking for a part makes them.
    void buildParts();
    bool partsBuilt() const { return m_contentView != nullptr; }

    PlacedLabel *indexView() { buildParts(); return m_indexView; }
    // The school's texts, painted in one view: the name, the location, the adjustment, the filing
    // line and the admission chance, each read by screen readers as static text where it is drawn.
    enum SchoolLine { NameLine, LocationLine, AdjustLine, FilingLine, ChanceLine, SchoolLineCount };
    FormMajorLinesView *schoolLines() { buildParts(); return m_schoolLines; }
    QString schoolLineText(SchoolLine line) { buildParts(); return m_schoolLines ? m_schoolLines->lineText(line) : QString(); }
    BarView *bar() { buildParts(); return m_bar; }
    FormCardView *barFrame() { buildParts(); return m_barFrame; }
    RuleView *separator() { buildParts(); return m_separator; }
    // The numbered major lines, painted in one view.
    FormMajorLinesView *majorListView() { buildParts(); return m_majorListView; }
    // The edit bar and its buttons: none until edit mode first comes on.
    QWidget *editView() { buildParts(); return m_editView; }
    QList<ImageTextButton *> editButtons() { buildParts(); return m_editButtons; }
    // The add-school placeholder; a slot that shows a school makes it when first asked or emptied.
    AddInfoView *addSchoolView() { buildParts(); makeAddSchoolView(); return m_addSchoolView; }
    // The add-major placeholder; made when it is first to show or asked for.
    AddInfoView *addMajorView() { buildParts(); makeAddMajorView(); return m_addMajorView; }
    // What the slot shows of its school; hidden while the slot is empty.
    QWidget *contentView() { buildParts(); return m_contentView; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    // Places a child's box given in the card's points, within whichever of the view's widgets holds it.
    QRectF inCard(const QWidget *holder, const QRectF &box) const;
    // The whole points inside a box of the card, in the holder's points (for widgets that cover it).
    QRect insideCard(const QWidget *holder, const QRectF &box) const;
    void setLetter();
    // Sets one of the school's lines and returns its natural width; its box is set by the caller.
    qreal setSchoolLine(SchoolLine line, const QString &text, const QFont &font, const QColor &colour);
    // Places a school line's box given in the card's points.
    void placeSchoolLine(SchoolLine line, const QRectF &box);
    // Fills the built slot's texts, bar and majors from its school.
    void showSchool();
    void setMajorLine(int k, const QString &name);
    int majorLineCount() const;
    void updateAccessibleName();
    FormSchoolView *neighbour(bool isUp) const;
    void fade(QWidget *view, bool show, int durationMs);
    void ensureEditView();
    void addSlotTap();
    void makeAddSchoolView();
    void makeAddMajorView();
    // Shows the edit bar or the majors as edit mode says, fading over durationMs.
    void applyEditFlag(int durationMs);
    static QString adjustText(bool notAccepted);

    int m_tag = 20;
    std::shared_ptr<SchoolInfo> m_schInfo;
    QJsonArray m_majorList;
    bool m_editFlag = false;
    // Whether the adjustment is refused, as the adjustment line shows it.
    bool m_notAccepted = false;
    bool m_loaded = false;
    bool m_buildingParts = false;
    TapGestureRecognizer *m_slotTap = nullptr;

    QWidget *m_contentView = nullptr; // the school's texts, bar, majors and edit bar
    QRectF m_frame;
    qreal m_rowBottom = 0;
    QPointF m_laidOutOffset; // the card's place in the view when its parts were placed
    PlacedLabel *m_indexView = nullptr;
    FormMajorLinesView *m_schoolLines = nullptr;
    // The fonts of the school's texts, chosen for the screen's width when the parts are made.
    QFont m_nameFont;
    QFont m_smallFont;
    FormCardView *m_barFrame = nullptr;
    BarView *m_bar = nullptr;
    RuleView *m_separator = nullptr;
    FormMajorLinesView *m_majorListView = nullptr;
    QWidget *m_editView = nullptr;
    QList<ImageTextButton *> m_editButtons;
    AddInfoView *m_addSchoolView = nullptr;
    AddInfoView *m_addMajorView = nullptr;
};
