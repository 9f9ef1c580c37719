/*
 * Keeps the process's single motor table and applies servo angles to the model's joint nodes.
 * LoadMotorTable fills the records from the motor file, BindMotorNodes links each named record to
 * its node, and HandleAngleChanged or ResetMotorPose pass model angles to ChangeMotorAngle.
 * ChangeMotorAngle stores the angle, turns the node, reports it to the target widget and informs
 * the pick sink. The mutex is held only while angle and axis fields are copied or written, never
 * across a node turn or a signal.
 */
#include "MotorTable.h"

#include "FbxNode.h"
#include "KVXBase.h"
#include "MirvoRobotLog.h"
#include "MotorXmlReader.h"

#include <QMetaObject>

#include <algorithm>
#include <cmath>

MotorTable &MotorTable::instance()
{
    // A function-local static, created on the first call and shared by every caller after that.
    static MotorTable table;
    return table;
}

MotorRecord *MotorTable::findRecord(int id)
{
    for (auto &r : m_records)
        if (r.id == id)
            return &r;
    return nullptr;
}

MotorRecord *MotorTable::findRecord(const char *name)
{
    return findNamedRecord(m_records, name);
}

void MotorTable::setSceneState(bool contextExists, bool modelLoaded)
{
    m_sceneExists = contextExists;
    m_modelLoaded = modelLoaded;
}

void MotorTable::report(const MotorRecord &rec, float angle, TypeAngleChanged type) const
{
    if (!m_reportTarget)
        return;
    // DirectConnection runs the receiver's slot in the calling thread before this call returns.
    QMetaObject::invokeMethod(m_reportTarget, "SigUpdateNodeDate", Qt::DirectConnection,
                              Q_ARG(const char *, rec.hasName ? rec.name.c_str() : ""), Q_ARG(float, angle),
                              Q_ARG(float, rec.offset), Q_ARG(TypeAngleChanged, type));
}

void MotorTable::reportName(const char *name, float angle, float offset, TypeAngleChanged type) const
{
    if (!m_reportTarget)
        return;
    QMetaObject::invokeMethod(m_reportTarget, "SigUpdateNodeDate", Qt::DirectConnection,
                              Q_ARG(const char *, name ? name : ""), Q_ARG(float, angle), Q_ARG(float, offset),
                              Q_ARG(TypeAngleChanged, type));
}

void MotorTable::notifyPick(int angle, const char *name) const
{
    if (m_pickSink)
        m_pickSink(angle, name);
}

void MotorTable::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_records.clear();
    m_sceneExists = m_modelLoaded = m_playing = false;
    m_pickSink = nullptr;
    m_reportTarget = nullptr;
}

void LoadMotorTable(const char *path)
{
    MotorTable &table = MotorTable::instance();
    std::vector<MotorFileRecord> file;
    QString error;
    // A null path counts as an unreadable file, and the table is left as it is.
    if (!path || !readMotorXmlFile(QString::fromUtf8(path), file, &error)) {
        MirvoRobotLog::getInstance()->printError(QStringLiteral("3d display: motor table not read: %1").arg(error));
        return;
    }
    std::vector<MotorRecord> records;
    records.reserve(file.size());
    for (const auto &f : file) {
        MotorRecord r;
        copyMotorIdentity(f, r);
        r.initAngle = f.initAngle;
        // Stored angles are model angles: with initAngle 90 and offset 5, both currentAngle and
        // startAngle are 95.
        r.currentAngle = r.startAngle = f.initAngle + f.offset;
        records.push_back(std::move(r));
    }
    {
        // The new vector is built outside the lock and swapped in under it, so readers never see a
        // half-filled table.
        std::lock_guard<std::mutex> lock(table.mutex());
        table.records() = std::move(records);
    }
    // The reports are sent after the lock is released, following the rule that no signal goes out
    // while it is held.
    for (const auto &r : table.records())
        table.report(r, r.currentAngle, eAngleModelReset);
}

int GetMotorCount()
{
    MotorTable &table = MotorTable::instance();
    std::lock_guard<std::mutex> lock(table.mutex());
    return static_cast<int>(table.records().size());
}

void RotateMotorNode(fbx::Node *node, int axisCode, float angle)
{
    if (!node)
        return;
    const int component = std::abs(axisCode);
    if (component < 1 || component > 3)
        return;
    // A negative code mirrors the angle: axisCode -2 with angle 30 sets y to -30. The other two
    // components keep their values.
    const double value = axisCode > 0 ? angle : -angle;
    fbx::Vector3 r = node->lclRotation();
    if (component == 1)
        r.x = value;
    else if (component == 2)
        r.y = value;
    else
        r.z = value;
    node->setLclRotation(r);
}

void BindMotorNodes(fbx::Node *root)
{
    if (!root)
        return;
    MotorTable &table = MotorTable::instance();
    for (auto &r : table.records()) {
        if (r.hasName)
            r.node = root->findChildRecursive(r.name);
    }
    RefreshMotorNodes();
}

void ChangeMotorAngle(int axisCode, float angle, const char *name, int runTime, TypeAngleChanged type)
{
    Q_UNUSED(runTime) // the model jumps to the angle
    MotorTable &table = MotorTable::instance();
    // Requests made before the model has loaded are dropped entirely. They are not queued and no
    // pick notice is sent.
    if (!table.modelLoaded() || !name)
        return;
    if (MotorRecord *found = table.findRecord(name)) {
        {
            std::lock_guard<std::mutex> lock(table.mutex());
            found->axisCode = axisCode;
            found->currentAngle = angle;
        }
        // The node is turned outside the lock. startAngle is written only after the turn, in a
        // second short lock.
        RotateMotorNode(found->node, axisCode, angle);
        {
            std::lock_guard<std::mutex> lock(table.mutex());
            found->startAngle = angle;
        }
        table.report(*found, angle, type);
    }
    // The pick sink is told of the angle, truncated to an int, even when no record has that name.
    table.notifyPick(static_cast<int>(angle), name);
}

void HandleAngleChanged(int nID, int value, int nTime, TypeAngleChanged nType)
{
    MirvoRobotLog::getInstance()->printDebug(
        QStringLiteral("3d display on angle changed, montor ID: %1, value: %2, time: %3, type: %4")
            .arg(nID)
            .arg(value)
            .arg(nTime)
            .arg(static_cast<int>(nType)));
    MotorTable &table = MotorTable::instance();
    if (!table.sceneExists())
        return;
    const MotorRecord *rec = table.findRecord(nID);
    if (!rec)
        return;
    // Worked example with offset 12.7, so o = 12, and max 180: a value of 30 gives a = 42; 200
    // gives 212, cut to 192; -5 gives 7, which is below 12 and is dropped.
    const long long o = static_cast<long long>(std::trunc(rec->offset));
    long long a = static_cast<long long>(value) + o;
    const long long max = KVXBase::getInstance()->getDefaultActAngleValueMax(nID);
    if (a > o + max)
        a = o + max;
    if (a < o)
        return; // a negative servo angle is dropped, not cut to zero
    int axis;
    {
        std::lock_guard<std::mutex> lock(table.mutex());
        axis = rec->axisCode;
    }
    ChangeMotorAngle(axis, static_cast<float>(a), rec->name.c_str(), nTime, nType);
}

void ResetMotorPose()
{
    MotorTable &table = MotorTable::instance();
    for (const auto &r : table.records()) {
        int axis;
        {
            std::lock_guard<std::mutex> lock(table.mutex());
            axis = r.axisCode;
        }
        if (!r.hasName)
            continue;
        // The initial angle comes from a file: keep it inside the servo's range.
        const float max = float(KVXBase::getInstance()->getDefaultActAngleValueMax(r.id));
        // Worked example with max 180: an initAngle of 250 is applied as 180 + offset. The 200 ms
        // run time has no effect because ChangeMotorAngle applies the angle at once.
        const float initAngle = std::clamp(float(r.initAngle), 0.0f, max);
        ChangeMotorAngle(axis, initAngle + r.offset, r.name.c_str(), 200, eAngleModelReset);
    }
}

void RefreshMotorNodes()
{
    MotorTable &table = MotorTable::instance();
    for (const auto &r : table.records()) {
        if (!r.node)
            continue;
        int axis;
        float angle;
        {
            std::lock_guard<std::mutex> lock(table.mutex());
            axis = r.axisCode;
            angle = r.currentAngle;
        }
        RotateMotorNode(r.node, axis, angle);
    }
}

QMap<int, int> GetMotorAngles()
{
    MotorTable &table = MotorTable::instance();
    QMap<int, int> out;
    std::lock_guard<std::mutex> lock(table.mutex());
    // Turns a model angle back into a servo angle: currentAngle 42.5 with offset 12.7 gives 29.8,
    // truncated to 29.
    for (const auto &r : table.records())
        out.insert(r.id, static_cast<int>(std::trunc(r.currentAngle - r.offset)));
    return out;
}
