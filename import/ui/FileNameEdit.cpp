/*
 * Builds a file name box from a line edit with a browse button beside it. The button's click opens
 * a file dialog, and the file picked replaces the edit's text.
 */
#include "FileNameEdit.h"

#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace brindler::import {

FileNameEdit::FileNameEdit(QWidget *parent) : QWidget(parent), m_edit(new QLineEdit(this)), m_browse(new QToolButton(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(m_edit, 1);
    row->addWidget(m_browse);
    m_browse->setText(QStringLiteral("..."));
    m_browse->setToolTip(tr("Browse"));
    // The button takes no focus, so tabbing lands on the edit, which also receives focus given to
    // the widget.
    m_browse->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(m_edit);
    connect(m_browse, &QToolButton::clicked, this, &FileNameEdit::browse);
}

QString FileNameEdit::fileName() const
{
    return m_edit->text();
}

void FileNameEdit::setFileName(const QString &fileName)
{
    m_edit->setText(fileName);
}

void FileNameEdit::browse()
{
    const QString current = m_edit->text();
    // With no name the dialog picks its own start folder; a cancelled dialog returns an empty name
    // and the text stays.
    const QString start = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    const QString picked = QFileDialog::getOpenFileName(
        this, m_title, start, tr("Text files (*.txt *.csv);;All files (*)"));
    if (!picked.isEmpty())
        m_edit->setText(QDir::toNativeSeparators(picked));
}

} // namespace brindler::import
