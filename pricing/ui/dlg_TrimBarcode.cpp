#include "dlg_TrimBarcode.h"

#include "BarcodeTableModel.h"
#include "Databases.h"
#include "TrimBarcode.h"
#include "UserPort.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>

namespace brindler {

namespace {
constexpr int ClientWidth = 440;
constexpr int ClientHeight = 360;
// The grid moves its current row at most this often during a walk: every
// row is still written into the grid, but scrolling after each of a
// million rows would cost more than the posts.
constexpr qint64 FollowMs = 40;
} // namespace

// Writes each row the walk posted into the grid and follows it.
class TdlgTrimBarcode::WalkFollower : public Progress {
public:
    explicit WalkFollower(TdlgTrimBarcode &dialog) : m_dialog(dialog) { m_sinceFollow.start(); }

    void stepped(qint64 n, qint64, const QString &barcode) override
    {
        const qint64 row = n - 1;
        m_dialog.m_table->setBarcode(row, barcode);
        if (m_sinceFollow.elapsed() >= FollowMs) {
            m_dialog.m_grid->setCurrentIndex(m_dialog.m_table->index(int(row), BarcodeTableModel::BarcodeColumn));
            m_sinceFollow.restart();
        }
    }

private:
    TdlgTrimBarcode &m_dialog;
    QElapsedTimer m_sinceFollow;
};

TdlgTrimBarcode::TdlgTrimBarcode(Databases &databases, UserPort &port, QWidget *parent)
    : QDialog(parent), m_databases(databases), m_port(port)
{
    setWindowTitle(tr("Trim Multiple Barcode"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);

    m_table = new BarcodeTableModel(databases.db(LogicalDb::App), this);
    m_grid = new QTableView(this);
    m_grid->setModel(m_table);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setMinimumWidth(16);
    m_grid->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_grid->setGeometry(8, 8, ClientWidth - 16, ClientHeight - 52);
    // Display widths of 24 and 20 characters.
    const int charWidth = m_grid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    m_grid->setColumnWidth(BarcodeTableModel::PluLinkIdColumn, 24 * charWidth + 8);
    m_grid->setColumnWidth(BarcodeTableModel::BarcodeColumn, 20 * charWidth + 8);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    m_start = new QPushButton(tr("Start"), this);
    m_start->setGeometry(ClientWidth - 166, ClientHeight - 35, 75, 25);
    m_close = new QPushButton(tr("Close"), this);
    m_close->setGeometry(ClientWidth - 83, ClientHeight - 35, 75, 25);
    connect(m_start, &QPushButton::clicked, this, &TdlgTrimBarcode::onStartClicked);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    m_table->reopen();
    if (m_table->rowCount() > 0)
        m_grid->setCurrentIndex(m_table->index(0, 0));
}

TdlgTrimBarcode::~TdlgTrimBarcode() = default;

void TdlgTrimBarcode::reject()
{
    // A walk processes events after each row, so Close can arrive in the
    // middle of it: the walk finishes first.
    if (m_running) {
        m_closeAsked = true;
        return;
    }
    QDialog::reject();
}

bool TdlgTrimBarcode::askToStart()
{
    QMessageBox box(QMessageBox::Information, windowTitle(), pricing::TrimBarcode::question(),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

void TdlgTrimBarcode::onStartClicked()
{
    if (!askToStart())
        return;
    m_start->setEnabled(false);
    m_running = true;
    walk();
    m_running = false;
    if (m_closeAsked)
        QDialog::reject();
}

void TdlgTrimBarcode::walk()
{
    pricing::TrimResult result;
    try {
        m_table->reopen();
        pricing::TrimBarcode job(m_databases, m_port);
        WalkFollower follower(*this);
        job.setProgress(follower);
        result = job.run();
    } catch (const DatabaseError &error) {
        result.error = error.message();
    }
    if (result.failed()) {
        // The walk ends at the refused row; the table stays as the walk left it.
        if (result.posted < m_table->rowCount())
            m_grid->setCurrentIndex(m_table->index(int(result.posted), BarcodeTableModel::BarcodeColumn));
        m_port.message(MessageKind::Error, result.error);
        return;
    }
    m_table->reopen();
    m_start->setEnabled(true);
    if (m_table->rowCount() > 0)
        m_grid->setCurrentIndex(m_table->index(0, 0));
}

} // namespace brindler
