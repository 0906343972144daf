/*
 * Builds and runs the price presetting dialog. The constructor lays out a price level lookup, one
 * radio button and value edit per task, the date and time window, and a filter panel that picks
 * items either by PLU range or by four code ranges. The first show fills in the defaults.
 * request() collects every input into a PresetRequest, which Preview, Labels and OK each pass to a
 * new PricePreset job built from the same databases, settings, port and stock log. During OK the
 * dialog is also the job's Progress sink, so stageStarted, stepped and stageEnded drive the bar
 * and status line.
 */
#include "dlg_PricePreset.h"

#include "Databases.h"
#include "DateTimeBoxes.h"
#include "LookCboDlg2.h"
#include "LookupBox.h"
#include "PresetRanges.h"
#include "PricePresetNumberEdit.h"
#include "PricePresetTexts.h"
#include "PriceLevelList.h"
#include "PriceRunLabels.h"
#include "Settings.h"
#include "ShelfLabelPreview.h"
#include "SqlDataset.h"
#include "UserPort.h"
#include "dlg_Note.h"
#include "dlg_PreviewPrice.h"

#include <QCoreApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace brindler {

namespace {

using pricing::PriceTask;

// Parallel tables indexed 0 to 3: a row's label and its master table. The index order is the same
// one used by m_codeFrom, m_codeTo and the four ranges that request() fills (brand, category,
// group, department).
const char *const CodeLists[] = {"Brand", "Category", "Group", "Department"};
const char *const CodeTables[] = {"Mas_Brand", "Mas_Category", "Mas_Group", "Mas_Department"};

// Lookup list shared by both PLU combos through one SqlDataset. The "\r\n" separators are part of
// the statement text.
QString pluListSql()
{
    return QStringLiteral("Select\r\nM_PluCode, M_Desc, M_ODesc, M_Color, M_Size\r\nFrom Mas_Stock");
}

} // namespace

// m_ini is read in the initializer list, before any widget exists, because buildFilter reads
// m_ini.defaultMatch. The level and code box queries run during construction.
TdlgPricePreset::TdlgPricePreset(Databases &databases, const Settings &settings, UserPort &port,
                                 const QString &programFolder, QWidget *parent)
    : QDialog(parent), m_databases(databases), m_settings(settings), m_port(port),
      m_ini(pricing::PresetIniValues::read(programFolder))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *levelLabel = new QLabel(tr("Select A Price Level :-"), this);
    m_level = new LookupBox(this);
    m_level->addColumn(QStringLiteral("M_CODE"), 8, QCoreApplication::translate("LookupBox", "Code"));
    m_level->addColumn(QStringLiteral("M_DESC"), 20, QCoreApplication::translate("LookupBox", "Description"));
    m_level->addColumn(QStringLiteral("M_ODESC"), 20, QCoreApplication::translate("LookupBox", "Other Description"));
    m_level->setValueField(QStringLiteral("M_CODE"));
    m_level->setQuery(databases.db(LogicalDb::App), pricing::priceLevelListSql());
    // Starts with no level chosen; Preview, Labels and OK check for that through the job.
    m_level->setValue(QString());
    m_level->setMinimumWidth(200);
    levelLabel->setBuddy(m_level);
    auto *levelRow = new QHBoxLayout;
    levelRow->addWidget(levelLabel);
    levelRow->addWidget(m_level);
    levelRow->addStretch();

    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(false);
    m_progress->hide();
    // Hidden until a run's first stage starts; stageStarted shows it.
    m_status = new QLabel(pricing::texts::updatingIdle(), this);
    m_status->setAlignment(Qt::AlignCenter);
    m_status->hide();

    m_note = new QPushButton(tr("Note"), this);
    m_runs = new QPushButton(tr("Runs..."), this);
    m_labels = new QPushButton(tr("Labels"), this);
    connect(m_labels, &QPushButton::clicked, this, &TdlgPricePreset::onLabelsClicked);
    m_preview = new QPushButton(tr("Preview"), this);
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(tr("Cancel"), this);
    connect(m_note, &QPushButton::clicked, this, &TdlgPricePreset::onNoteClicked);
    connect(m_preview, &QPushButton::clicked, this, &TdlgPricePreset::onPreviewClicked);
    connect(m_ok, &QPushButton::clicked, this, &TdlgPricePreset::onOkClicked);
    // Cancel is the only button that closes the dialog with a result. OK leaves it open and
    // reports in m_result.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_result = new QLabel(this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_note);
    buttons->addWidget(m_runs);
    buttons->addWidget(m_labels);
    // Stretch factor 1 gives the result label all spare width, which pushes Preview, OK and Cancel
    // to the right.
    buttons->addWidget(m_result, 1);
    buttons->addWidget(m_preview);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *middle = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    // The build calls create the members that setTabOrderTopToBottom and the size policy loop
    // below dereference, so they must run first.
    left->addWidget(buildTasks());
    left->addWidget(buildWindow());
    left->addStretch();
    middle->addLayout(left);
    middle->addWidget(buildFilter(), 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(levelRow);
    layout->addLayout(middle);
    layout->addWidget(m_progress);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    // The dialog takes its layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // One size whatever shows: the filter ranges and the run's gauge keep
    // their room while hidden, so nothing moves under the pointer.
    for (QWidget *keepsRoom : {m_filterPanel, static_cast<QWidget *>(m_progress), static_cast<QWidget *>(m_status)}) {
        QSizePolicy policy = keepsRoom->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        keepsRoom->setSizePolicy(policy);
    }
    // Runs only after every widget exists, because the chain dereferences each one.
    setTabOrderTopToBottom();

    // Checks the default task's button and applies its enabling. onPluCodeClicked then applies the
    // unchecked PLU box: code ranges enabled, PLU combos disabled. Dates, times and the To values
    // are filled later, in onShown.
    setTask(PriceTask::OfferPriceByPercent);
    onPluCodeClicked();
}

// Follows the visual order: the level box, all radio buttons, all value edits, the window fields,
// the filter, the PLU range, then each code list's From and To in turn, then Note, Preview, OK and
// Cancel.
void TdlgPricePreset::setTabOrderTopToBottom()
{
    QList<QWidget *> order{m_level};
    for (QRadioButton *button : m_taskButtons)
        order << button;
    for (PricePresetNumberEdit *value : m_values)
        order << value;
    order << m_dateFrom << m_dateActive << m_dateTo << m_timeFrom << m_timeActive << m_timeTo << m_filter
          << m_pluCode << m_pluFrom << m_pluTo;
    for (int list = 0; list < 4; ++list)
        order << m_codeFrom[list] << m_codeTo[list];
    order << m_note << m_preview << m_ok << m_cancel;
    // Links each widget to the one before it, so a list of n widgets makes n-1 links.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

TdlgPricePreset::~TdlgPricePreset() = default;

// Makes one grid row per task index t. The button's id in m_tasks is t, so task() can map
// checkedId straight back to PriceTask(t). Rate tasks get the rate picture and decimals; every
// other task gets the amount picture and decimals.
QGroupBox *TdlgPricePreset::buildTasks()
{
    auto *group = new QGroupBox(tr("Task Functions"), this);
    auto *grid = new QGridLayout(group);
    m_tasks = new QButtonGroup(this);
    for (int t = 0; t < pricing::PriceTaskCount; ++t) {
        const auto task = PriceTask(t);
        m_taskButtons[t] = new QRadioButton(
            QCoreApplication::translate("PriceTask", qUtf8Printable(pricing::priceTaskCaption(task))), group);
        m_tasks->addButton(m_taskButtons[t], t);
        auto *label = new QLabel(
            QCoreApplication::translate("PriceTask", qUtf8Printable(pricing::priceTaskInputCaption(task))), group);
        m_values[t] = new PricePresetNumberEdit(group);
        m_values[t]->setMinimumWidth(110);
        if (pricing::takesRate(task))
            m_values[t]->setPicture(m_settings.RatePicture, m_settings.RateDecimals);
        else
            m_values[t]->setPicture(m_settings.AmountPicture, m_settings.AmountDecimals);
        label->setBuddy(m_values[t]);
        grid->addWidget(m_taskButtons[t], t, 0);
        grid->addWidget(label, t, 1);
        grid->addWidget(m_values[t], t, 2);
    }
    // idClicked fires only on user clicks, which is why setTask calls onTaskClicked itself.
    connect(m_tasks, &QButtonGroup::idClicked, this, [this] { onTaskClicked(); });
    return group;
}

QGroupBox *TdlgPricePreset::buildWindow()
{
    auto *group = new QGroupBox(this);
    auto *grid = new QGridLayout(group);
    m_dateFrom = new DateBox(group, QStringLiteral("dd/MM/yyyy"));
    m_dateTo = new DateBox(group, QStringLiteral("dd/MM/yyyy"));
    m_timeFrom = new TimeBox(group);
    m_timeTo = new TimeBox(group);
    m_dateActive = new QCheckBox(group);
    m_timeActive = new QCheckBox(group);
    m_dateActive->setToolTip(tr("The offer applies between the dates only"));
    m_timeActive->setToolTip(tr("The offer applies between the times only"));
    // Lays out one row in columns: 0 From label, 1 From edit, 2 active check box, 3 To label, 4 To
    // edit.
    const auto row = [&](int r, const QString &from, QWidget *fromEdit, QCheckBox *active, const QString &to,
                         QWidget *toEdit) {
        auto *fromLabel = new QLabel(from, group);
        fromLabel->setBuddy(fromEdit);
        auto *toLabel = new QLabel(to, group);
        toLabel->setBuddy(toEdit);
        grid->addWidget(fromLabel, r, 0);
        grid->addWidget(fromEdit, r, 1);
        grid->addWidget(active, r, 2);
        grid->addWidget(toLabel, r, 3);
        grid->addWidget(toEdit, r, 4);
    };
    row(0, tr("Date From"), m_dateFrom, m_dateActive, tr("Date To"), m_dateTo);
    row(1, tr("Time From"), m_timeFrom, m_timeActive, tr("Time To"), m_timeTo);
    return group;
}

// Builds a lookup over a master table ordered by M_Code, so its last row holds the highest code;
// onShown relies on this. The table name comes only from CodeTables.
LookupBox *TdlgPricePreset::codeBox(const QString &table, QWidget *parent)
{
    auto *box = new LookupBox(parent);
    box->addColumn(QStringLiteral("M_CODE"), 8, QCoreApplication::translate("LookupBox", "Code"));
    box->addColumn(QStringLiteral("M_DESC"), 30, QCoreApplication::translate("LookupBox", "Description"));
    box->addColumn(QStringLiteral("M_ODESC"), 30, QCoreApplication::translate("LookupBox", "Other Description"));
    box->setValueField(QStringLiteral("M_CODE"));
    box->setQuery(m_databases.db(LogicalDb::App), QStringLiteral("Select * From ") + table +
                                                      QStringLiteral(" Order By M_Code"));
    box->setValue(QString());
    box->setMinimumWidth(110);
    return box;
}

QWidget *TdlgPricePreset::buildFilter()
{
    auto *group = new QGroupBox(this);
    auto *outer = new QVBoxLayout(group);
    m_filter = new QCheckBox(tr("Filter"), group);
    // The filter starts checked, so the panel is visible. m_pluCode starts unchecked.
    m_filter->setChecked(true);
    outer->addWidget(m_filter);
    m_filterPanel = new QWidget(group);
    outer->addWidget(m_filterPanel);
    outer->addStretch();
    // toggled fires on setChecked as well as on clicks, so setting these boxes in code updates the
    // panel too.
    connect(m_filter, &QCheckBox::toggled, this, [this] { onFilterClicked(); });

    auto *grid = new QGridLayout(m_filterPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    m_pluCode = new QCheckBox(tr("Plu Code"), m_filterPanel);
    connect(m_pluCode, &QCheckBox::toggled, this, [this] { onPluCodeClicked(); });
    m_pluList = new SqlDataset(m_databases.db(LogicalDb::App), pluListSql(), this);
    m_pluFrom = new TLookupComboDg(m_filterPanel);
    m_pluTo = new TLookupComboDg(m_filterPanel);
    for (TLookupComboDg *plu : {m_pluFrom, m_pluTo}) {
        plu->setLookupTable(m_pluList);
        plu->setLookupField(QStringLiteral("M_PluCode"));
        plu->setCaption(defaultLookupCaption());
        plu->setDefaultMatch(m_ini.defaultMatch);
        plu->setUserPort(&m_port);
        // A PLU code typed into either combo is limited to 15 characters.
        plu->setMaxLength(15);
        plu->setMinimumWidth(130);
    }
    grid->addWidget(m_pluCode, 0, 0);
    grid->addWidget(m_pluFrom, 0, 1);
    grid->addWidget(new QLabel(tr("To"), m_filterPanel), 0, 2);
    grid->addWidget(m_pluTo, 0, 3);
    // Code list rows are 1 to 4, below the PLU row at 0.
    for (int list = 0; list < 4; ++list) {
        auto *label = new QLabel(QLatin1String(CodeLists[list]), m_filterPanel);
        m_codeFrom[list] = codeBox(QLatin1String(CodeTables[list]), m_filterPanel);
        m_codeTo[list] = codeBox(QLatin1String(CodeTables[list]), m_filterPanel);
        label->setBuddy(m_codeFrom[list]);
        grid->addWidget(label, list + 1, 0);
        grid->addWidget(m_codeFrom[list], list + 1, 1);
        grid->addWidget(new QLabel(tr("To"), m_filterPanel), list + 1, 2);
        grid->addWidget(m_codeTo[list], list + 1, 3);
    }
    return group;
}

// Returns exec()'s code. Only Cancel or closing the window ends it, with Rejected.
int TdlgPricePreset::openFor(const QString &caption)
{
    setWindowTitle(caption);
    return exec();
}

// showEvent runs on every show. The m_shown guard applies the defaults once, so hiding and showing
// again keeps the user's entries.
void TdlgPricePreset::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        onShown();
    }
}

void TdlgPricePreset::onShown()
{
    m_dateFrom->setDate(QDate::currentDate());
    m_dateTo->setDate(QDate::currentDate());
    m_timeFrom->setTime(QTime(0, 0));
    m_timeTo->setTime(QTime(23, 59));
    // The To boxes reach the highest code of their lists; the From boxes stay empty.
    m_pluTo->setText(pricing::highestPluCode(m_databases.db(LogicalDb::App)));
    // An empty list leaves the To box empty.
    for (LookupBox *to : m_codeTo)
        to->setValue(to->rowCount() > 0 ? to->valueAt(to->rowCount() - 1) : QString());
    // Runs again so the current task's enabling and focus are applied now that the window is
    // showing.
    onTaskClicked();
}

// checkedId is -1 when no button is checked; that case falls back to the constructor's default
// task.
pricing::PriceTask TdlgPricePreset::task() const
{
    const int id = m_tasks->checkedId();
    return id < 0 ? PriceTask::OfferPriceByPercent : PriceTask(id);
}

// int(task) must be below PriceTaskCount. setChecked does not emit idClicked, so the enabling is
// applied here directly.
void TdlgPricePreset::setTask(PriceTask task)
{
    m_taskButtons[int(task)]->setChecked(true);
    onTaskClicked();
}

// Enabled inputs get the dialog's tooltip background color and disabled ones its button color, so
// the field that matters stands out.
void TdlgPricePreset::paintInput(QWidget *input, bool enabled)
{
    input->setEnabled(enabled);
    QPalette palette = input->palette();
    palette.setColor(QPalette::Base, this->palette().color(enabled ? QPalette::ToolTipBase : QPalette::Button));
    input->setPalette(palette);
}

// Only the checked task's value edit is enabled. The date and time pickers and their check boxes
// are enabled only for offer tasks, meaning those that are not unit price tasks. Focus goes to
// Date From for an offer, otherwise to the task's value edit.
void TdlgPricePreset::onTaskClicked()
{
    const PriceTask current = task();
    for (int t = 0; t < pricing::PriceTaskCount; ++t)
        paintInput(m_values[t], t == int(current));
    const bool offer = !pricing::isUnitPriceTask(current);
    for (QWidget *picker : {static_cast<QWidget *>(m_dateFrom), static_cast<QWidget *>(m_dateTo),
                            static_cast<QWidget *>(m_timeFrom), static_cast<QWidget *>(m_timeTo)})
        paintInput(picker, offer);
    m_dateActive->setEnabled(offer);
    m_timeActive->setEnabled(offer);
    if (offer)
        m_dateFrom->setFocus();
    else
        m_values[int(current)]->setFocus();
}

void TdlgPricePreset::onFilterClicked()
{
    // The panel keeps its room while hidden (see the constructor), so toggling the filter does not
    // resize the dialog.
    m_filterPanel->setVisible(m_filter->isChecked());
}

// Enables either the PLU range or the four code ranges, never both. request() still reads every
// range; selection.pluCode tells the job which one applies.
void TdlgPricePreset::onPluCodeClicked()
{
    const bool byPlu = m_pluCode->isChecked();
    m_pluFrom->setEnabled(byPlu);
    m_pluTo->setEnabled(byPlu);
    for (int list = 0; list < 4; ++list) {
        m_codeFrom[list]->setEnabled(!byPlu);
        m_codeTo[list]->setEnabled(!byPlu);
    }
}

// Only the checked task's edit supplies the value; text left in the other edits is ignored. The
// window carries the dates, times and both check box states even when they are disabled.
pricing::PresetRequest TdlgPricePreset::request() const
{
    pricing::PresetRequest request;
    request.level = m_level->value();
    request.task = task();
    request.value = m_values[int(request.task)]->value();
    request.window = {m_dateActive->isChecked(), m_dateFrom->date(), m_dateTo->date(),
                      m_timeActive->isChecked(), m_timeFrom->time(), m_timeTo->time()};
    pricing::PresetSelection &selection = request.selection;
    selection.filter = m_filter->isChecked();
    selection.pluCode = m_pluCode->isChecked();
    selection.plu = {m_pluFrom->text(), m_pluTo->text()};
    // Same order as CodeLists, so list index i fills the range of the same name.
    pricing::CodeRange *ranges[] = {&selection.brand, &selection.category, &selection.group, &selection.department};
    for (int list = 0; list < 4; ++list)
        *ranges[list] = {m_codeFrom[list]->value(), m_codeTo[list]->value()};
    return request;
}

// job.checkLevel decides; when it fails, focus moves to the level box so the user can pick a
// level.
bool TdlgPricePreset::levelChosen(pricing::PricePreset &job, const pricing::PresetRequest &request)
{
    if (job.checkLevel(request))
        return true;
    m_level->setFocus();
    return false;
}

void TdlgPricePreset::onNoteClicked()
{
    auto *note = new TdlgNote(this); // frees itself when closed
    note->exec();
}

// Each click builds a new job. The level is checked first. countSelected supplies the total that
// the preview shows next to the selectedItemsSql rows. A DatabaseError from either step is shown
// through the port, and the dialog stays as it was.
void TdlgPricePreset::onPreviewClicked()
{
    const pricing::PresetRequest request = this->request();
    pricing::PricePreset job(m_databases, m_settings, m_port, m_ini.stockLog);
    if (!levelChosen(job, request))
        return;
    try {
        const qint64 total = job.countSelected(request);
        TdlgPreviewPrice preview(m_databases.db(LogicalDb::App),
                                 pricing::selectedItemsSql(request.task, request.selection), total, this);
        preview.exec();
    } catch (const DatabaseError &e) {
        m_port.message(MessageKind::Error, e.message());
    }
}

// The job is used only for the level check. The labels come from the request's selection.
void TdlgPricePreset::onLabelsClicked()
{
    const pricing::PresetRequest request = this->request();
    pricing::PricePreset job(m_databases, m_settings, m_port, m_ini.stockLog);
    if (!levelChosen(job, request))
        return;
    pricing::previewShelfLabels(m_databases, m_settings, m_port, pricing::presetLabelSelection(request), this);
}

// QProgressBar takes int, so the total is capped. A total of 3,000,000,000 gives a maximum of
// 2,147,483,647. The value is reset to 0 first so a previous stage's position is not carried over.
void TdlgPricePreset::stageStarted(const ProgressStage &stage)
{
    m_progress->setValue(0);
    m_progress->setMaximum(int(qMin<qint64>(stage.total, INT_MAX)));
    m_progress->show();
    m_status->show();
}

// n is capped the same way as the maximum. repaint draws at once, because job.run is called
// directly from onOkClicked and holds the event loop until it returns.
void TdlgPricePreset::stepped(qint64 n, qint64 /*total*/, const QString &status)
{
    m_progress->setValue(int(qMin<qint64>(n, INT_MAX)));
    m_status->setText(status);
    m_progress->repaint();
    m_status->repaint();
}

// Both widgets keep their room while hidden, so the layout does not jump after a run.
void TdlgPricePreset::stageEnded()
{
    m_progress->hide();
    m_status->hide();
}

// Clears the last result before running. A NoLevel status moves focus to the level box. Only a
// finished run writes its counts; every other outcome leaves the line blank. A DatabaseError is
// shown through the port.
void TdlgPricePreset::onOkClicked()
{
    const pricing::PresetRequest request = this->request();
    pricing::PricePreset job(m_databases, m_settings, m_port, m_ini.stockLog);
    job.setProgress(*this);
    m_result->clear();
    try {
        const pricing::PresetRunResult result = job.run(request);
        if (result.status == pricing::PresetRunStatus::NoLevel)
            m_level->setFocus();
        if (result.done()) {
            // The outcome where the clerk is looking, beside the buttons.
            m_result->setText(tr("%1 items selected, %2 price rows saved").arg(result.selected).arg(result.priceRows));
        }
    } catch (const DatabaseError &e) {
        m_port.message(MessageKind::Error, e.message());
    }
}

} // namespace brindler
