/*
 * Fills four labels with a form's summary, either from a stored record or, without one, from the
 * user's settings and today's date. loadSubviews creates and places the labels, then fills them;
 * setFormDataDict stores a record and fills them again. Both go through fillLabels, so a record
 * may come before or after the labels exist. The table's frame has to be set before loadSubviews,
 * which reads its width just once.
 */
#include "FormListHeaderView.h"

#include "Util/ToolsUtil.h"
#include "foundation/Clock.h"
#include "foundation/ModelReader.h"
#include "foundation/Strings.h"
#include "View/Form/PlacedLabel.h"
#include "ui/Fonts.h"

namespace {

PlacedLabel *makeLabel(QWidget *parent, qreal size, const QColor &colour)
{
    auto *label = new PlacedLabel(parent);
    label->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), size));
    label->setTextColor(colour);
    return label;
}

QString textOf(const QJsonValue &value)
{
    // A value that gives no text becomes an empty string, so a missing field leaves a gap in its
    // line instead of stopping the fill.
    return ModelReader::toText(value).value_or(QString());
}

QString trackWord(const QString &wl)
{
    // Any value other than "wen", an empty one included, gives the second word.
    return wl == QLatin1String("wen") ? QStringLiteral("文科") : QStringLiteral("理科");
}

} // namespace

FormListHeaderView::FormListHeaderView(const QRect &frame, QWidget *parent)
    : BaseCustomView(frame, parent)
{
    // A plain widget does not paint its palette's background by itself; this makes it fill with
    // the white set below.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void FormListHeaderView::loadSubviews()
{
    // In points, half points kept: the labels paint where they lie.
    const qreal half = tableViewFrame.width() / 2.0;
    m_nameLabel = makeLabel(this, 18, QColor(57, 57, 74));
    m_nameLabel->setFrame(QRectF(18.5, 19.5, width() - 118.5, 20));
    m_timeLabel = makeLabel(this, 10, QColor(202, 200, 212));
    m_timeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The right half of the table, ending 9 points before its edge: for a width of 320 the label
    // runs from 160 to 311.
    m_timeLabel->setFrame(QRectF(half, 19.5, half - 9, 20));
    m_scoreLabel = makeLabel(this, 13, QColor(158, 158, 174));
    // Each line hangs from the one above: the name ends at 39.5, the score line runs from 53 to
    // 66.5 and the remarks from 74 to 87.5. Moving the name moves them all.
    m_scoreLabel->setFrame(QRectF(18.5, m_nameLabel->frame().bottom() + 13.5, half, 13.5));
    m_remarkLabel = makeLabel(this, 13, QColor(158, 158, 174));
    m_remarkLabel->setFrame(QRectF(18.5, m_scoreLabel->frame().bottom() + 7.5, tableViewFrame.width(), 13.5));
    fillLabels();
}

void FormListHeaderView::setFormDataDict(const std::optional<QJsonObject> &record)
{
    m_formDataDict = record;
    fillLabels();
}

void FormListHeaderView::fillLabels()
{
    // Before loadSubviews there are no labels; the record stays stored and is shown when they are
    // made.
    if (!m_nameLabel)
        return;
    const QString updated = Strings::localized(QStringLiteral("form_update_time"));
    const QString scoreWord = Strings::localized(QStringLiteral("form_score"));
    const QString remarkWord = Strings::localized(QStringLiteral("form_remark"));
    if (m_formDataDict) {
        const QJsonObject &r = *m_formDataDict;
        m_nameLabel->setPlainText(textOf(r.value(QStringLiteral("title"))));
        m_timeLabel->setPlainText(updated + textOf(r.value(QStringLiteral("m_time"))));
        // All four values go into one arg call, which replaces the places in a single pass, so a
        // "%1" inside a value is not taken for a place. With "wen" and a score of 600 the line
        // ends in "文科 600".
        m_scoreLabel->setPlainText(QStringLiteral("%1%2 %3 %4").arg(scoreWord, textOf(r.value(QStringLiteral("loc_name"))),
                                                              trackWord(textOf(r.value(QStringLiteral("wl")))),
                                                              textOf(r.value(QStringLiteral("score")))));
        m_remarkLabel->setPlainText(remarkWord + textOf(r.value(QStringLiteral("remarks"))));
    } else {
        const QVariantMap user = ToolsUtil::getUserConfig();
        const QDate today = Clock::now().date(); // the calendar year, also in a week of the next year
        m_nameLabel->setPlainText(QStringLiteral("我的志愿表"));
        m_timeLabel->setPlainText(updated + today.toString(QStringLiteral("yyyy-MM-dd")));
        m_scoreLabel->setPlainText(QStringLiteral("%1%2 %3 %4").arg(scoreWord,
                                                              ToolsUtil::getAppConfig().value(QStringLiteral("current_location")).toString(),
                                                              trackWord(user.value(QStringLiteral("user_wenli")).toString()),
                                                              user.value(QStringLiteral("user_last_score")).toString()));
        m_remarkLabel->setPlainText(remarkWord);
    }
    // Read back from the labels, so the spoken text matches what either branch has just put there.
    setAccessibleName(QStringList{m_nameLabel->text(), m_timeLabel->text(), m_scoreLabel->text(), m_remarkLabel->text()}
                          .join(QLatin1Char(' ')));
}
