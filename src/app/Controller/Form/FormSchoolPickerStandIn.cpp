/*
 * Asks the server for schools with the inputs that create stored, drops those already in
 * m_schoolIds, and lists the rest as buttons. The answer to configureData fills m_schools and
 * initUI builds m_list. Each then calls showSchools, which does nothing until m_list exists, so
 * neither has to wait for the other. A tap passes the school to m_chosen and then goes back.
 */
#include "FormSchoolPickerStandIn.h"

#include "Model/SchoolBaseInfo.h"
#include "Model/SchoolInfo.h"
#include "Network/FormNetworkUtil.h"
#include "foundation/ModelMapper.h"
#include "foundation/Strings.h"
#include "ui/NavigationItem.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

FormSchoolPickerStandIn *FormSchoolPickerStandIn::create(const QString &batch, const QStringList &schoolIds,
                                                         const QString &score, const QString &wl,
                                                         const QString &locName, Chosen chosen)
{
    auto *picker = new FormSchoolPickerStandIn;
    picker->m_batch = batch;
    picker->m_schoolIds = schoolIds;
    picker->m_score = score;
    picker->m_wl = wl;
    picker->m_locName = locName;
    picker->m_chosen = std::move(chosen);
    return picker;
}

void FormSchoolPickerStandIn::configureData()
{
    BaseRequestInfo info;
    info.wenli = m_wl;
    info.score = m_score;
    info.batch = m_batch;
    info.locName = m_locName;
    // One request is made, from start 0 with a count of 20; no further page is asked for here.
    info.pageStart = 0;
    info.pageCount = 20;
    QPointer<FormSchoolPickerStandIn> self(this);
    FormNetworkUtil().getFormRecommendSchool(info, [self](const std::optional<QJsonObject> &answer) {
        // The picker may have been destroyed while the request was on its way.
        if (!self)
            return;
        const auto list = ModelMapper::map<SchoolBaseInfo>(answer);
        // The old schools go before the answer is looked at, so an answer that maps to nothing
        // empties the list.
        self->m_schools.clear();
        if (list && list->schoolList)
            for (const auto &school : *list->schoolList)
                if (school && !self->m_schoolIds.contains(school->schId.value_or(QString())))
                    self->m_schools.append(school);
        self->showSchools();
    });
}

void FormSchoolPickerStandIn::initUI()
{
    navigationItem()->setTitle(Strings::localized(QStringLiteral("form_detail_add_school")));
    auto *scroll = new QScrollArea(view());
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setGeometry(view()->rect());
    m_list = new QWidget;
    auto *layout = new QVBoxLayout(m_list);
    layout->setAlignment(Qt::AlignTop);
    scroll->setWidget(m_list);
    showSchools();
}

void FormSchoolPickerStandIn::showSchools()
{
    if (!m_list)
        return;
    // The buttons of the previous run are deleted and forgotten together; otherwise a second run
    // would add its rows below the old ones.
    qDeleteAll(m_rows);
    m_rows.clear();
    for (const auto &school : std::as_const(m_schools)) {
        auto *row = new QPushButton(school->schName.value_or(QString()) + QStringLiteral("  ")
                                        + school->schLoc.value_or(QString()),
                                    m_list);
        row->setMinimumHeight(44);
        // Captured by value, so the button keeps its school even after m_schools has been
        // refilled.
        const SchoolInfo copy = *school;
        QPointer<FormSchoolPickerStandIn> self(this);
        connect(row, &QPushButton::clicked, this, [self, copy] {
            if (!self)
                return;
            if (self->m_chosen)
                self->m_chosen(copy);
            self->gotoBack();
        });
        m_list->layout()->addWidget(row);
        m_rows.append(row);
    }
}
