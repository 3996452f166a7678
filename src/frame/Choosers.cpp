// The frame's side of the sound and picture choosers.
#include "frame/frmOrvelMain.h"
#include <QFrame>
#include <QPixmap>

// Returns false and leaves the panel untouched when the file is not an image; the style sheet is
// cleared so that the palette's picture shows.
bool frmOrvelMain::LoadDashboardPicture(const QString &path)
{
    const QPixmap pic(path);
    if (pic.isNull()) return false;
    Picture1->setStyleSheet(QString());
    QPalette pal = Picture1->palette();
    pal.setBrush(QPalette::Window, QBrush(pic));
    Picture1->setAutoFillBackground(true);
    Picture1->setPalette(pal);
    return true;
}

// A null pixmap unless the panel's brush is a picture.
QPixmap frmOrvelMain::DashboardPicture() const
{
    const QBrush panel = Picture1->palette().brush(QPalette::Window);
    return panel.style() == Qt::TexturePattern ? panel.texture() : QPixmap();
}
