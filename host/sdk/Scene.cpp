// The scene operations of the host interface: nodes, deletion, groups, selection.

#include "HostState.h"

#include <algorithm>

namespace hostsdk
{
// dynamic_cast gives null both for a null node and for any node that is not a SceneNode, and every
// operation below treats such a node as absent.
SceneNode* AsSceneNode(INode* node)
{
    return dynamic_cast<SceneNode*>(node);
}

// The node pointers are copied into a fresh vector, so callers can relink or deselect nodes while
// they iterate. The vector is empty when there is no root.
std::vector<SceneNode*> SceneNodeList()
{
    std::vector<SceneNode*> nodes;
    if (SceneNode* root = State().root.get())
        CollectDescendants(root, nodes);
    return nodes;
}

void ClearScene()
{
    HostState& s = State();
    // Command modes are left and the undo history is ended before any node is unlinked. Materials,
    // the material library, the new-object list and the layers are cleared only after the scene is
    // empty.
    LeaveCommandModes();
    EndUndoHistory();
    // Unlink the scene's top nodes one by one: nothing is announced, nothing is recorded.
    while (!s.root->Children().empty())
    {
        // The last child is taken on each pass. Each unlink takes a node off the root's children,
        // so the loop runs until the list is empty.
        NodeRef top = s.root->Children().back();
        ++s.suspendLevel;
        top->Relink(nullptr, -1, false);
        --s.suspendLevel;
    }
    s.sceneMaterials.Clear();
    s.materialLibrary.Clear();
    s.newObjects.clear();
    s.layers.Reset();
}
} // namespace hostsdk

using namespace hostsdk;

INode* HostInterface::GetRootNode()
{
    return State().root.get();
}

INode* HostInterface::CreateObjectNode(Object* obj)
{
    // The nothrow new turns a failed allocation into a null result instead of an exception leaving
    // the interface.
    NodeRef node(new (std::nothrow) SceneNode());
    if (!node)
        return nullptr;
    // Only the object assignment runs with suspendLevel raised. Linking the node under the root
    // happens at the level the caller had.
    ++State().suspendLevel;
    node->SetObjectRef(obj);
    --State().suspendLevel;
    node->Relink(State().root.get());
    return node.get();
}

void HostInterface::DeleteNode(INode* inode, BOOL redraw, BOOL)
{
    SceneNode* node = AsSceneNode(inode);
    // Null, foreign, root and already removed nodes are ignored, so a second delete of the same
    // node does nothing.
    if (!node || node->IsRootNode() || !node->IsInScene())
        return;
    NodeRef self(node);
    // Announced once, also when a plug-in deletes the node again from inside the announcement.
    auto& announcing = State().announcingDeletion;
    // Example: a plug-in deletes node N while N's deletion is being announced. The nested call
    // finds N in the list, skips the notice and deletes N. The outer call then sees that N is out
    // of the scene and returns.
    if (std::find(announcing.begin(), announcing.end(), node) == announcing.end())
    {
        announcing.push_back(node);
        BroadcastNotification(NOTIFY_SCENE_PRE_DELETED_NODE, inode);
        // The node is searched again rather than popped, because nested deletions may push and pop
        // other nodes during the broadcast.
        announcing.erase(std::find(announcing.begin(), announcing.end(), node));
        // A plug-in may have deleted it in the meantime.
        if (!node->IsInScene())
            return;
    }
    SceneNode* parent = node->Parent();
    const TimeValue t = GetTime();
    // The children stay in the scene, below the deleted node's parent, where they were.
    while (!node->Children().empty())
    {
        // The world matrix is read before the relink and written back after it, so each child
        // keeps its place in world space under the new parent. The child is taken from the front,
        // and the list shrinks until it is empty.
        NodeRef child = node->Children().front();
        Matrix3 world = child->GetNodeTM(t);
        child->Relink(parent);
        child->SetNodeTM(t, world);
    }
    node->SetSelected(false);
    // The group head is read before the node is unlinked, for the empty-group check below.
    SceneNode* head = node->GroupHead();
    node->Relink(nullptr, -1, false);
    // When a group head is deleted, its members only lose their head link and stay in the scene.
    if (node->IsGroupHead())
        for (SceneNode* n : SceneNodeList())
            if (n->GroupHead() == node)
                n->SetGroupHead(nullptr);
    // A group whose last member went goes too.
    if (head && head->IsInScene())
    {
        // Example: deleting the last member of group G leaves no node with G as its head, so G is
        // deleted by the recursive call without a redraw. If G itself belonged to a group, that
        // group can go the same way.
        const auto nodes = SceneNodeList();
        const bool members =
            std::any_of(nodes.begin(), nodes.end(), [head](SceneNode* n) { return n->GroupHead() == head; });
        if (!members)
            DeleteNode(head, FALSE, FALSE);
    }
    if (redraw)
        RedrawViews(t);
}

INode* HostInterface::GetINodeByName(const MCHAR* name)
{
    if (!name)
        return nullptr;
    // Names are compared exactly, and the first match in list order wins.
    for (SceneNode* n : SceneNodeList())
        if (std::basic_string<MCHAR>(n->GetName()) == name)
            return n;
    return nullptr;
}

INode* HostInterface::GetINodeByHandle(ULONG handle)
{
    for (SceneNode* n : SceneNodeList())
        if (n->GetHandle() == handle)
            return n;
    return nullptr;
}

INode* HostInterface::GroupNodes(INodeTab* table, MSTR* name, BOOL selGroup)
{
    if (!table)
        return nullptr;
    // Duplicate, root and out-of-scene entries are dropped. If none are left, null is returned
    // before any head is created.
    std::vector<SceneNode*> members;
    for (int i = 0; i < table->Count(); ++i)
    {
        SceneNode* n = AsSceneNode((*table)[i]);
        if (n && !n->IsRootNode() && n->IsInScene() &&
            std::find(members.begin(), members.end(), n) == members.end())
            members.push_back(n);
    }
    if (members.empty())
        return nullptr;
    const TimeValue t = GetTime();
    const auto inGroup = [&members](SceneNode* n)
    { return std::find(members.begin(), members.end(), n) != members.end(); };

    // The bounds cover each member and everything below it. The head gets only a translation to
    // their centre.
    Box3 bounds;
    for (SceneNode* m : members)
    {
        bounds += m->WorldBounds(t);
        std::vector<SceneNode*> below;
        CollectDescendants(m, below);
        for (SceneNode* d : below)
            bounds += d->WorldBounds(t);
    }

    NodeRef head(new (std::nothrow) SceneNode());
    if (!head)
        return nullptr;
    head->SetName(name ? name->data() : _M("Group"));
    head->SetIsGroupHead(true);
    SceneNode* firstParent = members.front()->Parent();
    // Example: members A (under P) and B (A's child) give a head under P. If the first member's
    // parent is itself a member, or there is no parent, the head goes under the root.
    head->Relink(firstParent && !inGroup(firstParent) ? firstParent : State().root.get());
    Matrix3 headTM = TransMatrix(bounds.Center());
    head->SetNodeTM(t, headTM);

    // Only members whose parent is not a member move under the head, so in the example B stays
    // below A.
    for (SceneNode* m : members)
        if (!inGroup(m->Parent()))
            head->AttachChild(m, TRUE);
    // Every member gets the head link, nested members included.
    for (SceneNode* m : members)
        m->SetGroupHead(head.get());
    if (selGroup)
        SelectNode(head.get(), 1);
    return head.get();
}

void HostInterface::SelectNode(INode* inode, int clearSel)
{
    SceneNode* node = AsSceneNode(inode);
    // With clearSel, every other node is deselected. A null or foreign node with clearSel just
    // clears the selection.
    if (clearSel)
        for (SceneNode* n : SceneNodeList())
            if (n != node)
                n->SetSelected(false);
    if (node && node->IsInScene() && !node->IsRootNode())
        node->SetSelected(true);
}

void HostInterface::DeSelectNode(INode* inode)
{
    if (SceneNode* node = AsSceneNode(inode))
        node->SetSelected(false);
}

void HostInterface::ClearNodeSelection(BOOL)
{
    for (SceneNode* n : SceneNodeList())
        n->SetSelected(false);
}

int HostInterface::GetSelNodeCount()
{
    int count = 0;
    for (SceneNode* n : SceneNodeList())
        count += n->Selected();
    return count;
}

// i is counted down only on selected nodes. Example: for i = 1, the first selected node makes i 0
// and the second one is returned. A negative or too large i gives null.
INode* HostInterface::GetSelNode(int i)
{
    for (SceneNode* n : SceneNodeList())
        if (n->Selected() && i-- == 0)
            return n;
    return nullptr;
}
