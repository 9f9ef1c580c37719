// Fuzzes the editor's whole load path: container bytes through the layer
// manager into the time, music and motion layers (SetData), then out again
// (GetData). What was taken must save, and its saved form must load back and
// save to the same bytes.
#include "IKVXMotionEditor.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <memory>

// The font library caches what the widgets ask of it until the process ends.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

namespace {

void dropMessages(QtMsgType, const QMessageLogContext &, const QString &) {}

struct Editor
{
    Editor()
    {
        qputenv("MIRVO_HOME", home.path().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_layermanager";
        static char *argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        qInstallMessageHandler(dropMessages); // every refused input would log a line
        host = std::make_unique<QWidget>();
        CreateKVXMotionEditor(&editor);
        editor->Connect(host.get());
    }
    QByteArray save()
    {
        char *data = nullptr;
        int length = 0;
        if (!editor->GetData(&data, &length) || !data)
            std::abort(); // saving always succeeds
        QByteArray out(data, length);
        delete[] data;
        return out;
    }
    QTemporaryDir home;
    std::unique_ptr<QApplication> app;
    std::unique_ptr<QWidget> host;
    IKVXMotionEditor *editor = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Editor *e = new Editor; // lives as long as the process
    if (size > (1u << 20))
        return 0;
    QByteArray input(reinterpret_cast<const char *>(data), int(size));
    if (!e->editor->SetData(input.isEmpty() ? nullptr : input.data(), input.size()))
        return 0;
    QByteArray once = e->save();
    const QByteArray saved = once;
    if (!e->editor->SetData(once.data(), once.size()))
        std::abort();
    if (e->save() != saved)
        std::abort();
    return 0;
}
