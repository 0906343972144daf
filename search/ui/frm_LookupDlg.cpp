/*
 * Runs a modal dialog for picking one row of a LookupDataset. It has a search line, the grid, a
 * search-by combo of searchable columns, three match-mode radio buttons, OK, Cancel and two
 * optional user buttons. For an SqlDataset, Enter re-runs the SQL text saved before searching with
 * a condition built from the typed text; other datasets are searched with locate.
 * ExecuteLookupDialog opens the dataset, runs the dialog and copies out the picked row's field
 * names and values. Afterwards it puts the saved SQL text back and locates the pick. The text is
 * saved again after the init handler, so changes made there become the base.
 */
#include "frm_LookupDlg.h"

#include "LookupDataset.h"
#include "LookupGrid.h"
#include "Sql.h"
#include "SqlDataset.h"
#include "Utils.h"
#include "WidgetUserPort.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace brindler {

namespace {

constexpr QSize MinimumSize{183, 338};

bool isEnter(const QKeyEvent *key)
{
    // Accepts both the main Return key and the keypad Enter.
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

TfrmLookupDlg::TfrmLookupDlg(LookupDataset &dataset, QWidget *parent, UserPort *userPort)
    : QDialog(parent), m_dataset(dataset), m_userPort(userPort)
{
    setObjectName(QStringLiteral("frmLookupDlg"));
    setWindowTitle(defaultLookupCaption());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setMinimumSize(MinimumSize);

    m_searchLabel = new QLabel(tr("&Search Characters"), this);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("edSearch"));
    m_searchLabel->setBuddy(m_search);

    m_grid = new LookupGrid(this);
    m_grid->setObjectName(QStringLiteral("grdLookup"));
    m_grid->setDataset(&dataset);

    // The match buttons stand in the row of the "Search By" label at fixed
    // distances from the Cancel button (placeMatchButtons).
    m_matchRow = new QWidget(this);
    m_searchByLabel = new QLabel(tr("Search &By"), m_matchRow);
    m_exact = new QRadioButton(tr("Exact Match"), m_matchRow);
    m_begin = new QRadioButton(tr("Begin Match"), m_matchRow);
    m_partial = new QRadioButton(tr("Partial Match"), m_matchRow);
    m_partial->setChecked(true);
    // The match row has no layout: its label and buttons are sized to their hints here and placed
    // by hand. The row is 2 pixels taller than its tallest child, and the label is centred 1 pixel
    // lower.
    int rowHeight = m_searchByLabel->sizeHint().height();
    for (QRadioButton *button : {m_exact, m_begin, m_partial}) {
        button->resize(button->sizeHint());
        rowHeight = qMax(rowHeight, button->sizeHint().height());
        connect(button, &QRadioButton::clicked, this, &TfrmLookupDlg::onMatchClicked);
    }
    m_matchRow->setFixedHeight(rowHeight + 2);
    m_searchByLabel->move(0, (rowHeight + 2 - m_searchByLabel->sizeHint().height()) / 2 + 1);
    m_searchByLabel->resize(m_searchByLabel->sizeHint());

    m_searchBy = new QComboBox(this);
    m_searchBy->setObjectName(QStringLiteral("cbSearchBy"));
    m_searchBy->setEditable(false);
    m_searchByLabel->setBuddy(m_searchBy);

    m_user1 = new QPushButton(this);
    m_user2 = new QPushButton(this);
    m_ok = new QPushButton(tr("&OK"), this);
    m_cancel = new QPushButton(tr("&Cancel"), this);
    for (QPushButton *button : {m_user1, m_user2, m_ok, m_cancel}) {
        // With no auto-default button, Enter is left to the event filters rather than clicking OK.
        button->setAutoDefault(false);
        button->setMinimumWidth(75);
    }
    m_user1->hide();
    m_user2->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_user1);
    buttons->addWidget(m_user2);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(m_searchLabel);
    layout->addWidget(m_search);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_matchRow);
    layout->addWidget(m_searchBy);
    layout->addSpacing(2);
    layout->addLayout(buttons);

    connect(m_searchBy, &QComboBox::currentIndexChanged, this, &TfrmLookupDlg::SearchByChange);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &TfrmLookupDlg::onOkClicked);
    connect(m_ok, &QPushButton::clicked, this, &TfrmLookupDlg::onOkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_user1, &QPushButton::clicked, this, [this] {
        if (m_onUserButton1)
            m_onUserButton1(*this);
    });
    connect(m_user2, &QPushButton::clicked, this, [this] {
        if (m_onUserButton2)
            m_onUserButton2(*this);
    });
    m_search->installEventFilter(this);
    m_grid->installEventFilter(this);
    setTabOrder(m_search, m_grid);
    setTabOrder(m_grid, m_searchBy);
}

TfrmLookupDlg::~TfrmLookupDlg() = default;

void TfrmLookupDlg::setColumnList(const QStringList &lines)
{
    m_columnLines = lines;
    m_grid->setColumns(parseColumnList(lines));
    fillSearchBy();
}

void TfrmLookupDlg::fillSearchBy()
{
    // Blocking signals keeps clear() and addItem from running SearchByChange while the list is
    // rebuilt.
    const QSignalBlocker quiet(m_searchBy);
    m_searchBy->clear();
    for (const ColumnDef &column : parseColumnList(m_columnLines)) {
        // Only columns whose field exists in the dataset and that are searchable are listed. The
        // item data is the dataset's own spelling of the field name, used later in SQL text and
        // locate.
        if (m_dataset.fieldIndex(column.field) >= 0 && column.searchable())
            m_searchBy->addItem(column.title, m_dataset.field(column.field)->name);
    }
    // Nothing is selected until onShown picks the first entry.
    m_searchBy->setCurrentIndex(-1);
}

TfrmLookupDlg::Match TfrmLookupDlg::matchFromText(const QString &defaultMatch)
{
    const QString upper = defaultMatch.toUpper();
    // Case is ignored, so "b" gives Begin; anything else, including an empty string, gives
    // Partial.
    if (upper == QLatin1String("E"))
        return Match::Exact;
    if (upper == QLatin1String("B"))
        return Match::Begin;
    return Match::Partial;
}

void TfrmLookupDlg::setMatch(Match match)
{
    matchButton(match)->setChecked(true);
}

TfrmLookupDlg::Match TfrmLookupDlg::match() const
{
    if (m_exact->isChecked())
        return Match::Exact;
    if (m_begin->isChecked())
        return Match::Begin;
    return Match::Partial;
}

QRadioButton *TfrmLookupDlg::matchButton(Match match) const
{
    switch (match) {
    case Match::Exact:
        return m_exact;
    case Match::Begin:
        return m_begin;
    case Match::Partial:
        break;
    }
    return m_partial;
}

void TfrmLookupDlg::setUserButtons(const QString &caption1, const QString &caption2)
{
    // A hidden first button takes no room, so the second moves to its place.
    m_user1->setText(caption1);
    // An empty caption hides the button.
    m_user1->setVisible(!caption1.isEmpty());
    m_user2->setText(caption2);
    m_user2->setVisible(!caption2.isEmpty());
}

void TfrmLookupDlg::setHandlers(LookupDialogCloseQuery closeQuery, LookupDialogEvent init,
                                LookupDialogEvent userButton2, LookupDialogEvent userButton1)
{
    m_onCloseQuery = std::move(closeQuery);
    m_onInit = std::move(init);
    m_onUserButton2 = std::move(userButton2);
    m_onUserButton1 = std::move(userButton1);
}

void TfrmLookupDlg::saveSqlText()
{
    // Datasets other than SqlDataset keep m_savedSql as it was.
    if (const auto *query = qobject_cast<SqlDataset *>(&m_dataset))
        m_savedSql = query->sqlText();
}

void TfrmLookupDlg::showEvent(QShowEvent *event)
{
    // Size, centring and init run on the first show only; later shows keep what the user arranged.
    if (!m_shown) {
        m_shown = true;
        onShown();
    }
    QDialog::showEvent(event);
}

void TfrmLookupDlg::onShown()
{
    const QScreen *screen = this->screen();
    // Without a screen, 1024 × 768 is assumed, and the dialog may be at most 16 pixels smaller
    // each way.
    const QRect available = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    setMaximumSize(available.size() - QSize(16, 16));

    // The dialog fits its columns; the height follows the width.
    const int clientWidth = m_grid->columnsWidth() + 38;
    // Example: a columns width of 279 gives 317 × 190. resize keeps the minimum size, so the
    // height becomes 338.
    resize(clientWidth, int(clientWidth * 0.6));
    move(available.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));

    if (m_onInit) {
        m_onInit(*this);
        // The SQL text is saved again after init, so changes made there become the base for every
        // search and the text restored at the end.
        saveSqlText();
    }

    if (m_searchBy->count() > 0) {
        const QSignalBlocker quiet(m_searchBy);
        // Signals are blocked so that the explicit SearchByChange below runs exactly once, even
        // when the index did not change.
        m_searchBy->setCurrentIndex(0);
    }
    SearchByChange();
    placeMatchButtons();
    m_search->setFocus();
}

void TfrmLookupDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeMatchButtons();
}

void TfrmLookupDlg::placeMatchButtons()
{
    // 176, 88 and 4 pixels left of Cancel. Texts wider than those steps
    // allow move the buttons left, so that none overlaps the next and the
    // last ends inside the dialog.
    const int cancelLeft = m_cancel->mapTo(this, QPoint()).x() - m_matchRow->mapTo(this, QPoint()).x();
    // Example: Cancel at 400, a 420-pixel row and button widths of 85, 90 and 100 give partial =
    // min(396, 320) = 320, begin = min(312, 226) = 226, exact = min(224, 137) = 137.
    const int top = qMax(0, m_searchByLabel->y() - 1);
    int partial = qMin(cancelLeft - 4, m_matchRow->width() - m_partial->width());
    int begin = qMin(cancelLeft - 88, partial - 4 - m_begin->width());
    int exact = qMin(cancelLeft - 176, begin - 4 - m_exact->width());
    m_exact->move(exact, top);
    m_begin->move(begin, top);
    m_partial->move(partial, top);
}

void TfrmLookupDlg::SearchByChange()
{
    // With nothing selected, m_searchField keeps its old value.
    if (m_searchBy->count() == 0 || m_searchBy->currentIndex() < 0)
        return;
    m_searchField = m_searchBy->currentData().toString();
    // m_condition is not cleared, so the re-run keeps the last search's rows under the new search
    // field.
    if (m_dataset.isQuery())
        requery();
    m_grid->moveColumnFirst(m_searchField);
    m_search->clear();
}

void TfrmLookupDlg::onMatchClicked()
{
    m_search->clear();
}

QString TfrmLookupDlg::buildCondition(const QString &text) const
{
    // The typed text only ever reaches the SQL quoted; "%" and "_" stay wildcards.
    const QString field = QStringLiteral("Upper(") + m_searchField + QLatin1Char(')');
    switch (match()) {
    case Match::Exact:
        return field + QStringLiteral(" = Upper(") + q(text) + QLatin1Char(')');
    case Match::Begin:
        return field + QStringLiteral(" LIKE Upper(") + q(text + QLatin1Char('%')) + QLatin1Char(')');
    case Match::Partial:
        break;
    }
    return field + QStringLiteral(" LIKE Upper(") + q(QLatin1Char('%') + text + QLatin1Char('%')) + QLatin1Char(')');
}

void TfrmLookupDlg::requery()
{
    auto *query = qobject_cast<SqlDataset *>(&m_dataset);
    if (!query)
        return;
    // Each run starts from m_savedSql, so conditions replace one another rather than pile up.
    query->close();
    query->setSqlText(AddWhereAndOrder(m_savedSql, m_condition, m_searchField));
    try {
        query->open();
    } catch (const DatabaseError &) {
        // A condition the server refuses leaves the grid empty; Enter or
        // another search-by entry runs it again.
    }
}

void TfrmLookupDlg::SearchEnter()
{
    const QString text = m_search->text();
    if (m_dataset.isQuery()) {
        bool pick = false;
        if (!text.isEmpty()) {
            m_condition = buildCondition(text);
            // A second Enter on the same text picks the first row found.
            pick = !m_search->isModified();
            m_search->setModified(false);
        } else {
            // Empty text drops the condition, so the full list comes back.
            m_condition.clear();
        }
        requery();
        if (pick)
            onOkClicked();
        return;
    }
    if (text.isEmpty())
        return;
    try {
        const std::optional<FieldDef> field = m_dataset.field(m_searchField);
        const QVariant key = TextToFieldValue(text, field ? field->type : FieldType::Other);
        // A text that cannot be converted to the field's type counts as not found.
        const bool found = key.isValid() && m_dataset.locate({m_searchField}, {key}, {true, true});
        if (!found)
            showInfo(tr("%1 %2 Not Found !").arg(m_searchBy->currentText(), text));
    } catch (const std::exception &error) {
        showError(QString::fromStdString(error.what()));
    }
}

void TfrmLookupDlg::onOkClicked()
{
    // An empty list closes as Rejected, so the caller sees no pick; the close query still runs.
    done(m_dataset.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
}

void TfrmLookupDlg::done(int result)
{
    if (m_onCloseQuery) {
        bool canClose = true;
        // The handler can veto any close, including Cancel and the title-bar close, since both
        // reach done through reject.
        m_onCloseQuery(*this, canClose);
        if (!canClose)
            return;
    }
    QDialog::done(result);
}

bool TfrmLookupDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (watched == m_search) {
        if (isEnter(key)) {
            // Ctrl+Enter picks the current row without searching.
            if (key->modifiers() & Qt::ControlModifier)
                onOkClicked();
            else
                SearchEnter();
            return true;
        }
        // Down and PageDown only move focus to the grid; the key itself is consumed.
        if (key->key() == Qt::Key_PageDown || key->key() == Qt::Key_Down) {
            m_grid->setFocus();
            return true;
        }
    } else if (watched == m_grid && isEnter(key)) {
        onOkClicked();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmLookupDlg::showError(const QString &text)
{
    // Without a user port, messages go to a WidgetUserPort over the dialog.
    if (m_userPort) {
        m_userPort->message(MessageKind::Error, text);
        return;
    }
    WidgetUserPort(this).message(MessageKind::Error, text);
}

void TfrmLookupDlg::showInfo(const QString &text)
{
    if (m_userPort) {
        m_userPort->message(MessageKind::Information, text);
        return;
    }
    WidgetUserPort(this).message(MessageKind::Information, text);
}

bool ExecuteLookupDialog(LookupDataset &dataset, const QStringList &columnList, const QString &caption,
                         QVariantList &values, QStringList &fieldNames, LookupDialogCloseQuery onCloseQuery,
                         LookupDialogEvent onInit, LookupDialogEvent onUserButton2, LookupDialogEvent onUserButton1,
                         const QString &userButton2Caption, const QString &userButton1Caption,
                         const QString &defaultMatch, QWidget *parent, UserPort *userPort)
{
    // wasOpen decides whether restore reopens the query; a dataset opened here is left closed
    // afterwards.
    const bool wasOpen = dataset.isOpen();
    if (!wasOpen)
        dataset.open();

    TfrmLookupDlg dialog(dataset, parent, userPort);
    auto *query = qobject_cast<SqlDataset *>(&dataset);
    // The query gets its own text back and stands on the pick, whatever happened.
    auto restore = [&] {
        if (!query)
            return;
        query->close();
        query->setSqlText(dialog.savedSqlText());
        if (wasOpen)
            query->open();
        if (query->isOpen() && !values.isEmpty())
            LocateByValues(*query, fieldNames.join(QLatin1Char(',')), values, {true, true});
    };

    bool picked = false;
    try {
        if (!caption.isEmpty())
            dialog.setWindowTitle(caption);
        dialog.setMatch(TfrmLookupDlg::matchFromText(defaultMatch));
        // The first caption goes to the first button, which the dialog shows first.
        dialog.setUserButtons(userButton1Caption, userButton2Caption);
        dialog.setHandlers(std::move(onCloseQuery), std::move(onInit), std::move(onUserButton2),
                           std::move(onUserButton1));
        // Saved before the column list and any search, so requery has a base even without an init
        // handler.
        dialog.saveSqlText();
        dialog.setColumnList(columnList.isEmpty() ? defaultColumnList(dataset) : columnList);

        if (dialog.exec() == QDialog::Accepted) {
            const QList<FieldDef> fields = dataset.fields();
            const int row = dataset.currentRow();
            QStringList names;
            QVariantList picks;
            // Every field of the current row is returned in dataset order, with names upper-cased.
            for (int i = 0; i < fields.size(); ++i) {
                names << fields[i].name.toUpper();
                picks << dataset.value(row, i);
            }
            fieldNames = names;
            values = picks;
            picked = true;
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return picked;
}

} // namespace brindler
