// Fuzzes the music load: bit-rate check, decoding, WAV copy, envelope and
// tempo, with the input as the MP3 file.
#include "Wave.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::string g_input;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static char home[] = "/tmp/mirvo-fuzz-mp3-XXXXXX";
    if (!mkdtemp(home))
        std::abort();
    setenv("MIRVO_HOME", home, 1);
    g_input = std::string(home) + "/input.mp3";
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FILE *file = std::fopen(g_input.c_str(), "wb");
    if (!file)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);

    Wave wave;
    const bool loaded = wave.Load(g_input.c_str());
    if (loaded) {
        // What a load promises: the limit holds, and one envelope point per
        // three decoded frames.
        if (wave.GetBitRate() > Wave::kMaxBitRate || wave.GetChannels() < 1)
            std::abort();
        const quint64 frameBytes = quint64(wave.GetChannels()) * quint64(wave.GetBitsPerSample() / 8);
        const quint64 frames = wave.GetPcmBytes() / frameBytes;
        if (quint64(wave.GetEnvelope().size()) != (frames + 2) / 3)
            std::abort();
        QFile::remove(wave.GetWavePath());
    } else if (wave.GetError() == Wave::NoError || wave.GetErrorText().isEmpty()) {
        std::abort();
    }
    return 0;
}
