#pragma once
// Two flags of the motion editor, used on the GUI thread only.
//
// g_bUpdateGroupList: set while a layer or the layer manager hands a changed
// selection to the options panels after the list of groups changed; the frame
// table then rebuilds its group list.
// g_bGroupDataEdited: set after group times or names changed; stays set until
// the frame table has rebuilt its group list, which clears both.
extern bool g_bUpdateGroupList;
extern bool g_bGroupDataEdited;

// Sets g_bUpdateGroupList for the life of the object.
class GroupListUpdateScope
{
public:
    GroupListUpdateScope() { g_bUpdateGroupList = true; }
    ~GroupListUpdateScope() { g_bUpdateGroupList = false; }
    GroupListUpdateScope(const GroupListUpdateScope &) = delete;
    GroupListUpdateScope &operator=(const GroupListUpdateScope &) = delete;
};
