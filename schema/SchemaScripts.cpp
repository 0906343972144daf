/*
 * Loads the DDL of a logical database from the Qt resources, naming the file after its lower-cased
 * logical name.
 */
#include "SchemaScripts.h"

#include <QFile>
#include <stdexcept>

namespace brindler {

QString ddlScript(LogicalDb db)
{
    const QString path = QStringLiteral(":/schema/ddl/%1.sql").arg(logicalDbName(db).toLower());
    QFile file(path);
    // A missing resource throws std::logic_error.
    if (!file.open(QIODevice::ReadOnly))
        throw std::logic_error("DDL resource missing: " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

} // namespace brindler
