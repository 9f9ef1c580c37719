// Libraries opened at run time: a function is found by name, and a library
// or a function that cannot be had leaves the reason for the user's message.
#include "RuntimeLibrary.h"

#include <QtTest>

namespace {

using VersionFunction = const char *(*)();

// Function table filled by a RuntimeApi; version stays null until the fill function resolves it.
struct ZlibApi
{
    VersionFunction version = nullptr;
};

} // namespace

class TestRuntimeLibrary : public QObject
{
    Q_OBJECT

private slots:
    // Opens zlib by its shared-object name and resolves zlibVersion into a typed pointer. On
    // success Error() is empty, and the returned text is expected to start with '1'.
    void findsAFunctionByName()
    {
        RuntimeLibrary zlib(QStringLiteral("libz.so.1"));
        VersionFunction version = nullptr;
        QVERIFY2(zlib.Resolve(version, "zlibVersion"), qPrintable(zlib.Error()));
        QVERIFY(QByteArray(version()).startsWith('1'));
        QVERIFY(zlib.Error().isEmpty());
    }

    // Two failures: a library that cannot be loaded and a function that is not there. Each
    // failure's Error() names what could not be found, and the first also leaves the pointer null.
    void missingLibraryOrFunctionGivesTheReason()
    {
        RuntimeLibrary missing(QStringLiteral("libmirvo-no-such-library.so.7"));
        VersionFunction version = nullptr;
        QVERIFY(!missing.Resolve(version, "zlibVersion"));
        QVERIFY(!version);
        QVERIFY2(missing.Error().contains(QStringLiteral("libmirvo-no-such-library.so.7")),
                 qPrintable(missing.Error()));

        RuntimeLibrary zlib(QStringLiteral("libz.so.1"));
        QVERIFY(!zlib.Resolve(version, "mirvoNoSuchFunction"));
        QVERIFY2(zlib.Error().contains(QStringLiteral("mirvoNoSuchFunction")), qPrintable(zlib.Error()));
    }

    // Two Get calls leave fills at 1, so the table is filled only once. Get(nullptr) is accepted
    // when no reason is wanted.
    void tableIsFilledOnceOrGivesTheReason()
    {
        int fills = 0;
        const RuntimeApi<ZlibApi> zlib(QStringLiteral("libz.so.1"), [&fills](RuntimeLibrary &l, ZlibApi &f) {
            ++fills;
            return l.Resolve(f.version, "zlibVersion");
        });
        QString reason;
        QVERIFY(zlib.Get(&reason));
        QVERIFY(zlib.Get(nullptr)->version);
        QCOMPARE(fills, 1);

        const RuntimeApi<ZlibApi> partial(QStringLiteral("libz.so.1"), [](RuntimeLibrary &l, ZlibApi &f) {
            // && stops at the first failure, so the reason comes from the second Resolve; a table
            // missing any function makes Get return null.
            return l.Resolve(f.version, "zlibVersion") && l.Resolve(f.version, "mirvoNoSuchFunction");
        });
        QVERIFY(!partial.Get(&reason));
        QVERIFY2(reason.contains(QStringLiteral("mirvoNoSuchFunction")), qPrintable(reason));
    }
};

QTEST_GUILESS_MAIN(TestRuntimeLibrary)
#include "tst_runtimelibrary.moc"
