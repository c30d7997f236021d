/*
 * Drives the host program through one scripted session against the sample repository, as a user
 * would. It opens the manager from the quick-access toolbar, creates and places two characters
 * with the mouse, undoes and redoes the second, and writes a scene dump and pictures. Afterwards
 * it deletes characters by a right click and by Edit > Delete Selection, and it leaves a placement
 * running. Every check goes through Step, which logs it, counts failures and keeps it for the JSON
 * report. Later steps read state left by earlier ones: m_lastPixel holds the mouse position
 * between moves and clicks, and m_nodesBeforeSecond and m_secondPlace carry a count and a position
 * into the later checks.
 */
#include "ScriptedSession.h"

#include "HostMainWindow.h"
#include "HostText.h"
#include "ManagerDriver.h"
#include "SceneDump.h"
#include "SceneWalk.h"
#include "UserInput.h"
#include "ViewportWidget.h"

#include <hostsdk/Host.h>
#include <hostsdk/Interface.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QSaveFile>
#include <QScreen>
#include <QToolBar>

#include <cmath>
#include <cstdio>

namespace scenehost
{
namespace
{
// What the session picks in the sample repository (samples/README.md).
const QString kManagerAction = QStringLiteral("ZANRET Manager");
// The name holds a letter outside ASCII, so it is written as UTF-8 bytes and read with fromUtf8 to
// match the tree's text.
const QString kFirstCharacter = QString::fromUtf8("Zo\xC3\xAB");
const QString kFirstOutfit = QStringLiteral("Overall");
const QString kSecondCharacter = QStringLiteral("Anna");
const QString kSecondOutfit = QStringLiteral("Summer Dress");
const QString kPose = QStringLiteral("Walking");
const QString kSkin = QStringLiteral("Tan");
const QString kMaterial = QStringLiteral("Blue");
const QString kAsset = QStringLiteral("Necklace");

// Where the characters go on the ground (centimetres); the third is deleted while it hangs there.
const Point3 kFirstPlace(90.0f, 40.0f, 0.0f);
// The second place is used to check that the character follows the ground. It then serves as the
// point that the turn and the final group position are measured against.
const Point3 kSecondPlace(-70.0f, -10.0f, 0.0f);
// The third character only hangs here before a right click deletes it.
const Point3 kThirdPlace(10.0f, 20.0f, 0.0f);
// What the prompt line keeps once a character's placement has ended in any way.
const QString kBuiltPrompt = QStringLiteral("ZANRET Character created");
// One pixel is about half a centimetre at the sample's distance: a few pixels of rounding.
constexpr float kPlaceTolerance = 3.0f;
// Moving the mouse 100 pixels to the right is expected to turn the character by one radian, with
// 0.05 radian allowed either way.
constexpr int kTurnPixels = 100; // one radian
constexpr float kTurnTolerance = 0.05f;

QString Text(const Point3& p)
{
    // One decimal per axis, for example "(90.0, 40.0, 0.0)", for the step details.
    return QStringLiteral("(%1, %2, %3)").arg(p.x, 0, 'f', 1).arg(p.y, 0, 'f', 1).arg(p.z, 0, 'f', 1);
}

bool BoolProperty(INode* node, const MCHAR* key)
{
    BOOL value = FALSE;
    // Gives false both when the property is missing and when it is set to false.
    return node->GetUserProperty(key, value) && value;
}

// The parent node of the character made last: what placement moves.
INode* NewestCharacterParent()
{
    // Handles grow as nodes are made, so the largest handle among the flagged parents marks the
    // newest one. Returns null when the scene holds no character.
    INode* newest = nullptr;
    for (INode* node : Host::SceneNodes())
        if (BoolProperty(node, _M("ZANRET_PARENT")) && (!newest || node->GetHandle() > newest->GetHandle()))
            newest = node;
    return newest;
}

INode* GroupHeadNamed(const QString& name)
{
    // Returns the first match in scene order. Null means no group head has the name, and the undo
    // and delete checks use that to tell that a character is gone.
    for (INode* node : Host::SceneNodes())
        if (BoolProperty(node, _M("ZANRET_GROUP")) && ToQString(node->GetName()) == name)
            return node;
    return nullptr;
}

QString TopPrompt()
{
    // The last prompt is the one the window's status line shows; an empty string when there is
    // none.
    const std::vector<MSTR> prompts = Host::Prompts();
    return prompts.empty() ? QString() : ToQString(prompts.back());
}

QString LastUndoName()
{
    // The last name is the one the Undo menu item names; an empty string when the history is
    // empty.
    const std::vector<MSTR> names = Host::UndoNames();
    return names.empty() ? QString() : ToQString(names.back());
}

float Distance(const Point3& a, const Point3& b)
{
    return (a - b).Length();
}

// The turn about the vertical of a node's transform, in radians.
float TurnOf(INode* node)
{
    // The first row of the transform at time 0 is the node's X axis, and its angle in the ground
    // plane is the turn. For example, an axis of (0.54, 0.84, 0) gives atan2(0.84, 0.54), about
    // 1.0 radian.
    const Point3 x = node->GetNodeTM(0).GetRow(0);
    return std::atan2(x.y, x.x);
}

// A window as it shows: from the screen where a window system shows it, else drawn by itself.
QPixmap Picture(QWidget& window)
{
    const QRect frame = window.frameGeometry();
    QScreen* screen = window.screen();
    // The offscreen platform has no screen to grab from, so the window draws itself there. A null
    // grab from a real screen falls back the same way.
    if (QGuiApplication::platformName() != QStringLiteral("offscreen") && screen)
    {
        const QPixmap shown = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        if (!shown.isNull())
            return shown;
    }
    return window.grab();
}

// The host window and the manager beside or over it, where they stand; what lies between them is
// left transparent.
QImage WholeProgram(QWidget& host, QWidget* manager)
{
    // The union of both frames, in global coordinates, sets the size of the picture, and each
    // window is drawn at its offset from the union's top-left corner.
    QRect whole = host.frameGeometry();
    if (manager)
        whole |= manager->frameGeometry();
    QImage picture(whole.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    for (QWidget* window : {&host, manager})
    {
        if (!window)
            continue;
        const QPixmap shown = Picture(*window);
        // A picture from the screen holds the frame; one the window drew holds its inside alone.
        const QRect from =
            shown.size() == window->frameGeometry().size() ? window->frameGeometry() : window->geometry();
        // For example, a host frame at (0, 0) and a manager frame at (1120, 30) put the manager
        // 1120 pixels right of and 30 pixels below the picture's corner.
        painter.drawPixmap(from.topLeft() - whole.topLeft(), shown);
    }
    return picture;
}
} // namespace

ScriptedSession::ScriptedSession(HostMainWindow& window, const QString& outputFolder)
    : m_window(window), m_output(outputFolder)
{
}

// Returns happened, so callers can chain checks with "if (!Step(...)) return false". Failures go
// to stderr and successes to stdout, and each line is flushed before the next step runs.
bool ScriptedSession::Step(const QString& name, bool happened, const QString& detail)
{
    QJsonObject step;
    step[QStringLiteral("step")] = name;
    step[QStringLiteral("happened")] = happened;
    if (!detail.isEmpty())
        step[QStringLiteral("detail")] = detail;
    m_steps.append(step);
    if (!happened)
        ++m_failures;
    std::fprintf(happened ? stdout : stderr, "%s %s%s%s\n", happened ? "ok    " : "FAILED", qPrintable(name),
                 detail.isEmpty() ? "" : ": ", qPrintable(detail));
    std::fflush(happened ? stdout : stderr);
    return happened;
}

bool ScriptedSession::WriteReport() const
{
    // QSaveFile writes to a temporary file and replaces session.json only on commit, so a failed
    // write leaves no half-written report.
    QSaveFile out(QDir(m_output).filePath(QStringLiteral("session.json")));
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QJsonObject report;
    report[QStringLiteral("steps")] = m_steps;
    report[QStringLiteral("failures")] = m_failures;
    out.write(QJsonDocument(report).toJson(QJsonDocument::Indented));
    return out.commit();
}

bool ScriptedSession::Run()
{
    // The output folder is made first, because the report, the dump and the pictures are all
    // written into it.
    QDir().mkpath(m_output);
    // As the user sees it: the host window at its first size, the manager where it opens.
    m_window.show();
    Settle();
    m_window.Refresh();
    // Each step needs the one before it: nothing can be placed without the manager, and undo and
    // redo need the second character. The outputs are written even when this chain stops early.
    if (OpenManager() && PlaceFirstCharacter() && ChooseSecondCharacter() && PlaceSecondCharacter())
        UndoAndRedo();
    WriteOutputs();
    // After the pictures: a character deleted each way the user can. Their undo steps hold the
    // plug-in's own records, which must not outlive it when the host closes.
    if (m_manager)
    {
        RightClickWhilePlacing();
        DeleteSelectedCharacter();
    }
    // The host is closed next with a placement running and the manager open: both must end before
    // the plug-in is unloaded.
    if (m_manager)
    {
        ManagerDriver(m_manager).Press(QStringLiteral("Create"));
        Settle();
        // The step succeeds when a command mode is still open, which closing the host must then
        // end.
        Step(QStringLiteral("Create again: a placement is running as the host closes"),
             !Host::CommandModes().empty());
    }
    return AllHappened();
}

bool ScriptedSession::OpenManager()
{
    QAction* open = nullptr;
    // If several actions carry the manager's text, the last one is taken. With none, open stays
    // null and the step fails before it is used.
    for (QAction* action : m_window.QuickAccess()->actions())
        if (action->text() == kManagerAction)
            open = action;
    if (!Step(QStringLiteral("the plug-in's start line put \"ZANRET Manager\" on the quick-access toolbar"),
              open != nullptr))
        return false;
    open->trigger();
    Settle();
    m_manager = ManagerDriver::FindManager();
    if (m_manager)
    {
        // The origin, where the characters go, to the middle of the widest part of the viewport
        // that the manager leaves free.
        ViewportWidget* viewport = m_window.Viewport();
        // The viewport's rectangle in global coordinates, so that it can be compared with the
        // manager's frame, which is global too.
        const QRect view(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
        const QRect covered = m_manager->frameGeometry().intersected(view);
        int left = view.left();
        int right = view.right();
        // The side the manager leaves wider is kept. For example, with a view of 0..999 and the
        // manager covering 700..999, the left gap of 700 is at least the right gap of 0, so right
        // becomes 699 and the pan is 349 - 499 = -150.
        if (!covered.isEmpty() && covered.left() - view.left() >= view.right() - covered.right())
            right = covered.left() - 1;
        else if (!covered.isEmpty())
            left = covered.right() + 1;
        viewport->PanBy((left + right) / 2 - view.center().x(), 0);
        Settle();
    }
    return Step(QStringLiteral("the quick-access button opened the manager window"), m_manager != nullptr);
}

void ScriptedSession::ClickViewport()
{
    // Clicks where the last successful MoveOver left the mouse, so the click lands on the spot
    // that was just checked.
    Click(m_window.Viewport(), m_lastPixel);
}

bool ScriptedSession::MoveOver(const Point3& world)
{
    QPoint pixel;
    ViewportWidget* viewport = m_window.Viewport();
    // Fails without moving the mouse when the point does not project or falls outside the
    // viewport, and m_lastPixel then keeps its old value.
    if (!viewport->PixelOf(world, pixel) || !viewport->rect().contains(pixel))
        return false;
    MoveTo(viewport, pixel);
    m_lastPixel = pixel;
    return true;
}

bool ScriptedSession::PlaceFirstCharacter()
{
    ManagerDriver manager(m_manager);
    if (!Step(QStringLiteral("chose %1, %2 in the character tree").arg(kFirstCharacter, kFirstOutfit),
              manager.ChooseInTree(kFirstCharacter, kFirstOutfit)))
        return false;
    const int before = Host::NodeCount();
    manager.Press(QStringLiteral("Create"));
    Settle();
    // The step below fails when no parent is found, so the dereferences after it only run with a
    // parent.
    INode* parent = NewestCharacterParent();
    if (!Step(
            QStringLiteral("Create built %1 and started the placement").arg(kFirstCharacter),
            Host::NodeCount() > before && parent && !Host::CommandModes().empty(),
            QStringLiteral("%1 nodes made, prompt \"%2\"").arg(Host::NodeCount() - before).arg(TopPrompt())))
        return false;
    // The parent's position is read even when the move failed; the step then fails on moved.
    const bool moved = MoveOver(kFirstPlace);
    const Point3 at = parent->GetNodeTM(0).GetTrans();
    if (!Step(QStringLiteral("%1 follows the mouse over the ground").arg(kFirstCharacter),
              moved && Distance(at, kFirstPlace) < kPlaceTolerance,
              QStringLiteral("at %1, wanted %2").arg(Text(at), Text(kFirstPlace))))
        return false;
    // The first click fixes the place and the second ends the turn. The second character's steps
    // check these two clicks one by one.
    ClickViewport();
    ClickViewport();
    return Step(QStringLiteral("two clicks fixed %1 and ended the placement").arg(kFirstCharacter),
                Host::CommandModes().empty() && parent->Selected(),
                QStringLiteral("%1 command modes left").arg(Host::CommandModes().size()));
}

bool ScriptedSession::ChooseSecondCharacter()
{
    ManagerDriver manager(m_manager);
    if (!Step(QStringLiteral("chose %1, %2 in the character tree").arg(kSecondCharacter, kSecondOutfit),
              manager.ChooseInTree(kSecondCharacter, kSecondOutfit)))
        return false;
    // The tab names are read before any tab is changed, so that they can be listed if a wanted tab
    // is missing.
    const QStringList tabs = manager.TabTexts();
    // The tabs are named by the catalogue; these are the sample's.
    const struct
    {
        QString what;
        QString tab;
        QString choice;
    } picks[] = {{QStringLiteral("pose"), QStringLiteral("Poses"), kPose},
                 {QStringLiteral("skin"), QStringLiteral("Skin"), kSkin},
                 {QStringLiteral("cloth material"), QStringLiteral("Cloth Material"), kMaterial},
                 {QStringLiteral("asset"), QStringLiteral("Jewellery"), kAsset}};
    bool all = true;
    for (const auto& pick : picks)
    {
        const bool shown = manager.ShowTab(pick.tab);
        const bool ticked = shown && manager.TickOnCurrentTab(pick.choice);
        // Step comes before "&& all", so every pick is tried and logged even after an earlier one
        // fails.
        all = Step(QStringLiteral("picked the %1 \"%2\" on the tab \"%3\"")
                       .arg(pick.what, pick.choice, pick.tab),
                   ticked,
                   shown ? QStringLiteral("ticked: %1")
                               .arg(manager.TickedOnCurrentTab().join(QStringLiteral(", ")))
                         : QStringLiteral("tabs: %1").arg(tabs.join(QStringLiteral(", ")))) &&
              all;
    }
    return all;
}

bool ScriptedSession::PlaceSecondCharacter()
{
    ManagerDriver manager(m_manager);
    // Kept for the undo check, which expects the node count to fall back to this value.
    m_nodesBeforeSecond = Host::NodeCount();
    // Found before Create, to tell the new parent apart from the first character and to find the
    // surface the new one should stand on.
    INode* first = NewestCharacterParent();
    manager.Press(QStringLiteral("Create"));
    Settle();
    INode* parent = NewestCharacterParent();
    if (!Step(QStringLiteral("Create built %1 and started the placement").arg(kSecondCharacter),
              parent && parent != first && !Host::CommandModes().empty() &&
                  TopPrompt() == QStringLiteral("Place your ZANRET Character"),
              QStringLiteral("%1 nodes made, prompt \"%2\"")
                  .arg(Host::NodeCount() - m_nodesBeforeSecond)
                  .arg(TopPrompt())))
        return false;

    // Over the first character: the new one stands on its surface, above the ground.
    const Box3 firstBounds = SubtreeBounds(OutermostGroupHead(first));
    // A point above the first character's centre at 70% of its height. For example, bounds from z
    // 0 to z 170 give z 119.
    const Point3 chest(firstBounds.Center().x, firstBounds.Center().y,
                       firstBounds.pmin.z + (firstBounds.pmax.z - firstBounds.pmin.z) * 0.7f);
    const bool overFirst = MoveOver(chest);
    Point3 at = parent->GetNodeTM(0).GetTrans();
    // Standing on the first character means more than 1 cm above the ground, and within half a
    // centimetre of that character's top and of its x extent.
    const bool onFirst = at.z > 1.0f && at.z <= firstBounds.pmax.z + 0.5f &&
                         at.x >= firstBounds.pmin.x - 0.5f && at.x <= firstBounds.pmax.x + 0.5f;
    Step(QStringLiteral("%1 stands on %2 with the mouse over it").arg(kSecondCharacter, kFirstCharacter),
         overFirst && onFirst, QStringLiteral("at %1").arg(Text(at)));

    const bool overGround = MoveOver(kSecondPlace);
    at = parent->GetNodeTM(0).GetTrans();
    Step(QStringLiteral("%1 follows the mouse over the ground").arg(kSecondCharacter),
         overGround && Distance(at, kSecondPlace) < kPlaceTolerance,
         QStringLiteral("at %1, wanted %2").arg(Text(at), Text(kSecondPlace)));
    // Where the ground move left the character; the turn and the final group position are checked
    // against this point.
    m_secondPlace = at;

    ClickViewport();
    if (!Step(QStringLiteral("the first click fixed the place"),
              TopPrompt() == QStringLiteral("Rotate your ZANRET Character"),
              QStringLiteral("prompt \"%1\"").arg(TopPrompt())))
        return false;
    // The mouse moves 100 pixels right of the pixel where the place was fixed. m_lastPixel follows
    // it, so the closing click lands there.
    const QPoint fixedAt = m_lastPixel;
    MoveTo(m_window.Viewport(), fixedAt + QPoint(kTurnPixels, 0));
    m_lastPixel = fixedAt + QPoint(kTurnPixels, 0);
    m_secondTurn = TurnOf(parent);
    // The turn must not move the character: its position has to stay within 0.01 of the fixed
    // place.
    Step(QStringLiteral("moving the mouse 100 pixels to the right turned %1 by one radian")
             .arg(kSecondCharacter),
         std::fabs(m_secondTurn - 1.0f) < kTurnTolerance &&
             Distance(parent->GetNodeTM(0).GetTrans(), m_secondPlace) < 0.01f,
         QStringLiteral("turned by %1").arg(m_secondTurn, 0, 'f', 3));

    ClickViewport();
    // Once placed, the character sits in a group, so its outermost head must differ from the
    // parent and stand where the parent was placed.
    INode* head = OutermostGroupHead(parent);
    const bool ended = Host::CommandModes().empty() && parent->Selected() && head && head != parent;
    return Step(QStringLiteral("the second click ended the placement with %1 selected").arg(kSecondCharacter),
                ended && Distance(head->GetNodeTM(0).GetTrans(), m_secondPlace) < 0.01f,
                ended ? QStringLiteral("group at %1").arg(Text(head->GetNodeTM(0).GetTrans())) : QString());
}

bool ScriptedSession::UndoAndRedo()
{
    // The name the second character's group head is found by, both after undo and after redo.
    const QString group = QStringLiteral("ZANRET Character ") + kSecondCharacter;
    const int withSecond = Host::NodeCount();
    // Refresh first brings the Undo action's enabled state up to date, because triggering a
    // disabled QAction does nothing.
    m_window.Refresh();
    m_window.UndoAction()->trigger();
    Settle();
    // Undo must take the node count back to the count before Create, remove the group, and leave
    // the prompt that ends a placement.
    Step(QStringLiteral("Undo took %1 away").arg(kSecondCharacter),
         Host::NodeCount() == m_nodesBeforeSecond && !GroupHeadNamed(group) && TopPrompt() == kBuiltPrompt,
         QStringLiteral("%1 nodes, %2 before Create; prompt \"%3\"")
             .arg(Host::NodeCount())
             .arg(m_nodesBeforeSecond)
             .arg(TopPrompt()));
    // Refresh again so that the Redo action is enabled before it is triggered.
    m_window.Refresh();
    m_window.RedoAction()->trigger();
    Settle();
    INode* head = GroupHeadNamed(group);
    return Step(QStringLiteral("Redo brought %1 back").arg(kSecondCharacter),
                Host::NodeCount() == withSecond && head,
                head ? QStringLiteral("group at %1").arg(Text(head->GetNodeTM(0).GetTrans())) : QString());
}

bool ScriptedSession::RightClickWhilePlacing()
{
    const int before = Host::NodeCount();
    ManagerDriver(m_manager).Press(QStringLiteral("Create"));
    Settle();
    if (!Step(QStringLiteral("Create built %1 once more and started the placement").arg(kSecondCharacter),
              Host::NodeCount() > before && !Host::CommandModes().empty(),
              QStringLiteral("%1 nodes made").arg(Host::NodeCount() - before)))
        return false;
    const bool over = MoveOver(kThirdPlace);
    // The right click lands where MoveOver left the mouse. If the move failed, the click uses the
    // old pixel and the step fails on over.
    Click(m_window.Viewport(), m_lastPixel, Qt::RightButton);
    return Step(QStringLiteral("a right click while placing deleted the new %1").arg(kSecondCharacter),
                over && Host::NodeCount() == before && Host::CommandModes().empty() &&
                    LastUndoName() == QStringLiteral("Delete ZANRET Character") &&
                    TopPrompt() == kBuiltPrompt,
                QStringLiteral("%1 nodes, %2 before Create; undo \"%3\", prompt \"%4\"")
                    .arg(Host::NodeCount())
                    .arg(before)
                    .arg(LastUndoName(), TopPrompt()));
}

bool ScriptedSession::DeleteSelectedCharacter()
{
    const QString group = QStringLiteral("ZANRET Character ") + kFirstCharacter;
    INode* head = GroupHeadNamed(group);
    // With no head the box stays empty and shown is false, so no click is made.
    const Box3 bounds = head ? SubtreeBounds(head) : Box3();
    QPoint pixel;
    const bool shown = head && m_window.Viewport()->PixelOf(bounds.Center(), pixel);
    if (shown)
        Click(m_window.Viewport(), pixel);
    Interface* host = GetCOREInterface();
    if (!Step(QStringLiteral("a click in the viewport selected %1").arg(kFirstCharacter),
              shown && host->GetSelNodeCount() == 1 && host->GetSelNode(0) == head,
              QStringLiteral("%1 selected").arg(host->GetSelNodeCount())))
        return false;
    const int before = Host::NodeCount();
    // Counted before the delete, while the nodes still exist; afterwards the scene must hold
    // exactly this many fewer.
    const int characterNodes = static_cast<int>(NodeAndDescendants(head).size());
    // Refresh enables the Delete action for the new selection before it is triggered.
    m_window.Refresh();
    m_window.DeleteAction()->trigger();
    Settle();
    return Step(QStringLiteral("Edit > Delete Selection deleted %1").arg(kFirstCharacter),
                !GroupHeadNamed(group) && Host::NodeCount() == before - characterNodes &&
                    LastUndoName() == QStringLiteral("Delete"),
                QStringLiteral("%1 nodes, %2 before; undo \"%3\"")
                    .arg(Host::NodeCount())
                    .arg(before)
                    .arg(LastUndoName()));
}

bool ScriptedSession::WriteOutputs()
{
    const QDir out(m_output);
    // The window is refreshed and settled first, so the dump and the pictures show the scene as it
    // stands now.
    m_window.Refresh();
    Settle();
    Step(QStringLiteral("wrote the scene dump"), WriteSceneDump(out.filePath(QStringLiteral("scene.json"))));

    const QImage viewport = m_window.Viewport()->Picture();
    Step(QStringLiteral("wrote the picture of the viewport"),
         viewport.save(out.filePath(QStringLiteral("viewport.png"))));
    // The manager is looked up again rather than taken from m_manager, and QPointer turns null if
    // the window has been destroyed since.
    QPointer<QWidget> manager = ManagerDriver::FindManager();
    Step(QStringLiteral("wrote the picture of the manager"),
         manager && manager->grab().save(out.filePath(QStringLiteral("manager.png"))));

    // A null manager leaves only the host window in the picture.
    const QImage whole = WholeProgram(m_window, manager);
    return Step(QStringLiteral("wrote the picture of the host program"),
                whole.save(out.filePath(QStringLiteral("scene-host.png"))));
}
} // namespace scenehost
