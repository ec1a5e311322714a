#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A fresh app home (BRIGHTPATH_HOME) for the lifetime of the object; the previous one comes back after.
class TempHome
{
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome &) = delete;
    TempHome &operator=(const TempHome &) = delete;

    QString path() const;
    QString filePath(const QString &relative) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

// Base fixture for tests that touch anything on the device.
class AppHomeTest : public ::testing::Test
{
protected:
    TempHome home;
};
