#pragma once
// A file name box with a browse button: the name can be typed, or picked
// in a file dialog that opens at the folder of the name shown.

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace brindler::import {

class FileNameEdit : public QWidget {
    Q_OBJECT
public:
    explicit FileNameEdit(QWidget *parent = nullptr);

    QString fileName() const;
    void setFileName(const QString &fileName);
    void setDialogTitle(const QString &title) { m_title = title; }

    QLineEdit &edit() const { return *m_edit; }
    QToolButton &browseButton() const { return *m_browse; }

private:
    void browse();

    QLineEdit *m_edit;
    QToolButton *m_browse;
    QString m_title;
};

} // namespace brindler::import
