// One lock per batch job and site: while another process holds a job's
// lock, the job refuses at once, names the holder and changes nothing; a
// lock left by a process that died is taken over.

#include "ClosingRepair.h"
#include "CopyPriceLevel.h"
#include "Databases.h"
#include "ItemDefaults.h"
#include "PricePreset.h"
#include "Settings.h"
#include "StockBalanceLoad.h"
#include "RecordingUserPort.h"
#include "StockImport.h"
#include "TempSite.h"
#include "TrimBarcode.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

using namespace brindler;
using brindler::test::RecordingUserPort;
using brindler::test::TempSite;

namespace {

// A second process holding one lock file of the site.
class Holder {
public:
    explicit Holder(const QString &lockFile)
    {
        // Starts the helper program at LOCK_HOLDER_PATH on the given lock file and waits up to 30
        // seconds for its first line, so each job runs only once the lock is taken. A timeout or a
        // first line other than "held" fails the test, but the constructor still returns.
        m_process.start(QStringLiteral(LOCK_HOLDER_PATH), {QStringLiteral("--file"), lockFile});
        EXPECT_TRUE(m_process.waitForReadyRead(30000));
        EXPECT_EQ(m_process.readLine().trimmed(), "held");
    }
    // The destructor kills the holder even when an assertion ends the case early, so no helper
    // outlives its case.
    ~Holder() { stop(); }
    void stop()
    {
        // The test calls stop() itself and the destructor calls it again; this check makes the
        // second call do nothing.
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill(); // dies without releasing: its lock file stays behind
        m_process.waitForFinished();
    }
    // Read while the holder still runs, because the refusal text must contain this number.
    qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
};

// One batch job: the lock file name it uses inside the site folder, and a callable that runs the
// job once and returns the last text shown to the user, or an empty string when nothing was shown.
struct JobCase {
    const char *lock;
    std::function<QString(Databases &, RecordingUserPort &, const TempSite &)> run; // the refusal text
};

} // namespace

TEST(JobLocks, AJobHeldByAnotherProcessRefusesAndADeadHoldersLockIsTakenOver)
{
    // One demo site serves every case, so a later case sees whatever earlier free runs changed in
    // its databases.
    TempSite site(test::SiteContent::Demo);
    const JobCase cases[] = {
        {"PriceLevel.lock",
         [](Databases &dbs, RecordingUserPort &user, const TempSite &) {
             // Removes a level that does not exist: the test needs only the message, not a real
             // removal.
             pricing::CopyPriceLevel(dbs, user).remove(QStringLiteral("NO SUCH LEVEL"));
             return user.messages.empty() ? QString() : user.messages.back().text;
         }},
        {"TrimBarcode.lock",
         [](Databases &dbs, RecordingUserPort &user, const TempSite &) {
             return pricing::TrimBarcode(dbs, user).run().error;
         }},
        {"ClosingRepair.lock",
         [](Databases &dbs, RecordingUserPort &user, const TempSite &) {
             ClosingRepair(dbs, user).run(ClosingMode::Delete, {"S001", "T9", QDate(2001, 1, 1)});
             return user.messages.empty() ? QString() : user.messages.back().text;
         }},
        {"PricePreset.lock",
         [](Databases &dbs, RecordingUserPort &user, const TempSite &) {
             user.answers = {false}; // once free, the run stops at its question
             const Settings settings;
             pricing::PresetRequest request;
             request.level = QStringLiteral("RETAIL");
             pricing::PricePreset(dbs, settings, user, QStringLiteral("F")).run(request);
             return user.messages.empty() ? QString() : user.messages.back().text;
         }},
        {"StockBalanceLoad.lock",
         [](Databases &dbs, RecordingUserPort &user, const TempSite &) {
             user.answers = {true};
             handheld::StockBalanceLoad(dbs, user).run(QStringLiteral("S001"), handheld::StockBalanceRanges{});
             return user.messages.empty() ? QString() : user.messages.back().text;
         }},
        {"StockImport.lock",
         [](Databases &dbs, RecordingUserPort &user, const TempSite &s) {
             // Writes a one-line import file whose fields are split by "|", the same separator the
             // request names.
             QFile file(s.path("import.txt"));
             file.open(QIODevice::WriteOnly);
             file.write("CODE|DESC\r\n");
             file.close();
             import::ImportRequest request;
             request.fileName = s.path("import.txt");
             request.customer = QStringLiteral("MERLE");
             request.separator = QStringLiteral("|");
             import::StockImport(dbs, user, import::ItemDefaults::load(s.folder())).run(request, import::ImportMode::Import);
             return user.messages.empty() ? QString() : user.messages.back().text;
         }},
    };
    // For each job: hold its lock from another process, run the job and expect a refusal naming
    // the holder's process id. Then kill the holder, leaving its lock file behind, and expect the
    // job to get past the lock.
    for (const JobCase &c : cases) {
        const QString lockFile = QDir(site.folder()).filePath(QString::fromLatin1(c.lock));
        Holder holder(lockFile);
        // A fresh recorder per run, so messages.back() can only be this run's message.
        RecordingUserPort busyUser;
        const QString refusal = c.run(site.databases(), busyUser, site);
        EXPECT_TRUE(refusal.contains("is already running on this site")) << c.lock << ": " << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QString::number(holder.pid()))) << c.lock << ": " << refusal.toStdString();

        holder.stop();
        // Stops the whole test: without the stale file, the second run would not prove a takeover.
        ASSERT_TRUE(QFile::exists(lockFile)) << "the dead holder's lock file is still there";
        RecordingUserPort freeUser;
        const QString after = c.run(site.databases(), freeUser, site);
        // Only the busy text is ruled out: the free run may still end with some other message.
        EXPECT_FALSE(after.contains("is already running")) << c.lock << ": " << after.toStdString();
    }
}
