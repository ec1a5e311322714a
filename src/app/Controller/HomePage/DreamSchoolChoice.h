#pragma once

#include <QtGlobal>

class SchoolInfo;

// What choosing a dream school does in both tables of the picker: the school goes into the user
// settings (id, name and the average as a number) and, while signed in, to the server.
namespace DreamSchoolChoice {

// The average of the student's track for a found school: the science one on "li", else the arts one.
qint64 averageForTrack(const SchoolInfo &school);

// Stores the choice; sends "save_user_cfg" with the token and the school's id when signed in.
void store(const SchoolInfo &school, qint64 averageScore);

} // namespace DreamSchoolChoice
