// Writes the action templates shipped in the template dock's System tab
// (resources/templates/default/*.tpl) from poses of our robot's 16 servos,
// through the editor's own template writer. With --project it also writes one
// project holding every template as a group, to try them on the 3D model.
//
// Usage: mirvo_make_templates <folder> [--project <file.mvox>]
#include "ActionFileContainer.h"
#include "CActionBlockData.h"
#include "CActionBlockDataManager.h"
#include "CActionBlockGroupManager.h"
#include "MotorDataBuffer.h"
#include "TemplateFileFormat.h"
#include "TemplateStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <map>
#include <vector>

namespace {

constexpr int kServos = 16;
constexpr int kRest = 90;
constexpr float kMsPerTick = 10.0f; // the editor's default time scale

// Servo ids and axes of the robot's motor file: 1 right shoulder (pitch),
// 2 and 3 right upper arm and elbow (sideways), 4-6 the left arm; 7 right hip
// (sideways), 8 hip, 9 knee, 10 ankle (pitch), 11 ankle (sideways); 12-16 the
// left leg. The left pitch servos turn about the mirrored axis.
enum Servo {
    RShoulder = 1,
    RArm = 2,
    RElbow = 3,
    LShoulder = 4,
    LArm = 5,
    LElbow = 6,
    RHipRoll = 7,
    RHip = 8,
    RKnee = 9,
    RAnkle = 10,
    RAnkleRoll = 11,
    LHipRoll = 12,
    LHip = 13,
    LKnee = 14,
    LAnkle = 15,
    LAnkleRoll = 16,
};

using Pose = std::map<int, int>; // servo id -> angle; others rest at 90

struct Frame
{
    Pose pose;
    int ms;
};

struct Template
{
    const char *name;
    std::vector<Frame> frames;
};

QByteArray PoseBytes(const Pose &pose)
{
    std::vector<__stMotorInfo> pairs;
    for (int id = 1; id <= kServos; ++id) {
        const auto it = pose.find(id);
        pairs.push_back({id, it == pose.end() ? kRest : it->second});
    }
    QByteArray bytes(MotorDataBuffer::ByteLength(kServos), '\0');
    MotorDataBuffer::EncodeInto(pairs.data(), kServos, bytes.data());
    return bytes;
}

std::unique_ptr<CActionBlockGroupManager> BuildGroup(const Template &t, int id, float startTicks)
{
    auto group = std::make_unique<CActionBlockGroupManager>();
    group->SetID(id);
    group->SetDescription(QString::fromLatin1(t.name));
    group->SetExtBlockData(6, "motion");
    group->SetStartTime(startTicks);
    for (const Frame &f : t.frames) {
        auto *frame = new CActionBlockData;
        const QByteArray pose = PoseBytes(f.pose);
        frame->SetDescription(QString::fromLatin1(t.name));
        frame->SetRunTime(f.ms / kMsPerTick);
        frame->SetAllTime(f.ms / kMsPerTick);
        frame->SetExtBlockData(pose.size(), pose.constData());
        group->AddLayerBlock(frame);
    }
    group->RecalculateTime();
    return group;
}

// Leg pitch in degrees: a positive hip swings the thigh forward, a positive
// knee bends the knee (the shin swings back). All pitch joints of a leg turn
// about one axis, so the ankle takes the negative sum to keep the foot level.
Pose Legs(int rightHip, int rightKnee, int leftHip, int leftKnee, Pose pose = {})
{
    pose[RHip] = kRest - rightHip;
    pose[RKnee] = kRest + rightKnee;
    pose[RAnkle] = kRest + rightHip - rightKnee;
    pose[LHip] = kRest + leftHip;
    pose[LKnee] = kRest - leftKnee;
    pose[LAnkle] = kRest - leftHip + leftKnee;
    return pose;
}

std::vector<Template> Templates()
{
    const Pose rest;
    // Both arms raised forward: mirrored shoulder pitch.
    const Pose armsUp{{RShoulder, 10}, {LShoulder, 170}};
    const Pose waveOut{{RShoulder, 10}, {RArm, 120}, {RElbow, 60}};
    const Pose waveIn{{RShoulder, 10}, {RArm, 120}, {RElbow, 120}};
    const Pose armsForward{{RShoulder, 60}, {LShoulder, 120}};
    const Pose bow = Legs(40, 0, 40, 0, armsForward);
    const Pose squat = Legs(45, 80, 45, 80, {{RShoulder, 40}, {LShoulder, 140}});
    const Pose swingArms{{RShoulder, 70}, {LShoulder, 110}};
    const Pose liftRight = Legs(35, 50, 0, 0, swingArms);
    const Pose rightForward = Legs(25, 10, -10, 0, swingArms);
    const Pose liftLeft = Legs(-10, 0, 35, 50, {{RShoulder, 110}, {LShoulder, 70}});
    return {
        {"Wave", {{waveOut, 600}, {waveIn, 400}, {waveOut, 400}, {waveIn, 400}, {waveOut, 400}, {rest, 600}}},
        {"Bow", {{bow, 800}, {bow, 600}, {rest, 800}}},
        {"Cheer", {{armsUp, 600}, {rest, 500}, {armsUp, 500}, {rest, 600}}},
        {"Squat", {{squat, 900}, {squat, 500}, {rest, 900}}},
        {"StepForward", {{liftRight, 500}, {rightForward, 500}, {liftLeft, 500}, {rest, 600}}},
    };
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        err << "usage: mirvo_make_templates <folder> [--project <file.mvox>]\n";
        return 2;
    }
    const QString folder = args.at(1);
    QDir().mkpath(folder);
    CActionBlockDataManager all;
    float start = 0.0f;
    int id = 1;
    for (const Template &t : Templates()) {
        std::unique_ptr<CActionBlockGroupManager> group = BuildGroup(t, id++, start);
        const QByteArray data = group->ToBytes();
        QString error;
        const QString path = QDir(folder).filePath(QString::fromLatin1(t.name) + QStringLiteral(".tpl"));
        if (!TemplateStore::Write(path, data.constData(), data.size(), &error)) {
            err << path << ": " << error << '\n';
            return 1;
        }
        start = group->GetEndTime();
        all.AddLayerBlock(group.release());
    }
    const int projectAt = args.indexOf(QStringLiteral("--project"));
    if (projectAt > 0 && projectAt + 1 < args.size()) {
        const int cells = int(start / 100.0f) + 5;
        const QByteArray out = ActionFileContainer::ComposeProject(10, cells, all.ToBytes());
        QFile file(args.at(projectAt + 1));
        if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size()) {
            err << "cannot write " << file.fileName() << '\n';
            return 1;
        }
    }
    return 0;
}
