#pragma once
// The motor table: ties each servo to a joint node of the robot model and
// holds the angles that pose it. One table per process, driven from the
// render thread (see the display object); GetMotorAngles may be called from
// any thread.
//
// Angles: servo angle = what the robot and the editor use (0..max, whole
// degrees); model angle = servo angle + the servo's offset, which is what the
// table stores and what turns the node.
#include "MotorTypes.h"

#include <QMap>
#include <QObject>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace fbx {
class Node;
}

struct MotorRecord
{
    fbx::Node *node = nullptr; // joint turned by this servo; none until bound
    int id = 0;
    int axisCode = 0; // +-1 X, +-2 Y, +-3 Z; anything else turns nothing
    float initAngle = 0.0f;
    float offset = 0.0f;
    float currentAngle = 0.0f; // model angle the node shows now
    float startAngle = 0.0f;   // model angle the next smooth motion starts from
    bool hasName = false;
    std::string name;
};

class MotorTable
{
public:
    static MotorTable &instance();

    // Guards currentAngle, startAngle and axisCode of every record. Hold it
    // only while copying or writing those fields: no scene call and no signal
    // while it is held. id, name, offset and node do not change after binding.
    std::mutex &mutex() { return m_mutex; }
    std::vector<MotorRecord> &records() { return m_records; }
    // The record of servo id / of the joint name; null when there is none.
    MotorRecord *findRecord(int id);
    MotorRecord *findRecord(const char *name);

    // Receiver of SigUpdateNodeDate(const char*, float, float, TypeAngleChanged).
    void setReportTarget(QObject *widget) { m_reportTarget = widget; }
    QObject *reportTarget() const { return m_reportTarget; }
    // Told the latest angle of a name after each change (the pick table).
    void setPickAngleSink(std::function<void(int, const char *)> sink) { m_pickSink = std::move(sink); }
    // Set by the scene: whether it exists and whether the model is loaded.
    void setSceneState(bool contextExists, bool modelLoaded);
    bool modelLoaded() const { return m_modelLoaded; }
    bool sceneExists() const { return m_sceneExists; }
    void setPlayState(bool playing) { m_playing = playing; }
    bool playState() const { return m_playing; }

    // Emits SigUpdateNodeDate on the report target.
    void report(const MotorRecord &rec, float angle, TypeAngleChanged type) const;
    void reportName(const char *name, float angle, float offset, TypeAngleChanged type) const;
    void notifyPick(int angle, const char *name) const;

    // Empties the table and forgets the scene (tests, and a scene shut-down).
    void reset();

private:
    MotorTable() = default;
    std::mutex m_mutex;
    std::vector<MotorRecord> m_records;
    QObject *m_reportTarget = nullptr;
    std::function<void(int, const char *)> m_pickSink;
    // Written on the render thread, read on the playback thread.
    std::atomic<bool> m_sceneExists{false};
    std::atomic<bool> m_modelLoaded{false};
    std::atomic<bool> m_playing{false};
};

// Reads the motor file into the table and reports every motor's initial
// angle (eAngleModelReset). A file that cannot be read leaves it empty.
void LoadMotorTable(const char *path);
int GetMotorCount();
// Finds each named motor's node below root and turns it to its angle.
void BindMotorNodes(fbx::Node *root);
// Sets one component of the node's local rotation to angle * sign(axisCode).
void RotateMotorNode(fbx::Node *node, int axisCode, float angle);
// Applies one model angle at once and reports it.
void ChangeMotorAngle(int axisCode, float angle, const char *name, int runTime, TypeAngleChanged type);
// A servo angle request: cut to the servo's maximum, dropped below zero.
void HandleAngleChanged(int nID, int value, int nTime, TypeAngleChanged nType);
void ResetMotorPose();
void RefreshMotorNodes();
// id -> servo angle (model angle - offset, truncated toward zero).
QMap<int, int> GetMotorAngles();
