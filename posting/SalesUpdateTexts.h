#pragma once
// The texts and status codes of the normal PLU sales update, shared by its
// jobs, its dialogs and brindler-batch.

#include <QDate>
#include <QString>

namespace brindler::posting {

// Status codes of a Stk_SalesUpdate row; no other code is written.
enum class UpdateStatus {
    NormalEnd = 0,    // the phase ended normally for the store
    FileExists = 1,   // send: the day's file was already there, store taken out of the run
    NoRecord = 2,     // send: no unposted sales, no file written
    FileNotFound = 4, // receive: no file to post
    ErrorEnd = 9,     // a database error ended the phase for the store; S_Memo has the details
};

inline const QString SendMessagePrefix = QStringLiteral("Process Out Sales Date ");
inline const QString ReceiveMessagePrefix = QStringLiteral("Process In Sales Date ");

// "Process Out Sales Date 11/30/2009" and "Process In Sales Date 11/30/2009".
QString sendMessage(const QDate &closingDate);
QString receiveMessage(const QDate &closingDate);

// The log viewer's description of a status code: "Normal End", "File
// Exists", "0 Record Found", "File Not Found", anything else "Error End
// (Read Memo)".
QString statusDescription(int status);

// The pause the run makes around its log rows.
inline constexpr int LogPauseMs = 250;

} // namespace brindler::posting
