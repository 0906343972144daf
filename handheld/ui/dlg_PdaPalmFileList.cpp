/*
 * Runs the handheld file list as a fixed-size dialog. The right side picks the store and the
 * document type. The left side either browses drives, folders and the matching handheld files, or,
 * in NEW mode, edits the import and template paths and names a shelf. A change of store or
 * document recomputes the description, the price level and the file type, then relists the files,
 * and the status bar shows the current directory. OK packs the store, price level, caption,
 * directory and file name into HandheldOpenValues and passes them to the opener registered for the
 * mode. A file-scope pointer records the list last built so that opened dialogs can reach it
 * through current().
 */
#include "dlg_PdaPalmFileList.h"

#include "Databases.h"
#include "HandheldTexts.h"
#include "IniFile.h"
#include "LookupBox.h"
#include "ReadOnlyEdit.h"
#include "ShellContext.h"
#include "dlg_PdaPalm.h"

#include <QCoreApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTreeView>
#include <map>

namespace brindler::handheld {

namespace {

// Layout in pixels: RightLeft is the x where the right column starts, and the left-side controls
// span RightLeft - 16.
constexpr int ClientWidth = 640;
constexpr int ClientHeight = 430;
constexpr int RightLeft = 340;

// Set as the last step of the constructor and cleared by the destructor only while it still points
// at that list, so destroying an older list never clears a newer one.
TdlgPdaPalmFileList *openList = nullptr;

// "EDIT" and "NEW" open the data-entry dialog; "SYNC" and "IMP" are
// installed by the synchronise function.
std::map<FileListMode, FileListOpener> &openers()
{
    // Built once on first call. setOpener writes into this same table, so an installed opener
    // replaces the default for every later list. Each default lambda builds the data-entry dialog
    // on the stack, with the list as both its file list and its parent, and the Open call shows it
    // modally, so the lambda returns only after it closes.
    static std::map<FileListMode, FileListOpener> table{
        {FileListMode::Edit,
         [](TdlgPdaPalmFileList &list, const HandheldOpenValues &values) {
             TdlgPdaPalm dialog(list.context(), &list, &list);
             dialog.OpenForEdit(values);
         }},
        {FileListMode::New,
         [](TdlgPdaPalmFileList &list, const HandheldOpenValues &values) {
             TdlgPdaPalm dialog(list.context(), &list, &list);
             dialog.OpenForNewData(values);
         }},
    };
    return table;
}

// A path box that turns white while it can be edited.
void setEditable(QLineEdit &edit, bool editable)
{
    // Read-only boxes also lose focus so that Tab skips them, and their base takes the window
    // colour so they look inert.
    edit.setReadOnly(!editable);
    edit.setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Base, editable ? Qt::white : palette.color(QPalette::Window));
    edit.setPalette(palette);
}

// Only key presses count; Return is the main-keyboard key and Enter the keypad one.
bool isEnterOrTab(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab;
}

bool isEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// The trailing empty string covers a value outside the four enumerators.
QString modeName(FileListMode mode)
{
    switch (mode) {
    case FileListMode::Sync:
        return QStringLiteral("SYNC");
    case FileListMode::Edit:
        return QStringLiteral("EDIT");
    case FileListMode::New:
        return QStringLiteral("NEW");
    case FileListMode::Imp:
        return QStringLiteral("IMP");
    }
    return {};
}

TdlgPdaPalmFileList *TdlgPdaPalmFileList::current()
{
    return openList;
}

// operator[] inserts or overwrites. An empty function left here makes openDialog report that no
// dialog is installed.
void TdlgPdaPalmFileList::setOpener(FileListMode mode, FileListOpener opener)
{
    openers()[mode] = std::move(opener);
}

TdlgPdaPalmFileList::TdlgPdaPalmFileList(ShellContext &context, FileListMode mode, const QString &caption,
                                         QWidget *parent)
    : QDialog(parent), m_context(context), m_mode(mode)
{
    setObjectName(QStringLiteral("dlgPdaPalmFileList"));
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);

    // Right side, every mode.
    auto *storeGroup = new QGroupBox(tr("Select Store"), this);
    storeGroup->setGeometry(RightLeft, 8, ClientWidth - RightLeft - 8, 122);
    m_store = new LookupBox(storeGroup);
    m_store->setGeometry(12, 24, 130, 24);
    m_store->addColumn(QStringLiteral("M_CODE"), 6, QCoreApplication::translate("LookupBox", "Code"));
    m_store->addColumn(QStringLiteral("M_DESC"), 30, QCoreApplication::translate("LookupBox", "Description"));
    m_store->addColumn(QStringLiteral("M_ODESC"), 30, QCoreApplication::translate("LookupBox", "Other Description"));
    m_store->setValueField(QStringLiteral("M_CODE"));
    m_storeDescription = readOnlyEdit(storeGroup);
    m_storeDescription->setGeometry(12, 54, storeGroup->width() - 24, 24);
    m_priceLevelLabel = new QLabel(tr("Price Level :"), storeGroup);
    m_priceLevelLabel->setGeometry(12, 86, 90, 24);
    m_priceLevel = readOnlyEdit(storeGroup);
    m_priceLevel->setGeometry(104, 86, storeGroup->width() - 116, 24);

    m_documentGroup = new QGroupBox(tr("Document"), this);
    m_documentGroup->setGeometry(RightLeft, 138, ClientWidth - RightLeft - 8, 112);
    m_documents = new QButtonGroup(this);
    // Buttons fill two columns by id: id 3 goes to column 1, row 1, at x 152, y 50. The id is the
    // document's int value, and storeOrDocumentChange reads the checked id back as an index into
    // AllDocuments.
    for (Document document : AllDocuments) {
        const int i = int(document);
        auto *button = new QRadioButton(documentName(document), m_documentGroup);
        button->setGeometry(12 + (i % 2) * 140, 24 + (i / 2) * 26, 136, 22);
        m_documents->addButton(button, i);
    }

    m_ok = new QPushButton(tr("&OK"), this);
    m_ok->setGeometry(ClientWidth - 176, ClientHeight - 62, 80, 28);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(tr("&Cancel"), this);
    m_cancel->setGeometry(ClientWidth - 88, ClientHeight - 62, 80, 28);
    m_status = new QStatusBar(this);
    m_status->setSizeGripEnabled(false);
    m_status->setGeometry(0, ClientHeight - 24, ClientWidth, 24);

    // NEW mode gets the path-and-shelf side; every other mode gets the drive, folder and file
    // browser.
    if (mode == FileListMode::New)
        buildNewSide();
    else
        buildFileSide();

    if (mode == FileListMode::New)
        m_documentGroup->setEnabled(false);
    // IMP shows neither document choice nor price level; storeOrDocumentChange still forces its
    // type to stock take.
    if (mode == FileListMode::Imp) {
        m_documentGroup->hide();
        m_priceLevelLabel->hide();
        m_priceLevel->hide();
    }

    connect(m_ok, &QPushButton::clicked, this, &TdlgPdaPalmFileList::onOkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_store, &LookupBox::valueChanged, this, &TdlgPdaPalmFileList::storeOrDocumentChange);
    connect(m_documents, &QButtonGroup::idClicked, this, &TdlgPdaPalmFileList::storeOrDocumentChange);
    // The filter goes on the line edit as well because, while the box is editable, key presses
    // reach the focused line edit rather than the box.
    m_store->installEventFilter(this);
    if (m_store->lineEdit())
        m_store->lineEdit()->installEventFilter(this);

    // FormCreate: the store list, then PdaPalm.ini.
    m_store->setQuery(context.databases.db(LogicalDb::Sys),
                      QStringLiteral("Select\r\nM_Code, M_Desc, M_ODesc, M_DefaultPrice\r\nFrom\r\nMas_Store\r\n"
                                     "Order By\r\nM_Code"));
    // Runs after the store query is set. setCurrentDirectory inside it relists files using the
    // store code and the initial stock-take type.
    readSettings();
    openList = this;
}

TdlgPdaPalmFileList::~TdlgPdaPalmFileList()
{
    // Another list built since then has already taken the pointer, so it is left alone.
    if (openList == this)
        openList = nullptr;
}

void TdlgPdaPalmFileList::buildFileSide()
{
    m_drive = new QComboBox(this);
    m_drive->setGeometry(8, 8, RightLeft - 16, 24);
    for (const QFileInfo &drive : QDir::drives())
        m_drive->addItem(QDir::toNativeSeparators(drive.absolutePath()));

    m_dirs = new QFileSystemModel(this);
    m_dirs->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_dirs->setRootPath(QDir::rootPath());
    m_tree = new QTreeView(this);
    m_tree->setGeometry(8, 36, RightLeft - 16, 168);
    m_tree->setModel(m_dirs);
    m_tree->setHeaderHidden(true);
    // Only the name column stays, since column 0 of QFileSystemModel is the name and the rest are
    // size, type and date.
    for (int column = 1; column < m_dirs->columnCount(); ++column)
        m_tree->hideColumn(column);
    // The tree starts rooted at the first drive in the combo box.
    m_tree->setRootIndex(m_dirs->index(m_drive->currentText()));

    m_files = new QListWidget(this);
    m_files->setGeometry(8, 210, RightLeft - 16, 152);
    m_files->setSelectionMode(m_mode == FileListMode::Edit ? QAbstractItemView::SingleSelection
                                                           : QAbstractItemView::ExtendedSelection);
    m_fileCount = new QLabel(fileCountCaption() + QStringLiteral(" 0"), this);
    m_fileCount->setGeometry(8, 366, RightLeft - 16, 22);

    connect(m_drive, &QComboBox::currentTextChanged, this, [this](const QString &drive) {
        // The combo box shows native separators, which the model's index lookup does not take.
        m_tree->setRootIndex(m_dirs->index(QDir::fromNativeSeparators(drive)));
        showPath();
    });
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &index) {
                // Moving the current folder makes it the directory that refreshFiles lists and
                // that OK passes on.
                m_directory = m_dirs->filePath(index);
                refreshFiles();
            });
    // The tree's folders arrive after it is shown: bring the current one
    // into view as they do.
    connect(m_dirs, &QFileSystemModel::directoryLoaded, this,
            [this] { m_tree->scrollTo(m_tree->currentIndex(), QAbstractItemView::PositionAtCenter); });
    connect(m_files, &QListWidget::itemDoubleClicked, this, [this] { onOkClicked(); });
    connect(m_files, &QListWidget::currentRowChanged, this, [this] { showPath(); });
    m_files->installEventFilter(this);
}

void TdlgPdaPalmFileList::buildNewSide()
{
    // The path boxes stay read-only until Load is pressed, and Save and Cancel stay disabled until
    // then.
    auto *paths = new QGroupBox(tr("Path/Directories"), this);
    paths->setGeometry(8, 8, RightLeft - 16, 178);
    auto *destinationLabel = new QLabel(tr("Copy To Import Data Path :"), paths);
    destinationLabel->setGeometry(12, 22, 290, 20);
    m_destination = readOnlyEdit(paths);
    m_destination->setGeometry(12, 42, paths->width() - 24, 24);
    auto *templateLabel = new QLabel(tr("Template.dbf Path :"), paths);
    templateLabel->setGeometry(12, 72, 290, 20);
    m_templatePath = readOnlyEdit(paths);
    m_templatePath->setGeometry(12, 92, paths->width() - 24, 24);
    m_load = new QPushButton(tr("&Load"), paths);
    m_load->setGeometry(12, 134, 90, 28);
    m_save = new QPushButton(tr("&Save"), paths);
    m_save->setGeometry(112, 134, 90, 28);
    m_cancelPath = new QPushButton(tr("C&ancel"), paths);
    m_cancelPath->setGeometry(212, 134, 90, 28);
    m_save->setEnabled(false);
    m_cancelPath->setEnabled(false);

    auto *shelfLabel = new QLabel(tr("ENTER SHELF :"), this);
    shelfLabel->setGeometry(8, 198, 120, 24);
    QFont bold = shelfLabel->font();
    bold.setBold(true);
    shelfLabel->setFont(bold);
    m_shelf = new LookupBox(this);
    m_shelf->setGeometry(130, 198, 160, 24);
    m_shelf->addColumn(QStringLiteral("M_CODE"), 10, QCoreApplication::translate("LookupBox", "Code"));
    m_shelf->addColumn(QStringLiteral("M_DESC"), 20, QCoreApplication::translate("LookupBox", "Description"));
    m_shelf->addColumn(QStringLiteral("M_ODESC"), 20, QCoreApplication::translate("LookupBox", "Other Description"));
    m_shelf->setValueField(QStringLiteral("M_CODE"));
    m_shelfDescription = readOnlyEdit(this);
    m_shelfDescription->setGeometry(8, 228, RightLeft - 16, 24);
    m_searchAll = new QCheckBox(tr("Search All Code Without Preparation"), this);
    m_searchAll->setGeometry(8, 264, RightLeft - 16, 24);
    // Ticked by default; TdlgPdaPalm reads it through searchAllItems to search all items rather
    // than only prepared ones.
    m_searchAll->setChecked(true);

    // Shelves come from the App database, while stores come from the Sys database.
    m_shelf->setQuery(m_context.databases.db(LogicalDb::App),
                      QStringLiteral("Select\r\nM_Code, M_Desc, M_ODesc\r\nFrom\r\nMas_Shelf\r\nOrder By\r\nM_Code"));
    connect(m_shelf, &LookupBox::valueChanged, this, &TdlgPdaPalmFileList::shelfChange);
    m_shelf->installEventFilter(this);
    if (m_shelf->lineEdit())
        m_shelf->lineEdit()->installEventFilter(this);
    connect(m_load, &QPushButton::clicked, this, &TdlgPdaPalmFileList::onLoadClicked);
    connect(m_save, &QPushButton::clicked, this, &TdlgPdaPalmFileList::onSaveClicked);
    connect(m_cancelPath, &QPushButton::clicked, this, &TdlgPdaPalmFileList::onCancelPathClicked);
}

void TdlgPdaPalmFileList::readSettings()
{
    m_settings = PdaPalmSettings::load(m_context.programFolder);
    // The destination folder from the settings becomes the starting folder in every mode. The path
    // boxes exist only in NEW mode, hence the null check.
    setCurrentDirectory(m_settings.destinationDir);
    if (m_destination) {
        m_destination->setText(m_settings.destinationDir);
        m_templatePath->setText(m_settings.templateFilePath);
    }
}

void TdlgPdaPalmFileList::setCurrentDirectory(const QString &directory)
{
    m_directory = directory;
    // An empty path, or one the model cannot index, leaves the tree as it is. Setting the tree's
    // current index also fires currentChanged, which sets the directory and relists once more.
    if (m_tree && !directory.isEmpty()) {
        const QModelIndex index = m_dirs->index(directory);
        if (index.isValid()) {
            m_tree->setCurrentIndex(index);
            m_tree->scrollTo(index);
        }
    }
    refreshFiles();
}

void TdlgPdaPalmFileList::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example on restore, so only a
    // programmatic show() resets the choices.
    if (!event->spontaneous())
        onShown();
}

void TdlgPdaPalmFileList::onShown()
{
    m_documents->button(0)->setChecked(true);
    QString store;
    // The last row equal to the default store wins; if none matches, the first row is used. For
    // example, rows A, B, C with default B pick B, and with default Z pick A. With no rows the
    // store is left empty.
    for (int row = 0; row < m_store->rowCount(); ++row)
        if (m_store->valueAt(row) == m_context.settings.DefaultStore)
            store = m_store->valueAt(row);
    if (store.isEmpty() && m_store->rowCount() > 0)
        store = m_store->valueAt(0);
    m_store->setValue(store);
    storeOrDocumentChange();
    // Only NEW mode has a shelf box: it starts empty, its description is cleared, and it takes the
    // focus.
    if (m_shelf) {
        m_shelf->setValue(QString());
        shelfChange();
        m_shelf->setFocus();
    }
}

QString TdlgPdaPalmFileList::storeCode() const
{
    return m_store->value();
}

QString TdlgPdaPalmFileList::storeDescription() const
{
    return m_storeDescription->text();
}

QString TdlgPdaPalmFileList::priceLevel() const
{
    return m_priceLevel->text();
}

bool TdlgPdaPalmFileList::searchAllItems() const
{
    // Always false outside NEW mode, where the box does not exist.
    return m_searchAll && m_searchAll->isChecked();
}

QString TdlgPdaPalmFileList::currentDirectory() const
{
    // NEW files are made in the configured destination folder, whatever the tree would show.
    return m_mode == FileListMode::New ? m_settings.destinationDir : m_directory;
}

QString TdlgPdaPalmFileList::focusedFile() const
{
    return m_files && m_files->currentItem() ? m_files->currentItem()->text() : QString();
}

QStringList TdlgPdaPalmFileList::selectedFiles() const
{
    QStringList names;
    if (!m_files)
        return names;
    for (int row = 0; row < m_files->count(); ++row)
        if (m_files->item(row)->isSelected())
            names << m_files->item(row)->text();
    return names;
}

QStringList TdlgPdaPalmFileList::selectedPaths() const
{
    QStringList paths;
    for (const QString &name : selectedFiles())
        paths << joinPath(m_directory, name);
    return paths;
}

void TdlgPdaPalmFileList::storeOrDocumentChange()
{
    const QString store = storeCode();
    const QVariant description = m_store->fieldValue(QStringLiteral("M_DESC"));
    // An invalid description means no store row is current, so both the description and the price
    // level are blanked.
    m_storeDescription->setText(description.isValid() ? description.toString().trimmed() : QString());
    m_priceLevel->setText(description.isValid()
                              ? m_store->fieldValue(QStringLiteral("M_DEFAULTPRICE")).toString().trimmed()
                              : QString());
    // "NEW" and "IMP" work on stock takes only, whatever the hidden or
    // disabled choice says.
    const int checked = m_documents->checkedId();
    // checkedId is -1 while no button is checked, which also falls back to stock take.
    const bool fixed = m_mode == FileListMode::New || m_mode == FileListMode::Imp;
    m_type = documentType(fixed || checked < 0 ? Document::StockTake : AllDocuments[size_t(checked)]);
    refreshFiles();
}

void TdlgPdaPalmFileList::shelfChange()
{
    const QVariant description = m_shelf->fieldValue(QStringLiteral("M_DESC"));
    m_shelfDescription->setText(description.isValid() ? description.toString().trimmed() : QString());
}

void TdlgPdaPalmFileList::refreshFiles()
{
    // NEW mode has no file list, so there is nothing to refresh.
    if (!m_files)
        return;
    // The user's selection survives a refresh wherever its files still show.
    const QStringList selected = selectedFiles();
    const QString focused = focusedFile();
    m_files->clear();
    m_files->addItems(listHandheldFiles(m_directory, storeCode(), m_type));
    for (int row = 0; row < m_files->count(); ++row) {
        QListWidgetItem *item = m_files->item(row);
        if (item->text() == focused)
            m_files->setCurrentItem(item, QItemSelectionModel::Current);
        item->setSelected(selected.contains(item->text()));
    }
    m_fileCount->setText(fileCountCaption() + QLatin1Char(' ') + QString::number(m_files->count()));
    showPath();
}

void TdlgPdaPalmFileList::showPath()
{
    m_status->showMessage(pathPanelPrefix() + QDir::toNativeSeparators(currentDirectory()));
}

bool TdlgPdaPalmFileList::eventFilter(QObject *watched, QEvent *event)
{
    const bool inStore = watched == m_store || (m_store && watched == m_store->lineEdit());
    const bool inShelf = m_shelf && (watched == m_shelf || watched == m_shelf->lineEdit());
    // Enter or Tab in the store box is consumed, so Tab's own move does not happen. It applies the
    // store, then sends the focus to the shelf in NEW mode or to the drive box otherwise.
    if (inStore && isEnterOrTab(event)) {
        storeOrDocumentChange();
        if (m_shelf)
            m_shelf->setFocus();
        else
            m_drive->setFocus();
        return true;
    }
    // Enter or Tab in the shelf box applies the shelf and sends the focus to OK.
    if (inShelf && isEnterOrTab(event)) {
        shelfChange();
        m_ok->setFocus();
        return true;
    }
    if (watched == m_files && isEnter(event)) {
        onOkClicked();
        return true;
    }
    // Leaving either box applies it as well, but the event still passes on so the focus change
    // goes ahead.
    if ((inStore || inShelf) && event->type() == QEvent::FocusOut) {
        if (inStore)
            storeOrDocumentChange();
        else
            shelfChange();
    }
    return QDialog::eventFilter(watched, event);
}

void TdlgPdaPalmFileList::onOkClicked()
{
    if (m_mode == FileListMode::New) {
        newFile();
        return;
    }
    const QListWidgetItem *focused = m_files->currentItem();
    // The focused row must itself be selected; other rows selected in extended mode are not passed
    // on here.
    if (!focused || !focused->isSelected()) {
        m_context.userPort.message(MessageKind::Error, selectOneMessage());
        return;
    }
    // The values follow the struct's field order: store, price level, caption, directory, file
    // name.
    openDialog({storeCode(), priceLevel(), windowTitle(), m_directory, focused->text()});
    // Runs once the opener returns, so files the opened dialog created or changed show up in the
    // list.
    refreshFiles();
}

void TdlgPdaPalmFileList::openDialog(const HandheldOpenValues &values)
{
    const auto opener = openers().find(m_mode);
    // A mode with no entry, or with an empty function, gets an information message naming the
    // mode.
    if (opener == openers().end() || !opener->second) {
        m_context.userPort.message(MessageKind::Information,
                                   tr("No dialog is installed for the mode ") + modeName(m_mode) + QStringLiteral("."));
        return;
    }
    opener->second(*this, values);
}

void TdlgPdaPalmFileList::newFile()
{
    // The file is made in the destination folder for the chosen store and shelf. Only a Created
    // outcome opens the dialog; any other outcome shows its message.
    const NewFile made = createHandheldFile(m_settings.destinationDir, storeCode(), m_shelf->value());
    if (made.outcome == NewFileOutcome::Created)
        openDialog({storeCode(), priceLevel(), windowTitle(), m_settings.destinationDir, made.fileName});
    else
        m_context.userPort.message(MessageKind::Error, made.message());
    // The focus goes back to the shelf, ready for the next file.
    m_shelf->setFocus();
}

void TdlgPdaPalmFileList::setPathEditing(bool editing)
{
    setEditable(*m_destination, editing);
    setEditable(*m_templatePath, editing);
    m_save->setEnabled(editing);
    m_cancelPath->setEnabled(editing);
    // While the paths are being edited, the controls that would act on the stored settings are
    // disabled until Save or Cancel.
    for (QWidget *control : std::initializer_list<QWidget *>{m_load, m_ok, m_cancel, m_store, m_shelf,
                                                              m_storeDescription, m_shelfDescription})
        control->setEnabled(!editing);
}

void TdlgPdaPalmFileList::onLoadClicked()
{
    setPathEditing(true);
    m_destination->setFocus();
}

void TdlgPdaPalmFileList::onSaveClicked()
{
    try {
        PdaPalmSettings::savePaths(m_context.programFolder, m_destination->text(), m_templatePath->text());
    } catch (const IniWriteError &error) {
        m_context.userPort.message(MessageKind::Error, QString::fromStdString(error.what()));
        return;
    }
    // Reloading makes m_settings, the current folder and both boxes show what was stored.
    readSettings();
    setPathEditing(false);
    m_shelf->setFocus();
}

void TdlgPdaPalmFileList::onCancelPathClicked()
{
    // The boxes are restored from the settings last loaded, dropping whatever was typed.
    m_destination->setText(m_settings.destinationDir);
    m_templatePath->setText(m_settings.templateFilePath);
    setPathEditing(false);
    m_shelf->setFocus();
}

} // namespace brindler::handheld
