// The template dock on temporary folders: saving, listing, searching, adding
// and deleting templates, undo and redo of the custom list, names that try
// to leave the folder, and the template drag.
#include "CConfigs.h"
#include "CStringListContainer.h"
#include "CTemplateActTreeWdg.h"
#include "KVXTreeWidget.h"
#include "KVXUndoRedoManager.h"
#include "LibTreeNavigationFactory.h"
#include "MotorDataBuffer.h"
#include "TemplateFileFormat.h"
#include "TemplateStore.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QStringListModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace {

// Group data of one group with one frame of allTicks.
QByteArray GroupBytes(float allTicks = 40.0f, const QString &name = QStringLiteral("stored"))
{
    // Serializes a one-frame group: id 1, the given description, 6 bytes of extra data, and one
    // frame whose run and all time are both allTicks. Different allTicks or names give different
    // bytes. Later tests rely on this to tell one save from another and, with a longer name, to
    // make one file larger than another.
    CActionBlockGroupManager group;
    group.SetID(1);
    group.SetDescription(name);
    group.SetExtBlockData(6, "motion");
    auto *frame = new CActionBlockData;
    frame->SetRunTime(allTicks);
    frame->SetAllTime(allTicks);
    group.AddLayerBlock(frame);
    group.RecalculateTime();
    return group.ToBytes();
}

QString Custom()
{
    // The custom template folder as CConfigs reports it; cleanup empties and recreates it after
    // every test.
    return CConfigs::getLocalCusTemplateDir();
}

QString CustomPath(const QString &name)
{
    // Native separators, so built paths compare equal to the entries CustomFiles returns, as
    // saveWritesAndListsTheTemplate checks.
    return QDir::toNativeSeparators(Custom() + QLatin1Char('/') + name);
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    // QVERIFY and QCOMPARE in a void helper return only from the helper. The failure is still
    // recorded, but the calling test goes on.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

void WriteTemplate(const QString &path, const QByteArray &groupData = GroupBytes())
{
    // Wraps the group in the template file format. Its 24-byte header starts with the
    // little-endian total size, as saveWritesAndListsTheTemplate checks.
    WriteFile(path, TemplateFileFormat::Encode(groupData.constData(), groupData.size()));
}

// Hands the dock a copy of bytes as SaveToTemplate expects (new[], taken over).
bool Save(KVXTreeWidget &dock, const QString &name, const QByteArray &bytes = GroupBytes())
{
    char *data = new char[size_t(bytes.size())];
    memcpy(data, bytes.constData(), size_t(bytes.size()));
    // Returns false when the dock refuses the name or the write fails, as the refusal tests
    // expect.
    return dock.SaveToTemplate(data, bytes.size(), name);
}

QStringList ItemTexts(const QTreeWidget *tree)
{
    // Collects only second-level items: top-level items are folders, and their children are the
    // templates, shown without the extension.
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *folder = tree->topLevelItem(i);
        for (int j = 0; j < folder->childCount(); ++j)
            texts << folder->child(j)->text(0);
    }
    return texts;
}

QStringList Names(const QStringList &paths)
{
    // Keeps file names only, so comparisons do not depend on the temporary folder's path.
    QStringList names;
    for (const QString &path : paths)
        names << QFileInfo(path).fileName();
    return names;
}

void Undo()
{
    // Posted events are delivered right after the undo, so the dock has reacted before the test
    // inspects it.
    QVERIFY(KVXUndoRedoManager::getInstance()->executeUndoOperation());
    QCoreApplication::sendPostedEvents();
}

void Redo()
{
    // As in Undo, posted events are flushed so the dock's reaction to the redo is visible at once.
    QVERIFY(KVXUndoRedoManager::getInstance()->executeRedoOperation());
    QCoreApplication::sendPostedEvents();
}

void SelectCustom(KVXTreeWidget &dock, const QString &name)
{
    // Takes the first exact match at any depth. QFAIL fires only when there is none, and it too
    // leaves only this helper.
    for (QTreeWidgetItem *item : dock.CustomTree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive)) {
        dock.CustomTree()->setCurrentItem(item);
        return;
    }
    QFAIL(qPrintable(QStringLiteral("no item %1").arg(name)));
}

// A template tree that records the drags it would run.
class RecordingTree : public CTemplateActTreeWdg
{
public:
    explicit RecordingTree(const QString &folder) : CTemplateActTreeWdg(folder) {}
    // One entry per drag the tree tried to start, in order: the payload, then the text.
    QList<QPair<QByteArray, QString>> drags;

protected:
    // Keeps the TemplateAction payload and the mime text instead of starting a drag, then deletes
    // the mime data, since nothing else uses it.
    void ExecDrag(QMimeData *data) override
    {
        drags << qMakePair(data->data(QStringLiteral("TemplateAction")), data->text());
        delete data;
    }
};

void PressAndDrag(QTreeWidget *tree, QTreeWidgetItem *item, int distance)
{
    // The press lands on the item's centre, in viewport coordinates.
    const QPoint at = tree->visualItemRect(item).center();
    QTest::mousePress(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // The move is sent by hand as a QMouseEvent so it carries LeftButton as a held button;
    // distance is in horizontal pixels from the press point.
    QMouseEvent move(QEvent::MouseMove, at + QPoint(distance, 0), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &move);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at + QPoint(distance, 0));
}

} // namespace

class TestTemplateDock : public QObject
{
    Q_OBJECT
private slots:
    // One TempHome, created before the first test and kept in m_home until the test object is
    // destroyed.
    void initTestCase() { m_home = std::make_unique<mirvo::test::TempHome>(); }
    void cleanup()
    {
        // The undo manager is a shared instance, so its lists are cleared after each test to stop
        // one test's operations being undone in the next. Posted events are flushed before the
        // three folders are emptied and recreated.
        KVXUndoRedoManager::getInstance()->clearAllList();
        QCoreApplication::sendPostedEvents();
        for (const QString &folder : {Custom(), CConfigs::getLocalDefaultTemplateDir(), CConfigs::getLocalTempDir()}) {
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
        }
    }

    // The program ships a few templates of its own; they land in the System
    // folder, the System tab lists them, and each is a sound motion group of
    // whole poses for the sixteen servos within their limits.
    void shippedTemplatesFillTheSystemTab()
    {
        CConfigs::instance()->seedShippedFiles();
        const QStringList files = TemplateStore::Scan(CConfigs::getLocalDefaultTemplateDir());
        QVERIFY2(files.size() >= 5, qPrintable(files.join(QLatin1Char(' '))));
        // The dock is built after seeding, so its System tree is filled from the seeded folder.
        KVXTreeWidget dock;
        QStringList names = ItemTexts(dock.DefaultTree());
        names.sort();
        QCOMPARE(names, (QStringList{"Bow", "Cheer", "Squat", "StepForward", "Wave"}));
        for (const QString &path : files) {
            QByteArray groupData;
            QString error;
            QVERIFY2(TemplateStore::Read(path, &groupData, &error), qPrintable(path + QLatin1String(": ") + error));
            // DecodeTemplateAction returns something testable as a bool and fills error when
            // decoding fails.
            const auto group =
                TemplateFileFormat::DecodeTemplateAction(groupData.constData(), groupData.size(), &error);
            QVERIFY2(group, qPrintable(error));
            QVERIFY(group->GetActionCount() >= 3);
            QCOMPARE(QFileInfo(path).baseName(), group->GetDescriptionText());
            for (const CActionBlockData *frame : group->GetAllBlockData()) {
                QVERIFY(frame->GetAllTime() >= 20.0f); // at least 200 ms at the default 10 ms per tick
                const auto pairs = MotorDataBuffer::Decode(frame->GetExtBlockDataPtr(), frame->GetExtBlockDataLength());
                QCOMPARE(int(pairs.size()), 16);
                for (int i = 0; i < 16; ++i) {
                    QCOMPARE(pairs[size_t(i)].id, i + 1);
                    QVERIFY(pairs[size_t(i)].angle >= 0 && pairs[size_t(i)].angle <= 180);
                }
            }
            // The last frame brings the robot back to its resting pose.
            const CActionBlockData *last = group->GetAt(group->GetActionCount() - 1);
            for (const auto &pair : MotorDataBuffer::Decode(last->GetExtBlockDataPtr(), last->GetExtBlockDataLength()))
                QCOMPARE(pair.angle, 90);
        }
    }

    void factoryGivesTheDock()
    {
        ILibTreeNavigation *dock = nullptr;
        // CreateLibTreeNavigation fills dock and returns true; given a null out pointer, it
        // returns false.
        QVERIFY(CreateLibTreeNavigation(&dock));
        QVERIFY(dock);
        QVERIFY(qobject_cast<KVXTreeWidget *>(dock->GetWidget()));
        QVERIFY(dock->Connect(nullptr));
        QPointer<QWidget> widget = dock->GetWidget();
        // Disconnect destroys the widget, which the QPointer shows by turning null.
        dock->Disconnect();
        QVERIFY(widget.isNull());
        QVERIFY(!CreateLibTreeNavigation(nullptr));
    }

    void saveWritesAndListsTheTemplate()
    {
        KVXTreeWidget dock;
        const QByteArray bytes = GroupBytes();
        QVERIFY(Save(dock, QStringLiteral("walk"), bytes));
        const QString path = CustomPath(QStringLiteral("walk.tpl"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray image = file.readAll();
        // The file is the 24-byte header plus the group bytes unchanged. The header's first four
        // bytes hold the whole file size, little-endian.
        QCOMPARE(image.size(), 24 + bytes.size());
        QCOMPARE(qFromLittleEndian<quint32>(image.constData()), quint32(24 + bytes.size()));
        QCOMPARE(image.mid(24), bytes);
        QCOMPARE(dock.CustomFiles(), QStringList{path});
        QCOMPARE(dock.CustomTree()->topLevelItemCount(), 1);
        QCOMPARE(ItemTexts(dock.CustomTree()), QStringList{QStringLiteral("walk")});

        // Saving the same name again replaces the file and keeps one entry.
        QVERIFY(Save(dock, QStringLiteral("walk"), GroupBytes(90.0f)));
        QCOMPARE(dock.CustomFiles(), QStringList{path});
        QByteArray stored;
        QVERIFY(TemplateStore::Read(path, &stored));
        QCOMPARE(stored, GroupBytes(90.0f));
    }

    void namesThatLeaveTheFolderAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << QStringLiteral("../evil");
        QTest::newRow("dot dot") << QStringLiteral("..");
        QTest::newRow("dot dot inside") << QStringLiteral("a..b");
        QTest::newRow("slash") << QStringLiteral("sub/evil");
        QTest::newRow("absolute") << QStringLiteral("/tmp/evil");
        QTest::newRow("backslash") << QStringLiteral("..\\evil");
        QTest::newRow("colon") << QStringLiteral("c:evil");
        QTest::newRow("wildcard") << QStringLiteral("ev*il");
        QTest::newRow("control") << QStringLiteral("ev\nil");
        QTest::newRow("trailing dot") << QStringLiteral("evil.");
        QTest::newRow("blank") << QStringLiteral("   ");
        QTest::newRow("empty") << QString();
    }

    void namesThatLeaveTheFolderAreRefused()
    {
        // Every row must be refused with exactly one message, InvalidNameMessage, acknowledged by
        // the scripted Ok. The custom folder must stay empty, with no ../evil.tpl beside it.
        QFETCH(QString, name);
        KVXTreeWidget dock;
        mirvo::test::ScriptedPrompts prompts;
        prompts.answerButton(QMessageBox::Ok);
        QVERIFY(!Save(dock, name));
        QCOMPARE(prompts.calls().size(), 1);
        QCOMPARE(prompts.calls().first().text, TemplateStore::InvalidNameMessage());
        QVERIFY(dock.CustomFiles().isEmpty());
        QVERIFY(QDir(Custom()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        QVERIFY(!QFileInfo::exists(QDir(Custom()).absoluteFilePath(QStringLiteral("../evil.tpl"))));
    }

    void validNamesAreAccepted_data()
    {
        // Dots are accepted when they form no "..", and so are spaces and non-ASCII letters.
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("walk");
        QTest::newRow("dotted") << QStringLiteral("walk.v2");
        QTest::newRow("spaces and unicode") << QStringLiteral("bow 模板");
    }

    void validNamesAreAccepted()
    {
        QFETCH(QString, name);
        QVERIFY(TemplateStore::IsValidName(name));
    }

    void failedWriteIsReportedAndNotListed()
    {
        // A folder in the place of the file makes the write fail.
        QVERIFY(QDir().mkpath(CustomPath(QStringLiteral("walk.tpl"))));
        KVXTreeWidget dock;
        mirvo::test::ScriptedPrompts prompts;
        prompts.answerButton(QMessageBox::Ok);
        QVERIFY(!Save(dock, QStringLiteral("walk")));
        QCOMPARE(prompts.calls().size(), 1);
        QCOMPARE(prompts.calls().first().kind, QStringLiteral("warning"));
        const QString why = QString::fromLocal8Bit(strerror(EISDIR)); // the system's reason is shown
        QVERIFY2(prompts.calls().first().text.endsWith(why), qPrintable(prompts.calls().first().text));
        // The failed save adds neither a list entry nor a tree item.
        QVERIFY(dock.CustomFiles().isEmpty());
        QCOMPARE(dock.CustomTree()->topLevelItemCount(), 0);
    }

    void foldersAreScannedSmallestFirst()
    {
        // big.tpl is larger only because of its longer description; both groups use 10 ticks.
        WriteTemplate(CustomPath(QStringLiteral("big.tpl")), GroupBytes(10.0f, QStringLiteral("a much longer name")));
        // The uppercase extension still counts as a template.
        WriteTemplate(CustomPath(QStringLiteral("small.TPL")), GroupBytes(10.0f, QStringLiteral("s")));
        WriteTemplate(CustomPath(QStringLiteral(".hidden.tpl")));
        WriteFile(CustomPath(QStringLiteral("notes.txt")), "x");
        // The symlink to big.tpl is left out, as is notes.txt, while the hidden file is kept,
        // giving three custom entries.
        QVERIFY(QFile::link(CustomPath(QStringLiteral("big.tpl")), CustomPath(QStringLiteral("link.tpl"))));
        WriteTemplate(CConfigs::getLocalDefaultTemplateDir() + QStringLiteral("/bow.tpl"));

        KVXTreeWidget dock;
        QCOMPARE(Names(dock.DefaultFiles()), QStringList{QStringLiteral("bow.tpl")});
        const QStringList custom = Names(dock.CustomFiles());
        QCOMPARE(custom.size(), 3);
        QVERIFY(!custom.contains(QStringLiteral("link.tpl")));
        QVERIFY(!custom.contains(QStringLiteral("notes.txt")));
        // The list runs from the smallest file to the largest.
        QVERIFY(custom.indexOf(QStringLiteral("small.TPL")) < custom.indexOf(QStringLiteral("big.tpl")));
        // Tree items show the base name without .tpl; hidden names keep their leading dot.
        QCOMPARE(ItemTexts(dock.DefaultTree()), QStringList{QStringLiteral("bow")});
        QVERIFY(ItemTexts(dock.CustomTree()).contains(QStringLiteral("small")));
        QVERIFY(ItemTexts(dock.CustomTree()).contains(QStringLiteral(".hidden")));
    }

    void searchSelectsTheLongestMatch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("found");
        // walk, wave and wave2 all begin with "wa", and the longest, wave2, is chosen. Empty text
        // matches all three with the same result. Matching is case-sensitive, so "WA" finds
        // nothing and prompts once.
        QTest::newRow("wa") << QStringLiteral("wa") << QStringLiteral("wave2");
        QTest::newRow("case-sensitive") << QStringLiteral("WA") << QString();
        QTest::newRow("empty matches all") << QString() << QStringLiteral("wave2");
        QTest::newRow("exact") << QStringLiteral("walk") << QStringLiteral("walk");
    }

    void searchSelectsTheLongestMatch()
    {
        QFETCH(QString, text);
        QFETCH(QString, found);
        for (const char *name : {"walk", "wave", "wave2"})
            WriteTemplate(CustomPath(QLatin1String(name) + QStringLiteral(".tpl")));
        KVXTreeWidget dock;
        // Index 1 is the Custom tab; the result is then looked for in the custom tree.
        dock.findChild<QTabWidget *>(QStringLiteral("tabWidgetModel"))->setCurrentIndex(1);
        QCOMPARE(dock.CurrentTab(), 1);
        mirvo::test::ScriptedPrompts prompts;
        prompts.answerButton(QMessageBox::Ok);
        // The search text comes from the editable combo box named listActionName.
        dock.findChild<QComboBox *>(QStringLiteral("listActionName"))->setEditText(text);
        dock.slotOnSearch();
        QTreeWidgetItem *current = dock.CustomTree()->currentItem();
        if (found.isEmpty()) {
            QVERIFY(!current);
            QCOMPARE(prompts.calls().size(), 1);
            QCOMPARE(prompts.calls().first().text, QStringLiteral("Failed to find any matched template file."));
        } else {
            QVERIFY(current);
            QCOMPARE(current->text(0), found);
            QVERIFY(prompts.calls().isEmpty());
        }
    }

    void completerFollowsTheTab()
    {
        WriteTemplate(CustomPath(QStringLiteral("walk.tpl")));
        WriteTemplate(CConfigs::getLocalDefaultTemplateDir() + QStringLiteral("/bow.tpl"));
        KVXTreeWidget dock;
        // The completer's model is a QStringListModel holding the base names of the current tab's
        // templates.
        auto words = [&dock] { return static_cast<QStringListModel *>(dock.Completer()->model())->stringList(); };
        // Tab 0, System, is current at start, so only bow is offered.
        QCOMPARE(words(), QStringList{QStringLiteral("bow")});
        auto *tabs = dock.findChild<QTabWidget *>(QStringLiteral("tabWidgetModel"));
        tabs->setCurrentIndex(1);
        QCOMPARE(words(), QStringList{QStringLiteral("walk")});
        QCOMPARE(dock.Completer()->caseSensitivity(), Qt::CaseInsensitive);
        // A save on the Custom tab adds its name to the completer at once.
        QVERIFY(Save(dock, QStringLiteral("wave")));
        QCOMPARE(words(), (QStringList{QStringLiteral("walk"), QStringLiteral("wave")}));
    }

    void addFileOnlyOnTheCustomTab()
    {
        // The source lives outside the custom folder, so adding must copy the file in.
        QTemporaryDir elsewhere;
        const QString source = elsewhere.filePath(QStringLiteral("jump.tpl"));
        WriteTemplate(source);
        KVXTreeWidget dock;
        auto *add = dock.findChild<QPushButton *>(QStringLiteral("addFileButton"));
        mirvo::test::ScriptedPrompts prompts;
        prompts.answerPath(source);
        // On the System tab the button is disabled, and calling the slot directly there opens no
        // dialog.
        QVERIFY(!add->isEnabled());
        dock.slotOnAddFileButtonClicked(); // System tab: nothing, no dialog
        QVERIFY(prompts.calls().isEmpty());

        dock.findChild<QTabWidget *>(QStringLiteral("tabWidgetModel"))->setCurrentIndex(1);
        QVERIFY(add->isEnabled());
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(prompts.calls().size(), 1);
        // Kind open is the file dialog, answered with source by the scripted prompts.
        QCOMPARE(prompts.calls().first().kind, QStringLiteral("open"));
        const QString copy = CustomPath(QStringLiteral("jump.tpl"));
        QCOMPARE(dock.CustomFiles(), QStringList{copy});
        QVERIFY(QFileInfo::exists(source));
        // Reading with a null output only checks that the copy is a valid template.
        QVERIFY(TemplateStore::Read(copy, nullptr));

        // Adding it again replaces the copy and lists it once; adding the copy itself keeps it.
        prompts.answerPath(source);
        dock.slotOnAddFileButtonClicked();
        prompts.answerPath(copy);
        dock.slotOnAddFileButtonClicked();
        QCOMPARE(dock.CustomFiles(), QStringList{copy});
        QVERIFY(TemplateStore::Read(copy, nullptr));
    }

    void addFileRefusesInvalidTemplates_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("not a template") << false;
        QTest::newRow("FIFO") << true; // would block the read until a writer appears
    }

    void addFileRefusesInvalidTemplates()
    {
        QFETCH(bool, fifo);
        QTemporaryDir elsewhere;
        const QString junk = elsewhere.filePath(QStringLiteral("junk.tpl"));
        if (fifo) {
            // mkfifo makes a named pipe. TemplateStore::Read must refuse it with an error naming
            // FIFO rather than open it.
            QCOMPARE(::mkfifo(QFile::encodeName(junk).constData(), 0600), 0);
            QString error;
            QVERIFY(!TemplateStore::Read(junk, nullptr, &error));
            QVERIFY2(error.contains(QLatin1String("FIFO")), qPrintable(error));
        } else {
            WriteFile(junk, "not a template at all, just some bytes");
        }
        // A valid template of the same name sits in the custom folder beforehand.
        WriteTemplate(CustomPath(QStringLiteral("junk.tpl")));
        KVXTreeWidget dock;
        dock.findChild<QTabWidget *>(QStringLiteral("tabWidgetModel"))->setCurrentIndex(1);
        mirvo::test::ScriptedPrompts prompts;
        prompts.answerPath(junk);
        prompts.answerButton(QMessageBox::Ok);
        dock.slotOnAddFileButtonClicked();
        // Two calls: the open dialog, then the warning about the invalid file.
        QCOMPARE(prompts.calls().size(), 2);
        QCOMPARE(prompts.calls().last().kind, QStringLiteral("warning"));
        // The valid template of that name was not overwritten.
        QVERIFY(TemplateStore::Read(CustomPath(QStringLiteral("junk.tpl")), nullptr));
    }

    void deleteMatchesTheWholeName()
    {
        // walk.v2 starts with walk, so deleting must match the full name, not a prefix.
        WriteTemplate(CustomPath(QStringLiteral("walk.tpl")));
        WriteTemplate(CustomPath(QStringLiteral("walk.v2.tpl")));
        KVXTreeWidget dock;
        QCOMPARE(ItemTexts(dock.CustomTree()).size(), 2);
        SelectCustom(dock, QStringLiteral("walk.v2"));
        dock.slotOnDeleteFileButtonClicked();
        QVERIFY(!QFileInfo::exists(CustomPath(QStringLiteral("walk.v2.tpl"))));
        QVERIFY(QFileInfo::exists(CustomPath(QStringLiteral("walk.tpl"))));
        QCOMPARE(ItemTexts(dock.CustomTree()), QStringList{QStringLiteral("walk")});

        // The folder item is no template: nothing happens.
        dock.CustomTree()->setCurrentItem(dock.CustomTree()->topLevelItem(0));
        dock.slotOnDeleteFileButtonClicked();
        QVERIFY(QFileInfo::exists(CustomPath(QStringLiteral("walk.tpl"))));
    }

    void deleteUndoRedo()
    {
        WriteTemplate(CustomPath(QStringLiteral("walk.tpl")));
        WriteTemplate(CustomPath(QStringLiteral("wave.tpl")), GroupBytes(50.0f));
        KVXTreeWidget dock;
        const QString walk = CustomPath(QStringLiteral("walk.tpl"));
        // The count before deleting, so the check below requires exactly one new operation.
        const int undo = KVXUndoRedoManager::getInstance()->getUndoListSize();
        SelectCustom(dock, QStringLiteral("walk"));
        dock.slotOnDeleteFileButtonClicked();
        QCOMPARE(KVXUndoRedoManager::getInstance()->getUndoListSize(), undo + 1);
        QVERIFY(!QFileInfo::exists(walk));
        // The deleted file is kept in the temp folder under its own name.
        QVERIFY(QFileInfo::exists(CConfigs::getLocalTempDir() + QStringLiteral("/walk.tpl")));
        QVERIFY(!dock.CustomFiles().contains(walk));

        Undo();
        QVERIFY(QFileInfo::exists(walk));
        // The restored file must still read as a valid template and be listed again.
        QVERIFY(TemplateStore::Read(walk, nullptr));
        QVERIFY(dock.CustomFiles().contains(walk));
        QVERIFY(ItemTexts(dock.CustomTree()).contains(QStringLiteral("walk")));

        Redo();
        QVERIFY(!QFileInfo::exists(walk));
        QVERIFY(!ItemTexts(dock.CustomTree()).contains(QStringLiteral("walk")));
        // Redo deletes walk again while wave.tpl stays.
        QVERIFY(QFileInfo::exists(CustomPath(QStringLiteral("wave.tpl"))));
    }

    void laterTemplatesSurviveUndoAndRedo()
    {
        WriteTemplate(CustomPath(QStringLiteral("walk.tpl")));
        KVXTreeWidget dock;
        SelectCustom(dock, QStringLiteral("walk"));
        dock.slotOnDeleteFileButtonClicked();
        // Saved by the user and dropped into the folder by hand after the deletion.
        QVERIFY(Save(dock, QStringLiteral("later")));
        WriteTemplate(CustomPath(QStringLiteral("byhand.tpl")));
        const QString later = CustomPath(QStringLiteral("later.tpl"));

        // Undo restores walk without touching files added after the deletion, whether saved
        // through the dock or written directly; the redo below removes only walk.
        Undo();
        QVERIFY(QFileInfo::exists(CustomPath(QStringLiteral("walk.tpl"))));
        QVERIFY(QFileInfo::exists(later));
        QVERIFY(QFileInfo::exists(CustomPath(QStringLiteral("byhand.tpl"))));
        QVERIFY(dock.CustomFiles().contains(later));

        Redo();
        QVERIFY(!QFileInfo::exists(CustomPath(QStringLiteral("walk.tpl"))));
        QVERIFY(QFileInfo::exists(later));
        QVERIFY(QFileInfo::exists(CustomPath(QStringLiteral("byhand.tpl"))));
        QVERIFY(dock.CustomFiles().contains(later));
    }

    void resavedTemplateIsNotRemovedByRedo()
    {
        WriteTemplate(CustomPath(QStringLiteral("walk.tpl")));
        KVXTreeWidget dock;
        SelectCustom(dock, QStringLiteral("walk"));
        dock.slotOnDeleteFileButtonClicked();
        // After the undo, walk.tpl is removed outside the dock and saved anew with 77-tick data.
        // The redo must leave that new file in place, as the read-back bytes show.
        Undo();
        QVERIFY(QFile::remove(CustomPath(QStringLiteral("walk.tpl")))); // gone behind the dock's back
        QVERIFY(Save(dock, QStringLiteral("walk"), GroupBytes(77.0f)));
        Redo();
        QByteArray stored;
        QVERIFY(TemplateStore::Read(CustomPath(QStringLiteral("walk.tpl")), &stored));
        QCOMPARE(stored, GroupBytes(77.0f));
    }

    void otherUndoCodesAreIgnored()
    {
        WriteTemplate(CustomPath(QStringLiteral("walk.tpl")));
        KVXTreeWidget dock;
        const QStringList before = dock.CustomFiles();
        // An operation of code 3 is recorded on the shared manager. Undoing it must leave the
        // custom list and walk.tpl as they were.
        IOperation *operation = KVXUndoRedoManager::getInstance()->createOperation(3);
        operation->RecordBefore("", 0);
        operation->RecordAfter("x.mp3", 0);
        Undo();
        QCOMPARE(dock.CustomFiles(), before);
        QVERIFY(QFileInfo::exists(CustomPath(QStringLiteral("walk.tpl"))));
    }

    void invalidFilesAreRefusedOnPress_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // good is a valid template image; each row damages one part of it.
        const QByteArray good = TemplateFileFormat::Encode(GroupBytes().constData(), GroupBytes().size());
        QByteArray size = good;
        // The size field becomes one larger than the real size.
        qToLittleEndian<quint32>(quint32(good.size() + 1), size.data());
        QByteArray magicLength = good;
        // The little-endian value at offset 4, which the row calls the magic length, is set to 11.
        qToLittleEndian<quint32>(11u, magicLength.data() + 4);
        QByteArray magic = good;
        // One byte inside what the row calls the magic is changed.
        magic[10] = 'X';
        QTest::newRow("size field") << size;
        QTest::newRow("magic length") << magicLength;
        QTest::newRow("magic") << magic;
        // 20 bytes is shorter than the 24-byte header.
        QTest::newRow("short") << good.left(20);
        QTest::newRow("empty") << QByteArray();
    }

    void invalidFilesAreRefusedOnPress()
    {
        QFETCH(QByteArray, bytes);
        WriteTemplate(CustomPath(QStringLiteral("good.tpl")));
        WriteFile(CustomPath(QStringLiteral("bad.tpl")), bytes);
        // The tree is sized and shown so that visualItemRect gives points inside the viewport for
        // the presses.
        RecordingTree tree(Custom());
        tree.resize(200, 300);
        tree.show();
        tree.Fill(TemplateStore::Scan(Custom()));
        mirvo::test::ScriptedPrompts prompts;
        prompts.answerButton(QMessageBox::Ok);

        QTreeWidgetItem *good = tree.findItems(QStringLiteral("good"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
        QTreeWidgetItem *bad = tree.findItems(QStringLiteral("bad"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
        QVERIFY(good && bad);
        PressAndDrag(&tree, good, 50);
        QCOMPARE(tree.drags.size(), 1);
        // The drag carries the group bytes with the 24-byte header stripped, and the template's
        // base name as text.
        QCOMPARE(tree.drags.first().first, GroupBytes());
        QCOMPARE(tree.drags.first().second, QStringLiteral("good"));

        // The invalid file is reported and starts no drag, not even with the earlier template.
        PressAndDrag(&tree, bad, 50);
        QCOMPARE(tree.drags.size(), 1);
        // One message box, titled data, with the text invalid file.
        QCOMPARE(prompts.calls().size(), 1);
        QCOMPARE(prompts.calls().first().title, QStringLiteral("data"));
        QCOMPARE(prompts.calls().first().text, QStringLiteral("invalid file"));
    }

    void dragNeedsTheStartDistanceAndATemplateItem()
    {
        WriteTemplate(CustomPath(QStringLiteral("walk.tpl")));
        RecordingTree tree(Custom());
        tree.resize(200, 300);
        tree.show();
        tree.Fill(TemplateStore::Scan(Custom()));
        QTreeWidgetItem *walk = tree.findItems(QStringLiteral("walk"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
        QVERIFY(walk);
        // One pixel short of the start distance starts nothing.
        PressAndDrag(&tree, walk, QApplication::startDragDistance() - 1);
        QVERIFY(tree.drags.isEmpty());
        PressAndDrag(&tree, tree.topLevelItem(0), 50); // the folder item
        QVERIFY(tree.drags.isEmpty());
        // A file that vanished after listing: no drag either.
        QVERIFY(QFile::remove(CustomPath(QStringLiteral("walk.tpl"))));
        // The item stays listed, but its file is gone.
        PressAndDrag(&tree, walk, 50);
        QVERIFY(tree.drags.isEmpty());
    }

    void expandShrinkTogglesTheControls()
    {
        KVXTreeWidget dock;
        dock.show();
        QPushButton button;
        // The dock's slot is driven from a separate button. clicked makes that button the signal's
        // sender, and the slot relabels it.
        connect(&button, &QPushButton::clicked, &dock, &KVXTreeWidget::onExpandShrinkPressed);
        auto *tabs = dock.findChild<QTabWidget *>(QStringLiteral("tabWidgetModel"));
        button.click();
        // The first click hides the tabs and labels the button >>; the second shows them again
        // with <<.
        QVERIFY(!tabs->isVisible());
        QCOMPARE(button.text(), QStringLiteral(">>"));
        button.click();
        QVERIFY(tabs->isVisible());
        QCOMPARE(button.text(), QStringLiteral("<<"));
    }

    // The System and Custom tabs share the dock's width half and half, also
    // after the dock is made wider or narrower: a resized dock shows the tabs
    // a dock shown at that width shows. The trees below keep their look.
    void tabsShareTheDockWidth()
    {
        const auto tabWidths = [](KVXTreeWidget &dock) {
            // Processing events first lets the resize settle before the tab rects are read.
            QCoreApplication::processEvents();
            const QTabBar *bar = dock.findChild<QTabWidget *>(QStringLiteral("tabWidgetModel"))->tabBar();
            return qMakePair(bar->tabRect(0).width(), bar->tabRect(1).width());
        };
        KVXTreeWidget dock;
        dock.resize(240, 400);
        dock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dock));
        // The tree palette is kept to check that width changes leave the trees' look alone.
        const QPalette treeLook = dock.findChild<CTemplateActTreeWdg *>()->palette();
        // Widths are tried wider, narrower and in between, each compared with a fresh dock shown
        // at that width.
        for (int width : {320, 200, 280}) {
            dock.resize(width, 400);
            KVXTreeWidget fresh;
            fresh.resize(width, 400);
            fresh.show();
            QVERIFY(QTest::qWaitForWindowExposed(&fresh));
            const auto widths = tabWidths(dock);
            QCOMPARE(widths, tabWidths(fresh));
            // Both tabs must be equally wide at every size.
            QCOMPARE(widths.first, widths.second);
        }
        QCOMPARE(dock.findChild<CTemplateActTreeWdg *>()->palette(), treeLook);
    }

private:
    // Owns the TempHome for the whole run.
    std::unique_ptr<mirvo::test::TempHome> m_home;
};

// QTEST_MAIN creates a QApplication, which the widgets here need. The .moc include provides the
// meta-object code for the test class.
QTEST_MAIN(TestTemplateDock)
#include "tst_templatedock.moc"
