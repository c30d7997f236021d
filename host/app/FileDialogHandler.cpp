/*
 * Builds the two handlers that answer the host's requests to open a file: one asks the user
 * through the Qt dialog, turning the request's filter pairs and backslashed folder into Qt's
 * forms, and the other answers every request with one fixed file. Both hand back an absolute path
 * with backslashes and return false when no file is chosen.
 */
#include "FileDialogHandler.h"

#include "OpenFileDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include <memory>

namespace scenehost
{
// Each pair becomes "description (patterns)" with the semicolons between patterns turned to
// spaces, so {L"Images", L"*.png;*.jpg"} gives "Images (*.png *.jpg)". The entries are then joined
// with ";;", the separator Qt's filter text uses.
QString QtFilters(const Host::OpenFileRequest& request)
{
    QStringList filters;
    for (const auto& [description, pattern] : request.filters)
    {
        QString patterns = QString::fromStdWString(pattern);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString text = QString::fromStdWString(description);
        // A description that names its patterns already is taken as it is.
        filters << (text.contains(QLatin1Char('(')) ? text : QStringLiteral("%1 (%2)").arg(text, patterns));
    }
    return filters.join(QStringLiteral(";;"));
}

std::wstring ToHostPath(const QString& file)
{
    // A relative name is made absolute against the working directory first; only then are its
    // slashes turned to backslashes.
    QString path = QFileInfo(file).absoluteFilePath();
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return path.toStdWString();
}

std::function<bool(const Host::OpenFileRequest&, std::wstring&)> QtOpenFileHandler(QWidget* parent,
                                                                                   const QString& startFolder)
{
    return [parent, startFolder](const Host::OpenFileRequest& request, std::wstring& chosen)
    {
        QString folder = QString::fromStdWString(request.initialFolder);
        // The request's folder uses backslashes and Qt wants forward slashes. An empty folder
        // falls back to the start folder given when the handler was made.
        folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (folder.isEmpty())
            folder = startFolder;
        const std::unique_ptr<QFileDialog> dialog =
            MakeOpenFileDialog(parent, QString::fromStdWString(request.title), folder, QtFilters(request));
        if (dialog->exec() != QDialog::Accepted)
            return false;
        // value(0) gives an empty string when nothing is selected, and that is answered like a
        // cancel.
        const QString file = dialog->selectedFiles().value(0);
        if (file.isEmpty())
            return false;
        chosen = ToHostPath(file);
        return true;
    };
}

std::function<bool(const Host::OpenFileRequest&, std::wstring&)> FixedOpenFileHandler(const QString& file)
{
    return [file](const Host::OpenFileRequest&, std::wstring& chosen)
    {
        // An empty fixed file makes every request look cancelled.
        if (file.isEmpty())
            return false;
        chosen = ToHostPath(file);
        return true;
    };
}
} // namespace scenehost
