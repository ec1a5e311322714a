#include "TabListCellView.h"

#include "ColumnGeometry.h"
#include "Util/ToolsUtil.h"
#include "foundation/NumberText.h"
#include "ui/ChipLabel.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/PlainLabel.h"

#include <QLabel>
#include <QPainter>

namespace {

const QColor kBlue(0, 175, 240);
const QColor kValueColor(102, 102, 118);
const QColor kNameColor(57, 57, 74);

QFont valueColumnFont()
{
    return Fonts::fontWithName(QStringLiteral("HelveticaNeue-Light"), 15);
}

} // namespace

TabListCellView::TabListCellView(QWidget *parent) : BaseCustomView(parent)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    // Most columns are values: their labels take the value style from the row, without a font and a
    // palette of their own.
    palette.setColor(QPalette::WindowText, kValueColor);
    setPalette(palette);
    setFont(valueColumnFont());
}

QString TabListCellView::dashRule(const QString &text)
{
    // "-1", alone or followed by anything but a digit, stands for no value. Asked for every column of
    // every row, so it is read by hand rather than by a pattern.
    const bool minusOne = text.size() >= 2 && text.at(0) == u'-' && text.at(1) == u'1'
                          && (text.size() == 2 || text.at(2) < u'0' || text.at(2) > u'9');
    return minusOne ? QStringLiteral("-") : text;
}

std::optional<QString> TabListCellView::moneyText(const QString &text)
{
    if (!NumberText::isWholeInteger(text))
        return std::nullopt;
    const qint64 v = NumberText::intValue(text);
    if (v <= 1000)
        return std::nullopt;
    return QStringLiteral("￥") + ToolsUtil::getDecimalStyleNumberString(v);
}

QStringList TabListCellView::shownTexts(const QStringList &titleArr)
{
    QStringList shown;
    for (int d = 0; d < titleArr.size(); ++d) {
        const QString text = dashRule(titleArr.at(d));
        const auto money = d == titleArr.size() - 1 ? moneyText(text) : std::nullopt;
        shown << money.value_or(text);
    }
    return shown;
}

QString TabListCellView::spokenText(const QStringList &titleArr, qint64 index, bool isShouldShowIndex)
{
    // As a screen reader reads the row's labels: the badge, then the columns from the left.
    QStringList parts;
    if (isShouldShowIndex)
        parts << QString::number(index);
    for (const QString &text : shownTexts(titleArr))
        if (!text.trimmed().isEmpty())
            parts << text.trimmed();
    return parts.join(QLatin1Char(' '));
}

void TabListCellView::loadSubviews()
{
    // A row is laid out several times while it is built and placed; the same fields at the same size
    // give the same labels.
    const Built built{titleArr, index, isShouldNotShowArrow, isShouldShowIndex, size()};
    if (m_built && *m_built == built)
        return;
    m_built = built;
    const qreal h = height();
    if (isShouldShowIndex) {
        if (!m_badge) {
            m_badge = new ChipLabel(this);
            m_badge->setObjectName(QStringLiteral("badge"));
            m_badge->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 13));
        }
        m_badge->setText(QString::number(index));
        const bool topThree = index <= 3;
        m_badge->setChip(topThree ? kBlue : QColor(239, 239, 239), QColor(), 4);
        m_badge->setTextColor(topThree ? Qt::white : kBlue);
        m_badge->setGeometry(QRectF(kBadgeLeft, (h - kBadgeSize) / 2, kBadgeSize, kBadgeSize).toRect());
        m_badge->show();
    } else if (m_badge) {
        delete m_badge;
        m_badge = nullptr;
    }

    const int n = int(titleArr.size());
    const QFont nameFont = Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 16);
    const QFont valueFont = valueColumnFont();

    // Texts and styles first: column 0's width (two columns) comes from its text.
    const QStringList shown = shownTexts(titleArr);
    QList<QFont> fonts;
    QList<QColor> colors;
    for (int d = 0; d < n; ++d) {
        const QString t = titleArr.at(d);
        const bool valueStyle = d > 0 || NumberText::intValue(t) > 0;
        QColor color = valueStyle ? kValueColor : kNameColor;
        if (d == n - 1 && moneyText(dashRule(t)))
            color = kBlue;
        fonts << (valueStyle ? valueFont : nameFont);
        colors << color;
    }
    const qreal firstLeft = (isShouldShowIndex && index != 0) ? kBadgeLeft + kBadgeSize + kBadgeGap : ColumnGeometry::kLeft;
    // Only two columns take the first one's width from its text.
    const qreal firstWidth = n == 2 ? QFontMetricsF(fonts.first()).horizontalAdvance(shown.first()) + 2 : 0;
    const QList<QRectF> frames = ColumnGeometry::frames(n, width(), h, isShouldNotShowArrow, firstLeft, firstWidth);

    const bool arrow = n > 0 && !isShouldNotShowArrow;
    if (!arrow && m_arrow) {
        delete m_arrow;
        m_arrow = nullptr;
    }
    while (m_columns.size() > n)
        delete m_columns.takeLast();
    for (int d = 0; d < n; ++d) {
        // Made in reading order: the arrow comes before the last column.
        if (d == n - 1 && arrow && !m_arrow) {
            m_arrow = new QLabel(this);
            m_arrow->setObjectName(QStringLiteral("arrow"));
            m_arrow->setPixmap(Images::named(QStringLiteral("right_grey")));
            m_arrow->setScaledContents(true);
        }
        if (d == m_columns.size()) {
            auto *made = new QLabel(this);
            made->setObjectName(QStringLiteral("column%1").arg(d));
            made->setProperty("tag", d);
            made->setTextFormat(Qt::PlainText);
            m_columns.append(made);
        }
        QLabel *label = m_columns.at(d);
        label->setText(shown.at(d));
        if (label->font() != fonts.at(d))
            label->setFont(fonts.at(d));
        if (label->palette().color(QPalette::WindowText) != colors.at(d))
            PlainLabel::setColor(label, colors.at(d));
        label->setAlignment(ColumnGeometry::alignment(d, n));
        label->setGeometry(ColumnGeometry::pixelFrame(frames.at(d)));
        label->show();
    }
    if (m_arrow) {
        m_arrow->setGeometry(QRectF(width() - 10 - 5.5, (h - 10) / 2, 5.5, 10).toAlignedRect());
        m_arrow->show();
    }
}

void TabListCellView::paintEvent(QPaintEvent *event)
{
    BaseCustomView::paintEvent(event);
    QPainter p(this);
    p.setPen(QPen(QColor(238, 238, 238), 0.5));
    p.drawRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25));
}
