#include "CollectionListViewController.h"

#include "foundation/Strings.h"
#include "ui/Fonts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
const char *const kKindKeys[] = {"user_collect_school", "user_collect_major", "user_collect_volunteer",
                                 "user_collect_occupation"};
}

CollectionListViewController::CollectionListViewController(QObject *parent)
    : BaseViewController(parent)
{
    setTitle(Strings::localized(QStringLiteral("collection_list_title")));
}

void CollectionListViewController::initUI()
{
    const int index = qBound(1, conditionIndex, 4) - 1;
    const QString count = collectionCount.value(index, QStringLiteral("0"));
    auto *column = new QVBoxLayout(view());
    m_placeholderLabel = new QLabel(view());
    m_placeholderLabel->setTextFormat(Qt::PlainText);
    m_placeholderLabel->setWordWrap(true);
    m_placeholderLabel->setAlignment(Qt::AlignCenter);
    m_placeholderLabel->setFont(Fonts::systemFont(13));
    m_placeholderLabel->setStyleSheet(QStringLiteral("color: rgb(158, 158, 174);"));
    m_placeholderLabel->setText(Strings::localizedFormat(
        QStringLiteral("collection_list_placeholder"),
        {Strings::localized(QString::fromLatin1(kKindKeys[index])), count}));
    column->addWidget(m_placeholderLabel);
}
