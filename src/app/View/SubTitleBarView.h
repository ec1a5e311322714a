#pragma once

#include "BaseCustomView.h"

#include <QSize>
#include <QStringList>

#include <optional>

// The grey column titles above value rows, placed by the same column geometry.
class SubTitleBarView : public BaseCustomView
{
    Q_OBJECT

public:
    explicit SubTitleBarView(QWidget *parent = nullptr);

    QStringList titleArr;
    bool isShouldNotShowArrow = false;

    // Builds the title labels from the fields, again whenever they or the size changed.
    void loadSubviews() override;

private:
    struct Built
    {
        QStringList titles;
        bool noArrow;
        QSize size;
        bool operator==(const Built &) const = default;
    };
    std::optional<Built> m_built; // the fields the labels were last made for
};
