/*
 * The stock import dialog lays out its controls at fixed positions and, when constructed, fills
 * the price level and supplier lookups and the remembered inputs. On OK it builds an ImportRequest
 * and runs a StockImport with itself as the progress. During the run, stageStarted and stepped
 * move the gauge and labels. Afterwards the outcome goes to a label, or the focus goes to the
 * field at fault. The inputs are saved whenever the dialog closes.
 */
#include "dlg_ImportStockData.h"

#include "Databases.h"
#include "FileNameEdit.h"
#include "ImportTexts.h"
#include "LookupBox.h"
#include "ShellContext.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>

namespace brindler::import {

namespace {

constexpr int ClientWidth = 440;
constexpr int ClientHeight = 252;
constexpr int LabelLeft = 14;
constexpr int FieldLeft = 156;

QLabel *fieldLabel(QWidget *parent, const QString &text, int top)
{
    auto *label = new QLabel(text, parent);
    // The label ends 6 pixels short of the fields: 156 - 14 - 6 = 136 pixels wide.
    label->setGeometry(LabelLeft, top, FieldLeft - LabelLeft - 6, 24);
    return label;
}

void codeColumns(LookupBox &box, int descriptionWidth)
{
    // Both lookups show code, description and other description, and give the code as their value.
    box.addColumn(QStringLiteral("M_CODE"), 8, QCoreApplication::translate("LookupBox", "Code"));
    box.addColumn(QStringLiteral("M_DESC"), descriptionWidth, QCoreApplication::translate("LookupBox", "Description"));
    box.addColumn(QStringLiteral("M_ODESC"), descriptionWidth,
                  QCoreApplication::translate("LookupBox", "Other Description"));
    box.setValueField(QStringLiteral("M_CODE"));
}

} // namespace

TdlgImportStockData::TdlgImportStockData(ShellContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setWindowTitle(tr("Import Stock Data"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);

    auto *group = new QGroupBox(this);
    group->setGeometry(8, 4, ClientWidth - 16, 152);
    fieldLabel(group, tr("Customer"), 16);
    m_customer = new QComboBox(group);
    m_customer->setEditable(true);
    // The combo offers the one known layout but stays editable, so run's customer test can still
    // refuse what is typed.
    m_customer->addItem(MerleCustomer);
    m_customer->setGeometry(FieldLeft, 16, 120, 24);

    fieldLabel(group, tr("Add Into A Price Level"), 48);
    m_priceLevel = new LookupBox(group);
    m_priceLevel->setGeometry(FieldLeft, 48, 160, 24);

    fieldLabel(group, tr("Separator"), 80);
    m_separator = new QLineEdit(group);
    m_separator->setGeometry(FieldLeft, 80, 48, 24);

    // The supplier comes from Brindle.ini alone: its box is kept, hidden.
    m_supplierLabel = fieldLabel(group, tr("Add Into A Supplier"), 80);
    // The supplier label and box share the separator's row, to its right, before being hidden.
    m_supplierLabel->move(FieldLeft + 60, 80);
    m_supplier = new LookupBox(group);
    m_supplier->setGeometry(FieldLeft + 200, 80, 60, 24);
    m_supplierLabel->hide();
    m_supplier->hide();

    fieldLabel(group, tr("Import Filename"), 112);
    m_fileName = new FileNameEdit(group);
    m_fileName->setDialogTitle(tr("Import Filename"));
    // The file box reaches to 12 pixels short of the group's right edge.
    m_fileName->setGeometry(FieldLeft, 112, group->width() - FieldLeft - 12, 24);

    m_progress = new QProgressBar(this);
    m_progress->setGeometry(8, 162, ClientWidth - 16, 8);
    m_progress->setTextVisible(false);
    m_total = new QLabel(totalRecordCaption().trimmed(), this);
    m_total->setGeometry(10, 176, 260, 18);
    m_pluCode = new QLabel(pluCodeCaption().trimmed(), this);
    m_pluCode->setGeometry(10, 196, 260, 18);
    // The run's outcome, left of the buttons.
    m_result = new QLabel(this);
    m_result->setGeometry(10, 216, ClientWidth - 190, 32);
    m_result->setWordWrap(true);
    // The gauge and its two labels stay hidden until a run's stage starts.
    for (QWidget *shown : std::initializer_list<QWidget *>{m_progress, m_total, m_pluCode})
        shown->hide();

    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setDefault(true);
    m_ok->setGeometry(ClientWidth - 172, ClientHeight - 33, 78, 25);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setGeometry(ClientWidth - 86, ClientHeight - 33, 78, 25);
    connect(m_ok, &QPushButton::clicked, this, &TdlgImportStockData::onOkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // FormCreate: the lists, the remembered inputs, the item defaults.
    const QSqlDatabase app = context.databases.db(LogicalDb::App);
    codeColumns(*m_priceLevel, 20);
    m_priceLevel->setQuery(app, QStringLiteral("Select M_Code, M_Desc, M_ODesc From Mas_PriceLevel"));
    codeColumns(*m_supplier, 40);
    m_supplier->setQuery(app, QStringLiteral("Select M_Code, M_Desc, M_ODesc From Mas_Supplier"));

    const ImportSettings settings = ImportSettings::load(context.programFolder);
    // The hidden supplier box still gets its saved value, and inputs() passes it on to the
    // request.
    m_customer->setEditText(settings.customer);
    m_fileName->setFileName(settings.fileName);
    m_supplier->setValue(settings.supplier);
    m_priceLevel->setValue(settings.priceLevel);
    m_separator->setText(settings.separator);
    m_defaults = ItemDefaults::load(context.programFolder);
}

void TdlgImportStockData::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A non-spontaneous show comes from the application, as with exec(); the title then becomes
    // the caption of menu function "6.".
    if (!event->spontaneous())
        setWindowTitle(m_context.captionOf(QStringLiteral("6.")));
}

ImportSettings TdlgImportStockData::inputs() const
{
    ImportSettings settings;
    settings.customer = m_customer->currentText();
    settings.fileName = m_fileName->fileName();
    settings.supplier = m_supplier->value();
    settings.priceLevel = m_priceLevel->value();
    settings.separator = m_separator->text();
    return settings;
}

void TdlgImportStockData::onOkClicked()
{
    const ImportSettings settings = inputs();
    const ImportRequest request{settings.customer, settings.fileName, settings.supplier, settings.priceLevel,
                                settings.separator};
    StockImport job(m_context.databases, m_context.userPort, m_defaults);
    job.setProgress(*this);
    m_result->clear();
    try {
        const ImportResult result = job.run(request);
        // Each early stop focuses the field to fix; a busy stop leaves only the message run
        // already showed.
        if (result.stop == ImportStop::FileNotFound)
            m_fileName->setFocus();
        else if (result.stop == ImportStop::CustomerCode)
            m_customer->setFocus();
        else if (result.stop != ImportStop::Busy)
        {
            // The outcome where the clerk is looking, under the gauge; the
            // rows added in full on the tooltip.
            m_result->setText(tr("%1 items created, %2 of %3 lines skipped")
                                   .arg(result.created)
                                   .arg(result.skipped)
                                   .arg(result.lines));
            m_result->setToolTip(resultLine(result, ImportMode::Import));
        }
    } catch (const std::exception &error) {
        m_context.userPort.message(MessageKind::Error, QString::fromStdString(error.what()));
    }
}

void TdlgImportStockData::stageStarted(const ProgressStage &stage)
{
    // "Total Record #" counts the lines less one; the gauge stands at a
    // line's index while the line is looked at.
    const int totalRecords = stage.total > 0 ? int(stage.total - 1) : 0;
    m_progress->setRange(0, totalRecords);
    m_progress->setValue(0);
    m_total->setText(totalRecordCaption() + QString::number(totalRecords));
    m_pluCode->setText(pluCodeCaption());
    for (QWidget *shown : std::initializer_list<QWidget *>{m_progress, m_total, m_pluCode})
        shown->show();
    // Repaints at once, since the run holds the event loop until it returns.
    repaintNow(*this);
}

void TdlgImportStockData::stepped(qint64 n, qint64 /*total*/, const QString &code)
{
    // Step n counts from 1, so the gauge stands at n - 1, and the last of 5 lines fills the range
    // at 4.
    m_progress->setValue(int(n - 1));
    m_pluCode->setText(pluCodeCaption() + code);
    // Repaints only when m_repaint says one is due, not on every line.
    if (m_repaint.due())
        repaintNow(*this);
}

void TdlgImportStockData::done(int result)
{
    // FormClose runs before QDialog::done, while the controls still hold what was typed.
    FormClose();
    QDialog::done(result);
}

void TdlgImportStockData::FormClose()
{
    // Written back on every close, whether or not an import ran.
    try {
        inputs().save(m_context.programFolder);
    } catch (const std::exception &error) {
        m_context.userPort.message(MessageKind::Error, QString::fromStdString(error.what()));
    }
}

} // namespace brindler::import
