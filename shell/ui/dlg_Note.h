#pragma once
// The note window of price presetting: fixed help text on what each task
// ignores.

#include <QDialog>

class QPlainTextEdit;

namespace brindler {

class TdlgNote : public QDialog {
    Q_OBJECT
public:
    explicit TdlgNote(QWidget *parent = nullptr);
    QString text() const;

    static QStringList noteLines();

private:
    QPlainTextEdit *m_text = nullptr;
};

} // namespace brindler
