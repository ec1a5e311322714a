#include "ChoiceDetailMajorView.h"

#include "Model/MajorInfo.h"
#include "Util/ToolsUtil.h"
#include "View/Form/AddInfoView.h"
#include "View/Form/ChoiceDetailMajorViewDelegate.h"
#include "View/Form/FormEditView.h"
#include "foundation/Logger.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/TapGestureRecognizer.h"

#include <QLabel>
#include <QPainter>

#include <cmath>

namespace {

const QString kNumerals = QStringLiteral("〇一二三四五六七八九十");

QString coloured(const QString &grey, const QString &blue)
{
    return QStringLiteral("<span style=\"color: rgb(184,184,203)\">%1</span>"
                          "<span style=\"color: rgb(0,175,240)\">%2</span>")
        .arg(grey.toHtmlEscaped(), blue.toHtmlEscaped());
}

QLabel *makeLabel(QWidget *parent, qreal size, const QString &colour)
{
    auto *label = new QLabel(parent);
    label->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), size));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    return label;
}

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

void ChoiceDetailMajorView::setTag(int tag)
{
    m_tag = tag;
    if (m_titleLabel) {
        m_titleLabel->setText(Strings::localized(QStringLiteral("major")) + numeral(tag - 9) + QStringLiteral("："));
        m_titleLabel->adjustSize();
        layoutParts();
    }
    updateAccessibleName();
}

void ChoiceDetailMajorView::setFrame(const QRectF &frame)
{
    const QRect around(int(std::floor(frame.left())), int(std::floor(frame.top())),
                       int(std::ceil(frame.right())) - int(std::floor(frame.left())),
                       int(std::ceil(frame.bottom())) - int(std::floor(frame.top())));
    m_card = frame.translated(-QPointF(around.topLeft()));
    setGeometry(around);
    layoutParts();
    update();
}

QRectF ChoiceDetailMajorView::cardRect() const
{
    return m_card.isValid() ? m_card : QRectF(rect());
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

void ChoiceDetailMajorView::loadSubviews()
{
    // The card is painted, so the points around a half-point card stay the list's grey.
    setAutoFillBackground(false);

    m_titleLabel = makeLabel(this, 13, QStringLiteral("rgb(0,175,240)"));
    m_majorNameLabel = makeLabel(this, 18, QStringLiteral("rgb(57,57,74)"));
    m_peopleLabel = makeLabel(this, 12, QStringLiteral("rgb(0,175,240)"));
    m_salaryLabel = makeLabel(this, 12, QStringLiteral("rgb(0,175,240)"));
    m_scoreLabel = makeLabel(this, 12, QStringLiteral("rgb(0,175,240)"));
    m_scoreLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_peopleLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_addMajorView = new AddInfoView(rect(), this);
    m_addMajorView->title = QStringLiteral("添加专业");
    m_addMajorView->startY = 0;
    m_addMajorView->loadSubviews();
    new TapGestureRecognizer(m_addMajorView, [this](TapGestureRecognizer *) {
        if (delegate)
            delegate->didSelectMajor(this);
    });

    m_editView = new FormEditView(QRect(0, 0, width(), 76), this);
    m_editView->delegate = this;
    m_editView->loadSubviews();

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
    if (!m_titleLabel)
        return;
    // Widgets sit on whole points: each part takes the nearest one to its place on the card.
    const QRectF card = cardRect();
    const int left = int(std::lround(card.left()));
    const int top = int(std::lround(card.top()));
    const int w = int(std::lround(card.width()));
    m_titleLabel->move(int(std::lround(card.left() + 8.5)), int(std::lround(card.top() + 19.5)));
    m_majorNameLabel->setGeometry(m_titleLabel->x() + m_titleLabel->width() + 1, top + 14, qMax(20, w - 120), 24);
    m_peopleLabel->setGeometry(left + w - 22 - 110, top + 20, 110, 16);
    m_salaryLabel->setGeometry(m_majorNameLabel->x(), top + 48, 170, 16);
    m_scoreLabel->setGeometry(left + w - 22 - 110, top + 48, 110, 16);
    // The placeholder and the edit bar lie inside the card's whole points.
    const int inTop = int(std::ceil(card.top()));
    const int inLeft = int(std::ceil(card.left()));
    const int inWidth = int(std::floor(card.right())) - inLeft;
    const int inBottom = int(std::floor(card.bottom()));
    m_addMajorView->setGeometry(inLeft, inTop, inWidth, qMin(inBottom - inTop, 75));
    m_editView->setGeometry(inLeft, inBottom - 76, inWidth, 76);
    update();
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
        for (QLabel *l : {m_majorNameLabel, m_peopleLabel, m_salaryLabel, m_scoreLabel})
            l->clear();
        m_addMajorView->show();
        m_addMajorView->raise();
        m_titleLabel->raise();
        if (m_editFlag)
            m_editView->raise();
        showCoveredParts();
        updateAccessibleName();
        return;
    }
    m_majorNameLabel->setText(major->majorName.value_or(QString()));
    const QString people = peopleText(major->peopleCnt);
    m_peopleLabel->setText(coloured(people.left(2), people.mid(2)));
    const QString salary = salaryText(major->salary5);
    m_salaryLabel->setText(coloured(salary.left(6), salary.mid(6)));
    const QString average = averageText(major->avgYear, major->avgScore);
    if (major->avgYear > 0 && major->avgScore > 0)
        m_scoreLabel->setText(coloured(average.left(6), average.mid(6)));
    else
        m_scoreLabel->setText(average.toHtmlEscaped());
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
    if (!m_editView)
        return;
    showCoveredParts();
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
    // The placeholder covers the major's texts and arrow: they are hidden with it, not only from the
    // eye, so screen readers do not find them behind it.
    const bool major = showsMajor();
    for (QLabel *l : {m_majorNameLabel, m_peopleLabel, m_salaryLabel, m_scoreLabel})
        l->setVisible(major);
    m_arrowShown = major && !m_editFlag;
    update();
}

void ChoiceDetailMajorView::updateAccessibleName()
{
    if (!m_titleLabel)
        return;
    QString name = m_titleLabel->text();
    name += showsMajor() ? m_majorInfo->majorName.value_or(QString()) : QStringLiteral("添加专业");
    setAccessibleName(name);
    // The placeholder says which place it fills ("专业三：添加专业"), as the six of a slot would
    // otherwise all be "添加专业".
    if (m_addMajorView)
        m_addMajorView->setAccessibleName(m_titleLabel->text() + m_addMajorView->title);
}
