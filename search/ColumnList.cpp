#include "ColumnList.h"

#include "LookupDataset.h"
#include "Utils.h"

namespace brindler {

ColumnSpec parseColumnLine(const QString &line)
{
    const QStringList parts = line.split(QLatin1Char('\t'));
    ColumnSpec spec;
    spec.field = parts.value(0).trimmed();
    spec.width = parts.value(1).trimmed().toInt();
    spec.title = parts.value(2);
    return spec;
}

QList<ColumnSpec> parseColumnList(const QStringList &lines)
{
    QList<ColumnSpec> specs;
    for (const QString &line : lines)
        specs << parseColumnLine(line);
    return specs;
}

QString columnLine(const QString &field, int width, const QString &title)
{
    return field + QLatin1Char('\t') + QString::number(width) + QLatin1Char('\t') + title;
}

QStringList defaultColumnList(const LookupDataset &dataset)
{
    QStringList lines;
    for (const FieldDef &field : dataset.fields()) {
        if (!field.visible)
            continue;
        const QString title = TitleCaseWords(ReplaceAll(field.label(), QStringLiteral("_"), QStringLiteral(" ")));
        lines << columnLine(field.name, MinOf(40, field.displayWidth + 2), title);
    }
    return lines;
}

QString normaliseColumnLine(const QString &line)
{
    QString commas = ReplaceAll(line, QStringLiteral("#9"), QStringLiteral(","));
    commas = ReplaceAll(commas, QStringLiteral("\t"), QStringLiteral(","));
    QStringList parts = SplitCommaText(commas);
    for (QString &part : parts)
        part = part.trimmed();
    return parts.join(QLatin1Char('\t'));
}

} // namespace brindler
