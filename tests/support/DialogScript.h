#pragma once
// Drives a modal window from inside its own event loop: the script runs
// once the window is shown; a window the script left open is closed
// afterwards, so a failing script cannot hang the test.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace brindler::test {

template <typename Dialog>
void whenShown(std::function<void(Dialog &)> script)
{
    QTimer::singleShot(0, [script] {
        QPointer<Dialog> dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "the dialog did not open";
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        script(*dialog);
        if (dialog && dialog->isVisible()) {
            ADD_FAILURE() << "the script left the dialog open";
            dialog->QDialog::done(QDialog::Rejected);
        }
    });
}

} // namespace brindler::test
