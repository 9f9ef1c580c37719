#pragma once
// Codes shared by the action data model, the mark lines and the undo manager.

namespace Constants {

// Kind of data an undo operation records (the context value of
// WM_MSG_EXECUTE_UNDO / WM_MSG_EXECUTE_REDO).
enum emOperateCode {
    eOperateActionData = 0,   // a layer's action groups and frames
    eOperateMarkLines = 1,    // the music timeline's mark lines
    eOperateFrameTime = 2,    // the frame table's time field
    eOperateMusicFile = 3,    // the music file of the project
    eOperateTemplateList = 4, // the custom template file list
};

// Kind of a mark line on the music timeline.
enum emMarkLineType {
    eMarkLineFrame = 1,
    eMarkLineGroup = 2,
};

} // namespace Constants
