// The translation catalogues in resources/translations against the code: every
// message translated (no unfinished, obsolete or empty entry, the same %N
// place markers as the source), and no tr() text of the code missing. The
// latter runs lupdate over a temporary copy of each catalogue and compares.
// When it fails: `cmake --build build --target mirvo_lupdate`, then translate
// the entries the failure lists.
#include "TestSupport.h"
#include "TsCatalogue.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>
#include <cstdio>

namespace {

// Holds the catalogue layout that the build writes into the MIRVO_TRANSLATION_SETUP file.
struct Setup
{
    // These arguments are given to lupdate ahead of all the others.
    QStringList options;
    QMap<QString, QStringList> catalogueDirs; // catalogue -> source folders
    QMap<QString, QString> languages;         // file key -> .ts language attribute
};

// Each line is split into words. The first word picks the kind: "options" takes the rest,
// "catalogue" takes a name and then its folders, and "language" takes a key and a .ts language.
// For example, "catalogue app src/a src/b" gives catalogueDirs["app"] = {src/a, src/b}. An
// unreadable file gives an empty Setup, which initTestCase reports.
Setup readSetup()
{
    Setup setup;
    QFile file(QStringLiteral(MIRVO_TRANSLATION_SETUP));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return setup;
    QTextStream in(&file);
    while (!in.atEnd()) {
        // Words are split on single spaces, empty parts dropped, so no folder name can contain a
        // space.
        QStringList words = in.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() < 2)
            continue;
        const QString kind = words.takeFirst();
        if (kind == QLatin1String("options"))
            setup.options = words;
        else if (kind == QLatin1String("catalogue"))
            setup.catalogueDirs.insert(words.takeFirst(), words);
        else if (kind == QLatin1String("language") && words.size() == 2)
            setup.languages.insert(words[0], words[1]);
    }
    return setup;
}

QString sourceDir()
{
    return QString::fromLocal8Bit(qgetenv("MIRVO_TEST_SOURCE_DIR"));
}

QString tsPath(const QString &catalogue, const QString &language)
{
    // For example, catalogue "app" with language "de" gives resources/translations/app_de.ts.
    return sourceDir() + QStringLiteral("/resources/translations/%1_%2.ts").arg(catalogue, language);
}

QSet<QString> placeMarkers(const QString &text)
{
    // The pattern matches %1 to %99, with or without the locale L. The L is removed so that %L1
    // and %1 compare equal. The result is a set, so order and repeats are ignored: "%1 of %2"
    // matches "%2 von %1".
    static const QRegularExpression marker(QStringLiteral("%L?[1-9][0-9]?"));
    QSet<QString> found;
    auto it = marker.globalMatch(text);
    while (it.hasNext())
        found.insert(it.next().captured(0).remove(QLatin1Char('L')));
    return found;
}

// Passes when entries is empty; otherwise prints every entry (QtTest would
// cut a long message short) and fails with the headline.
bool noneListed(const QString &headline, const QStringList &entries)
{
    if (entries.isEmpty())
        return true;
    // The headline's %1 is filled with the number of entries.
    fprintf(stderr, "%s\n", qPrintable(headline.arg(entries.size())));
    for (const QString &entry : entries)
        fprintf(stderr, "  %s\n", qPrintable(entry));
    return false;
}

} // namespace

// m_home points MIRVO_HOME at a temporary folder for as long as this test object lives.
class TestTranslationCatalogues : public QObject
{
    Q_OBJECT
    mirvo::test::TempHome m_home;

private:
    // Adds one row per catalogue and language key, named catalogue_language, in QMap key order.
    void addCatalogueRows()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("language");
        const Setup setup = readSetup();
        for (auto c = setup.catalogueDirs.cbegin(); c != setup.catalogueDirs.cend(); ++c)
            for (const QString &language : setup.languages.keys())
                QTest::newRow(qPrintable(c.key() + QLatin1Char('_') + language)) << c.key() << language;
    }

private slots:
    void initTestCase()
    {
        const Setup setup = readSetup();
        // Without a layout and languages no rows would be added and every data test would pass
        // empty, so their absence fails here.
        QVERIFY2(!setup.catalogueDirs.isEmpty(), "the build wrote no catalogue layout");
        QVERIFY2(!setup.languages.isEmpty(), "the build wrote no catalogue languages");
        QVERIFY2(!sourceDir().isEmpty(), "MIRVO_TEST_SOURCE_DIR is not set");
    }

    void everyMessageIsTranslated_data() { addCatalogueRows(); }
    void everyMessageIsTranslated()
    {
        QFETCH(QString, catalogue);
        QFETCH(QString, language);
        TsCatalogue ts;
        QString error;
        QVERIFY2(readTsCatalogue(tsPath(catalogue, language), &ts, &error), qPrintable(error));
        QVERIFY(!ts.messages.isEmpty());
        // The file's language attribute must equal the value the setup gives for this key.
        QCOMPARE(ts.language, readSetup().languages.value(language));

        QStringList unfinished, stale, empty, markers;
        QSet<QString> keys;
        QStringList duplicates;
        for (const TsMessage &m : ts.messages) {
            // The first matching check wins, so each message lands in at most one of these four
            // lists; an unfinished entry with wrong markers is listed only as unfinished. An empty
            // translation counts only when its source has text.
            if (m.type == QLatin1String("unfinished"))
                unfinished << m.key();
            else if (!m.type.isEmpty())
                stale << m.key();
            else if (m.translation.trimmed().isEmpty() && !m.source.trimmed().isEmpty())
                empty << m.key();
            else if (placeMarkers(m.source) != placeMarkers(m.translation))
                markers << m.key() + QStringLiteral("  ->  ") + m.translation;
            // Duplicates are checked for every message, independent of the chain above.
            if (keys.contains(m.key()))
                duplicates << m.key();
            keys.insert(m.key());
        }
        const QString file = tsPath(catalogue, language);
        // The bitwise & makes every noneListed call run and print its list, even after an earlier
        // one has failed.
        const bool clean =
            noneListed(QStringLiteral("%1 unfinished entries in ") + file + QStringLiteral(":"), unfinished) &
            noneListed(QStringLiteral("%1 obsolete entries in ") + file +
                           QStringLiteral(" (run the mirvo_lupdate target):"),
                       stale) &
            noneListed(QStringLiteral("%1 empty translations in ") + file + QStringLiteral(":"), empty) &
            noneListed(QStringLiteral("%1 translations in ") + file +
                           QStringLiteral(" whose %N markers differ from the source:"),
                       markers) &
            noneListed(QStringLiteral("%1 entries listed twice in ") + file + QStringLiteral(":"), duplicates);
        QVERIFY2(clean, "the catalogue is incomplete: the entries are listed above");
    }

    // lupdate over a copy of the catalogue adds what the code has and the
    // file lacks, and drops what the code no longer has.
    void catalogueMatchesTheCode_data() { addCatalogueRows(); }
    void catalogueMatchesTheCode()
    {
        QFETCH(QString, catalogue);
        QFETCH(QString, language);
        const Setup setup = readSetup();
        // lupdate rewrites only the copy in this temporary folder; the committed file stays as it
        // is.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString copy = dir.filePath(QStringLiteral("copy.ts"));
        QVERIFY(QFile::copy(tsPath(catalogue, language), copy));

        // The argument order is the setup options, then the target language, then the source
        // folders, then -ts and the copy.
        QStringList args = setup.options;
        args << QStringLiteral("-target-language") << setup.languages.value(language);
        for (const QString &folder : setup.catalogueDirs.value(catalogue))
            args << sourceDir() + QLatin1Char('/') + folder;
        args << QStringLiteral("-ts") << copy;
        QProcess lupdate;
        // Merging the channels lets the warnings be scanned together with normal output.
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(QStringLiteral(MIRVO_LUPDATE), args);
        // lupdate gets two minutes to finish.
        QVERIFY2(lupdate.waitForFinished(120000), "lupdate did not finish");
        const QString output = QString::fromLocal8Bit(lupdate.readAll());
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0, qPrintable(output));
        // A tr() lupdate cannot place files its text under the wrong context
        // (or none), where the running program never looks it up.
        QStringList misplaced;
        // Every output line with either phrase is collected, so all of them are listed at once.
        for (const QString &line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (line.contains(QLatin1String("without context")) || line.contains(QLatin1String("lacks Q_OBJECT")))
                misplaced << line;
        QVERIFY2(
            noneListed(QStringLiteral("%1 tr() calls lupdate cannot give their translation context (declare it with "
                                      "Q_DECLARE_TR_FUNCTIONS or use QCoreApplication::translate):"),
                       misplaced),
            "texts without their context: listed above");

        // Entries are compared by key (context and source) only, so a changed translation counts
        // as neither missing nor gone.
        TsCatalogue committed, refreshed;
        QString error;
        QVERIFY2(readTsCatalogue(tsPath(catalogue, language), &committed, &error), qPrintable(error));
        QVERIFY2(readTsCatalogue(copy, &refreshed, &error), qPrintable(error));
        QSet<QString> committedKeys;
        for (const TsMessage &m : committed.messages)
            committedKeys.insert(m.key());
        QSet<QString> codeKeys;
        QStringList missing;
        // A key the refreshed copy has and the committed file lacks is missing; a key only the
        // committed file has is gone.
        for (const TsMessage &m : refreshed.messages) {
            codeKeys.insert(m.key());
            if (!committedKeys.contains(m.key()))
                missing << m.key();
        }
        QStringList gone;
        for (const TsMessage &m : committed.messages)
            if (!codeKeys.contains(m.key()))
                gone << m.key();
        // Both lists are sorted so that the printed report is stable between runs.
        missing.sort();
        gone.sort();
        const QString file = tsPath(catalogue, language);
        // The & again makes both lists print even when the first one fails.
        const bool current =
            noneListed(QStringLiteral("%1 texts of the code are missing from ") + file +
                           QStringLiteral(" (run the mirvo_lupdate target, then translate them):"),
                       missing) &
            noneListed(QStringLiteral("%1 entries of ") + file +
                           QStringLiteral(" are no longer in the code (run the mirvo_lupdate target):"),
                       gone);
        QVERIFY2(current, "the catalogue differs from the code: the entries are listed above");
    }
};

// The tests run without a GUI application object, since no widget is created.
QTEST_GUILESS_MAIN(TestTranslationCatalogues)
#include "tst_translationcatalogues.moc"
