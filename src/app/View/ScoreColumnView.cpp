#include "ScoreColumnView.h"

#include "foundation/NotificationCenter.h"
#include "foundation/Strings.h"
#include "ui/AccessibleTraits.h"
#include "ui/Fonts.h"

#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {
const QString kSelectScore = QStringLiteral("Notification_Select_Score");
} // namespace

ScoreColumnView::ScoreColumnView(QWidget *parent) : QWidget(parent) {}

void ScoreColumnView::setRow(const QVariantMap &row)
{
    scoreText = Strings::format(QStringLiteral("%@"), {row.value(QStringLiteral("score"))});
    rankingText = Strings::format(QStringLiteral("%@"), {row.value(QStringLiteral("grade_rank"))});
    schoolNumbers = Strings::format(QStringLiteral("%@"), {row.value(QStringLiteral("school_option_numbers"))});
    xLabelText = dateText(row.value(QStringLiteral("time")).toDouble());
}

QString ScoreColumnView::dateText(double secondsSince1970)
{
    const QDate day = QDateTime::fromMSecsSinceEpoch(qint64(secondsSince1970 * 1000.0)).toLocalTime().date();
    return Strings::format(QStringLiteral("%ld-%ld"), {day.month(), day.day()});
}

void ScoreColumnView::loadSubviews()
{
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("scoreColumnBox"));
    // Checked is the selected state, which screen readers read out.
    m_button->setCheckable(true);
    m_button->setStyleSheet(QStringLiteral("QPushButton{border-image:url(:/images/首页白色分数框.svg);}"
                                           "QPushButton:checked{border-image:url(:/images/首页蓝色分数框.svg);}"
                                           "QPushButton:focus{outline:none;}"));
    m_button->setAccessibleName(Strings::localizedFormat(QStringLiteral("home_score_column"), {xLabelText, rankingText, scoreText}));
    connect(m_button, &QPushButton::clicked, this, &ScoreColumnView::selectButton);

    m_rankingLabel = new QLabel(Strings::format(QStringLiteral("第%@名"), {rankingText}), m_button);
    m_rankingLabel->setFont(Fonts::systemFont(12));
    m_rankingLabel->setAlignment(Qt::AlignCenter);
    m_scoreLabel = new QLabel(scoreText + Strings::localized(QStringLiteral("score")), m_button);
    m_scoreLabel->setFont(Fonts::systemFont(10));
    m_scoreLabel->setAlignment(Qt::AlignCenter);
    for (QLabel *label : {m_rankingLabel, m_scoreLabel}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        AccessibleTraits::setDecorative(label);
    }

    m_stem = new QWidget(this);
    m_stem->setAttribute(Qt::WA_StyledBackground);
    m_stem->setStyleSheet(QStringLiteral("background:rgb(0,170,240);"));
    m_stem->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_dateLabel = new QLabel(xLabelText, this);
    m_dateLabel->setFont(Fonts::systemFont(12));
    m_dateLabel->setAlignment(Qt::AlignCenter);
    m_dateLabel->setStyleSheet(QStringLiteral("color:rgb(181,181,181);"));
    AccessibleTraits::setDecorative(m_dateLabel);

    handleSelectState();
    layoutSubviews();
    for (QWidget *w : {static_cast<QWidget *>(m_button), m_stem, static_cast<QWidget *>(m_dateLabel)})
        w->show();
}

void ScoreColumnView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void ScoreColumnView::layoutSubviews()
{
    if (!m_button)
        return;
    const int w = width();
    const int columnHeight = height() - int(kDateHeight); // the date hangs under the chart's foot
    m_button->setGeometry(0, 0, w, int(kBoxHeight));
    m_rankingLabel->setGeometry(0, 0, w, 15);
    m_scoreLabel->setGeometry(0, 15, w, 12);
    m_stem->setGeometry(w / 2, int(kBoxHeight) + 1, 1, std::max(0, columnHeight - int(kBoxHeight) - 1));
    m_dateLabel->setGeometry(0, columnHeight, w, int(kDateHeight));
}

void ScoreColumnView::selectButton()
{
    QPointer<ScoreColumnView> self(this);
    NotificationCenter::defaultCenter().post(kSelectScore, QVariantList{rankingText, scoreText, schoolNumbers, scoreColumnIndex});
    if (!self || !m_button)
        return;
    m_button->setChecked(true);
    handleSelectState();
}

void ScoreColumnView::deselectOtherButton()
{
    if (!m_button)
        return;
    m_button->setChecked(false);
    handleSelectState();
}

bool ScoreColumnView::isSelected() const
{
    return m_button && m_button->isChecked();
}

void ScoreColumnView::handleSelectState()
{
    if (!m_button)
        return;
    const bool selected = isSelected();
    m_rankingLabel->setStyleSheet(selected ? QStringLiteral("color:white;background:transparent;")
                                           : QStringLiteral("color:rgb(0,170,240);background:transparent;"));
    m_scoreLabel->setStyleSheet(selected ? QStringLiteral("color:rgba(255,255,255,178);background:transparent;")
                                         : QStringLiteral("color:rgb(190,190,190);background:transparent;"));
}
