// Every image and style sheet that a style sheet or the code names resolves in
// the program's resources: compiled-in (":/res/...") or the run-time resource
// folder (CConfigs::getLocalResPath). The sources are walked, so a new name
// without its picture fails here.
#include "CConfigs.h"
#include "EditorResources.h"
#include "ILogin.h"
#include "RobotPanelResources.h"
#include "ShellResources.h"
#include "TestSupport.h"
#include <robot3dview/KVXRobot3DContainer.h>

#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

struct Reference
{
    QString name; // resource path or runtime file name
    QString where;
};

QString sourceDir()
{
    return QString::fromLocal8Bit(qgetenv("MIRVO_TEST_SOURCE_DIR"));
}

// Files of the program's own code (tests and tools left out).
QStringList programFiles(const QStringList &patterns)
{
    QStringList out;
    for (const char *folder :
         {"shell", "motioneditor", "robot3dview", "musictimeline", "login", "platform", "resources"}) {
        QDirIterator it(sourceDir() + QLatin1Char('/') + QLatin1String(folder), patterns, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
    }
    return out;
}

QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void collect(const QStringList &files, const QRegularExpression &re, QList<Reference> *out)
{
    for (const QString &path : files) {
        const QString text = readAll(path);
        auto it = re.globalMatch(text);
        while (it.hasNext()) {
            const QString name = it.next().captured(1);
            // Names built from a pattern ("%1", "<stem>") are checked by their owner's tests.
            if (!name.contains(QLatin1Char('%')) && !name.contains(QLatin1Char('<')))
                out->append({name, QDir(sourceDir()).relativeFilePath(path)});
        }
    }
}

// ":res/x" is the same resource as ":/res/x".
QString normalised(QString name)
{
    if (name.startsWith(QLatin1String(":res/")))
        name.insert(1, QLatin1Char('/'));
    return name;
}

bool isImage(const QString &name)
{
    return !name.endsWith(QLatin1String(".qss"));
}

} // namespace

class TestResourceImages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_home = std::make_unique<mirvo::test::TempHome>();
        initShellResources();
        initEditorResources();
        initRobotPanelResources();
        Q_INIT_RESOURCE(musictimeline); // the timeline view's, compiled into its library
        CConfigs::instance();           // seeds the run-time resource folder
    }

    void compiledInNamesResolve()
    {
        QList<Reference> refs;
        collect(programFiles({QStringLiteral("*.qss")}), QRegularExpression(QStringLiteral("url\\(([^)]+)\\)")), &refs);
        const int fromSheets = refs.size();
        collect(programFiles({QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui")}),
                QRegularExpression(QStringLiteral("\"(:/?res/[^\"]+\\.(?:png|jpg|gif|ico|svg|qss))\"")), &refs);
        QVERIFY2(fromSheets > 20, "the style sheets were not found");
        QVERIFY(refs.size() > fromSheets);

        // The 3D view library's style sheet and pictures come with the library
        // and are there once its container exists.
        KVXRobot3DContainer view(nullptr, nullptr);
        QVERIFY(QFile::exists(QStringLiteral(":/res/qss/3dviewdefault.qss")));
        // So do the account library's, once its dialog exists.
        ILogin *login = nullptr;
        QVERIFY(CreateLoginUI(&login, nullptr) && login);
        login->Disconnect();

        QStringList missing;
        QSet<QString> seen;
        for (const Reference &ref : refs) {
            const QString name = normalised(ref.name.trimmed());
            if (seen.contains(name))
                continue;
            seen.insert(name);
            if (!QFile::exists(name)) {
                missing << name + QStringLiteral(" (") + ref.where + QLatin1Char(')');
                continue;
            }
            if (isImage(name) && QImageReader(name).read().isNull())
                missing << name + QStringLiteral(" is not a readable image (") + ref.where + QLatin1Char(')');
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("\n"))));
    }

    void runtimeFolderNamesResolve()
    {
        QList<Reference> refs;
        collect(programFiles({QStringLiteral("*.cpp"), QStringLiteral("*.h")}),
                QRegularExpression(QStringLiteral("getLocalResPath\\(QStringLiteral\\(\"([^\"]+)\"\\)")), &refs);
        QVERIFY(!refs.isEmpty());
        QStringList missing;
        for (const Reference &ref : refs) {
            const QString path = CConfigs::getLocalResPath(ref.name);
            if (QImageReader(path).read().isNull())
                missing << ref.name + QStringLiteral(" (") + ref.where + QLatin1Char(')');
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("\n"))));
    }

private:
    std::unique_ptr<mirvo::test::TempHome> m_home;
};

QTEST_MAIN(TestResourceImages)
#include "tst_resourceimages.moc"
