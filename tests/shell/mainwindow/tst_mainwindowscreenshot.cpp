// The started program under a real display: the maximised window shows the
// title bar on top and, on the Edit page, the template dock, the editor and
// the robot drawn in the 3D view. The screenshot is kept in the build's test
// folder (mainwindow-screenshot.png) for a look by eye.
//
// Beside it, in this process and in each of the three languages: every kind
// of dialog the program shows is dark with readable texts under the shared
// dialog style (each kept as dialog-<row>.png), and the texts that were
// clipped before fit their widgets.
#include "CConfigs.h"
#include <shell/saveas/CFilesSaveAsUI.h>
#include "CLanguageMgr.h"
#include "CIniConfig.h"
#include "DialogAbout.h"
#include "ILogin.h"
#include "KVXUpdateAdministrator.h"
#include "KVXWidget.h"
#include <shell/saveas/SaveAsInfo.h>
#include "SettingDialog.h"
#include "TestSupport.h"
#include <motioneditor/interfaces/ILayerOptionHandler.h>
#include <motioneditor/interfaces/MotionOptionHandlerFactory.h>
#include <robot3dview/KVXRobot3DControlWidget.h>
#include <shell/core/DialogStyle.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Counts the distinct colours in the part of the area that lies inside the image, sampling every
// second pixel in both directions. The mask drops alpha and the lowest three bits of each channel,
// so 0xFF132437 and 0xFF102030 both count as 0x102030. An area outside the image gives 0.
int distinctColours(const QImage &image, const QRect &area)
{
    QSet<QRgb> colours;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); y += 2)
        for (int x = r.left(); x <= r.right(); x += 2)
            colours.insert(image.pixel(x, y) & 0xF8F8F8); // ignore the lowest bits
    return colours.size();
}

// True only when all three channels are below 60.
bool isDark(QRgb c)
{
    return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60;
}

// Integer brightness from 0 to 255 with the weights 299, 587 and 114 per thousand; for example
// pure red gives 255 * 299 / 1000 = 76.
int luma(QRgb c)
{
    return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000;
}

// The most common colour of an area: the background.
QRgb backgroundOf(const QImage &image, const QRect &area)
{
    // Forcing alpha on makes pixels that differ only in alpha count as one colour.
    QHash<QRgb, int> counts;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return best;
}

// The largest brightness step between the background and any pixel of the area.
int textStep(const QImage &image, const QRect &area, QRgb background)
{
    // Measures against the given background's brightness rather than against neighbouring pixels,
    // so one clear text pixel anywhere in the area is enough; an empty area gives 0.
    int step = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            step = qMax(step, qAbs(luma(image.pixel(x, y)) - luma(background)));
    return step;
}

using WidgetFactory = std::function<QWidget *()>;

// Pictures are saved next to the test executable, in the build's test folder.
QString keptPicture(const QString &name)
{
    return QCoreApplication::applicationDirPath() + "/" + name + ".png";
}

// Text margins a line edit keeps around its text (frame and the style's side margins).
constexpr int kLineEditTextMargin = 8;

} // namespace

// Registers the factory type so that it can be a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(WidgetFactory)

class TestMainWindowScreenshot : public QObject
{
    Q_OBJECT

    std::unique_ptr<mirvo::test::TempHome> m_home;
    // Kept as a member because the save-as dialog factory captures this and takes the member's
    // address; initTestCase fills in its name and folder.
    SaveAsInfo m_saveInfo;

    // Switches the translation catalogue, then handles the pending events so the change has taken
    // effect before a widget is built.
    static void useLanguage(const QString &code)
    {
        CLanguageMgr::setLanguage(CConfigs::getLocalLanguageDir(), code);
        QCoreApplication::processEvents();
    }

    // Adds three rows for one dialog, tagged "<what> <code>", each with its language code and the
    // same factory; the factory runs only in the test function, after that row's language is set.
    static void addLanguageRows(const char *what, const WidgetFactory &make)
    {
        for (const char *code : {"en", "zh_CN", "zh_HU"})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(what), QLatin1String(code))))
                << QString::fromLatin1(code) << make;
    }

private slots:
    // The display check also guards runs started without the custom main below.
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs a display (run under Xvfb)");
        m_home = std::make_unique<mirvo::test::TempHome>();
        CConfigs::instance(); // seeds the language folder with the compiled catalogues
        // The shared dialog style sheet is put on the whole application, so every dialog built
        // later takes it.
        QVERIFY(applyDialogStyleSheet(qApp));
        m_saveInfo.name = QStringLiteral("wave");
        m_saveInfo.folder = m_home->path();
    }
    // Returns to English after every row, so the next row and the next test start from English.
    void cleanup() { useLanguage(QStringLiteral("en")); }

    // Every dialog the program, its libraries and the update module show:
    // a dark background, and each text stands out from it.
    void dialogIsDarkAndReadable_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<WidgetFactory>("make");
        addLanguageRows("save file", [this] { return new CFilesSaveAsUI(&m_saveInfo, nullptr); });
        addLanguageRows("modified question", [] {
            return new QMessageBox(QMessageBox::Question, QString(),
                                   QCoreApplication::translate("MainWindowWidget",
                                                               "The project has been modified, would you like to save it?"),
                                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        });
        addLanguageRows("warning box", [] {
            return new QMessageBox(QMessageBox::Warning, QString(),
                                   QCoreApplication::translate("CFilesSaveAsUI", "File name is empty"),
                                   QMessageBox::Ok);
        });
        addLanguageRows("open file", [] {
            auto *dialog = new QFileDialog(nullptr, QStringLiteral("Open Project"), QDir::homePath(),
                                           QStringLiteral("Projects (*.mvox *.mvo *.tab)"));
            // The non-native dialog is built from Qt widgets, which the style sheet, the grab and
            // findChildren can all reach.
            dialog->setOption(QFileDialog::DontUseNativeDialog);
            dialog->setAcceptMode(QFileDialog::AcceptOpen);
            return dialog;
        });
        addLanguageRows("save file name", [] {
            auto *dialog = new QFileDialog(nullptr, QStringLiteral("Export HTS"), QDir::homePath(),
                                           QStringLiteral("HTS (*.hts)"));
            dialog->setOption(QFileDialog::DontUseNativeDialog);
            dialog->setAcceptMode(QFileDialog::AcceptSave);
            return dialog;
        });
        addLanguageRows("text input", [] {
            auto *dialog = new QInputDialog;
            dialog->setLabelText(QStringLiteral("Name"));
            dialog->setTextValue(QStringLiteral("wave"));
            return dialog;
        });
        addLanguageRows("about", [] { return new DialogAbout(nullptr); });
        addLanguageRows("preferences", [] {
            auto *dialog = new SettingDialog(CConfigs::getLocalUserConfigPath(QStringLiteral("settings.ini")), nullptr);
            dialog->loadSettings(CConfigs::getLocalUserConfigPath(QStringLiteral("settings.ini")));
            return dialog;
        });
        // The update window comes from a singleton and is the same widget in every row, so it must
        // not delete itself when closed.
        addLanguageRows("firmware window", [] {
            QWidget *window = KVXUpdateAdministrator::getInstance()->getSysEmbedUpdateWidget();
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            return window;
        });
    }
    // Builds the row's dialog in its language, shows it, saves a grab of it, then checks that the
    // dialog's background is dark and that every visible label or button text stands out from its
    // own background.
    void dialogIsDarkAndReadable()
    {
        QFETCH(QString, language);
        QFETCH(WidgetFactory, make);
        useLanguage(language);
        QWidget *dialog = make();
        // Only a parentless widget that is not the update singleton's window is deleted at the
        // end; the singleton is asked again to compare.
        const bool owned = dialog->parent() == nullptr && dialog != KVXUpdateAdministrator::getInstance()->getSysEmbedUpdateWidget();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCoreApplication::processEvents();
        const QImage shot = dialog->grab().toImage();
        // The data tag with spaces turned into dashes names the file; "about en" is saved as
        // dialog-about-en.png.
        shot.save(keptPicture(QStringLiteral("dialog-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')));

        // A two-pixel inset keeps the dialog's outer frame out of the background count.
        const QRgb background = backgroundOf(shot, shot.rect().adjusted(2, 2, -2, -2));
        QVERIFY2(luma(background) < 70, qPrintable(QStringLiteral("background %1").arg(QColor(background).name())));
        int texts = 0;
        const QList<QWidget *> children = dialog->findChildren<QWidget *>();
        for (QWidget *child : children) {
            QString text;
            if (auto *label = qobject_cast<QLabel *>(child))
                text = label->text();
            else if (auto *button = qobject_cast<QAbstractButton *>(child))
                text = button->text();
            // Empty texts, hidden widgets and widgets narrower than 4 pixels are skipped.
            if (text.trimmed().isEmpty() || !child->isVisible() || child->width() < 4)
                continue;
            // The grab covers exactly the dialog, so dialog coordinates are image coordinates.
            const QRect area(child->mapTo(dialog, QPoint(0, 0)), child->size());
            // Each widget gets its own background, since a button may be filled differently from
            // the dialog behind it.
            const QRgb own = backgroundOf(shot, area);
            const int step = textStep(shot, area, own);
            // A disabled control is dimmed on purpose, yet still legible.
            const int least = child->isEnabled() ? 90 : 45;
            QVERIFY2(step >= least, qPrintable(QStringLiteral("\"%1\" (%2) hardly stands out: step %3 on %4")
                                                .arg(text, child->objectName())
                                                .arg(step)
                                                .arg(QColor(own).name())));
            ++texts;
        }
        // Fails a dialog in which not one text was checked, so a dialog cannot pass without any
        // text being measured.
        QVERIFY2(texts > 0, "no text found");
        dialog->hide();
        if (owned)
            delete dialog;
    }

    // Texts that were cut off: each fits the width its widget gives it, in
    // every language.
    void clippedTextsFit_data()
    {
        QTest::addColumn<QString>("language");
        for (const char *code : {"en", "zh_CN", "zh_HU"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    // Builds three real panels in the given language and checks, with font metrics, that the named
    // texts fit the width their widgets have.
    void clippedTextsFit()
    {
        QFETCH(QString, language);
        useLanguage(language);

        // Servo panel: the id label shows two digits, and the value bubble
        // under the slider leaves the read-back buttons free.
        {
            QWidget host;
            // The style sheets are read from the source tree, whose path comes from
            // MIRVO_TEST_SOURCE_DIR; the test fails when the file cannot be opened.
            QFile qss(qEnvironmentVariable("MIRVO_TEST_SOURCE_DIR") + "/robot3dview/res/qss/3dviewdefault.qss");
            QVERIFY(qss.open(QIODevice::ReadOnly));
            host.setStyleSheet(QString::fromUtf8(qss.readAll()));
            auto *panel = new KVXRobot3DControlWidget(&host);
            auto *layout = new QVBoxLayout(&host);
            layout->addWidget(panel);
            host.resize(340, 345);
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
            // The same checks run after selecting each of the two nodes.
            for (const char *node : {"rightleg2", "liftleg1"}) {
                panel->UpdateNodeDate(node, 90.0f, 0.0f, TypeAngleChanged(1));
                QCoreApplication::processEvents();
                auto *id = panel->findChild<QLabel *>(QStringLiteral("labelIDOperationValue"));
                QVERIFY(id);
                QVERIFY2(id->text().size() == 2, qPrintable(id->text()));
                QVERIFY2(id->fontMetrics().horizontalAdvance(id->text()) <= id->contentsRect().width(),
                         qPrintable(QStringLiteral("servo id %1 in %2 px").arg(id->text()).arg(id->width())));
                auto *bubble = panel->findChild<QLabel *>(QStringLiteral("labelSliderNum"));
                QVERIFY(bubble && bubble->isVisible());
                // The bubble must have room for a three-digit value.
                QVERIFY2(bubble->fontMetrics().horizontalAdvance(QStringLiteral("180")) <= bubble->width(), "bubble");
                // The bubble and the buttons are both mapped into host coordinates, so their
                // rectangles can be compared directly.
                const QRect bubbleArea(bubble->mapTo(&host, QPoint(0, 0)), bubble->size());
                for (const char *name : {"pushButtonHandReadBack", "pushButtonReadAll", "pushButtonLegReadback"}) {
                    auto *button = panel->findChild<QWidget *>(QLatin1String(name));
                    QVERIFY(button);
                    const QRect buttonArea(button->mapTo(&host, QPoint(0, 0)), button->size());
                    QVERIFY2(!bubbleArea.intersects(buttonArea), name);
                }
            }
            // Once both nodes have been checked, the id caption and the three read-back buttons
            // must each fit their text into their full width.
            for (const char *name : {"labelIDOperation", "pushButtonHandReadBack", "pushButtonReadAll",
                                     "pushButtonLegReadback"}) {
                auto *w = panel->findChild<QWidget *>(QLatin1String(name));
                // The "text" property serves both the label and the buttons.
                const QString text = w->property("text").toString();
                QVERIFY2(w->fontMetrics().horizontalAdvance(text) <= w->width(), qPrintable(text));
            }
        }

        // Frame table: every header shows whole.
        {
            QWidget host;
            auto *hostLayout = new QVBoxLayout(&host);
            Q_UNUSED(hostLayout);
            QFile qss(qEnvironmentVariable("MIRVO_TEST_SOURCE_DIR") + "/resources/qss/motiondefault.qss");
            QVERIFY(qss.open(QIODevice::ReadOnly));
            host.setStyleSheet(QString::fromUtf8(qss.readAll()));
            ILayerOptionHandler *handler = nullptr;
            // The factory fills handler through its out parameter and returns whether that worked.
            QVERIFY(CreateMotionOptionHandler(&handler));
            QVERIFY(handler->Connect(&host, nullptr));
            host.resize(900, 400);
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
            auto *table = host.findChild<QTableWidget *>(QStringLiteral("twActionList"));
            QVERIFY(table);
            QHeaderView *header = table->horizontalHeader();
            for (int c = 0; c < table->columnCount(); ++c) {
                const QString text = table->horizontalHeaderItem(c)->text();
                // Each header section needs its text's width plus 8 pixels.
                QVERIFY2(header->sectionSize(c) >= header->fontMetrics().horizontalAdvance(text) + 8,
                         qPrintable(QStringLiteral("%1 in %2 px").arg(text).arg(header->sectionSize(c))));
            }
            QCOMPARE(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            // The time field shows the longest time a frame can take whole.
            auto *field = host.findChild<QLineEdit *>(QStringLiteral("leBeatValue"));
            QVERIFY(field);
            // The room for text is the contents width minus the margins a line edit keeps.
            const int room = field->contentsRect().width() - kLineEditTextMargin;
            // "600000" is measured as the widest value the time field has to show.
            const int needed = field->fontMetrics().horizontalAdvance(QStringLiteral("600000"));
            QVERIFY2(needed <= room, qPrintable(QStringLiteral("600000 needs %1 px, has %2").arg(needed).arg(room)));
            // The handler is disconnected before the host that it was connected to goes out of
            // scope.
            handler->Disconnect();
        }

        // Sign-in page: the hints of the entry fields show whole.
        {
            ILogin *login = nullptr;
            QVERIFY(CreateLoginUI(&login, nullptr));
            QWidget *dialog = login->GetDialog();
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QCoreApplication::processEvents();
            // Keeps a picture of the sign-in dialog per language, as signin-<code>.png.
            dialog->grab().save(keptPicture(QStringLiteral("signin-") + language));
            for (const char *name : {"lEPhoneUserName", "lEPhonePassword", "lEMailUserName", "lEMailPassword"}) {
                auto *edit = dialog->findChild<QLineEdit *>(QLatin1String(name));
                QVERIFY2(edit, name);
                // Each placeholder hint must fit the same room a typed text would have.
                const int room = edit->contentsRect().width() - kLineEditTextMargin;
                const int needed = edit->fontMetrics().horizontalAdvance(edit->placeholderText());
                QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                                                       .arg(QLatin1String(name), edit->placeholderText())
                                                       .arg(needed)
                                                       .arg(room)));
            }
            dialog->hide();
            login->Disconnect();
        }
    }

    // Starts the built program in empty temporary home and working folders, waits until its 3D
    // view shows a drawing, saves a screenshot of the whole screen, stops the program, then checks
    // the panes in that picture.
    void programShowsItsPanes()
    {
        // The program binary is expected in the bin folder beside the test's own folder.
        const QString program = QCoreApplication::applicationDirPath() + "/../bin/MirvoRobot";
        QVERIFY(QFileInfo::exists(program));
        QTemporaryDir home;
        QTemporaryDir workDir;
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // MIRVO_HOME points the program at the empty temporary home.
        env.insert("MIRVO_HOME", home.path());
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(workDir.path());
        // The program's error output is forwarded to the test's own error output.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, QStringList());
        QVERIFY(process.waitForStarted(5000));

        QScreen *screen = QGuiApplication::primaryScreen();
        const QSize size = screen->size();
        // The 3D view is the right-hand pane (4 of 17 parts of the width),
        // below the title bar and the tool strip.
        const QRect viewArea(size.width() * 80 / 100, 140, size.width() * 18 / 100, size.height() / 2);
        QImage shot;
        QElapsedTimer timer;
        timer.start();
        // Grabs every 500 ms for at most 40 seconds and stops as soon as the view area has more
        // than 40 distinct colours; if the program exits meanwhile, the test fails at once.
        while (timer.elapsed() < 40000) {
            QTest::qWait(500);
            QVERIFY2(process.state() == QProcess::Running, "the program ended early");
            // Window id 0 grabs the whole screen rather than one window.
            shot = screen->grabWindow(0).toImage();
            if (distinctColours(shot, viewArea) > 40)
                break;
        }
        QTest::qWait(1500); // let the model settle into its start pose
        shot = screen->grabWindow(0).toImage();
        const QString file = QCoreApplication::applicationDirPath() + "/mainwindow-screenshot.png";
        shot.save(file);
        qInfo("screenshot: %s", qPrintable(file));

        // Asks the program to end and kills it if it has not ended within 10 seconds.
        process.terminate();
        if (!process.waitForFinished(10000))
            process.kill();

        // Title bar: a dark strip across the top with the light tab texts in it.
        const QRect titleArea(0, 0, size.width(), 61);
        QVERIFY(isDark(shot.pixel(size.width() / 2, 30)));
        QVERIFY2(distinctColours(shot, titleArea) > 8, "no title bar content");
        // Template dock (left), editor (middle) and the robot in the 3D view (right).
        const QRect dockArea(0, 120, size.width() * 15 / 100, size.height() / 2);
        const QRect editorArea(size.width() * 25 / 100, 120, size.width() * 45 / 100, size.height() / 2);
        QVERIFY2(distinctColours(shot, dockArea) > 4, "template dock looks empty");
        QVERIFY2(distinctColours(shot, editorArea) > 4, "editor looks empty");
        QVERIFY2(distinctColours(shot, viewArea) > 40, "no robot drawn in the 3D view");
    }
};

// A main of its own, so that a run without a display ends before a QApplication is built.
int main(int argc, char **argv)
{
    // Without a display the application object cannot even be built.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        qInfo("SKIP: needs a display (run under Xvfb)");
        // Returning 0 reports the skipped run as passed.
        return 0;
    }
    QApplication app(argc, argv);
    TestMainWindowScreenshot test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mainwindowscreenshot.moc"
