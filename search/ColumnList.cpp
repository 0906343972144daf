/*
 * Parses, builds and normalises the tab-separated column lines of the search grid. parseColumnList
 * applies parseColumnLine to each line. defaultColumnList writes its lines through columnLine, so
 * they parse back to the same field, width and title.
 */
#include "ColumnList.h"

#include "LookupDataset.h"
#include "Utils.h"

namespace brindler {

ColumnDef parseColumnLine(const QString &line)
{
    const QStringList parts = line.split(QLatin1Char('\t'));
    ColumnDef definition;
    // QStringList::value gives an empty string for a missing part, so "CODE" alone gives width 0
    // and an empty title. The title is kept untrimmed.
    definition.field = parts.value(0).trimmed();
    definition.width = parts.value(1).trimmed().toInt();
    definition.title = parts.value(2);
    return definition;
}

QList<ColumnDef> parseColumnList(const QStringList &lines)
{
    QList<ColumnDef> definitions;
    for (const QString &line : lines)
        definitions << parseColumnLine(line);
    return definitions;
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
        // Display width plus 2, capped at 40: 10 gives 12, 45 gives 40.
        lines << columnLine(field.name, MinOf(40, field.displayWidth + 2), title);
    }
    return lines;
}

QString normaliseColumnLine(const QString &line)
{
    // "A#96#9Name" becomes "A,6,Name", which is split and joined into "A\t6\tName".
    QString commas = ReplaceAll(line, QStringLiteral("#9"), QStringLiteral(","));
    commas = ReplaceAll(commas, QStringLiteral("\t"), QStringLiteral(","));
    QStringList parts = SplitCommaText(commas);
    for (QString &part : parts)
        part = part.trimmed();
    return parts.join(QLatin1Char('\t'));
}

} // namespace brindler
