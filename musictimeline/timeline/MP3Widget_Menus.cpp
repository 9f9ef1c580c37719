// Context menus of the timeline view. A chosen item only records its action
// code; the caller hands the code to the music layer once the menu closed.
// The view itself carries out only the copy mode and the two mark items.
#include "CActionBlockDataManager.h"
#include "CMarkLine.h"
#include "CMarkLineAdm.h"
#include "MP3Widget.h"
#include "TimelineScale.h"

#include <QCursor>
#include <QFile>
#include <QMenu>
#include <cmath>

// Applies the menu style sheet only if the resource opens; otherwise the menu keeps its default
// look. A stored m_menuAt position takes the place of the cursor position, and a set m_menuRunner
// takes the place of the blocking exec. deleteLater frees the menu once control is back in the
// event loop, including the parentless group menu.
void MP3Widget::RunMenu(QMenu *menu)
{
    QFile sheet(QStringLiteral(":/res/qss/mp3projmenudefault.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        menu->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    const QPoint at = m_menuAt ? *m_menuAt : QCursor::pos();
    if (m_menuRunner)
        m_menuRunner(menu, at);
    else
        menu->exec(at);
    menu->deleteLater();
}

void MP3Widget::ShowGroupMenu()
{
    // Made without a parent, so the deleteLater in RunMenu is what frees it.
    auto *menu = new QMenu;
    QAction *copy = menu->addAction(QObject::tr("Copy"), this, &MP3Widget::OnCopy);
    QAction *cut = menu->addAction(QObject::tr("Cut"), this, &MP3Widget::OnCut);
    QAction *insert = menu->addAction(QObject::tr("Insert"), this, &MP3Widget::OnInsertBlankTime);
    QAction *paste = menu->addAction(QObject::tr("Paste"), this, &MP3Widget::OnPaste);
    menu->addSeparator();
    QAction *markFrame = menu->addAction(QObject::tr("Mark Frame"), this, &MP3Widget::slotOnMarkMotionFrame);
    QAction *markGroup = menu->addAction(QObject::tr("Mark Group"), this, &MP3Widget::slotOnMarkMotionGroup);
    menu->addSeparator();
    QAction *save = menu->addAction(QObject::tr("Save to Template"), this, &MP3Widget::OnSaveToCommandBox);
    QAction *rename = menu->addAction(QObject::tr("Rename"), this, &MP3Widget::OnModifyGroup);
    menu->addSeparator();
    QAction *simulate = menu->addAction(QObject::tr("Simulate"), this, &MP3Widget::OnSelectedBlockPlay);
    menu->addSeparator();
    QAction *remove = menu->addAction(QObject::tr("Delete"), this, &MP3Widget::OnDeleteSelectGroup);
    QAction *merge = menu->addAction(QObject::tr("Merge Group"), this, &MP3Widget::onMergeGroup);
    const QList<QAction *> allButPaste = {copy, cut,    insert,   markFrame, markGroup,
                                          save, rename, simulate, remove,    merge};

    // Paste is left out on purpose. With no current group, or while motion plays, it still follows
    // only the playing and copy-mode checks below.
    if (m_nCurrentGroupId == -1 || m_nPlaying || m_nMotionPlaying) {
        for (QAction *action : allButPaste)
            action->setEnabled(false);
    }
    if (m_nPlaying)
        paste->setEnabled(false);
    // Copy mode 0 means nothing is held. OnCopy sets 1 and OnCut sets 2, and OnPaste resets a cut
    // to 0. So a cut group pastes once, while a copied one can be pasted again.
    if (m_nCopyMode == 0)
        paste->setEnabled(false);
    // Without a data manager the count is 0. With two or more groups selected only Merge stays
    // usable, overriding every rule above. For example, three selected groups give a menu where
    // Merge alone is enabled. One selected group disables Merge and leaves the rest as set above.
    const size_t selected = m_pDataManager ? m_pDataManager->getGroupIDSelected().size() : 0;
    if (selected < 2) {
        merge->setEnabled(false);
    } else {
        for (QAction *action : menu->actions()) {
            if (action != merge)
                action->setEnabled(false);
        }
    }
    RunMenu(menu);
}

void MP3Widget::ShowFrameMenu()
{
    auto *menu = new QMenu(this);
    QAction *modify = menu->addAction(tr("Modify"), this, &MP3Widget::slotOnModifyFrame);
    QAction *insert = menu->addAction(tr("Insert"), this, &MP3Widget::slotOnInsertFrame);
    QAction *split = menu->addAction(tr("Split Insert"), this, &MP3Widget::slotOnSplitInsertFrame);
    menu->addSeparator();
    QAction *copy = menu->addAction(tr("Copy"), this, &MP3Widget::slotOnCopyFrame);
    QAction *paste = menu->addAction(tr("Paste"), this, &MP3Widget::slotOnPaste);
    menu->addSeparator();
    menu->addAction(QObject::tr("Mark Frame"), this, &MP3Widget::slotOnMarkMotionFrame);
    menu->addAction(QObject::tr("Mark Group"), this, &MP3Widget::slotOnMarkMotionGroup);
    menu->addSeparator();
    QAction *remove = menu->addAction(tr("Delete"), this, &MP3Widget::slotOnDeleteFrame);
    const QList<QAction *> frameItems = {modify, insert, split, copy, remove};

    int group = -1;
    int frame = -1;
    int third = 0;
    // Asks for the group and frame under the cursor. Group stays -1 when there is no data manager
    // or no group there, and that disables the five frame items. Paste depends only on the host
    // holding copied data. The two mark items are never disabled.
    if (m_pDataManager)
        m_pDataManager->getSelectGroupFrameID(float(CursorTicks()), group, frame, third);
    const bool usable = m_pDataManager && group != -1 && !m_nPlaying && !m_nMotionPlaying;
    for (QAction *action : frameItems)
        action->setEnabled(usable);
    paste->setEnabled(m_pHost && m_pHost->HasCopyData());
    RunMenu(menu);
    // Set after the menu has run, whichever way RunMenu ran it.
    m_nMouseState = 4;
}

void MP3Widget::ShowEmptyMenu()
{
    auto *menu = new QMenu(this);
    QAction *addToPrevious =
        menu->addAction(tr("Add New Frame to Previous Block"), this, &MP3Widget::slotOnAddNewFrameToPreBlock);
    menu->addAction(tr("Create New Frame in New Block"), this, &MP3Widget::slotOnCreateNewFrameInNewBlock);
    menu->addSeparator();
    QAction *paste = menu->addAction(tr("Paste"), this, &MP3Widget::slotOnPasteInNewGroup);
    menu->addSeparator();
    menu->addAction(QObject::tr("Mark Frame"), this, &MP3Widget::slotOnMarkMotionFrame);
    menu->addAction(QObject::tr("Mark Group"), this, &MP3Widget::slotOnMarkMotionGroup);

    // Only an existing data manager with no entries disables this item. Without a manager it stays
    // enabled.
    if (m_pDataManager && m_pDataManager->GetCount() < 1)
        addToPrevious->setEnabled(false);
    paste->setEnabled(m_pHost && m_pHost->HasCopyData());
    RunMenu(menu);
    m_nMouseState = 4;
}

void MP3Widget::AddMarkAtPress(int type)
{
    // Turns the press position into a time. The first visible cell times the stride gives that
    // cell's pixel offset, the press x is added, and the sum is divided in double by the stride to
    // give a fractional cell count. For example, with a stride of 10, first visible cell 5 and
    // press x 25, this gives (50 + 25) / 10 = 7.5 cells, which CellsToMs converts.
    const double ms =
        CellsToMs(double(m_nFirstVisibleCell * TimelineScale::kStride + m_pressPoint.x()) / TimelineScale::kStride);
    m_pMarkLines->AddMarkLine(type, ms, this);
    // The lines are drawn straight onto the composite, so update is needed to show them before the
    // next full redraw.
    DrawMarkLines();
    update();
}

// ----------------------------------------------------------- menu items

void MP3Widget::OnCopy()
{
    // Besides its action code, a copy sets copy mode 1, which enables Paste in the group menu.
    m_nActionCode = 12;
    m_nCopyMode = 1;
}

void MP3Widget::OnPaste()
{
    m_nActionCode = 13;
    // Only a cut is cleared here, so a copy stays available for further pastes.
    if (m_nCopyMode == 2)
        m_nCopyMode = 0;
}

void MP3Widget::OnCut()
{
    m_nActionCode = 14;
    // Copy mode 2 marks the held group as cut, so the next OnPaste clears it.
    m_nCopyMode = 2;
}

void MP3Widget::OnDeleteSelectGroup()
{
    m_nActionCode = 15;
}
void MP3Widget::OnSelectedBlockPlay()
{
    m_nActionCode = 16;
}
void MP3Widget::OnCancelBlockPlay()
{
    m_nActionCode = 17;
}
void MP3Widget::OnInsertBlankTime()
{
    m_nActionCode = 18;
}
void MP3Widget::OnSaveToCommandBox()
{
    m_nActionCode = 19;
}
void MP3Widget::OnModifyGroup()
{
    m_nActionCode = 20;
}
void MP3Widget::onMergeGroup()
{
    m_nActionCode = 21;
}
void MP3Widget::slotOnModifyFrame()
{
    m_nActionCode = 1;
}
void MP3Widget::slotOnInsertFrame()
{
    m_nActionCode = 2;
}
void MP3Widget::slotOnSplitInsertFrame()
{
    m_nActionCode = 3;
}
void MP3Widget::slotOnCopyFrame()
{
    m_nActionCode = 5;
}
void MP3Widget::slotOnPaste()
{
    m_nActionCode = 6;
}
void MP3Widget::slotOnPasteInNewGroup()
{
    m_nActionCode = 7;
}
void MP3Widget::slotOnDeleteFrame()
{
    m_nActionCode = 8;
}
void MP3Widget::slotOnAddNewFrameToPreBlock()
{
    m_nActionCode = 10;
}
void MP3Widget::slotOnCreateNewFrameInNewBlock()
{
    m_nActionCode = 11;
}

void MP3Widget::slotOnMarkMotionFrame()
{
    // Unlike the other items, both mark items act at once, adding a mark line at the press point
    // as well as recording their code.
    m_nActionCode = 4;
    AddMarkAtPress(Constants::eMarkLineFrame);
}

void MP3Widget::slotOnMarkMotionGroup()
{
    m_nActionCode = 9;
    AddMarkAtPress(Constants::eMarkLineGroup);
}
