#include "platform/vcl/forms/SaveDialog.h"

#include "platform/vcl/classes/TextCodec.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

using namespace openglpanel::vcl;

namespace {

// "Bitmaps|*.bmp|All|*.*" -> "Bitmaps (*.bmp);;All (*.*)": the toolkit reads the patterns from
// the last parentheses, and the dialog hides them, so the user sees the descriptions as written.
QString ToolkitFilter(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        entries << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    }
    return entries.join(";;");
}

} // namespace

bool TSaveDialog::Execute()
{
    const QString chosen = QFileDialog::getSaveFileName(
        QApplication::activeWindow(), ToQString(title), QFile::decodeName(fileName.c_str()),
        ToolkitFilter(ToQString(filter)), nullptr, QFileDialog::HideNameFilterDetails);
    if (chosen.isEmpty()) {
        return false;
    }
    QString path = chosen;
    if (!defaultExt.IsEmpty() && QFileInfo(path).suffix().isEmpty()) {
        path += "." + ToQString(defaultExt);
    }
    fileName = AnsiString(QFile::encodeName(path).toStdString());
    return true;
}
