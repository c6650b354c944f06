#include "support/PostgresCluster.h"

#include <QtGlobal>
#ifdef Q_OS_UNIX
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

namespace {

const char* const kServerUser = "postgres";

// Asks the system for a port nobody listens on; the server takes it a moment later.
int FreePort() {
#ifndef Q_OS_UNIX
    // Without sockets to ask, a random port from 20000 up to 49999 is taken.
    return 20000 + int(QRandomGenerator::global()->bounded(30000));
#else
    // Binding to port 0 makes the system assign a free port, read back with getsockname; closing
    // the socket frees it for the server. Any failure gives 0.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
#endif
}

bool RunningAsRoot() {
#ifdef Q_OS_UNIX
    return ::geteuid() == 0;
#else
    return false;
#endif
}

#ifdef Q_OS_UNIX
// lchown changes symlinks themselves rather than their targets. The walk stops at the first entry
// that can't be changed.
bool ChownTree(const QString& root, uid_t uid, gid_t gid) {
    if (::chown(QFile::encodeName(root).constData(), uid, gid) != 0) return false;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        if (::lchown(QFile::encodeName(it.next()).constData(), uid, gid) != 0) return false;
    }
    return true;
}
#endif

// Waits 30 s for the start and up to 180 s for the end. Only a normal exit with code 0 counts as
// success; otherwise the error carries the command line, stderr, then stdout.
bool Run(const QString& program, const QStringList& arguments, QString* output, QString* error) {
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(30000)) {
        if (error) *error = program + ": " + process.errorString();
        return false;
    }
    process.waitForFinished(180000);
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    if (output) *output = out.trimmed();
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) return true;
    if (error) *error = QStringLiteral("%1 %2 failed: %3%4").arg(program, arguments.join(' '), err, out);
    return false;
}

}  // namespace

PostgresCluster::PostgresCluster() : programs_(ProgramFolder()) {}

PostgresCluster::~PostgresCluster() {
    if (running_) Stop();
}

QString PostgresCluster::ProgramFolder() {
    QStringList versions =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator numeric;
    numeric.setNumericMode(true);
    // Numeric collation sorts "9" before "10", so walking backwards tries the highest version
    // first.
    std::sort(versions.begin(), versions.end(), numeric);
    for (auto it = versions.crbegin(); it != versions.crend(); ++it) {
        const QString folder = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*it);
        if (QFile::exists(folder + "/initdb") && QFile::exists(folder + "/pg_ctl")) return folder;
    }
    return {};
}

bool PostgresCluster::RunServerProgram(const QString& program, const QStringList& arguments, QString* error) {
    const QString path = programs_ + '/' + program;
    // Under root the program runs through runuser as the postgres user.
    if (!RunningAsRoot()) return Run(path, arguments, nullptr, error);
    return Run(QStringLiteral("runuser"), QStringList{"-u", kServerUser, "--", path} + arguments, nullptr,
               error);
}

bool PostgresCluster::Start(QString* error) {
    if (programs_.isEmpty()) {
        if (error)
            *error = QStringLiteral(
                "PostgreSQL server programs (initdb, pg_ctl) not found below "
                "/usr/lib/postgresql: install the package postgresql");
        return false;
    }
    if (!folder_.isValid()) {
        if (error) *error = QStringLiteral("no temporary folder");
        return false;
    }
#ifdef Q_OS_UNIX
    if (RunningAsRoot()) {
        const passwd* user = ::getpwnam(kServerUser);
        if (!user || !ChownTree(folder_.path(), user->pw_uid, user->pw_gid)) {
            if (error) *error = QStringLiteral("cannot hand the cluster folder to the user postgres");
            return false;
        }
    }
#endif
    // The port is fixed before initdb, and every later Restart reuses it.
    port_ = FreePort();
    if (!RunServerProgram("initdb",
                          {"-D", folder_.filePath("data"), "-U", "velmora", "-A", "trust", "-E", "UTF8",
                           "--locale=C", "--no-sync"},
                          error))
        return false;
    if (!Restart(error)) return false;
    // The new database is created while connected to the postgres maintenance database, since
    // velmora doesn't exist yet.
    return Psql(QStringLiteral("CREATE DATABASE velmora"), nullptr, error, QStringLiteral("postgres"));
}

bool PostgresCluster::Restart(QString* error) {
    // -k puts the socket in the temporary folder; fsync=off trades durability for speed in a
    // throw-away cluster.
    const QString options =
        QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=100")
            .arg(port_)
            .arg(folder_.path());
    if (!RunServerProgram("pg_ctl",
                          {"-D", folder_.filePath("data"), "-l", folder_.filePath("server.log"), "-o",
                           options, "-w", "-t", "120", "start"},
                          error))
        return false;
    // running_ is set only once pg_ctl reports success, so the destructor stops only a server that
    // started.
    running_ = true;
    return true;
}

bool PostgresCluster::Stop(QString* error) {
    if (!RunServerProgram("pg_ctl", {"-D", folder_.filePath("data"), "-m", "fast", "-w", "-t", "120", "stop"},
                          error))
        return false;
    running_ = false;
    return true;
}

QString PostgresCluster::Url(const QString& database) const {
    return QStringLiteral("postgresql://velmora@127.0.0.1:%1/%2").arg(port_).arg(database);
}

bool PostgresCluster::CreateDatabase(const QString& name, QString* error) {
    return Psql(QStringLiteral("CREATE DATABASE \"%1\"").arg(name), nullptr, error,
                QStringLiteral("postgres"));
}

bool PostgresCluster::Psql(const QString& sql, QString* output, QString* error, const QString& database) {
    // -A and -t give bare unaligned rows, -X skips startup files, and ON_ERROR_STOP turns a
    // failing statement into a non-zero exit that Run reports.
    return Run(programs_ + "/psql",
               {"-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h", "127.0.0.1", "-p",
                QString::number(port_), "-U", "velmora", "-d", database, "-c", sql},
               output, error);
}
