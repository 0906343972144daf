#pragma once
// Texts that must reach the database as data and as nothing else: quotes
// that would end a literal, pieces of statements, parameter and comment
// marks, control characters and a NUL. A job stores them exactly, compares
// them exactly, or refuses them through its own error outcome.

#include <QString>
#include <vector>

namespace brindler::test {

struct HostileText {
    const char *name;
    QString text;
};

// None holds a line break, so one line of a text file can carry each.
inline const std::vector<HostileText> &hostileTexts()
{
    static const std::vector<HostileText> texts{
        {"Quote", QStringLiteral("O'Neil")},
        {"DoubleQuotes", QStringLiteral("\"Q\" 'x'")},
        {"OrTrue", QStringLiteral("x' or '1'='1")},
        {"DeleteStock", QStringLiteral("'; delete from Mas_Stock; --")},
        {"CommentMarks", QStringLiteral("a'/*--")},
        {"ParameterMarks", QStringLiteral(":M_Code ?")},
        {"Union", QStringLiteral("x' union select")},
        {"Tab", QStringLiteral("T\tB")},
        {"Escape", QStringLiteral("\x1b[2J")},
        {"Nul", QStringLiteral("N") + QChar(0) + QStringLiteral("L")},
    };
    return texts;
}

// Line breaks, for values that do not travel in a line of a text file.
inline const std::vector<HostileText> &lineBreakTexts()
{
    static const std::vector<HostileText> texts{
        {"CarriageReturn", QStringLiteral("a\rb")},
        {"LineFeed", QStringLiteral("a\nb")},
    };
    return texts;
}

// A text whose last character lies beyond the bytes the database client
// is given for a text column of `width` characters: "A", blanks, "Z".
inline QString blanksThenText(int width)
{
    return QStringLiteral("A") + QString(width * 4, QLatin1Char(' ')) + QStringLiteral("Z");
}

} // namespace brindler::test
