#pragma once

#include <QString>

class Accounts;
class Catalogue;
class Database;

// What every handler group works with.
struct Context
{
    Database &db;
    const Catalogue &catalogue;
    Accounts &accounts;
    QString baseUrl; // "http://<host>:<port>/", known once the port is bound
};
