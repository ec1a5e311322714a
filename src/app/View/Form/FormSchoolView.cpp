#include "FormSchoolView.h"

#include "AddInfoView.h"
#include "FormSchoolViewDelegate.h"
#include "Model/SchoolInfo.h"
#include "Util/ToolsUtil.h"
#include "View/BarView.h"
#include "ui/ExactPlacement.h"
#include "View/ImageTextButton.h"
#include "View/Form/FormCardView.h"
#include "View/Form/FormMajorLinesView.h"
#include "View/Form/PlacedLabel.h"
#include "View/RuleView.h"
#include "foundation/Logger.h"
#include "foundation/ModelReader.h"
#include "foundation/Strings.h"
#include "ui/Animations.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/Screen.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/ViewAlpha.h"

#include <QFocusEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace {

const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZA1A2A3A4A5A6A7A8A9B1B2B3B4B5B6B7B8B9");
const QString kLight = QStringLiteral("STHeitiSC-Light");

PlacedLabel *makeLabel(QWidget *parent, qreal size, const QColor &colour)
{
    auto *label = new PlacedLabel(parent);
    label->setFont(Fonts::fontWithName(kLight, size));
    label->setTextColor(colour);
    return label;
}

struct EditButton
{
    const char *title;
    const char *image;
};

const EditButton kEditButtons[] = {
    {"修改院校", "volunteer_modify school"},
    {"上移", "volunteer_up"},
    {"下移", "volunteer_down"},
    {"删除", "volunteer_delete"},
};

// How long the add, edit and major views of a slot take to fade in or out.
constexpr int kFadeMs = 500;
// In the card's points: the texts start 12 right of the letter (9.5 + 16); the adjustment line is
// 10.5 under the name (17 + 18.5); the separator 8 under the adjustment line (13.5 high).
constexpr qreal kTextLeft = 37.5;
constexpr qreal kAdjustTop = 46;
constexpr qreal kSeparatorY = 67.5;

} // namespace

FormSchoolView::FormSchoolView(const QRect &frame, QWidget *parent)
    : BaseCustomView(frame, parent)
{
    // The card is painted where it lies; the points around a half-point card keep the row's grey.
    setAutoFillBackground(false);
}

FormSchoolView::~FormSchoolView() = default;

QString FormSchoolView::letterForPosition(int position)
{
    if (position < 0)
        return QString();
    if (position < 26)
        return kLetters.mid(position, 1);
    if (position < 44)
        return kLetters.mid(2 * position - 26, 2);
    return QString::number(position + 1);
}

QString FormSchoolView::probabilityText(double safeRatio)
{
    if (safeRatio < 0)
        return QStringLiteral("暂无概率");
    return Strings::format(QStringLiteral("录取概率%.0f%%"), {ToolsUtil::getFormatPercentValue(safeRatio)});
}

QString FormSchoolView::filingLineText(qint64 toudangYear, bool isPredict, qint64 toudangScore)
{
    const QString year = toudangYear < 1 ? QStringLiteral("-") : QString::number(toudangYear % 100);
    const QString word = Strings::localized(isPredict ? QStringLiteral("enroll_predict_toudang_score_min")
                                                      : QStringLiteral("enroll_toudang_score_min"));
    const QString score = toudangScore < 1 ? QStringLiteral("-") : QString::number(toudangScore);
    return QStringLiteral("%1%2 %3").arg(year, word, score);
}

void FormSchoolView::setFrame(const QRectF &card, qreal rowBottom)
{
    m_frame = card;
    m_rowBottom = rowBottom;
    // What shows of the card is placed: the row's end covers the rest.
    const qreal bottom = qMin(card.bottom(), rowBottom);
    ExactPlacement::place(this, QRectF(card.topLeft(), QSizeF(card.width(), qMax<qreal>(0, bottom - card.top()))));
    // Moved to another half point: what is placed in points follows the card.
    const QPointF offset = ExactPlacement::drawnRect(this).topLeft();
    if (m_contentView && offset != m_laidOutOffset) {
        const QPointF delta = offset - m_laidOutOffset;
        for (PlacedLabel *label : findChildren<PlacedLabel *>())
            label->setFrame(label->frame().translated(delta));
        if (m_schoolLines)
            m_schoolLines->moveLines(delta);
        if (m_majorListView)
            m_majorListView->moveLines(delta);
        if (m_separator)
            m_separator->setFrame(m_separator->frame().translated(delta));
        for (AddInfoView *placeholder : {m_addSchoolView, m_addMajorView}) {
            if (placeholder)
                placeholder->setFrame(ExactPlacement::frame(placeholder).translated(delta));
        }
    }
    m_laidOutOffset = offset;
    if (m_contentView)
        m_contentView->resize(size());
    update();
}

QRectF FormSchoolView::frame() const
{
    // Moved by whole points since (a list scrolled), the card keeps its fraction.
    if (!m_frame.isValid() || !ExactPlacement::isPlaced(this))
        return m_frame;
    return QRectF(ExactPlacement::frame(this).topLeft(), m_frame.size());
}

QRectF FormSchoolView::cardRect() const
{
    if (!m_frame.isValid())
        return QRectF(rect());
    return QRectF(ExactPlacement::drawnRect(this).topLeft(), m_frame.size());
}

QRectF FormSchoolView::inCard(const QWidget *holder, const QRectF &box) const
{
    const QPointF holderAt = holder == this ? QPointF() : QPointF(holder->mapTo(this, QPoint(0, 0)));
    return box.translated(cardRect().topLeft() - holderAt);
}

QRect FormSchoolView::insideCard(const QWidget *holder, const QRectF &box) const
{
    const QRectF r = inCard(holder, box);
    const int left = int(std::ceil(r.left()));
    const int top = int(std::ceil(r.top()));
    return QRect(left, top, int(std::floor(r.right())) - left, int(std::floor(r.bottom())) - top);
}

void FormSchoolView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // What shows of the card: placed, the row's end cut off.
    p.fillRect(m_frame.isValid() ? ExactPlacement::drawnRect(this) : QRectF(rect()), Qt::white);
}

void FormSchoolView::loadSubviews()
{
    if (!m_frame.isValid())
        setFrame(QRectF(geometry()), geometry().bottom() + 1);
    m_loaded = true;
    if (m_schInfo)
        addSlotTap();
    // Until its parts are made, the slot itself is where the keyboard reaches it (see focusInEvent).
    if (focusPolicy() == Qt::NoFocus)
        setFocusPolicy(Qt::TabFocus);
    updateAccessibleName();
}

void FormSchoolView::focusInEvent(QFocusEvent *event)
{
    const bool made = m_contentView != nullptr;
    buildParts();
    // An empty slot reached before its parts were made hands the keyboard to its add placeholder,
    // which would have taken it had it been made.
    if (!made && !m_slotTap && m_addSchoolView && m_addSchoolView->isVisibleTo(this)) {
        m_addSchoolView->setFocus(event->reason());
        return;
    }
    BaseCustomView::focusInEvent(event);
}

void FormSchoolView::buildParts()
{
    if (!m_loaded || m_contentView)
        return;
    const QRectF card = cardRect();
    const qreal w = card.width();
    const qreal h = card.height();
    const qreal small = Screen::width() <= 320 ? 12 : 13;
    // Each part's setter would name the slot anew: it is named once, when all are made.
    m_buildingParts = true;

    // What the slot shows of its school lies in one view, hidden while the slot is empty: the
    // placeholder covers it then, and screen readers should not find it behind the placeholder.
    m_contentView = new QWidget(this);
    m_contentView->setGeometry(rect());
    QWidget *content = m_contentView;

    // A slot that shows a school makes its add placeholder only once the school is taken out.
    if (!m_schInfo)
        makeAddSchoolView();

    m_indexView = makeLabel(this, 12, Qt::white);
    m_indexView->setAlignment(Qt::AlignCenter);
    m_indexView->setRoundBackground(QColor(0, 175, 240));
    m_indexView->setFrame(inCard(this, QRectF(9.5, 17.5, 16, 16)));
    setLetter();

    const QRectF barBox(w - 12.5 - 75, 32, 75, 5);
    m_barFrame = new FormCardView(2.5, QColor(0, 175, 240), content);
    m_barFrame->setObjectName(QStringLiteral("barFrame"));
    ExactPlacement::place(m_barFrame, inCard(content, barBox));
    m_bar = new BarView(m_barFrame);
    ExactPlacement::place(m_bar, ExactPlacement::drawnRect(m_barFrame));
    m_bar->setCornerRadius(2.5);

    // The school's texts are painted in one view over the card above the separator: a label each
    // would be made, polished and laid out in every slot.
    m_nameFont = Fonts::fontWithName(kLight, Screen::width() < 375 ? 16 : 18);
    m_smallFont = Fonts::fontWithName(kLight, small);
    m_schoolLines = new FormMajorLinesView(content);
    m_schoolLines->setGeometry(inCard(content, QRectF(0, 0, w, kSeparatorY)).toAlignedRect());
    for (int line = 0; line < SchoolLineCount; ++line)
        m_schoolLines->addLine(QRectF(), line == ChanceLine ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    placeSchoolLine(NameLine, QRectF(kTextLeft, 17, 10, 18.5));
    placeSchoolLine(AdjustLine, QRectF(kTextLeft, kAdjustTop, 70, 13.5));
    placeSchoolLine(ChanceLine, QRectF(w / 2, kAdjustTop, w / 2 - 12.5, 13.5));

    // A hairline 8 below the adjustment line, from 32 to 12.5 from the right.
    m_separator = new RuleView(inCard(content, QRectF(32, kSeparatorY, w - 32 - 12.5, 0.5)), QColor(230, 230, 230), content);

    const QRectF majorArea(0, kSeparatorY, w, h - kSeparatorY);
    // The lines are painted in one view: a label each would be made, polished and laid out in every slot.
    m_majorListView = new FormMajorLinesView(content);
    m_majorListView->setGeometry(inCard(content, majorArea).toAlignedRect().intersected(content->rect()));
    for (int k = 0; k < majorCount; ++k) {
        const qreal top = kSeparatorY + 10.5 + 21.5 * (k / 2);
        if (k % 2 == 0)
            m_majorListView->addLine(inCard(m_majorListView, QRectF(31.5, top, w / 2 - 30, 13.5)));
        else
            m_majorListView->addLine(inCard(m_majorListView, QRectF(w / 2 + 10, top, w / 2 - 15, 13.5)));
        setMajorLine(k, QString());
    }

    // The add-major placeholder is made when it is first to show: most slots name their majors.

    if (!m_schInfo) {
        m_contentView->hide();
        m_addSchoolView->raise();
        m_indexView->raise();
    } else {
        // Built with its school: it shows at once, with nothing to fade from.
        showSchool();
    }
    // Made once the slot may already show: its own children show only when told to.
    m_indexView->show();
    if (m_addSchoolView)
        m_addSchoolView->setVisible(!m_schInfo);
    m_contentView->setVisible(bool(m_schInfo));
    // Made in edit mode, it shows the edit bar at once.
    applyEditFlag(0);
    // The placeholder takes the keyboard now; a slot that shows a school is tapped itself.
    if (!m_slotTap)
        setFocusPolicy(Qt::NoFocus);
    m_buildingParts = false;
    updateAccessibleName();
}

void FormSchoolView::makeAddSchoolView()
{
    if (m_addSchoolView || !m_contentView)
        return;
    // Over the whole card, on its own half points, its icon centred in the card's height.
    const QRectF card = cardRect();
    m_addSchoolView = new AddInfoView(QRect(), this);
    m_addSchoolView->setFrame(inCard(this, QRectF(0, 0, card.width(), card.height())));
    m_addSchoolView->title = QStringLiteral("添加学校");
    m_addSchoolView->startY = 0;
    m_addSchoolView->parentHeight = card.height();
    m_addSchoolView->loadSubviews();
    new TapGestureRecognizer(m_addSchoolView, [this](TapGestureRecognizer *) { clickAddSchool(); });
    // Shown only when told to: a slot shown later would otherwise show it with itself.
    m_addSchoolView->hide();
    updateAccessibleName();
}

void FormSchoolView::makeAddMajorView()
{
    if (m_addMajorView || !m_contentView)
        return;
    // Under the separator, which stays in sight over an empty major area; made last, it lies over
    // the major lines and the edit bar.
    const QRectF card = cardRect();
    const QRectF majorArea(0, kSeparatorY, card.width(), card.height() - kSeparatorY);
    m_addMajorView = new AddInfoView(QRect(), m_contentView);
    m_addMajorView->setFrame(inCard(m_contentView, majorArea.adjusted(0, 0.5, 0, 0)));
    m_addMajorView->title = QStringLiteral("添加专业");
    m_addMajorView->startY = 70;
    m_addMajorView->parentHeight = card.height();
    m_addMajorView->loadSubviews();
    m_addMajorView->hide();
}

void FormSchoolView::addSlotTap()
{
    if (!m_slotTap)
        m_slotTap = new TapGestureRecognizer(this, [this](TapGestureRecognizer *) { clickSchool(); });
}

QString FormSchoolView::adjustText(bool notAccepted)
{
    return notAccepted ? QStringLiteral("不服从调剂") : QStringLiteral("服从调剂");
}

void FormSchoolView::ensureEditView()
{
    if (m_editView || !m_contentView)
        return;
    QWidget *content = m_contentView;
    const QRectF card = cardRect();
    const qreal w = card.width();
    const QRectF majorArea(0, kSeparatorY, w, card.height() - kSeparatorY);
    m_editView = new QWidget(content);
    m_editView->setGeometry(insideCard(content, majorArea).intersected(content->rect()));
    // Clear: the white slot (and its separator) shows through; the major lines hide while it shows.
    m_editView->setAutoFillBackground(false);
    const qreal g = (w - 4 * 40) / 5.0;
    // The buttons stand 30 below the major area's top, a half point (97.5 in the card), and g + (g + 40) i
    // from its left (fifths of a point): they draw there, though the bar itself keeps to the whole
    // points inside the card.
    const QPointF buttonsAt = inCard(content, majorArea).topLeft() + QPointF(0, 30) - QPointF(m_editView->pos());
    for (int i = 0; i < 4; ++i) {
        auto *button = new ImageTextButton(m_editView);
        ExactPlacement::place(button, QRectF(buttonsAt.x() + g + (g + 40) * i, buttonsAt.y(), 50, 50));
        button->setImage(Images::named(QString::fromUtf8(kEditButtons[i].image)));
        button->titleLabel()->setFont(Fonts::fontWithName(kLight, 12));
        button->titleLabel()->setTextColor(QColor(184, 184, 203));
        button->setTitle(QString::fromUtf8(kEditButtons[i].title));
        const int buttonTag = 100 + i;
        button->setProperty("tag", buttonTag);
        connect(button, &QAbstractButton::clicked, this, [this, buttonTag] { clickAction(buttonTag); });
        m_editButtons.append(button);
    }
    m_editView->hide();
    // Under the add-major placeholder, as when built with the slot.
    if (m_addMajorView)
        m_editView->stackUnder(m_addMajorView);
}

void FormSchoolView::setLetter()
{
    if (m_indexView)
        m_indexView->setPlainText(letterForPosition(m_tag - 10 * groupIndex - 20));
}

qreal FormSchoolView::setSchoolLine(SchoolLine line, const QString &text, const QFont &font, const QColor &colour)
{
    // Measured before it is handed over: the copy drawn keeps the layout made for the measure.
    const AttributedString runs(text, font, colour);
    const qreal width = runs.sizeForWidth(0, 1).width();
    m_schoolLines->setLine(line, runs);
    return width;
}

void FormSchoolView::placeSchoolLine(SchoolLine line, const QRectF &box)
{
    m_schoolLines->setLineBox(line, inCard(m_schoolLines, box));
}

void FormSchoolView::setMajorLine(int k, const QString &name)
{
    if (!m_majorListView || k < 0 || k >= m_majorListView->lineCount())
        return;
    // "1. name": its first two characters in a lighter grey.
    const QString line = QString::number(k + 1) + QStringLiteral(". ") + name;
    AttributedString runs(line, Fonts::fontWithName(kLight, 13), QColor(158, 158, 174));
    runs.setColor(QColor(210, 210, 210), 0, 2);
    m_majorListView->setLine(k, runs);
}

void FormSchoolView::fade(QWidget *view, bool show, int durationMs)
{
    if (!view)
        return;
    // A hidden view comes in from nothing and stays out at once (ending any fade that is about to
    // bring it in); a fade asked for while another runs takes over from where that one is.
    if (view->isHidden()) {
        ViewAlpha::setAlpha(view, 0);
        if (!show) {
            ViewAlpha::fade(view, 0, 0);
            return;
        }
    }
    ViewAlpha::fade(view, show ? 1 : 0, durationMs);
}

void FormSchoolView::setSchInfo(const std::shared_ptr<SchoolInfo> &school)
{
    m_schInfo = school;
    if (!school)
        return;
    m_notAccepted = !school->adjust;
    if (m_loaded)
        addSlotTap();
    if (!m_contentView) {
        updateAccessibleName();
        return;
    }
    fade(m_addSchoolView, false, kFadeMs);
    // Shown at once, under the placeholder that fades away (and ending a fade-out of a removal).
    ViewAlpha::fade(m_contentView, 1, 0);
    showSchool();
}

void FormSchoolView::showSchool()
{
    const std::shared_ptr<SchoolInfo> school = m_schInfo;
    const qreal w = cardRect().width();
    const qreal barLeft = w - 12.5 - 75;
    const QColor grey(158, 158, 174);
    const qreal nameNatural = setSchoolLine(NameLine, school->schName.value_or(QString()), m_nameFont, QColor(57, 57, 74));
    // The name leaves room for the location's 20 and its gaps before the bar.
    const qreal nameWidth = qMax<qreal>(10, qMin(nameNatural, barLeft - 5 - 20 - 12 - kTextLeft));
    placeSchoolLine(NameLine, QRectF(kTextLeft, 17, nameWidth, 18.5));
    const qreal locNatural = setSchoolLine(LocationLine, school->schLoc.value_or(QString()), Fonts::fontWithName(kLight, 12),
                                           QColor(184, 184, 203));
    // Centred on the name's line, 12 right of it, ending at least 5 before the bar.
    const qreal locX = kTextLeft + nameWidth + 12;
    const qreal locHeight = 16;
    placeSchoolLine(LocationLine, QRectF(locX, 17 + 18.5 / 2 - locHeight / 2,
                                         qMax<qreal>(20, qMin(locNatural, barLeft - 5 - locX)), locHeight));
    // The model's adjust means "accepted with adjustment"; the line says whether it is not, as last told.
    updateAdjustLabel(m_notAccepted);
    const qreal adjustWidth = m_schoolLines->lineRect(AdjustLine).width();
    const qreal filingWidth = setSchoolLine(FilingLine, filingLineText(school->toudangYear, school->isPredict, school->toudangScore),
                                            m_smallFont, grey);
    placeSchoolLine(FilingLine, QRectF(kTextLeft + adjustWidth + 18.5, kAdjustTop, filingWidth, 13.5));
    m_bar->setRatio(qBound(0.0, school->safeRatio, 1.0));
    setSchoolLine(ChanceLine, probabilityText(school->safeRatio), m_smallFont, grey);
    addSlotTap();
    updateMajorData();
    updateAccessibleName();
}

void FormSchoolView::setMajorList(const QJsonArray &majors)
{
    m_majorList = majors;
}

void FormSchoolView::updateMajorData()
{
    bool named = false;
    for (int k = 0; k < majorLineCount() && k < m_majorList.size(); ++k) {
        const QString name = ModelReader::toText(m_majorList.at(k).toObject().value(QStringLiteral("major_name"))).value_or(QString());
        setMajorLine(k, name);
        if (!ToolsUtil::checkIsNull(name))
            named = true;
    }
    for (const QJsonValue &entry : m_majorList)
        if (!ToolsUtil::checkIsNull(ModelReader::toText(entry.toObject().value(QStringLiteral("major_name")))))
            named = true;
    if (!named && !m_editFlag)
        makeAddMajorView();
    if (m_addMajorView)
        m_addMajorView->setVisible(!named && !m_editFlag);
    // The lines and the add placeholder take turns: unnamed lines under the placeholder are not read.
    if (m_majorListView && !m_editFlag)
        m_majorListView->setVisible(named);
    updateAccessibleName();
}

void FormSchoolView::updateAdjustLabel(bool notAccepted)
{
    m_notAccepted = notAccepted;
    if (m_schoolLines) {
        const qreal width = setSchoolLine(AdjustLine, adjustText(notAccepted), m_smallFont,
                                          notAccepted ? QColor(225, 64, 31) : QColor(158, 158, 174));
        placeSchoolLine(AdjustLine, QRectF(kTextLeft, kAdjustTop, width, 13.5));
    }
    updateAccessibleName();
}

void FormSchoolView::setEditFlag(bool on)
{
    m_editFlag = on;
    // Parts made later show the edit mode they are made in.
    if (m_contentView)
        applyEditFlag(kFadeMs);
}

void FormSchoolView::applyEditFlag(int durationMs)
{
    const bool on = m_editFlag;
    // The edit bar is built the first time it shows: most slots are never edited.
    if (on)
        ensureEditView();
    bool named = false;
    for (const QJsonValue &entry : m_majorList)
        if (!ToolsUtil::checkIsNull(ModelReader::toText(entry.toObject().value(QStringLiteral("major_name")))))
            named = true;
    fade(m_editView, on, durationMs);
    fade(m_majorListView, !on && named, durationMs);
    if (!on && !named)
        makeAddMajorView();
    fade(m_addMajorView, !on && !named, durationMs);
    const bool placeholderShown = m_addSchoolView && !m_addSchoolView->isHidden();
    if (on && !placeholderShown)
        m_editView->raise();
    if (placeholderShown) {
        m_addSchoolView->raise();
        m_indexView->raise();
    }
}

void FormSchoolView::clickAction(int buttonTag)
{
    switch (buttonTag) {
    case 100: changeSchool(); break;
    case 101: upSchool(); break;
    case 102: downSchool(); break;
    case 103: deleteSchool(); break;
    default: break;
    }
}

void FormSchoolView::changeSchool()
{
    clickChangeSchool();
}

void FormSchoolView::upSchool()
{
    if (m_tag - 10 * groupIndex == 20 || zyIndex == 0) {
        LOG_INFO(QStringLiteral("你已经在顶部了"));
        return;
    }
    changeSequence(true);
}

void FormSchoolView::downSchool()
{
    if (isLast) {
        LOG_INFO(QStringLiteral("你已经在底部了"));
        return;
    }
    changeSequence(false);
}

FormSchoolView *FormSchoolView::neighbour(bool isUp) const
{
    // Found by place rather than by tag: tags of groups with more than ten slots run into each other.
    if (!parentWidget())
        return nullptr;
    const int wanted = zyIndex + (isUp ? -1 : 1);
    for (FormSchoolView *v : parentWidget()->findChildren<FormSchoolView *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (v != this && v->batchIndex == batchIndex && v->groupIndex == groupIndex && v->zyIndex == wanted)
            return v;
    }
    return nullptr;
}

void FormSchoolView::changeSequence(bool isUp)
{
    if (delegate)
        delegate->didSelectChangeSequence(this, isUp);
    FormSchoolView *other = neighbour(isUp);
    if (!other)
        return;
    const QRectF mine = frame();
    const QRectF theirs = other->frame();
    const qreal rowBottom = m_rowBottom;
    std::swap(m_tag, other->m_tag);
    std::swap(isLast, other->isLast);
    std::swap(zyIndex, other->zyIndex);
    setLetter();
    other->setLetter();
    // The view now above goes first among the parent's children (drawing and reading order).
    if (isUp)
        stackUnder(other);
    else
        other->stackUnder(this);
    updateAccessibleName();
    other->updateAccessibleName();
    if (!Animations::enabled()) {
        setFrame(theirs, rowBottom);
        other->setFrame(mine, rowBottom);
        return;
    }
    QPointer<FormSchoolView> a(this);
    QPointer<FormSchoolView> b(other);
    Animations::run(this, 500, [a, b, mine, theirs, rowBottom](qreal t) {
        auto lerp = [t](const QRectF &from, const QRectF &to) {
            return from.translated((to.topLeft() - from.topLeft()) * t);
        };
        if (a)
            a->setFrame(lerp(mine, theirs), rowBottom);
        if (b)
            b->setFrame(lerp(theirs, mine), rowBottom);
    }, {});
}

void FormSchoolView::deleteSchool()
{
    if (delegate)
        delegate->didSelectDeleteSchool(this);
    m_schInfo.reset();
    if (m_contentView) {
        makeAddSchoolView();
        fade(m_addSchoolView, true, kFadeMs);
        // Gone once the placeholder covers it.
        fade(m_contentView, false, kFadeMs);
        m_addSchoolView->raise();
        m_indexView->raise();
    }
    updateAccessibleName();
}

void FormSchoolView::clickAddSchool()
{
    if (delegate)
        delegate->didSelectAddSchool(this);
}

void FormSchoolView::clickChangeSchool()
{
    if (delegate)
        delegate->didSelectChangeSchool(this);
}

void FormSchoolView::clickSchool()
{
    if (delegate)
        delegate->didSelectShowDetail(this);
}

void FormSchoolView::updateAccessibleName()
{
    // Named from what it shows once it is loaded, whether its parts are made yet or not.
    if (!m_loaded || m_buildingParts)
        return;
    const QString letter = letterForPosition(m_tag - 10 * groupIndex - 20);
    if (m_addSchoolView)
        m_addSchoolView->setAccessibleName(letter + QLatin1Char(' ') + m_addSchoolView->title);
    if (!m_schInfo) {
        setAccessibleName(letter + QLatin1Char(' ') + QStringLiteral("添加学校"));
        return;
    }
    QStringList parts{letter, m_schInfo->schName.value_or(QString()), m_schInfo->schLoc.value_or(QString()),
                      adjustText(m_notAccepted), probabilityText(m_schInfo->safeRatio)};
    for (int k = 0; k < qMax(0, majorCount) && k < m_majorList.size(); ++k) {
        const QString name = ModelReader::toText(m_majorList.at(k).toObject().value(QStringLiteral("major_name"))).value_or(QString());
        if (!name.isEmpty())
            parts.append(name);
    }
    setAccessibleName(parts.join(QLatin1Char(' ')));
}

int FormSchoolView::majorLineCount() const
{
    return m_majorListView ? m_majorListView->lineCount() : 0;
}
