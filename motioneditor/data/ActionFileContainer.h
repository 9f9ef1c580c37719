#pragma once
// The project container "kvx-mirvo" version 2 (".mvox"): one byte image that
// holds the serialised data of every timeline layer.
//
//   0   uint32  total length in bytes, this field included
//   4   9       magic "kvx-mirvo" (no terminator)
//   13  int32   version, 2
//   17  uint32  layer count n
//   21  ...     n layer records: uint32 layer type, uint32 length L, L bytes
//
// Layer data: type 0 (time) is {int32 time scale, int32 cell count} (a 4-byte
// record {int32 v} stands for time scale 20 and v / 20 cells); types 1
// (motion) and 4 (music) are LayerData of the action data model.
//
// The layer manager writes the container from its layers in list order and
// reads it back: Read() checks the whole image first and hands out only
// checked layer data, so a caller that applies the result only when Read()
// returns true never loads part of a bad file.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CActionBlockDataManager;

struct ActionFileLayer
{
    ActionFileLayer() = default;
    ActionFileLayer(quint32 type, QByteArray bytes, std::shared_ptr<CActionBlockDataManager> checked = nullptr)
        : nType(type), data(std::move(bytes)), model(std::move(checked))
    {
    }

    quint32 nType = 0;
    QByteArray data;
    // Motion and music records as Read() found them: the layer's data already
    // read into a data model, for the layer to take over (null otherwise).
    std::shared_ptr<CActionBlockDataManager> model;
    // For Write(): a data model whose LayerData is written straight into the
    // container in place of data (not owned; null: data is written).
    const CActionBlockDataManager *source = nullptr;
};

struct TimeLayerValues
{
    int nTimeScale = 10; // milliseconds per tick
    int nCellCount = 10; // timeline length in cells of 100 ticks
};

class ActionFileContainer
{
public:
    static constexpr int kHeaderBytes = 21;
    static constexpr int kVersion = 2;
    static constexpr int kMagicBytes = 9;
    static const char kMagic[]; // "kvx-mirvo"
    // Where the header's fields stand, and the size of a layer record's
    // header (type and length).
    static constexpr int kMagicOffset = 4;
    static constexpr int kVersionOffset = 13;
    static constexpr int kLayerCountOffset = 17;
    static constexpr int kLayerRecordHeaderBytes = 8;

    static constexpr quint32 kLayerTime = 0;
    static constexpr quint32 kLayerMotion = 1;
    static constexpr quint32 kLayerMusic = 4;

    static constexpr int kMinTimeScale = 1;
    static constexpr int kMaxTimeScale = 600000;
    static constexpr int kMaxCellCount = 1000000;

    // The container for layers in the given order. A layer with empty data is
    // written with length 0. False (outputs untouched) when the image would
    // not fit the 32-bit length field. The image is sized first and then
    // written once into its final buffer.
    static bool Write(const std::vector<ActionFileLayer> &layers, QByteArray *out);
    // The same as a new[] buffer the caller frees with delete[].
    static bool Write(const std::vector<ActionFileLayer> &layers, char **data, int *length);

    // Checks the whole container and, only when everything is sound, fills
    // layers with the records to apply, in file order: time records of 4 or 8
    // bytes, and motion and music records with data and the data model they
    // were checked with. Records of other types,
    // empty records and time records of another length are left out. On any
    // error false is returned, layers is left untouched and errorText (when
    // given) says what is wrong.
    //
    // Checked: header size, total length field = length, magic, version 2,
    // every record header and body inside the buffer (64-bit arithmetic), time
    // scale 1..600000, cell count 0..kMaxCellCount, and each motion and music
    // layer's LayerData read completely by the data model (length fields,
    // finite non-negative times). Also every time of the action data,
    // converted to milliseconds with the container's time scale (10 without a
    // time record), must fit an int.
    //
    // With LayerBytes::ModelOnly the motion and music records carry only their
    // data model and no copy of their bytes (a reader that takes the models
    // over saves a copy of the whole action).
    enum class LayerBytes { Keep, ModelOnly };
    static bool Read(const char *data, qint64 length, std::vector<ActionFileLayer> *layers,
                     QString *errorText = nullptr, LayerBytes bytes = LayerBytes::Keep);

    // One layer record of a container image: its place in the file (index 0
    // first, offset of the body) and its body.
    struct LayerRecord
    {
        quint32 index = 0;
        quint32 type = 0;
        qint64 offset = 0;
        qint64 length = 0;
        const char *body = nullptr;
    };
    enum class WalkResult { Done, RecordCutOff, RecordPastEnd, RecordTooLarge, Stopped };
    // Walks the layer records of an image whose header the caller has checked
    // (length >= kHeaderBytes): visit is called for each record in file order
    // as long as it returns true. Each record's header and body are checked to
    // lie inside the image (64-bit arithmetic) and the body to fit an int
    // before it is visited; the walk stops at the first that does not, so a
    // caller may rely on every earlier record having been visited (the readers
    // of old containers upgrade records in place as they go). failedIndex
    // (when given) receives the index of the record the walk stopped at (the
    // last record when it is done).
    static WalkResult WalkRecords(const char *data, qint64 length,
                                  const std::function<bool(const LayerRecord &)> &visit,
                                  quint32 *failedIndex = nullptr);

    // Time layer record data (8 bytes).
    static QByteArray EncodeTimeLayer(int timeScale, int cellCount);
    // Reads a time record of 4 or 8 bytes and checks its values.
    static bool DecodeTimeLayer(const char *data, qint64 length, TimeLayerValues *out, QString *errorText = nullptr);

    // Empty LayerData {8, 0}.
    static QByteArray EmptyLayerData();
    // The project of a newly connected editor: time {10, 10}, music and motion
    // empty (69 bytes).
    static QByteArray EmptyProject();
    // A project of the time layer {timeScale, cellCount} and the given motion
    // and music layer data, in the order the program writes them.
    static QByteArray ComposeProject(int timeScale, int cellCount, const QByteArray &motion,
                                     const QByteArray &music = EmptyLayerData());
};
