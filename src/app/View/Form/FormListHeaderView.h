#pragma once

#include "View/BaseCustomView.h"

#include <QJsonObject>
#include <QRect>

#include <optional>

class QLabel;

// The summary block of a form (its first row in the editor): name, date of the last change, province /
// track / score line and remarks. Without a form record it shows the default name, today's date and
// the user's own profile.
class FormListHeaderView : public BaseCustomView
{
    Q_OBJECT

public:
    explicit FormListHeaderView(const QRect &frame, QWidget *parent = nullptr);

    QRect tableViewFrame; // the editor's table; its width lays out the labels

    void loadSubviews() override;

    std::optional<QJsonObject> formDataDict() const { return m_formDataDict; }
    // Stores the record (nothing: no record yet) and refills the labels.
    void setFormDataDict(const std::optional<QJsonObject> &record);

    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *timeLabel() const { return m_timeLabel; }
    QLabel *scoreLabel() const { return m_scoreLabel; }
    QLabel *remarkLabel() const { return m_remarkLabel; }

private:
    void fillLabels();

    std::optional<QJsonObject> m_formDataDict;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_timeLabel = nullptr;
    QLabel *m_scoreLabel = nullptr;
    QLabel *m_remarkLabel = nullptr;
};
