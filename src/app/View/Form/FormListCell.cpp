#include "FormListCell.h"

#include "FormCardView.h"

#include "Model/FormInfo.h"
#include "Util/ToolsUtil.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QString kLight = QStringLiteral("STHeitiSC-Light");

QLabel *makeLabel(QWidget *parent, qreal size, const char *colour)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(Fonts::fontWithName(kLight, size));
    label->setStyleSheet(QStringLiteral("color: rgb(%1);").arg(QLatin1String(colour)));
    return label;
}

} // namespace

FormListCell::FormListCell(const QString &reuseIdentifier, QWidget *parent)
    : SwipeDeleteCell(reuseIdentifier, QStringLiteral("form_list_delete"), Fonts::fontWithName(kLight, 15), parent)
{

    m_card = new FormCardView(2.5, QColor(235, 235, 235), this);
    m_card->setObjectName(QStringLiteral("formCard"));
    m_marker = new QLabel(this);
    m_marker->setPixmap(Images::named(QStringLiteral("volunteer_label")));
    m_marker->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_title = makeLabel(m_card, 18, "0,175,240");
    m_score = makeLabel(m_card, 13, "102,102,118");
    m_time = makeLabel(m_card, 10, "202,200,212");
    m_time->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    m_rule = new QWidget(m_card);
    m_rule->setObjectName(QStringLiteral("dashedRule"));
    m_rule->setAttribute(Qt::WA_StyledBackground);
    m_rule->setStyleSheet(QStringLiteral("#dashedRule { background-image: url(:/images/dashed.svg); }"));
    m_remark = new QLabel(m_card);
    m_remark->setTextFormat(Qt::RichText);
    m_remark->setFont(Fonts::fontWithName(kLight, 13));
    m_schools = new QLabel(m_card);
    m_schools->setTextFormat(Qt::RichText);
    m_schools->setFont(Fonts::fontWithName(kLight, 13));
}

void FormListCell::deletePressed()
{
    emit deleteRequested(this);
}

QString FormListCell::bulletHtml(const QString &line, const char *colour)
{
    // Our own markup around escaped texts: the bullet small and light.
    return QStringLiteral("<span style=\"font-size:8px; color: rgb(230,230,230)\">%1</span>"
                          "<span style=\"color: rgb(%2)\">%3</span>")
        .arg(line.left(1).toHtmlEscaped(), QLatin1String(colour), line.mid(1).toHtmlEscaped());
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
    return Strings::format(QStringLiteral("● %@等%ld所"), {names.first(), qint64(names.size())});
}

void FormListCell::setForm(const FormInfo &form)
{
    m_title->setText(form.title.value_or(QString()));
    m_score->setText(Strings::format(QStringLiteral("%ld%@"), {form.score, Strings::localized(QStringLiteral("score"))}));
    m_time->setText(Strings::localized(QStringLiteral("form_update_time")) + form.mTime.value_or(QString()).left(10));
    const QString remarks = remarksLine(form);
    const QString schools = schoolsLine(form);
    m_remark->setText(bulletHtml(remarks, "102,102,118"));
    m_schools->setText(bulletHtml(schools, "184,184,203"));
    setAccessibleName(QStringList{m_title->text(), m_score->text(), m_time->text(), remarks.mid(2), schools.mid(2)}
                          .join(QLatin1Char(' ')));
    layoutCard();
}

void FormListCell::setEditing(bool editing)
{
    m_editing = editing;
    setShowingDelete(false);
}

bool FormListCell::isShowingDelete() const
{
    return deleteButton()->isVisible();
}

void FormListCell::layoutCard()
{
    const bool showDelete = m_editing || isSwiped();
    const int shift = showDelete ? kDeleteWidth : 0;
    const int cardWidth = width() - 10 - shift;
    m_card->setGeometry(5, 5, qMax(cardWidth, 50), height() - 5);
    deleteButton()->setGeometry(width() - kDeleteWidth, 5, kDeleteWidth - 5, height() - 5);
    deleteButton()->setVisible(showDelete);

    const int titleWidth = qMin(m_title->sizeHint().width(), m_card->width() / 2);
    m_title->setGeometry(27, 11, titleWidth, 22);
    m_marker->setGeometry(0, 5 + 11 + 3, 5, 16);
    const QSize scoreSize = m_score->sizeHint();
    m_score->setGeometry(m_title->geometry().right() + 1 + 12, m_title->geometry().bottom() + 1 - scoreSize.height(),
                         scoreSize.width(), scoreSize.height());
    m_time->setGeometry(m_score->geometry().right() + 6, m_title->y(),
                        m_card->width() - 10 - m_score->geometry().right() - 6, m_title->height());
    m_rule->setGeometry(0, m_title->geometry().bottom() + 1 + 11, m_card->width(), 2);
    m_remark->setGeometry(25, m_rule->geometry().bottom() + 1 + 14, m_card->width() - 35, 17);
    m_schools->setGeometry(25, m_remark->geometry().bottom() + 1 + 8, m_card->width() - 35, 17);
}
