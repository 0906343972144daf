/*
 * Number entry for the price presetting values. It shows its value through a picture string and
 * parses text back after dropping group separators. Validation accepts only values inside the
 * range and with at most decimals() places.
 */
#include "PricePresetNumberEdit.h"

#include "NumberFormat.h"

#include <QLineEdit>
#include <QLocale>

namespace brindler {

PricePresetNumberEdit::PricePresetNumberEdit(QWidget *parent) : QDoubleSpinBox(parent)
{
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setRange(-999999999.0, 999999999.0);
    setKeyboardTracking(false);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

void PricePresetNumberEdit::setPicture(const QString &picture, int decimals)
{
    m_picture = picture;
    setDecimals(decimals);
    // Redraw the text through the new picture.
    setValue(value());
    // The text is written directly so that it shows through the new picture even when the value
    // did not change.
    lineEdit()->setText(textFromValue(value()));
}

QString PricePresetNumberEdit::textFromValue(double value) const
{
    return FormatFloat(m_picture, value, locale());
}

double PricePresetNumberEdit::valueFromText(const QString &text) const
{
    QString plain = text.trimmed();
    plain.remove(locale().groupSeparator());
    return locale().toDouble(plain);
}

QValidator::State PricePresetNumberEdit::validate(QString &text, int &) const
{
    QString plain = text.trimmed();
    plain.remove(locale().groupSeparator());
    // Partial entries that cannot parse yet stay Intermediate so that typing can go on.
    if (plain.isEmpty() || plain == QLatin1String("-") || plain == locale().decimalPoint())
        return QValidator::Intermediate;
    bool ok = false;
    const double value = locale().toDouble(plain, &ok);
    if (!ok)
        return QValidator::Invalid;
    const int point = plain.indexOf(locale().decimalPoint());
    // Too many decimals are refused: "12.345" with 2 decimals has 3 digits after the point.
    if (point >= 0 && plain.size() - point - 1 > decimals())
        return QValidator::Invalid;
    return value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Invalid;
}

} // namespace brindler
