/*
 * Asks the server for majors with the inputs that create stored, drops those whose id the slot
 * already has, and lists the rest as buttons. The answer to configureData fills m_majors, while
 * initUI builds m_list. Both then call showMajors, which returns early while m_list is null, so
 * the answer and the view may come in either order. A tap passes the major to m_chosen and then
 * goes back.
 */
#include "FormMajorPickerStandIn.h"

#include "Model/MajorBaseInfo.h"
#include "Model/MajorInfo.h"
#include "Network/FormNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "foundation/ModelMapper.h"
#include "foundation/Strings.h"
#include "ui/NavigationItem.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

FormMajorPickerStandIn *FormMajorPickerStandIn::create(const QString &schoolId, const QString &batch,
                                                       const QStringList &majorIds, const QString &locName,
                                                       const QString &score, const QString &wl, Chosen chosen)
{
    auto *picker = new FormMajorPickerStandIn;
    picker->m_schoolId = schoolId;
    picker->m_batch = batch;
    picker->m_majorIds = majorIds;
    picker->m_locName = locName;
    picker->m_score = score;
    picker->m_wl = wl;
    picker->m_chosen = std::move(chosen);
    return picker;
}

void FormMajorPickerStandIn::configureData()
{
    BaseRequestInfo info;
    info.wenli = m_wl;
    info.score = m_score;
    info.batch = m_batch;
    info.schId = m_schoolId;
    info.locName = m_locName;
    const QVariant token = ToolsUtil::getUserConfig().value(QStringLiteral("user_token"));
    // The token is set on the request only when the user config holds a non-empty one; otherwise
    // info.token keeps its default.
    if (token.isValid() && !token.toString().isEmpty())
        info.token = token.toString();
    // The answer can come after the picker is gone; the guarded pointer is null then and the
    // callback stops.
    QPointer<FormMajorPickerStandIn> self(this);
    FormNetworkUtil().getFormRecommendMajor(
        info,
        [self](const QJsonObject &answer) {
            if (!self)
                return;
            const auto list = ModelMapper::map<MajorBaseInfo>(QJsonValue(answer));
            self->m_majors.clear();
            // m_majors is already cleared here, so an answer without a list leaves no rows. A
            // major without an id is compared as an empty string and stays unless m_majorIds holds
            // an empty entry.
            if (list && list->selectMajorList)
                for (const auto &major : *list->selectMajorList)
                    if (major && !self->m_majorIds.contains(major->majorId.value_or(QString())))
                        self->m_majors.append(major);
            self->showMajors();
        },
        [] {});
}

void FormMajorPickerStandIn::initUI()
{
    navigationItem()->setTitle(Strings::localized(QStringLiteral("form_detail_add_major")));
    auto *scroll = new QScrollArea(view());
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setGeometry(view()->rect());
    m_list = new QWidget;
    auto *layout = new QVBoxLayout(m_list);
    layout->setAlignment(Qt::AlignTop);
    scroll->setWidget(m_list);
    showMajors();
}

void FormMajorPickerStandIn::showMajors()
{
    if (!m_list)
        return;
    // Each run rebuilds the rows from scratch. Deleting a button also takes it out of the layout,
    // and m_rows must be cleared with it or rows() would hand out dangling pointers.
    qDeleteAll(m_rows);
    m_rows.clear();
    for (const auto &major : std::as_const(m_majors)) {
        auto *row = new QPushButton(major->majorName.value_or(QString()), m_list);
        row->setMinimumHeight(44);
        // The tap handler owns its own copy, so it does not depend on m_majors, which a new answer
        // refills.
        const MajorInfo copy = *major;
        QPointer<FormMajorPickerStandIn> self(this);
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
