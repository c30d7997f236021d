#pragma once
// The Qt file dialog that asks the user for a file on the host's behalf, at a size where a file's
// name, size, type and date can be read.

#include <QString>

#include <memory>

class QFileDialog;
class QWidget;

namespace scenehost
{
// A dialog for one existing file, not shown yet, starting in the folder, with Qt's filter text. It
// fits its screen, and its columns are fitted to each folder's entries once the folder is read.
std::unique_ptr<QFileDialog> MakeOpenFileDialog(QWidget* parent, const QString& title, const QString& folder,
                                                const QString& filters);
} // namespace scenehost
