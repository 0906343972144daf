#pragma once
// Numbered SQL update scripts: files Sql/Uti-nnn.SQL below the program
// folder, registered in Brindle.ini section LEVEL_1 with a caption
// (n_TXT), a target database (n_GDB: 0 Sys, 1 App, 2 Stk, 3 His) and the
// count of scripts (RECORD_COUNT). A caption starting with "#" marks a
// cancelled script.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace brindler {

class Databases;
class UserPort;
enum class LogicalDb;

inline const QString ScriptSection = QStringLiteral("LEVEL_1");

class ScriptRegistry {
public:
    explicit ScriptRegistry(QString programFolder, QString section = ScriptSection);

    // RECORD_COUNT; ConversionError when it is not a whole number.
    int count() const;
    QString caption(int n) const;
    QStringList captions() const;
    // n_GDB; ConversionError when it is not a whole number.
    int target(int n) const;

    // "Uti-001", "Uti-012", "Uti-1000".
    static QString baseName(int n);
    // The existing script file of n, whatever the letter case of its name.
    std::optional<QString> existingFile(int n) const;
    // The script text of n, or an empty text when there is no file.
    QString text(int n) const;

    // Writes the script file of n (an existing file is rewritten, whatever
    // the case of its name; a new one gets ".sql") with each line followed
    // by CR LF, then the caption and the target. A file that cannot be
    // written throws std::runtime_error naming it and leaves Brindle.ini as
    // it was. Returns n.
    int saveNew(const QString &caption, int target, const QString &scriptText);
    void save(int n, const QString &caption, int target, const QString &scriptText);

    const QString &section() const { return m_section; }

private:
    void writeFile(int n, const QString &scriptText) const;
    QString scriptFolder() const;

    QString m_programFolder;
    QString m_section;
};

// The logical database of a target value, or none for values outside 0..3.
std::optional<LogicalDb> scriptTarget(int target);

// Runs the ticked scripts in list order against their targets through the
// shell's queries. `ticked` holds one flag per listed script (position
// n - 1 for script n) and is updated as scripts run: a script that ran, or
// whose target is unknown, is unticked; a cancelled or missing one stays
// ticked. A statement the database rejects stops the run with its
// DatabaseError, leaving that script and the later ones ticked.
class ScriptRunner {
public:
    ScriptRunner(const ScriptRegistry &registry, Databases &databases, UserPort &user);
    // Called after each ticked script with its position (n - 1) and
    // whether it stays ticked, so a list can follow the run.
    void setScriptHandled(std::function<void(int position, bool ticked)> callback)
    {
        m_scriptHandled = std::move(callback);
    }
    void run(std::vector<bool> &ticked);

private:
    void runOne(int n, bool &ticked);

    const ScriptRegistry &m_registry;
    Databases &m_databases;
    UserPort &m_user;
    std::function<void(int, bool)> m_scriptHandled;
};

} // namespace brindler
