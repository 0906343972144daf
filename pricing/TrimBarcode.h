#pragma once
// Trimming the further barcodes of the stock items (MAS_STOCK_BARCODE on
// App): every row, in primary order, is posted with its barcode stripped of
// the leading and trailing characters whose code is 32 or lower (blanks,
// tabs, line breaks). No row is added or deleted. Every row is posted, also
// when nothing changes, so whatever the product line hangs on an update of
// the row sees each one.
//
// There is no transaction around the walk: posts are committed in chunks,
// and the first row the database refuses (a trimmed barcode that collides
// with another of the same item) ends the walk with the rows before it kept.

#include "Progress.h"

#include <QString>

namespace brindler {
class Databases;
class UserPort;
}

namespace brindler::pricing {

struct TrimResult {
    qint64 posted = 0;  // rows posted and kept
    qint64 changed = 0; // of those, rows whose barcode lost characters
    QString error;      // the database's text when a row ended the walk

    bool failed() const { return !error.isEmpty(); }
};

class TrimBarcode {
public:
    TrimBarcode(Databases &databases, UserPort &port);

    // The question both front ends ask before a walk.
    static QString question();
    // `barcode` without leading and trailing characters of code 32 or lower.
    static QString trimmed(const QString &barcode);

    // Where the walk's progress shows (the port's, unless set): one stage,
    // a step after each row is posted, n being the row's position in the
    // walk from 1 and the item its barcode as posted.
    void setProgress(Progress &progress) { m_progress = &progress; }
    // Rows posted per commit (at least 1).
    void setChunkRows(int rows) { m_chunkRows = rows < 1 ? 1 : rows; }

    // Walks the table once. Lets the front end process its events after
    // each row. Errors other than a refused row (the table cannot be read)
    // are thrown as DatabaseError.
    TrimResult run();

private:
    Databases &m_databases;
    UserPort &m_port;
    Progress *m_progress;
    int m_chunkRows = 2000;
};

} // namespace brindler::pricing
