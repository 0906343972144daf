#pragma once
// The search dialog: the rows of a dataset in a grid, a search text, the
// column to search (the search-by list) and three match modes. A query
// dataset is narrowed by splicing a condition and a sort order into its
// own SQL text and running it again; any other dataset is positioned in
// place. ExecuteLookupDialog prepares it, runs it and gives the query its
// own SQL text back, standing on the picked record.
//
//   QVariantList values;      // kept by the caller between searches
//   QStringList fieldNames;
//   if (ExecuteLookupDialog(stockList, columns, QString(), values, fieldNames,
//                           {}, {}, {}, {}, QString(), QString(), settings.DefaultSearchMatch))
//       code = values[fieldNames.indexOf("M_PLUCODE")].toString();

#include "ColumnList.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace brindler {

class LookupDataset;
class LookupGrid;
class UserPort;
class TfrmLookupDlg;

// Handlers the owner of a search may set: the user buttons and the init
// step get the dialog; the close query may refuse to close it.
using LookupDialogEvent = std::function<void(TfrmLookupDlg &dialog)>;
using LookupDialogCloseQuery = std::function<void(TfrmLookupDlg &dialog, bool &canClose)>;

inline QString defaultLookupCaption()
{
    return QCoreApplication::translate("LookupDialog", "Trimming Search Record");
}

class TfrmLookupDlg : public QDialog {
    Q_OBJECT
public:
    enum class Match { Exact, Begin, Partial };

    // `userPort` shows "Not Found !" and conversion errors; without one
    // they go to message boxes.
    explicit TfrmLookupDlg(LookupDataset &dataset, QWidget *parent = nullptr, UserPort *userPort = nullptr);
    ~TfrmLookupDlg() override;

    // Set-up before the dialog is shown.
    void setColumnList(const QStringList &lines);
    void setMatch(Match match);
    // "E" exact, "B" begin, anything else partial (upper case not needed).
    static Match matchFromText(const QString &defaultMatch);
    void setUserButtons(const QString &caption1, const QString &caption2);
    void setHandlers(LookupDialogCloseQuery closeQuery, LookupDialogEvent init, LookupDialogEvent userButton2,
                     LookupDialogEvent userButton1);
    // Takes the query's current text as the base of the splicing.
    void saveSqlText();

    LookupDataset &dataset() const { return m_dataset; }
    Match match() const;
    QString searchField() const { return m_searchField; }
    QString condition() const { return m_condition; }
    QString savedSqlText() const { return m_savedSql; }
    QStringList columnList() const { return m_columnLines; }

    // The controls, for handlers and tests.
    QLineEdit *searchEdit() const { return m_search; }
    LookupGrid *grid() const { return m_grid; }
    QComboBox *searchByList() const { return m_searchBy; }
    QRadioButton *matchButton(Match match) const;
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *userButton1() const { return m_user1; }
    QPushButton *userButton2() const { return m_user2; }

    // "&OK": accepted, or cancelled when the dataset has no rows.
    void onOkClicked();
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onShown();
    void SearchByChange();
    void onMatchClicked();
    void SearchEnter();
    QString buildCondition(const QString &text) const;
    void requery();
    void placeMatchButtons();
    void fillSearchBy();
    void showError(const QString &text);
    void showInfo(const QString &text);

    LookupDataset &m_dataset;
    UserPort *m_userPort;

    QLabel *m_searchLabel;
    QLineEdit *m_search;
    LookupGrid *m_grid;
    QWidget *m_matchRow;
    QLabel *m_searchByLabel;
    QRadioButton *m_exact;
    QRadioButton *m_begin;
    QRadioButton *m_partial;
    QComboBox *m_searchBy;
    QPushButton *m_user1;
    QPushButton *m_user2;
    QPushButton *m_ok;
    QPushButton *m_cancel;

    QStringList m_columnLines;
    QString m_savedSql;
    QString m_searchField;
    QString m_condition;
    bool m_shown = false;

    LookupDialogCloseQuery m_onCloseQuery;
    LookupDialogEvent m_onInit;
    LookupDialogEvent m_onUserButton1;
    LookupDialogEvent m_onUserButton2;
};

// Runs the search over `dataset` (opened first when closed). Returns true
// when a record was picked: then `fieldNames` holds every field name of the
// dataset in upper case, in field order, and `values` the picked record's
// values at the same positions; otherwise both keep what they held. A
// query gets its own SQL text back afterwards, is reopened only if it was
// open before, and stands on the record of `values`.
bool ExecuteLookupDialog(LookupDataset &dataset, const QStringList &columnList, const QString &caption,
                         QVariantList &values, QStringList &fieldNames, LookupDialogCloseQuery onCloseQuery,
                         LookupDialogEvent onInit, LookupDialogEvent onUserButton2, LookupDialogEvent onUserButton1,
                         const QString &userButton2Caption, const QString &userButton1Caption,
                         const QString &defaultMatch, QWidget *parent = nullptr, UserPort *userPort = nullptr);

} // namespace brindler
