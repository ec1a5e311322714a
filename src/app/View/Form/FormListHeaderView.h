#pragma once

#include "View/BaseCustomView.h"
#include "View/Form/PlacedLabel.h"

#include <QJsonObject>
#include <QRect>

#include <optional>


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

    PlacedLabel *nameLabel() const { return m_nameLabel; }
    PlacedLabel *timeLabel() const { return m_timeLabel; }
    PlacedLabel *scoreLabel() const { return m_scoreLabel; }
    PlacedLabel *remarkLabel() const { return m_remarkLabel; }

private:
    void fillLabels();

    std::optional<QJsonObject> m_formDataDict;
    PlacedLabel *m_nameLabel = nullptr;
    PlacedLabel *m_timeLabel = nullptr;
    PlacedLabel *m_scoreLabel = nullptr;
    PlacedLabel *m_remarkLabel = nullptr;
};
