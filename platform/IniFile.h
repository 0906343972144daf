#pragma once
// A settings file in the profile-file format, with the rules shops' other
// programs rely on: section and key names compare without regard to case,
// values are trimmed, anything missing (file, section, key) gives the
// caller's default, a boolean is a whole number (decimal or 0x hex) and is
// written as "1" or "0", and every write reaches the disk at once while
// comments and other keys are kept. Lines that are neither a section, a
// key=value pair nor a comment are ignored. A value is read as UTF-8 when
// its bytes are UTF-8, else as Windows-1252 (written by a program of the
// Windows code page); values are written in UTF-8.

#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

namespace brindler {

// Raised when a write cannot reach the disk; the text is
// "Unable to write to " followed by the file's full path.
class IniWriteError : public std::runtime_error {
public:
    explicit IniWriteError(const QString &path);
};

class IniFile {
public:
    explicit IniFile(QString path);
    ~IniFile();
    IniFile(const IniFile &) = delete;
    IniFile &operator=(const IniFile &) = delete;

    const QString &path() const { return m_path; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    // A whole number in decimal or with a "0x" prefix; anything else gives the default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    bool hasKey(const QString &section, const QString &key) const;
    QStringList keys(const QString &section) const;

    // Writes go to disk at once; IniWriteError when the file cannot be written.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);

    // Parses a profile whole number: optional sign, decimal digits or 0x hex.
    static bool parseInteger(const QString &text, int &value);

private:
    struct Document;
    QString m_path;
    std::unique_ptr<Document> m_doc;
};

} // namespace brindler
