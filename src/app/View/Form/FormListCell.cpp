/*
 * Shows one form as a card in a list row, with a marker beside it and a delete button that can
 * slide in. setForm turns the form into five styled lines, hands them to the lines view and then
 * calls layoutCard, which measures the title and score to place what stands after them. The
 * painting methods only use the rectangles layoutCard has stored: the row paints the marker, the
 * card its border and dashed rule, and the lines view the texts. Edit mode and swiping both narrow
 * the card to make room for the button.
 */
#include "FormListCell.h"

#include "FormCardView.h"

#include "Model/FormInfo.h"
#include "Util/ToolsUtil.h"
#include "View/Form/FormMajorLinesView.h"
#include "ui/AttributedString.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>

namespace {

const QString kLight = QStringLiteral("STHeitiSC-Light");

const QColor kRemarks(102, 102, 118);
const QColor kSchools(184, 184, 203);

// Texts in points, half points kept: each paints where it lies.
constexpr qreal kTitleLeft = 27;
constexpr qreal kTitleTop = 11.5;
constexpr qreal kTitleHeight = 20;
constexpr qreal kScoreGap = 12.5;
constexpr qreal kTimeInset = 10.5;
constexpr qreal kRuleGap = 11.5;
constexpr qreal kRuleHeight = 2;
constexpr qreal kLineLeft = 25;
constexpr qreal kRemarksGap = 14;
constexpr qreal kSchoolsGap = 10.5;
// A 13-point line as high as it is drawn.
constexpr qreal kLineHeight = 13.5;

const QColor kTitle(0, 175, 240);
const QColor kTime(202, 200, 212);

AttributedString plainRuns(const QString &text, qreal size, const QColor &colour)
{
    return AttributedString(text, Fonts::fontWithName(kLight, size), colour);
}

// The card paints its dashed rule itself (a widget for it cost its making, polish and paint in every
// row): the rule's picture tiled from the rule's top left at its own size, as a background image is,
// never through a style sheet (which would send the row through the style-sheet machinery).
class RuledCard : public FormCardView
{
public:
    explicit RuledCard(QWidget *parent)
        : FormCardView(2.5, QColor(235, 235, 235), parent)
    {
    }

    // Set by layoutCard in the card's own coordinates; while it is empty the card is painted
    // without a rule.
    QRect rule;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        FormCardView::paintEvent(event);
        if (rule.isEmpty())
            return;
        const QString path = QStringLiteral(":/images/dashed.svg");
        QPixmap dash;
        // Rows share one loaded picture through the application's pixmap cache. The cache may drop
        // entries when it is full, so the picture is looked up at each paint and loaded again when
        // it is gone.
        if (!QPixmapCache::find(path, &dash)) {
            dash = QPixmap(path);
            QPixmapCache::insert(path, dash);
        }
        if (dash.isNull())
            return;
        QPainter p(this);
        // Scaled to the screen's pixels smoothly, as the style sheet's background image was.
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawTiledPixmap(rule, dash);
    }
};

} // namespace

FormListCell::FormListCell(const QString &reuseIdentifier, QWidget *parent)
    : SwipeDeleteCell(reuseIdentifier, QStringLiteral("form_list_delete"), Fonts::fontWithName(kLight, 15), parent)
{

    m_card = new RuledCard(this);
    m_card->setObjectName(QStringLiteral("formCard"));

    // A child of the card, so the line boxes count from the card's corner and move with it when it
    // makes room for the delete button.
    m_lines = new FormMajorLinesView(m_card);
    // Score and time stand on the title's bottom.
    for (int i = 0; i < LineCount; ++i)
        m_lines->addLine(QRectF(), i == ScoreLine ? Qt::AlignLeft | Qt::AlignBottom
                                   : i == TimeLine ? Qt::AlignRight | Qt::AlignBottom
                                                   : Qt::AlignLeft | Qt::AlignVCenter);
}

QPixmap FormListCell::markerPicture()
{
    return Images::named(QStringLiteral("volunteer_label"));
}

void FormListCell::paintEvent(QPaintEvent *event)
{
    SwipeDeleteCell::paintEvent(event);
    // Empty until the first layoutCard, when there is no place to paint the marker at yet.
    if (m_markerRect.isEmpty())
        return;
    // At its own size, unsmoothed: on half points too its pixels land on whole device pixels.
    const QPixmap picture = markerPicture();
    QPainter p(this);
    p.drawPixmap(m_markerRect, picture, QRectF(picture.rect()));
}

QString FormListCell::lineText(Line line) const
{
    return m_lines->lineText(line);
}

QRect FormListCell::ruleFrame() const
{
    // The cast holds because the constructor makes m_card a RuledCard and nothing replaces it.
    return static_cast<const RuledCard *>(m_card)->rule;
}

void FormListCell::deletePressed()
{
    emit deleteRequested(this);
}

AttributedString FormListCell::bulletRuns(const QString &line, const QColor &colour) const
{
    AttributedString runs(line, Fonts::fontWithName(kLight, 13), colour);
    // Only the first character is restyled, so a line passed here must begin with its bullet, as
    // remarksLine and schoolsLine make it.
    runs.setFont(Fonts::fontWithName(kLight, 8), 0, 1);
    runs.setColor(QColor(230, 230, 230), 0, 1);
    return runs;
}

QString FormListCell::remarksLine(const FormInfo &form)
{
    if (ToolsUtil::checkIsNull(form.remarks))
        return QStringLiteral("● 暂无备注");
    return QStringLiteral("● %1").arg(*form.remarks);
}

QString FormListCell::schoolsLine(const FormInfo &form)
{
    const QStringList names = form.schoolNames();
    if (names.isEmpty())
        return QStringLiteral("● 暂无学校");
    // The number counts every name in the list, the first one included.
    return Strings::format(QStringLiteral("● %@等%ld所"), {names.first(), qint64(names.size())});
}

void FormListCell::setForm(const FormInfo &form)
{
    const QString title = form.title.value_or(QString());
    const QString score = Strings::format(QStringLiteral("%ld%@"), {form.score, Strings::localized(QStringLiteral("score"))});
    // Ten characters are the length of a yyyy-MM-dd date; whatever follows them is cut off.
    const QString time = Strings::localized(QStringLiteral("form_update_time")) + form.mTime.value_or(QString()).left(10);
    const QString remarks = remarksLine(form);
    const QString schools = schoolsLine(form);
    m_lines->setLine(TitleLine, plainRuns(title, 18, kTitle));
    m_lines->setLine(ScoreLine, plainRuns(score, 13, kRemarks));
    m_lines->setLine(TimeLine, plainRuns(time, 10, kTime));
    m_lines->setLine(RemarksLine, bulletRuns(remarks, kRemarks));
    m_lines->setLine(SchoolsLine, bulletRuns(schools, kSchools));
    // mid(2) drops the bullet and the space after it, so they are not read aloud.
    setAccessibleName(QStringList{title, score, time, remarks.mid(2), schools.mid(2)}.join(QLatin1Char(' ')));
    // Comes after the texts are set, as the boxes depend on the natural widths of the new title
    // and score.
    layoutCard();
}

void FormListCell::setEditing(bool editing)
{
    // Stored before the swipe is closed, so a layout that follows from it already sees the new
    // mode.
    m_editing = editing;
    setShowingDelete(false);
}

bool FormListCell::isShowingDelete() const
{
    return isDeleteButtonShown();
}

void FormListCell::layoutCard()
{
    const bool showDelete = m_editing || isSwiped();
    const int shift = showDelete ? kDeleteWidth : 0;
    const int cardWidth = width() - 10 - shift;
    // The card keeps 5 points free at the left and right, and is never narrower than 50. With the
    // delete button showing, it ends 5 points before the button, which itself stops 5 points short
    // of the row's edge.
    m_card->setGeometry(5, 5, qMax(cardWidth, 50), height() - 5);
    placeDeleteButton(QRect(width() - kDeleteWidth, 5, kDeleteWidth - 5, height() - 5), showDelete);

    m_lines->setGeometry(m_card->rect());
    const qreal inner = m_card->width();
    // A long title gets at most half the card's width, which leaves room for the score and time
    // after it.
    const QRectF title(kTitleLeft, kTitleTop, qMin(m_lines->lineNaturalSize(TitleLine).width(), inner / 2), kTitleHeight);
    m_lines->setLineBox(TitleLine, title);
    // At the row's left edge, centred on the title.
    const QSizeF marker = markerPicture().deviceIndependentSize();
    const QRectF markerRect(QPointF(0, m_card->y() + title.center().y() - marker.height() / 2), marker);
    // Both the old and the new place are repainted, or a moved marker would leave its former
    // picture behind.
    if (markerRect != m_markerRect) {
        update(m_markerRect.toAlignedRect());
        m_markerRect = markerRect;
        update(m_markerRect.toAlignedRect());
    }
    const qreal scoreLeft = title.right() + kScoreGap;
    const qreal scoreWidth = m_lines->lineNaturalSize(ScoreLine).width();
    m_lines->setLineBox(ScoreLine, QRectF(scoreLeft, title.top(), scoreWidth, title.height()));
    const qreal timeLeft = scoreLeft + scoreWidth + 6;
    // The time takes what is left of the row. In a card 365 wide with a title of 90 and a score of
    // 40, the score starts at 129.5 and the time at 175.5, with a width of 179. When nothing is
    // left the width is 0, not negative.
    m_lines->setLineBox(TimeLine, QRectF(timeLeft, title.top(), qMax(0.0, inner - kTimeInset - timeLeft), title.height()));
    // The title ends at 31.5, so the rule runs from 43 to 45, the remarks from 59 to 72.5 and the
    // schools from 83 to 96.5.
    const qreal ruleTop = title.bottom() + kRuleGap;
    auto *card = static_cast<RuledCard *>(m_card);
    const QRect rule = QRectF(0, ruleTop, inner, kRuleHeight).toAlignedRect();
    // The card is repainted for its rule only when the rule has really changed, since layoutCard
    // also runs for every setForm.
    if (rule != card->rule) {
        card->rule = rule;
        card->update();
    }
    const QRectF remarks(kLineLeft, ruleTop + kRuleHeight + kRemarksGap, inner - 35, kLineHeight);
    m_lines->setLineBox(RemarksLine, remarks);
    m_lines->setLineBox(SchoolsLine, remarks.translated(0, kLineHeight + kSchoolsGap));
}
