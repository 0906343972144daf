#pragma once
// The file list: every handheld task picks its store, its document type
// and its files here, then OK opens the task's dialog above the list. In
// "NEW" mode the left side names the shelf of a new stock-take file and
// edits the paths of PdaPalm.ini instead of listing files.
//
// The dialogs opened from here read the list while it stays open beneath
// them: the store and its description, the price level shown, the
// selected files and "Search All Code Without Preparation". Only one file
// list exists at a time (current()).
//
// The synchronise and import dialogs live with their own function; they
// install themselves with setOpener(FileListMode::Sync / Imp, ...).

#include "HandheldFiles.h"
#include "PdaPalmSettings.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;
class QTreeView;

namespace brindler {
struct ShellContext;
class LookupBox;
}

namespace brindler::handheld {

enum class FileListMode { Sync, Edit, New, Imp };
// "SYNC", "EDIT", "NEW", "IMP"
QString modeName(FileListMode mode);

// What OK hands to the dialog it opens, in this order.
struct HandheldOpenValues {
    QString store;
    QString priceLevel;
    QString caption;
    QString directory;
    QString fileName;

    QString path() const { return joinPath(directory, fileName); }
};

class TdlgPdaPalmFileList;
using FileListOpener = std::function<void(TdlgPdaPalmFileList &fileList, const HandheldOpenValues &values)>;

class TdlgPdaPalmFileList : public QDialog {
    Q_OBJECT
public:
    TdlgPdaPalmFileList(ShellContext &context, FileListMode mode, const QString &caption,
                        QWidget *parent = nullptr);
    ~TdlgPdaPalmFileList() override;

    // The file list now open, or null.
    static TdlgPdaPalmFileList *current();
    // Installs the dialog that OK opens in a mode ("SYNC" and "IMP"); the
    // "EDIT" and "NEW" modes open the data-entry dialog unless replaced.
    static void setOpener(FileListMode mode, FileListOpener opener);

    FileListMode mode() const { return m_mode; }
    ShellContext &context() const { return m_context; }

    // What the opened dialogs read.
    QString storeCode() const;
    QString storeDescription() const;
    QString priceLevel() const;
    bool searchAllItems() const;
    QString currentType() const { return m_type; }
    QString currentDirectory() const;
    QString focusedFile() const;
    // Every selected file name, in list order, and the same joined to the directory.
    QStringList selectedFiles() const;
    QStringList selectedPaths() const;
    const PdaPalmSettings &settings() const { return m_settings; }

    // The controls, for tests and the dialogs above.
    LookupBox &storeBox() const { return *m_store; }
    QLineEdit &storeDescriptionEdit() const { return *m_storeDescription; }
    QLabel &priceLevelLabel() const { return *m_priceLevelLabel; }
    QLineEdit &priceLevelEdit() const { return *m_priceLevel; }
    QGroupBox &documentGroup() const { return *m_documentGroup; }
    QButtonGroup &documentButtons() const { return *m_documents; }
    QTreeView &directoryTree() const { return *m_tree; }
    QComboBox &driveBox() const { return *m_drive; }
    QListWidget &fileList() const { return *m_files; }
    QLabel &fileCountLabel() const { return *m_fileCount; }
    QStatusBar &statusBar() const { return *m_status; }
    QLineEdit &destinationEdit() const { return *m_destination; }
    QLineEdit &templatePathEdit() const { return *m_templatePath; }
    QPushButton &loadButton() const { return *m_load; }
    QPushButton &saveButton() const { return *m_save; }
    QPushButton &cancelPathButton() const { return *m_cancelPath; }
    LookupBox &shelfBox() const { return *m_shelf; }
    QLineEdit &shelfDescriptionEdit() const { return *m_shelfDescription; }
    QCheckBox &searchAllBox() const { return *m_searchAll; }
    QPushButton &okButton() const { return *m_ok; }
    QPushButton &cancelButton() const { return *m_cancel; }

    void setCurrentDirectory(const QString &directory);
    void onOkClicked();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFileSide();
    void buildNewSide();
    void readSettings();
    void onShown();
    void storeOrDocumentChange();
    void shelfChange();
    void refreshFiles();
    void showPath();
    void openDialog(const HandheldOpenValues &values);
    void newFile();
    void onLoadClicked();
    void onSaveClicked();
    void onCancelPathClicked();
    void setPathEditing(bool editing);

    ShellContext &m_context;
    FileListMode m_mode;
    PdaPalmSettings m_settings;
    QString m_type = StockTakeType;

    LookupBox *m_store = nullptr;
    QLineEdit *m_storeDescription = nullptr;
    QLabel *m_priceLevelLabel = nullptr;
    QLineEdit *m_priceLevel = nullptr;
    QGroupBox *m_documentGroup = nullptr;
    QButtonGroup *m_documents = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QStatusBar *m_status = nullptr;

    QComboBox *m_drive = nullptr;
    QTreeView *m_tree = nullptr;
    QFileSystemModel *m_dirs = nullptr;
    QListWidget *m_files = nullptr;
    QLabel *m_fileCount = nullptr;
    QString m_directory;

    QLineEdit *m_destination = nullptr;
    QLineEdit *m_templatePath = nullptr;
    QPushButton *m_load = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancelPath = nullptr;
    LookupBox *m_shelf = nullptr;
    QLineEdit *m_shelfDescription = nullptr;
    QCheckBox *m_searchAll = nullptr;
};

} // namespace brindler::handheld
