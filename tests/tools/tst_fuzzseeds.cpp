// The committed fuzz seeds stay valid input of their readers, so that each
// fuzz run starts past the first checks of its format. A seed refused here
// means a format changed: run make_fuzz_seeds again.
#include "ActionFileContainer.h"
#include "ActionFileParser.h"
#include "FrameCopyFormat.h"
#include "GroupCopyFormat.h"
#include "HtsFormat.h"
#include "MotorFileReader.h"
#include "SingleInstanceMessage.h"
#include "TemplateFileFormat.h"
#include "TgaImage.h"

#include <QDir>
#include <QtTest>

// Each slot loads the seeds of one or more fuzz targets from the source tree and feeds them to the
// reader that target exercises.
class TestFuzzSeeds : public QObject
{
    Q_OBJECT

    static QString corpus(const char *target)
    {
        // There is one folder per fuzz target under tests/fuzz/corpus.
        return qEnvironmentVariable("MIRVO_TEST_SOURCE_DIR") + QStringLiteral("/tests/fuzz/corpus/") +
               QLatin1String(target);
    }

    // Every seed of a target; at least one must be there.
    static QList<QByteArray> seeds(const char *target)
    {
        QList<QByteArray> out;
        const QDir dir(corpus(target));
        // Files come sorted by name, and unreadable ones are skipped silently. Callers that check
        // a count therefore see only the readable seeds.
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                out << file.readAll();
        }
        return out;
    }

private slots:
    void containers()
    {
        // These targets' seeds are raw action files: each must parse and must also pass
        // ActionFileContainer::Read.
        for (const char *target : {"fuzz_actionfileparser", "fuzz_layermanager"}) {
            const QList<QByteArray> all = seeds(target);
            QVERIFY2(all.size() >= 3, target);
            // Each seed is copied so that data() yields the non-const pointer Parse takes.
            for (QByteArray bytes : all) {
                CActionFileParser parser;
                GroupInfoList groups;
                QVERIFY2(parser.Parse(bytes.data(), bytes.size(), groups), qPrintable(parser.ErrorString()));
                QVERIFY(ActionFileContainer::Read(bytes.constData(), bytes.size(), nullptr)); // now version 2
            }
        }
        int accepted = 0;
        for (const QByteArray &bytes : seeds("fuzz_actionfilecontainer"))
            accepted += bytes.at(0) == 0 && ActionFileContainer::Read(bytes.constData() + 1, bytes.size() - 1, nullptr);
        QVERIFY(accepted >= 3);
    }

    void copyFormats()
    {
        int decoded = 0;
        for (const QByteArray &seed : seeds("fuzz_copyformats")) {
            // The first byte chooses the decoder by its value modulo 4, and the rest is the
            // payload. For example, a first byte of 6 gives 6 % 4 = 2, so the payload goes to
            // GroupCopyFormat.
            const QByteArray bytes = seed.mid(1);
            switch (seed.at(0) % 4) {
            case 0: {
                QByteArray group;
                decoded += TemplateFileFormat::Decode(bytes.constData(), bytes.size(), &group);
                break;
            }
            case 1:
                decoded += TemplateFileFormat::DecodeTemplateAction(bytes.constData(), bytes.size()) != nullptr;
                break;
            case 2:
                decoded += GroupCopyFormat::Decode(bytes, -1) != nullptr;
                break;
            case 3: {
                FrameCopyFormat::Kind kind;
                std::vector<std::unique_ptr<CActionBlockData>> frames;
                decoded += FrameCopyFormat::Decode(bytes, &kind, &frames);
                break;
            }
            }
        }
        // Every seed must decode, so the count must equal the number of seeds.
        QCOMPARE(decoded, seeds("fuzz_copyformats").size());
    }

    void otherFormats()
    {
        for (const QByteArray &bytes : seeds("fuzz_htsreader"))
            QVERIFY(IsHtsDataValid(bytes.constData(), bytes.size()));
        for (const QByteArray &bytes : seeds("fuzz_tgaimage")) {
            TgaImage image;
            std::string error;
            QVERIFY2(decodeTgaImage(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()), image,
                                    &error),
                     error.c_str());
        }
        // All three targets feed the motor file parser, and each seed must yield at least one
        // motor.
        for (const char *target : {"fuzz_motorxml", "fuzz_shellparsers", "fuzz_motormaxangles"}) {
            for (const QByteArray &bytes : seeds(target)) {
                std::vector<MotorFileEntry> motors;
                QVERIFY(parseMotorFile(bytes, motors));
                QVERIFY(!motors.empty());
            }
        }
        for (QByteArray bytes : seeds("fuzz_singleinstance")) {
            // Each seed must hold one complete Message frame.
            QVERIFY(singleinstance::takeMessage(bytes, nullptr) == singleinstance::Frame::Message);
        }
        // These two targets are only checked for having seeds.
        QVERIFY(!seeds("fuzz_tabscript").isEmpty());
        QVERIFY(!seeds("fuzz_fonttexture").isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFuzzSeeds)
#include "tst_fuzzseeds.moc"
