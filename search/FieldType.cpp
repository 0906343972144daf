/*
 * Maps the value types a database driver reports onto FieldType and gives each FieldType a default
 * display width. fieldTypeOf never returns WideString, Currency, Bcd or FormattedMemo.
 * defaultDisplayWidth and isTextType still handle WideString like String and FormattedMemo like
 * Memo.
 */
#include "FieldType.h"

namespace brindler {

FieldType fieldTypeOf(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::QString:
    case QMetaType::QChar:
        return FieldType::String;
    case QMetaType::Short:
    // Char and SChar count as small integers, not text; only QChar maps to String.
    case QMetaType::Char:
    case QMetaType::SChar:
        return FieldType::SmallInt;
    case QMetaType::UShort:
    case QMetaType::UChar:
        return FieldType::Word;
    // Int and UInt share Integer, and LongLong and ULongLong share LargeInt. UShort and UChar map
    // to Word instead.
    case QMetaType::Int:
    case QMetaType::UInt:
        return FieldType::Integer;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return FieldType::LargeInt;
    case QMetaType::Bool:
        return FieldType::Boolean;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Float;
    case QMetaType::QDate:
        return FieldType::Date;
    case QMetaType::QTime:
        return FieldType::Time;
    case QMetaType::QDateTime:
        return FieldType::DateTime;
    case QMetaType::QByteArray:
        // Byte arrays are treated as memos.
        return FieldType::Memo;
    default:
        return FieldType::Other;
    }
}

int defaultDisplayWidth(FieldType type, int size)
{
    switch (type) {
    case FieldType::String:
    case FieldType::WideString:
        // A text field uses its own size, e.g. 40 gives 40; 20 when the driver gave 0 or less.
        return size > 0 ? size : 20;
    case FieldType::SmallInt:
    case FieldType::Word:
        return 6;
    case FieldType::Integer:
        return 11;
    case FieldType::LargeInt:
        return 15;
    case FieldType::Boolean:
        return 5;
    case FieldType::Date:
    case FieldType::Time:
        return 10;
    case FieldType::DateTime:
        return 18;
    case FieldType::Memo:
    case FieldType::FormattedMemo:
        return 10;
    // Float, Currency, Bcd and Other get 10.
    default:
        return 10;
    }
}

bool isTextType(FieldType type)
{
    return type == FieldType::String || type == FieldType::WideString;
}

} // namespace brindler
