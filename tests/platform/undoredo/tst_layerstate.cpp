// Layer snapshots for undo: a snapshot shares the bytes of every group that
// did not change since the one before, every kind of change is seen, and
// reading a snapshot back keeps the groups it does not change.
#include "CActionBlockDataManager.h"
#include "CActionLayerState.h"

#include <QtTest>
#include <functional>
#include <memory>

namespace {

CActionBlockData *makeFrame(float all, int angle = 90)
{
    auto *frame = new CActionBlockData;
    frame->SetRunTime(all);
    frame->SetAllTime(all);
    QByteArray pose;
    auto put = [&pose](qint32 v) { pose.append(reinterpret_cast<const char *>(&v), 4); };
    put(4 + 8 * 2);
    put(1);
    put(angle);
    put(2);
    put(angle);
    frame->SetExtBlockData(pose.size(), pose.constData());
    return frame;
}

// count groups of two frames each, laid end to end.
std::unique_ptr<CActionBlockDataManager> groups(int count)
{
    auto layer = std::make_unique<CActionBlockDataManager>();
    for (int g = 0; g < count; ++g) {
        CActionBlockGroupManager *group = layer->createDefaultGroupMgr();
        group->SetStartTime(float(g * 100));
        group->AddLayerBlock(makeFrame(40));
        group->AddLayerBlock(makeFrame(60));
        group->RecalculateTime();
        layer->AddLayerBlock(group);
    }
    return layer;
}

std::unique_ptr<CActionBlockDataManager> threeGroups()
{
    return groups(3);
}

bool shared(const QByteArray &a, const QByteArray &b)
{
    return a.constData() == b.constData();
}

using Change = std::function<void(CActionBlockGroupManager *)>;
using LayerChange = std::function<void(CActionBlockDataManager *)>;

} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(LayerChange)

class TestLayerState : public QObject
{
    Q_OBJECT

private slots:
    void unchangedLayerSharesEveryRecord()
    {
        auto layer = threeGroups();
        const auto first = CActionLayerState::Capture(layer.get());
        const auto second = CActionLayerState::Capture(layer.get());
        QCOMPARE(first->GroupCount(), 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY(shared(first->KeptRecord(i), second->KeptRecord(i)));
        QCOMPARE(first->ToBytes(), layer->ToBytes());
        QCOMPARE(CActionLayerState::ShareWith(second, first), first);
        QCOMPARE(CActionLayerState::Capture(nullptr)->ToBytes(), CActionBlockDataManager().ToBytes());
    }

    // Every way of changing a group or one of its frames gives that group a
    // new record, and only that group.
    void everyChangeIsSeen_data()
    {
        QTest::addColumn<Change>("change");
        QTest::newRow("group id") << Change([](CActionBlockGroupManager *g) { g->SetID(77); });
        QTest::newRow("group start") << Change([](CActionBlockGroupManager *g) { g->SetStartTime(101); });
        QTest::newRow("group end") << Change([](CActionBlockGroupManager *g) { g->SetEndTime(250); });
        QTest::newRow("group name") << Change(
            [](CActionBlockGroupManager *g) { g->SetDescription(QStringLiteral("x")); });
        QTest::newRow("group tag") << Change([](CActionBlockGroupManager *g) { g->SetExtBlockData(5, "music"); });
        QTest::newRow("add frame") << Change([](CActionBlockGroupManager *g) { g->AddLayerBlock(makeFrame(10)); });
        QTest::newRow("insert after") << Change(
            [](CActionBlockGroupManager *g) { g->InsertAfterId(g->GetAt(0)->GetID(), makeFrame(10)); });
        QTest::newRow("insert before") << Change(
            [](CActionBlockGroupManager *g) { g->InsertBeforeId(g->GetAt(1)->GetID(), makeFrame(10)); });
        QTest::newRow("delete frame") << Change(
            [](CActionBlockGroupManager *g) { g->DeleteLayerBlock(g->GetAt(0)->GetID()); });
        QTest::newRow("delete and add an equal frame") << Change([](CActionBlockGroupManager *g) {
            const int id = g->GetAt(1)->GetID();
            g->DeleteLayerBlock(id);
            CActionBlockData *again = makeFrame(60);
            again->SetID(id);
            g->AddLayerBlock(again);
            g->SetEndTime(g->GetEndTime() + 1);
        });
        QTest::newRow("clear frames") << Change([](CActionBlockGroupManager *g) { g->ClearBlockDataList(); });
        QTest::newRow("frame run time") << Change([](CActionBlockGroupManager *g) { g->GetAt(1)->SetRunTime(5); });
        QTest::newRow("frame all time") << Change([](CActionBlockGroupManager *g) { g->GetAt(1)->SetAllTime(5); });
        QTest::newRow("frame id") << Change([](CActionBlockGroupManager *g) { g->GetAt(1)->SetID(99); });
        QTest::newRow("frame name") << Change(
            [](CActionBlockGroupManager *g) { g->GetAt(0)->SetDescription(QStringLiteral("pose")); });
        QTest::newRow("frame pose") << Change([](CActionBlockGroupManager *g) {
            const QByteArray pose = QByteArray::fromHex("0c000000010000002d000000");
            g->GetAt(0)->SetExtBlockData(pose.size(), pose.constData());
        });
        QTest::newRow("frame angle") << Change([](CActionBlockGroupManager *g) { g->GetAt(0)->SetMotorAngle(2, 10); });
        QTest::newRow("frame assigned") << Change([](CActionBlockGroupManager *g) {
            const std::unique_ptr<CActionBlockData> other(makeFrame(33, 12));
            *g->GetAt(0) = *other;
        });
        QTest::newRow("frame read") << Change([](CActionBlockGroupManager *g) {
            const std::unique_ptr<CActionBlockData> other(makeFrame(33, 12));
            const QByteArray bytes = other->ToBytes();
            g->GetAt(0)->SetData(bytes.constData(), bytes.size());
        });
        QTest::newRow("group read") << Change([](CActionBlockGroupManager *g) {
            const std::unique_ptr<CActionBlockGroupManager> other(g->cloneData());
            other->AddLayerBlock(makeFrame(20));
            const QByteArray bytes = other->ToBytes();
            g->SetData(bytes.constData(), bytes.size());
        });
    }
    void everyChangeIsSeen()
    {
        QFETCH(Change, change);
        auto layer = threeGroups();
        const auto before = CActionLayerState::Capture(layer.get());
        change(layer->GetAt(1));
        const auto after = CActionLayerState::ShareWith(CActionLayerState::Capture(layer.get()), before);
        QVERIFY(after != before);
        QVERIFY(shared(after->KeptRecord(0), before->KeptRecord(0)));
        QVERIFY(shared(after->KeptRecord(2), before->KeptRecord(2)));
        QCOMPARE(after->ToBytes(), layer->ToBytes());
        QVERIFY(after->GroupRecord(1) != before->GroupRecord(1));
    }

    void captureNextToASnapshotSharesWithIt_data()
    {
        QTest::addColumn<LayerChange>("change");
        QTest::addColumn<bool>("same"); // the layer still holds the snapshot's bytes
        QTest::newRow("nothing") << LayerChange([](CActionBlockDataManager *) {}) << true;
        QTest::newRow("renamed to the same name") << LayerChange([](CActionBlockDataManager *l) {
            l->GetAt(80)->SetDescription(l->GetAt(80)->GetDescriptionText());
        }) << true;
        QTest::newRow("one group") << LayerChange([](CActionBlockDataManager *l) {
            l->GetAt(70)->AddLayerBlock(makeFrame(25));
        }) << false;
        QTest::newRow("last group") << LayerChange([](CActionBlockDataManager *l) {
            l->GetAt(149)->AddLayerBlock(makeFrame(25));
        }) << false;
        QTest::newRow("group deleted") << LayerChange([](CActionBlockDataManager *l) {
            l->DeleteLayerBlock(l->GetAt(100)->GetID());
        }) << false;
        QTest::newRow("group added") << LayerChange([](CActionBlockDataManager *l) {
            CActionBlockGroupManager *group = l->createDefaultGroupMgr();
            group->SetStartTime(20000.0f);
            group->AddLayerBlock(makeFrame(10));
            l->AddLayerBlock(group);
        }) << false;
        QTest::newRow("every group") << LayerChange([](CActionBlockDataManager *l) {
            for (CActionBlockGroupManager *group : l->GetAllGroups())
                group->SetDescription(QStringLiteral("renamed"));
        }) << false;
        QTest::newRow("emptied") << LayerChange([](CActionBlockDataManager *l) { l->ClearBlockDataList(); }) << false;
    }
    void captureNextToASnapshotSharesWithIt()
    {
        // Taken next to a snapshot, a capture is what sharing a plain capture
        // with it gives: the snapshot itself while nothing changed, and
        // otherwise the snapshot's records wherever the bytes are the same.
        QFETCH(LayerChange, change);
        QFETCH(bool, same);
        auto layer = groups(150); // more than one run of records
        const auto before = CActionLayerState::Capture(layer.get());
        change(layer.get());

        const auto captured = CActionLayerState::Capture(layer.get(), before);
        const auto expected = CActionLayerState::ShareWith(CActionLayerState::Capture(layer.get()), before);
        QCOMPARE(captured->ToBytes(), layer->ToBytes());
        QCOMPARE(captured == before, same);
        QCOMPARE(expected == before, same);
        QCOMPARE(captured->GroupCount(), expected->GroupCount());
        for (int i = 0; i < captured->GroupCount(); ++i)
            QVERIFY(shared(captured->KeptRecord(i), expected->KeptRecord(i)));
        const auto alone = CActionLayerState::Capture(layer.get(), nullptr);
        QVERIFY(alone != before);
        QCOMPARE(alone->ToBytes(), layer->ToBytes());
    }

    // Adding to or taking from a group moves every group after it; those
    // groups change only their start and end time.
    void movedGroupsKeepTheirRecords_data()
    {
        QTest::addColumn<LayerChange>("change");
        QTest::addColumn<int>("changed"); // the one group changed otherwise, -1 for none
        QTest::newRow("frame added, the groups after it later") << LayerChange([](CActionBlockDataManager *l) {
            l->GetAt(70)->AddLayerBlock(makeFrame(25));
            l->GetAt(70)->RecalculateTime();
            l->MoveGroup(l->GetAt(71), 25.0f);
        }) << 70;
        QTest::newRow("frame deleted, the groups after it earlier") << LayerChange([](CActionBlockDataManager *l) {
            l->GetAt(70)->DeleteLayerBlock(l->GetAt(70)->GetAt(0)->GetID());
            l->GetAt(70)->RecalculateTime();
            l->MoveGroup(l->GetAt(71), -40.0f);
        }) << 70;
        QTest::newRow("every group moved")
            << LayerChange([](CActionBlockDataManager *l) { l->MoveGroup(l->GetAt(0), 1000.0f); }) << -1;
        QTest::newRow("the last group moved")
            << LayerChange([](CActionBlockDataManager *l) { l->MoveGroup(l->GetAt(149), 5.0f); }) << -1;
        QTest::newRow("one group's end only") << LayerChange([](CActionBlockDataManager *l) {
            l->GetAt(3)->SetEndTime(l->GetAt(3)->GetEndTime() - 10.0f);
        }) << -1;
        // Times that are no whole ticks: a run moved by one amount gives
        // times that the snapshot before plus that amount may not give.
        QTest::newRow("every group moved by a fraction")
            << LayerChange([](CActionBlockDataManager *l) { l->MoveGroup(l->GetAt(0), 0.1f); }) << -1;
        QTest::newRow("moved by two fractions") << LayerChange([](CActionBlockDataManager *l) {
            l->MoveGroup(l->GetAt(0), 0.1f);
            l->MoveGroup(l->GetAt(0), 0.2f);
        }) << -1;
        QTest::newRow("a run moved in part")
            << LayerChange([](CActionBlockDataManager *l) { l->MoveGroup(l->GetAt(100), 0.7f); }) << -1;
    }
    void movedGroupsKeepTheirRecords()
    {
        // A snapshot after the move holds the moved groups' very records of
        // the snapshot before it, with their new times beside them, and still
        // gives exactly the layer's bytes; restoring either snapshot gives
        // back exactly its bytes and times and keeps the moved groups.
        QFETCH(LayerChange, change);
        QFETCH(int, changed);
        auto layer = groups(150); // more than one run of records
        const auto before = CActionLayerState::Capture(layer.get());
        const QByteArray beforeBytes = layer->ToBytes();
        std::vector<std::pair<float, float>> beforeTimes;
        for (const CActionBlockGroupManager *group : layer->GetAllGroups())
            beforeTimes.emplace_back(group->GetStartTime(), group->GetEndTime());
        change(layer.get());
        const QByteArray afterBytes = layer->ToBytes();
        QVERIFY(afterBytes != beforeBytes);

        const auto after = CActionLayerState::Capture(layer.get(), before);
        QCOMPARE(after->ToBytes(), afterBytes);
        QCOMPARE(after->GroupCount(), 150);
        for (int i = 0; i < 150; ++i) {
            const CActionBlockGroupManager *group = layer->GetAt(i);
            QCOMPARE(after->GroupRecord(i), group->ToBytes());
            QCOMPARE(after->StartTime(i), group->GetStartTime());
            QCOMPARE(after->EndTime(i), group->GetEndTime());
            if (i == changed)
                QVERIFY(!shared(after->KeptRecord(i), before->KeptRecord(i)));
            else
                QVERIFY2(shared(after->KeptRecord(i), before->KeptRecord(i)), qPrintable(QString::number(i)));
        }
        QCOMPARE(CActionLayerState::ShareWith(CActionLayerState::Capture(layer.get()), before)->ToBytes(), afterBytes);

        QSet<const CActionBlockGroupManager *> objects;
        for (const CActionBlockGroupManager *group : layer->GetAllGroups())
            objects.insert(group);
        QVERIFY(layer->RestoreState(*before));
        QCOMPARE(layer->ToBytes(), beforeBytes);
        int same = 0;
        for (int i = 0; i < 150; ++i) {
            QCOMPARE(layer->GetAt(i)->GetStartTime(), beforeTimes[size_t(i)].first);
            QCOMPARE(layer->GetAt(i)->GetEndTime(), beforeTimes[size_t(i)].second);
            same += objects.contains(layer->GetAt(i)) ? 1 : 0;
        }
        QCOMPARE(same, changed >= 0 ? 149 : 150);
        // The restored layer is the snapshot again, records and times.
        QCOMPARE(CActionLayerState::Capture(layer.get(), before), before);

        QVERIFY(layer->RestoreState(*after));
        QCOMPARE(layer->ToBytes(), afterBytes);
        QCOMPARE(CActionLayerState::Capture(layer.get(), after), after);
    }

    void timesMovedAgainAndAgainStayExact()
    {
        // Each snapshot is taken next to the one before, as the undo list
        // does, while every group keeps moving by amounts no float sum gives
        // back exactly; every snapshot still holds exactly its layer.
        auto layer = groups(150);
        std::vector<std::shared_ptr<const CActionLayerState>> states;
        std::vector<QByteArray> bytes;
        for (int step = 0; step < 20; ++step) {
            states.push_back(CActionLayerState::Capture(layer.get(), states.empty() ? nullptr : states.back()));
            bytes.push_back(layer->ToBytes());
            layer->MoveGroup(layer->GetAt(step * 7), step % 2 ? 0.1f : 1.3f);
        }
        for (size_t i = 0; i < states.size(); ++i) {
            QCOMPARE(states[i]->ToBytes(), bytes[i]);
            QVERIFY(layer->RestoreState(*states[i]));
            QCOMPARE(layer->ToBytes(), bytes[i]);
        }
    }

    void readingASnapshotKeepsTheGroupsItDoesNotChange()
    {
        auto layer = threeGroups();
        const auto snapshot = CActionLayerState::Capture(layer.get());
        const QByteArray saved = layer->ToBytes();
        CActionBlockGroupManager *first = layer->GetAt(0);
        CActionBlockGroupManager *last = layer->GetAt(2);
        layer->GetAt(1)->AddLayerBlock(makeFrame(25));
        layer->DeleteLayerBlock(last->GetID());
        layer->setGroupIDSelected(first->GetID());

        char *data = nullptr;
        int length = 0;
        QVERIFY(snapshot->GetData(&data, length));
        const std::unique_ptr<char[]> release(data);
        QVERIFY(layer->SetData(data, length));
        QCOMPARE(layer->ToBytes(), saved);
        QCOMPARE(layer->GetAt(0), first); // unchanged: the same object
        QVERIFY(layer->getGroupIDSelected().empty());
        // The restored groups hand out the snapshot's records again.
        QVERIFY(shared(CActionLayerState::Capture(layer.get())->KeptRecord(0), snapshot->KeptRecord(0)));

        // A fresh id for a restored group stays above every id the layer held.
        CActionBlockGroupManager *added = layer->createDefaultGroupMgr();
        QVERIFY(added->GetID() > 3);
        delete added;
    }

    void restoringASnapshotIsReadingItsBytes_data()
    {
        QTest::addColumn<LayerChange>("change");
        QTest::addColumn<int>("kept"); // groups of the layer that stay the same objects
        QTest::newRow("nothing") << LayerChange([](CActionBlockDataManager *) {}) << 150;
        QTest::newRow("one group") << LayerChange([](CActionBlockDataManager *l) {
            l->GetAt(70)->AddLayerBlock(makeFrame(25));
        }) << 149;
        QTest::newRow("group deleted") << LayerChange([](CActionBlockDataManager *l) {
            l->DeleteLayerBlock(l->GetAt(3)->GetID());
            l->DeleteLayerBlock(l->GetAt(100)->GetID());
        }) << 148;
        QTest::newRow("group added") << LayerChange([](CActionBlockDataManager *l) {
            CActionBlockGroupManager *group = l->createDefaultGroupMgr();
            group->SetStartTime(150.0f);
            group->AddLayerBlock(makeFrame(10));
            l->AddLayerBlock(group);
        }) << 150;
        // Groups that only moved keep their objects too: they are given their
        // old times back.
        QTest::newRow("groups moved") << LayerChange([](CActionBlockDataManager *l) {
            l->MoveGroup(l->GetAt(5), 50000.0f);
        }) << 150;
        QTest::newRow("every group") << LayerChange([](CActionBlockDataManager *l) {
            for (CActionBlockGroupManager *group : l->GetAllGroups())
                group->SetDescription(QStringLiteral("renamed"));
        }) << 0;
        QTest::newRow("emptied") << LayerChange([](CActionBlockDataManager *l) { l->ClearBlockDataList(); }) << 0;
    }

    void restoringASnapshotIsReadingItsBytes()
    {
        // The restore from the records leaves the layer exactly as reading the
        // snapshot's LayerData does, and keeps every group it does not change.
        QFETCH(LayerChange, change);
        QFETCH(int, kept);
        auto restored = groups(150); // more than one run of records
        auto read = groups(150);
        const auto snapshot = CActionLayerState::Capture(restored.get());
        change(restored.get());
        change(read.get());
        QSet<const CActionBlockGroupManager *> before;
        for (const CActionBlockGroupManager *group : restored->GetAllGroups())
            before.insert(group);
        restored->setGroupIDSelected(restored->GetCount() > 0 ? restored->GetAt(0)->GetID() : 1);

        QVERIFY(restored->RestoreState(*snapshot));
        const QByteArray bytes = snapshot->ToBytes();
        QVERIFY(read->SetData(bytes.constData(), bytes.size()));
        QCOMPARE(restored->ToBytes(), read->ToBytes());
        QCOMPARE(restored->ToBytes(), bytes);
        QCOMPARE(restored->GetUnUserID(), read->GetUnUserID());
        QVERIFY(restored->getGroupIDSelected().empty());
        const auto again = CActionLayerState::Capture(restored.get());
        int same = 0;
        for (int i = 0; i < snapshot->GroupCount(); ++i) {
            // Every group hands out the snapshot's own record again.
            QVERIFY(shared(again->KeptRecord(i), snapshot->KeptRecord(i)));
            same += before.contains(restored->GetAt(i)) ? 1 : 0;
        }
        QCOMPARE(same, kept);
        QCOMPARE(CActionLayerState::ShareWith(again, snapshot), snapshot);
    }

    void aKeptGroupIsNeverTakenTwice()
    {
        // Two records equal to one group: the first keeps the group, the
        // second is read as a group of its own and gets a fresh id.
        auto layer = threeGroups();
        CActionBlockGroupManager *first = layer->GetAt(0);
        const QByteArray record = first->Record();
        QByteArray twice;
        auto put = [&twice](qint32 v) { twice.append(reinterpret_cast<const char *>(&v), 4); };
        put(8 + 2 * (4 + record.size()));
        put(2);
        for (int i = 0; i < 2; ++i) {
            put(record.size());
            twice.append(record);
        }
        QVERIFY(layer->SetData(twice.constData(), twice.size()));
        QCOMPARE(layer->GetCount(), 2);
        QCOMPARE(layer->GetAt(0), first);
        QVERIFY(layer->GetAt(1) != first);
        QVERIFY(layer->GetAt(1)->GetID() != first->GetID());
        QCOMPARE(layer->GetAt(1)->GetActionCount(), 2);
    }

    void aDamagedSnapshotLeavesTheLayer()
    {
        auto layer = threeGroups();
        CActionBlockGroupManager *first = layer->GetAt(0);
        const QByteArray before = layer->ToBytes();
        QByteArray bad = CActionLayerState::Capture(layer.get())->ToBytes();
        bad.chop(1);
        QVERIFY(!layer->SetData(bad.constData(), bad.size()));
        QCOMPARE(layer->ToBytes(), before);
        QCOMPARE(layer->GetAt(0), first);
    }

    void dataManagerReadsTheSnapshot()
    {
        auto layer = threeGroups();
        const auto snapshot = CActionLayerState::Capture(layer.get());
        const CActionBlockDataManager *copy = snapshot->DataManager();
        QCOMPARE(copy->GetCount(), 3);
        QCOMPARE(copy->ToBytes(), layer->ToBytes());
        QCOMPARE(snapshot->DataManager(), copy);
    }
};

QTEST_GUILESS_MAIN(TestLayerState)
#include "tst_layerstate.moc"
