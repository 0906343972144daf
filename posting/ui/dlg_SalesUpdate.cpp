/*
 * Lists the PLU sales rows that a SalesRepair finds for a date range and a store condition, and
 * lets the user search a PLU code and start the repair. The constructor picks the stores (by
 * asking through TdlgSelectStore or by taking the given condition), lays out the grid and the link
 * labels, and filters the current month at once. Filter and Update Now both work through m_repair,
 * and showRows() refills the model from its rows. During Update Now a RepairProgress serves as the
 * repair's progress, and m_running blocks the links, Escape and closing.
 */
#include "dlg_SalesUpdate.h"

#include "Databases.h"
#include "DateTimeBoxes.h"
#include "UserPort.h"
#include "dlg_SelectStore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace brindler::posting {

namespace {

struct Column {
    const char *title;
    int width; // characters
};
// Column order is the order in which showRows() appends its items; entries 3 and 4 are the
// quantities, aligned right.
const Column Columns[] = {{QT_TRANSLATE_NOOP("brindler::posting::TdlgSalesUpdate", "Store"), 10},
                          {QT_TRANSLATE_NOOP("brindler::posting::TdlgSalesUpdate", "Plu Code"), 15},
                          {QT_TRANSLATE_NOOP("brindler::posting::TdlgSalesUpdate", "Description"), 40},
                          {QT_TRANSLATE_NOOP("brindler::posting::TdlgSalesUpdate", "Sales QTY"), 12},
                          {QT_TRANSLATE_NOOP("brindler::posting::TdlgSalesUpdate", "Sales Updated"), 12},
                          {QT_TRANSLATE_NOOP("brindler::posting::TdlgSalesUpdate", "Last Updated"), 18}};

QLabel *makeLink(const QString &text, QWidget *parent)
{
    // The text is HTML-escaped, so a translation containing & or < shows as written; linkActivated
    // fires on a click whatever the "#" target.
    auto *label = new QLabel(QStringLiteral("<a href=\"#\" style=\"color:#0000ff;\">%1</a>").arg(text.toHtmlEscaped()),
                             parent);
    // The object name is the shown (translated) text, which link() matches.
    label->setObjectName(text);
    label->setCursor(Qt::PointingHandCursor);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    return label;
}

QString number(const QVariant &value)
{
    // A null value stays blank instead of showing 0; 'g' with 15 digits prints 12.5 as "12.5" and
    // 3.0 as "3", with no trailing zeros.
    return value.isNull() ? QString() : QString::number(value.toDouble(), 'g', 15);
}

} // namespace

TdlgSalesUpdate::TdlgSalesUpdate(Databases &databases, UserPort &user, const QString &programFolder,
                                 QWidget *parent, const QString &storeCondition, bool askForStores)
    : QDialog(parent), m_user(user)
{
    setWindowTitle(tr("Sales Update"));

    m_from = new DateBox(this);
    m_to = new DateBox(this);
    const QDate today = QDate::currentDate();
    // The range runs from the first of the month to today, for example the 1st to the 17th on the
    // 17th.
    m_from->setDate(QDate(today.year(), today.month(), 1));
    m_to->setDate(today);

    // The log folder first: the dialog does not open without it.
    m_repair = std::make_unique<SalesRepair>(databases, user, programFolder, QString());
    // With askForStores the user picks the stores before the grid exists, with `parent` as the
    // owner because this dialog is not shown yet; otherwise the caller's condition is used as
    // given.
    m_repair->setStoreCondition(
        askForStores ? TdlgSelectStore::selectStores(databases.db(LogicalDb::Sys), parent) : storeCondition);

    m_search = new QLineEdit(this);
    m_count = new QLabel(this);
    m_model = new QStandardItemModel(0, int(std::size(Columns)), this);
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    // One line per row, whatever a description holds.
    m_grid->setWordWrap(false);
    // Fixed row heights of one font line plus 6 pixels.
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Each column as wide as its characters or its heading needs.
    const int charWidth = m_grid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    int columnsWidth = 0;
    for (int i = 0; i < int(std::size(Columns)); ++i) {
        const QString title = tr(Columns[i].title);
        m_model->setHeaderData(i, Qt::Horizontal, title);
        // The wider of characters and heading wins: Sales QTY at 12 characters of 7 pixels gives
        // 12 * 7 + 6 = 90 pixels, unless its heading plus 24 pixels is wider.
        const int width = std::max(Columns[i].width * charWidth + 6, 
                                     m_grid->horizontalHeader()->fontMetrics().horizontalAdvance(title) + 24);
        m_grid->setColumnWidth(i, width);
        // The sum sizes the dialog below.
        columnsWidth += width;
    }

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Search Plu Code"), this));
    top->addWidget(m_search);
    auto *find = makeLink(tr("Find"), this);
    top->addWidget(find);
    top->addStretch();
    top->addWidget(m_count);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(tr("Sales Date Range "), this));
    bottom->addWidget(m_from);
    bottom->addWidget(new QLabel(tr("To"), this));
    bottom->addWidget(m_to);
    auto *filter = makeLink(tr("Filter"), this);
    bottom->addWidget(filter);
    bottom->addStretch();
    auto *update = makeLink(tr("Update Now"), this);
    auto *close = makeLink(tr("Close"), this);
    bottom->addWidget(update);
    bottom->addSpacing(12);
    bottom->addWidget(close);
    // link() searches only these four labels.
    m_links = {find, filter, update, close};

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    // Wide enough for every column without scrolling sideways.
    const int gridWidth = columnsWidth + 2 * m_grid->frameWidth() + m_grid->verticalScrollBar()->sizeHint().width();
    const QMargins margins = layout->contentsMargins();
    // The dialog is never narrower than 860 pixels; its height starts at 420.
    resize(std::max(860, gridWidth + margins.left() + margins.right()), 420);

    connect(find, &QLabel::linkActivated, this, &TdlgSalesUpdate::onFindClicked);
    // Return in the search box acts like the Find link.
    connect(m_search, &QLineEdit::returnPressed, this, &TdlgSalesUpdate::onFindClicked);
    connect(filter, &QLabel::linkActivated, this, &TdlgSalesUpdate::onFilterClicked);
    connect(update, &QLabel::linkActivated, this, &TdlgSalesUpdate::onUpdateNowClicked);
    connect(close, &QLabel::linkActivated, this, &TdlgSalesUpdate::onCloseClicked);

    // The grid opens already filled for the current month.
    onFilterClicked();
}

TdlgSalesUpdate::~TdlgSalesUpdate() = default;

QLabel &TdlgSalesUpdate::link(const QString &text) const
{
    for (QLabel *label : m_links)
        if (label->objectName() == text)
            return *label;
    // An unknown text throws std::out_of_range instead of returning a null label.
    throw std::out_of_range("no such link");
}

void TdlgSalesUpdate::showRows()
{
    // Every old row is removed before the repair's current rows are appended.
    m_model->removeRows(0, m_model->rowCount());
    for (const RepairRow &row : m_repair->rows()) {
        QList<QStandardItem *> items;
        items << new QStandardItem(row.store) << new QStandardItem(row.pluNo) << new QStandardItem(row.description)
              << new QStandardItem(number(row.salesQty)) << new QStandardItem(number(row.updatedQty))
              << new QStandardItem(row.lastUpdated.isNull()
                                       ? QString()
                                       : row.lastUpdated.toDateTime().toString(QStringLiteral("dd/MM/yyyy")));
        for (int i : {3, 4})
            items[i]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_model->appendRow(items);
    }
    // Shows "Record : 0" for an empty list.
    m_count->setText(tr("Record : ") + QString::number(m_model->rowCount()));
    // Selects the first row; an empty list selects nothing.
    if (m_model->rowCount() > 0)
        m_grid->selectRow(0);
}

void TdlgSalesUpdate::onFilterClicked()
{
    // Ignored during an update, whose progress rebuilds the grid itself.
    if (m_running)
        return;
    // The repair keeps the rows of this range, and showRows() reads them back.
    m_repair->filter(m_from->date(), m_to->date());
    showRows();
}

void TdlgSalesUpdate::onFindClicked()
{
    // An empty search does nothing and shows no message.
    if (m_running || m_search->text().isEmpty())
        return;
    // The index refers to m_repair->rows(), which showRows() appended in the same order, so it is
    // also the grid row; a negative value means not found.
    const int row = m_repair->find(m_search->text());
    if (row < 0) {
        m_user.message(MessageKind::Information, tr("Plu Code Not Found!"));
        return;
    }
    m_grid->selectRow(row);
}

// The update in the grid: the list it corrects, then the row it is on.
class TdlgSalesUpdate::RepairProgress : public Progress {
public:
    explicit RepairProgress(TdlgSalesUpdate &dialog) : m_dialog(dialog) {}

    // Each stage rebuilds the grid from m_repair->rows() as the job has read them again.
    void stageStarted(const ProgressStage &) override { m_dialog.showRows(); }
    // Step n selects row n - 1, so the first step lands on row 0; the total and the text are not
    // shown.
    void stepped(qint64 n, qint64, const QString &) override { m_dialog.m_grid->selectRow(int(n - 1)); }

private:
    TdlgSalesUpdate &m_dialog;
};

void TdlgSalesUpdate::onUpdateNowClicked()
{
    // With no rows or a run already going, no update starts.
    if (m_running || m_repair->rows().empty())
        return;
    m_running = true;
    // Stays Declined unless updateNow() returns another outcome.
    SalesRepair::Outcome outcome = SalesRepair::Outcome::Declined;
    try {
        // The job reads the list again under the lock: show what it corrects.
        RepairProgress progress(*this);
        m_repair->setProgress(progress);
        // `progress` lives in this block, so the guard puts m_user back as the repair's progress
        // before `progress` goes, whether updateNow() returns or throws.
        const auto giveBack = qScopeGuard([this] { m_repair->setProgress(m_user); });
        outcome = m_repair->updateNow();
    } catch (const std::exception &error) {
        // After an error the grid is not refilled and keeps what the progress last showed.
        m_running = false;
        m_user.message(MessageKind::Error, QString::fromUtf8(error.what()));
        return;
    }
    m_running = false;
    // Only a completed update refills the grid from the date range; any other outcome leaves the
    // grid as the progress left it.
    if (outcome == SalesRepair::Outcome::Completed)
        onFilterClicked();
}

void TdlgSalesUpdate::onCloseClicked()
{
    // The Close link accepts the dialog, but not during an update.
    if (!m_running)
        accept();
}

void TdlgSalesUpdate::reject()
{
    // Escape during an update is dropped.
    if (!m_running)
        QDialog::reject();
}

void TdlgSalesUpdate::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open while an update runs.
    if (m_running)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

} // namespace brindler::posting
