#pragma once
// The pick table: the scene's own copy of the motor file, with the angles a
// drag on the model starts from, and the drag rule that turns a mouse
// movement into a servo angle. No OpenGL here.
#include <string>
#include <vector>

struct PickRecord
{
    int id = 0;
    int axisCode = 0;
    float offset = 0.0f;
    float dragStartAngle = 0.0f; // model angle at the press that started the drag
    float latestAngle = 0.0f;    // latest model angle applied to this name (whole degrees)
    bool hasName = false;
    std::string name;
};

// Reads the motor file; false (table empty) when it cannot be read.
bool readPickTable(const char *path, std::vector<PickRecord> &table);
// The first record of that name, or null.
PickRecord *findPickRecord(std::vector<PickRecord> &table, const char *name);
const PickRecord *findPickRecord(const std::vector<PickRecord> &table, const char *name);

// Servos whose joints turn against the mouse.
bool isReversedDragServo(int id);
// Joints that follow the horizontal mouse movement (all others the vertical).
bool isHorizontalDragJoint(const std::string &name);

// The model angle a drag of d pixels gives rec (servo maximum max): one
// degree per pixel from the drag start, within [offset, offset + max]; the
// fifth leg joints never pass the angle the other one had when the drag began.
int dragTargetAngle(const std::vector<PickRecord> &table, const PickRecord &rec, int d, int max);
