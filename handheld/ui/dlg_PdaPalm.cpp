/*
 * Shows one stock-take data file in a fixed-size dialog, either for keying new lines
 * (OpenForNewData) or for editing existing ones (OpenForEdit). Each Open call goes through its
 * prepare step, which stores the open values, opens the file with openFile, shows or hides the
 * entry line, navigator and report bar, and only then runs exec. When keying, event filters on the
 * code and quantity edits drive the lookup (codeExit) and the append (quantityEnterOrTab). Both go
 * through HandheldEntry, and the appended line is then reloaded into the grid. When editing,
 * navigate works the DbfTableModel, and settleInsert decides the fate of a pending insert row
 * before moving on, closing, or starting another insert.
 */
#include "dlg_PdaPalm.h"

#include "ColumnList.h"
#include "DbfTable.h"
#include "DbfTableModel.h"
#include "HandheldGrid.h"
#include "HandheldTexts.h"
#include "LookCboDlg2.h"
#include "NumberCellDelegate.h"
#include "NumberFormat.h"
#include "PdaPalmSettings.h"
#include "ReadOnlyEdit.h"
#include "ReportTarget.h"
#include "ShellContext.h"
#include "SqlDataset.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QDoubleValidator>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace brindler::handheld {

namespace {

// Every child widget is placed by absolute geometry computed from these sizes, so changing them
// means checking each setGeometry call.
constexpr int ClientWidth = 900;
constexpr int ClientHeight = 540;
// When keying, the grid starts at 122, below the entry line (y 60 to 116); when editing, the entry
// line is hidden and the grid starts at 64. That gives a grid height of 446 − 122 = 324 or 446 −
// 64 = 382.
constexpr int GridTopNew = 122;
constexpr int GridTopEdit = 64;
constexpr int GridBottom = 446;

// A radio button's id in m_codeTypes is its index here; idClicked maps the id back through this
// array, and setCodeType searches it to check the matching button.
constexpr CodeType CodeTypeOrder[] = {CodeType::PluCode, CodeType::Barcode, CodeType::Alu};

// True only for a key press of Return, keypad Enter or Tab; key releases and other events give
// false.
bool isEnterOrTab(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab;
}

// Labels are always 18 pixels tall; the caller supplies position and width.
QLabel *smallLabel(const QString &text, QWidget *parent, int x, int y, int w)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(x, y, w, 18);
    return label;
}

} // namespace

TdlgPdaPalm::TdlgPdaPalm(ShellContext &context, TdlgPdaPalmFileList *fileList, QWidget *parent)
    : QDialog(parent), m_context(context), m_fileList(fileList)
{
    setObjectName(QStringLiteral("dlgPdaPalm"));
    setWindowTitle(tr("Data Details"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);

    m_codeTypeGroup = new QGroupBox(tr("Code Type"), this);
    m_codeTypeGroup->setGeometry(8, 4, 380, 52);
    m_codeTypes = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto *button = new QRadioButton(codeHeading(CodeTypeOrder[i]), m_codeTypeGroup);
        // The three buttons sit at x 12, 136 and 260 inside the group box.
        button->setGeometry(12 + i * 124, 22, 120, 22);
        m_codeTypes->addButton(button, i);
    }
    // Ids are 0 to 2, so CodeTypeOrder[id] is always in range.
    connect(m_codeTypes, &QButtonGroup::idClicked, this, [this](int id) { setCodeType(CodeTypeOrder[id]); });

    buildEntryLine();
    buildGrid();
    buildNavigator();
    buildReportControls();

    // FormCreate: the code type of PdaPalm.ini. A value that names none
    // leaves "Plu Code" shown and no column until the user picks one; the
    // user is told once, so that no lookup fails on a missing column.
    const QString setting = PdaPalmSettings::load(context.programFolder).sourceItemsOutput;
    m_codeHeading->setText(codeHeading(CodeType::PluCode));
    m_codeTypes->button(0)->setChecked(true);
    // codeTypeFromSetting yields an optional; only a valid type is set, and setCodeType then
    // re-checks its radio button and rebuilds the search columns.
    if (const auto type = codeTypeFromSetting(setting))
        setCodeType(*type);
    else
        m_context.userPort.message(MessageKind::Error, invalidCodeTypeMessage(setting));
    // The search list starts on its Plu Code column, whatever the setting.
    m_searchList = new SqlDataset(context.databases.db(LogicalDb::His), QString(), this);
    // The search list gets its SQL text only later, from prepareEdit or prepareNewData, once the
    // store is known.
    m_search->setLookupTable(m_searchList);
    // The lookup field is the value searchCloseUp later reads from m_search->text() as the picked
    // PluLinkID.
    m_search->setLookupField(QStringLiteral("M_PluLinkID"));
    m_search->setCaption(searchCaption());
    m_search->setDefaultMatch(context.settings.DefaultSearchMatch);
    m_search->setUserPort(&context.userPort);
    setSearchColumns();

    QString problem;
    // listingLayout reports a problem through the out parameter; the message is only informative
    // and the dialog goes on with the returned layout.
    m_layout = listingLayout(context.settings, &problem);
    if (!problem.isEmpty())
        m_context.userPort.message(MessageKind::Information, problem);
}

TdlgPdaPalm::~TdlgPdaPalm() = default;

void TdlgPdaPalm::buildEntryLine()
{
    // The whole entry line is one panel, so prepareEdit can hide it in a single call.
    m_entry = new QWidget(this);
    m_entry->setGeometry(8, 60, ClientWidth - 16, 56);
    m_codeHeading = smallLabel(QString(), m_entry, 0, 2, 90);
    QFont bold = m_codeHeading->font();
    bold.setBold(true);
    m_codeHeading->setFont(bold);
    auto *hint = smallLabel(tr("[Type CLOSE To Exit]"), m_entry, 92, 2, 160);
    hint->setStyleSheet(QStringLiteral("color: #a00000"));
    m_code = new QLineEdit(m_entry);
    m_code->setGeometry(0, 24, 220, 26);
    m_code->setMaxLength(40);
    m_search = new TLookupComboDg(m_entry);
    m_search->setGeometry(222, 24, 26, 26);
    m_search->setToolTip(tr("Search the items prepared for the stock take"));
    smallLabel(tr("DESCRIPTION"), m_entry, 254, 2, 200);
    m_description = readOnlyEdit(m_entry);
    m_description->setGeometry(254, 24, 360, 26);
    smallLabel(tr("QUANTITY"), m_entry, 620, 2, 120);
    m_quantity = new QLineEdit(m_entry);
    m_quantity->setGeometry(620, 24, 120, 26);
    m_quantity->setAlignment(Qt::AlignRight);
    // The validator uses the C locale, so the decimal separator is '.', matching quantityValue,
    // which also parses with QLocale::c(); standard notation rejects exponent forms.
    auto *validator = new QDoubleValidator(m_quantity);
    validator->setLocale(QLocale::c());
    validator->setNotation(QDoubleValidator::StandardNotation);
    m_quantity->setValidator(validator);
    smallLabel(tr("UNIT PRICE"), m_entry, 746, 2, 120);
    m_unitPrice = readOnlyEdit(m_entry);
    m_unitPrice->setGeometry(746, 24, ClientWidth - 16 - 746, 26);
    m_unitPrice->setAlignment(Qt::AlignRight);

    // Keying depends on these filters: eventFilter turns Enter, Tab and focus changes on these two
    // edits into lookups and appends.
    m_code->installEventFilter(this);
    m_quantity->installEventFilter(this);
    // Only the modified flag matters here; the combo and dataset passed by the signal are ignored.
    connect(m_search, &TLookupComboDg::closeUp, this,
            [this](TLookupComboDg *, LookupDataset *, bool modified) { searchCloseUp(modified); });
}

void TdlgPdaPalm::buildGrid()
{
    m_grid = new HandheldGrid(this);
    m_grid->setItemDelegate(new NumberCellDelegate(m_grid));
    // The initial geometry is the keying layout; prepareEdit moves the grid up.
    m_grid->setGeometry(8, GridTopNew, ClientWidth - 16, GridBottom - GridTopNew);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    // AnyKeyPressed lets typing in a cell start editing it directly.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
}

void TdlgPdaPalm::buildNavigator()
{
    m_navigatorBar = new QWidget(this);
    m_navigatorBar->setGeometry(8, GridBottom + 4, 560, 28);
    auto *row = new QHBoxLayout(m_navigatorBar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // Rows must follow the order of NavigatorButton, since the loop casts the index i to that enum
    // for navigate.
    const struct {
        const char *text;
        const char *tip;
    } buttons[NavigatorButtonCount] = {
        {"|<", QT_TR_NOOP("First record")},
        {"<<", QT_TR_NOOP("Prior 10 records")},
        {"<", QT_TR_NOOP("Prior record")},
        {">", QT_TR_NOOP("Next record")},
        {">>", QT_TR_NOOP("Next 10 records")},
        {">|", QT_TR_NOOP("Last record")},
        {"+", QT_TR_NOOP("Insert record")},
        {"-", QT_TR_NOOP("Delete record")},
        {QT_TR_NOOP("Edit"), QT_TR_NOOP("Edit record")},
        {QT_TR_NOOP("Post"), QT_TR_NOOP("Post edit")},
        {QT_TR_NOOP("Cancel"), QT_TR_NOOP("Cancel edit")},
        {QT_TR_NOOP("Refresh"), QT_TR_NOOP("Refresh data")},
    };
    for (int i = 0; i < NavigatorButtonCount; ++i) {
        auto *button = new QToolButton(m_navigatorBar);
        button->setText(tr(buttons[i].text));
        button->setToolTip(tr(buttons[i].tip));
        // The buttons never take focus, so keyboard focus stays in the grid; navigate also hands
        // focus back to it.
        button->setFocusPolicy(Qt::NoFocus);
        // The six move buttons, those before Insert, are 30 pixels wide; the rest are 34.
        button->setMinimumWidth(i < Insert ? 30 : 34);
        row->addWidget(button);
        m_navigator[i] = button;
        connect(button, &QToolButton::clicked, this, [this, i] { navigate(NavigatorButton(i)); });
    }
    row->addStretch();
    // The record count is a child of the dialog, not of the bar, placed at the right end of the
    // same row.
    m_recordCount = new QLabel(this);
    m_recordCount->setGeometry(ClientWidth - 248, GridBottom + 4, 240, 28);
    m_recordCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TdlgPdaPalm::buildReportControls()
{
    m_reportBar = new QWidget(this);
    // The report bar sits along the bottom edge, at y 540 − 52 = 488.
    m_reportBar->setGeometry(8, ClientHeight - 52, ClientWidth - 16, 44);
    smallLabel(tr("With :"), m_reportBar, 0, 12, 44);
    m_withPrice = new QCheckBox(tr("Unit Price"), m_reportBar);
    m_withPrice->setGeometry(48, 10, 110, 24);
    m_withCost = new QCheckBox(tr("Unit Cost"), m_reportBar);
    m_withCost->setGeometry(160, 10, 110, 24);
    m_withCertify = new QCheckBox(tr("Certify Line"), m_reportBar);
    m_withCertify->setGeometry(272, 10, 120, 24);
    // All three report options start checked.
    for (QCheckBox *box : {m_withPrice, m_withCost, m_withCertify})
        box->setChecked(true);
    m_preview = new QPushButton(tr("Preview"), m_reportBar);
    // Positions count back from the bar's right edge: with a width of 884, Preview is at 614,
    // Print at 706 and Close at 798.
    m_preview->setGeometry(m_reportBar->width() - 270, 8, 86, 30);
    m_print = new QPushButton(tr("Print"), m_reportBar);
    m_print->setGeometry(m_reportBar->width() - 178, 8, 86, 30);
    m_close = new QPushButton(tr("Close"), m_reportBar);
    m_close->setGeometry(m_reportBar->width() - 86, 8, 86, 30);
    // None of the three becomes an auto-default button, so Enter does not activate them.
    m_preview->setAutoDefault(false);
    m_print->setAutoDefault(false);
    m_close->setAutoDefault(false);
    connect(m_preview, &QPushButton::clicked, this, &TdlgPdaPalm::onPreviewClicked);
    connect(m_print, &QPushButton::clicked, this, &TdlgPdaPalm::onPrintClicked);
    // Close rejects, which runs through the overridden done() and its settling of pending edits.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

void TdlgPdaPalm::setCodeType(CodeType type)
{
    // Besides storing the type, this keeps the heading, the checked radio button and the search
    // columns in step, also when the type comes from the settings file.
    m_codeType = type;
    m_codeHeading->setText(codeHeading(type));
    for (int i = 0; i < 3; ++i)
        if (CodeTypeOrder[i] == type)
            m_codeTypes->button(i)->setChecked(true);
    setSearchColumns();
}

void TdlgPdaPalm::setSearchColumns()
{
    // The method returns early while no search combo exists yet.
    if (!m_search)
        return;
    // Only the chosen code column is offered; before any choice, Plu Code.
    const CodeType shown = m_codeType.value_or(CodeType::PluCode);
    // The code column name is upper-cased. Plu Code gets width 14 and the other code types 18, and
    // an Alu column is titled "Alu" rather than with its heading.
    const QString codeField = codeColumn(shown).toUpper();
    const int codeWidth = shown == CodeType::PluCode ? 14 : 18;
    const QString codeTitle = shown == CodeType::Alu ? tr("Alu") : codeHeading(shown);
    m_search->setSelected({
        columnLine(codeField, codeWidth, codeTitle),
        columnLine(QStringLiteral("M_DESC"), 36, tr("Description")),
        columnLine(QStringLiteral("M_BRAND"), 8, tr("Brand")),
        columnLine(QStringLiteral("M_CATEGORY"), 8, tr("Category")),
        columnLine(QStringLiteral("M_GROUP"), 8, tr("Group")),
        columnLine(QStringLiteral("M_DEPARTMENT"), 8, tr("Department")),
        columnLine(QStringLiteral("M_SHELF"), 20, tr("Shelf")),
    });
}

LookupDataset &TdlgPdaPalm::searchList() const
{
    return *m_searchList;
}

void TdlgPdaPalm::storeValues(const HandheldOpenValues &values)
{
    m_values = values;
    // For example, the title becomes the caption followed by " [", the path with native
    // separators, and "]".
    setWindowTitle(values.caption + QStringLiteral(" [") + QDir::toNativeSeparators(values.path()) +
                   QLatin1Char(']'));
    // The count stays blank until openFile refreshes it.
    m_recordCount->clear();
}

bool TdlgPdaPalm::openFile(bool emptyFirst)
{
    // The grid is detached before the model is deleted, so the view never points at a freed model.
    // If opening fails, both m_model and m_file stay null and the prepare steps return before
    // touching them.
    m_grid->setModel(nullptr);
    delete m_model;
    m_model = nullptr;
    m_file.reset();
    try {
        // Keying empties the file at that path first, so each keying session starts with no
        // records.
        if (emptyFirst)
            DbfTable::empty(m_values.path());
        m_file = std::make_unique<DbfTable>(m_values.path());
    } catch (const DbfError &error) {
        m_context.userPort.message(MessageKind::Error, error.message());
        return false;
    }
    const Settings &settings = m_context.settings;
    // Each entry gives the field name, the heading, the width in characters and the number
    // picture, if any.
    m_model = new DbfTableModel(*m_file,
                                {{QStringLiteral("CODE"), tr("CODE"), 30, {}},
                                 {QStringLiteral("DESCRIP"), tr("DESCRIPTION"), 50, {}},
                                 {QStringLiteral("QUANTITY"), tr(" QUANTITY"), 11, settings.QuantityPicture},
                                 {QStringLiteral("PRICE"), tr("PRICE"), 11, settings.AmountPicture},
                                 {QStringLiteral("COST"), tr("COST"), 11, settings.CostPicture},
                                 {QStringLiteral("UPDATED"), tr("UPDATED"), 9, {}}},
                                this);
    m_model->setErrorHandler([this](const QString &text) { showError(text); });
    m_grid->setModel(m_model);
    const int charWidth = m_grid->fontMetrics().averageCharWidth();
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_grid->setColumnWidth(c, m_model->columns()[c].width * charWidth + 8);
    // The connection is made on each new model; the previous model, and with it its connection,
    // was deleted above.
    connect(m_model, &DbfTableModel::recordsChanged, this, &TdlgPdaPalm::refreshRecordCount);
    // Leaving the row being inserted settles it, as leaving an edited cell
    // writes the cell.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                // A pending insert is settled only when the current row actually leaves it. The
                // call is queued so it runs after the selection change has finished, not inside
                // the selection model's signal.
                if (previous.isValid() && m_model->isInsertRow(previous.row()) &&
                    (!current.isValid() || current.row() != previous.row()))
                    QMetaObject::invokeMethod(this, [this] { settleInsert(); }, Qt::QueuedConnection);
            });
    refreshRecordCount();
    return true;
}

void TdlgPdaPalm::refreshRecordCount()
{
    // Without an open file, the count shows zero.
    const int count = m_file ? m_file->recordCount() : 0;
    m_recordCount->setText(recordCountCaption() + QLatin1Char(' ') +
                           FormatFloat(RecordCountPicture, count, QLocale::c()));
}

bool TdlgPdaPalm::prepareEdit(const HandheldOpenValues &values)
{
    // The mode is set first because codeExit and keyPressEvent both branch on it.
    m_mode = Mode::Edit;
    storeValues(values);
    if (!openFile(false))
        return false;
    m_entry->hide();
    // In edit mode the grid takes the space of the hidden entry line.
    m_grid->setGeometry(8, GridTopEdit, ClientWidth - 16, GridBottom - GridTopEdit);
    m_model->setEditable(true);
    m_grid->setEnabled(true);
    m_grid->setColumnHidden(m_model->columnOf(QStringLiteral("COST")), false);
    m_navigatorBar->show();
    m_reportBar->show();
    // The code type is fixed while editing.
    m_codeTypeGroup->setEnabled(false);
    // An empty file leaves no current index; navigate then works from row 0, column 0.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    m_searchList->setSqlText(HandheldEntry::searchListSql(values.store));
    m_grid->setFocus();
    return true;
}

bool TdlgPdaPalm::prepareNewData(const HandheldOpenValues &values)
{
    m_mode = Mode::NewData;
    storeValues(values);
    if (!openFile(true))
        return false;
    m_entry->show();
    // When keying, the grid is read-only and disabled; lines enter only through the entry line.
    m_model->setEditable(false);
    m_grid->setEnabled(false);
    m_grid->setColumnHidden(m_model->columnOf(QStringLiteral("COST")), true);
    m_grid->setColumnHidden(m_model->columnOf(QStringLiteral("UPDATED")), true);
    m_navigatorBar->hide();
    m_reportBar->hide();
    m_codeTypeGroup->setEnabled(true);
    m_searchList->setSqlText(HandheldEntry::searchListSql(values.store));
    clearEntryLine();
    m_code->setFocus();
    return true;
}

int TdlgPdaPalm::OpenForEdit(const HandheldOpenValues &values)
{
    // exec runs only if the file opened; otherwise the dialog is never shown and Rejected is
    // returned.
    return prepareEdit(values) ? exec() : QDialog::Rejected;
}

int TdlgPdaPalm::OpenForNewData(const HandheldOpenValues &values)
{
    return prepareNewData(values) ? exec() : QDialog::Rejected;
}

bool TdlgPdaPalm::settleInsert()
{
    // Returns true when nothing is pending, and cancels an insert row nobody changed. It returns
    // false only when posting throws; the error is shown and the row stays pending, which stops
    // navigate's Insert from starting another.
    if (!m_model || !m_model->isInserting())
        return true;
    if (!m_model->insertModified()) {
        m_model->cancelInsert();
        return true;
    }
    try {
        m_model->postInsert();
        return true;
    } catch (const DbfError &error) {
        showError(error.message());
        return false;
    }
}

void TdlgPdaPalm::done(int result)
{
    // A cell editor still open and a pending insert are both written before closing; the result of
    // settleInsert is not checked here.
    if (m_grid->isEditing())
        m_grid->postEdit();
    settleInsert();
    QDialog::done(result);
    // The model and file are released after closing, so the next Open rebuilds them through
    // openFile.
    m_grid->setModel(nullptr);
    delete m_model;
    m_model = nullptr;
    m_file.reset();
}

void TdlgPdaPalm::keyPressEvent(QKeyEvent *event)
{
    // Keying a stock take is left by typing CLOSE (or the close box), so
    // that a stray Escape from a scanner does not end it; editing closes
    // on Escape.
    if (event->key() == Qt::Key_Escape && m_mode == Mode::NewData) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TdlgPdaPalm::showError(const QString &text)
{
    m_context.userPort.message(MessageKind::Error, text);
}

// ---- the entry line -----------------------------------------------------

void TdlgPdaPalm::clearEntryLine()
{
    // Clearing m_lookedUpCode makes the next typed code trigger a fresh lookup.
    m_line = EntryLine{};
    m_lookedUpCode.clear();
    m_code->clear();
    m_description->clear();
    // Quantity and price are reset to zero, formatted with the settings' pictures.
    m_quantity->setText(FormatFloat(m_context.settings.QuantityPicture, 0, QLocale::c()));
    m_unitPrice->setText(FormatFloat(m_context.settings.AmountPicture, 0, QLocale::c()));
}

void TdlgPdaPalm::showLine(const LookupResult &result)
{
    m_line = result.line;
    m_code->setText(result.line.code);
    // codeExit skips the lookup while the edit still holds this code, so a second focus-out does
    // not look the same code up again.
    m_lookedUpCode = result.line.code;
    m_description->setText(result.line.description);
    m_unitPrice->setText(FormatFloat(m_context.settings.AmountPicture, result.line.unitPrice, QLocale::c()));
}

double TdlgPdaPalm::quantityValue() const
{
    // Commas are removed as thousands separators before parsing in the C locale: "1,250.5" gives
    // 1250.5, and text that does not parse gives 0.
    return QLocale::c().toDouble(m_quantity->text().trimmed().remove(QLatin1Char(',')));
}

bool TdlgPdaPalm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_code) {
        // Enter and Tab are consumed, so Tab does not move focus by itself and Enter does not
        // reach the dialog.
        if (isEnterOrTab(event)) {
            codeEnterOrTab();
            return true;
        }
        // Leaving the code edit by any means, such as a mouse click, also runs the lookup.
        if (event->type() == QEvent::FocusOut)
            codeExit();
    } else if (watched == m_quantity) {
        if (isEnterOrTab(event)) {
            quantityEnterOrTab();
            return true;
        }
        if (event->type() == QEvent::FocusIn) {
            // A quantity cannot be entered without a code; focus is sent back to the code edit.
            if (m_code->text().isEmpty())
                m_code->setFocus();
            else
                m_quantity->selectAll();
        }
        if (event->type() == QEvent::FocusOut)
            clearEntryLine();  // a line left without Enter is dropped
    }
    return QDialog::eventFilter(watched, event);
}

void TdlgPdaPalm::codeEnterOrTab()
{
    // An empty code is ignored.
    if (m_code->text().isEmpty())
        return;
    // Looked up here rather than only when the focus leaves: a scanner's
    // Enter must not depend on the window being active.
    codeExit();
    // Focus moves on only after a successful lookup: a failure clears the text, a different code
    // no longer equals m_lookedUpCode, and after CLOSE the dialog is no longer visible.
    if (isVisible() && !m_code->text().isEmpty() && m_code->text() == m_lookedUpCode)
        m_quantity->setFocus();
}

void TdlgPdaPalm::codeExit()
{
    // m_inCodeExit is set while a lookup or a pick is being shown, so focus events raised during
    // it do not start a nested lookup; in edit mode no lookup happens at all.
    if (m_inCodeExit || m_mode != Mode::NewData)
        return;
    const QString code = m_code->text();
    if (code.isEmpty() || code == m_lookedUpCode)
        return;
    // The code is upper-cased before the comparison, so "close" ends keying too.
    if (code.toUpper() == CloseWord) {
        reject();
        return;
    }
    if (!m_codeType) {
        // The user was told at opening which code types exist.
        clearEntryLine();
        m_codeTypeGroup->setFocus();
        return;
    }
    m_inCodeExit = true;
    // When the file list allows searching all items, its price level is used; otherwise the level
    // of the opened values is used.
    const bool allItems = m_fileList && m_fileList->searchAllItems();
    const QString level = allItems && m_fileList ? m_fileList->priceLevel() : m_values.priceLevel;
    try {
        const HandheldEntry entry(m_context.databases, m_values.store, level);
        const LookupResult result =
            entry.lookUpCode(code, *m_codeType, allItems ? ItemScope::AllItems : ItemScope::PreparedItems);
        // Any outcome other than Found shows its message, clears the line and returns focus to the
        // code.
        if (result.outcome == LookupOutcome::Found) {
            showLine(result);
        } else {
            showError(result.message());
            clearEntryLine();
            m_code->setFocus();
        }
    } catch (const std::exception &error) {
        showError(QString::fromStdString(error.what()));
        clearEntryLine();
        m_code->setFocus();
    }
    m_inCodeExit = false;
}

void TdlgPdaPalm::quantityEnterOrTab()
{
    // The looked-up line is completed with the code text and the parsed quantity.
    m_line.code = m_code->text();
    m_line.quantity = quantityValue();
    try {
        // appendLine reports whether a line was written; only then are the grid and count
        // refreshed.
        if (HandheldEntry::appendLine(*m_file, m_line)) {
            m_model->reload();
            m_grid->scrollToBottom();
            refreshRecordCount();
        }
    } catch (const DbfError &error) {
        showError(error.message());
    }
    // The entry line is cleared in every case, including after a write error, ready for the next
    // code.
    clearEntryLine();
    m_code->setFocus();
}

void TdlgPdaPalm::searchCloseUp(bool modified)
{
    // An unmodified close-up means nothing was picked, and the line is reset.
    if (!modified) {
        clearEntryLine();
        m_code->setFocus();
        return;
    }
    const QString pluLinkId = m_search->text();
    try {
        const HandheldEntry entry(m_context.databases, m_values.store, m_values.priceLevel);
        // A pick is looked up with the chosen code type, or Plu Code when none is set, and always
        // with the price level of the opened values.
        const LookupResult result = entry.lookUpPicked(pluLinkId, m_codeType.value_or(CodeType::PluCode));
        if (result.outcome != LookupOutcome::Found) {
            showError(result.message());
            clearEntryLine();
            m_code->setFocus();
            return;
        }
        m_inCodeExit = true;  // the code came from the pick: no second lookup
        showLine(result);
        // An empty code means the picked item has nothing for the chosen code type, so focus stays
        // on the code edit.
        if (result.line.code.isEmpty())
            m_code->setFocus();
        else
            m_quantity->setFocus();
        m_inCodeExit = false;
    } catch (const std::exception &error) {
        m_inCodeExit = false;
        showError(QString::fromStdString(error.what()));
        clearEntryLine();
        m_code->setFocus();
    }
}

// ---- edit mode ----------------------------------------------------------

void TdlgPdaPalm::navigate(NavigatorButton which)
{
    // There is no model when the file failed to open.
    if (!m_model)
        return;
    const int rows = m_model->rowCount();
    const QModelIndex at = m_grid->currentIndex();
    const int row = at.isValid() ? at.row() : 0;
    const int column = at.isValid() ? at.column() : 0;
    // Targets are clamped to the rows present. For example, with 25 rows at row 20, Next 10 asks
    // for 30 and lands on 24; with no rows nothing moves.
    auto moveTo = [&](int target) {
        if (rows > 0)
            m_grid->setCurrentIndex(m_model->index(std::clamp(target, 0, rows - 1), column));
    };
    switch (which) {
    case First: moveTo(0); break;
    case PriorPage: moveTo(row - 10); break;
    case Prior: moveTo(row - 1); break;
    case Next: moveTo(row + 1); break;
    case NextPage: moveTo(row + 10); break;
    case Last: moveTo(rows - 1); break;
    case Insert: {
        // A pending cell edit is written and any earlier insert settled first, so at most one
        // insert row exists at a time.
        m_grid->postEdit();
        if (!settleInsert())
            break;
        // beginInsert returns the new row, and its first cell opens for editing.
        const int added = m_model->beginInsert();
        m_grid->setCurrentIndex(m_model->index(added, 0));
        m_grid->edit(m_grid->currentIndex());
        break;
    }
    case Delete:
        // A pending insert row is simply discarded, without asking.
        if (at.isValid() && m_model->isInsertRow(row)) {
            m_grid->cancelEdit();
            m_model->cancelInsert();
            moveTo(row);
        } else if (at.isValid() && m_context.userPort.confirm(tr("Delete record?"))) {
            try {
                m_grid->cancelEdit();
                m_model->deleteRecord(row);
                moveTo(row);
            } catch (const DbfError &error) {
                showError(error.message());
            }
        }
        break;
    case EditRecord:
        if (at.isValid())
            m_grid->edit(at);
        break;
    case Post:
        m_grid->postEdit();
        try {
            // Post writes the cell editor, then the pending insert row; a write error is only
            // shown.
            m_model->postInsert();
        } catch (const DbfError &error) {
            showError(error.message());
        }
        break;
    case Cancel:
        m_grid->cancelEdit();
        if (m_model->isInserting()) {
            m_model->cancelInsert();
            moveTo(row);
        }
        break;
    case Refresh:
        m_grid->cancelEdit();
        // Refresh drops any pending insert and reopens the file without emptying it, returning to
        // the same row where it still exists.
        m_model->cancelInsert();
        if (openFile(false))
            moveTo(row);
        break;
    // The count entry is not a button and does nothing.
    case NavigatorButtonCount: break;
    }
    // Every button returns focus to the grid.
    m_grid->setFocus();
}

report::Report TdlgPdaPalm::listingReport() const
{
    // The layout is copied, so m_layout stays unchanged between reports.
    report::ReportLayout layout = m_layout;
    // The heading gets the store, the store description from the file list when there is one, the
    // file path and the shown code heading.
    fillHeading(layout, {m_values.store, m_fileList ? m_fileList->storeDescription() : QString(), m_values.path(),
                         m_codeHeading->text()});
    applySwitches(layout, {m_withPrice->isChecked(), m_withCost->isChecked(), m_withCertify->isChecked()});
    report::Report result(std::move(layout), m_file ? listingData(*m_file) : report::ReportData());
    // Pages are cached only when the setting is exactly "T".
    result.setCachePages(m_context.settings.ReportCachePages == QLatin1String("T"));
    return result;
}

void TdlgPdaPalm::onPreviewClicked()
{
    // An open cell edit is written first, so the report includes it.
    m_grid->postEdit();
    report::previewReport(listingReport(), reportTarget(m_context.settings), this);
}

void TdlgPdaPalm::onPrintClicked()
{
    m_grid->postEdit();
    report::printReport(listingReport(), reportTarget(m_context.settings), this);
}

} // namespace brindler::handheld
