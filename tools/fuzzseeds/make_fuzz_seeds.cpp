// Writes the seed corpora of the fuzz targets with the project's own writers:
//   make_fuzz_seeds <corpus folder>
// creates <corpus folder>/<target>/<seed> for every target. The output is
// committed under tests/fuzz/corpus; run this again after a format changes.
// Where a target reads one selector byte before its input, the seeds carry it.
#include "ActionFileContainer.h"
#include "CActionBlockData.h"
#include "CActionBlockDataManager.h"
#include "CActionBlockGroupManager.h"
#include "FrameCopyFormat.h"
#include "GroupCopyFormat.h"
#include "HtsExport.h"
#include "MotorDataBuffer.h"
#include "SingleInstanceMessage.h"
#include "TemplateFileFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QXmlStreamWriter>
#include <QtEndian>

#include <cstdio>
#include <memory>

namespace {

// Set once by main from the command line before any seed is written, and every seed path starts
// with it.
QString g_root;
// Counts failed writes and exports. Writing continues past each failure, and main turns a nonzero
// count into exit status 1.
int g_failures = 0;

void seed(const char *target, const char *name, const QByteArray &bytes)
{
    // Each target gets its own subfolder: root "corpus" and target "fuzz_tgaimage" give
    // "corpus/fuzz_tgaimage".
    const QString dir = g_root + QLatin1Char('/') + QLatin1String(target);
    // mkpath creates missing parent folders too and does nothing when the folder exists, so
    // calling it again for the same target is harmless.
    QDir().mkpath(dir);
    QFile file(dir + QLatin1Char('/') + QLatin1String(name));
    // Truncate makes a rerun fully replace an older, longer seed. A short write counts as a
    // failure, just like a failed open.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s/%s\n", target, name);
        ++g_failures;
    }
}

QByteArray prefixed(char selector, const QByteArray &bytes)
{
    // The selector becomes byte 0 and the payload follows, so prefixed(4, "ab") gives the three
    // bytes 0x04 'a' 'b'.
    return QByteArray(1, selector) + bytes;
}

// ---- the data model ----

QByteArray pose(int base)
{
    // Builds one angle per servo id from 1 to 16, with angle base + id, so base 30 gives 31 up to
    // 46.
    std::vector<__stMotorInfo> pairs;
    for (int id = 1; id <= 16; ++id)
        pairs.push_back({id, base + id});
    return MotorDataBuffer::Encode(pairs);
}

CActionBlockData *motionFrame(float run, float all, int base)
{
    // Returned as a raw heap pointer, and each caller here passes it straight to AddLayerBlock.
    auto *frame = new CActionBlockData;
    const QByteArray angles = pose(base);
    frame->SetExtBlockData(angles.size(), angles.constData());
    frame->SetRunTime(run);
    frame->SetAllTime(all);
    frame->SetDescription(QStringLiteral("pose %1").arg(base));
    return frame;
}

CActionBlockGroupManager *motionGroup(int id, float start, int frames, const QString &name)
{
    auto *group = new CActionBlockGroupManager;
    group->SetID(id);
    group->SetDescription(name);
    // The length 6 is the byte count of "motion" without a terminator; musicGroup likewise passes
    // 5 for "music".
    group->SetExtBlockData(6, "motion");
    group->SetStartTime(start);
    for (int i = 0; i < frames; ++i)
        group->AddLayerBlock(motionFrame(10.0f + i, 20.0f + 2 * i, 30 + 7 * i));
    // Called after every frame is added, so the group's times take all of its frames into account.
    group->RecalculateTime();
    return group;
}

CActionBlockGroupManager *musicGroup()
{
    auto *group = new CActionBlockGroupManager;
    group->SetID(1);
    group->SetExtBlockData(5, "music");
    auto *frame = new CActionBlockData;
    const QByteArray path("/music/dance.mp3");
    frame->SetExtBlockData(path.size(), path.constData());
    frame->SetRunTime(100.0f);
    frame->SetAllTime(100.0f);
    group->AddLayerBlock(frame);
    group->RecalculateTime();
    return group;
}

QByteArray motionLayer()
{
    CActionBlockDataManager manager;
    manager.AddLayerBlock(motionGroup(1, 0.0f, 2, QStringLiteral("Wave")));
    // Unlike the first group, the second starts at 80 and carries three frames and a 29-character
    // description.
    manager.AddLayerBlock(motionGroup(2, 80.0f, 3, QStringLiteral("A name of thirty characters!!")));
    return manager.ToBytes();
}

QByteArray musicLayer()
{
    CActionBlockDataManager manager;
    manager.AddLayerBlock(musicGroup());
    return manager.ToBytes();
}

QByteArray project(int timeScale, int cells, const QByteArray &motion, const QByteArray &music)
{
    return ActionFileContainer::ComposeProject(timeScale, cells, motion, music);
}

void containers()
{
    const QByteArray empty = ActionFileContainer::EmptyProject();
    // Pairs the motion layer with empty music data. The next seed uses time scale 20 and 50 cells
    // instead of 10 and 200, and adds a music layer.
    const QByteArray motion = project(10, 200, motionLayer(), ActionFileContainer::EmptyLayerData());
    const QByteArray both = project(20, 50, motionLayer(), musicLayer());
    QByteArray version1 = motion;
    // Writing through data() detaches the copy, so motion keeps its bytes. version1 differs from
    // it only in the four little-endian bytes at offset 13, set to 1.
    qToLittleEndian<quint32>(1u, version1.data() + 13);

    // Both targets get the same four whole files.
    for (const char *target : {"fuzz_actionfileparser", "fuzz_layermanager"}) {
        seed(target, "empty.mvox", empty);
        seed(target, "motion.mvox", motion);
        seed(target, "motion-music.mvox", both);
        seed(target, "version1.mvo", version1);
    }
    // Selector bits: 0 as is, 2 header added by the target, 4 layer data too.
    seed("fuzz_actionfilecontainer", "empty", prefixed(0, empty));
    seed("fuzz_actionfilecontainer", "motion", prefixed(0, motion));
    seed("fuzz_actionfilecontainer", "motion-music", prefixed(0, both));
    // mid drops the first kHeaderBytes - 4 bytes, keeping the header's last four bytes and
    // everything after them.
    seed("fuzz_actionfilecontainer", "records-only", prefixed(2, motion.mid(ActionFileContainer::kHeaderBytes - 4)));
    seed("fuzz_actionfilecontainer", "layer-data", prefixed(4, motionLayer()));

    char *hts = nullptr;
    int length = 0;
    // On success, hts points at a buffer of length bytes, which is copied into the seed and then
    // freed with delete[].
    if (ExportHtsData(motion.constData(), motion.size(), &hts, &length)) {
        seed("fuzz_htsreader", "motion.hts", QByteArray(hts, length));
        delete[] hts;
    } else {
        std::fprintf(stderr, "the .hts export failed\n");
        ++g_failures;
    }
}

void copyFormats()
{
    // The unique_ptr owns the group for the whole function, so the frame pointers gathered below
    // stay valid until it returns.
    std::unique_ptr<CActionBlockGroupManager> group(motionGroup(7, 0.0f, 3, QStringLiteral("Bow")));
    // Selector: 0 template file (4: size field made to agree), 1 template
    // action, 2 group copy, 3 frame copy.
    seed("fuzz_copyformats", "template.tpl", prefixed(4, TemplateFileFormat::Encode(*group)));
    seed("fuzz_copyformats", "template-action", prefixed(1, TemplateFileFormat::EncodeTemplateAction(*group)));
    seed("fuzz_copyformats", "group-copy", prefixed(2, GroupCopyFormat::Encode(1, *group)));
    std::vector<const CActionBlockData *> frames;
    // Collects the group's frames as const pointers, the form EncodeFrames takes. The frames are
    // borrowed, not copied.
    for (const CActionBlockData *frame : group->GetAllBlockData())
        frames.push_back(frame);
    seed("fuzz_copyformats", "frame-copy", prefixed(3, FrameCopyFormat::EncodeFrames(frames)));
    // Uses the same selector 3 as frame-copy but is encoded with no frames.
    seed("fuzz_copyformats", "cell-copy", prefixed(3, FrameCopyFormat::EncodeCells()));
}

// ---- text formats ----

void tabScripts()
{
    // Builds "MOVE(60, 61, ..., 79)\n": twenty angles with a comma after each but the last, which
    // closes the bracket.
    QByteArray move = "MOVE(";
    for (int i = 0; i < 20; ++i)
        move += QByteArray::number(60 + i) + (i < 19 ? ", " : ")\n");
    // Main calls Step twice before its own MOVE. Step adds a three-angle MOVE after the
    // twenty-angle one.
    seed("fuzz_tabscript", "walk.tab",
         "FUNCTION Main()\nStep()\nStep()\n" + move + "END\nFUNCTION Step()\n" + move + "MOVE(90, 90, 90)\nEND\n");
    seed("fuzz_tabscript", "single.tab", "FUNCTION Main()\n" + move + "END\n");
}

QByteArray motorFile(int motors, bool maxAngles, bool extras)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Motors"));
    if (extras)
        xml.writeComment(QStringLiteral(" servos "));
    for (int id = 1; id <= motors; ++id) {
        xml.writeStartElement(QStringLiteral("Motor"));
        xml.writeTextElement(QStringLiteral("ID"), QString::number(id));
        xml.writeTextElement(QStringLiteral("Name"), QStringLiteral("joint%1").arg(id));
        // id % 3 * 0.5 gives 0, 0.5 or 1, so motor 1 starts at 90.5 and motor 3 at 90.
        xml.writeTextElement(QStringLiteral("InitAngle"), QString::number(90 + id % 3 * 0.5));
        // The minus applies to id before the remainder, so the value is zero or negative; motor 7
        // gives -2.
        xml.writeTextElement(QStringLiteral("Offset"), QString::number(-id % 5));
        xml.writeTextElement(QStringLiteral("Axis"), id % 2 ? QStringLiteral("0,-1,0") : QStringLiteral("1,0,0"));
        if (maxAngles)
            xml.writeTextElement(QStringLiteral("MaxAngle"), QString::number(150 + id));
        xml.writeEndElement();
    }
    // Extras add elements outside any Motor: a top-level InitAngle and an Other element with its
    // own ID.
    if (extras) {
        xml.writeTextElement(QStringLiteral("InitAngle"), QStringLiteral("12"));
        xml.writeStartElement(QStringLiteral("Other"));
        xml.writeTextElement(QStringLiteral("ID"), QStringLiteral("99"));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

void motorFiles()
{
    // Every target gets the same two files. One has sixteen plain motors; the other has three
    // motors with MaxAngle 151 to 153 plus the extras.
    for (const char *target : {"fuzz_motorxml", "fuzz_shellparsers", "fuzz_motormaxangles"}) {
        seed(target, "sixteen.xml", motorFile(16, false, false));
        seed(target, "limits.xml", motorFile(3, true, true));
    }
}

// ---- binary formats ----

// An uncompressed, run-length or colour-mapped TGA of a small gradient.
QByteArray tga(int type, int bits, bool topDown)
{
    const int width = 5, height = 3;
    const bool mapped = type == 1 || type == 9;
    // Standard 18-byte TGA header: colour map type at 1, image type at 2, map length at 5, map
    // entry bits at 7, width at 12, height at 14, pixel bits at 16, descriptor at 17.
    QByteArray out(18, '\0');
    out[1] = mapped ? 1 : 0;
    out[2] = char(type);
    if (mapped) {
        qToLittleEndian<quint16>(4, out.data() + 5); // colour map length
        out[7] = 24;
    }
    qToLittleEndian<quint16>(width, out.data() + 12);
    qToLittleEndian<quint16>(height, out.data() + 14);
    out[16] = char(mapped ? 8 : bits);
    // Descriptor bit 0x20 marks a top-down image. 32-bit images also declare 8 alpha bits in the
    // low bits.
    out[17] = char((topDown ? 0x20 : 0) | (bits == 32 ? 8 : 0));
    if (mapped)
        out += QByteArray("\x10\x20\x30\x40\x50\x60\x70\x80\x90\xa0\xb0\xc0", 12);
    // Mapped and greyscale types store one byte per pixel. Colour types store bits / 8 bytes, so
    // 24 bits give 3.
    const int bytes = mapped || type == 3 || type == 11 ? 1 : bits / 8;
    const bool rle = type >= 9;
    for (int y = 0; y < height; ++y) {
        if (rle) {
            // One run of two equal pixels, then a raw packet of the rest.
            out += char(0x81);
            out += QByteArray(bytes, char(y * 40));
            out += char(width - 3);
            for (int x = 2; x < width; ++x)
                out += QByteArray(bytes, char(x * 30 + y));
        } else {
            for (int x = 0; x < width; ++x)
                out += QByteArray(bytes, char(mapped ? (x + y) % 4 : x * 30 + y * 50));
        }
    }
    return out;
}

void images()
{
    seed("fuzz_tgaimage", "rgb24.tga", tga(2, 24, false));
    seed("fuzz_tgaimage", "rgba32-top.tga", tga(2, 32, true));
    seed("fuzz_tgaimage", "grey.tga", tga(3, 8, false));
    seed("fuzz_tgaimage", "mapped.tga", tga(1, 8, false));
    // Type 10 is run-length colour and type 11 run-length greyscale. Types 2 and 3 are their
    // uncompressed forms, and type 1 is colour-mapped.
    seed("fuzz_tgaimage", "rle24.tga", tga(10, 24, false));
    seed("fuzz_tgaimage", "rle-grey.tga", tga(11, 8, true));

    // The font texture: glyph records, then the texture (cut short: the
    // fuzzer lengthens it; the full file is the shipped one).
    QByteArray glyphs;
    // 95 records of 36 bytes, 3420 bytes in all. Each starts with a little-endian code from 32 to
    // 126, and the rest is zero.
    for (int i = 0; i < 95; ++i) {
        QByteArray record(36, '\0');
        qToLittleEndian<qint32>(32 + i, record.data());
        glyphs += record;
    }
    seed("fuzz_fonttexture", "glyphs-only", glyphs);
    // Appends 512 bytes of 0x7f after the records as the beginning of the texture.
    seed("fuzz_fonttexture", "glyphs-and-texture-start", glyphs + QByteArray(512, '\x7f'));
}

void singleInstance()
{
    seed("fuzz_singleinstance", "raise", singleinstance::encodeMessage(QStringLiteral("raise_window_noop")));
    // Two encoded messages back to back. The first holds a non-ASCII character, and the second is
    // built from an empty string.
    seed("fuzz_singleinstance", "two-frames",
         singleinstance::encodeMessage(QStringLiteral("open /home/ü/dance.mvox")) +
             singleinstance::encodeMessage(QString()));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Takes exactly one argument, the corpus folder; anything else exits with 2 and writes
    // nothing.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    // fromLocal8Bit decodes the folder name with the system's local encoding.
    g_root = QString::fromLocal8Bit(argv[1]);
    containers();
    copyFormats();
    tabScripts();
    motorFiles();
    images();
    singleInstance();
    // Every group runs even after a failure, and any failed write or export makes the exit status
    // 1.
    return g_failures == 0 ? 0 : 1;
}
