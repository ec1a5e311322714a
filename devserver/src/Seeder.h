#pragma once

#include <QString>

class Database;

// Creates the tables and, on the first start with an empty database, fills the catalogue from the
// sample files of the seed folder (JSON and CSV) and copies the school logos into the data folder.
class Seeder
{
public:
    static bool run(Database &db, const QString &seedDir, const QString &dataDir, QString *error);
};
