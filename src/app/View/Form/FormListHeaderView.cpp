#include "FormListHeaderView.h"

#include "Util/ToolsUtil.h"
#include "foundation/Clock.h"
#include "foundation/ModelReader.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"

#include <QLabel>

namespace {

QLabel *makeLabel(QWidget *parent, qreal size, const char *colour)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), size));
    label->setStyleSheet(QStringLiteral("color: rgb(%1);").arg(QLatin1String(colour)));
    return label;
}

QString textOf(const QJsonValue &value)
{
    return ModelReader::toText(value).value_or(QString());
}

QString trackWord(const QString &wl)
{
    return wl == QLatin1String("wen") ? QStringLiteral("文科") : QStringLiteral("理科");
}

} // namespace

FormListHeaderView::FormListHeaderView(const QRect &frame, QWidget *parent)
    : BaseCustomView(frame, parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void FormListHeaderView::loadSubviews()
{
    const int half = tableViewFrame.width() / 2;
    m_nameLabel = makeLabel(this, 18, "57,57,74");
    m_nameLabel->setGeometry(18, 19, width() - 118, 21);
    m_timeLabel = makeLabel(this, 10, "202,200,212");
    m_timeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_timeLabel->setGeometry(half, 19, half - 9, 21);
    m_scoreLabel = makeLabel(this, 13, "158,158,174");
    m_scoreLabel->setGeometry(18, m_nameLabel->geometry().bottom() + 1 + 13, half, 14);
    m_remarkLabel = makeLabel(this, 13, "158,158,174");
    m_remarkLabel->setGeometry(18, m_scoreLabel->geometry().bottom() + 1 + 8, tableViewFrame.width() - 18, 14);
    fillLabels();
}

void FormListHeaderView::setFormDataDict(const std::optional<QJsonObject> &record)
{
    m_formDataDict = record;
    fillLabels();
}

void FormListHeaderView::fillLabels()
{
    if (!m_nameLabel)
        return;
    const QString updated = Strings::localized(QStringLiteral("form_update_time"));
    const QString scoreWord = Strings::localized(QStringLiteral("form_score"));
    const QString remarkWord = Strings::localized(QStringLiteral("form_remark"));
    if (m_formDataDict) {
        const QJsonObject &r = *m_formDataDict;
        m_nameLabel->setText(textOf(r.value(QStringLiteral("title"))));
        m_timeLabel->setText(updated + textOf(r.value(QStringLiteral("m_time"))));
        m_scoreLabel->setText(QStringLiteral("%1%2 %3 %4").arg(scoreWord, textOf(r.value(QStringLiteral("loc_name"))),
                                                              trackWord(textOf(r.value(QStringLiteral("wl")))),
                                                              textOf(r.value(QStringLiteral("score")))));
        m_remarkLabel->setText(remarkWord + textOf(r.value(QStringLiteral("remarks"))));
    } else {
        const QVariantMap user = ToolsUtil::getUserConfig();
        const QDate today = Clock::now().date(); // the calendar year, also in a week of the next year
        m_nameLabel->setText(QStringLiteral("我的志愿表"));
        m_timeLabel->setText(updated + today.toString(QStringLiteral("yyyy-MM-dd")));
        m_scoreLabel->setText(QStringLiteral("%1%2 %3 %4").arg(scoreWord,
                                                              ToolsUtil::getAppConfig().value(QStringLiteral("current_location")).toString(),
                                                              trackWord(user.value(QStringLiteral("user_wenli")).toString()),
                                                              user.value(QStringLiteral("user_last_score")).toString()));
        m_remarkLabel->setText(remarkWord);
    }
    setAccessibleName(QStringList{m_nameLabel->text(), m_timeLabel->text(), m_scoreLabel->text(), m_remarkLabel->text()}
                          .join(QLatin1Char(' ')));
}
