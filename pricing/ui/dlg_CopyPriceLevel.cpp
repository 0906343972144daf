/*
 * Builds the price level dialog at fixed pixel positions, with the controls of both modes present
 * at once; setMode only toggles which set is visible. The copy and delete controls overlap: the
 * two notes share one rectangle, and the delete box sits where the source box does. Each OK press
 * builds a new CopyPriceLevel job, shows the row count when the job is done, and moves focus to
 * the box that the result points to.
 */
#include "dlg_CopyPriceLevel.h"

#include "CopyPriceLevel.h"
#include "CopyPriceLevelTexts.h"
#include "Databases.h"
#include "FunctionRegistry.h"
#include "LookupBox.h"
#include "PriceLevelList.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace brindler {

namespace {
// The client size in pixels; every geometry below is worked out from these.
constexpr int ClientWidth = 420;
constexpr int ClientHeight = 212;
constexpr int BoxLeft = 136;

QPlainTextEdit *note(const QString &text, QWidget *parent)
{
    auto *edit = new QPlainTextEdit(text, parent);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Both notes get this same rectangle, and only one of them is visible at a time.
    edit->setGeometry(8, 8, ClientWidth - 16, 96);
    return edit;
}
} // namespace

TdlgCopyPriceLevel::TdlgCopyPriceLevel(Databases &databases, UserPort &port, QWidget *parent)
    : QDialog(parent), m_databases(databases), m_port(port)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);

    m_copyNote = note(pricing::texts::copyNote(), this);
    m_deleteNote = note(pricing::texts::deleteNote(), this);
    // The delete box shares top 116 with the source box, and setMode hides one of the two.
    m_source = levelBox(tr("Source Price Level"), 116, m_sourceLabel);
    m_target = levelBox(tr("Target Price Level"), 148, m_targetLabel);
    m_delete = levelBox(tr("Delete Price Level"), 116, m_deleteLabel);

    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setDefault(true);
    m_ok->setGeometry(ClientWidth - 166, ClientHeight - 33, 75, 25);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setGeometry(ClientWidth - 83, ClientHeight - 33, 75, 25);
    m_runs = new QPushButton(tr("Runs..."), this);
    m_runs->setGeometry(8, ClientHeight - 33, 75, 25);
    // The run's outcome, between the buttons.
    m_result = new QLabel(this);
    // The label starts at x 91, just right of the Runs button (8 + 75 + 8). Its width of 420 − 265
    // = 155 ends it at 246, which is 8 pixels before OK at 254.
    m_result->setGeometry(91, ClientHeight - 33, ClientWidth - 265, 25);
    connect(m_ok, &QPushButton::clicked, this, &TdlgCopyPriceLevel::onOkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Called once here so that the controls start in copy mode, the default of m_mode.
    setMode(m_mode);
}

LookupBox *TdlgCopyPriceLevel::levelBox(const QString &title, int top, QLabel *&label)
{
    label = new QLabel(title, this);
    label->setGeometry(8, top, BoxLeft - 16, 24);
    auto *box = new LookupBox(this);
    box->addColumn(QStringLiteral("M_CODE"), 10, QCoreApplication::translate("LookupBox", "Code"));
    box->addColumn(QStringLiteral("M_DESC"), 30, QCoreApplication::translate("LookupBox", "Description"));
    box->addColumn(QStringLiteral("M_ODESC"), 30, QCoreApplication::translate("LookupBox", "Other Description"));
    box->setValueField(QStringLiteral("M_CODE"));
    // Each box reads the level list from App when it is built, which is how the constructor can
    // throw.
    box->setQuery(m_databases.db(LogicalDb::App), pricing::priceLevelListSql());
    // Pick-only with an empty start value, so a level has to be chosen from the list.
    box->setPickOnly(true);
    box->setValue(QString());
    box->setGeometry(BoxLeft, top, ClientWidth - BoxLeft - 8, 24);
    label->setBuddy(box);
    return box;
}

void TdlgCopyPriceLevel::setMode(const QString &mode)
{
    m_mode = mode;
    // Any mode other than "4" counts as copy.
    const bool copying = mode != QLatin1String("4");
    for (QWidget *widget : {static_cast<QWidget *>(m_copyNote), static_cast<QWidget *>(m_sourceLabel),
                            static_cast<QWidget *>(m_source), static_cast<QWidget *>(m_targetLabel),
                            static_cast<QWidget *>(m_target)})
        widget->setVisible(copying);
    for (QWidget *widget : {static_cast<QWidget *>(m_deleteNote), static_cast<QWidget *>(m_deleteLabel),
                            static_cast<QWidget *>(m_delete)})
        widget->setVisible(!copying);
    (copying ? m_source : m_delete)->setFocus();
}

int TdlgCopyPriceLevel::openFor(const QPushButton &pressed)
{
    setMode(modeOf(pressed));
    setWindowTitle(pressed.text());
    return exec();
}

void TdlgCopyPriceLevel::onOkClicked()
{
    pricing::CopyPriceLevel job(m_databases, m_port);
    // Cleared first, so a refused press leaves no count from an earlier run.
    m_result->clear();
    const bool deleting = m_mode == QLatin1String("4");
    const pricing::LevelRunResult result =
        deleting ? job.remove(m_delete->value()) : job.copy(m_source->value(), m_target->value());
    if (result.done())
        m_result->setText(deleting ? tr("%1 price rows deleted").arg(result.rows)
                                   : tr("%1 price rows copied").arg(result.rows));
    // LevelBox::None leaves the focus where it was.
    switch (result.focus) {
    case pricing::LevelBox::Source:
        m_source->setFocus();
        break;
    case pricing::LevelBox::Target:
        m_target->setFocus();
        break;
    case pricing::LevelBox::Delete:
        m_delete->setFocus();
        break;
    case pricing::LevelBox::None:
        break;
    }
}

} // namespace brindler
