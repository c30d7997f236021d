// What a newcomer sees before touching anything: the quick-access toolbar's buttons drawn as buttons
// with the mouse elsewhere, and the catalogue dialog, on the small screen, at a size where every
// column of a repository folder reads in full.

#include "HostMainWindow.h"
#include "OpenFileDialog.h"
#include "PluginHost.h"
#include "TempFolder.h"

#include <hostsdk/Host.h>
#include <hostsdk/MaxScript.h>

#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
TEST(SceneHostLook, QuickAccessButtonsAreDrawnAsButtonsAtRest)
{
    Host::Reset();
    ASSERT_TRUE(ExecuteMAXScriptScript(_M("qat.add \"ZANRET\" \"ZANRET Manager\""), FALSE, nullptr));
    scenehost::PluginHost plugins;
    scenehost::HostMainWindow window(plugins);
    window.show();

    const QList<QAction*> actions = window.QuickAccess()->actions();
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("ZANRET Manager"));
    auto* button = qobject_cast<QToolButton*>(window.QuickAccess()->widgetForAction(actions[0]));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->autoRaise());
    EXPECT_FALSE(button->underMouse());
    ASSERT_FALSE(button->size().isEmpty());

    // More than its text: a frame that the flat look of a toolbar button leaves out.
    const QImage atRest = button->grab().toImage();
    button->setAutoRaise(true);
    const QImage flat = button->grab().toImage();
    EXPECT_TRUE(atRest != flat) << "drawn as flat as a toolbar button";

    window.close();
    Host::Reset();
}

TEST(SceneHostLook, TheFileDialogFitsTheScreenAndShowsEveryColumnInFull)
{
    // The dialog remembers its columns in the user's Qt settings: here in the test's own folder.
    TempFolder settings;
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QString::fromStdString(settings.Path().string()));

    // A folder as the large sample leaves it: a catalogue of about 28 MB among folders.
    TempFolder repository;
    repository.WriteFile("zanret.xml", "<zanret/>");
    std::filesystem::resize_file(repository.Path() / "zanret.xml", 27'900'000);
    repository.MakeFolder("characters");
    repository.MakeFolder("global_assets");

    const std::unique_ptr<QFileDialog> dialog = scenehost::MakeOpenFileDialog(
        nullptr, QStringLiteral("Open"), QString::fromStdString(repository.Path().string()),
        QStringLiteral("Zanret Catalogue (zanret.xml *.xml);;All files (*.*)"));
    auto* details = dialog->findChild<QTreeView*>();
    ASSERT_NE(details, nullptr);
    auto* model = qobject_cast<QFileSystemModel*>(details->model());
    ASSERT_NE(model, nullptr);
    QEventLoop loop;
    QObject::connect(model, &QFileSystemModel::directoryLoaded, &loop, [&loop] { loop.quit(); });
    QTimer::singleShot(60000, &loop, [&loop] { loop.exit(1); });
    dialog->show();
    ASSERT_EQ(loop.exec(), 0) << "the folder was never read";
    ASSERT_EQ(model->rowCount(details->rootIndex()), 3);

    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(available.contains(dialog->frameGeometry()));
    const QAbstractItemView* view = details;
    const QHeaderView* header = details->header();
    ASSERT_EQ(header->count(), 4);
    int columns = 0;
    for (int column = 0; column < header->count(); ++column)
    {
        EXPECT_GE(header->sectionSize(column), view->sizeHintForColumn(column)) << column;
        columns += header->sectionSize(column);
    }
    // Every column shows without scrolling sideways.
    EXPECT_LE(columns, details->viewport()->width());
    dialog->close();
}
} // namespace
