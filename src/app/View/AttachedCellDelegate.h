#pragma once

#include <QVariant>

// Hears a tap on a major listed under an open category: its "major_id" and "diploma_type" values,
// as the item holds them.
class AttachedCellDelegate
{
public:
    virtual ~AttachedCellDelegate() = default;
    virtual void didSelectItem(const QVariant &majorId, const QVariant &diplomaType) = 0;
};
