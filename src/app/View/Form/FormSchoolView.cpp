#include "FormSchoolView.h"

#include "AddInfoView.h"
#include "FormSchoolViewDelegate.h"
#include "Model/SchoolInfo.h"
#include "Util/ToolsUtil.h"
#include "View/BarView.h"
#include "View/ImageTextButton.h"
#include "foundation/Logger.h"
#include "foundation/ModelReader.h"
#include "foundation/Strings.h"
#include "ui/Animations.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/Screen.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/ViewAlpha.h"

#include <QLabel>
#include <QPointer>

namespace {

const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZA1A2A3A4A5A6A7A8A9B1B2B3B4B5B6B7B8B9");
const QString kLight = QStringLiteral("STHeitiSC-Light");

QLabel *makeLabel(QWidget *parent, qreal size, const QColor &colour)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(Fonts::fontWithName(kLight, size));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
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
constexpr int kSeparatorY = 67; // name 17 + 18.5, gap 10.5, adjustment line 13.5, gap 8

} // namespace

FormSchoolView::FormSchoolView(const QRect &frame, QWidget *parent)
    : BaseCustomView(frame, parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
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

void FormSchoolView::loadSubviews()
{
    const int w = width();
    const int h = height();
    const qreal small = Screen::width() <= 320 ? 12 : 13;

    // What the slot shows of its school lies in one view, hidden while the slot is empty: the
    // placeholder covers it then, and screen readers should not find it behind the placeholder.
    m_contentView = new QWidget(this);
    m_contentView->setGeometry(0, 0, w, h);
    QWidget *content = m_contentView;

    m_addSchoolView = new AddInfoView(QRect(0, 0, w, h), this);
    m_addSchoolView->title = QStringLiteral("添加学校");
    m_addSchoolView->startY = 0;
    m_addSchoolView->loadSubviews();
    new TapGestureRecognizer(m_addSchoolView, [this](TapGestureRecognizer *) { clickAddSchool(); });

    m_indexView = new QLabel(this);
    m_indexView->setGeometry(9, 17, 16, 16);
    m_indexView->setAlignment(Qt::AlignCenter);
    m_indexView->setFont(Fonts::fontWithName(kLight, 12));
    m_indexView->setStyleSheet(QStringLiteral("color: white; background: rgb(0,175,240); border-radius: 8px;"));
    setLetter();

    m_barFrame = new QWidget(content);
    m_barFrame->setObjectName(QStringLiteral("barFrame"));
    m_barFrame->setGeometry(w - 12 - 75, 32, 75, 5);
    m_barFrame->setAttribute(Qt::WA_StyledBackground);
    m_barFrame->setStyleSheet(QStringLiteral("#barFrame { background: white; border: 1px solid rgb(0,175,240); border-radius: 2px; }"));
    m_bar = new BarView(m_barFrame);
    m_bar->setGeometry(0, 0, 75, 5);
    m_bar->setCornerRadius(2.5);

    m_schNameLabel = makeLabel(content, Screen::width() < 375 ? 16 : 18, QColor(57, 57, 74));
    m_schNameLabel->setGeometry(37, 15, 10, 22);
    m_locNameLabel = makeLabel(content, 12, QColor(184, 184, 203));
    m_adjustLabel = makeLabel(content, small, QColor(158, 158, 174));
    m_adjustLabel->setGeometry(37, 46, 70, 14);
    m_scoreLabel = makeLabel(content, small, QColor(158, 158, 174));
    m_enrollLabel = makeLabel(content, small, QColor(158, 158, 174));
    m_enrollLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_enrollLabel->setGeometry(w / 2, 46, w / 2 - 12, 14);

    auto *separator = new QWidget(content);
    separator->setGeometry(32, kSeparatorY, w - 32 - 12, 1);
    separator->setAttribute(Qt::WA_StyledBackground);
    separator->setStyleSheet(QStringLiteral("background: rgb(230,230,230);"));

    m_majorListView = new QWidget(content);
    m_majorListView->setGeometry(0, kSeparatorY + 1, w, h - kSeparatorY - 1);
    for (int k = 0; k < majorCount; ++k) {
        auto *line = new QLabel(m_majorListView);
        line->setTextFormat(Qt::RichText);
        line->setFont(Fonts::fontWithName(kLight, 13));
        const int top = int(10.5 + 21.5 * (k / 2));
        if (k % 2 == 0)
            line->setGeometry(31, top - 1, w / 2 - 30, 18);
        else
            line->setGeometry(w / 2 + 10, top - 1, w / 2 - 15, 18);
        m_majorLines.append(line);
        setMajorLine(k, QString());
    }

    m_editView = new QWidget(content);
    m_editView->setGeometry(m_majorListView->geometry());
    m_editView->setAutoFillBackground(true);
    const double g = (w - 4 * 40) / 5.0;
    for (int i = 0; i < 4; ++i) {
        auto *button = new ImageTextButton(m_editView);
        button->setGeometry(int(g + (g + 40) * i), 30 - 20, 50, 50);
        button->setImage(Images::named(QString::fromUtf8(kEditButtons[i].image)));
        button->titleLabel()->setFont(Fonts::fontWithName(kLight, 12));
        button->titleLabel()->setStyleSheet(QStringLiteral("color: rgb(184,184,203);"));
        button->setTitle(QString::fromUtf8(kEditButtons[i].title));
        const int buttonTag = 100 + i;
        button->setProperty("tag", buttonTag);
        connect(button, &QAbstractButton::clicked, this, [this, buttonTag] { clickAction(buttonTag); });
        m_editButtons.append(button);
    }
    m_editView->hide();

    m_addMajorView = new AddInfoView(m_majorListView->geometry(), content);
    m_addMajorView->title = QStringLiteral("添加专业");
    m_addMajorView->startY = 70;
    m_addMajorView->loadSubviews();
    m_addMajorView->hide();

    if (!m_schInfo) {
        m_contentView->hide();
        m_addSchoolView->raise();
        m_indexView->raise();
    }
    updateAccessibleName();
}

void FormSchoolView::setLetter()
{
    if (m_indexView)
        m_indexView->setText(letterForPosition(m_tag - 10 * groupIndex - 20));
}

void FormSchoolView::setMajorLine(int k, const QString &name)
{
    if (k < 0 || k >= m_majorLines.size())
        return;
    // Our own markup around the escaped name: the number in a lighter grey.
    const QString number = QString::number(k + 1) + QStringLiteral(".");
    const QString head = number.left(2);
    const QString rest = number.mid(2) + QLatin1Char(' ') + name;
    m_majorLines[k]->setText(QStringLiteral("<span style=\"color: rgb(210,210,210)\">%1</span>"
                                            "<span style=\"color: rgb(158,158,174)\">%2</span>")
                                 .arg(head.toHtmlEscaped(), rest.toHtmlEscaped()));
    m_majorLines[k]->setAccessibleName(number + QLatin1Char(' ') + name);
}

void FormSchoolView::fade(QWidget *view, bool show)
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
    ViewAlpha::fade(view, show ? 1 : 0, kFadeMs);
}

void FormSchoolView::setSchInfo(const std::shared_ptr<SchoolInfo> &school)
{
    m_schInfo = school;
    if (!school || !m_schNameLabel)
        return;
    fade(m_addSchoolView, false);
    // Shown at once, under the placeholder that fades away (and ending a fade-out of a removal).
    ViewAlpha::fade(m_contentView, 1, 0);
    m_schNameLabel->setText(school->schName.value_or(QString()));
    const int nameWidth = qMin(m_schNameLabel->sizeHint().width(), width() - 37 - 12 - 20 - 5 - 87);
    m_schNameLabel->resize(qMax(nameWidth, 10), 22);
    m_locNameLabel->setText(school->schLoc.value_or(QString()));
    const int locX = m_schNameLabel->x() + m_schNameLabel->width() + 12;
    m_locNameLabel->setGeometry(locX, 19, qMax(20, m_barFrame->x() - 5 - locX), 16);
    // The model's adjust means "accepted with adjustment"; the label says whether it is not.
    updateAdjustLabel(!school->adjust);
    m_scoreLabel->setText(filingLineText(school->toudangYear, school->isPredict, school->toudangScore));
    m_scoreLabel->setGeometry(m_adjustLabel->x() + m_adjustLabel->sizeHint().width() + 18, 46, 160, 14);
    m_bar->setRatio(qBound(0.0, school->safeRatio, 1.0));
    m_enrollLabel->setText(probabilityText(school->safeRatio));
    if (!m_slotTap)
        m_slotTap = new TapGestureRecognizer(this, [this](TapGestureRecognizer *) { clickSchool(); });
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
    for (int k = 0; k < m_majorLines.size() && k < m_majorList.size(); ++k) {
        const QString name = ModelReader::toText(m_majorList.at(k).toObject().value(QStringLiteral("major_name"))).value_or(QString());
        setMajorLine(k, name);
        if (!ToolsUtil::checkIsNull(name))
            named = true;
    }
    for (const QJsonValue &entry : m_majorList)
        if (!ToolsUtil::checkIsNull(ModelReader::toText(entry.toObject().value(QStringLiteral("major_name")))))
            named = true;
    if (m_addMajorView)
        m_addMajorView->setVisible(!named && !m_editFlag);
    updateAccessibleName();
}

void FormSchoolView::updateAdjustLabel(bool notAccepted)
{
    if (!m_adjustLabel)
        return;
    m_adjustLabel->setText(notAccepted ? QStringLiteral("不服从调剂") : QStringLiteral("服从调剂"));
    m_adjustLabel->setStyleSheet(notAccepted ? QStringLiteral("color: rgb(225,64,31);")
                                             : QStringLiteral("color: rgb(158,158,174);"));
    m_adjustLabel->resize(m_adjustLabel->sizeHint().width(), 14);
}

void FormSchoolView::setEditFlag(bool on)
{
    m_editFlag = on;
    if (!m_editView)
        return;
    fade(m_editView, on);
    fade(m_majorListView, !on);
    bool named = false;
    for (const QJsonValue &entry : m_majorList)
        if (!ToolsUtil::checkIsNull(ModelReader::toText(entry.toObject().value(QStringLiteral("major_name")))))
            named = true;
    fade(m_addMajorView, !on && !named);
    if (on && m_addSchoolView->isHidden())
        m_editView->raise();
    if (!m_addSchoolView->isHidden()) {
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
    const QRect mine = geometry();
    const QRect theirs = other->geometry();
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
        setGeometry(theirs);
        other->setGeometry(mine);
        return;
    }
    QPointer<FormSchoolView> a(this);
    QPointer<FormSchoolView> b(other);
    Animations::run(this, 500, [a, b, mine, theirs](qreal t) {
        auto lerp = [t](const QRect &from, const QRect &to) {
            return QRect(int(from.x() + (to.x() - from.x()) * t), int(from.y() + (to.y() - from.y()) * t), from.width(), from.height());
        };
        if (a)
            a->setGeometry(lerp(mine, theirs));
        if (b)
            b->setGeometry(lerp(theirs, mine));
    }, {});
}

void FormSchoolView::deleteSchool()
{
    if (delegate)
        delegate->didSelectDeleteSchool(this);
    m_schInfo.reset();
    fade(m_addSchoolView, true);
    // Gone once the placeholder covers it.
    fade(m_contentView, false);
    m_addSchoolView->raise();
    m_indexView->raise();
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
    const QString letter = letterForPosition(m_tag - 10 * groupIndex - 20);
    if (m_addSchoolView)
        m_addSchoolView->setAccessibleName(letter + QLatin1Char(' ') + m_addSchoolView->title);
    if (!m_schInfo) {
        setAccessibleName(letter + QLatin1Char(' ') + QStringLiteral("添加学校"));
        return;
    }
    QStringList parts{letter, m_schNameLabel->text(), m_locNameLabel->text(), m_adjustLabel->text(), m_enrollLabel->text()};
    for (int k = 0; k < m_majorLines.size() && k < m_majorList.size(); ++k) {
        const QString name = ModelReader::toText(m_majorList.at(k).toObject().value(QStringLiteral("major_name"))).value_or(QString());
        if (!name.isEmpty())
            parts.append(name);
    }
    setAccessibleName(parts.join(QLatin1Char(' ')));
}
