#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Runs brightpath-devserver (found through BRIGHTPATH_DEVSERVER) on a free loopback port with a data folder
// of its own, reads the port it announces, and collects what it prints (the SMS codes among it).
class DevServerProcess
{
public:
    DevServerProcess();
    ~DevServerProcess();
    DevServerProcess(const DevServerProcess &) = delete;
    DevServerProcess &operator=(const DevServerProcess &) = delete;

    bool start(const QStringList &extraArgs = {});
    void stop();
    // Ends the server at once (SIGKILL), as a crash or a power cut would: no answer in flight goes out.
    void kill();
    bool restart() { stop(); return start(); }

    quint16 port() const { return m_port; }
    QString baseUrl() const; // "http://127.0.0.1:<port>/"
    QString dataDir() const { return m_dir.path(); }
    QString databasePath() const;
    QString output() const { return m_output; }
    // The last SMS code printed for the mobile number, waiting a little for it; empty when none came.
    QString smsCodeFor(const QString &mobile);
    // Every SMS code printed so far for the mobile number, oldest first (no waiting).
    QStringList smsCodesFor(const QString &mobile);
    // Copies what the server prints into the file as it comes in (while the event loop runs), so that
    // a road driven from another process reads the SMS codes there as a person reads the console.
    void setConsoleFile(const QString &path) { m_consolePath = path; }

    static QString program();
    static QString seedDir();
    // A school the sample data holds, with its intro, employment and majors.
    static QString sampleSchoolId() { return QStringLiteral("10001"); }

private:
    void readOutput();

    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_output;
    QString m_consolePath;
    quint16 m_port = 0;
};
