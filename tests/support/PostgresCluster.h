#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A throw-away PostgreSQL server for tests and benchmarks: its own cluster (initdb) in a temporary
// folder, listening on 127.0.0.1 at a free port and on a socket in that folder, the role "velmora"
// logging in without a password, and the database "velmora". The server refuses to run as root, so
// under root its programs run as the user "postgres". Stopped and removed with the object.
class PostgresCluster {
  public:
    PostgresCluster();
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // Creates and starts the cluster. False, with `error`, when the server programs are missing too.
    bool Start(QString* error);
    // Stops the server and starts it again on the same port, data kept.
    bool Stop(QString* error = nullptr);
    bool Restart(QString* error = nullptr);

    int Port() const { return port_; }
    QString Url(const QString& database = QStringLiteral("velmora")) const;
    bool CreateDatabase(const QString& name, QString* error = nullptr);
    // Runs `sql` with psql; `output` gets the rows, unaligned, one a line.
    bool Psql(const QString& sql, QString* output = nullptr, QString* error = nullptr,
              const QString& database = QStringLiteral("velmora"));

    // The newest server's program folder below /usr/lib/postgresql; empty when there is none.
    static QString ProgramFolder();

  private:
    bool RunServerProgram(const QString& program, const QStringList& arguments, QString* error);

    QTemporaryDir folder_;
    QString programs_;
    int port_ = 0;
    bool running_ = false;
};
