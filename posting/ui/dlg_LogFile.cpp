/*
 * Shows one day's sales-update log from His in a read-only grid, with a memo pane under it. The
 * constructor builds the widgets and lists today's rows. Date Filter reads the chosen day through
 * readDayLog, and fill() replaces both the grid and the m_rows copy that showMemo() indexes by
 * row. An error from the button goes to a message box, while an error from the constructor's first
 * listing reaches the caller.
 */
#include "dlg_LogFile.h"

#include "DateTimeBoxes.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace brindler::posting {

namespace {
// Column titles and widths in characters.
struct Column {
    const char *title;
    int width;
};
// Titles are marked in the TdlgLogFile context, so tr() in the constructor finds their
// translations; widths are in average characters.
const Column Columns[] = {{QT_TRANSLATE_NOOP("brindler::posting::TdlgLogFile", "Date & Time"), 24},
                          {QT_TRANSLATE_NOOP("brindler::posting::TdlgLogFile", "Store"), 10},
                          {QT_TRANSLATE_NOOP("brindler::posting::TdlgLogFile", "Message"), 40},
                          {QT_TRANSLATE_NOOP("brindler::posting::TdlgLogFile", "Status"), 8},
                          {QT_TRANSLATE_NOOP("brindler::posting::TdlgLogFile", "Description"), 40},
                          {QT_TRANSLATE_NOOP("brindler::posting::TdlgLogFile", "Memo"), 10}};
} // namespace

TdlgLogFile::TdlgLogFile(QSqlDatabase his, QWidget *parent) : QDialog(parent), m_his(std::move(his))
{
    setWindowTitle(tr("Log File"));
    // Six columns, matching Columns and the six cells that fill() builds per row.
    m_grid = new QTableWidget(0, 6, this);
    QFont bold = m_grid->horizontalHeader()->font();
    bold.setBold(true);
    m_grid->horizontalHeader()->setFont(bold);
    const int charWidth = m_grid->fontMetrics().averageCharWidth();
    for (int c = 0; c < 6; ++c) {
        m_grid->setHorizontalHeaderItem(c, new QTableWidgetItem(tr(Columns[c].title)));
        // Characters become pixels plus 8: a width of 24 at an average of 7 pixels gives 24 * 7 +
        // 8 = 176 pixels.
        m_grid->setColumnWidth(c, Columns[c].width * charWidth + 8);
    }
    // Interactive lets the user drag the columns away from these starting widths.
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->verticalHeader()->setVisible(false);
    // Each row is one font line plus 4 pixels, with word wrap turned off below.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 4);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);

    m_memo = new QPlainTextEdit(this);
    m_memo->setReadOnly(true);
    m_memo->setPlaceholderText(tr("Memo"));
    // Only the new row index is used: the memo pane follows the current cell, including when
    // fill() makes the last row current.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) { showMemo(row); });
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_grid);
    split->addWidget(m_memo);
    // The grid takes three parts of the height and the memo pane one part.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);

    m_date = new DateBox(this);
    // Starts on today, matching the first listing at the end of the constructor.
    m_date->setDate(QDate::currentDate());
    m_filter = new QPushButton(tr("Date Filter"), this);
    m_close = new QPushButton(tr("&Close"), this);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(tr("Date : "), this));
    bottom->addWidget(m_date);
    bottom->addWidget(m_filter);
    bottom->addStretch();
    bottom->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(split);
    layout->addLayout(bottom);
    resize(900, 420);

    connect(m_filter, &QPushButton::clicked, this, [this] {
        try {
            onDateFilterClicked();
        } catch (const std::exception &error) {
            // readDayLog throws before fill() runs, so after an error the grid still shows the
            // previous day.
            QMessageBox::critical(this, tr("Error"), QString::fromStdString(error.what()));
        }
    });
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    // Runs outside any try, so a database error here leaves the constructor and no dialog is made.
    onDateFilterClicked();
}

void TdlgLogFile::onDateFilterClicked()
{
    fill(readDayLog(m_his, m_date->date()));
}

void TdlgLogFile::showMemo(int row)
{
    // Row -1 (no current cell) or any index past m_rows clears the pane.
    const bool valid = row >= 0 && row < int(m_rows.size());
    // A null memo shows the same as an empty one.
    m_memo->setPlainText(valid && !m_rows[std::size_t(row)].memoNull ? m_rows[std::size_t(row)].memo : QString());
}

void TdlgLogFile::fill(const std::vector<LogRow> &rows)
{
    // m_rows is replaced first, so any currentCellChanged fired while the grid is rebuilt indexes
    // the new rows.
    m_rows = rows;
    m_memo->clear();
    // The count drops to zero first, so no cell from the previous listing survives in the rows the
    // new count keeps.
    m_grid->setRowCount(0);
    m_grid->setRowCount(int(rows.size()));
    // The locale's short date plus the time with seconds, for example a row written at 14:05:09
    // shows its date followed by 14:05:09.
    const QString dateFormat = QLocale().dateFormat(QLocale::ShortFormat) + QStringLiteral(" hh:mm:ss");
    for (int r = 0; r < int(rows.size()); ++r) {
        const LogRow &row = rows[std::size_t(r)];
        const QString cells[] = {row.date.toString(dateFormat), row.store, row.message,
                                 QString::number(row.status), statusDescription(row.status),
                                 row.memoNull ? QString() : row.memo};
        for (int c = 0; c < 6; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            // The Memo cell is a single unwrapped line, so its tooltip carries the full memo text.
            if (c == 5)
                item->setToolTip(row.memo);
            // Every cell of a row with a non-zero status turns red, not only the Status cell.
            if (row.status != 0)
                item->setForeground(Qt::red);
            m_grid->setItem(r, c, item);
        }
    }
    // The newest row of the day is the current one.
    if (!rows.empty()) {
        // Grid rows match m_rows by index, so making the last row current also fills the memo pane
        // through showMemo.
        m_grid->setCurrentCell(int(rows.size()) - 1, 0);
        m_grid->scrollToBottom();
    }
}

} // namespace brindler::posting
