#pragma once
// Opening and creating Firebird databases. A DATABASE of the form
// "path" is opened by the embedded engine; "host:path" and
// "host/port:path" go through a Firebird server.

#include <QSqlDatabase>
#include <QString>

namespace brindler {

struct ConnectionParams {
    QString database;   // file path, or host:path / host/port:path
    QString user;
    QString password;
    QString charset = QStringLiteral("UTF8");
};

// Opens a named Qt connection; throws DatabaseError with the client's
// message when the database cannot be reached.
QSqlDatabase openConnection(const QString &connectionName, const ConnectionParams &params);

// Opens a clone of the open connection named `source` under `name`, in
// the calling thread. Throws DatabaseError.
QSqlDatabase openClone(const QString &source, const QString &name);
// A connection name of its own for the next clone of `source`.
QString cloneName(const QString &source);

// Closes and forgets a named Qt connection.
void closeConnection(const QString &connectionName);

// Creates an empty database owned by params.user (so the embedded engine's
// SQL privileges match the user that later opens it). Throws DatabaseError.
void createDatabase(const ConnectionParams &params, int pageSize = 8192);

// Runs a script of statements separated by ";" at line ends (our own DDL
// files; "--" comment lines are skipped) inside one transaction.
void runScript(const QSqlDatabase &db, const QString &script);

} // namespace brindler
