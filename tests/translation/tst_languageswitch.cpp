// The language chosen in the preferences dialog changes, at once, the texts of
// the open main window (title bar, editor, music timeline, template dock, 3D
// view) and of an open account dialog; each module's text is checked in the
// three languages. A sweep then looks for widgets still showing a text of
// another language: those missed the language change.
#include "CConfigs.h"
#include "CIniConfig.h"
#include "CLanguageMgr.h"
#include "ILogin.h"
#include "MainWindowForm.h"
#include "MainWindowWidget.h"
#include "SettingDialog.h"
#include "TestSupport.h"
#include "TsCatalogue.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>
#include <cstdio>
#include <memory>

using mirvo::test::ScriptedPrompts;
using mirvo::test::TempHome;

namespace {

// Every text a user can see on one widget (shown or not yet shown).
QStringList widgetTexts(const QWidget *w)
{
    QStringList texts;
    {
        texts << w->toolTip();
        if (w->isWindow())
            texts << w->windowTitle();
        if (auto *label = qobject_cast<const QLabel *>(w))
            texts << label->text();
        else if (auto *button = qobject_cast<const QAbstractButton *>(w))
            texts << button->text();
        else if (auto *edit = qobject_cast<const QLineEdit *>(w))
            texts << edit->placeholderText();
        else if (auto *group = qobject_cast<const QGroupBox *>(w))
            texts << group->title();
        else if (auto *tabs = qobject_cast<const QTabBar *>(w))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i) << tabs->tabToolTip(i);
        else if (auto *combo = qobject_cast<const QComboBox *>(w))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        else if (auto *list = qobject_cast<const QListWidget *>(w))
            for (int i = 0; i < list->count(); ++i)
                texts << list->item(i)->text();
        else if (auto *table = qobject_cast<const QTableWidget *>(w)) {
            for (int i = 0; i < table->columnCount(); ++i)
                if (table->horizontalHeaderItem(i))
                    texts << table->horizontalHeaderItem(i)->text();
        } else if (auto *tree = qobject_cast<const QTreeWidget *>(w))
            for (int i = 0; i < tree->columnCount(); ++i)
                texts << tree->headerItem()->text(i);
        for (const QAction *action : w->actions())
            texts << action->text() << action->toolTip();
    }
    texts.removeAll(QString());
    return texts;
}

// The texts of a widget tree, each with the class and name of its widget.
QList<QPair<QString, QString>> shownTexts(const QWidget *root)
{
    QList<QPair<QString, QString>> texts;
    QList<const QWidget *> widgets{root};
    for (const QWidget *w : root->findChildren<QWidget *>())
        widgets << w;
    for (const QWidget *w : widgets)
        for (const QString &text : widgetTexts(w))
            texts << qMakePair(
                text, QStringLiteral("%1 \"%2\"").arg(QLatin1String(w->metaObject()->className()), w->objectName()));
    return texts;
}

struct ModuleText
{
    const char *module;
    const char *english;
    const char *chinese;
    const char *hungarian;
};

// One text per module, as the catalogues translate it.
const ModuleText kModuleTexts[] = {
    {"title bar", "File", "文件", "Fájl"},
    {"main window", "Home Page", "首页", "Kezdőlap"},
    {"motion editor", "Action Groups", "动作组", "Csoportok"},
    {"music timeline", "Zoom out: more time per cell", "缩小：每格时间更长", "Kicsinyítés: több idő cellánként"},
    {"template dock", "Add File", "添加文件", "Fájl hozzáadása"},
    {"3D view", "Hand readback", "手部回读", "Kéz vissza"},
    {"account dialog", "Remember Password", "记住密码", "Jelszó megjegyzése"},
    {"preferences", "Conform", "确定", "Rendben"},
};

QString expected(const ModuleText &text, const QString &language)
{
    if (language == QLatin1String("zh_CN"))
        return QString::fromUtf8(text.chinese);
    if (language == QLatin1String("zh_HU"))
        return QString::fromUtf8(text.hungarian);
    return QString::fromUtf8(text.english);
}

// The texts of a language over every catalogue: the source texts for "en",
// the translations otherwise.
QSet<QString> textsOf(const QString &language)
{
    QSet<QString> texts;
    const QDir dir(QString::fromLocal8Bit(qgetenv("MIRVO_TEST_SOURCE_DIR")) +
                   QStringLiteral("/resources/translations"));
    const bool english = language == QLatin1String("en");
    const QString pattern = QStringLiteral("*_%1.ts").arg(english ? QStringLiteral("*") : language);
    for (const QString &file : dir.entryList({pattern}, QDir::Files)) {
        TsCatalogue ts;
        QString error;
        if (!readTsCatalogue(dir.filePath(file), &ts, &error))
            continue;
        for (const TsMessage &m : ts.messages)
            texts.insert(english ? m.source : m.translation);
    }
    return texts;
}

} // namespace

class TestLanguageSwitch : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<MainWindowWidget> m_window;
    ILogin *m_login = nullptr;

    // Chooses the language in the preferences dialog and presses "Conform".
    void chooseLanguage(const QString &language)
    {
        m_window->slotOnSetting();
        SettingDialog *dialog = m_window->settingDialog();
        QVERIFY(dialog);
        const char *button = language == QLatin1String("zh_CN")   ? "radioButtonChinese"
                             : language == QLatin1String("zh_HU") ? "radioButtonHungary"
                                                                  : "radioButtonEnglish";
        auto *radio = dialog->findChild<QRadioButton *>(QLatin1String(button));
        QVERIFY(radio);
        radio->click();
        auto *conform = dialog->findChild<QAbstractButton *>(QStringLiteral("pbSettingConform"));
        QVERIFY(conform);
        conform->click();
        QApplication::processEvents();
        QCOMPARE(CLanguageMgr::getInstance()->getLanguageKeyword(), language);
    }

    QList<QPair<QString, QString>> allTexts() const
    {
        QList<QPair<QString, QString>> texts = shownTexts(m_window.get());
        texts << shownTexts(m_login->GetDialog());
        texts << shownTexts(m_window->settingDialog());
        return texts;
    }

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<TempHome>();
        m_prompts = std::make_unique<ScriptedPrompts>();
        CConfigs::instance(); // seeds the language folder with the compiled catalogues
        for (const QString &language : {QStringLiteral("zh_CN"), QStringLiteral("zh_HU")})
            for (const char *catalogue : {"mirvorobot", "kvxrobot3dview", "kvxlogin"})
                QVERIFY2(QFileInfo::exists(CConfigs::getLocalLanguageDir() +
                                           QStringLiteral("/%1_%2.qm").arg(QLatin1String(catalogue), language)),
                         catalogue);
        CIniConfig::getInstance()->setValueLanguage(QStringLiteral("en"));
        CLanguageMgr::setLanguage(CConfigs::getLocalLanguageDir(), QStringLiteral("en"));

        m_window = std::make_unique<MainWindowWidget>();
        m_window->resize(1280, 800);
        m_window->show();
        QVERIFY(m_window->motionEditor());
        QVERIFY(m_window->robot3DView());
        QVERIFY(m_window->templateDock());
        // The action library builds its pages when they are first chosen.
        m_window->form()->pbActions->click();
        m_window->form()->pbHomePage->click();
        QVERIFY(m_window->actionLibHomePage());
        QVERIFY(CreateLoginUI(&m_login, m_window.get()));
        QVERIFY(m_login->Connect(m_window.get(), m_window.get()));
        m_login->GetDialog()->show();
        m_window->slotOnSetting();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanupTestCase()
    {
        if (m_login)
            m_login->Disconnect();
        m_window.reset();
        CLanguageMgr::setLanguage(CConfigs::getLocalLanguageDir(), QStringLiteral("en"));
    }

    void everyModuleFollowsTheChoice_data()
    {
        QTest::addColumn<QString>("language");
        // Back to English last: every catalogue is also taken away again.
        for (const char *language : {"zh_CN", "zh_HU", "zh_CN", "en"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }
    void everyModuleFollowsTheChoice()
    {
        QFETCH(QString, language);
        chooseLanguage(language);
        QSet<QString> texts;
        for (const auto &shown : allTexts())
            texts.insert(shown.first);
        QStringList wrong;
        for (const ModuleText &text : kModuleTexts)
            if (!texts.contains(expected(text, language)))
                wrong
                    << QStringLiteral("%1: \"%2\" not shown").arg(QLatin1String(text.module), expected(text, language));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // A text of another language that the chosen one does not share was not
    // re-applied on the switch.
    void noWidgetKeepsAnotherLanguage_data()
    {
        QTest::addColumn<QString>("language");
        for (const char *language : {"zh_CN", "zh_HU", "en"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }
    void noWidgetKeepsAnotherLanguage()
    {
        QFETCH(QString, language);
        chooseLanguage(language);
        const QSet<QString> own = textsOf(language);
        QSet<QString> foreign;
        for (const QString &other : CLanguageMgr::supportedLanguages())
            if (other != language)
                foreign += textsOf(other);
        foreign -= own;
        QVERIFY(!own.isEmpty() && !foreign.isEmpty());
        QStringList stale;
        for (const auto &shown : allTexts()) {
            const QString entry = shown.first + QStringLiteral("  (") + shown.second + QLatin1Char(')');
            if (foreign.contains(shown.first) && !stale.contains(entry))
                stale << entry;
        }
        for (const QString &text : stale)
            fprintf(stderr, "not switched to %s: %s\n", qPrintable(language), qPrintable(text));
        QVERIFY2(stale.isEmpty(),
                 qPrintable(QStringLiteral("%1 texts missed the language change (listed above)").arg(stale.size())));
    }

    // The preferences dialog opened from the main window draws the choices
    // of both pages in its light text colour, not the default black.
    void preferencesChoicesAreDrawnLight()
    {
        m_window->slotOnSetting();
        SettingDialog *dialog = m_window->settingDialog();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const QList<QRadioButton *> choices = dialog->findChildren<QRadioButton *>();
        QCOMPARE(choices.size(), 5);
        // The text colour the buttons are painted with (grab() would polish
        // them first and hide the fault).
        for (QRadioButton *choice : choices)
            QVERIFY2(choice->palette().color(choice->foregroundRole()).lightness() >= 170,
                     qPrintable(choice->objectName()));
    }
};

QTEST_MAIN(TestLanguageSwitch)
#include "tst_languageswitch.moc"
