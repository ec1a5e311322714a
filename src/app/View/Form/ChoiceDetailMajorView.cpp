#include "ChoiceDetailMajorView.h"

#include "Model/MajorInfo.h"
#include "Util/ToolsUtil.h"
#include "View/Form/AddInfoView.h"
#include "View/Form/ChoiceDetailMajorViewDelegate.h"
#include "View/Form/FormEditView.h"
#include "View/Form/FormMajorLinesView.h"
#include "foundation/Logger.h"
#include "foundation/Strings.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/TapGestureRecognizer.h"

#include <QPainter>

#include <cmath>

namespace {

const QString kNumerals = QStringLiteral("〇一二三四五六七八九十");

const QColor kBlue(0, 175, 240);
const QColor kLabelGrey(184, 184, 203);

QFont light(qreal size)
{
    return Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), size);
}

// A blue line whose first characters are the light grey label.
AttributedString labelled(const QString &text, int greyCharacters)
{
    AttributedString runs(text, light(12), kBlue);
    runs.setColor(kLabelGrey, 0, greyCharacters);
    return runs;
}

const QColor kNameColour(57, 57, 74);

// The title is the lines view's last line, after the major's.
constexpr int kTitleLine = ChoiceDetailMajorView::MajorLineCount;

} // namespace

ChoiceDetailMajorView::ChoiceDetailMajorView(const QRect &frame, QWidget *parent)
    : BaseCustomView(frame, parent)
{
}

ChoiceDetailMajorView::~ChoiceDetailMajorView() = default;

QString ChoiceDetailMajorView::numeral(int row)
{
    if (row >= 0 && row < kNumerals.size())
        return kNumerals.mid(row, 1);
    return QString::number(row);
}

QString ChoiceDetailMajorView::peopleText(qint64 peopleCnt)
{
    return QStringLiteral("招生 ") + (peopleCnt < 0 ? QStringLiteral("-") : QString::number(peopleCnt));
}

QString ChoiceDetailMajorView::salaryText(qint64 salary5)
{
    return QStringLiteral("毕业五年月薪 ￥") + (salary5 < 1 ? QStringLiteral("-") : QString::number(salary5));
}

QString ChoiceDetailMajorView::averageText(qint64 avgYear, qint64 avgScore)
{
    const QString year = avgYear < 1 ? QStringLiteral("-") : QString::number(avgYear % 100);
    const QString score = avgScore < 1 ? QStringLiteral("-") : QString::number(avgScore);
    return QStringLiteral("%1年平均分 %2").arg(year, score);
}

AttributedString ChoiceDetailMajorView::peopleRuns(qint64 peopleCnt)
{
    return labelled(peopleText(peopleCnt), 2);
}

AttributedString ChoiceDetailMajorView::salaryRuns(qint64 salary5)
{
    return labelled(salaryText(salary5), 6);
}

AttributedString ChoiceDetailMajorView::averageRuns(qint64 avgYear, qint64 avgScore)
{
    // Grey only when both figures are there.
    return labelled(averageText(avgYear, avgScore), avgYear > 0 && avgScore > 0 ? 6 : 0);
}

void ChoiceDetailMajorView::setTag(int tag)
{
    m_tag = tag;
    if (m_majorLines) {
        const QString title = titleFor(tag);
        if (title != titleText()) {
            m_majorLines->setLine(kTitleLine, AttributedString(title, light(13), kBlue));
            layoutParts();
        }
    }
    updateAccessibleName();
}

QString ChoiceDetailMajorView::titleFor(int tag)
{
    return Strings::localized(QStringLiteral("major")) + numeral(tag - 9) + QStringLiteral("：");
}

QString ChoiceDetailMajorView::titleText() const
{
    return m_majorLines ? m_majorLines->lineText(kTitleLine) : QString();
}

AttributedString ChoiceDetailMajorView::titleRuns() const
{
    return m_majorLines ? m_majorLines->lineRuns(kTitleLine) : AttributedString();
}

QRectF ChoiceDetailMajorView::titleRect() const
{
    return m_majorLines ? m_majorLines->lineRect(kTitleLine) : QRectF();
}

void ChoiceDetailMajorView::setFrame(const QRectF &frame)
{
    ExactPlacement::place(this, frame);
    layoutParts();
}

QRectF ChoiceDetailMajorView::cardRect() const
{
    return ExactPlacement::drawnRect(this);
}

QRectF ChoiceDetailMajorView::arrowRect() const
{
    const QRectF card = cardRect();
    const QSizeF size = Images::named(arrowName()).deviceIndependentSize();
    return QRectF(QPointF(card.right() - 7 - size.width(), card.center().y() - size.height() / 2), size);
}

void ChoiceDetailMajorView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(cardRect(), Qt::white);
    if (m_arrowShown) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(arrowRect(), Images::named(arrowName()), QRectF());
    }
}

QString ChoiceDetailMajorView::majorLineText(MajorLine line) const
{
    return m_majorLines ? m_majorLines->lineText(line) : QString();
}

void ChoiceDetailMajorView::setMajorLine(MajorLine line, const AttributedString &runs)
{
    m_majorLines->setLine(line, runs);
}

void ChoiceDetailMajorView::loadSubviews()
{
    // The card is painted, so the points around a half-point card stay the list's grey.
    setAutoFillBackground(false);

    m_addMajorView = new AddInfoView(rect(), this);
    m_addMajorView->title = QStringLiteral("添加专业");
    m_addMajorView->startY = 0;
    // Named with its place from the start: each naming tells screen readers, and costs an
    // interface made for it.
    m_addMajorView->setAccessibleName(titleFor(m_tag) + m_addMajorView->title);
    m_addMajorView->loadSubviews();
    new TapGestureRecognizer(m_addMajorView, [this](TapGestureRecognizer *) {
        if (delegate)
            delegate->didSelectMajor(this);
    });
    // The major's four lines and the title are painted by one view over the whole card (a label each
    // cost a widget to make, show and paint per line). Made after the placeholder, it lies over it:
    // the title shows over either. The edit bar lies over the lines.
    m_majorLines = new FormMajorLinesView(this);
    m_majorLines->setGeometry(rect());
    // The figures on the right are set to the right of their boxes, as they end 22.5 inside the card.
    for (int i = 0; i < MajorLineCount; ++i)
        m_majorLines->addLine(QRectF(), i == PeopleLine || i == ScoreLine ? Qt::AlignRight | Qt::AlignVCenter
                                                                          : Qt::AlignLeft | Qt::AlignVCenter);
    m_majorLines->addLine(QRectF(), Qt::AlignLeft | Qt::AlignVCenter);

    setTag(m_tag);
    setMajorInfo(m_majorInfo);
    setEditFlag(m_editFlag);
}

void ChoiceDetailMajorView::resizeEvent(QResizeEvent *event)
{
    BaseCustomView::resizeEvent(event);
    layoutParts();
}

void ChoiceDetailMajorView::layoutParts()
{
    if (!m_majorLines)
        return;
    // The texts paint where they lie on the card, half points kept. Each is measured with the layout
    // its drawing keeps (a copy of its runs would lay it out anew at every placement).
    const QRectF card = cardRect();
    const qreal w = card.width();
    const QRectF title(card.topLeft() + QPointF(8.5, 19.5), m_majorLines->lineNaturalSize(kTitleLine));
    m_majorLines->setLineBox(kTitleLine, title);
    const qreal nameLeft = title.right() + 1 - card.left();
    m_majorLines->setGeometry(rect());
    // The major's lines are measured only while they show: a position is placed several times while
    // it is built, before any major comes, and setMajorInfo places them when one does.
    if (!showsMajor()) {
        placeCoveringParts(card);
        return;
    }
    // Each line's box is as wide as its text (the name at most w - 120), the right-aligned ones
    // ending 22.5 inside the card.
    QSizeF size[MajorLineCount];
    for (int i = 0; i < MajorLineCount; ++i)
        size[i] = m_majorLines->lineNaturalSize(i);
    size[NameLine].setWidth(qMin(size[NameLine].width(), qMax<qreal>(20, w - 120)));
    const QRectF name(card.topLeft() + QPointF(nameLeft, 17), size[NameLine]);
    const QRectF people(QPointF(card.left() + w - 22.5 - size[PeopleLine].width(), card.top() + 20), size[PeopleLine]);
    const QRectF salary(QPointF(card.left() + nameLeft, name.bottom() + 10), size[SalaryLine]);
    const QRectF score(QPointF(card.left() + w - 22.5 - size[ScoreLine].width(), salary.bottom() - size[ScoreLine].height()),
                       size[ScoreLine]);
    m_majorLines->setLineBox(NameLine, name);
    m_majorLines->setLineBox(PeopleLine, people);
    m_majorLines->setLineBox(SalaryLine, salary);
    m_majorLines->setLineBox(ScoreLine, score);
    placeCoveringParts(card);
}

void ChoiceDetailMajorView::placeCoveringParts(const QRectF &card)
{
    // The placeholder and the edit bar lie inside the card's whole points.
    const int inTop = int(std::ceil(card.top()));
    const int inLeft = int(std::ceil(card.left()));
    const int inWidth = int(std::floor(card.right())) - inLeft;
    const int inBottom = int(std::floor(card.bottom()));
    m_addMajorView->setGeometry(inLeft, inTop, inWidth, qMin(inBottom - inTop, 75));
    if (m_editView)
        m_editView->setGeometry(editViewRect());
    keepLinesToTitle();
    update();
}

void ChoiceDetailMajorView::keepLinesToTitle()
{
    // Over the placeholder the lines view keeps only the title's points, so a press beside the title
    // reaches the placeholder, and one on the title the position, as it did a label there.
    const QRegion keep = showsMajor() ? QRegion() : QRegion(titleRect().toAlignedRect());
    if (keep == m_linesKept)
        return;
    m_linesKept = keep;
    if (keep.isEmpty())
        m_majorLines->clearMask();
    else
        m_majorLines->setMask(keep);
}

QRect ChoiceDetailMajorView::editViewRect() const
{
    // Inside the card's whole points, along its foot.
    const QRectF card = cardRect();
    const int inLeft = int(std::ceil(card.left()));
    const int inWidth = int(std::floor(card.right())) - inLeft;
    const int inBottom = int(std::floor(card.bottom()));
    return QRect(inLeft, inBottom - 76, inWidth, 76);
}

void ChoiceDetailMajorView::ensureEditView()
{
    // Made the first time edit mode comes on: most details are only looked at.
    if (m_editView || !m_addMajorView)
        return;
    m_editView = new FormEditView(editViewRect(), this);
    m_editView->delegate = this;
    m_editView->loadSubviews();
}

bool ChoiceDetailMajorView::showsMajor() const
{
    return m_majorInfo && !ToolsUtil::checkIsNull(m_majorInfo->majorId.value_or(QString()));
}

void ChoiceDetailMajorView::setMajorInfo(const std::shared_ptr<MajorInfo> &major)
{
    m_majorInfo = major;
    if (!m_addMajorView)
        return;
    if (!showsMajor()) {
        for (int i = 0; i < MajorLineCount; ++i)
            setMajorLine(MajorLine(i), AttributedString());
        m_addMajorView->show();
        m_addMajorView->raise();
        m_majorLines->raise();
        if (m_editFlag && m_editView)
            m_editView->raise();
        showCoveredParts();
        updateAccessibleName();
        return;
    }
    setMajorLine(NameLine, AttributedString(major->majorName.value_or(QString()), light(18), kNameColour));
    setMajorLine(PeopleLine, peopleRuns(major->peopleCnt));
    setMajorLine(SalaryLine, salaryRuns(major->salary5));
    setMajorLine(ScoreLine, averageRuns(major->avgYear, major->avgScore));
    layoutParts();
    m_addMajorView->hide();
    showCoveredParts();
    if (!m_tap)
        m_tap = new TapGestureRecognizer(this, [this](TapGestureRecognizer *) {
            if (delegate && showsMajor() && !m_editFlag)
                delegate->didSelectShowDetail(this);
        });
    updateAccessibleName();
}

void ChoiceDetailMajorView::setEditFlag(bool on)
{
    m_editFlag = on;
    if (!m_addMajorView)
        return;
    if (on)
        ensureEditView();
    showCoveredParts();
    if (!m_editView)
        return;
    m_editView->setVisible(on);
    m_editView->raise();
}

void ChoiceDetailMajorView::clickChange()
{
    if (delegate)
        delegate->clickChange(this);
}

void ChoiceDetailMajorView::clickUp()
{
    if (m_tag == 10) {
        LOG_INFO(QStringLiteral("你已经在顶部了"));
        return;
    }
    if (delegate)
        delegate->clickUp(this);
}

void ChoiceDetailMajorView::clickDown()
{
    if (isLast) {
        LOG_INFO(QStringLiteral("你已经在底部了"));
        return;
    }
    if (delegate)
        delegate->clickDown(this);
}

void ChoiceDetailMajorView::clickDelegate()
{
    if (!showsMajor())
        return;
    if (delegate)
        delegate->clickDelegate(this);
    setMajorInfo(nullptr);
}

void ChoiceDetailMajorView::showCoveredParts()
{
    // The placeholder covers the major's lines (left empty then, so screen readers find no text behind
    // it) and arrow.
    keepLinesToTitle();
    m_arrowShown = showsMajor() && !m_editFlag;
    update();
}

void ChoiceDetailMajorView::updateAccessibleName()
{
    if (!m_majorLines)
        return;
    const QString title = titleText();
    QString name = title;
    name += showsMajor() ? m_majorInfo->majorName.value_or(QString()) : QStringLiteral("添加专业");
    // Named again only when the name changed: each naming tells screen readers, and the row is
    // named by every setter that builds it.
    if (accessibleName() != name)
        setAccessibleName(name);
    // The placeholder says which place it fills ("专业三：添加专业"), as the six of a slot would
    // otherwise all be "添加专业".
    if (m_addMajorView) {
        const QString placeholder = title + m_addMajorView->title;
        if (m_addMajorView->accessibleName() != placeholder)
            m_addMajorView->setAccessibleName(placeholder);
    }
}
