/*
 * Turns a list of majors into a column of flat buttons with hairlines between them, and a tap back
 * into the major's values. setItemArr keeps the list and gives each button a tag made from its
 * index; clickItem reverses that to find the item in the same list and passes two of its values to
 * the delegate. List and buttons must therefore change together. The delegate is a plain pointer
 * the cell does not own, so it has to outlive the cell or be reset to null.
 */
#include "AttachedCell.h"

#include "RuleView.h"

#include "AttachedCellDelegate.h"

#include "foundation/Logger.h"
#include "ui/Fonts.h"
#include "ui/Screen.h"

#include <QPointer>
#include <QPushButton>

namespace {
constexpr int kRowHeight = 51;
const char *const kTagProperty = "tag";
} // namespace

AttachedCell::AttachedCell(const QString &reuseIdentifier, QWidget *parent) : TableViewCell(reuseIdentifier, parent) {}

// The cell is made without a parent, so the caller has to place or delete it.
AttachedCell *AttachedCell::initWithStyle(int style, const QString &reuseIdentifier)
{
    Q_UNUSED(style);
    return new AttachedCell(reuseIdentifier);
}

QVariantList AttachedCell::itemArr() const
{
    return m_itemArr;
}

void AttachedCell::setItemArr(const QVariantList &items)
{
    m_itemArr = items;
    // A delegate may set a new list from inside a button's click, so the old buttons are deleted
    // later, not while one is still emitting. Hiding them takes them off the screen at once.
    for (QPushButton *b : std::as_const(m_buttons)) {
        b->hide();
        b->deleteLater();
    }
    for (QWidget *line : std::as_const(m_lines)) {
        line->hide();
        line->deleteLater();
    }
    m_buttons.clear();
    m_lines.clear();
    // The row reads as the majors it lists; each line is pressed on its own.
    QStringList names;
    for (const QVariant &item : items)
        names << item.toMap().value(QStringLiteral("major_name")).toString();
    setAccessibleName(names.join(QStringLiteral("、")));
    for (int i = 0; i < items.size(); ++i) {
        const QVariantMap item = items.at(i).toMap();
        const int y = kRowHeight * i;
        auto *button = new QPushButton(item.value(QStringLiteral("major_name")).toString(), this);
        button->setProperty(kTagProperty, kFirstTag + i);
        button->setFlat(true);
        button->setFont(Fonts::systemFont(15));
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; "
                                             "color: rgb(102, 102, 118); text-align: left; }"));
        // The width is taken from the cell as it is at this moment.
        button->setGeometry(52, y, std::max(0, width() - 50), kRowHeight);
        QPointer<QPushButton> guarded(button);
        connect(button, &QPushButton::clicked, this, [this, guarded] {
            if (guarded)
                clickItem(guarded);
        });
        button->show();
        m_buttons << button;
        // No line follows the last row: three items get two lines.
        if (i + 1 < items.size()) {
            auto *line = new RuleView(QRectF(52, y + 50, Screen::width(), 0.5), QColor(238, 238, 238), this); // a hairline
            line->show();
            m_lines << line;
        }
    }
}

AttachedCellDelegate *AttachedCell::delegate() const
{
    return m_delegate;
}

void AttachedCell::setDelegate(AttachedCellDelegate *delegate)
{
    m_delegate = delegate;
}

QList<QPushButton *> AttachedCell::itemButtons() const
{
    return m_buttons;
}

QList<QWidget *> AttachedCell::itemLines() const
{
    return m_lines;
}

void AttachedCell::clickItem(QPushButton *button)
{
    LOG_INFO("click");
    // Tag 1001 gives index 2. A button without the tag reads as 0 and gives -999, which the range
    // check below turns away along with a null button's -1.
    const int index = button ? button->property(kTagProperty).toInt() - kFirstTag : -1;
    if (index < 0 || index >= m_itemArr.size() || !m_delegate)
        return;
    const QVariantMap item = m_itemArr.at(index).toMap();
    m_delegate->didSelectItem(item.value(QStringLiteral("major_id")), item.value(QStringLiteral("diploma_type")));
}
