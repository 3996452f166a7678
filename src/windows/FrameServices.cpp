/*
 * Carries the frame's font settings to a pane and, for the family only, to a command line.
 */
#include "windows/FrameServices.h"
#include "platform/RichPane.h"
#include "settings/FrameSettings.h"
#include <QWidget>

void ApplyFontHolders(const settings::FrameSettings &fs, RichPane *pane, QWidget *commandLine)
{
    if (!fs.txtFontName.Text.isEmpty()) {
        pane->SetSelFontName(fs.txtFontName.Text);
        if (commandLine) {
            QFont f = commandLine->font();
            // Only the families are taken, so the command line keeps its own size and style.
            f.setFamilies(MapFont(fs.txtFontName.Text).families());
            commandLine->setFont(f);
        }
    }
    if (!fs.txtFontSize.Text.isEmpty()) {
        bool ok = false;
        const double pts = fs.txtFontSize.Text.trimmed().toDouble(&ok);
        if (ok && pts > 0) pane->SetSelFontSize(pts);
    }
}
