#pragma once

#include "Controller/BaseViewController.h"

#include <QStringList>

class QLabel;

// The collections list. Until its own screen is built it names the kind it was opened for and the
// count the me tab handed over.
class CollectionListViewController : public BaseViewController
{
    Q_OBJECT

public:
    explicit CollectionListViewController(QObject *parent = nullptr);

    int conditionIndex = 1; // 1 schools, 2 majors, 3 school-majors, 4 careers
    QStringList collectionCount;

    QLabel *placeholderLabel() const { return m_placeholderLabel; }

protected:
    void initUI() override;

private:
    QLabel *m_placeholderLabel = nullptr;
};
