#pragma once
// The data type of a dataset field as the search sees it: it decides how a
// search text is converted before a dataset is positioned on it, and which
// fields can take part in positioning at all.

#include <QMetaType>
#include <QString>

namespace brindler {

enum class FieldType {
    String,
    WideString,
    SmallInt,
    Integer,
    Word,
    LargeInt,
    Boolean,
    Float,
    Currency,
    Bcd,
    Date,
    Time,
    DateTime,
    Memo,
    FormattedMemo,
    Other,
};

// The field type of a value type delivered by the database driver.
FieldType fieldTypeOf(QMetaType type);

// Display width in characters that a field of this type gets when nobody
// chose one; `size` is the character size of a text field.
int defaultDisplayWidth(FieldType type, int size);

// String and WideString.
bool isTextType(FieldType type);

} // namespace brindler
