#pragma once
// "Data Details": one handheld file, opened by the file list either to
// edit its records in a grid and print its count sheet, or, freshly made
// from the template, to key a stock take line by line: a code (typed,
// scanned or picked in the search list), the item filled in from the stock
// master, the counted quantity, Enter to append the line. Typing CLOSE in
// the code box leaves.

#include "CodeType.h"
#include "HandheldEntry.h"
#include "HandheldListing.h"
#include "dlg_PdaPalmFileList.h"

#include <QDialog>
#include <memory>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace brindler {
class DbfTable;
class SqlDataset;
class TLookupComboDg;
class LookupDataset;
}

namespace brindler::handheld {

class DbfTableModel;
class HandheldGrid;

class TdlgPdaPalm : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Edit, NewData };
    enum NavigatorButton { First, PriorPage, Prior, Next, NextPage, Last, Insert, Delete, EditRecord, Post, Cancel,
                           Refresh, NavigatorButtonCount };

    // `fileList` is the list beneath, read for the store's description,
    // the price level shown and "Search All Code Without Preparation"; null
    // gives an empty description, the price level received and prepared
    // items only.
    TdlgPdaPalm(ShellContext &context, TdlgPdaPalmFileList *fileList, QWidget *parent = nullptr);
    ~TdlgPdaPalm() override;

    // Prepare, then show modally; the file is closed when the dialog closes.
    int OpenForEdit(const HandheldOpenValues &values);
    int OpenForNewData(const HandheldOpenValues &values);
    // The preparation alone (false when the file could not be opened: the
    // error has been shown).
    bool prepareEdit(const HandheldOpenValues &values);
    bool prepareNewData(const HandheldOpenValues &values);

    Mode mode() const { return m_mode; }
    std::optional<CodeType> codeType() const { return m_codeType; }
    void setCodeType(CodeType type);
    DbfTable *file() const { return m_file.get(); }
    // The count sheet of the open file with the switches as ticked.
    report::Report listingReport() const;

    // The controls, for tests.
    QButtonGroup &codeTypeButtons() const { return *m_codeTypes; }
    QGroupBox &codeTypeGroup() const { return *m_codeTypeGroup; }
    QLabel &codeHeadingLabel() const { return *m_codeHeading; }
    QLineEdit &codeEdit() const { return *m_code; }
    TLookupComboDg &searchButton() const { return *m_search; }
    QLineEdit &descriptionEdit() const { return *m_description; }
    QLineEdit &quantityEdit() const { return *m_quantity; }
    QLineEdit &unitPriceEdit() const { return *m_unitPrice; }
    HandheldGrid &grid() const { return *m_grid; }
    QLabel &recordCountLabel() const { return *m_recordCount; }
    QToolButton &navigatorButton(NavigatorButton which) const { return *m_navigator[which]; }
    QWidget &navigator() const { return *m_navigatorBar; }
    QCheckBox &unitPriceBox() const { return *m_withPrice; }
    QCheckBox &unitCostBox() const { return *m_withCost; }
    QCheckBox &certifyLineBox() const { return *m_withCertify; }
    QPushButton &previewButton() const { return *m_preview; }
    QPushButton &printButton() const { return *m_print; }
    QPushButton &closeButton() const { return *m_close; }
    LookupDataset &searchList() const;
    const EntryLine &entryLine() const { return m_line; }

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildEntryLine();
    void buildGrid();
    void buildNavigator();
    void buildReportControls();
    void storeValues(const HandheldOpenValues &values);
    bool openFile(bool emptyFirst);
    void setSearchColumns();
    void refreshRecordCount();
    void clearEntryLine();
    void showLine(const LookupResult &result);
    void codeEnterOrTab();
    void codeExit();
    void quantityEnter();
    void quantityEnterOrTab();
    void searchCloseUp(bool modified);
    void navigate(NavigatorButton which);
    // A record being inserted is posted when something was typed into it
    // and dropped when not (leaving its row, closing the window). Returns
    // false when the file refused it.
    bool settleInsert();
    void onPreviewClicked();
    void onPrintClicked();
    void showError(const QString &text);
    double quantityValue() const;

    ShellContext &m_context;
    TdlgPdaPalmFileList *m_fileList;
    Mode m_mode = Mode::Edit;
    HandheldOpenValues m_values;
    std::optional<CodeType> m_codeType;
    bool m_codeTypeExplained = false;
    report::ReportLayout m_layout;

    std::unique_ptr<DbfTable> m_file;
    DbfTableModel *m_model = nullptr;
    SqlDataset *m_searchList = nullptr;
    EntryLine m_line;
    bool m_inCodeExit = false;
    QString m_lookedUpCode;  // the code whose item the entry line shows

    QGroupBox *m_codeTypeGroup = nullptr;
    QButtonGroup *m_codeTypes = nullptr;
    QWidget *m_entry = nullptr;
    QLabel *m_codeHeading = nullptr;
    QLineEdit *m_code = nullptr;
    TLookupComboDg *m_search = nullptr;
    QLineEdit *m_description = nullptr;
    QLineEdit *m_quantity = nullptr;
    QLineEdit *m_unitPrice = nullptr;
    HandheldGrid *m_grid = nullptr;
    QWidget *m_navigatorBar = nullptr;
    QToolButton *m_navigator[NavigatorButtonCount] = {};
    QLabel *m_recordCount = nullptr;
    QWidget *m_reportBar = nullptr;
    QCheckBox *m_withPrice = nullptr;
    QCheckBox *m_withCost = nullptr;
    QCheckBox *m_withCertify = nullptr;
    QPushButton *m_preview = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace brindler::handheld
