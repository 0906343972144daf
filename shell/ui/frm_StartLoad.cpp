/*
 * Builds a small fixed-size window holding the program icon and a bold "Please Wait..." line, and
 * shows it centred and fully painted before any event loop runs.
 */
#include "frm_StartLoad.h"

#include "ProgramIcon.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScreen>

namespace brindler {

TfrmStartLoad::TfrmStartLoad(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(tr("Tavora POS Brindler"));
    setWindowIcon(programIcon());
    setFixedSize(219, 46);

    auto *icon = new QLabel(this);
    icon->setPixmap(programPixmap(32));
    icon->setGeometry(8, 7, 32, 32);

    auto *text = new QLabel(tr("Please Wait..."), this);
    QFont font = text->font();
    font.setBold(true);
    font.setPixelSize(16);
    text->setFont(font);
    text->setGeometry(56, 7, 155, 32);
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TfrmStartLoad::showNow()
{
    // Subtracting the window's own centre from the screen's puts the two middles together; without
    // a screen the window keeps its position.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    // The window manager needs its map events once before a paint shows.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

} // namespace brindler
