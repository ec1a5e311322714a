#pragma once

#include "Controller/BaseViewController.h"

#include <QList>

#include <functional>
#include <memory>

class MajorInfo;
class QPushButton;

// A plain list of the majors the server offers at a school, in place of the major picker until that
// screen exists: a tap hands the major to the slot detail and goes back. Majors already in the slot
// are left out.
class FormMajorPickerStandIn : public BaseViewController
{
    Q_OBJECT

public:
    using Chosen = std::function<void(const MajorInfo &)>;
    static FormMajorPickerStandIn *create(const QString &schoolId, const QString &batch, const QStringList &majorIds,
                                          const QString &locName, const QString &score, const QString &wl,
                                          Chosen chosen);

    void configureData() override;
    void initUI() override;
    QList<QPushButton *> rows() const { return m_rows; }

private:
    void showMajors();

    QString m_schoolId;
    QString m_batch;
    QStringList m_majorIds;
    QString m_locName;
    QString m_score;
    QString m_wl;
    Chosen m_chosen;
    QList<std::shared_ptr<MajorInfo>> m_majors;
    QList<QPushButton *> m_rows;
    QWidget *m_list = nullptr;
};
