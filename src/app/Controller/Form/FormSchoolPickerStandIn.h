#pragma once

#include "Controller/BaseViewController.h"

#include <QList>

#include <functional>
#include <memory>

class QPushButton;
class SchoolInfo;

// A plain list of the schools the server recommends for a batch, in place of the school picker until
// that screen exists: a tap hands the school to the form editor and goes back. Schools already in
// the slot's group are left out.
class FormSchoolPickerStandIn : public BaseViewController
{
    Q_OBJECT

public:
    using Chosen = std::function<void(const SchoolInfo &)>;
    static FormSchoolPickerStandIn *create(const QString &batch, const QStringList &schoolIds, const QString &score,
                                           const QString &wl, const QString &locName, Chosen chosen);

    void configureData() override;
    void initUI() override;
    QList<QPushButton *> rows() const { return m_rows; }

private:
    void showSchools();

    QString m_batch;
    QStringList m_schoolIds;
    QString m_score;
    QString m_wl;
    QString m_locName;
    Chosen m_chosen;
    QList<std::shared_ptr<SchoolInfo>> m_schools;
    QList<QPushButton *> m_rows;
    QWidget *m_list = nullptr;
};
