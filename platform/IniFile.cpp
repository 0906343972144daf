#include "IniFile.h"

#include "TextDecoding.h"

#include <QFileInfo>
#include <QStringDecoder>
// Profiles are read as bytes; a value that is not UTF-8 comes from a
// program of the Windows code page. Names fold case in ASCII only.
#define SI_NO_CONVERSION
// The Debian header keeps the template bodies behind SI_IMPLEMENTATION.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

namespace brindler {

IniWriteError::IniWriteError(const QString &path)
    : std::runtime_error(QStringLiteral("Unable to write to %1").arg(path).toStdString())
{
}

struct IniFile::Document {
    CSimpleIniA ini{/*isUtf8=*/true, /*multiKey=*/false, /*multiLine=*/false};
};

IniFile::IniFile(QString path) : m_path(std::move(path)), m_doc(std::make_unique<Document>())
{
    // A missing or unreadable file is an empty profile: every read gives its default.
    m_doc->ini.LoadFile(QFileInfo(m_path).absoluteFilePath().toLocal8Bit().constData());
}

IniFile::~IniFile() = default;

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const char *value = m_doc->ini.GetValue(section.toUtf8().constData(), key.toUtf8().constData(), nullptr);
    if (!value)
        return defaultValue;
    return decodeUtf8OrWindows1252(QByteArray(value)).trimmed();
}

bool IniFile::parseInteger(const QString &text, int &value)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    bool ok = false;
    qint64 parsed = 0;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        parsed = t.mid(2).toLongLong(&ok, 16);
    else if (!t.isEmpty() && t.front().isDigit())
        parsed = t.toLongLong(&ok, 10);
    if (!ok || parsed > std::numeric_limits<unsigned int>::max())
        return false;
    // Values outside int (hex above INT_MAX, their negatives) wrap as 32-bit
    // numbers do in the profile API; negated in 64 bits, so "-2147483648"
    // is INT_MIN and no int overflows.
    value = static_cast<int>(static_cast<quint32>(negative ? -parsed : parsed));
    return true;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    int value = 0;
    return parseInteger(readString(section, key), value) ? value : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    return m_doc->ini.GetValue(section.toUtf8().constData(), key.toUtf8().constData(), nullptr) != nullptr;
}

QStringList IniFile::keys(const QString &section) const
{
    CSimpleIniA::TNamesDepend names;
    m_doc->ini.GetAllKeys(section.toUtf8().constData(), names);
    names.sort(CSimpleIniA::Entry::LoadOrder());
    // A name is given as the file has it, a leading U+FEFF included (which
    // QString::fromUtf8 would drop), so that it reads its own value back.
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QStringList result;
    for (const auto &entry : names)
        result << utf8(entry.pItem);
    return result;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QString full = QFileInfo(m_path).absoluteFilePath();
    if (m_doc->ini.SetValue(section.toUtf8().constData(), key.toUtf8().constData(),
                            value.toUtf8().constData()) < 0)
        throw IniWriteError(full);
    if (m_doc->ini.SaveFile(full.toLocal8Bit().constData(), /*addSignature=*/false) < 0)
        throw IniWriteError(full);
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace brindler
