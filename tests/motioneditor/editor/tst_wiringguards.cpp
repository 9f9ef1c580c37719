// Parts used before they are wired: the layout without its layer manager and
// a layer without its data refuse both data calls with the same result, leave
// the caller's buffer alone and name the failed check in the program log.
// Debug builds stop at such a check, so the test runs in release builds only.
#include "ActionFileContainer.h"
#include "CKVXMotionEditorLayout.h"
#include "CUIMotionLayer.h"
#include "MirvoRobotLog.h"
#include "TestSupport.h"

#include <QFile>
#include <QtTest>
#include <memory>

class TestWiringGuards : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
#ifndef QT_NO_DEBUG
        QSKIP("a failed wiring check stops a debug build");
#endif
        m_home = std::make_unique<mirvo::test::TempHome>();
    }

    void layoutWithoutLayerManager()
    {
        CKVXMotionEditorLayout layout;
        refusesDataCalls(layout);
    }
    void layerWithoutData()
    {
        CUIMotionLayer layer;
        refusesDataCalls(layer);
    }

private:
    template <typename Part> static void refusesDataCalls(Part &part)
    {
        QFile log(MirvoRobotLog::getInstance()->logFilePath());
        const qint64 logged = log.size();
        char *data = nullptr;
        int length = 7;
        QVERIFY(!part.GetData(&data, &length));
        QVERIFY(data == nullptr);
        QByteArray project = ActionFileContainer::EmptyProject();
        QVERIFY(!part.SetData(project.data(), project.size()));
        QCOMPARE(project, ActionFileContainer::EmptyProject());

        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.seek(logged));
        QCOMPARE(log.readAll().count("Check failed"), 2);
    }

    std::unique_ptr<mirvo::test::TempHome> m_home;
};

QTEST_MAIN(TestWiringGuards)
#include "tst_wiringguards.moc"
