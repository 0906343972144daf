#pragma once
// The lookup combo: an edit box with a drop-down button that, instead of
// dropping a list, opens the search dialog over a lookup dataset. Picking a
// record there puts the record's value of the lookup field into the box;
// the user may also type into the box. The last pick is kept, so a later
// search starts on it.
//
//   auto *plu = new TLookupComboDg(this);
//   plu->setLookupTable(stockList);            // a SqlDataset
//   plu->setLookupField("M_PluCode");
//   plu->setDefaultMatch(settings.DefaultSearchMatch);
//   connect(plu, &TLookupComboDg::closeUp, this,
//           [](TLookupComboDg *, LookupDataset *, bool modified) { ... });
//
// The box is not bound to a field of a dataset here, so the close-up's
// fill table is always null.

#include "frm_LookupDlg.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

class QAction;

namespace brindler {

class UserPort;

inline QString noLookupMessage()
{
    return QCoreApplication::translate("LookupCombo", "No lookup table/lookup field specified !");
}

class TLookupComboDg : public QLineEdit {
    Q_OBJECT
public:
    explicit TLookupComboDg(QWidget *parent = nullptr);
    ~TLookupComboDg() override;

    // The dataset searched; forgotten when it is destroyed.
    void setLookupTable(LookupDataset *table);
    LookupDataset *lookupTable() const { return m_lookupTable; }
    void setLookupField(const QString &field) { m_lookupField = field; }
    QString lookupField() const { return m_lookupField; }

    // The search dialog's column list. Each line is normalised: "#9" and
    // tabs become commas, the line is split as a comma-separated list
    // (blanks separate too unless a part is in double quotes) and the
    // trimmed parts are joined with tabs. Empty: all visible fields.
    void setSelected(const QStringList &lines);
    QStringList selected() const { return m_selected; }

    void setCaption(const QString &caption) { m_caption = caption; }
    QString caption() const { return m_caption; }
    // "E" exact, "B" begin, anything else partial.
    void setDefaultMatch(const QString &match) { m_defaultMatch = match; }
    QString defaultMatch() const { return m_defaultMatch; }
    void setUserButton1Caption(const QString &caption) { m_userButton1Caption = caption; }
    void setUserButton2Caption(const QString &caption) { m_userButton2Caption = caption; }
    QString userButton1Caption() const { return m_userButton1Caption; }
    QString userButton2Caption() const { return m_userButton2Caption; }

    // Handlers handed to the search dialog.
    void setOnUserButton1Click(LookupDialogEvent handler) { m_onUserButton1 = std::move(handler); }
    void setOnUserButton2Click(LookupDialogEvent handler) { m_onUserButton2 = std::move(handler); }
    void setOnInitDialog(LookupDialogEvent handler) { m_onInit = std::move(handler); }
    void setOnCloseDialog(LookupDialogCloseQuery handler) { m_onClose = std::move(handler); }

    // Where messages go; message boxes when none is set.
    void setUserPort(UserPort *userPort) { m_userPort = userPort; }

    // Opens the search (the button and Alt+Down / F4 do the same). Errors of
    // the search travel on after the box has been tidied up.
    void DropDown();

    bool isDroppedDown() const { return m_droppedDown; }
    // The text was last changed by typing.
    bool isTyped() const { return m_typed; }
    // The drop-down button; hidden while the box is read-only.
    QAction *dropDownButton() const { return m_button; }
    // The last pick: upper-case field names and the values of the record.
    QStringList lastPickFields() const { return m_pickFields; }
    QVariantList lastPickValues() const { return m_pickValues; }

Q_SIGNALS:
    // The search is about to open.
    void dropDown(TLookupComboDg *sender);
    // The search has closed; `modified` is true exactly when a record was picked.
    void closeUp(TLookupComboDg *sender, LookupDataset *fillTable, bool modified);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool lookupGiven() const;
    void showMessage(const QString &text);
    void updateButton();
    void buttonClick();

    QPointer<LookupDataset> m_lookupTable;
    QString m_lookupField;
    QStringList m_selected;
    QString m_caption = defaultLookupCaption();
    QString m_defaultMatch = QStringLiteral("P");
    QString m_userButton1Caption;
    QString m_userButton2Caption;
    LookupDialogEvent m_onUserButton1;
    LookupDialogEvent m_onUserButton2;
    LookupDialogEvent m_onInit;
    LookupDialogCloseQuery m_onClose;
    UserPort *m_userPort = nullptr;

    QAction *m_button;
    QStringList m_pickFields;
    QVariantList m_pickValues;
    bool m_typed = false;
    bool m_droppedDown = false;
};

} // namespace brindler
