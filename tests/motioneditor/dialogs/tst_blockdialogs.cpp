// The template name dialog and the group description dialog: what they show,
// what they hand back on OK, and that Cancel and closing change nothing.
#include "DialogBlockDescription.h"
#include "DialogCommandBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

// Finds the dialog's line edit by its object name; every lookup in these tests depends on those
// object names, such as lineEditBlockName and lineEditStartime, staying exactly as written.
QLineEdit *Edit(QDialog *dialog, const char *name)
{
    return dialog->findChild<QLineEdit *>(QLatin1String(name));
}

// Runs dialog modally and presses button once the loop runs, after typing text into edit.
int ExecAndPress(QDialog *dialog, const char *button, const char *edit = nullptr, const QString &text = QString())
{
    // The zero-delay single shot fires only once exec() below has started its event loop, so the
    // typing and the click reach the shown modal dialog. With the dialog as the context object,
    // the call is dropped if the dialog is destroyed first. The lambda copies the pointers and the
    // text, so it needs nothing from this stack frame.
    QTimer::singleShot(0, dialog, [=] {
        if (edit) {
            // Clearing first makes the typed text replace any prefilled value, such as the name
            // the description dialog was built with.
            Edit(dialog, edit)->clear();
            QTest::keyClicks(Edit(dialog, edit), text);
        }
        // A null button name closes the window instead; the cancel/close rows expect that to
        // reject just as Cancel does.
        if (button)
            QTest::mouseClick(dialog->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
        else
            dialog->close();
    });
    // Blocks until the scripted click or close ends the loop, and returns the QDialog::DialogCode
    // as an int for comparison.
    return dialog->exec();
}

} // namespace

class TestBlockDialogs : public QObject
{
    Q_OBJECT
private slots:
    // Each row pairs the typed text with the m_name expected after OK. An empty name is still
    // accepted here, since refusing it is left to the caller.
    void commandBoxReturnsTheTypedName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("wave") << QStringLiteral("wave");
        QTest::newRow("empty is the caller's to refuse") << QString() << QString();
        // Typing 35 characters leaves only the first 30 in m_name.
        QTest::newRow("cut at 30") << QString(35, QLatin1Char('a')) << QString(30, QLatin1Char('a'));
    }

    void commandBoxReturnsTheTypedName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        DialogCommandBox dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Save Action Template"));
        QCOMPARE(ExecAndPress(&dialog, "btnOK", "lineEditBlockName", typed), int(QDialog::Accepted));
        QCOMPARE(dialog.m_name, name);
    }

    // Cancel and a plain window close are both expected to reject and to leave m_name empty, even
    // though "x" was typed first.
    void commandBoxCancelAndCloseReject_data()
    {
        QTest::addColumn<bool>("close");
        QTest::newRow("cancel") << false;
        QTest::newRow("close") << true;
    }

    void commandBoxCancelAndCloseReject()
    {
        QFETCH(bool, close);
        DialogCommandBox dialog;
        QCOMPARE(ExecAndPress(&dialog, close ? nullptr : "btnCancel", "lineEditBlockName", QStringLiteral("x")),
                 int(QDialog::Rejected));
        QVERIFY(dialog.m_name.isEmpty());
    }

    // The times are shown in QString::number's default 'g' format with six significant digits, so
    // 1234567 becomes 1.23457e+06 while 1500 and 0 print whole.
    void descriptionShowsTimesReadOnly_data()
    {
        QTest::addColumn<float>("ms");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << 1500.0f << QStringLiteral("1500");
        QTest::newRow("six digits") << 1234567.0f << QStringLiteral("1.23457e+06");
        QTest::newRow("zero") << 0.0f << QStringLiteral("0");
    }

    // Sets the end to start plus 10 so that both stored fields can be told apart. Both edits must
    // come out disabled, and the floats must be kept exactly as given.
    void descriptionShowsTimesReadOnly()
    {
        QFETCH(float, ms);
        QFETCH(QString, shown);
        DialogBlockDescription dialog(nullptr, QStringLiteral("walk"));
        dialog.SetStartTime(ms);
        dialog.SetEndTime(ms + 10.0f);
        QCOMPARE(Edit(&dialog, "lineEditStartime")->text(), shown);
        QVERIFY(!Edit(&dialog, "lineEditStartime")->isEnabled());
        QVERIFY(!Edit(&dialog, "lineEditEndTime")->isEnabled());
        QCOMPARE(dialog.m_fStartTime, ms);
        QCOMPARE(dialog.m_fEndTime, ms + 10.0f);
    }

    // Covers the whole flow of the description dialog. An empty constructor name falls back to
    // DefaultName. On OK the typed 40 characters are cut to 30, and text put into the start-time
    // field does not change the stored times.
    void descriptionRoundTrip()
    {
        DialogBlockDescription dialog(nullptr, QString());
        QCOMPARE(dialog.m_description, QStringLiteral("DefaultName"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Modify the description"));
        dialog.SetStartTime(100.0f);
        dialog.SetEndTime(600.0f);
        dialog.SetDescription(QStringLiteral("old"));
        QCOMPARE(Edit(&dialog, "lineEditDescription")->text(), QStringLiteral("old"));
        Edit(&dialog, "lineEditStartime")->setText(QStringLiteral("999")); // never read back
        QCOMPARE(ExecAndPress(&dialog, "btnOK", "lineEditDescription", QString(40, QLatin1Char('n'))),
                 int(QDialog::Accepted));
        QCOMPARE(dialog.m_description, QString(30, QLatin1Char('n')));
        QCOMPARE(dialog.m_fStartTime, 100.0f);
        QCOMPARE(dialog.m_fEndTime, 600.0f);

        // A second dialog checks that an empty description is accepted and stored as empty rather
        // than replaced by DefaultName or the constructor's name.
        DialogBlockDescription empty(nullptr, QStringLiteral("walk"));
        QCOMPARE(ExecAndPress(&empty, "btnOK", "lineEditDescription", QString()), int(QDialog::Accepted));
        QVERIFY(empty.m_description.isEmpty());
    }

    // Cancel must keep the name the dialog was built with, even though other text was typed into
    // the field.
    void descriptionCancelKeepsTheName()
    {
        DialogBlockDescription dialog(nullptr, QStringLiteral("walk"));
        QCOMPARE(ExecAndPress(&dialog, "btnCancel", "lineEditDescription", QStringLiteral("other")),
                 int(QDialog::Rejected));
        QCOMPARE(dialog.m_description, QStringLiteral("walk"));
    }

    // Typing a name and pressing Enter in the field accepts it; Escape cancels.
    void keysInTheNameField_data()
    {
        QTest::addColumn<bool>("description"); // else the template name dialog
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("rename, Enter") << true << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("rename, keypad Enter") << true << int(Qt::Key_Enter) << int(QDialog::Accepted);
        QTest::newRow("rename, Escape") << true << int(Qt::Key_Escape) << int(QDialog::Rejected);
        QTest::newRow("template, Enter") << false << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("template, Escape") << false << int(Qt::Key_Escape) << int(QDialog::Rejected);
    }
    // Sends the key to the focused line edit itself rather than to a button, so Enter must reach
    // the dialog's accept path and Escape its reject path.
    void keysInTheNameField()
    {
        QFETCH(bool, description);
        QFETCH(int, key);
        QFETCH(int, result);
        // Held as the QDialog base so that one script can drive either dialog type; the unique_ptr
        // deletes it when the test ends.
        std::unique_ptr<QDialog> dialog;
        if (description)
            dialog = std::make_unique<DialogBlockDescription>(nullptr, QStringLiteral("walk"));
        else
            dialog = std::make_unique<DialogCommandBox>();
        QLineEdit *edit = Edit(dialog.get(), description ? "lineEditDescription" : "lineEditBlockName");
        // Captures by reference. The locals stay alive because exec() below does not return until
        // this lambda has run and ended the dialog.
        QTimer::singleShot(0, dialog.get(), [&] {
            edit->setFocus();
            edit->clear();
            QTest::keyClicks(edit, QStringLiteral("bow"));
            QTest::keyClick(edit, Qt::Key(key));
        });
        QCOMPARE(dialog->exec(), result);
        // The static_cast is chosen by the same flag that picked the concrete type, so it always
        // matches the object that was built.
        const QString name = description ? static_cast<DialogBlockDescription *>(dialog.get())->m_description
                                         : static_cast<DialogCommandBox *>(dialog.get())->m_name;
        // On accept the typed "bow" is expected. On reject the description dialog keeps its
        // constructor name "walk", and the template dialog keeps an empty name.
        QCOMPARE(name, result == QDialog::Accepted ? QStringLiteral("bow")
                                                   : (description ? QStringLiteral("walk") : QString()));
    }
};

// QTEST_MAIN builds the QApplication that widgets need and runs every private slot in turn. The
// .moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestBlockDialogs)
#include "tst_blockdialogs.moc"
