/*
 * Keeps a centred label over the whole cell and at most one accessory near the right edge, placing
 * both again on each resize. A new accessory replaces the old one, which the cell deletes.
 */
#include "JSCollectionViewCell.h"

#include <QLabel>

JSCollectionViewCell::JSCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : CollectionViewCell(reuseIdentifier, parent)
{
    m_textLabel = new QLabel(this);
    m_textLabel->setTextFormat(Qt::PlainText);
    m_textLabel->setAlignment(Qt::AlignCenter);
    m_textLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_textLabel->setGeometry(rect());
}

QLabel *JSCollectionViewCell::textLabel() const
{
    return m_textLabel;
}

void JSCollectionViewCell::setText(const QString &text)
{
    m_textLabel->setText(text);
    setAccessibleName(text);
}

QWidget *JSCollectionViewCell::accessoryView() const
{
    return m_accessoryView;
}

void JSCollectionViewCell::setAccessoryView(QWidget *view)
{
    // Setting the same view again must stop here, or the removal below would schedule it for
    // deletion. Null just removes the old one.
    if (m_accessoryView == view)
        return;
    removeAccessoryView();
    m_accessoryView = view;
    if (view) {
        view->setParent(this);
        placeAccessory();
        // setParent hides a widget, so it has to be shown again.
        view->show();
    }
}

void JSCollectionViewCell::removeAccessoryView()
{
    if (m_accessoryView) {
        m_accessoryView->hide();
        // Deletion waits for the event loop, so the view is hidden first to vanish at once.
        m_accessoryView->deleteLater();
    }
    m_accessoryView = nullptr;
}

void JSCollectionViewCell::placeAccessory()
{
    if (m_accessoryView)
        m_accessoryView->setGeometry(width() - 10 - 16, (height() - 12) / 2, 16, 12);
}

void JSCollectionViewCell::resizeEvent(QResizeEvent *event)
{
    CollectionViewCell::resizeEvent(event);
    m_textLabel->setGeometry(rect());
    placeAccessory();
}
