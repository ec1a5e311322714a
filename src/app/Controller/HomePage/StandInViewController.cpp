/*
 * Fills a screen with one centred grey label that repeats the title given at construction.
 */
#include "StandInViewController.h"

#include "ui/Fonts.h"

#include <QLabel>
#include <QVBoxLayout>

StandInViewController::StandInViewController(const QString &title, QObject *parent)
    : BaseViewController(parent)
{
    setTitle(title);
}

void StandInViewController::initUI()
{
    auto *column = new QVBoxLayout(view());
    // The title is read once, here; a later setTitle does not change the label.
    auto *label = new QLabel(title(), view());
    label->setObjectName(QStringLiteral("standInTitle"));
    // Markup characters in a title are shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(Fonts::systemFont(17));
    label->setStyleSheet(QStringLiteral("color: rgb(158, 158, 174);"));
    column->addWidget(label);
}
