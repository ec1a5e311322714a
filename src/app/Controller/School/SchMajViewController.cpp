#include "SchMajViewController.h"

#include <QLabel>
#include <QVBoxLayout>

SchMajViewController::SchMajViewController(QObject *parent) : BaseViewController(parent) {}

void SchMajViewController::initUI()
{
    setTitle(majorName);
    auto *column = new QVBoxLayout(view());
    auto *label = new QLabel(view());
    label->setObjectName(QStringLiteral("schMajSummary"));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setText(majorName + QLatin1Char('\n') + schId + QLatin1Char('/') + majorId);
    column->addWidget(label);
}
