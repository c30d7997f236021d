#include "OpenFileDialog.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

namespace scenehost
{
namespace
{
// Room for the places beside the files and for a name, a size, a type and a date in full.
constexpr QSize kDialogSize(860, 540);
// The window frame is not known before the dialog is shown: room kept for a caption and borders.
constexpr QSize kFrameAllowance(16, 48);
} // namespace

std::unique_ptr<QFileDialog> MakeOpenFileDialog(QWidget* parent, const QString& title, const QString& folder,
                                                const QString& filters)
{
    auto dialog = std::make_unique<QFileDialog>(parent, title, folder, filters);
    dialog->setFileMode(QFileDialog::ExistingFile);
    QSize size = kDialogSize;
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() - kFrameAllowance);
    dialog->resize(size);

    // Qt gives the columns after the name room for short texts only ("26....MiB", "XML...ent"). A
    // folder's entries come in after the dialog is made, so the columns are fitted once it is read.
    auto* details = dialog->findChild<QTreeView*>();
    auto* model = details ? qobject_cast<QFileSystemModel*>(details->model()) : nullptr;
    if (model)
    {
        QObject::connect(model, &QFileSystemModel::directoryLoaded, details,
                         [details]
                         {
                             for (int column = 1; column < details->header()->count(); ++column)
                                 details->resizeColumnToContents(column);
                         });
    }
    return dialog;
}
} // namespace scenehost
