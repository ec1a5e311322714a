#include "StepProgressTitle.h"

#include "NewFormStyle.h"
#include "View/MeasuredLabelText.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/NavigationBar.h"

#include <QPainter>

namespace {
QFont stepNameFont()
{
    return Fonts::systemFont(11);
}
} // namespace

StepProgressTitle::StepProgressTitle(const QStringList &names, int width, QWidget *parent)
    : QWidget(parent)
    , m_width(width)
{
    for (size_t i = 0; i < m_names.size(); ++i)
        m_names[i].text = names.value(int(i));
    resize(width, NavigationBar::kHeight);
}

QSize StepProgressTitle::sizeHint() const
{
    return QSize(m_width, NavigationBar::kHeight);
}

void StepProgressTitle::setStepPicture(const QString &name)
{
    m_pictureName = name;
    m_picture = Images::named(name);
    const QSize size = m_picture.deviceIndependentSize().toSize();
    // Near the bar's bottom edge; the bar clips what lies below it, so the picture stays inside.
    m_pictureAt = QPoint((m_width - size.width()) / 2, NavigationBar::kHeight - 2 - size.height());
    if (!m_placed)
        placeNames();
    update();
}

void StepProgressTitle::placeNames()
{
    m_placed = true;
    const QSize size = m_picture.deviceIndependentSize().toSize();
    const qreal anchors[3] = {m_pictureAt.x() + 5.0, m_pictureAt.x() + size.width() / 2.0,
                              m_pictureAt.x() + size.width() - 5.0};
    const QFont font = stepNameFont();
    for (size_t i = 0; i < m_names.size(); ++i) {
        Name &n = m_names[i];
        // One line, measured as a label of it measures its size hint (once for the program: the wizard
        // is made anew at each visit), its middle on the anchor.
        const QSize box = MeasuredLabelText::size(font, n.text, Qt::TextExpandTabs);
        n.box = QRect(QPoint(qRound(anchors[i] - box.width() / 2.0), m_pictureAt.y() - 12 - box.height()), box);
    }
    paintedItemsChanged(this);
}

QRect StepProgressTitle::nameRect(int index) const
{
    return index >= 0 && index < int(m_names.size()) ? m_names[size_t(index)].box : QRect();
}

QString StepProgressTitle::name(int index) const
{
    return index >= 0 && index < int(m_names.size()) ? m_names[size_t(index)].text : QString();
}

int StepProgressTitle::paintedItemCount() const
{
    return m_placed ? int(m_names.size()) : 0;
}

QRect StepProgressTitle::paintedItemRect(int index) const
{
    return nameRect(index);
}

QString StepProgressTitle::paintedItemName(int index) const
{
    return name(index);
}

QAccessible::Role StepProgressTitle::paintedItemRole(int) const
{
    return QAccessible::StaticText;
}

void StepProgressTitle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_picture.isNull())
        p.drawPixmap(m_pictureAt, m_picture);
    p.setFont(stepNameFont());
    p.setPen(NewFormStyle::kGrey);
    // As a label draws a line of plain text in its box: from the left, centred in its height.
    for (Name &n : m_names)
        if (!n.text.isEmpty())
            n.line.draw(p, n.box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextForceLeftToRight, n.text);
}
